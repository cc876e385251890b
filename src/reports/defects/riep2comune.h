#pragma once
// What the piece and defect summaries share: the whole-number rates and
// shares they print, the Code 39 text of a piece number, the workplace's
// choice of piece number and the page frame with the print code.
#include "platform/amount.h"
#include "platform/report/report.h"
#include "reports/lists/elenco.h"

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

// [Zerirad] IdPezza of the workplace read now: exactly "generale" picks the
// global piece number KQ02_NUM_PEZZA, anything else (a missing file too)
// the progressive KQ02_COD_PROG.
bool numeroPezzaGenerale();

// Border and credit line of the page being formatted; with "Stampa codice"
// ticked the line ends with " - stampa: " and the five-letter print code.
void disegnaCorniceCodice(rpt::Report &report, const CodiceStampa &codice);

} // namespace tz::reports::defects
