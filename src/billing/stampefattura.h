#pragma once
// The to-invoice prints of the invoicing form's buttons: which layout each
// button runs, and the block of boxes the layouts read, taken from the
// parameter block. The form (or whoever wires its buttons) builds the rows'
// query and the piece condition with the selection filter and hands them
// over; the print itself is reports::billing::stampaDaFatturare.
#include "billing/parametrifattura.h"
#include "reports/billing/layoutdafatturare.h"

namespace tz {

enum class PulsanteStampaFattura {
    Stampa,         // "Stampa" (cmdInternav 0)
    StampaTutto,    // "Stampa di Controllo Tutto DaFatt"
    DettaglioPezze, // "Stampa Dettaglio Pezze da Fatturare"
};

// "Stampa" and the control print run the delivery-note layout with "Idem,
// con elenco DDT" (optFormatoSt 1), else the standard or all-work-orders
// one; the piece button always the piece detail.
reports::billing::ModelloDaFatturare modelloStampaFattura(const ParametriFattura &p, PulsanteStampaFattura pulsante);

// The boxes the layouts read, with the title and subtitle the button gives.
reports::billing::ParametriStampeFatt parametriStampeFattura(const ParametriFattura &p,
                                                             PulsanteStampaFattura pulsante);

// Everything the print needs: layout, rows, boxes and the form's current
// piece condition (for the pieces still to invoice).
reports::billing::StampaDaFatturare preparaStampaFattura(const ParametriFattura &p, PulsanteStampaFattura pulsante,
                                                         QueryComposta righe, CondizioneSql condizionePezze);

} // namespace tz
