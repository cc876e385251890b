#pragma once
// ActLumaro, print code DRUX1 ("Riepilogo DRUX"): the inspected pieces by
// article and colour and, inside each colour, by grade. Each piece shows its
// declared and found length, their difference and its net length, its three
// garment counts with the shares of the second and third, and its allowance
// split by the nature of the defects (weaving, printing, finishing) with the
// share of each; totals follow every grade ("Tot. scelta:", that grade's
// pieces alone) and the whole list ("TOTALE DISTINTA:").
#include "platform/amount.h"
#include "reports/defects/riepilogo_cornice.h"

#include <optional>

namespace tz::reports::defects {

// Running totals of a grade (emptied at each grade) or of the list.
struct TotaliLumaro {
    Amount dichiarati, lordi, netti;
    // Found less declared metres of the pieces that declare and were
    // measured: a piece without either has no difference, not all its found
    // metres nor its declared ones below zero.
    Amount differenza;
    // Some piece holds the figure: a total over none prints nothing, not
    // 0,00. The net metres are those of the measured pieces.
    bool conDichiarati = false, conLordi = false, conDifferenza = false, conBonifico = false;
    bool conBuoni = false, conPrimetta = false, conSeconda = false; // the garments counted
    Amount buoni, primetta, seconda, capi;
    Amount tessitura, stamperia, finissaggio, bonifico;
    // Some piece holds a known allowance of that nature (none of its kind's
    // defects, or one of them holding an allowance).
    bool conTessitura = false, conStamperia = false, conFinissaggio = false;
    int pezzi = 0;
};

class ActLumaro : public Riepilogo {
public:
    ActLumaro();

private:
    TotaliLumaro m_scelta;
    TotaliLumaro m_distinta;
};

// The allowance of a piece's defect rows by nature of their code ('T', 'S',
// 'F'), whatever their state; rows whose code is missing from the table or
// has another nature count in none. One query per piece; nothing when the
// query fails, which the layout does not print as zero allowances. A nature
// whose defects are there but none holds an allowance is unknown: not 0.
struct BonificoNature {
    Amount tessitura, stamperia, finissaggio;
    bool tessituraIgnota = false, stamperiaIgnota = false, finissaggioIgnota = false;
};
std::optional<BonificoNature> bonificoPerNatura(const QString &dispo, const DbValue &progressivo,
                                                const QString &connection);

} // namespace tz::reports::defects
