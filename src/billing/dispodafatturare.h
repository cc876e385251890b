#pragma once
// The preview of the work orders to invoice: the list of invoices to issue
// (`LstDispo`) built from the work-order query of the invoicing filter, one
// block per invoice (separator, head, work orders, one total per run of the
// same article and price), with the figures of every work order read for all
// of them at once. A failed read stops the preview with a message: a figure
// is never shown as 0 because it could not be read.
#include "billing/filtrofatturazione.h"
#include "billing/lstdispo.h"
#include "billing/parametrifattura.h"
#include "billing/stampacontrollo.h"
#include "platform/amount.h"

#include <QString>
#include <optional>

namespace tz {

struct EsitoLstDispo {
    QString errore; // not empty: no list, tell the operator
    LstDispo lista;
    // The selected pieces not yet invoiced per work order, read with the
    // work orders; none when the shape has no work-order numbers.
    std::optional<ImprontaPezze> impronta;
    bool ok() const { return errore.isEmpty(); }
};

// Fills the list from the filter's work orders (the detailed shape, one row
// per piece, fills nothing: the grid is what the operator reads then), and
// marks on the parameter block the test prices of the kinds listed
// (txtProvPrAttivo) and the colour checks (txtProvPrRosso, txtContab9Rosso).
EsitoLstDispo componiLstDispo(ParametriFattura &p, const FiltroFatturazione &f, const QString &connection = {});

struct EsitoAnteprima {
    QString errore;
    LstDispo lista;
    QueryComposta query;     // the work orders, for the grid
    CondizioneSql selezione; // the pieces of this preview, for the registration
    ImprontaPezze impronta;  // those of them not yet invoiced, read before the list
    bool ok() const { return errore.isEmpty(); }
};
// "Anteprima disposizioni da fatturare": empties txtMode and the test-price
// marks, builds the filter (chkUnicoCriterioDDT unticks chkOpzNonCons),
// keeps its readable copy in txtSelezionePezzeWHERE, reads the selected
// pieces still to invoice (what the registration will compare its marks
// with) and fills the list.
EsitoAnteprima anteprimaDisposizioni(ParametriFattura &p, int ditta, const QString &connection = {});

// The condition on "%1" (a work-order column) holding the work orders of a
// list, with one bound value: the numbers as a JSON array.
QString condizioneElencoDispo(Engine engine);
// The figures of the listed work orders (`elenco` as above) in one
// aggregate read, one row per work order: inspected, delivered (note dated
// on or before the filter's last day), invoiced and in-stock metres of the
// pieces under the piece rule, and the pieces of the detail selection not
// yet invoiced (all, and on large tubes).
QueryComposta queryFigureDisposizioni(const FiltroFatturazione &f, const QString &elenco, Engine engine);

// "Stampa": the data of ActDispoFatturare ("Metri e Prove da Fatturare") or
// ActDispoFattDDT ("Idem, con elenco DDT") on the filter's work orders.
DatiStampaFatturazione stampaDisposizioniDaFatturare(ParametriFattura &p, int ditta, Engine engine);

// Metres times price per metre, rounded once to the cent (a half away from
// zero), computed exactly.
Amount importoMetriPrezzo(Amount metri, Amount prezzo);

} // namespace tz
