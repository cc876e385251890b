#pragma once
// The full packing list made for the customer Braskelli (print type 40):
// the per-customer heading of the WJ list, and per piece the supplier's
// piece number, the spirality, the commercial metres with gross less
// commercial metres beside the allowance, and the piece's comment on a
// second line. Its dye-lot, work-order and list totals are the engine's
// sums of the columns (never the rows' running totals), each with gross
// less commercial metres (of the rows that carry both lengths) and the
// allowance in per cent.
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
    void piedeBagnoFormat() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoFormat() override;
    void piedeDispoBeforePrint() override;
    void piedeListaFormat() override;
    void piedeListaBeforePrint() override;

private:
    // The gross and commercial metres of the rows that carry both, since
    // the last footer of a level (righe: at least one such row); each
    // footer's Format takes its level's and starts it afresh.
    struct LunghezzeRighe {
        Amount lordi, commerciali;
        bool righe = false;
    };
    LunghezzeRighe m_bagno, m_dispo, m_lista;
    LunghezzeRighe m_piedeBagno, m_piedeDispo, m_piedeLista;
    // Gross less commercial metres of those rows, in the list's unit;
    // empty without such a row.
    QString lordiMenoCommerciali(const LunghezzeRighe &l) const;
};

} // namespace tz::reports::packinglist
