/*
 * Runs ArrotondaMetri over a table of metre amounts and mode letters, then checks that zero stays
 * zero in the three modes and with no mode.
 */
#include "core/metri.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {
using tz::test::amt;
} // namespace

TEST(ArrotondaMetri, ByMode)
{
    struct Case { const char *in; const char *mode; const char *out; };
    // V rounds to tenths with ties going to the even digit: 12.25 gives 12.2, 12.35 gives 12.4. C
    // goes down to the half metre. P takes the nearest 0.05, so 12.32 gives 12.30 and 12.33 gives
    // 12.35. A mode in lower case or with a blank in front changes nothing.
    const Case cases[] = {
        {"12.26", "V", "12.3"}, {"12.25", "V", "12.2"}, {"12.35", "V", "12.4"},
        {"12.49", "C", "12"}, {"12.50", "C", "12.5"}, {"12.99", "C", "12.5"}, {"0.75", "C", "0.5"},
        {"12.32", "P", "12.30"}, {"12.33", "P", "12.35"}, {"12.37", "P", "12.35"},
        {"12.38", "P", "12.40"}, {"12.99", "P", "13.00"}, {"0.05", "P", "0.05"}, {"0.02", "P", "0"},
        {"12.37", "v", "12.37"}, {"12.37", "c", "12.37"}, {"12.37", "", "12.37"}, {"12.37", " P", "12.37"},
        // The centimetres are the first two decimals: further ones are dropped.
        {"12.4999", "C", "12"}, {"12.3299", "P", "12.30"}, {"12.3899", "P", "12.40"},
        // Negative metres round like their size and keep the sign.
        {"-12.99", "C", "-12.5"}, {"-12.33", "P", "-12.35"}, {"-12.38", "P", "-12.40"},
        {"-12.25", "V", "-12.2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArrotondaMetri(amt(c.in), QString::fromLatin1(c.mode)), amt(c.out))
            << c.in << " mode '" << c.mode << "'";
    for (const char *mode : {"V", "C", "P", ""})
        EXPECT_EQ(ArrotondaMetri(Amount(0), QString::fromLatin1(mode)), Amount(0)) << mode;
}
