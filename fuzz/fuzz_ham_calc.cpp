// Feeds the calculation arbitrary text as the three boxes can hold it and
// checks what must hold for every answer, whatever the numbers are. First
// the figures: a refusal exactly when the measurements fail their checks or
// the result would not fit, a count that fits, a range that runs upwards and
// a verdict that follows from the body fat and the count. Then the sentences
// written from them: each text has its one form and states the figures'
// numbers, a refusal is the message alone, and the calculation as a whole is
// its three steps and answers the same twice.
//
// Input: byte 0 picks sex (bit 0), age band (bit 1) and species (the rest,
// modulo 3); byte 1 picks the locale; the remaining bytes are UTF-8, decoded
// lossily, split on 0xFF (a byte no UTF-8 text contains, so every character
// stays reachable) into height, weight and body fat, each cut to the five
// UTF-16 units a text box holds.

#include "core/ham_calc.h"
#include "core/ham_figures.h"
#include "core/numbers.h"
#include "core/species.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace pomrick;

namespace {

constexpr qsizetype box_length = 5;

// The result texts, written out here rather than taken from the header, so
// a slip there shows up as well.
const QString count_head = QStringLiteral("あなたのはむ数は ");
const QString count_tail = QStringLiteral("匹 です。");
const QString range_head = QStringLiteral("あなたの適正はむ数は ");
const QString range_between = QStringLiteral("匹 ～ ");
const QString too_many = QStringLiteral("はむ多すぎ・・・(^-^;)。");
const QString too_few = QStringLiteral("はむ少なすぎ・・・(^-^;)。");
const QString just_right = QStringLiteral("いい感じですね(^-^)。");
const QString invalid_input = QStringLiteral("正しい身長・体重と体脂肪率を入力して下さい。");
const QString too_many_to_show = QStringLiteral("はむが多すぎて表示しきれません(^-^;)。");

// The forms of one locale's numbers. Built from its own zero digit, minus
// sign and decimal separator, so a group separator, an exponent, "inf" or a
// second decimal never matches.
struct LocaleForms {
    QLocale locale;
    char32_t zero = U'0';
    QRegularExpression result;   // captures the count
    QRegularExpression range;    // captures lower and upper bound
    QRegularExpression ref;      // a number with at most one decimal
    QString minus;

    explicit LocaleForms(const QLocale &l) : locale(l)
    {
        zero = locale.zeroDigit().toUcs4().value(0, U'0');
        QStringList all, nonzero;
        for (char32_t i = 0; i < 10; ++i) {
            const char32_t cp = zero + i;
            const QString digit = QRegularExpression::escape(QString::fromUcs4(&cp, 1));
            all << digit;
            if (i > 0)
                nonzero << digit;
        }
        const QString d = "(?:" + all.join('|') + ")";
        const QString nz = "(?:" + nonzero.join('|') + ")";
        const QString whole = "(?:" + all.first() + "|" + nz + d + "*)";
        minus = locale.negativeSign();
        const QString minus_pattern = QRegularExpression::escape(minus);

        result.setPattern(QRegularExpression::anchoredPattern(QRegularExpression::escape(count_head)
                                                              + "(0|[1-9][0-9]*)"
                                                              + QRegularExpression::escape(count_tail)));
        range.setPattern(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(range_head) + "(" + whole + ")" + QRegularExpression::escape(range_between)
            + "(" + whole + ")" + QRegularExpression::escape(count_tail)));
        // No trailing zero: a whole value is written without the separator.
        ref.setPattern(QRegularExpression::anchoredPattern(
            "(?:" + minus_pattern + ")?" + whole + "(?:" + QRegularExpression::escape(locale.decimalPoint()) + nz + ")?"));
    }

    // The digits of a number in this locale, in ASCII; signs and the decimal
    // separator dropped.
    QString ascii(const QString &number) const
    {
        QString out;
        for (char32_t cp : number.toUcs4())
            if (cp >= zero && cp <= zero + 9)
                out += QChar(char16_t(u'0' + (cp - zero)));
        return out;
    }

    // number_text keeps 15 significant digits, also where it writes a large
    // value out in full: any digit after them is a zero.
    bool within_15_digits(const QString &number) const
    {
        const QString digits = ascii(number);
        qsizetype first = 0, last = digits.size();
        while (first < last && digits[first] == u'0')
            ++first;
        while (last > first && digits[last - 1] == u'0')
            --last;
        return last - first <= 15;
    }
};

const std::array<LocaleForms, 6> &all_forms()
{
    // Latin digits with each kind of decimal and group separator, and two
    // locales with their own digits and a minus sign of several characters.
    static const std::array<LocaleForms, 6> forms = {
        LocaleForms(QLocale::c()),
        LocaleForms(QLocale(QLocale::Japanese, QLocale::Japan)),
        LocaleForms(QLocale(QLocale::German, QLocale::Germany)),
        LocaleForms(QLocale(QLocale::French, QLocale::France)),
        LocaleForms(QLocale(QLocale::Arabic, QLocale::Egypt)),
        LocaleForms(QLocale(QLocale::Persian, QLocale::Iran)),
    };
    return forms;
}

