#pragma once
// The compact packing list in net weight, print type 39 "pulito netto":
// the model's rows and totals with a net weight beside the recorded one (a
// tare of 0.4 kg a weighed piece): per piece (lbldato28, under "Peso
// Netto"), per dye lot (Field330) and per work order (Field331); the list
// keeps only the recorded weight. A piece without a weight (none, or 0)
// has no net weight: its row leaves it empty and takes no tare off the
// totals, which would otherwise print a negative weight. The heading takes
// no personal logo.
#include "compactpl.h"

namespace tz::reports::packinglist {

const TabellaCompattaPL &tabellaCompattaPNetPL();

class ActPLDorvaPNet : public CompactPackingList {
public:
    ActPLDorvaPNet();

protected:
    bool logoPersonale() const override { return false; }
    // Work order, dye lot, grade, progressive whatever print type the other
    // side holds: its groups rest on that order.
    int tipoOrdinePL() const override { return 39; }
    // A customer's own numbering names every piece by its global number,
    // nine zeros for a piece without one.
    bool numerazioneSenzaGlobale() const override { return true; }
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;

private:
    // A weight less the tare of its pieces, rounded to two decimals.
    QString nettoPL(const QString &peso, int pezze) const;
    // A piece whose recorded weight is above zero: one that was weighed.
    bool pesata() const;

    // The weighed pieces of the dye lot and of the work order being printed:
    // only these carry a tare (an unweighed piece has no weight to take it
    // off), counted by the rows and set back by the footer that uses them.
    int m_pesateBagno = 0;
    int m_pesateDispo = 0;
};

} // namespace tz::reports::packinglist
