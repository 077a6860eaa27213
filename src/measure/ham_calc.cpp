/*
 * Works out how many animals of a given weight match a person's body fat, and words the answer.
 * ham_calc reads the three texts, turns down what cannot be calculated, and fills one ham_result
 * with the count, a verdict and the reference figures; spoken_result joins those texts into one
 * line. Nothing is kept between calls.
 */
#include "measure/ham_calc.h"

#include "measure/numbers.h"

#include <QStringList>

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

ham_result refused()
{
    ham_result r;
    r.result = ham_texts::invalid_input;
    return r;
}

bool all_finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

ham_result ham_calc(const QString &tall_text, const QString &weight_text, const QString &fat_text, Sex sex,
                    AgeBand age, int species_grams, const QLocale &locale)
{
    const double h = read_number(tall_text, locale).value_or(0);
    const double w = read_number(weight_text, locale).value_or(0);
    const double f = read_number(fat_text, locale).value_or(0);
    const FatRange range = fat_range(sex, age);

    // Text that is no number was read as 0, so it is refused here too.
    if (!(h > 0 && w > 0 && f > 0 && f < 100))
        return refused();

    const double g = species_grams;
    // Kilograms times percent times 10 gives grams of fat: 60 kg at 20% is 12000 g, or 120 animals
    // of 100 g.
    const double c = w * f * 10 / g;
    const double c_lower = w * range.lower * 10 / g;
    const double c_upper = w * range.upper * 10 / g;
    const double count = round_half_up(c);

    // Height is in centimetres; the extra factor of 10 keeps one decimal: 60 kg at 160 cm gives
    // 234.375, then 234, then 23.4.
    const double bmi = round_half_up(w / h / h * 100000) / 10;
    const double standard = 22 * h * h / 10000;
    const double obesity = round_half_up((w - standard) / standard * 1000) / 10;
    const double ideal = round_half_up(22 * h * h / 1000) / 10;

    // A minute height can make h * h zero and the quotients infinite; the count must fit 16 bits
    // before the cast.
    if (!all_finite({c, c_lower, c_upper, bmi, standard, obesity, ideal})
        || count > std::numeric_limits<std::int16_t>::max())
        return refused();

    ham_result r;
    r.valid = true;
    r.count = static_cast<std::int16_t>(count);
    r.result = ham_texts::count_head + QString::number(r.count) + ham_texts::count_tail;

    const QString range_text = ham_texts::range_head + number_text(round_half_up(c_lower), locale)
                               + ham_texts::range_between + number_text(round_half_up(c_upper), locale)
                               + ham_texts::count_tail;

    // These limits lie outside the suitable range; between the two only the range is shown, as for
    // a woman under 30 at 28%.
    const bool too_many = (sex == Sex::woman && f >= 30) || (sex == Sex::man && f >= 25);
    const bool too_few = (sex == Sex::woman && f <= 15) || (sex == Sex::man && f <= 10);
    if (too_many) {
        r.result2 = ham_texts::too_many;
        r.result3 = range_text;
    } else if (too_few) {
        r.result2 = ham_texts::too_few;
        r.result3 = range_text;
    } else if (c_lower <= c && c <= c_upper) {
        r.result2 = ham_texts::just_right;
        r.result3 = range_text;
    } else {
        r.result2 = range_text;
    }

    r.ref1_text = number_text(bmi, locale);
    r.ref2_text = number_text(obesity, locale);
    r.ref3_text = number_text(ideal, locale);
    return r;
}

QString spoken_result(const ham_result &r)
{
    QStringList parts;
    for (const QString &line : {r.result, r.result2, r.result3})
        if (!line.isEmpty())
            parts << line;
    if (r.valid)
        parts << QStringLiteral("BMI %1、肥満度 %2%、理想体重 %3kg。").arg(r.ref1_text, r.ref2_text, r.ref3_text);
    return parts.join(QLatin1Char(' '));
}

} // namespace pomrick
