#pragma once
// Rounding of metres by the rounding mode of a quality norm: the metres of a
// piece at the end of its inspection ("Arr.metri") and the allowance of each
// defect ("Arr.difetti").
#include "platform/amount.h"

#include <QString>

namespace tz {

// The mode is compared exactly (upper case, no trimming):
//   "V"  to the tenth, a half to the even tenth (12.25 -> 12.2, 12.35 -> 12.4);
//   "C"  to the half metre below: centimetres 0..49 give the whole metres,
//        50..99 the whole metres and a half (12.99 -> 12.5);
//   "P"  to 5 cm by the last digit of the centimetres: 0..2 -> 0, 3..7 -> 5,
//        8..9 -> the next tenth (12.33 -> 12.35, 12.38 -> 12.40);
//   anything else (empty, lower case) leaves the value unchanged.
// "C" and "P" read the centimetres, the first two decimals: the third and
// fourth decimal are dropped, as a reading at the centimetre would. Negative
// metres are rounded like their absolute value and keep their sign, so a
// correction of -12.99 m becomes -12.5 m just as 12.99 m becomes 12.5 m.
Amount ArrotondaMetri(Amount metri, const QString &modo);

} // namespace tz
