#pragma once
// The PDF copy of a packing list for the customer portal. The print run of
// the list leaves the file name in the options' txtPdfPortale; the portal
// run writes its document there through the output's house writer (a
// temporary file beside the name, renamed over it once whole), so the
// portal never sees half a file.
// A folder that is missing or cannot be written is told with its path (the
// print itself stands).
#include "platform/report/document.h"
#include "platform/report/outputsink.h"

#include <QString>

namespace tz::reports::packinglist {

struct EsitoPortalePL {
    bool ok = false;
    QString messaggio; // what went wrong, with the path
};

// Writes the document through the output to `nome`. Tells the user through
// the prompt service when it cannot, and gives the reason back.
EsitoPortalePL scriviCopiaPortalePL(const rpt::Document &doc, rpt::OutputSink &uscita, const QString &nome);

} // namespace tz::reports::packinglist
