#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace pomrick {

// Reads a number as a Japanese user types it: the full-width forms of
// digits, signs and full stop (from the input method) count as their
// half-width forms, and spaces around the number, ideographic ones too, are
// ignored. Beyond that the locale's own rules decide; superscripts, circled
// and other compatibility digits are not numbers. Infinities and NaN are never numbers here, although QLocale
// accepts "inf" and "nan".
std::optional<double> read_number(const QString &text, const QLocale &locale = QLocale());

// Writes a value in its shortest general form: at most 15 significant
// digits, no trailing zeros, no decimal separator for whole values, the
// locale's decimal separator, and never any digit grouping.
QString number_text(double value, const QLocale &locale = QLocale());

// R(x): to the nearest whole number with halves going upwards, never to the
// even neighbour (312.5 gives 313, -112.5 gives -112).
double round_half_up(double x);

} // namespace pomrick
