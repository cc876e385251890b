#pragma once
// The invoicing selection: which pieces (with their work order and packing
// list) are to be invoiced, as a structured filter built from the parameter
// block. It is never kept as SQL text to be run again: the preview, the
// control print, the registration, the piece views and the forced invoice
// numbers each ask the same filter object for a parameterised condition.
// `testo()` is only the readable copy the maintenance tab shows.
#include "billing/parametrifattura.h"
#include "core/ricerca.h" // CondizioneSql, QueryComposta
#include "platform/db/connectioninfo.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tz {

struct FiltroFatturazione {
    // Values as read from the parameter block (numbers by their leading
    // digits, texts trimmed, dates parsed); see costruisci().
    long long daCliente = 0, aCliente = 9999999;
    QString daDispo, aDispo;
    QDate daData, aData;             // work-order dates
    bool dataPezze = true;           // chkSeleDataPez
    QDate daDataPezze, aDataPezze;   // pieces' work dates
    QString sceltaEsclusa;           // blank = none
    long long numeroDdt = 0;         // 0 = any
    QString annoDdt;
    long long sezioneIva = 0;        // 0 = any
    bool soloZG = false;
    int statoDispo = 3;              // -1 none
    bool nonConsegnate = true;       // chkOpzNonCons after the state rule
    bool unicoCriterioDdt = false;
    bool includeSempreEvase = false;
    bool nonRifatturare = true;
    QDate dataTaglio;                // txtWizard(0)
    long long clienteFatturare = 0;  // txtWizard(2)
    bool dettaglio = false;          // chkAntDettaglio
    bool raggruppaArticolo = false;  // chkRaggArt
    int ditta = 0;                   // company code of the customer names
};

struct EsitoFiltro {
    std::optional<FiltroFatturazione> filtro;
    QString errore; // which field does not read as a date, when filtro is empty
};

// Reads the filter from the parameter block and applies the state rule's
// side effect on it (chkUnicoCriterioDDT unticks chkOpzNonCons). A date field
// that is needed and does not read as a date gives no filter and names it.
EsitoFiltro costruisciFiltroFatturazione(ParametriFattura &p, int ditta);

// The selection condition over the unqualified columns of KQ01_SCHEDE,
// KQ02_PEZZE and KQ04_PACKINGLIST, values bound.
CondizioneSql condizioneFatturazione(const FiltroFatturazione &f, Engine engine);

// The readable copy for txtSelezionePezzeWHERE (values as literals).
QString testoCondizioneFatturazione(const FiltroFatturazione &f);

// The work-order query (grouped or detailed shape, joins and order as the
// preview and the prints expect).
QueryComposta queryDisposizioniDaFatturare(const FiltroFatturazione &f, Engine engine);

// --- Additions: the three variants of the selection and their date checks.

// The condition in the shape each user needs: the selection of the preview,
// the registration and the forcing; the piece detail (grade by its leading
// number, delivered pieces must have a note number, clauses in the detail's
// order); the control print of everything to invoice (no state or delivery
// rule, never invoiced pieces, grade by its leading number). The last one is
// the piece detail's condition without the clauses on the work order itself,
// for counting the pieces of work orders the selection already picked (those
// clauses are the same in both and hold for them).
enum class ProfiloFiltro {
    Selezione,
    DettaglioPezze,
    Controllo,
    PezzeDelleDisposizioni,
    // Added: the cross-check of open work orders that already have pieces:
    // the piece detail's clauses with the work order open in place of the
    // state rule, without the customer to invoice or the delivered-pieces
    // selection; when `nonConsegnate` is off the piece must be on a delivery
    // note, whatever its date.
    DisposizioniAperte,
    // Added: the customers to invoice: the selection without the customer
    // range and the customer to invoice (both stay in the delivered-pieces
    // selection), the grade by its leading number.
    ClientiDaFatturare,
};

// Reads the parameter block without checking any date; `regolaStato` applies
// the side effect of chkUnicoCriterioDDT on chkOpzNonCons (the control print
// leaves the block untouched).
FiltroFatturazione leggiFiltroFatturazione(ParametriFattura &p, int ditta, bool regolaStato);

// The message naming the first date field that the profile needs and that
// does not read as a date, or the delivery note's year when a note number
// is given and the year is not digits only; empty when all is well.
QString erroreDateFiltro(const FiltroFatturazione &f, ProfiloFiltro profilo);
// Added: the caption of that field alone ("" when every needed date is there),
// for callers that word the message themselves.
QString campoDataNonValido(const FiltroFatturazione &f, ProfiloFiltro profilo);

CondizioneSql condizioneFatturazione(const FiltroFatturazione &f, Engine engine, ProfiloFiltro profilo);
QString testoCondizioneFatturazione(const FiltroFatturazione &f, ProfiloFiltro profilo);

// The joins every selection of pieces with their work order, packing list
// and customer name reads (no bound values: the company code is a literal):
// from the work orders (work-order query, control print) or from the pieces
// (piece detail).
QueryComposta tabelleDaDisposizioni(const FiltroFatturazione &f, Engine engine);
QueryComposta tabelleDaPezze(const FiltroFatturazione &f, Engine engine);
// The readable copy of the joins from the pieces (company code as a literal).
QString testoTabelleDaPezze(const FiltroFatturazione &f);

// A text column as a sort key that orders the same on both engines: Null as
// the empty text, characters compared by their codes.
QString chiaveOrdineTesto(Engine engine, const QString &colonna);

// The work-order query of a profile: the selection's (as the two-argument
// form) or the control print's (large-tube flag right after the customer to
// invoice, every work order in the ranges whatever its state).
// `daFatturare` adds, to the grouped shape, the count and the metres of the
// selected pieces not yet invoiced (PezzeDaFatturare, MetriDaFatturare): the
// preview's record of the pieces the registration will mark.
QueryComposta queryDisposizioniDaFatturare(const FiltroFatturazione &f, Engine engine, ProfiloFiltro profilo,
                                           bool daFatturare = false);

} // namespace tz
