/*
 * Builds the packing list for a closed work order's pieces in two ways from the same inputs.
 * Customer and pieces become print controls, then a composition request, which goes to
 * componiPackingList. The preview adds a hook to that request, prints through it into an in-memory
 * sink and returns the captured document; recording sends the request without the hook. The
 * installer binds both routines into the document hooks, each with its own copy of the services.
 */
#include "shipping/packinglist/stampa/chiusurapl.h"

#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "shipping/packinglist/stampa/presetpl.h"


namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// Keeps the document the runner would show; writes no file.
class ChiusuraPlCattura : public rpt::OutputSink {
public:
    std::optional<rpt::Document> documento;
    void preview(const rpt::Document &doc) override
    {
        // The first document wins and later ones are dropped. If the run shows nothing this stays
        // empty, and the preview then returns nullopt.
        if (!documento)
            documento = doc;
    }
    bool pdf(const rpt::Document &, const QString &, QString *error) override { return chiusuraPlNessunFile(error); }
    bool spreadsheet(const rpt::Document &, const QString &, QString *error) override
    {
        return chiusuraPlNessunFile(error);
    }
    bool print(const rpt::Document &, QString *error) override { return chiusuraPlNessunFile(error); }

private:
    // All three file and printer outputs end here: they report failure, so a run that tries one
    // cannot count it as done. `error` may be null.
    static bool chiusuraPlNessunFile(QString *error)
    {
        if (error)
            *error = u"anteprima: nessun file"_s;
        return false;
    }
};

} // namespace

ControlliPL controlliChiusuraPL(const QString &cliente, const QString &connessione, QString *errore)
{
    // The order matters: opening state, then print types, then customer, then preset, and last the
    // forced values.
    ControlliPL c = ControlliPL::allApertura();
    const QStringList illeggibili = MostraTipiStampaPL(c);
    // Without `errore` an unreadable setting passes silently: the preview stops on it, while
    // recording goes on with whatever type the controls hold.
    if (!illeggibili.isEmpty() && errore)
        *errore = u"Lettura delle impostazioni %1, non riuscita: non si sa in quale tipo di stampa uscirebbe il "
                  "packing list, nessuna anteprima."_s.arg(illeggibili.join(u"; "_s));
    // Must come before the preset is loaded: that call gets no customer argument, so the controls
    // are its only source for one.
    c.setCampo(0, cliente.trimmed());
    caricaPresetPL(c, TabPreset::NuovaLista, 0, connessione);
    // Set after the preset so that these values win over anything it loaded. Tab 2 also makes
    // spuntatoLato read the new-list boxes rather than their reprint twins.
    c.setTab(2);
    c.setBox(u"chkDef"_s, 0);
    c.setBox(u"chkPDF"_s, 0);
    c.setBox(u"chkPDFMail"_s, 0);
    c.setBox(u"chkLPIMB"_s, 0);
    return c;
}

// The first piece decides how the ids of the whole list are read, so pieces listed with different
// kinds of id must not be mixed. An empty list gives false without touching first(). A piece
// without a version is still requested, but gets no entry in `mostrate`.
RichiestaComposizione richiestaChiusuraPL(const QString &cliente, const QList<PezzaLibera> &pezze, const ControlliPL &c)
{
    RichiestaComposizione r;
    r.cliente = cliente.trimmed();
    r.profilo = Raggruppamento::UnaLista;
    r.definitiva = false;
    for (const PezzaLibera &p : pezze) {
        // Of the work order's spelling the piece stores: a twin under the
        // other spelling has pieces of the same progressives.
        r.pezze.append({p.dispo, p.pezza, p.scelta, true, p.dispoSalvata});
        // Each piece as the clerk saw it in the preview he answers for.
        if (p.versione)
            r.mostrate.insert(chiavePezzaMostrata(p.dispo, p.pezza, p.dispoSalvata),
                              {*p.versione,
                               {{u"KQ02_SCELTA"_s, p.scelta},
                                {u"KQ02_MT_LORDI"_s, p.lordi},
                                {u"KQ02_BONIFICO"_s, p.bonifico},
                                {u"KQ02_BAGNO"_s, p.bagno},
                                {u"KQ02_PESO_NETTO"_s, p.peso},
                                {u"KQ02_COMMENTO"_s, p.commento}}});
    }
    // The pieces are found by the ids they were listed with: zerirad.ini
    // read again, changed or unreadable since, would take a progressive for
    // a global number, and another piece of the order.
    r.idPezzaGenerale = !pezze.isEmpty() && pezze.first().idGenerale;
    r.tipoStampa = c.opst();
    r.note = c.testo(u"TxtNote"_s);
    r.postazione = postazionePL();
    return r;
}

