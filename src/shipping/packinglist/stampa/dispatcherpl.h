#pragma once
// The print of a new packing list (SelezionaStampaPL), its output chain
// after creation (exports, the print, the customer's further presets with
// the portal letters "B" to "E", the customer note, the "VDR" extras, the
// packing data), the reprint of an existing list (RistampaPL) and the
// reprint tab's search.
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "platform/db/dialect.h"

#include <QStringList>
#include <optional>
#include <functional>

namespace tz::pl {

// A layout class that is not registered yet: says so and prints nothing.
// Returns the fresh instance, or nullptr.
std::unique_ptr<rpt::Report> creaLayoutPL(const QString &classe, const ServiziStampaPL &s);

// Prints a new list in the OPST type: one print run and, for a definitive
// list with the portal box ticked ("chkDef" and "chkPDF"), a portal run.
void SelezionaStampaPL(const Amount &idLista, ControlliPL &c, const ServiziStampaPL &s);

// A failed export's text, for a caller that tells the failure itself.
using FallitaPL = std::function<void(const QString &testo)>;

// The spreadsheet exports ticked on the tab in front (reached by job name
// in the export area); false when one failed. With `fallita` the export's
// text of the failure goes there and the export shows no message.
bool EsportaPL(const Amount &idLista, const ControlliPL &c, const ServiziStampaPL &s, const FallitaPL &fallita = {});
// One export job of the list with what the form holds for it (the services'
// own, else the registered job, else a message that it is not built);
// false when the spreadsheet export failed, as above.
bool esportaJobPL(const QString &job, const Amount &idLista, const ControlliPL &c, const ServiziStampaPL &s,
                  const FallitaPL &fallita = {});

// The output chain of a list just created (after its transaction). A failed
// export (its own or that of the automatic reprint) stops it with
// erroreInvioStampaPL(), the export's own message not shown: false, the
// rest of the chain not run.
bool catenaUscitaPL(const Amount &idLista, ControlliPL &c, const ServiziStampaPL &s);

// The outputs of the lists one "Fine (Stampa)" created, by its grouping:
// one list gets the whole chain above; the lists of one per work order or
// one per grade each get their exports, their print and the preset copies
// (with their letters, so no copy overwrites another's portal file), each
// list starting from the options the operator chose, then its packing data.
enum class ProfiloUscitaPL { ListaSingola, PerGruppo };
// False when the chain of a single list stopped.
bool uscitaListeCreatePL(const QList<Amount> &idListe, ProfiloUscitaPL profilo, ControlliPL &c,
                         const ServiziStampaPL &s);

// The id of the list of that number and year, both bound as given: 0 when
// there is none, std::nullopt when it cannot be read (`errore` then holds
// the message that says so, naming the list).
std::optional<Amount> idListaPL(const QString &numero, const QString &anno, const QString &conn,
                                QString *errore = nullptr);

// Reprints the list of that number (trimmed) and year (as given). A list
// that cannot be looked up prints nothing and says so (false). A failed
// spreadsheet export ends it before the print: false, its text shown or,
// with `fallita`, handed there. Its portal copy is the list's main copy,
// without a preset letter.
bool RistampaPL(const QString &numero, const QString &anno, ControlliPL &c, const ServiziStampaPL &s,
                const FallitaPL &fallita = {});
// The same for a list already found (a line of the search): by its id, the
// number and year only naming it in a message when it is gone meanwhile.
bool RistampaPL(const Amount &idLista, const QString &numero, const QString &anno, ControlliPL &c,
                const ServiziStampaPL &s, const FallitaPL &fallita = {});

// The reprint search: the filters of txtCampo 3, 5, 6, 7, 10..13 bound as
// parameters; an empty result when no filter is filled. A customer number
// in txtCampo(3) finds the lists of that customer by the value of their
// consignee code.
struct RicercaRistampaPL {
    QString sql;
    Params parametri;
    bool vuota = true; // no filter filled: no query
};
RicercaRistampaPL ricercaRistampaPL(const ControlliPL &c, const Dialect &dialetto);
// A list the search found: its line and its id. A number kept under both
// spellings ("12" and the "12 " an importer leaves) is two lists whose
// lines read alike; the id tells them apart.
struct ListaTrovataPL {
    QString riga;
    Amount id;
};
// The lists found, newest first; none when no filter is filled; nullopt
// when the query fails, so that the list keeps the lines it had.
std::optional<QList<ListaTrovataPL>> cercaListeTrovatePL(const ControlliPL &c, const QString &connessione = {});
// Their lines alone, as ListPL shows them: number padded to 12 characters,
// then the year.
std::optional<QStringList> cercaListePL(const ControlliPL &c, const QString &connessione = {});
QString rigaListPL(const QString &numero, const QString &anno);
// Number (the line before its last 4 characters, trimmed) and year (last 4).
std::pair<QString, QString> leggiRigaListPL(const QString &riga);

// "Stampa sel.": each selected line reprinted in turn; "Stampa PL": the
// list typed in the frame. Both put "NO" back into lblstampato after each
// list, so every list has its own second pass.
// A selected line reprints the list it was found as.
void stampaSelezionatePL(const QList<ListaTrovataPL> &righeSelezionate, ControlliPL &c, const ServiziStampaPL &s);
void stampaNumeroPL(ControlliPL &c, const ServiziStampaPL &s);

} // namespace tz::pl
