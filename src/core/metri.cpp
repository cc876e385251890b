#include "metri.h"

namespace tz {

namespace {

// Rounds non-negative metres given in centimetres (whole number) by "C" or "P".
int64_t arrotondaCentimetri(int64_t cm, bool mezzoMetro)
{
    if (mezzoMetro)
        return (cm / 100) * 100 + ((cm % 100) >= 50 ? 50 : 0);
    int64_t last = cm % 10;
    int64_t tenth = cm - last;
    if (last <= 2)
        return tenth;
    if (last <= 7)
        return tenth + 5;
    return tenth + 10;
}

} // namespace

Amount ArrotondaMetri(Amount metri, const QString &modo)
{
    if (modo == u"V")
        return metri.round(1, Rounding::HalfEven);
    if (modo != u"C" && modo != u"P")
        return metri;
    const bool negative = metri.raw() < 0;
    const int64_t cm = metri.abs().raw() / 100; // third and fourth decimal dropped
    const int64_t rounded = arrotondaCentimetri(cm, modo == u"C");
    return Amount::fromRaw((negative ? -rounded : rounded) * 100);
}

} // namespace tz