struct Input {
    QString tall, weight, fat;
    Sex sex = Sex::woman;
    AgeBand age = AgeBand::under_30;
    int grams = 120;
    const LocaleForms *forms = nullptr;
};

// Writes a text readably but unambiguously: what looks like something else
// (controls, spaces other than U+0020, combining marks, format characters,
// lone surrogates) as \uXXXX, the rest as UTF-8.
void print_text(const char *label, const QString &text)
{
    std::fprintf(stderr, "  %s \"", label);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = pair ? text.mid(i, 2) : QString(c);
        const char32_t cp = one.toUcs4().value(0);
        const bool plain = (pair || !c.isSurrogate()) && (cp == U' ' || !QChar::isSpace(cp)) && QChar::isPrint(cp) && !QChar::isMark(cp)
                           && cp != U'"' && cp != U'\\';
        if (plain)
            std::fputs(one.toUtf8().constData(), stderr);
        else
            for (QChar unit : one)
                std::fprintf(stderr, "\\u%04x", unsigned(unit.unicode()));
        i += pair;
    }
    std::fprintf(stderr, "\"\n");
}

[[noreturn]] void fail(const char *why, const Input &in, const ham_figures &g, const ham_result &r = {})
{
    std::fprintf(stderr, "ham_calc invariant broken: %s\n", why);
    std::fprintf(stderr, "  sex %s, age %s, %d g, locale %s\n", in.sex == Sex::woman ? "woman" : "man",
                 in.age == AgeBand::under_30 ? "under 30" : "30 and over", in.grams,
                 qPrintable(in.forms->locale.name()));
    print_text("height ", in.tall);
    print_text("weight ", in.weight);
    print_text("fat    ", in.fat);
    std::fprintf(stderr, "  figures: refused %d, too many %d, count %d, range %.17g to %.17g, verdict %d, BMI %.17g, obesity %.17g, ideal %.17g\n",
                 int(g.refused), int(g.too_many_hamsters), int(g.count), g.lower, g.upper, int(g.verdict), g.bmi, g.obesity, g.ideal);
    std::fprintf(stderr, "  texts: valid %d, count %d\n", int(r.valid), int(r.count));
    print_text("result ", r.result);
    print_text("result2", r.result2);
    print_text("result3", r.result3);
    print_text("ref1   ", r.ref1_text);
    print_text("ref2   ", r.ref2_text);
    print_text("ref3   ", r.ref3_text);
    std::abort();
}

bool same(const ham_result &a, const ham_result &b)
{
    return a.valid == b.valid && a.count == b.count && a.result == b.result && a.result2 == b.result2
           && a.result3 == b.result3 && a.ref1_text == b.ref1_text && a.ref2_text == b.ref2_text
           && a.ref3_text == b.ref3_text;
}

// The figures against the measurements they were worked out from.
void check_figures(const Input &in, const Measurements &m, const ham_figures &g)
{
    const bool measured = m.height > 0 && m.weight > 0 && m.fat > 0 && m.fat < 100;
    if (!measured) {
        if (!g.refused || g.too_many_hamsters)
            fail("measurements that fail the checks were not refused as such", in, g);
        return;
    }
    const double c = m.weight * m.fat * 10 / in.grams;
    // Too many exactly when the rounded count passes 32767; 32767.5 is the
    // first count that rounds past it.
    if (g.too_many_hamsters != !(c < 32767.5))
        fail("too many hamsters told where the count does not pass 32767, or not told where it does", in, g);
    if (g.too_many_hamsters && !g.refused)
        fail("too many hamsters, but not refused", in, g);
    // Clearly within every limit: a count well under 32767 and a body small
    // enough that no reference figure can overflow.
    const bool ordinary = c < 32000 && m.height > 1e-3 && m.height < 1e6 && m.weight < 1e6;
    if (g.refused) {
        if (ordinary)
            fail("an ordinary result was refused", in, g);
        return;
    }
    if (g.count < 0 || std::abs(g.count - c) > 0.5)
        fail("the count is not the body fat in hamsters, rounded", in, g);
    for (double figure : {g.lower, g.upper, g.bmi, g.obesity, g.ideal})
        if (!std::isfinite(figure))
            fail("a figure beyond the range of doubles", in, g);
    if (g.lower > g.upper || g.lower != std::floor(g.lower) || g.upper != std::floor(g.upper))
        fail("the range is not two whole numbers upwards", in, g);
    if (g.bmi < 0 || g.ideal < 0 || g.obesity < -100)
        fail("a reference figure out of its range", in, g);
    const bool woman = in.sex == Sex::woman;
    const bool too_many = m.fat >= (woman ? 30 : 25);
    const bool too_few = m.fat <= (woman ? 15 : 10);
    if (too_many != (g.verdict == Verdict::too_many))
        fail("too many exactly at the fixed threshold and over, whatever the count", in, g);
    if (!too_many && too_few != (g.verdict == Verdict::too_few))
        fail("too few exactly at the lower threshold and under", in, g);
    // Rounding halves upwards keeps the order of the unrounded counts.
    if (g.verdict == Verdict::just_right && !(g.lower <= g.count && g.count <= g.upper))
        fail("just right, but the count lies outside the range", in, g);
    if (g.verdict == Verdict::elsewhere && g.lower + 0.5 < c && c < g.upper - 0.5)
        fail("outside the range, but the count lies well within it", in, g);
}

