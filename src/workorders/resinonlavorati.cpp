#include "resinonlavorati.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/db/sqlnumeri.h"
#include "numerazionedispo.h"
#include "regoledispo.h"
#include "riepilogodispo.h"
#include "statodispo.h"

#include <QDate>

namespace tz {

using namespace Qt::StringLiterals;

QString queryResiNonLavorati()
{
    return u"SELECT KQ02_COD_PROG AS PEZZA, KQ02_MT_LORDI AS METRI, KQ02_NUM_PEZZA AS NUMERO, "_s
           + colonnaVersionePezza() + u" AS VERSIONE FROM KQ02_PEZZE WHERE "_s + condizionePezzeDellaDispo()
           + u" AND KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG < 9000 ORDER BY KQ02_COD_PROG"_s;
}

QString nomeListaReso(const QString &numero, int progressivo)
{
    return u"RNL"_s + trimBlanks(numero) + u'-' + QString::number(progressivo);
}

bool registraResoNonLavorato(const QString &connection, const QString &campoNumero, const QString &cliente,
                             const QString &ddt, const Amount &metri, QString *motivo, QString *errore)
{
    // The number as the order is stored: blanks typed around it would give
    // the return a piece of no order and restart its progressives at 8000.
    const QString chiesta = codiceDellaChiave(campoNumero);
    Transaction tx(connectionOrMain(connection));
    // An order another workstation deleted since it was shown takes no
    // return: its piece and packing list would belong to no work order.
    // Also one an importer stored with the blank after its number; of a
    // number kept under both spellings (two orders), the one given.
    bool letta = false, esiste = false;
    QString numero = chiesta;
    if (std::optional<Query> scheda =
            tx.select(u"SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
                      "ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END LIMIT 1"_s,
                      codiceComeSalvato(chiesta) << DbValue(chiesta))) {
        letta = true;
        esiste = scheda->next();
        if (esiste)
            numero = testoComeSalvato(scheda->value(0));
    }
    if (letta && !esiste)
        *motivo = u"La disposizione "_s + trimBlanks(numero) + u" non esiste più: nessun reso registrato."_s;
    // Both numbers under their table's lock: two workplaces never take the
    // same. The returns of the order under both spellings of its number (the
    // blank an importer leaves after it), or one stored so would be numbered
    // again, its packing list's name with it: a twin order under the other
    // spelling names its lists alike.
    const auto prog = letta && tx.ok() && motivo->isEmpty()
                          ? tx.nextNumber(u"KQ02_PEZZE"_s, u"KQ02_COD_PROG"_s,
                                          u"KQ02_COD_NUMERO_KQ01 IN (?, ?) AND KQ02_COD_PROG >= 8000 "
                                          "AND KQ02_COD_PROG < 9000"_s,
                                          codiceComeSalvato(numero), 8000)
                          : std::nullopt;
    if (prog && *prog > 8999)
        *motivo = u"La disposizione ha già 1000 resi (8000 - 8999): nessun reso registrato."_s;
    const auto pezza = prog && motivo->isEmpty() ? prossimoNumeroPezza(tx, motivo) : std::nullopt;
    if (pezza) {
        const RecordResult pl = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                    .insert(tx, {{u"KQ04_STATO"_s, u"A"_s},
                                                 {u"KQ04_DESTINATAR"_s, cliente},
                                                 {u"KQ04_COLLI"_s, Amount(1)},
                                                 {u"KQ04_NOTESPED"_s, u"Reso non lavorato DDT numero "_s + ddt},
                                                 {u"KQ04_NUMERO"_s, nomeListaReso(numero, int(*prog))},
                                                 {u"KQ04_ANNO"_s, QString::number(QDate::currentDate().year())},
                                                 {u"KQ04_N_BOLLA"_s, u"0"_s}});
        if (!pl.ok || !pl.id) {
            *errore = pl.error;
        } else {
            const Amount zero(0);
            const RecordResult p = RecordWriter(u"KQ02_PEZZE"_s)
                                       .insert(tx, {{u"KQ02_COD_NUMERO_KQ01"_s, numero},
                                                    {u"KQ02_NUM_PEZZA"_s, Amount(static_cast<long long>(*pezza))},
                                                    {u"KQ02_COD_PROG"_s, Amount(static_cast<long long>(*prog))},
                                                    {u"KQ02_MT_LORDI"_s, metri},
                                                    {u"KQ02_BONIFICO"_s, zero}, {u"KQ02_BONMT"_s, zero},
                                                    {u"KQ02_NUMDIFP"_s, zero}, {u"KQ02_NUMDIFM"_s, zero},
                                                    {u"KQ02_NUMDIFG"_s, zero}, {u"KQ02_NUMDIFS"_s, zero},
                                                    {u"KQ02_BONCONC"_s, zero}, {u"KQ02_PERCBON"_s, zero},
                                                    {u"KQ02_STATO"_s, u"S"_s}, {u"KQ02_SOSP"_s, u"S"_s},
                                                    {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(*pl.id))}});
            if (!p.ok)
                *errore = p.error;
        }
    }
    if (!motivo->isEmpty()) {
        tx.rollback();
        return false;
    }
    const bool scritto = tx.commit();
    if (!scritto && errore->isEmpty())
        *errore = tx.lastError();
    return scritto;
}

