#include "dataeva.h"

#include "workorders/logdispo.h"
#include "workorders/statodispo.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QUrl>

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
        sql = QStringLiteral("SELECT MAX(KQ02_DATA_LAV) FROM KQ02_PEZZE WHERE ");
    } else {
        p.etichetta = QStringLiteral("Data ultimo packinglist");
        sql = QStringLiteral("SELECT MAX(KQ04_DATA) FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST "
                             "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE ");
    }
    Query q(c);
    // The order's pieces under both spellings of its number: one stored with
    // the blank an importer leaves after it is the order's too; but of an
    // order kept under both spellings, two orders, only its own. The form
    // names the order trimmed: its key as stored is read first (the one
    // spelled as named first, as the write finds it), an order not found
    // keeping the number as named.
    QString chiave = codiceDellaChiave(numero);
    bool letta = q.exec(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                                       "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END"),
                        codiceComeSalvato(numero) << DbValue(chiave));
    if (letta && q.next())
        chiave = testoComeSalvato(q.value(0));
    if (!letta || !q.exec(sql + condizionePezzeDellaDispo(), parametriPezzeDellaDispo(chiave))) {
        // Said, not shown as an order without pieces: today and the free
        // date still serve.
        erroreDb(QStringLiteral("Impossibile leggere la ") + p.etichetta.toLower() + QStringLiteral(" della disposizione ")
                     + numero.trimmed() + u'.',
                 q.lastError());
    } else if (q.next() && !q.value(0).isNull()) {
        const QDateTime d = NullInData(q.value(0));
        if (d != nullDate())
            p.dalDatabase = regional::dateText(d.date());
    }
    p.oggi = regional::dateText(oggi);
    p.libera = p.oggi;
    return p;
}

QString argomentoNumeroDataEva(const QString &chiave)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(chiave));
}

QString numeroDaArgomentoDataEva(const QString &parte)
{
    return QUrl::fromPercentEncoding(parte.toLatin1());
}

QString ritornoDataEva(const EsitoDataEva &esito)
{
    if (!esito.scritto)
        return {};
    return componiArgomenti({{QStringLiteral("stato"), esito.stato},
                             {QStringLiteral("fineVisita"), esito.fineVisita},
                             {QStringLiteral("evasaIl"), esito.evasaIl}});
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
    const QString numero = scheda.numero.trimmed();
    const QString &c = connectionOrMain(connection);
    bool trovata = false;
    std::optional<QString> cambiato; // the state another workstation wrote
    QString errore;
    {
        Transaction tx(c);
        LogDispo log(tx);
        // The form hands the number over as the loaded row stores it: the
        // order is found under it or with the blank an importer leaves after
        // it, the spelling handed over first (of an order kept under both,
        // the twin is another order), and written by the key it is stored
        // under. The row stays locked from this read to the write: a
        // dispatch another workstation is writing is waited for and its
        // state seen, not written over.
        const QString passata = codiceDellaChiave(scheda.numero);
        auto esiste =
            tx.selectForUpdate(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_STATO FROM KQ01_SCHEDE WHERE "
                                              "KQ01_COD_NUMERO_KQ02 IN (?, ?) ORDER BY CASE WHEN "
                                              "KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END"),
                               codiceComeSalvato(numero) << DbValue(passata));
        trovata = esiste && esiste->next();
        const QString chiave = trovata ? esiste->value(0).text() : QString();
        // The form's boxes stand for the state it read: one another
        // workstation wrote since (a mass dispatch, a closing, an invoice)
        // is not undone by a date confirmed on them.
        const QString statoOra = trovata ? letteraStato(esiste->value(1)) : QString();
        if (trovata && scheda.statoNoto && statoOra != scheda.statoNoto->trimmed().toUpper()) {
            cambiato = statoOra;
            tx.rollback();
        } else if (trovata) {
            applicaTransizione(tx, chiave,
                               modo == ModoDataEva::Visitata ? Transizione::DataVisitata : Transizione::DataEvasa, giorno,
                               scheda.evasaSpuntata);
            // Under the key as stored, as the work-order form logs its own
            // saves: of an order kept under both spellings, the list of
            // saves of the one dated shows it, never its twin's.
            log.scrivi(chiave, QStringLiteral("stato"), adesso);
            // What the form is to show: the row as written.
            if (auto q = tx.select(QStringLiteral("SELECT KQ01_STATO, KQ01_D_VISITATA, KQ01_D_EVASA FROM KQ01_SCHEDE "
                                                  "WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                                   {chiave});
                q && q->next()) {
                auto testoData = [](const DbValue &v) {
                    return v.isNull() ? QString() : regional::dateText(NullInData(v).date());
                };
                esito.stato = NullInTesto(q->value(0));
                esito.fineVisita = testoData(q->value(1));
                esito.evasaIl = testoData(q->value(2));
            }
            if (!tx.commit())
                errore = tx.lastError().isEmpty() ? QStringLiteral("errore sconosciuto") : tx.lastError();
        } else {
            errore = esiste ? QString() : tx.lastError();
            tx.rollback();
        }
    }
    if (!errore.isEmpty()) {
        erroreDb(QStringLiteral("Impossibile salvare la data della disposizione."), errore);
        return {};
    }
    if (!trovata) {
        msgBox(QStringLiteral("La disposizione ") + numero + QStringLiteral(" non esiste più."), Buttons::Ok,
               Icon::Warning, QStringLiteral("Imposta data"));
        return {};
    }
    if (cambiato) {
        msgBox(QStringLiteral("La disposizione %1 è stata cambiata di stato da un'altra postazione dopo che è stata "
                              "caricata (ora \"%2\"): nessuna data registrata. Ricaricare la disposizione.")
                   .arg(numero, *cambiato),
               Buttons::Ok, Icon::Warning, QStringLiteral("Imposta data"));
        return {};
    }
    esito.scritto = true;
    return esito;
}

} // namespace tz
