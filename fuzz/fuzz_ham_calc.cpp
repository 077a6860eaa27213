// Feeds the calculation arbitrary text as the three boxes can hold it and
// checks what must hold for every answer, whatever the numbers are: the
// count fits and matches its text, each text has its one form, a refusal is
// the message alone, and the same input gives the same answer.
//
// Input: byte 0 picks sex (bit 0), age band (bit 1) and species (the rest,
// modulo 3); byte 1 picks the locale; the remaining bytes are UTF-8, decoded
// lossily, split on 0xFF (a byte no UTF-8 text contains, so every character
// stays reachable) into height, weight and body fat, each cut to the five
// UTF-16 units a text box holds.

#include "core/ham_calc.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace pomrick;

namespace {

constexpr qsizetype box_length = 5;
constexpr std::array<int, 3> species_grams = {120, 40, 30};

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

// Whole numbers without leading zeros, compared by value.
bool at_most(const QString &a, const QString &b)
{
    return a.size() != b.size() ? a.size() < b.size() : a <= b;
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

[[noreturn]] void fail(const char *why, const Input &in, const ham_result &r)
{
    std::fprintf(stderr, "ham_calc invariant broken: %s\n", why);
    std::fprintf(stderr, "  sex %s, age %s, %d g, locale %s\n", in.sex == Sex::woman ? "woman" : "man",
                 in.age == AgeBand::under_30 ? "under 30" : "30 and over", in.grams,
                 qPrintable(in.forms->locale.name()));
    print_text("height ", in.tall);
    print_text("weight ", in.weight);
    print_text("fat    ", in.fat);
    std::fprintf(stderr, "  valid %d, count %d\n", int(r.valid), int(r.count));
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

void check(const Input &in, const ham_result &r)
{
    const LocaleForms &f = *in.forms;
    if (!r.valid) {
        if (r.result != invalid_input)
            fail("a refusal without the message", in, r);
        for (const QString *t : {&r.result2, &r.result3, &r.ref1_text, &r.ref2_text, &r.ref3_text})
            if (!t->isEmpty())
                fail("a refusal with more text than the message", in, r);
        return;
    }

    if (r.count < 0)
        fail("a negative count", in, r);
    const QRegularExpressionMatch count_match = f.result.match(r.result);
    if (!count_match.hasMatch())
        fail("the count text is malformed", in, r);
    if (count_match.captured(1) != QString::number(r.count))
        fail("the count text disagrees with the count", in, r);

    const bool commented = r.result2 == too_many || r.result2 == too_few || r.result2 == just_right;
    const QString &range_text = commented ? r.result3 : r.result2;
    if (!commented && !r.result3.isEmpty())
        fail("a third line without a comment", in, r);
    const QRegularExpressionMatch range = f.range.match(range_text);
    if (!range.hasMatch())
        fail("the range text is malformed", in, r);
    const QString lower = f.ascii(range.captured(1));
    const QString upper = f.ascii(range.captured(2));
    const QString count = QString::number(r.count);
    if (!at_most(lower, upper))
        fail("the range runs backwards", in, r);
    if (!f.within_15_digits(range.captured(1)) || !f.within_15_digits(range.captured(2)))
        fail("a range bound has more than 15 significant digits", in, r);
    // The comments follow from where the unrounded count lies; rounding
    // halves upwards keeps that order, so the shown numbers keep it too.
    // Too little body fat lies below every range, too much above it.
    if (r.result2 == just_right && !(at_most(lower, count) && at_most(count, upper)))
        fail("just right, but the count lies outside the range", in, r);
    if (r.result2 == too_few && !at_most(count, lower))
        fail("too few, but the count lies above the lower bound", in, r);
    if (r.result2 == too_many && !at_most(upper, count))
        fail("too many, but the count lies below the upper bound", in, r);

    for (const QString *t : {&r.ref1_text, &r.ref2_text, &r.ref3_text}) {
        if (!f.ref.match(*t).hasMatch())
            fail("a reference number is malformed", in, r);
        if (!f.within_15_digits(*t))
            fail("a reference number has more than 15 significant digits", in, r);
    }
    // Only the degree of obesity can be negative.
    if (r.ref1_text.startsWith(f.minus) || r.ref3_text.startsWith(f.minus))
        fail("a negative BMI or ideal weight", in, r);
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
    in.grams = species_grams[(data[0] >> 2) % species_grams.size()];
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

    const ham_result r = ham_calc(in.tall, in.weight, in.fat, in.sex, in.age, in.grams, in.forms->locale);
    check(in, r);
    if (!same(r, ham_calc(in.tall, in.weight, in.fat, in.sex, in.age, in.grams, in.forms->locale)))
        fail("a second call answers differently", in, r);
    return 0;
}
