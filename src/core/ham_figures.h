#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace pomrick {

enum class Sex { woman, man };
enum class AgeBand { under_30, from_30 };

// The three measurements as numbers: height in centimetres, weight in
// kilograms, body fat in percent. A text that is no number reads as 0.
struct Measurements {
    double height = 0;
    double weight = 0;
    double fat = 0;
};

// Reads the three boxes by the number rules of read_number.
Measurements read_measurements(const QString &tall_text, const QString &weight_text, const QString &fat_text,
                               const QLocale &locale = QLocale());

// Which comment a valid result gets; the first that holds.
enum class Verdict {
    too_many,   // body fat at or over the fixed threshold of the sex
    too_few,    // at or under the lower fixed threshold
    just_right, // the count within the suitable range
    elsewhere,  // between the suitable range and a threshold
};

// The result of weighing the body fat in hamsters, as numbers.
struct ham_figures {
    // The measurements failed the checks (each positive, the body fat under
    // 100), or the result would not fit: a count over 32767, or any figure
    // beyond the range of doubles. Nothing else is meaningful then.
    bool refused = true;
    // Refused for the count alone: measurements that pass the checks but
    // weigh more hamsters than a count holds (over 32767, or beyond the
    // range of doubles), which is no fault of the input.
    bool too_many_hamsters = false;
    std::int16_t count = 0;   // hamsters, rounded half up
    double lower = 0;         // the suitable range of the count, each bound
    double upper = 0;         // rounded half up
    Verdict verdict = Verdict::elsewhere;
    double bmi = 0;           // to one decimal
    double obesity = 0;       // per cent against the standard weight at BMI 22, to one decimal
    double ideal = 0;         // the standard weight in kilograms, to one decimal
};

ham_figures figure_hamsters(const Measurements &m, Sex sex, AgeBand age, int species_grams);

} // namespace pomrick
