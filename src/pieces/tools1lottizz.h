#pragma once
// The final inspection report of the quality and lot-splitting list
// ("REPORT FINALE DELL'ISPEZIONE", layout class actPLLottizz): the pieces of
// the list grouped by packing list, work order and lot, with the lot's
// quality class at its head and totals per lot, work order and packing list.
//
// A lot value may begin with a one- or two-character outcome code and a
// dash ("A-12345"): the piece line prints the dye lot without it, the lot's
// footer the outcome in words.
#include "pieces/strumenticsv.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <QString>

namespace tz {

// The lot as the piece line prints it: an outcome code of one or two
// characters and its dash dropped (each step keeps at most five characters).
QString bagnoSenzaEsito(const QString &bagno);
// The caption of a lot's footer: the outcome in words when the lot carries a
// code, else "Tot.Bagno".
QString didascaliaTotaleBagno(const QString &bagno);

namespace reports {

class ActPLLottizz : public rpt::Report {
public:
    ActPLLottizz();

private:
    int m_numpag = 0;
};

// "Stampa" of the quality list: the layout grouped by dye lot instead of lot
// quality class, on the list's own query, shown in the preview.
rpt::RunResult runActPLLottizz(rpt::OutputSink &sink, const QString &connessione, const SqlSelezione &q);

} // namespace reports
} // namespace tz
