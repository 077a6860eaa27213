/*
 * Checks ham_calc and its number helpers against fixed texts and counts. The texts typed for
 * height, weight and body fat go in with a sex, an age band and a hamster weight in grams, and the
 * result must come back with exact lines, or with one refusal message and nothing else. range_text
 * and comment_lines build the expected lines, and expect_refused checks a refusal. Most cases are
 * table rows: a slot ending in _data fills the table, and QtTest runs the slot of the same name
 * once for each row. No state is carried from one test to the next.
 */
#include "core/ham_calc.h"
#include "core/numbers.h"

#include <QtTest>

using namespace pomrick;

// QFETCH and addColumn keep table values in a QVariant, so these enums must be known to the
// meta-type system. The macro specialises a template and therefore has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(Sex)
Q_DECLARE_METATYPE(AgeBand)

namespace {

// Passed explicitly, so that expected texts don't depend on the language settings of the machine
// running the tests.
const QLocale japanese(QLocale::Japanese, QLocale::Japan);

// The bounds are taken as text, not as numbers, so the expected line holds exactly the digits a
// test wrote and number formatting is checked along with the sentence.
QString range_text(const QString &lower, const QString &upper)
{
    return QStringLiteral("あなたの適正はむ数は ") + lower + QStringLiteral("匹 ～ ") + upper + QStringLiteral("匹 です。");
}

const QString too_many = QStringLiteral("はむ多すぎ・・・(^-^;)。");
const QString too_few = QStringLiteral("はむ少なすぎ・・・(^-^;)。");
const QString just_right = QStringLiteral("いい感じですね(^-^)。");
// The default message of expect_refused. It covers empty, unreadable and out-of-range input alike.
const QString invalid = QStringLiteral("正しい身長・体重と体脂肪率を入力して下さい。");
const QString too_many_to_show = QStringLiteral("はむが多すぎて表示しきれません(^-^;)。");

// The two comment lines that verdict rule `rule` gives for a range text.
std::pair<QString, QString> comment_lines(int rule, const QString &range)
{
    switch (rule) {
    case 1: return {too_many, range};
    case 2: return {too_few, range};
    case 3: return {just_right, range};
    // Rule 4 has no remark of its own, so the range moves up to the second line and the third
    // stays empty.
    default: return {range, QString()};
    }
}

// A failed check returns from this helper only; the test is marked as failed, but its caller
// carries on with the next statement.
void expect_refused(const ham_result &r, const QString &message = invalid)
{
    QVERIFY(!r.valid);
    QCOMPARE(r.result, message);
    // A refusal must not leave part of a result behind, so the remaining lines and the three
    // reference values have to be empty. On failure the leftover text itself is printed.
    for (const QString *text : {&r.result2, &r.result3, &r.ref1_text, &r.ref2_text, &r.ref3_text})
        QVERIFY2(text->isEmpty(), qPrintable(*text));
}

} // namespace

class TestHamCalc : public QObject {
    Q_OBJECT
private slots:
    void worked_examples_data();
    void worked_examples();
    void verdict_boundaries_data();
    void verdict_boundaries();
    void rounding_goes_half_up();
    void invalid_input_is_refused_data();
    void invalid_input_is_refused();
    void results_beyond_a_16_bit_count_are_refused_data();
    void results_beyond_a_16_bit_count_are_refused();
    void full_width_input_reads_as_typed();
    void number_texts_data();
    void number_texts();
    void numbers_never_grouped_in_results();
    void reading_numbers_data();
    void reading_numbers();
    void spoken_result_has_every_shown_line_and_the_reference_values();
};

