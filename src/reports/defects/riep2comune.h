#pragma once
// What the piece and defect summaries share: the whole-number rates and
// shares they print and the Code 39 text of a piece number.
#include "platform/amount.h"

#include <optional>

#include <QString>

namespace tz::reports::defects {

// numeratore / denominatore as raw four-decimal amounts, rounded once to a
// whole number with halves to even; nullopt when the denominator is 0 or less.
std::optional<int64_t> rapportoIntero(__int128 numeratore, __int128 denominatore);

// 100 x parte / intero rounded (halves to even) and "%"; "--" when the
// whole is 0 or less ("33%", "12%" for 12.5).
QString quotaPercentuale(Amount parte, Amount intero);

// The piece number zero-padded to nine digits (its last nine when longer)
// between the Code 39 start and stop characters: "*000000123*".
QString testoBarcodePezza(const QString &numero);

} // namespace tz::reports::defects
