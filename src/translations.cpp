#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace pomrick {

Translations::Translations()
{
    // A language without a catalogue keeps Qt's and the program's English.
    const QLocale user;
#ifdef Q_OS_WASM
    // A browser has no Qt installed to take them from; they are built into
    // the program (src/web).
    const QString qt_catalogues = QStringLiteral(":/qt-i18n");
#else
    const QString qt_catalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (qt.load(user, QStringLiteral("qtbase"), QStringLiteral("_"), qt_catalogues))
        QCoreApplication::installTranslator(&qt);
    if (own.load(user, QStringLiteral("pomrick"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&own);
}

} // namespace pomrick