// The column names and types must match the QFETCH lines in worked_examples exactly, and each row
// must stream its values in column order, or the test aborts at run time.
void TestHamCalc::worked_examples_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("f");
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<AgeBand>("age");
    QTest::addColumn<int>("grams");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("ref1");
    QTest::addColumn<QString>("ref2");
    QTest::addColumn<QString>("ref3");

    const auto W = Sex::woman, M = Sex::man;
    const auto U = AgeBand::under_30, O = AgeBand::from_30;
    // 25 % of 50 kg is 12500 g, and divided by 120 g that is 104.17, so 104. The range uses 17 %
    // and 24 %: 70.83 gives 71 and 12000 / 120 gives 100. BMI is 50 / 1.6² = 19.5, the ideal
    // weight 22 × 1.6² = 56.3, and 50 kg lies 11.2 % below that.
    QTest::newRow("160/50/25 woman under 30, golden: range moves up") << "160" << "50" << "25" << W << U << 120 << 104 << "71" << "100" << 4 << "19.5" << "-11.2" << "56.3";
    QTest::newRow("160/55/20 woman under 30, Djungarian: just right") << "160" << "55" << "20" << W << U << 40 << 275 << "234" << "330" << 3 << "21.5" << "-2.3" << "56.3";
    QTest::newRow("165/60/16 woman under 30, golden: below the range") << "165" << "60" << "16" << W << U << 120 << 80 << "85" << "120" << 4 << "22" << "0.2" << "59.9";
    // The higher age band shifts the range: 20 % and 27 % of 45 kg in 40 g hamsters give 225 and
    // 303.75, so 304. The count is 6300 / 40 = 157.5, which rounds up to 158.
    QTest::newRow("155/45/14 woman 30 and over, Djungarian: too few") << "155" << "45" << "14" << W << O << 40 << 158 << "225" << "304" << 2 << "18.7" << "-14.9" << "52.9";
    // For men of 30 and over the bounds match 17 % and 23 %: 13600 / 120 = 113.3 and 18400 / 120 =
    // 153.3.
    QTest::newRow("170/80/28 man 30 and over, golden: too many") << "170" << "80" << "28" << M << O << 120 << 187 << "113" << "153" << 1 << "27.7" << "25.8" << "63.6";
    // For men under 30 they match 14 % and 20 %: 9100 / 30 = 303.3 and 13000 / 30 = 433.3.
    QTest::newRow("170/65/18 man under 30, Roborovski: just right") << "170" << "65" << "18" << M << U << 30 << 390 << "303" << "433" << 3 << "22.5" << "2.2" << "63.6";
}

void TestHamCalc::worked_examples()
{
    QFETCH(QString, h);
    QFETCH(QString, w);
    QFETCH(QString, f);
    QFETCH(Sex, sex);
    QFETCH(AgeBand, age);
    QFETCH(int, grams);
    QFETCH(int, count);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, rule);
    QFETCH(QString, ref1);
    QFETCH(QString, ref2);
    QFETCH(QString, ref3);

    const ham_result r = ham_calc(h, w, f, sex, age, grams, japanese);
    QVERIFY(r.valid);
    // QCOMPARE needs both sides to have the same type, hence the cast.
    QCOMPARE(int(r.count), count);
    QCOMPARE(r.result, QStringLiteral("あなたのはむ数は %1匹 です。").arg(count));
    const auto [line2, line3] = comment_lines(rule, range_text(lower, upper));
    QCOMPARE(r.result2, line2);
    QCOMPARE(r.result3, line3);
    QCOMPARE(r.ref1_text, ref1);
    QCOMPARE(r.ref2_text, ref2);
    QCOMPARE(r.ref3_text, ref3);
}

// Height, weight and hamster weight stay fixed in the test, so body fat, sex and age band alone
// decide the rule. Rows sit on a limit or just beside it, which pins down whether the limit itself
// belongs to the verdict.
void TestHamCalc::verdict_boundaries_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<AgeBand>("age");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<int>("rule");

    const auto W = Sex::woman, M = Sex::man;
    const auto U = AgeBand::under_30, O = AgeBand::from_30;
    QTest::newRow("woman at 30 has too many") << W << U << "30" << 1;
    QTest::newRow("woman just under 30 is between") << W << U << "29.9" << 4;
    QTest::newRow("woman at 15 has too few") << W << O << "15" << 2;
    QTest::newRow("woman just over 15 is between") << W << U << "15.1" << 4;
    QTest::newRow("man at 25 has too many") << M << U << "25" << 1;
    QTest::newRow("man at 10 has too few") << M << O << "10" << 2;
    QTest::newRow("man at 10.1 is between") << M << U << "10.1" << 4;
    QTest::newRow("range starts at 17, included") << W << U << "17" << 3;
    QTest::newRow("range ends at 24, included") << W << U << "24" << 3;
    QTest::newRow("16 lies below the range") << W << U << "16" << 4;
    QTest::newRow("25 lies above the range") << W << U << "25" << 4;
    // From 30 on a woman's range ends at 27 % instead of 24 %, yet the limit for too many stays at
    // 30 %.
    QTest::newRow("thresholds ignore the age band") << W << O << "30" << 1;
    QTest::newRow("99.99 is valid and too many") << W << U << "99.99" << 1;
}

