#pragma once
// One print query: the SQL with its bound values, and what some codes hand
// over beside it (the width and weight queries and the received metres of
// the defect summaries, the filter text their heading prints). Each print
// code has one builder; the run routine looks it up by code.
#include "impostazionistampe.h"
#include "selezionestampa.h"

#include "platform/db/dialect.h"

#include <functional>
#include <optional>

namespace tz::stampe {

enum class Profilo {
    Completo, // FrmStampeDispo: LIKE on article, design and colour
    Ridotto,  // FrmStampeDispoExt: equality, its own code table
};

// What a builder reads: the selection (with the fragments the run rebuilt
// and the hand-over conditions it may write), the settings, the SQL dialect
// of the main connection and the connection itself (a few builders read a
// value first, as the received metres of the defect summaries).
struct ContestoQuery {
    SelezioneStampa &sel;
    const ImpostazioniStampe &imp;
    Dialect dialect;
    QString connessione;
    Profilo profilo = Profilo::Completo;
};

struct QueryStampa {
    Frammento query;
    // Defect summaries (RDF01, RDF02): average width and weight queries,
    // the filter text of their heading and the received metres.
    Frammento queryAltezze;
    Frammento queryPesi;
    QString testoFiltro;
    double metriRicevuti = 0;
    // The dye-bath summary's own reads: the data source's FROM clause and
    // its selection without the WHERE, values bound.
    QString origine;
    Frammento condizione;
    // A builder that cannot run says why (a date field that is not a date,
    // a failed read); the run stops with that message and prints nothing.
    QString errore;
    // Set when the builder did its work itself and nothing goes on to the
    // dispatch (a stop such as "FILTRI NON IMPOSTATI" already told the user).
    bool fermato = false;

    bool ok() const { return errore.isEmpty(); }
};

using CostruttoreQuery = std::function<QueryStampa(ContestoQuery &)>;

// Builders by print code (upper case). Each query family adds its own; a
// code whose query differs between the two forms looks at ctx.profilo.
class TabellaQuery {
public:
    static TabellaQuery &instance();
    void aggiungi(const QString &codice, CostruttoreQuery costruttore);
    // nullptr for a code that has no builder.
    const CostruttoreQuery *trova(const QString &codice) const;
    // Tests that put a builder of their own in place take it out again.
    void rimuovi(const QString &codice);
    QStringList codici() const;

private:
    TabellaQuery();
    QHash<QString, CostruttoreQuery> m_costruttori;
};

// The families register themselves here (each in its own file).
void aggiungiQueryLogistica(TabellaQuery &t);   // serial numbers, logistics, Gessaro
void aggiungiQueryDifetti(TabellaQuery &t);     // defect sheets, maps, summaries, dye baths
void aggiungiQueryElenchi(TabellaQuery &t);     // work-order lists, delivery statistics, movements
void aggiungiQueryProduzione(TabellaQuery &t);  // plans, summaries, production
void aggiungiQueryMagazzino(TabellaQuery &t);   // stock, invoices, delivery notes
void aggiungiQueryPezze(TabellaQuery &t);       // pieces, packing lists, boxes, tests

} // namespace tz::stampe
