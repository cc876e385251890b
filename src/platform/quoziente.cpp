#include "platform/quoziente.h"

#include <algorithm>

namespace tz {

std::optional<Amount> quozienteArrotondato(Amount dividendo, Amount divisore, int decimali, Rounding modo)
{
    decimali = std::clamp(decimali, 0, 4);
    int unita = 1;
    for (int i = decimali; i < 4; ++i)
        unita *= 10;
    // A divisor `unita` times larger gives the quotient in units of the
    // last decimal kept, rounded once; scaling it back by a whole number is
    // exact.
    const std::optional<Amount> q = dividendo.dividedBy(divisore * Amount(unita), modo);
    if (!q)
        return std::nullopt;
    return *q * Amount(unita);
}

} // namespace tz
