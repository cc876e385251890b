#pragma once
// The stability packing list with lot totals, printed on a reprint with the
// lot box ticked: the stability list with every packing list and every work
// order on a page of its own, the work-order heading repeated on each page
// of its work order (also on a page that carries only its totals) and the
// list's totals at the foot of the last page. Its lot is the run of
// consecutive pieces of one dye lot worked on one date: a group on the
// working date sits between the work order and the dye lot, so the lot
// totals ("Tot.Partita", with the lot's piece count) close at either change.
#include "actplstabi.h"

namespace tz::reports::packinglist {

const TabellaColonnePL &tabellaColonneStabiBPL();

class ActPLStabiB : public ActPLStabi {
public:
    ActPLStabiB();

protected:
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;
    // "sc.1 = bon.0" also in the per-grade block of the work order, as the
    // standard list has it.
    bool nobon1sc(NobonPL dove) const override { return ActPLDorvaDorva::nobon1sc(dove); }

private:
    // The work order's grade block grown to the custom grades it lists.
    BloccoScelteDispoPL m_bloccoScelte;
};

} // namespace tz::reports::packinglist