// A number as the sentences write it, read back digit by digit: the
// locale's own reading does not take every form the locale writes (Arabic's
// minus carries a direction mark).
double read_back(const LocaleForms &f, const QString &text, bool *ok)
{
    QString rest = text;
    const bool negative = rest.startsWith(f.minus);
    if (negative)
        rest.remove(0, f.minus.size());
    const QStringList parts = rest.split(f.locale.decimalPoint());
    QString plain = f.ascii(parts.value(0));
    if (parts.size() == 2)
        plain += QLatin1Char('.') + f.ascii(parts.value(1));
    const double value = plain.toDouble(ok);
    return negative ? -value : value;
}

// The sentences against the figures they were written from.
void check_texts(const Input &in, const ham_figures &g, const ham_result &r)
{
    const LocaleForms &f = *in.forms;
    if (g.refused != !r.valid)
        fail("the sentences do not tell a refusal as the figures do", in, g, r);
    if (!r.valid) {
        if (r.result != (g.too_many_hamsters ? too_many_to_show : invalid_input))
            fail("a refusal without its message", in, g, r);
        for (const QString *t : {&r.result2, &r.result3, &r.ref1_text, &r.ref2_text, &r.ref3_text})
            if (!t->isEmpty())
                fail("a refusal with more text than the message", in, g, r);
        return;
    }

    const QRegularExpressionMatch count_match = f.result.match(r.result);
    if (!count_match.hasMatch())
        fail("the count text is malformed", in, g, r);
    if (r.count != g.count || count_match.captured(1) != QString::number(g.count))
        fail("the count text disagrees with the count", in, g, r);

    const QString *comments[] = {&too_many, &too_few, &just_right, nullptr};
    const QString *comment = comments[int(g.verdict)];
    const QString &range_text = comment ? r.result3 : r.result2;
    if (comment ? r.result2 != *comment : !r.result3.isEmpty())
        fail("the comment lines do not follow the verdict", in, g, r);
    const QRegularExpressionMatch range = f.range.match(range_text);
    if (!range.hasMatch())
        fail("the range text is malformed", in, g, r);
    if (!f.within_15_digits(range.captured(1)) || !f.within_15_digits(range.captured(2)))
        fail("a range bound has more than 15 significant digits", in, g, r);

    // Every number shown states its figure, to the 15 digits it keeps.
    const std::pair<QString, double> shown[] = {{range.captured(1), g.lower}, {range.captured(2), g.upper},
                                                {r.ref1_text, g.bmi}, {r.ref2_text, g.obesity},
                                                {r.ref3_text, g.ideal}};
    for (const auto &[text, figure] : shown) {
        bool ok = false;
        const double value = read_back(f, text, &ok);
        if (!ok || std::abs(value - figure) > 1e-14 * std::max(1.0, std::abs(figure)))
            fail("a number in the texts does not state its figure", in, g, r);
    }
    for (const QString *t : {&r.ref1_text, &r.ref2_text, &r.ref3_text}) {
        if (!f.ref.match(*t).hasMatch())
            fail("a reference number is malformed", in, g, r);
        if (!f.within_15_digits(*t))
            fail("a reference number has more than 15 significant digits", in, g, r);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto &forms = all_forms();
    Input in;
    in.sex = (data[0] & 1) ? Sex::man : Sex::woman;
    in.age = (data[0] & 2) ? AgeBand::from_30 : AgeBand::under_30;
    in.grams = species_table[(data[0] >> 2) % species_table.size()].grams;
    in.forms = &forms[data[1] % forms.size()];

    QString *texts[] = {&in.tall, &in.weight, &in.fat};
    std::size_t at = 2;
    for (QString *text : texts) {
        std::size_t end = at;
        while (end < size && data[end] != 0xff)
            ++end;
        *text = QString::fromUtf8(reinterpret_cast<const char *>(data + at), qsizetype(end - at)).left(box_length);
        at = end < size ? end + 1 : end;
    }

    const QLocale &locale = in.forms->locale;
    const Measurements measured = read_measurements(in.tall, in.weight, in.fat, locale);
    const ham_figures figures = figure_hamsters(measured, in.sex, in.age, in.grams);
    check_figures(in, measured, figures);
    const ham_result r = write_result(figures, locale);
    check_texts(in, figures, r);
    if (!same(r, ham_calc(in.tall, in.weight, in.fat, in.sex, in.age, in.grams, locale)))
        fail("the calculation is not its three steps", in, figures, r);
    if (!same(r, ham_calc(in.tall, in.weight, in.fat, in.sex, in.age, in.grams, locale)))
        fail("a second call answers differently", in, figures, r);
    return 0;
}
