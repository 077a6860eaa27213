#pragma once

#include "core/ham_figures.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace pomrick {

// The six texts of the main window's result area, named after their labels,
// with the count they state.
struct ham_result {
    bool valid = false;
    std::int16_t count = 0; // meaningful only when valid
    QString result;
    QString result2;
    QString result3;
    QString ref1_text;
    QString ref2_text;
    QString ref3_text;
};

// The sentences for a set of figures: the count line, the comment or the
// range, and the three reference values; for refused figures the request
// for proper input, or the word that there are too many hamsters to show,
// and five empty texts.
ham_result write_result(const ham_figures &figures, const QLocale &locale = QLocale());

// Weighs the user's body fat in hamsters of `species_grams` each: the texts
// read as numbers, the figures worked out, the sentences written. A result
// whose count would not fit a 16-bit count is refused with a sentence of its
// own, and one whose other numbers overflow like any other invalid input, so
// every valid result can be shown and displayed.
ham_result ham_calc(const QString &tall_text, const QString &weight_text, const QString &fat_text, Sex sex,
                    AgeBand age, int species_grams, const QLocale &locale = QLocale());

// The result as a screen reader should say it when it appears: the count,
// the comment and the suitable range as shown, then the three reference
// values with their names and units. A refusal is said as shown.
QString spoken_result(const ham_result &r);

namespace ham_texts {
inline const QString count_head = QStringLiteral("あなたのはむ数は ");
inline const QString count_tail = QStringLiteral("匹 です。");
inline const QString range_head = QStringLiteral("あなたの適正はむ数は ");
inline const QString range_between = QStringLiteral("匹 ～ ");
inline const QString too_many = QStringLiteral("はむ多すぎ・・・(^-^;)。");
inline const QString too_few = QStringLiteral("はむ少なすぎ・・・(^-^;)。");
inline const QString just_right = QStringLiteral("いい感じですね(^-^)。");
inline const QString invalid_input = QStringLiteral("正しい身長・体重と体脂肪率を入力して下さい。");
// Valid measurements whose count is more than the display can hold.
inline const QString too_many_hamsters = QStringLiteral("はむが多すぎて表示しきれません(^-^;)。");
} // namespace ham_texts

} // namespace pomrick
