/*
 * Turns a work order's free pieces into a provisional packing list, either to show it or to keep
 * it. Both routes build the same print controls and composition request, so the preview uses the
 * settings the recorded list will have. The preview then prints into a recording sink and removes
 * the list by its id, while recording stops after the composition. The installed hooks are how the
 * closure check reaches the two.
 */
#include "shipping/packinglist/form/chiusurapl.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "shipping/packinglist/form/formpl.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "shipping/packinglist/stampa/presetpl.h"

namespace tz::pl {

using namespace Qt::StringLiterals;

namespace {

// Every piece goes in as already ticked, and the work order is the single ticked one, since no
// user picks rows here.
RichiestaComposizione chiplRichiesta(const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze,
                                     int tipoStampa)
{
    RichiestaComposizione r;
    r.cliente = cliente;
    r.definitiva = false;
    for (const PezzaLibera &p : pezze)
        r.pezze << RigaPezzo{p.dispo, p.pezza, p.scelta, true};
    r.dispoSpuntate = {numero};
    r.idPezzaGenerale = leggiImpostazioniPL().idPezzaGenerale;
    r.tipoStampa = tipoStampa;
    r.postazione = postazionePL();
    return r;
}

// The print options of the form at load with the customer's preset 1, a
// provisional list printed from the pieces' tab.
ControlliPL chiplControlli(const QString &cliente, const QString &conn)
{
    // The customer must be in field 0 before its preset is loaded; tab and chkDef are set last, so
    // the preset cannot override them.
    ControlliPL c = ControlliPL::allApertura();
    MostraTipiStampaPL(c);
    c.setCampo(0, cliente);
    caricaPresetPL(c, TabPreset::NuovaLista, 0, conn);
    c.setTab(2);
    c.setBox(u"chkDef"_s, 0);
    return c;
}

} // namespace

std::optional<rpt::Document> anteprimaPLChiusura(const QString &numero, const QString &cliente,
                                                 const QList<PezzaLibera> &pezze, ServiziStampaPL servizi)
{
    const QString conn = servizi.conn();
    ControlliPL c = chiplControlli(cliente, conn);
    const EsitoComposizione esito = componiPackingList(conn, chiplRichiesta(numero, cliente, pezze, c.opst()));
    if (!esito.ok || esito.liste.isEmpty())
        return std::nullopt;
    const int64_t id = esito.liste.first().id;
    rpt::RecordingSink cattura;
    // `servizi` is a by-value copy, so the caller's own output stays as it was.
    servizi.uscita = &cattura;
    SelezionaStampaPL(Amount(static_cast<long long>(id)), c, servizi);
    // The preview leaves nothing behind: the list goes, its pieces are free.
    QString errore;
    {
        // Pieces are released before their list is deleted, and a failed step skips the rest,
        // commit included. The error text is copied out so the message appears once the
        // transaction has ended.
        Transaction tx(conn);
        const bool ok =
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(id)}) &&
            tx.exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(id)}) && tx.commit();
        if (!ok)
            errore = tx.lastError();
    }
    if (!errore.isEmpty())
        erroreDb(u"Il packing list di prova non è stato rimosso"_s, errore);
    // Returned by copy, because the sink dies with this function. A failed removal is reported but
    // does not withhold the document.
    if (const rpt::Document *d = cattura.last(u"preview"_s))
        return *d;
    return std::nullopt;
}

bool registraPLChiusura(const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze,
                        const QString &connessione)
{
    const QString conn = connessione.isEmpty() ? mainConnection() : connessione;
    const ControlliPL c = chiplControlli(cliente, conn);
    return componiPackingList(conn, chiplRichiesta(numero, cliente, pezze, c.opst())).ok;
}

void installaAgganciChiusuraPL()
{
    AgganciDocumenti &a = agganciDocumenti();
    // The lambdas supply the defaulted last argument, which a hook taking three cannot pass.
    a.anteprimaPackingList = [](const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze) {
        return anteprimaPLChiusura(numero, cliente, pezze);
    };
    a.registraPackingList = [](const QString &numero, const QString &cliente, const QList<PezzaLibera> &pezze) {
        return registraPLChiusura(numero, cliente, pezze);
    };
}

} // namespace tz::pl
