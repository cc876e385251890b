#pragma once
// The registry sheet of a work order, one page per work order: every
// descriptive column in labelled bands, the sample code matching its
// customer and article, and, for the customer Gessaro, its packaging.
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

namespace tz::reports {

// Whether a customer's name asks for the packaging line: its first seven
// characters, blanks trimmed, are "GESSARO" in any case.
bool confezioneGessaro(const QString &nomeCliente);

class ActDispoGest : public rpt::Report {
public:
    ActDispoGest();
};

// The sheet of one work order (the number as the list of open work orders
// gives it) on the connection, shown in the preview.
rpt::RunResult runSchedaDispo(rpt::OutputSink &sink, const QString &connectionString, const QString &numero);

// The layouts of the piece, packing-list, log, reservation, journal-check
// and label lists and of the work-order sheet in the form registry, by
// class name; the work-order sheet also as the job of the list of open work
// orders (its argument: the work order's number).
void registerListe3();

} // namespace tz::reports
