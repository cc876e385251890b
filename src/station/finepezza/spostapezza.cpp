#include "spostapezza.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"

namespace tz {

using namespace Qt::StringLiterals;

RisultatoSposta spostaPezza(ContestoStazione &ctx, const OpzioniSposta &opzioni)
{
    RisultatoSposta r;
    CampiTarno &campi = ctx.campi;
    const QString conn = connectionOrMain(ctx.connection);
    const QString origine = campi.testo(0).trimmed();
    const Amount progressivo = regional::readTypedAmount(campi.testo(10)).value_or(Amount());

    Query q(conn);
    const bool letta = !campi.testo(10).trimmed().isEmpty()
                       && q.exec(u"SELECT KQ02_SOSP FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                 {origine, progressivo})
                       && q.next();
    if (!letta || NullInTesto(q.value(0)) == u"S"_s) {
        msgBox(u"Non è possibile spostare una pezza di cui è già stato stampato il cartellino. Rivolgersi all'ufficio"_s,
               Buttons::Ok, Icon::Information);
        r.esito = EsitoSposta::Rifiutata;
        return r;
    }
    if (!opzioni.pulsanteVisibile)
        return r;
    if (Domanda3(u"ATTENZIONE!!! Il comando selezionato SPOSTERA' LA PEZZA APPENA VISITATA dalla disposizione correte ad "
                 u"un'altra disposizione. Confermi di voler eseguire l'operazione?"_s,
                 u"SI"_s, u"NO"_s, QString())
        != 0)
        return r;
    if (msgBox(u"Sei sicuro di voler spostare la pezza corrente in un'altra disposizione? \r(se desideri semplicemente "
               u"fare una nuova pezza in una nuova dispo, premi NO. Premi SI solo se vuoi spostare in un'altra "
               u"disposizione la pezza appena fatta.)"_s,
               Buttons::YesNo, Icon::Warning, u"ATTENZIONE!!!"_s)
        != Answer::Yes)
        return r;
    const QString destinazione =
        (opzioni.scegliDispo ? opzioni.scegliDispo() : apriRicercaDispo(ricercaCambiaDispo())).trimmed();
    if (destinazione.isEmpty())
        return r;

    const bool scarto = progressivo >= Amount(9000);
    const QDateTime adesso = opzioni.adesso ? opzioni.adesso() : QDateTime::currentDateTime();
    QString errore;
    bool esaurita = false;
    {
        Transaction tx(conn);
        const std::optional<int64_t> nuovo =
            scarto ? tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s,
                                   u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG >= 9000"_s, {destinazione}, 9000)
                   : tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s,
                                   u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG < 7000"_s, {destinazione}, 1);
        if (nuovo && !scarto && *nuovo > 6999) {
            esaurita = true;
            tx.fail(u"numerazione delle pezze finite esaurita"_s);
        }
        const Amount prog(static_cast<long long>(nuovo.value_or(0)));
        if (tx.ok())
            tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = ?, KQ03_COD_PROG = ? "
                    u"WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                    {destinazione, prog, origine, progressivo});
        if (tx.ok())
            RecordWriter(u"KQ30_LOGOPERAZIONI"_s)
                .insert(tx, {{u"KQ30_QUANDO"_s, adesso},
                             {u"KQ30_CHI"_s, campi.testo(42)},
                             {u"KQ30_PEZZA"_s, campi.testo(41).trimmed()},
                             {u"KQ30_COSA"_s, u"SPOSTATA"_s},
                             {u"KQ30_DETTAGLI"_s, u"DA "_s + origine + u"A "_s + destinazione}});
        std::optional<DbValue> bagno;
        if (tx.ok())
            bagno = tx.scalar(u"SELECT KQ01_BAGNO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {destinazione});
        if (tx.ok() && bagno) {
            const RecordResult rr = RecordWriter(u"KQ02_PEZZE"_s)
                                        .update(tx,
                                                {{u"KQ02_BAGNO"_s, NullInTesto(*bagno)},
                                                 {u"KQ02_COD_NUMERO_KQ01"_s, destinazione},
                                                 {u"KQ02_COD_PROG"_s, prog}},
                                                u"KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                                {origine, progressivo});
            if (rr.ok && rr.rowsAffected == 0)
                tx.fail(u"la pezza non è più presente in archivio"_s);
        }
        if (!tx.commit()) {
            errore = tx.lastError();
            tx.rollback();
        } else {
            r.progressivo = prog;
        }
    }
    if (!errore.isEmpty() || esaurita) {
        erroreDb(u"Spostamento della pezza non eseguito."_s, errore);
        r.esito = EsitoSposta::NonRiuscita;
        return r;
    }

    campi.imposta(0, destinazione);
    Query riga(conn);
    if (riga.exec(u"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                  {destinazione, r.progressivo})
        && riga.next()) {
        QHash<QString, DbValue> valori;
        for (int i = 0; i < riga.columnCount(); ++i)
            valori.insert(riga.columnName(i).toUpper(), riga.value(i));
        campi.caricaRiga(OrigineCampo::Pezza, valori);
    }
    r.esito = EsitoSposta::Spostata;
    r.dispo = destinazione;
    return r;
}

} // namespace tz
