#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace pomrick {

Translations::Translations()
{
    // A language without a catalogue keeps Qt's and the program's English.
    const QLocale user;
    if (qt.load(user, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    if (own.load(user, QStringLiteral("pomrick"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&own);
}

} // namespace pomrick
