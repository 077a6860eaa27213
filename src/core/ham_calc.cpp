/*
 * Turns measurements into the texts of the result area. ham_calc reads the three inputs, has the
 * figures worked out and passes them to write_result, which chooses the sentences; spoken_result
 * later joins those same texts into one line for a screen reader.
 */
#include "core/ham_calc.h"

#include "core/numbers.h"

#include <QStringList>

namespace pomrick {

ham_result write_result(const ham_figures &figures, const QLocale &locale)
{
    ham_result r;
    // A refusal returns before any figure is read, leaving valid false and the other texts empty.
    if (figures.refused) {
        r.result = figures.too_many_hamsters ? ham_texts::too_many_hamsters : ham_texts::invalid_input;
        return r;
    }
    r.valid = true;
    r.count = figures.count;
    r.result = ham_texts::count_head + QString::number(figures.count) + ham_texts::count_tail;

    const QString range_text = ham_texts::range_head + number_text(figures.lower, locale) + ham_texts::range_between
                               + number_text(figures.upper, locale) + ham_texts::count_tail;
    // Verdict::elsewhere sets no comment, and the empty result2 is what the test below relies on.
    switch (figures.verdict) {
    case Verdict::too_many: r.result2 = ham_texts::too_many; break;
    case Verdict::too_few: r.result2 = ham_texts::too_few; break;
    case Verdict::just_right: r.result2 = ham_texts::just_right; break;
    case Verdict::elsewhere: break;
    }
    // Without a comment the range moves up into the comment's line.
    if (r.result2.isEmpty())
        r.result2 = range_text;
    else
        r.result3 = range_text;

    r.ref1_text = number_text(figures.bmi, locale);
    r.ref2_text = number_text(figures.obesity, locale);
    r.ref3_text = number_text(figures.ideal, locale);
    return r;
}

ham_result ham_calc(const QString &tall_text, const QString &weight_text, const QString &fat_text, Sex sex,
                    AgeBand age, int species_grams, const QLocale &locale)
{
    return write_result(figure_hamsters(read_measurements(tall_text, weight_text, fat_text, locale), sex, age,
                                        species_grams),
                        locale);
}

QString spoken_result(const ham_result &r)
{
    QStringList parts;
    // Empty lines are skipped so that the join leaves no doubled spaces.
    for (const QString &line : {r.result, r.result2, r.result3})
        if (!line.isEmpty())
            parts << line;
    // A refusal has no reference values to read out.
    if (r.valid)
        parts << QStringLiteral("BMI %1、肥満度 %2%、理想体重 %3kg。").arg(r.ref1_text, r.ref2_text, r.ref3_text);
    // Passing all three texts in one arg call keeps a substituted text from being searched for
    // place markers.
    return parts.join(QLatin1Char(' '));
}

} // namespace pomrick
