#include "core/numbers.h"

#include <cmath>

namespace pomrick {

QString half_width(const QString &text)
{
    QString narrow = text;
    for (QChar &c : narrow) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return narrow;
}

std::optional<double> read_number(const QString &text, const QLocale &locale)
{
    const QString normalised = half_width(text).trimmed();
    if (normalised.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(normalised, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// The value written out in positional form from its 15 significant digits,
// for magnitudes where 'g' would switch to an exponent. Built from the
// decimal digits themselves, so a large value ends in zeros and not in the
// tail of its binary expansion.
QString positional(double value, const QLocale &locale)
{
    const QString e = QString::number(std::abs(value), 'e', 14); // d.dddddddddddddde±x
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    QString digits = e.left(e.indexOf(QLatin1Char('e'))).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString text;
    if (exponent >= digits.size() - 1)
        text = digits + QString(exponent - (digits.size() - 1), QLatin1Char('0'));
    else if (exponent >= 0)
        text = digits.left(exponent + 1) + locale.decimalPoint() + digits.mid(exponent + 1);
    else
        text = QLatin1Char('0') + locale.decimalPoint() + QString(-exponent - 1, QLatin1Char('0')) + digits;

    // In the locale's own digits, as 'g' would have written them.
    const QString zero = locale.zeroDigit();
    if (zero.size() == 1 && zero != QLatin1String("0"))
        for (QChar &c : text)
            if (c.isDigit() && c.unicode() < 0x80)
                c = QChar(zero.at(0).unicode() + (c.unicode() - '0'));
    return value < 0 ? locale.negativeSign() + text : text;
}

} // namespace

QString number_text(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    const QString text = plain.toString(value, 'g', 15);
    // 'g' switches to an exponent for very large and very small values;
    // the program writes every number out in full.
    if (text.contains(plain.exponential(), Qt::CaseInsensitive))
        return positional(value, plain);
    return text;
}

double round_half_up(double x)
{
    return std::floor(x + 0.5);
}

} // namespace pomrick