bool chiudiPerResoCompleto(const QString &connection, const QString &numero, Amount caricati, QString *motivo,
                           QString *errore)
{
    Transaction tx(connectionOrMain(connection));
    // The question was asked of an open or inspected order: one another
    // workstation dispatched, invoiced or deleted while it was on screen
    // keeps its state and dates, or an invoiced order would be open for
    // invoicing again.
    std::optional<Query> q =
        tx.selectForUpdate(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {numero});
    if (!q) {
        *errore = tx.lastError();
        return false;
    }
    const bool esiste = q->next();
    const QString stato = esiste ? letteraStato(q->value(0)) : QString();
    if (!esiste || (stato != statodispo::Aperta && stato != statodispo::Visitata)) {
        tx.rollback();
        const QString come = !esiste                          ? u"eliminata"_s
                             : stato == statodispo::Evasa     ? u"evasa"_s
                             : stato == statodispo::Fatturata ? u"fatturata"_s
                                                              : u"cambiata di stato (\"%1\")"_s.arg(stato);
        *motivo = u"La disposizione %1 è stata %2 da un'altra postazione mentre la domanda era aperta: non è stata "
                  "considerata evasa."_s.arg(trimBlanks(numero), come);
        return false;
    }
    // The balance the question was asked on, as the summary boxes read it:
    // a return deleted, or pieces taken off, meanwhile leave metres to go.
    const std::optional<RiepilogoDispo> r =
        calcolaRiepilogoDispo(numero, caricati, false, tx.connectionString()); // this order's, not its twin's
    if (!r) {
        *errore = tx.lastError().isEmpty() ? u"i metri della disposizione non si possono leggere"_s : tx.lastError();
        return false;
    }
    if (!resoCompleto(caricati, r->visitati, r->resi)) {
        tx.rollback();
        *motivo = u"I metri visitati o resi della disposizione %1 sono cambiati da un'altra postazione mentre la "
                  "domanda era aperta: non tutti i metri residui sono resi, la disposizione non è stata considerata "
                  "evasa."_s.arg(trimBlanks(numero));
        return false;
    }
    const bool evasa =
        applicaTransizione(tx, numero, Transizione::ResoCompleto, QDate::currentDate(), false, errore) && tx.commit();
    if (!evasa && errore->isEmpty())
        *errore = tx.lastError();
    return evasa;
}

EsitoEliminaReso eliminaResoNonLavorato(const QString &connection, const QString &numero, int progressivo,
                                        QString *errore, std::optional<int64_t> caricata, Amount numeroPezza)
{
    if (progressivo < 8000 || progressivo > 8999)
        return EsitoEliminaReso::NonTrovato;
    const QString nome = nomeListaReso(numero, progressivo);
    Transaction tx(connectionOrMain(connection));
    auto fallito = [&] {
        if (errore)
            *errore = tx.lastError();
        tx.rollback();
        return EsitoEliminaReso::Errore;
    };
    if (!tx.ok())
        return fallito();
    // The return of this order: of a number kept under both spellings
    // ("2400001" and "2400001 ", two orders) the other order's return of
    // the same progressive is not this one's, nor is its packing list,
    // though the two lists carry one name.
    const QString reso = condizionePezzeDellaDispo() + u" AND KQ02_COD_PROG = ?"_s;
    const Params chiave = parametriPezzeDellaDispo(numero) << DbValue(Amount(progressivo));
    std::optional<Query> trovato = tx.select(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s + reso, chiave);
    if (!trovato)
        return fallito();
    if (!trovato->next()) {
        tx.rollback();
        return EsitoEliminaReso::NonTrovato;
    }
    // Its list by the name and, where the piece points to it, by its id.
    const DbValue idLista = trovato->value(0);
    const QString laLista = u"KQ04_NUMERO = ?"_s + (idLista.isNull() ? QString() : u" AND KQ04_NUM_PACKL_KQ02 = ?"_s);
    Params lista{nome};
    if (!idLista.isNull())
        lista << idLista;
    // The return as the grid showed it: one changed or replaced since is
    // not the one the user chose to delete.
    if (caricata) {
        const VersioneRegistrata v = controllaVersionePezza(tx, numero, Amount(progressivo), numeroPezza, caricata);
        if (v.stato == StatoVersionePezza::Errore)
            return fallito();
        if (v.stato != StatoVersionePezza::Attuale) {
            tx.rollback();
            return v.stato == StatoVersionePezza::Cambiata ? EsitoEliminaReso::Cambiato : EsitoEliminaReso::NonTrovato;
        }
    }
    // The note number read as a number, as the delivery notes read it: a
    // list whose number is "00" is on no note.
    const auto bolla = tx.scalar(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE "_s + laLista + u" AND NOT "_s
                                     + testoNumeroZero(tx.dialect(), u"KQ04_N_BOLLA"_s),
                                 lista);
    if (!bolla)
        return fallito();
    if (NullInLong(*bolla) > 0) {
        tx.rollback();
        return EsitoEliminaReso::SuBolla;
    }
    if (!tx.exec(u"DELETE FROM KQ02_PEZZE WHERE "_s + reso, chiave)
        || !tx.exec(u"DELETE FROM KQ04_PACKINGLIST WHERE "_s + laLista, lista))
        return fallito();
    if (!tx.commit())
        return fallito();
    return EsitoEliminaReso::Eliminato;
}

} // namespace tz
