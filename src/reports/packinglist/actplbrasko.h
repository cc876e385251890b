#pragma once
// The full packing list made for the customer Braskelli (print type 40):
// the per-customer heading of the WJ list, and per piece the supplier's
// piece number, the spirality, the commercial metres with gross less
// commercial metres beside the allowance, and the piece's comment on a
// second line. Its dye-lot, work-order and list totals are the engine's
// sums of the columns (never the rows' running totals), each with gross
// less commercial metres and the allowance in per cent.
#include "actpldorvadorvawj.h"

namespace tz::reports::packinglist {

// The columns of the Braskelli list.
const TabellaColonnePL &tabellaColonneBraskoPL();

class ActPLBrasko : public ActPLDorvaDorvaWJ {
public:
    ActPLBrasko();

protected:
    bool totaliDalleRighe() const override { return false; }
    // "sc.1 = bon.0" leaves the customer's own grades as read.
    bool nettiScelta1ComeLordi() const override { return false; }
    void testataBeforePrint() override;
    void dettaglioFormat() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;

private:
    // A footer's commercial metres that no piece of its group recorded
    // print empty, in yards too.
    void commercialiNonRegistrati(const char *nome);
};

} // namespace tz::reports::packinglist
