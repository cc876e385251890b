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

} // namespace tz
