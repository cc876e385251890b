/*
 * Pins down how text with a decimal comma turns into numbers, amounts and dates, and how values
 * are written back in that form. Two kinds of number reader are held apart: readsAsNumber and
 * parseNumber drop dots as thousands separators, while readTypedAmount and readTypedNumber may
 * take a lone dot as the decimal point. Apart from the writing test, each test walks a table of
 * cases and prints the input text when a case fails. The tests share no state and can run in any
 * order.
 */
#include "platform/regional.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

TEST(Regional, ReadsAsNumber)
{
    // Where number is false, value is not looked at, since parseNumber is then not called.
    struct Case { const char *text; bool number; double value; };
    const Case cases[] = {
        {"12,5", true, 12.5},      {" 12,5 ", true, 12.5},   {"1.234,5", true, 1234.5},
        {"12.5", true, 125},       // "." is a thousands separator wherever it stands
        {"-3", true, -3},          {"+3", true, 3},          {"1,5E3", true, 1500},
        {"0,0001", true, 0.0001},  {"", false, 0},           {"   ", false, 0},
        {"abc", false, 0},         {"1,2,3", false, 0},      {",", false, 0},
        {"12a", false, 0},         {"1E", false, 0},         {"-", false, 0},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(regional::readsAsNumber(t), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(*regional::parseNumber(t), c.value) << c.text;
        }
    }
    // An amount keeps four decimals: the fifth digit of 1234.56789 rounds the fourth up, from 8 to
    // 9.
    EXPECT_EQ(regional::parseAmount(u"1.234,56789")->toDecimalString(), "1234.5679");
}

