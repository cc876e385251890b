#pragma once
// The packing list "per ordine": the standard full list grouped by the
// customer's order before the work order, so the work orders of one order
// print together and the order's packing-list notes close them. Each work
// order opens a page of its own under a heading that repeats on each of its
// pages (also on a page of footers only) and shows the order reference
// (KQ01_RD2, KQ01_ORDINE) where the standard heading has the consignee. The
// allowance prints in three cells, total, granted and requested; each
// piece's comment prints on a line under its row; the footers print the
// engine's sums of the defect counts and of the allowances.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the list by order: the standard table without the panels
// column, the widths taking its room, the requested allowance and the
// comment line under the row.
const TabellaColonnePL &tabellaColonneTalimaPL();

class ActPLDorvaTalima : public ActPLDorvaDorva {
public:
    ActPLDorvaTalima();
    // Its groups are the customer order, the work order and the dye lot:
    // the rows come in that order whatever the other side orders by.
    int tipoOrdinePL() const override { return 24; }

protected:
    bool totaliDaMotore() const override { return true; }
    bool altezzeBagnoRestano() const override { return true; }
    // No Spanish grade captions in the footers.
    bool piediInSpagnolo() const override { return false; }
    // The scrap line of the grade block in metres, in yards too.
    bool scartoInMetri() const override { return true; }
    // The page counter as the commercial list's: " 1".
    bool paginaConSpazio() const override { return true; }
    // A points list per metre prints its counts by size, under "1" to "4"
    // as the commercial list's (per square metre it prints as without
    // points).
    ConteggiInPuntiPL conteggiInPunti() const override { return ConteggiInPuntiPL::NascostiSoloPuntiQ; }
    // Always logo.jpg of the program folder, whatever logo the form or the
    // customer chooses; without it the heading keeps the picture it had.
    std::optional<QString> fileLogoTestata() override;
    void testataBeforePrint() override;
    void dettaglioFormat() override;
    void piedeDispoBeforePrint() override;
    // The list footer has no Format: its totals are the engine's.
    void piedeListaFormat() override {}
    // The customer's piece number prints whole, however long.
    bool accorciaPezzaCliente() const override { return false; }
    // No customer numbering on this list.
    QString numerazionePezze(const QString &) override { return numerazioneSoloGlobale(); }
};

} // namespace tz::reports::packinglist
