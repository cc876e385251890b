#include "listadispo.h"

#include "workorders/statodispo.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"

namespace tz {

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
    while (q.next())
        out.append({NullInTesto(q.value(0)), testoComeSalvato(q.value(0)), NullInTesto(q.value(1)),
                    NullInTesto(q.value(2)), NullInTesto(q.value(3)), NullInTesto(q.value(4)), q.value(5), q.value(6)});
    return out;
}

bool SegnaDispoStampata(const QString &connection, const QString &chiave, QString *errore)
{
    Transaction tx(connectionOrMain(connection));
    QString e;
    if (!applicaTransizione(tx, chiave, Transizione::Stampata, QDate::currentDate(), false, &e)) {
        tx.rollback();
        if (errore)
            *errore = e;
        return false;
    }
    const bool ok = tx.commit();
    if (!ok && errore)
        *errore = tx.lastError();
    return ok;
}

} // namespace tz
