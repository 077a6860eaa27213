/*
 * Works out the hamster count, its suitable range, the reference values and the verdict from three
 * measurements. Unreadable texts become 0, which the checks in figure_hamsters refuse, so reading
 * needs no error path of its own. The figures are computed first and marked as accepted only once
 * they all prove finite.
 */
#include "core/ham_figures.h"

#include "core/numbers.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace pomrick {
namespace {

struct FatRange {
    double lower;
    double upper;
};

// Suitable body fat in percent; both bounds belong to the range.
FatRange fat_range(Sex sex, AgeBand age)
{
    if (sex == Sex::woman)
        return age == AgeBand::under_30 ? FatRange{17, 24} : FatRange{20, 27};
    return age == AgeBand::under_30 ? FatRange{14, 20} : FatRange{17, 23};
}

bool all_finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

Measurements read_measurements(const QString &tall_text, const QString &weight_text, const QString &fat_text,
                               const QLocale &locale)
{
    return {read_number(tall_text, locale).value_or(0), read_number(weight_text, locale).value_or(0),
            read_number(fat_text, locale).value_or(0)};
}

ham_figures figure_hamsters(const Measurements &m, Sex sex, AgeBand age, int species_grams)
{
    const double h = m.height, w = m.weight, f = m.fat;
    const FatRange range = fat_range(sex, age);
    // Written as a negated conjunction so that a NaN, which fails every comparison, is refused
    // too.
    if (!(h > 0 && w > 0 && f > 0 && f < 100))
        return {};

    // Each figure from left to right as written: multiply, multiply, divide.
    const double g = species_grams;
    // Kilograms times percent times 10 is grams of fat: 60 kg at 25 % gives 15000 g, or 150
    // hamsters of 100 g.
    const double c = w * f * 10 / g;
    const double c_lower = w * range.lower * 10 / g;
    const double c_upper = w * range.upper * 10 / g;
    const double count = round_half_up(c);
    // Must come before the cast to 16 bits below. An infinite count also ends here, as too many
    // hamsters.
    if (count > std::numeric_limits<std::int16_t>::max()) {
        ham_figures refused;
        refused.too_many_hamsters = true;
        return refused;
    }

    ham_figures r;
    // Height is in centimetres, so 10000 converts to square metres and a further 10 keeps one
    // decimal through the rounding: 60 kg at 170 cm gives 207.6, then 208, then 20.8.
    r.bmi = round_half_up(w / h / h * 100000) / 10;
    const double standard = 22 * h * h / 10000;
    r.obesity = round_half_up((w - standard) / standard * 1000) / 10;
    r.ideal = round_half_up(22 * h * h / 1000) / 10;
    r.lower = round_half_up(c_lower);
    r.upper = round_half_up(c_upper);
    // A tiny height can make h * h underflow to 0, and the divisions then give infinity.
    if (!all_finite({c, c_lower, c_upper, r.bmi, standard, r.obesity, r.ideal}))
        return {};

    r.refused = false;
    r.count = static_cast<std::int16_t>(count);
    // The fixed thresholds come first, whatever the age band; the range
    // compares the unrounded counts.
    if ((sex == Sex::woman && f >= 30) || (sex == Sex::man && f >= 25))
        r.verdict = Verdict::too_many;
    else if ((sex == Sex::woman && f <= 15) || (sex == Sex::man && f <= 10))
        r.verdict = Verdict::too_few;
    else if (c_lower <= c && c <= c_upper)
        r.verdict = Verdict::just_right;
    else
        r.verdict = Verdict::elsewhere;
    return r;
}

} // namespace pomrick