void TestHamCalc::verdict_boundaries()
{
    QFETCH(Sex, sex);
    QFETCH(AgeBand, age);
    QFETCH(QString, fat);
    QFETCH(int, rule);

    const ham_result r = ham_calc("160", "50", fat, sex, age, 120, japanese);
    QVERIFY(r.valid);
    // The range is taken from the result itself, so this test checks which line it stands on and
    // which remark goes with it, not its numbers. The prefix check below keeps an empty line or a
    // remark from passing as the range.
    const QString range = rule == 4 ? r.result2 : r.result3;
    QVERIFY2(range.startsWith(QStringLiteral("あなたの適正はむ数は ")), qPrintable(range));
    const auto [line2, line3] = comment_lines(rule, range);
    QCOMPARE(r.result2, line2);
    QCOMPARE(r.result3, line3);
}

void TestHamCalc::rounding_goes_half_up()
{
    // c = 312.5 and the lower bound 212.5 both go up, never to the even 312.
    const ham_result r = ham_calc("160", "50", "25", Sex::woman, AgeBand::under_30, 40, japanese);
    QVERIFY(r.valid);
    QCOMPARE(int(r.count), 313);
    QCOMPARE(r.result, QStringLiteral("あなたのはむ数は 313匹 です。"));
    // The upper bound needs no rounding: 24 % of 50 kg is 12000 g, and 12000 / 40 = 300.
    QCOMPARE(r.result2, range_text("213", "300"));

    // Below half a hamster is still a valid result, with no hamster at all.
    const ham_result tiny = ham_calc("160", "1", "1", Sex::woman, AgeBand::under_30, 120, japanese);
    // 1 % of 1 kg is 10 g, and 10 / 120 = 0.08 rounds to 0. A count of zero must not be mistaken
    // for a refusal.
    QVERIFY(tiny.valid);
    QCOMPARE(int(tiny.count), 0);
    QCOMPARE(tiny.result, QStringLiteral("あなたのはむ数は 0匹 です。"));

    // Half up means towards positive infinity, also below zero; rounding halves away from zero
    // would give -113 here.
    QCOMPARE(round_half_up(-112.5), -112.0);
    QCOMPARE(round_half_up(2.5), 3.0);
    QCOMPARE(round_half_up(2.4999), 2.0);
}

// Apart from the first row, each row spoils one field and leaves the other two valid, so a refusal
// can be traced to that field.
void TestHamCalc::invalid_input_is_refused_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("f");

    QTest::newRow("all empty") << "" << "" << "";
    QTest::newRow("empty height") << "" << "50" << "25";
    QTest::newRow("empty weight") << "160" << "" << "25";
    QTest::newRow("empty body fat") << "160" << "50" << "";
    QTest::newRow("not a number") << "abc" << "50" << "25";
    QTest::newRow("zero height") << "0" << "50" << "25";
    QTest::newRow("zero weight") << "160" << "0" << "25";
    QTest::newRow("zero body fat") << "160" << "50" << "0";
    QTest::newRow("negative height") << "-160" << "50" << "25";
    QTest::newRow("negative weight") << "160" << "-50" << "25";
    QTest::newRow("negative body fat") << "160" << "50" << "-1";
    // The upper limit is exclusive: verdict_boundaries accepts 99.99.
    QTest::newRow("body fat of 100") << "160" << "50" << "100";
    QTest::newRow("nan is not a number") << "nan" << "50" << "25";
    QTest::newRow("inf is not a number") << "160" << "inf" << "25";
    QTest::newRow("spaces only") << "   " << "50" << "25";
}

void TestHamCalc::invalid_input_is_refused()
{
    QFETCH(QString, h);
    QFETCH(QString, w);
    QFETCH(QString, f);
    expect_refused(ham_calc(h, w, f, Sex::woman, AgeBand::under_30, 120, japanese));
}

