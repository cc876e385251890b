#include "creadispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "workorders/gesttarno.h"

namespace tz {

using namespace Qt::StringLiterals;

EsitoCreaDispo creaDispoDaPrenotazione(GestTarno &g, int64_t idPrenotazione, Amount ricevuti,
                                       const QString &connessione)
{
    EsitoCreaDispo esito;
    const QString conn = connectionOrMain(connessione);
    Query q(conn);
    if (!q.exec(u"SELECT KQ23_CLIENTE, KQ23_ARTICOLO, KQ23_DISEGNO, KQ23_VARIANTE, KQ23_FORNITORE, "
                "KQ23_COMPOSIZIONE, KQ23_ORDINE, KQ23_ALTTOT, KQ23_ALTUT, KQ23_PESOMTL, KQ23_PESOMTQ, "
                "KQ23_DATACPREV, KQ23_DESTINATARIO, KQ23_MTPREN FROM KQ23_PRENOTAZIONI WHERE KQ23_ID = ?"_s,
                {static_cast<long long>(idPrenotazione)})) {
        esito.errore = q.lastError();
        return esito;
    }
    if (!q.next()) {
        esito.errore = u"La prenotazione non esiste più."_s;
        return esito;
    }
    auto t = [&](int i) { return NullInTesto(q.value(i)).trimmed(); };
    auto seNonVuoto = [&](int campo, int i) {
        if (!t(i).isEmpty())
            g.setCampo(campo, t(i));
    };
    g.nuovo();
    esito.numero = g.campo(0).trimmed();
    if (esito.numero.isEmpty())
        return esito; // the work-order logic told why
    g.setCampo(1, t(0));
    g.VerCli();
    g.setCampo(57, t(0));
    g.setCampo(5, t(1));
    g.cmdVerArtImp();
    seNonVuoto(6, 2);
    seNonVuoto(7, 3);
    g.setCampo(11, t(4));
    seNonVuoto(9, 5);
    g.setCampo(12, t(6));
    seNonVuoto(3, 7);
    seNonVuoto(4, 8);
    seNonVuoto(17, 9);
    seNonVuoto(20, 10);
    g.setCampo(33, q.value(11).isNull() ? QString() : NullInData(q.value(11)).date().toString(u"dd/MM/yyyy"_s));
    g.setCampo(46, t(12));
    // The metres as the number's own text, every decimal kept: the work order
    // and the reservation's remainder add up to what was reserved.
    if (g.campo(16).trimmed().isEmpty() && !q.value(13).isNull())
        g.setCampo(16, NullInTesto(DbValue(NullInValuta(q.value(13)))));
    g.setCampo(32, NullInTesto(DbValue(ricevuti)));
    // The reservation goes down with the work order's save, in its
    // transaction and by the difference, so a change made meanwhile
    // elsewhere is not overwritten and a crash or a failure leaves neither
    // half. A save refused here keeps the write for the operator's own save
    // of the work order on its form.
    g.alSalvataggioDi(esito.numero, [idPrenotazione, ricevuti](Transaction &tx, QString *avviso) {
        return scalaPrenotazione(tx, idPrenotazione, ricevuti, avviso);
    });
    if (g.registra() != GestTarno::EsitoSalvataggio::Salvata)
        return esito;
    esito.salvata = true;
    return esito;
}

bool scalaPrenotazione(Transaction &tx, int64_t idPrenotazione, Amount ricevuti, QString *avviso)
{
    const std::optional<Query> u =
        tx.select(u"UPDATE KQ23_PRENOTAZIONI SET KQ23_MTPREN = COALESCE(KQ23_MTPREN, 0) - ? WHERE KQ23_ID = ?"_s,
                  {ricevuti, static_cast<long long>(idPrenotazione)});
    if (!u)
        return false;
    // Another workstation may have deleted the reservation while the work
    // order was being filled: the fabric has come all the same, and the
    // work order stands; nothing lowered is said, not taken for done.
    if (u->rowsAffected() == 0 && avviso)
        *avviso = u"La prenotazione non esiste più: i metri ricevuti ("_s + NullInTesto(DbValue(ricevuti))
                  + u") non sono stati scalati."_s;
    return true;
}

} // namespace tz
