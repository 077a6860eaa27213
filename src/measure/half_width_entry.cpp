/*
 * Rewrites entered text to half-width in place and refuses none of it.
 */
#include "measure/half_width_entry.h"

#include "core/numbers.h"

namespace pomrick {

QValidator::State HalfWidthEntry::validate(QString &input, int &) const
{
    input = half_width(input);
    return Acceptable;
}

} // namespace pomrick
