#pragma once
// ActDife5, print code DIFE5 ("Riepilogo difettosità per articolo"): per
// article and customer of the selection, the gross metres inspected and
// their split into three bands of the pieces' allowance percentage, each
// with its metres and its share of the total. A block none of whose pieces
// was measured has no total and prints no bands.
#include "reports/defects/riepilogo_cornice.h"

namespace tz::reports::defects {

// What the print form hands over: the selection condition of the data
// source (its values bound) and the two band limits as typed.
struct FasceDife5 {
    QString condizione; // SQL over KQ02_PEZZE, KQ01_SCHEDE, KQ04_PACKINGLIST; empty: every piece
    Params parametri;
    QString fascia1 = QStringLiteral("10");
    QString fascia2 = QStringLiteral("20");
};

class ActDife5 : public Riepilogo {
public:
    ActDife5();
    FasceDife5 fasce;
};

// Share of a band in percent from the texts shown (two decimals, halves to
// even, "###,##0.00"): "0,00" when the band is not above 0; "--" when the
// total is 0 or less while the band is above it.
QString quotaFasciaDife5(const QString &metriFascia, const QString &metriTotale);

} // namespace tz::reports::defects