TEST(Regional, ReadsTypedNumbers)
{
    // amount nullptr: refused; `number`: what the floating reader gives
    // (it reads beyond the amount's range).
    struct Case { const char *text; const char *amount; std::optional<double> number; };
    // A single dot without a comma is the decimal point, so 1.234 stays 1.234; once a comma
    // follows, dots group thousands and 1.234,5 is 1234.5. Two dots without a comma, a dot after
    // the comma and exponents are refused. The whole-number limits match a signed 64-bit count of
    // ten-thousandths, which ends at 922337203685477.5807.
    const Case cases[] = {
        {"0,45", "0.45", 0.45},               {"2.5", "2.5", 2.5},
        {"1.234,5", "1234.5", 1234.5},        {"1.234", "1.234", 1.234},
        {"1.234.567,8", "1234567.8", 1234567.8},
        {"  12,5\t", "12.5", 12.5},           {"-2.5", "-2.5", -2.5},
        {"+3", "3", 3},                       {"1,5E3", nullptr, {}},
        {"1e3", nullptr, {}},
        {"0,00015", "0.0002", 0.00015},
        {"abc", nullptr, {}},                 {"12a", nullptr, {}},
        {"1.2.3", nullptr, {}},               {"1,2,3", nullptr, {}},
        {"1,2.5", nullptr, {}},               {"- 3", nullptr, {}},
        {"-", nullptr, {}},                   {",", nullptr, {}},
        {".", nullptr, {}},                   {"", nullptr, {}},
        {"   ", nullptr, {}},
        {"922337203685477", "922337203685477", 922337203685477.0},
        {"-922337203685477", "-922337203685477", -922337203685477.0},
        {"922337203685478", nullptr, 922337203685478.0},
        {"1e20", nullptr, {}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        const std::optional<Amount> a = regional::readTypedAmount(t);
        if (c.amount) {
            // ASSERT and not EXPECT, because the next line dereferences the amount.
            ASSERT_TRUE(a) << c.text;
            EXPECT_EQ(a->toDecimalString(), QString::fromLatin1(c.amount)) << c.text;
        } else {
            EXPECT_EQ(a, std::nullopt) << c.text;
        }
        // Read for refused amounts too: 922337203685478 is past the amount's range and must still
        // come back as a double.
        const std::optional<double> d = regional::readTypedNumber(t);
        ASSERT_EQ(d.has_value(), c.number.has_value()) << c.text;
        if (d) {
            EXPECT_DOUBLE_EQ(*d, *c.number) << c.text;
        }
    }
}

TEST(Regional, LeadingNumberReadsLikeVal)
{
    struct Case { const char *text; double value; };
    // Reading stops at the first character that cannot go on with the number, and a comma is one:
    // 3,5 gives 3. Blanks are skipped even between digits, so "1 2" gives 12. Without a leading
    // number the result is 0, not a refusal.
    const Case cases[] = {{"12ab", 12}, {"  7", 7}, {"2.5", 2.5}, {"1 2", 12}, {"abc", 0}, {"", 0}, {"-4x", -4}, {"3,5", 3}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(regional::leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Regional, WritesNumbersAndDates)
{
    EXPECT_EQ(regional::numberText(12.5), "12,5");
    EXPECT_EQ(regional::numberText(-3.0), "-3");
    EXPECT_EQ(regional::numberText(*Amount::fromDecimalString(u"0.0001")), "0,0001");
    EXPECT_EQ(regional::formatFixed(*Amount::fromDecimalString(u"1234.5"), 2), "1.234,50");
    // The half cent goes to the even side here: ,005 gives ,00.
    EXPECT_EQ(regional::formatFixed(*Amount::fromDecimalString(u"-1234567.005"), 2), "-1.234.567,00");
    // The double nearest to 2.675 lies just below it, so rounding its exact binary value would
    // give 2,67; the expected 2,68 rounds the decimal reading.
    EXPECT_EQ(regional::formatFixed(2.675, 2, false), "2,68");
    EXPECT_EQ(regional::dateText(QDate(2024, 3, 5)), "05/03/2024");
    auto dt = regional::parseDateTime(u"15/03/2024 10:20");
    ASSERT_TRUE(dt);
    EXPECT_EQ(*dt, QDateTime(QDate(2024, 3, 15), QTime(10, 20)));
    // A day the month lacks is refused, not carried over into March.
    EXPECT_FALSE(regional::parseDateTime(u"31/02/2024"));
    EXPECT_FALSE(regional::parseDateTime(u"x"));
}

TEST(Regional, ReadsTheDaysAsTyped)
{
    // The plain day is read apart from the other forms: both readings must
    // take and refuse the same texts.
    struct Case {
        const char *text;
        QDateTime expected; // invalid: refused
    };
    const QTime mezzanotte(0, 0);
    // Two-digit years turn at 30: 29 gives 2029, 30 gives 1930. Dot, dash and slash may be mixed,
    // a comma may not.
    const Case cases[] = {
        {"15/03/2024", QDateTime(QDate(2024, 3, 15), mezzanotte)},
        {"5.3.24", QDateTime(QDate(2024, 3, 5), mezzanotte)},
        {"5-3/95", QDateTime(QDate(1995, 3, 5), mezzanotte)},
        {"1/2/29", QDateTime(QDate(2029, 2, 1), mezzanotte)},
        {"1/2/30", QDateTime(QDate(1930, 2, 1), mezzanotte)},
        {"29/02/2024", QDateTime(QDate(2024, 2, 29), mezzanotte)},
        {" 15/03/2024 ", QDateTime(QDate(2024, 3, 15), mezzanotte)},
        {"15/03/2024 00:00", QDateTime(QDate(2024, 3, 15), mezzanotte)},
        {"15/03/2024 7:05:09", QDateTime(QDate(2024, 3, 15), QTime(7, 5, 9))},
        {"2024-03-15", QDateTime(QDate(2024, 3, 15), mezzanotte)},
        {"29/02/2023", {}},
        {"0/03/2024", {}},
        {"15/13/2024", {}},
        {"15/03/202", {}},
        {"15/03/20245", {}},
        {"015/03/2024", {}},
        {"15//2024", {}},
        {"/03/2024", {}},
        {"15/03/2024x", {}},
        {"15,03,2024", {}},
        {"15/03/2024 25:00", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        const auto letto = regional::parseDateTime(QString::fromUtf8(c.text));
        // A default-built QDateTime is invalid, so a case written as {} takes the refusing branch.
        if (c.expected.isValid()) {
            ASSERT_TRUE(letto) << c.text;
            EXPECT_EQ(*letto, c.expected) << c.text;
        } else {
            EXPECT_FALSE(letto) << c.text;
        }
    }
}
