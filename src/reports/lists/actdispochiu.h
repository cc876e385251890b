#pragma once
// ActDispoChiu: the closed work orders whose closure has not been signalled
// yet, as the 17-column search dialog lists them when the closed-work-order
// monitor or the delivery-note mailing form opens it ("Verifica
// disposizioni chiuse"); printed from the dialog's "Stampa".
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include "core/ricerca.h"

namespace tz::reports {

class ActDispoChiu : public rpt::Report {
public:
    ActDispoChiu();
};

// What the closed-work-order monitor's search lists, with no filter typed:
// the same query and bound values as the dialog, so the pieces stored with
// a blank after the number count and dispatched orders are left out.
QueryComposta queryDisposizioniChiuse();

// The dialog's "Stampa": the layout on what the dialog lists (its query
// and bound values), shown in the preview. Rows without some of the
// columns print those columns empty.
rpt::RunResult runActDispoChiu(rpt::OutputSink &sink, const QString &connectionString, const QString &sql,
                               const Params &params = {});

} // namespace tz::reports
