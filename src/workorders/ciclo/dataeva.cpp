#include "dataeva.h"

#include "transizioniciclo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

namespace tz {

ModoDataEva modoDataEva(const QString &etichetta)
{
    return etichetta == u"visitata" ? ModoDataEva::Visitata : ModoDataEva::Evasa;
}

ProposteDataEva ProponiDateEva(const QString &connection, const QString &numero, ModoDataEva modo, QDate oggi)
{
    const QString &c = connectionOrMain(connection);
    ProposteDataEva p;
    QString sql;
    if (modo == ModoDataEva::Visitata) {
        p.etichetta = QStringLiteral("Data visita ultima pezza");
        sql = QStringLiteral("SELECT MAX(KQ02_DATA_LAV) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?");
    } else {
        p.etichetta = QStringLiteral("Data ultimo packinglist");
        sql = QStringLiteral("SELECT MAX(KQ04_DATA) FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST "
                             "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE KQ02_COD_NUMERO_KQ01 = ?");
    }
    Query q(c);
    if (q.exec(sql, {numero.trimmed()}) && q.next() && !q.value(0).isNull()) {
        const QDateTime d = NullInData(q.value(0));
        if (d != nullDate())
            p.dalDatabase = regional::dateText(d.date());
    }
    p.oggi = regional::dateText(oggi);
    p.libera = p.oggi;
    return p;
}

EsitoDataEva ConfermaDataEva(const QString &connection, const SchedaDataEva &scheda, ModoDataEva modo,
                             const QString &testo, const QDateTime &adesso)
{
    EsitoDataEva esito;
    const auto letta = regional::parseDateTime(testo.trimmed());
    if (!letta || !letta->date().isValid()) {
        msgBox(QStringLiteral("Data non valida: scrivere la data come gg/mm/aaaa."), Buttons::Ok, Icon::Warning,
               QStringLiteral("Imposta data"));
        return esito;
    }
    const QDate giorno = letta->date();
    const QString testoData = regional::dateText(giorno);
    std::optional<QDate> visitata, evasa;
    esito.fineVisita = scheda.fineVisita;
    esito.evasaIl = scheda.evasaIl;
    if (modo == ModoDataEva::Visitata) {
        visitata = giorno;
        esito.fineVisita = testoData;
        esito.stato = scheda.evasaSpuntata ? QStringLiteral("S") : QStringLiteral("C");
    } else {
        evasa = giorno;
        esito.evasaIl = testoData;
        if (scheda.fineVisita.trimmed().isEmpty()) {
            visitata = giorno;
            esito.fineVisita = testoData;
        }
        esito.stato = QStringLiteral("S");
    }

    const QString &c = connectionOrMain(connection);
    int righe = 0;
    QString errore;
    {
        Transaction tx(c);
        ciclo::LogDispo log(tx);
        righe = ciclo::scriviStatoDate(tx, scheda.numero.trimmed(), esito.stato, visitata, evasa);
        if (righe > 0)
            log.scrivi(scheda.numero.trimmed(), QStringLiteral("stato"), adesso);
        else
            tx.rollback();
        if (righe > 0 && !tx.commit())
            errore = tx.lastError().isEmpty() ? QStringLiteral("errore sconosciuto") : tx.lastError();
        else if (righe == 0 && !tx.lastError().isEmpty())
            errore = tx.lastError();
    }
    if (!errore.isEmpty()) {
        erroreDb(QStringLiteral("Impossibile salvare la data della disposizione."), errore);
        return esito;
    }
    if (righe == 0) {
        msgBox(QStringLiteral("La disposizione ") + scheda.numero.trimmed() + QStringLiteral(" non esiste più."),
               Buttons::Ok, Icon::Warning, QStringLiteral("Imposta data"));
        return esito;
    }
    esito.scritto = true;
    return esito;
}

} // namespace tz
