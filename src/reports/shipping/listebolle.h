#pragma once
// The small reports of issued delivery notes: the invoice summary of one
// note (ActRieBolla), the content of a note by article, colour and dye bath
// (actDDTDT, print code DDTDT) and the notes of a period per carrier
// (acteleDDTvt, print code DDTVT). Each draws the page frame and the print
// credit line of the list reports.
#include "platform/report/outputsink.h"
#include "platform/amount.h"
#include "platform/report/report.h"

namespace tz::reports::shipping {

class ActRieBolla : public rpt::Report {
public:
    ActRieBolla();
};

// `intestazione`: "Stampa intestazione" of the running form: the logo and
// the customer and article boxes at each note instead of the page title.
class ActDDTDT : public rpt::Report {
public:
    explicit ActDDTDT(bool intestazione = false);
};

class ActEleDDTvt : public rpt::Report {
public:
    ActEleDDTvt();
    // Totals of the run so far: each note counted once.
    Amount totaleMetri() const { return m_tmetri; }
    qint64 totaleColli() const { return m_tcolli; }

private:
    Amount m_tmetri;
    qint64 m_tcolli = 0;
    bool m_conMetri = false; // a note with metres was totalled
    bool m_conColli = false; // a note with its parcels was totalled
};

// "Dettaglio DDT " + number + "/" + year, each trimmed.
QString titoloDettaglioDdt(const QString &numero, const QString &anno);

// Registers the three as layouts and as query jobs: "ActRieBolla" (argument:
// the title), "DDTDT" (argument: "1" for the heading boxes) and "DDTVT".
// Their previews go to reports::launcherOutput().
void registerListeBolle();

} // namespace tz::reports::shipping
