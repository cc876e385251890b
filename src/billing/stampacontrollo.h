#pragma once
// What the to-invoice prints need from the invoicing parameter block: the
// layout to run, its title, subtitle and total switch, the query it reads
// (values bound) and the selection to keep for the piece views, the
// registration and the forcing. The form hands these to the report runtime.
#include "billing/filtrofatturazione.h"
#include "billing/parametrifattura.h"
#include "core/ricerca.h"
#include "platform/db/connectioninfo.h"

#include <QString>

namespace tz {

struct DatiStampaFatturazione {
    QString errore;       // not empty: nothing to print, tell the operator
    QString layout;       // layout name in the form registry
    QString titolo;       // caption of "Titolo"
    QString sottotitolo;  // caption of "lblSottotitolo"
    bool conValori = false; // "cgtot6" / "cgtot7" shown (layouts that have them)
    QueryComposta query;  // data of the layout and of the form's grid
    CondizioneSql selezione;       // the pieces this print counts
    QString testoSelezione;        // its readable copy (txtSelezionePezzeWHERE)
    bool ok() const { return errore.isEmpty(); }
};

// "Stampa di Controllo Tutto DaFatt": every work order of the customer,
// work-order and date ranges with the pieces not yet invoiced, whatever the
// state of the work order and whether the pieces were delivered. Empties
// txtMode, clears the test-price marks and writes txtSelezionePezzeWHERE;
// chkOpzNonCons is left as it is (it chooses only the title).
DatiStampaFatturazione stampaControlloTutto(ParametriFattura &p, int ditta, Engine engine);

// The title of the to-invoice prints, by chkOpzNonCons.
QString titoloDaFatturare(const ParametriFattura &p);

} // namespace tz