void TestHamCalc::results_beyond_a_16_bit_count_are_refused_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("refusal"); // empty for a valid result

    // With 12 % body fat and 120 g hamsters the count equals the weight.
    QTest::newRow("32767 hamsters fit") << "160" << "32767" << "";
    QTest::newRow("32767.4 rounds to 32767") << "160" << "32767.4" << "";
    // Rounding comes before the limit is applied: 32767.5 goes up to 32768, one more than a signed
    // 16-bit count can hold, while 32767.4 still fits.
    QTest::newRow("32767.5 rounds to 32768: too many") << "160" << "32767.5" << too_many_to_show;
    QTest::newRow("99999 kg is far too many") << "160" << "99999" << too_many_to_show;
    // The weight is itself a finite double, but the largest is about 1.8e308, so multiplying by 12
    // or by 1000 overflows. The answer must still be the too-many message, not the one for invalid
    // input.
    QTest::newRow("a count past the double range is too many") << "160" << "9e307" << too_many_to_show;
    // A finite count, but the height squares to nothing: BMI and the degree
    // of obesity are infinite, which no height can honestly give.
    QTest::newRow("a height that underflows") << "1e-160" << "1" << invalid;
    // Both refusals apply to this row, which fixes their order: the count is judged before the
    // reference values.
    QTest::newRow("too many counts before a height that underflows") << "1e-160" << "99999" << too_many_to_show;
}

void TestHamCalc::results_beyond_a_16_bit_count_are_refused()
{
    QFETCH(QString, h);
    QFETCH(QString, w);
    QFETCH(QString, refusal);
    const ham_result r = ham_calc(h, w, "12", Sex::woman, AgeBand::under_30, 120, japanese);
    // An empty refusal marks a row that must succeed; the checks after this block are for those
    // rows only.
    if (!refusal.isEmpty()) {
        expect_refused(r, refusal);
        return;
    }
    QVERIFY(r.valid);
    QCOMPARE(int(r.count), 32767);
    QCOMPARE(r.result, QStringLiteral("あなたのはむ数は 32767匹 です。"));
}

// Compares full-width input, with a half-width space before one number and a full-width space
// after another, to the same values typed plainly. ５０．０ must also give the same texts as 50.
void TestHamCalc::full_width_input_reads_as_typed()
{
    const ham_result typed = ham_calc(QStringLiteral("１６０"), QStringLiteral(" ５０．０"), QStringLiteral("２５　"),
                                      Sex::woman, AgeBand::under_30, 120, japanese);
    const ham_result plain = ham_calc("160", "50", "25", Sex::woman, AgeBand::under_30, 120, japanese);
    QVERIFY(typed.valid);
    QCOMPARE(typed.result, plain.result);
    QCOMPARE(typed.result2, plain.result2);
    QCOMPARE(typed.ref2_text, plain.ref2_text);
    // A full-width minus is still a minus.
    expect_refused(ham_calc("160", QStringLiteral("－５０"), "25", Sex::woman, AgeBand::under_30, 120, japanese));
}

void TestHamCalc::number_texts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("whole value has no separator") << 22.0 << japanese << "22";
    QTest::newRow("zero") << 0.0 << japanese << "0";
    QTest::newRow("negative") << -11.2 << japanese << "-11.2";
    QTest::newRow("leading zero below one") << 0.2 << japanese << "0.2";
    QTest::newRow("no trailing zeros") << 19.50 << japanese << "19.5";
    // Japanese and German formatting would normally group thousands, so these rows show that
    // number_text suppresses it.
    QTest::newRow("no grouping in Japanese") << 123456.0 << japanese << "123456";
    QTest::newRow("locale decimal separator") << 19.5 << german << "19,5";
    QTest::newRow("no grouping in German") << 1234567.5 << german << "1234567,5";
    QTest::newRow("large values written out") << 1e16 << japanese << "10000000000000000";
    // Digits after the fifteenth are rounded off and filled with zeros: 123456789012345678 becomes
    // 123456789012346 followed by 000, and no exponent appears.
    QTest::newRow("15 significant digits") << 123456789012345678.0 << japanese << "123456789012346000";
    QTest::newRow("large negative, decimal zeros") << -1.598011363636359e20 << japanese << "-159801136363636000000";
    QTest::newRow("tiny values written out") << 0.00001234 << german << "0,00001234";
}

void TestHamCalc::number_texts()
{
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(number_text(value, locale), text);
}

