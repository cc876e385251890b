// A quotient of two amounts rounded once, straight to the decimals it is
// printed with. An amount keeps four decimals, so dividing first and
// rounding the result again rounds twice: 2.402,9999 / 200 is 12,0149995,
// 12,01 with two decimals, but 12,0150 with four and then 12,02.
#pragma once

#include "platform/amount.h"

#include <optional>

namespace tz {

// nullopt when `divisore` is zero; `decimali` is kept within 0 to 4.
std::optional<Amount> quozienteArrotondato(Amount dividendo, Amount divisore, int decimali,
                                           Rounding modo = Rounding::HalfEven);

} // namespace tz
