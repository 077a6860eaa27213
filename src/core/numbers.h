#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace pomrick {

// The full-width forms of ASCII (U+FF01 to U+FF5E: digits, signs, the full
// stop, letters) as their ASCII counterparts and the ideographic space as a
// space, which is what an input method in full-width mode types for them.
// Nothing else changes, so that "5²", "①", "㊿" or "。", which a slip of the
// input method can produce, stay what they are; and each character stays
// one character.
QString half_width(const QString &text);

// Reads a number as a Japanese user types it: the full-width forms of
// digits, signs and full stop (from the input method) count as their
// half-width forms (half_width), and spaces around the number, ideographic
// ones too, are ignored. Beyond that the locale's own rules decide; superscripts, circled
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
