#include "form/captions.h"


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
    // An access key in parentheses of its own, "(&T)", goes altogether.
    QString text = caption;
    for (qsizetype at = text.indexOf(QStringLiteral("(&")); at >= 0; at = text.indexOf(QStringLiteral("(&"), at)) {
        if (at + 3 < text.size() && text[at + 2] != QLatin1Char('&') && text[at + 3] == QLatin1Char(')'))
            text.remove(at, 4);
        else
            at += 2;
    }
    return without_markers(text);
}

} // namespace pomrick::form
