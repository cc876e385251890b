#pragma once
// The full packing list without declared lengths (print type "no
// dichiarati"): the older full list's bands and captions on a grid of its
// own, with every column of declared values laid out hidden (declared
// length, difference and percentage, declared widths and weight, defects
// per 100 metres, and their totals) but still worked out, so that the
// runner's column options and the footers act on them as in the other full
// lists. Unlike the older list it keeps the running totals of the standard
// list: the footers print what the piece rows add (after "sc.1 = bon.0").
// It always prints the program's logo; "PUNTI" weighs the defects by size
// (1, 2, 3, 4) and leaves their columns shown; the dye-lot totals carry the
// allowance as a percentage of the gross metres; no loaded-metres mode.
#include "actpldorva.h"

namespace tz::reports::packinglist {

// The columns of the list without declared lengths.
const TabellaColonnePL &tabellaColonneNDPL();

class ActPLDorvaND : public ActPLDorva {
public:
    ActPLDorvaND();
    // By work order and dye lot, as its groups break, whatever the other
    // side of the form orders by.
    int tipoOrdinePL() const override { return 21; }

protected:
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoFormat() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoFormat() override;
    void piedeListaFormat() override;

    bool metriCaricati() const override { return false; }
    bool taglieNascosteInPunti() const override { return false; }
    bool logoDelCliente() const override { return false; }
    bool nettiScelteNonStandardDaiBonifici() const override { return true; }
};

} // namespace tz::reports::packinglist
