/*
 * Reads the warehouse's list of open work orders and marks one of them printed. The two functions
 * are tied by the save time: the list hands it out with each row, and the caller gives it back
 * with the stored key when marking. The mark goes through only if the row still carries that time,
 * compared in the same transaction that writes it.
 */
#include "listadispo.h"

#include "workorders/statodispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"

namespace tz {

using namespace Qt::StringLiterals;

// An empty list means no order is waiting; a failed query gives nullopt instead, so the two can be
// told apart.
std::optional<QList<DispoMagazzino>> DispoPerMagazzino(const QString &connection)
{
    Query q(connectionOrMain(connection));
    // An order without a save time is never the newest: PostgreSQL would put
    // it first of a descending order, SQLite last.
    if (!q.exec(
            QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
                           "KQ01_MT_CARICO, KQ01_SALVA FROM KQ01_SCHEDE WHERE KQ01_STATO = 'A' AND KQ01_STAMP = 'I' "
                           "ORDER BY KQ01_SALVA DESC NULLS LAST, KQ01_COD_NUMERO_KQ02 DESC")))
        return std::nullopt;
    QList<DispoMagazzino> out;
    // The number is taken twice, as text to show and as stored to find the row again. Metres and
    // save time stay raw values, so a Null save time is still Null when SegnaDispoStampata
    // compares it.
    while (q.next())
        out.append({NullInTesto(q.value(0)), testoComeSalvato(q.value(0)), NullInTesto(q.value(1)),
                    NullInTesto(q.value(2)), NullInTesto(q.value(3)), NullInTesto(q.value(4)), q.value(5), q.value(6)});
    return out;
}

EsitoStampata SegnaDispoStampata(const QString &connection, const QString &chiave, const DbValue &salvaLetto,
                                 QString *errore)
{
    Transaction tx(connectionOrMain(connection));
    QString e;
    auto q = tx.selectForUpdate(QStringLiteral("SELECT KQ01_STAMP, KQ01_SALVA FROM KQ01_SCHEDE "
                                               "WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                                {chiave});
    if (!q) {
        if (errore)
            *errore = tx.lastError();
        return EsitoStampata::Errore;
    }
    // Without a row under this key there is nothing to compare, and the outcome is left to
    // applicaTransizione below.
    if (q->next()) {
        const DbValue salva = q->value(1);
        // The same save time as the list read, Null for Null: any write
        // through the work-order form or a print mark moves it.
        const bool stessa = salva.isNull() == salvaLetto.isNull()
                            && (salva.isNull() || NullInData(salva) == NullInData(salvaLetto));
        // A list read at 10:15 and a row now saved at 10:20 differ, as do a Null and a time; two
        // Nulls match.
        if (!stessa) {
            tx.rollback();
            const QString quando = salva.isNull() ? QString() : u" ("_s + NullInTesto(salva) + u')';
            if (errore)
                *errore = letteraStato(q->value(0)) == u"S"
                              ? u"la disposizione "_s + chiave.trimmed()
                                    + u" è già segnata come stampata da un'altra postazione"_s + quando
                              : u"la disposizione "_s + chiave.trimmed()
                                    + u" è stata salvata da un'altra postazione dopo la lettura dell'elenco"_s + quando
                                    + u": ristampare la scheda"_s;
            return EsitoStampata::Cambiata;
        }
    }
    // Reached with the save time unchanged. Its reason for refusing goes to the caller after the
    // rollback.
    if (!applicaTransizione(tx, chiave, Transizione::Stampata, QDate::currentDate(), false, &e)) {
        tx.rollback();
        if (errore)
            *errore = e;
        return EsitoStampata::Errore;
    }
    // Segnata is returned only once the commit has succeeded; a failed commit is reported as
    // Errore.
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return EsitoStampata::Errore;
    }
    return EsitoStampata::Segnata;
}

} // namespace tz
