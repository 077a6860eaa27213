#include "measure/numbers.h"

#include <cmath>

namespace pomrick {

std::optional<double> read_number(const QString &text, const QLocale &locale)
{
    const QString normalised = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (normalised.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(normalised, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString number_text(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'g', 15);
    // 'g' switches to an exponent from 1e15 on; write such values out in
    // full instead, rounded to the same 15 significant digits.
    if (text.contains(plain.exponential(), Qt::CaseInsensitive)) {
        const double rounded = QString::number(value, 'e', 14).toDouble();
        text = plain.toString(rounded, 'f', 0);
    }
    return text;
}

double round_half_up(double x)
{
    return std::floor(x + 0.5);
}

} // namespace pomrick
