#pragma once
// The pieces to invoice one by one: the piece query of the invoicing filters
// (print, view with its metre total, and the selection left for whoever
// counts pieces still to invoice), and the piece list and metre total of a
// kept selection. Values are bound; the texts given to the form are only
// readable copies.
#include "billing/filtrofatturazione.h"
#include "billing/parametrifattura.h"
#include "billing/stampacontrollo.h"
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/db/connectioninfo.h"

#include <QString>
#include <optional>

namespace tz {

// The piece selection of the filters: the table expression from the pieces,
// " WHERE " and the detail's condition, no column list and no order. A count
// over it ("SELECT COUNT(*) FROM " + sql + " AND ...") is valid SQL.
QueryComposta selezioneDettaglioPezze(const FiltroFatturazione &f, Engine engine);
// Its readable copy (values as literals), for txtQueryDettaglioFatturazione.
QString testoSelezioneDettaglioPezze(const FiltroFatturazione &f);
// One row per piece with the named columns (_ClienteCommittente ... Importo)
// and every column of the pieces, work orders, packing lists and names, in
// the order of customer, customer to invoice, article, price, design, colour
// and work order.
QueryComposta queryDettaglioPezze(const FiltroFatturazione &f, Engine engine);

struct EsitoDettaglioPezze {
    QString errore; // a date field that does not read as a date
    FiltroFatturazione filtro;
    QueryComposta selezione;
    bool ok() const { return errore.isEmpty(); }
};
// Builds the selection from the parameter block (chkUnicoCriterioDDT
// unticks chkOpzNonCons) and leaves its readable copy in
// txtQueryDettaglioFatturazione; with a bad date the text stays as it was.
EsitoDettaglioPezze dettaglioFatturazione(ParametriFattura &p, int ditta, Engine engine);

// "Stampa Dettaglio Pezze da Fatturare": the data of ActDispoFatturarePezze.
DatiStampaFatturazione stampaDettaglioPezze(ParametriFattura &p, int ditta, Engine engine);

// "Visualizza Dettaglio": the search dialog's request over the pieces.
RichiestaRicerca ricercaDettaglioPezze(const FiltroFatturazione &f, Engine engine, int16_t ditta);
// The gross metres of a selection, nullopt when the query fails.
std::optional<Amount> metriDettaglioPezze(const QueryComposta &selezione, const QString &connection = {});
// "Totale dei metri selezionati: " and the total ("#,##0.00").
QString messaggioTotaleDettaglio(Amount metri);

// A kept selection of pieces (the condition of the last preview or control
// print) over pieces, work orders and packing lists.
// "Visualizza le Pezze selezionate": nullopt when no selection is kept.
std::optional<RichiestaRicerca> ricercaPezzeSelezionate(const CondizioneSql &selezione, int16_t ditta);
// "Quanti metri sono ?": the gross metres (0 with no selection), nullopt
// when the query fails.
std::optional<Amount> metriPezzeSelezionate(const CondizioneSql &selezione, const QString &connection = {});
// The total as "##,##0.0" followed by " metri": "Quanti metri sono ?" and
// the invoice's "Quanti mt ?" say it alike.
QString messaggioMetriSelezionati(Amount metri);

} // namespace tz
