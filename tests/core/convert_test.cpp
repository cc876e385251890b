/*
 * Runs database values through the conversions to text, amounts, whole numbers and dates, then
 * checks the small text helpers beside them. Most tests walk a table of inputs and expected
 * results. The readings are regional: a comma marks the decimals and a point separates thousands.
 * Input that cannot be read raises no error but gives a default, such as zero, empty text or 1
 * January 1900. Some helpers also change the text passed to them, so those tests check both the
 * variable and the returned value.
 */
#include "core/convert.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {

// With the time left out the result is midnight, which NullInTesto writes as the day alone:
// 15/03/2024 against 15/03/2024 10:20:30.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

using tz::test::amt;

} // namespace

TEST(NullInTesto, GivesTheValueAsRegionalTextWithoutOuterBlanks)
{
    struct Case {
        DbValue in;
        QString out;
    } cases[] = {
        {DbValue(), ""},
        {DbValue(" ab "), "ab"},
        {DbValue("\tab "), "\tab"}, // only blanks are removed, as the classic Trim does
        {DbValue(""), ""},
        {DbValue(42), "42"},
        {DbValue(amt("12.5")), "12,5"},
        {DbValue(amt("-0.0001")), "-0,0001"},
        {DbValue(0.1), "0,1"},
        {DbValue(at(2024, 3, 15)), "15/03/2024"},
        {DbValue(at(2024, 3, 15, 10, 20, 30)), "15/03/2024 10:20:30"},
        {DbValue(true), "True"},
        {DbValue(false), "False"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NullInTesto(c.in), c.out) << c.in.debugString().toStdString();
}

// Unreadable text, dates and numbers out of range all give zero. Results keep four decimals:
// 2.50005 lies midway between 2.5000 and 2.5001 and goes to the even 2.5000, while 2.50015 goes up
// to 2.5002. True counts as -1.
TEST(NullInValuta, ReadsNumbersBooleansAndRegionalTexts)
{
    struct Case {
        DbValue in;
        Amount out;
    } cases[] = {
        {DbValue(), Amount()},
        {DbValue("12,5"), amt("12.5")},
        {DbValue(" 1.234,5 "), amt("1234.5")},
        {DbValue("-3"), Amount(-3)},
        {DbValue("abc"), Amount()},
        {DbValue(""), Amount()},
        {DbValue("1,2,3"), Amount()},
        {DbValue("12.5"), Amount(125)}, // "." separates thousands in the regional reading
        {DbValue(7), Amount(7)},
        {DbValue(amt("3.1416")), amt("3.1416")},
        {DbValue(2.50005), amt("2.5")},    // halves to the even neighbour
        {DbValue(2.50015), amt("2.5002")},
        {DbValue("2,50005"), amt("2.5")},
        {DbValue(true), Amount(-1)},
        {DbValue(false), Amount()},
        {DbValue(at(2024, 3, 15)), Amount()}, // a date is not numeric
        {DbValue(1e20), Amount()},            // beyond the amount's range
        {DbValue(int64_t(1) << 62), Amount()},
        {DbValue("1e20"), Amount()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NullInValuta(c.in), c.out) << c.in.debugString().toStdString();
}

// The two functions differ only near a half. NullInLong rounds 2.50004 straight to 3; NullInIntero
// first makes it 2.5000, a tie that then goes to the even 2. The range counts after rounding:
// 2147483647.4 still fits, and -2147483648.5 is a tie that lands on the lowest value.
TEST(NullInLongAndIntero, RoundHalvesToEvenWithin32Bits)
{
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int, so negating it would give a wider type.
    struct Case {
        DbValue in;
        int32_t asLong;
        int32_t asIntero;
    } cases[] = {
        {DbValue(), 0, 0},
        {DbValue(2.5), 2, 2},
        {DbValue(3.5), 4, 4},
        {DbValue(-2.5), -2, -2},
        {DbValue(-3.5), -4, -4},
        // The four-decimal rounding comes first for NullInIntero only.
        {DbValue(2.50004), 3, 2},
        {DbValue("2,50004"), 3, 2},
        {DbValue("2,5"), 2, 2},
        {DbValue("3,5"), 4, 4},
        {DbValue("1.234,5"), 1234, 1234},
        {DbValue(amt("2.5")), 2, 2},
        {DbValue(amt("2.5001")), 3, 3},
        {DbValue(2147483647), 2147483647, 2147483647},
        {DbValue(-2147483647 - 1), -2147483647 - 1, -2147483647 - 1},
        {DbValue(int64_t(2147483648LL)), 0, 0},
        {DbValue(2147483647.4), 2147483647, 2147483647},
        {DbValue(2147483647.5), 0, 0}, // rounds to 2^31: out of range
        {DbValue(-2147483648.5), -2147483647 - 1, -2147483647 - 1},
        {DbValue("99999999999"), 0, 0},
        {DbValue(1e300), 0, 0},
        {DbValue(true), -1, -1},
        {DbValue(false), 0, 0},
        {DbValue("abc"), 0, 0},
        {DbValue(""), 0, 0},
        {DbValue(at(2024, 3, 15)), 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NullInLong(c.in), c.asLong) << c.in.debugString().toStdString();
        EXPECT_EQ(NullInIntero(c.in), c.asIntero) << c.in.debugString().toStdString();
    }
}

// Text may be day/month/year or year-month-day, with or without a time. An impossible day such as
// 31 February is refused rather than moved into March.
TEST(NullInData, GivesTheDateOrFirstJanuary1900)
{
    // This date stands for every failure, so a stored 1 January 1900 looks the same as a missing
    // one.
    const QDateTime none = at(1900, 1, 1);
    struct Case {
        DbValue in;
        QDateTime out;
    } cases[] = {
        {DbValue(), none},
        {DbValue("x"), none},
        {DbValue(""), none},
        {DbValue(at(2024, 3, 15, 10, 20, 30)), at(2024, 3, 15, 10, 20, 30)},
        {DbValue("15/03/2024"), at(2024, 3, 15)},
        {DbValue(" 15/03/2024 10:20 "), at(2024, 3, 15, 10, 20)},
        {DbValue("2024-03-15 10:20:30"), at(2024, 3, 15, 10, 20, 30)},
        {DbValue("31/02/2024"), none},
        {DbValue(45000), none}, // a number is not a date
        {DbValue(true), none},
        {DbValue(QDateTime()), none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NullInData(c.in), c.out) << c.in.debugString().toStdString();
}

// The swap is made character by character with no idea of thousands: "1.234,5 " becomes "1,234,5 "
// one way and "1.234.5 " the other.
TEST(SeparatorHelpers, ChangeTheCallersTextAndReturnIt)
{
    struct Case {
        QString in;
        QString punto; // after PuntoInVirgola
        QString virgola; // after VirgolaInPunto
    } cases[] = {
        {"1.5", "1,5", "1.5"},
        {"1,5", "1,5", "1.5"},
        // Every position is examined, also when the text begins with blanks.
        {"  1.5", "  1,5", "  1.5"},
        {"1.234,5 ", "1,234,5 ", "1.234.5 "},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        QString a = c.in;
        QString r = PuntoInVirgola(a);
        EXPECT_EQ(a, c.punto);
        EXPECT_EQ(r, c.punto);
        // A second copy is needed because the first call has already changed a.
        QString b = c.in;
        r = VirgolaInPunto(b);
        EXPECT_EQ(b, c.virgola);
        EXPECT_EQ(r, c.virgola);
    }
}

// Only blanks count as empty, so a tab stays, and text with other characters keeps its outer
// blanks.
TEST(SpazioSeVuoto, MakesABlankTextOneBlank)
{
    struct Case {
        QString in, out;
    } cases[] = {{"   ", " "}, {"", " "}, {"a", "a"}, {" a ", " a "}, {"\t", "\t"}};
    for (const Case &c : cases) {
        QString t = c.in;
        EXPECT_EQ(SpazioSeVuoto(t), c.out);
        EXPECT_EQ(t, c.out);
    }
}

TEST(TextHelpers, FirstWordSlashAndLineBreaks)
{
    struct Word {
        QString in, out;
    } words[] = {{"AB CD", "AB"}, {"A/B", "A"}, {"A\\B C", "A"}, {"ABC", "ABC"}, {" AB", ""}, {"", ""}};
    for (const Word &c : words)
        EXPECT_EQ(PrimaParola(c.in), c.out) << c.in.toStdString();

    // The position counts from 1 and is that of the first slash of either kind. Without one it is
    // the length, so "abc" and "ab/c" both give 3.
    struct Slash {
        QString in;
        int16_t out;
    } slashes[] = {{"ab/c", 3}, {"abc", 3}, {"", 0}, {"a\\b/c", 2}, {"/", 1}};
    for (const Slash &c : slashes)
        EXPECT_EQ(PosizioneBarra(c.in), c.out) << c.in.toStdString();
    // The result is 16 bits wide, so a length of 40000 stops at 32767 instead of wrapping to a
    // negative number.
    EXPECT_EQ(PosizioneBarra(QString(40000, u'x')), 32767);

    struct Breaks {
        QString in, out;
    } breaks[] = {
        {"AB\r\n", "AB"},
        {"\r\nAB", "AB"},
        {"A\rB\nC", "ABC"},
        // Nothing is lost when the text begins with blanks.
        {"  AB\r\n", "  AB"},
        {"AB  ", "AB  "},
        {"", ""},
    };
    for (const Breaks &c : breaks)
        EXPECT_EQ(TogliAcapo(c.in), c.out);
}
