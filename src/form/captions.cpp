#include "form/captions.h"

#include <QRegularExpression>

namespace pomrick::form {
namespace {

// Stand-in for "&&" while single ampersands are taken out.
constexpr QChar escaped_ampersand(0x01);

QString without_markers(QString text)
{
    text.replace(QStringLiteral("&&"), escaped_ampersand);
    text.remove(QLatin1Char('&'));
    text.replace(escaped_ampersand, QLatin1Char('&'));
    return text;
}

} // namespace

QString shown_text(const QString &caption)
{
    return without_markers(caption);
}

bool has_access_key(const QString &caption)
{
    QString text = caption;
    text.remove(QStringLiteral("&&"));
    return text.contains(QLatin1Char('&'));
}

QString spoken_text(const QString &caption)
{
    static const QRegularExpression marker(QStringLiteral("\\(&[^&]\\)"));
    QString text = caption;
    text.remove(marker);
    return without_markers(text);
}

} // namespace pomrick::form
