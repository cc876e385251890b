#include "platform/amount.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using tz::Amount;
using tz::Rounding;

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
