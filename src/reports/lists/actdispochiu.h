#pragma once
// ActDispoChiu: the closed work orders whose closure has not been signalled
// yet, as the 17-column search dialog lists them when the closed-work-order
// monitor or the delivery-note mailing form opens it ("Verifica
// disposizioni chiuse"); printed from the dialog's "Stampa".
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

namespace tz::reports {

class ActDispoChiu : public rpt::Report {
public:
    ActDispoChiu();
};

// What the monitor lists: work orders in state "C" whose closure is not
// signalled (KQ01_FLAG5 not "V"), with the columns DataChiusura, Codice,
// Data, Cliente, RagSoc, Articolo, Disegno, Variante, VISITATI (sum of the
// pieces' gross metres), by closing date and work order.
QString sqlDisposizioniChiuse();

// The dialog's "Stampa": the layout on what the dialog lists (its query
// and bound values), shown in the preview. Rows without some of the
// columns print those columns empty.
rpt::RunResult runActDispoChiu(rpt::OutputSink &sink, const QString &connectionString, const QString &sql,
                               const Params &params = {});

} // namespace tz::reports
