#pragma once
// What produces the output of a print code once its query is built: the
// runner of the code. Most codes open one report layout, found by class name
// in the form registry, and set a few of its members by name from the
// selection (captions, data fields, visibility, section heights, the data
// control's time-out); some hand the query to a query job of another area
// (delivery-note detail and carriers, invoice detail); a few produce
// nothing. Both print forms share the table; the reduced form differs in a
// few rows only.
#include "esegui.h"

#include <QVariant>
#include <memory>

namespace tz::rpt {
class Report;
}

namespace tz::stampe {

// One member set by name on the layout. A value read from the database
// (the gross metres of a work order, the average width of a summary) is
// given as a scalar query and read only when the layout exists.
struct Impostazione {
    // Intero: the whole number with a blank where a minus would stand.
    enum class Lettura { Nessuna, Testo, Intero };
    QString nome;
    QString proprieta;
    QVariant valore;
    Lettura lettura = Lettura::Nessuna;
    Frammento scalare; // when lettura is not Nessuna: its first column

    // "nome.Proprieta=valore", as the run's log keeps it.
    QString descrizione() const;
};

struct Esecutore {
    enum class Tipo {
        Nulla,     // the code is matched and nothing is shown
        Layout,    // `classe` on the query, with `impostazioni`
        QueryJob,  // the query job `classe` of the form registry, with `argomenti`
        Cartellini // cards on label sheets
    };
    Tipo tipo = Tipo::Nulla;
    QString classe;
    // The form's launcher this stands for ("stampardip", "StampaDifeM"), or
    // empty for an inline run.
    QString routine;
    QList<Impostazione> impostazioni;
    QStringList argomenti;
    // A spreadsheet copy of the run (list prints, dye-bath summary "XLS"):
    // run unseen, saved when it has pages, under this proposed name.
    QString nomeCopiaFoglio;
    bool soloCopiaFoglio = false; // the copy instead of the preview
    // Dye-bath summary "XLS7": the file name is asked (chiediFileXls7) and
    // handed to the layout.
    bool chiediXls7 = false;
};

// A layout that reads its parameters from the print form's choices (time
// basis, "Stampa codice", the selected entry) rather than from members set
// by name: given the selection once it is made, before it runs.
class LeggeSelezione {
public:
    virtual ~LeggeSelezione() = default;
    virtual void leggiSelezione(const SelezioneStampa &sel) = 0;
};

// The runner of the code for the form's profile, from the selection and the
// settings as they are now. `q` gives what some codes hand over beside the
// query (the summaries' width and weight queries, filter text and metres).
Esecutore esecutoreDi(const QString &codice, Profilo profilo, const SelezioneStampa &sel,
                      const ImpostazioniStampe &imp, const QueryStampa &q = {});

// The layout of a Layout runner made and filled (data control, members by
// name, database reads), not yet run; nullptr when the class is not built
// yet or a read failed, with `esito` saying why (the user was told).
// The closure check's mail copy runs it to a PDF file instead of the preview.
std::unique_ptr<rpt::Report> preparaLayout(const Esecutore &e, const SelezioneStampa &sel, const QueryStampa &q,
                                           EsitoStampa &esito);

// The dispatch: runs the code's runner on the query (Index 0 only).
void eseguiStampa(const QString &codice, Profilo profilo, SelezioneStampa &sel, const ImpostazioniStampe &imp,
                  const QueryStampa &q, EsitoStampa &esito);

// "MATCO": the pieces of the delivery notes listed in lstddt (every entry,
// "year - number"), by delivery note, article, colour, finish, ...; with an
// empty list the message "Occorre selezionare almeno una bolla" and nothing.
// The year and number of each entry are compared with the packing list's
// as numbers (the columns hold their digits as text), as everywhere else.
Frammento queryGravl(const QStringList &lstddt, const Dialect &d);
void StampaGravl(SelezioneStampa &sel, EsitoStampa &esito);

// The codes the run routine's chain knows, per profile (any other gives
// "Attenzione, occorre selezionare una stampa disponibile!").
bool codiceNoto(const QString &codice, Profilo profilo);
QStringList codiciNoti(Profilo profilo);

} // namespace tz::stampe
