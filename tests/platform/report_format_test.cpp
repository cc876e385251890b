// Field texts: the plain form of values and the designer's output formats.
#include "platform/report/format.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;

namespace {

using tz::test::amt;

// Plain text uses the decimal comma without thousands separators and drops trailing zeros, so
// 12.5000 gives 12,5. A null gives an empty text, a string keeps its outer blanks, and a date with
// a time shows its seconds even when they are zero.
TEST(ReportFormat, PlainTextOfValues)
{
    const struct {
        DbValue value;
        const char *text;
    } cases[] = {
        {DbValue(), ""},
        {DbValue(amt("12.5000")), "12,5"},
        {DbValue(amt("3")), "3"},
        {DbValue(amt("-0.25")), "-0,25"},
        {DbValue(1234567), "1234567"},
        {DbValue(0.1), "0,1"},
        {DbValue(QStringLiteral(" Q 1 ")), " Q 1 "},
        {DbValue(QDate(2024, 3, 5)), "05/03/2024"},
        {DbValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), "05/03/2024 14:07:00"},
        {DbValue(true), "True"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plainText(c.value), QString::fromUtf8(c.text)) << c.value.debugString().toStdString();
}

// Halves round by magnitude: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
// and -2.
TEST(ReportFormat, NumberFormatsRoundHalvesAwayFromZero)
{
    // The pattern is written with a point for decimals and a comma for thousands, while the result
    // has them swapped. With # before the point a zero integer part vanishes (0.5 gives ,50), and
    // a negative that rounds to zero loses its sign. Grouping stays by three even for ##,##0.00.
    // Sections split by semicolons serve positive, negative and zero values; numeric text is
    // formatted as a number, other text passes unchanged.
    const struct {
        DbValue value;
        const char *format;
        const char *text;
    } cases[] = {
        {DbValue(amt("1234.5")), "#,##0.00", "1.234,50"},
        {DbValue(amt("0.5")), "###,###.00", ",50"},
        {DbValue(amt("0")), "###,###.00", ",00"},
        {DbValue(150.5), "0", "151"},
        {DbValue(amt("2.5")), "0", "3"},
        {DbValue(amt("-2.5")), "0", "-3"},
        {DbValue(amt("0.125")), "#,##0.00", "0,13"},
        {DbValue(amt("-0.004")), "0.00", "0,00"},
        {DbValue(amt("5")), "#,##00.00", "05,00"},
        {DbValue(amt("1234567.89")), "###,##0.0", "1.234.567,9"},
        {DbValue(amt("1234567.89")), "##,##0.00", "1.234.567,89"},
        {DbValue(amt("12.3456")), "###,##0.0000", "12,3456"},
        {DbValue(1234), "#,##0", "1.234"},
        {DbValue(0), "#,##0", "0"},
        {DbValue(amt("0.256")), "0.0%", "25,6%"},
        {DbValue(QStringLiteral("12,5")), "#,##0.00", "12,50"},
        {DbValue(QStringLiteral("abc")), "#,##0.00", "abc"},
        {DbValue(), "#,##0.00", ""},
        {DbValue(amt("-3")), "0.00;(0.00)", "(3,00)"},
        {DbValue(amt("0")), "0.00;-0.00;\"zero\"", "zero"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.text))
            << c.value.debugString().toStdString() << " " << c.format;
}

// Letter case does not matter, and m means minutes after an hour: m/d/yy h:mm gives 3/5/24 14:07.
TEST(ReportFormat, DateFormatsInItalian)
{
    // Single-digit day, month and second show whether a pattern pads with zeros.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char *format;
        const char *text;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"}, {"DD/MM/YYYY", "05/03/2024"}, {"mm/dd/yyyy", "03/05/2024"},
        {"DD/MM", "05/03"},           {"dd/mm/yy", "05/03/24"},     {"YY", "24"},
        {"d-mmm", "5-mar"},           {"dd-mmm-yyyy", "05-mar-2024"}, {"hh:mm", "14:07"},
        {"m/d/yy h:mm", "3/5/24 14:07"}, {"dddd d mmmm", "martedì 5 marzo"}, {"hh:mm:ss", "14:07:09"},
    };
    // The expected text is decoded as UTF-8 because martedì holds an accented letter.
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(DbValue(dt), QString::fromLatin1(c.format)), QString::fromUtf8(c.text)) << c.format;
    // Text is read as a date, day first, before the pattern applies.
    EXPECT_EQ(formatValue(DbValue(QStringLiteral("05/03/2024")), QStringLiteral("dd/mm/yy")), QStringLiteral("05/03/24"));
    // A number under a date pattern keeps its plain form and is not turned into a date.
    EXPECT_EQ(formatValue(DbValue(amt("3")), QStringLiteral("dd/mm/yyyy")), QStringLiteral("3"));
}

// Formatting a result again must not change it: 12,34 becomes 12,3, which stays 12,3. For
// mm/dd/yyyy the text 03/05/2024 must be read in the pattern's own order, since reading it day
// first would swap day and month.
TEST(ReportFormat, TextWrittenByCodeIsFormattedOnceAndStaysSo)
{
    const struct {
        const char *text;
        const char *format;
        const char *result;
    } cases[] = {
        {"1234,5", "#,##0.00", "1.234,50"},
        {"1.234,50", "#,##0.00", "1.234,50"},
        {"12,34", "#,##0.0", "12,3"},
        {"12,3", "#,##0.0", "12,3"},
        {"abc", "#,##0.00", "abc"},
        {"", "#,##0.00", ""},
        {"05/03/2024", "dd/mm/yyyy", "05/03/2024"},
        {"5/3/2024", "dd/mm/yyyy", "05/03/2024"},
        {"03/05/2024", "mm/dd/yyyy", "03/05/2024"},
        {"12,5", "", "12,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatText(QString::fromLatin1(c.text), QString::fromLatin1(c.format)), QString::fromLatin1(c.result))
            << c.text << " " << c.format;
}

} // namespace
