#include "platform/amount.h"
#include "platform/quoziente.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using tz::Amount;
using tz::Rounding;
using namespace Qt::StringLiterals;

TEST(Amount, RoundsHalvesToEven)
{
    struct Case { const char *in; int decimals; const char *out; };
    const Case cases[] = {
        {"12.25", 1, "12.2"}, {"12.35", 1, "12.4"}, {"12.26", 1, "12.3"},
        {"2.5", 0, "2"}, {"3.5", 0, "4"}, {"-2.5", 0, "-2"}, {"2.50004", 0, "2"}  // four decimals first: 2.5000, then to even,
    };
    for (const Case &c : cases) {
        auto a = Amount::fromDecimalString(QString::fromLatin1(c.in));
        ASSERT_TRUE(a) << c.in;
        EXPECT_EQ(a->round(c.decimals).toDecimalString(), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(Amount, ParsesAndKeepsFourDecimals)
{
    EXPECT_EQ(Amount::fromDecimalString(u"2.50004")->toDecimalString(), "2.5");
    EXPECT_EQ(Amount::fromDecimalString(u"2.50005")->toDecimalString(), "2.5");   // half to even
    EXPECT_EQ(Amount::fromDecimalString(u"2.50015")->toDecimalString(), "2.5002");
    EXPECT_EQ(Amount::fromDecimalString(u"1e3")->toDecimalString(), "1000");
    EXPECT_EQ(Amount::fromDouble(0.1 + 0.2)->toDecimalString(), "0.3");
    EXPECT_FALSE(Amount::fromDecimalString(u"abc"));
    EXPECT_FALSE(Amount::fromDecimalString(u""));
    EXPECT_FALSE(Amount::fromDecimalString(u"1e30"));
}

// A double is read as its 15-digit text says, whether or not that text is
// actually made: stored quantities, their binary neighbours, values past
// four decimals, large and negative ones.
TEST(Amount, DoublesReadAsTheirTextSays)
{
    QList<double> valori = {0.0,     -0.0,        0.1 + 0.2,  2.50005, 2.50015,     123.4567, -123.4567,
                            1.00005, 99999.99995, 9999999999.9999, 1e10 - 0.00005, 12345678.123456789,
                            -0.00005, 0.00015,    1.0 / 3.0,  2.675};
    for (int i = -20000; i <= 20000; i += 7)
        valori << i / 10000.0 << i / 1000.0 + 0.00005 << i * 1234.5678;
    for (const double v : valori) {
        const auto atteso = Amount::fromDecimalString(QString::number(v, 'g', 15));
        const auto letto = Amount::fromDouble(v);
        ASSERT_EQ(letto.has_value(), atteso.has_value()) << v;
        if (letto) {
            EXPECT_EQ(letto->raw(), atteso->raw()) << QString::number(v, 'g', 17).toStdString();
        }
    }
}

TEST(Amount, ArithmeticIsExact)
{
    Amount a = *Amount::fromDecimalString(u"0.1");
    Amount sum;
    for (int i = 0; i < 10; ++i)
        sum += a;
    EXPECT_EQ(sum, Amount(1));
    EXPECT_EQ((*Amount::fromDecimalString(u"1.5") * *Amount::fromDecimalString(u"1.5")).toDecimalString(), "2.25");
    EXPECT_EQ(Amount(1).dividedBy(Amount(3))->toDecimalString(), "0.3333");
    EXPECT_FALSE(Amount(1).dividedBy(Amount(0)));
    EXPECT_EQ(Amount::fromDecimalString(u"-12.5")->toInteger(Rounding::Floor), -13);
}

TEST(Amount, QuotientRoundedOnceToTheDecimalsAsked)
{
    const struct {
        const char *dividendo, *divisore;
        int decimali;
        const char *atteso;
    } casi[] = {
        // 12,0149995: at four decimals first it would be 12,015 and then 12,02.
        {"2402.9999", "200", 2, "12.01"},
        {"-2402.9999", "200", 2, "-12.01"},
        {"2403", "200", 2, "12.02"}, // 12,015: the half goes to the even cent
        {"24.025", "2", 2, "12.01"}, // 12,0125
        {"5", "2", 0, "2"},
        {"7", "2", 0, "4"},
        {"1", "3", 4, "0.3333"},
    };
    for (const auto &c : casi) {
        const auto q = quozienteArrotondato(*Amount::fromDecimalString(QString::fromLatin1(c.dividendo)),
                                            *Amount::fromDecimalString(QString::fromLatin1(c.divisore)), c.decimali);
        ASSERT_TRUE(q) << c.dividendo;
        EXPECT_EQ(q->toDecimalString(), c.atteso) << c.dividendo << " / " << c.divisore;
    }
    EXPECT_FALSE(quozienteArrotondato(Amount(1), Amount(0), 2));
}

TEST(Amount, SaturatesAndMarksAtTheEdgesOfEveryOperation)
{
    const Amount top = Amount::max();
    const Amount bottom = Amount::min();
    const Amount tiny = Amount::fromRaw(1);
    const Amount big = Amount(900000000000000LL);
    struct Case {
        const char *name;
        Amount result;
        Amount expected;
        bool overflowed;
    };
    const Case cases[] = {
        {"max + 0", top + Amount(), top, false},
        {"max + 0.0001", top + tiny, top, true},
        {"min - 0.0001", bottom - tiny, bottom, true},
        {"min + max", bottom + top, Amount(), false},
        {"max - min", top - bottom, top, true},
        {"min - 0", bottom - Amount(), bottom, false},
        {"+= past the top", [&] { Amount a = big; a += big; return a; }(), top, true},
        {"-= past the bottom", [&] { Amount a = -big; a -= big; return a; }(), bottom, true},
        {"-max", -top, bottom, false},
        {"-min", -bottom, top, false},
        {"raw INT64_MIN", Amount::fromRaw(INT64_MIN), bottom, true},
        {"-(raw INT64_MIN)", -Amount::fromRaw(INT64_MIN), top, true},
        {"abs(min)", bottom.abs(), top, false},
        {"max * 1", top * Amount(1), top, false},
        {"max * 1.0001", top * *Amount::fromDecimalString(u"1.0001"), top, true},
        {"min * 2", bottom * Amount(2), bottom, true},
        {"max * -2", top * Amount(-2), bottom, true},
        {"*= past the top", [&] { Amount a = big; a *= Amount(2); return a; }(), top, true},
        {"max / 0.5", *top.dividedBy(*Amount::fromDecimalString(u"0.5")), top, true},
        {"min / 0.5", *bottom.dividedBy(*Amount::fromDecimalString(u"0.5")), bottom, true},
        {"max / -1", *top.dividedBy(Amount(-1)), bottom, false},
        {"whole number beyond the range", Amount(1000000000000000LL), top, true},
        {"negative whole number beyond", Amount(-1000000000000000LL), bottom, true},
        {"largest whole number", Amount(922337203685477LL), Amount(922337203685477LL), false},
        {"max rounded to cents", top.round(2), Amount::fromRaw(INT64_MAX / 100 * 100), false},
        {"max rounded up to whole", top.round(0), Amount(922337203685477LL), true},
        {"min rounded down to whole", bottom.round(0), Amount(-922337203685477LL), true},
        {"max rounded towards zero", top.round(0, Rounding::TowardZero), Amount(922337203685477LL), false},
        // The mark stays with every result computed from a marked value.
        {"marked, then brought back", (top + tiny) - big, top - big, true},
        {"marked, then rounded", (top + tiny).round(4), top, true},
        {"marked, then negated", -(top + tiny), bottom, true},
        {"marked divisor", *Amount(1).dividedBy(top + tiny), Amount(), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.name;
        EXPECT_EQ(c.result.overflowed(), c.overflowed) << c.name;
    }
    EXPECT_FALSE(Amount(1).dividedBy(Amount(0)));
}

TEST(Amount, FixedTextRoundsHalfToEvenAndKeepsTheSignOfWhatIsLeft)
{
    const struct {
        const char *in;
        int decimals;
        const char *fisso;
        const char *decimale;
    } casi[] = {
        {"0", 2, "0.00", "0"},        {"-0.4", 0, "0", "-0.4"},        {"-1.5", 0, "-2", "-1.5"},
        {"2.5", 0, "2", "2.5"},       {"12.3456", 2, "12.35", "12.3456"}, {"0.0001", 4, "0.0001", "0.0001"},
        {"-0.0001", 3, "0.000", "-0.0001"}, {"100.1", 1, "100.1", "100.1"}, {"-7.125", 2, "-7.12", "-7.125"},
        {"1000", 4, "1000.0000", "1000"}, {"0.105", 6, "0.1050", "0.105"},
    };
    for (const auto &c : casi) {
        const Amount a = *Amount::fromDecimalString(QString::fromLatin1(c.in));
        EXPECT_EQ(a.toFixed(c.decimals), QString::fromLatin1(c.fisso)) << c.in << " " << c.decimals;
        EXPECT_EQ(a.toDecimalString(), QString::fromLatin1(c.decimale)) << c.in;
    }
}

TEST(Amount, ConversionsOfTheEdgesKeepTheirSign)
{
    EXPECT_EQ(Amount::max().toInteger(), 922337203685478);
    EXPECT_EQ(Amount::max().toInteger(Rounding::TowardZero), 922337203685477);
    EXPECT_EQ(Amount::min().toInteger(Rounding::Floor), -922337203685478);
    EXPECT_EQ(Amount::max().toFixed(2), QStringLiteral("922337203685477.58"));
    EXPECT_EQ(Amount::min().toFixed(4), QStringLiteral("-922337203685477.5807"));
    EXPECT_GT(Amount::max().toDouble(), 9.2e14);
    EXPECT_FALSE(Amount::fromDecimalString(u"922337203685477.5808"));
    EXPECT_FALSE(Amount::fromDouble(1e15));
}

// Texts of any length, as a device frame or an import can bring them: a
// value that fits is read exactly, one beyond the range is refused, never
// wrapped into another number.
TEST(Amount, LongTextsReadExactlyOrAreRefused)
{
    const QString zeri40(40, u'0');
    struct Caso {
        QString testo;
        std::optional<QString> atteso; // nullopt: refused
    };
    const Caso casi[] = {
        {u"1000000000000000000000000000.000000000000000000000000000001"_s, std::nullopt},
        {u"-1000000000000000000000000000.000000000000000000000000000001"_s, std::nullopt},
        {QString(60, u'9'), std::nullopt},
        {u"1"_s + zeri40 + u".5"_s, std::nullopt},
        {u"9223372036854775807"_s, std::nullopt},                // int64 itself, beyond four decimals
        {u"922337203685477.58075"_s, std::nullopt},                // rounds past the top
        {u"922337203685477.58069999999999999999999999999999"_s, u"922337203685477.5807"_s},
        {zeri40 + u"12.5"_s, u"12.5"_s},                          // leading zeros are no digits
        {u"12.5"_s + zeri40, u"12.5"_s},                          // nor trailing ones
        {u"0."_s + zeri40 + u"1"_s, u"0"_s},                     // far below a ten-thousandth
        {u"2.50005"_s + zeri40 + u"1"_s, u"2.5001"_s},           // beyond the half, however far
        {u"2.50005"_s + zeri40, u"2.5"_s},                        // the half itself: to even
        {u"-0.00005"_s, u"0"_s},
        {u"-0.00015"_s, u"-0.0002"_s},
        {u"123456789012.3456e3"_s, u"123456789012345.6"_s},
        {u"12345678901234567e-1"_s, std::nullopt},
        {u"12345.6789e-2"_s, u"123.4568"_s},
    };
    for (const Caso &c : casi) {
        const std::optional<Amount> a = Amount::fromDecimalString(c.testo);
        ASSERT_EQ(a.has_value(), c.atteso.has_value()) << c.testo.toStdString();
        if (a) {
            EXPECT_EQ(a->toDecimalString(), *c.atteso) << c.testo.toStdString();
        }
    }
}