void TestHamCalc::numbers_never_grouped_in_results()
{
    // 150 kg at 20 % in 30 g hamsters: 1000 hamsters, range 850 to 1200.
    const ham_result r = ham_calc("160", "150", "20", Sex::woman, AgeBand::under_30, 30, japanese);
    QVERIFY(r.valid);
    QCOMPARE(r.result, QStringLiteral("あなたのはむ数は 1000匹 です。"));
    // 20 % lies within 17 to 24 %, so rule 3 applies and the range is on the third line.
    QCOMPARE(r.result3, range_text("850", "1200"));
}

// Where is_number is false, the value column is only a filler that the test never compares.
void TestHamCalc::reading_numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("is_number");
    QTest::addColumn<double>("value");

    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("plain") << "170.5" << japanese << true << 170.5;
    QTest::newRow("full-width digits and stop") << QStringLiteral("１７０．５") << japanese << true << 170.5;
    QTest::newRow("full-width minus") << QStringLiteral("－５") << japanese << true << -5.0;
    QTest::newRow("surrounding spaces") << QStringLiteral("\u3000 60 ") << japanese << true << 60.0;
    QTest::newRow("German decimal comma") << "19,5" << german << true << 19.5;
    QTest::newRow("empty") << "" << japanese << false << 0.0;
    QTest::newRow("nan") << "nan" << japanese << false << 0.0;
    QTest::newRow("infinity") << "-inf" << japanese << false << 0.0;
    // A number too large for a double is refused, not read as infinity.
    QTest::newRow("overflowing exponent") << "1e999" << japanese << false << 0.0;
    QTest::newRow("letters") << "12kg" << japanese << false << 0.0;
    // Only the full-width forms fold; other look-alike digits are refused.
    QTest::newRow("superscript two") << QStringLiteral("５²") << japanese << false << 0.0;
    // Unicode compatibility normalisation would turn this into a plain 1 and the next one into 50,
    // so folding must be limited to the full-width forms.
    QTest::newRow("circled one") << QStringLiteral("①") << japanese << false << 0.0;
    QTest::newRow("circled fifty") << QStringLiteral("㊿") << japanese << false << 0.0;
    QTest::newRow("full-width exponent") << QStringLiteral("１ｅ２") << japanese << true << 100.0;
}

void TestHamCalc::reading_numbers()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(bool, is_number);
    QFETCH(double, value);
    // The optional must be checked before it is dereferenced, as a refused text holds no value.
    const std::optional<double> read = read_number(text, locale);
    QCOMPARE(read.has_value(), is_number);
    if (is_number)
        QCOMPARE(*read, value);
}

// Makes a main without an application object, so what is tested here must not need an event loop
// or a GUI.
QTEST_APPLESS_MAIN(TestHamCalc)
void TestHamCalc::spoken_result_has_every_shown_line_and_the_reference_values()
{
    const auto spoken = [](const char *h, const char *w, const char *f, Sex sex, AgeBand age, int grams) {
        return spoken_result(ham_calc(h, w, f, sex, age, grams, japanese));
    };
    // The third line is empty under rule 4 and must add no extra space before the reference
    // values.
    QCOMPARE(spoken("160", "50", "25", Sex::woman, AgeBand::under_30, 120),
             QStringLiteral("あなたのはむ数は 104匹 です。 あなたの適正はむ数は 71匹 ～ 100匹 です。 "
                            "BMI 19.5、肥満度 -11.2%、理想体重 56.3kg。"));
    // With a comment, all three lines are said, in the order shown.
    QCOMPARE(spoken("170", "80", "28", Sex::man, AgeBand::from_30, 120),
             QStringLiteral("あなたのはむ数は 187匹 です。 はむ多すぎ・・・(^-^;)。 あなたの適正はむ数は 113匹 ～ 153匹 です。 "
                            "BMI 27.7、肥満度 25.8%、理想体重 63.6kg。"));
    // A refusal has no reference values to read.
    QCOMPARE(spoken("160", "0", "25", Sex::woman, AgeBand::under_30, 120), invalid);
    // This refusal too is spoken alone, without BMI, degree of obesity or ideal weight.
    QCOMPARE(spoken("160", "99999", "25", Sex::woman, AgeBand::under_30, 120), too_many_to_show);
}

#include "test_ham_calc.moc"