std::optional<rpt::Document> anteprimaPackingListChiusura(const QString &cliente, const QList<PezzaLibera> &pezze,
                                                          const ServiziStampaPL &s)
{
    QString errore;
    ControlliPL c = controlliChiusuraPL(cliente, s.conn(), &errore);
    // Past this check `errore` is empty again, so any text in it after the routing below comes
    // from the routing itself.
    if (!errore.isEmpty()) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return std::nullopt;
    }
    const auto via = instradaTipoStampa(c.opst(), LatoStampa::NuovaLista, ContestoLayout::daImpostazioni(), &errore);
    if (!via) {
        msgBox(errore.isEmpty() ? u"Il tipo di stampa scelto non stampa il packing list: nessuna anteprima."_s : errore);
        return std::nullopt;
    }
    // The layout is made before the transaction: one not built yet is told now.
    std::unique_ptr<rpt::Report> layout = creaLayoutPL(via->layout, s);
    if (!layout)
        return std::nullopt;

    ChiusuraPlCattura cattura;
    QString erroreStampa;
    ServiziStampaPL interni = s;
    // Composition and print share one connection, because the list's rows are not committed while
    // the hook prints and another connection would not see them.
    interni.connessione = s.conn();
    interni.uscita = &cattura;
    // The text is only stored here and shown once componiPackingList has returned, so no message
    // box waits for the user while the transaction is open.
    interni.erroreStampa = [&erroreStampa](const QString &testo) { erroreStampa = testo; };

    RichiestaComposizione r = richiestaChiusuraPL(cliente, pezze, c);
    // The hook holds references to this function's locals (layout, route, controls, services), so
    // it may run only during the componiPackingList call below.
    r.anteprima = [&](const ListaCreata &lista) {
        ConfiguraReportPL(Amount(static_cast<long long>(lista.id)), *layout, via->modo, {}, c, interni);
    };
    const EsitoComposizione esito = componiPackingList(interni.conn(), std::move(r));
    if (!erroreStampa.isEmpty())
        msgBox(erroreStampa, Buttons::Ok, Icon::Critical);
    // A failed composition discards even a document already captured.
    if (!esito.ok)
        return std::nullopt;
    return cattura.documento;
}

// The controls are built afresh, not carried over from the preview, so a preset or setting changed
// in between takes effect here.
bool registraPackingListChiusura(const QString &cliente, const QList<PezzaLibera> &pezze, const ServiziStampaPL &s)
{
    const ControlliPL c = controlliChiusuraPL(cliente, s.conn());
    return componiPackingList(s.conn(), richiestaChiusuraPL(cliente, pezze, c)).ok;
}

// `s` is captured by value because the hooks outlive this call, and the default argument is a
// temporary. Whatever its pointers refer to must live as long as the hooks. Installing again
// replaces both.
void installaAgganciChiusuraPL(const ServiziStampaPL &s)
{
    AgganciDocumenti &a = agganciDocumenti();
    a.anteprimaPackingList = [s](const QString &, const QString &cliente, const QList<PezzaLibera> &pezze) {
        return anteprimaPackingListChiusura(cliente, pezze, s);
    };
    a.registraPackingList = [s](const QString &, const QString &cliente, const QList<PezzaLibera> &pezze) {
        return registraPackingListChiusura(cliente, pezze, s);
    };
}

} // namespace tz::pl
