#include "evasione.h"

#include "transizioniciclo.h"

#include "core/globals.h"
#include "platform/db/database.h"

namespace tz {

QStringList anniEvasione(int annoCorrente)
{
    QStringList anni;
    for (int a = 2008; a <= annoCorrente; ++a)
        anni << QString::number(a);
    return anni;
}

EsitoEvasione EvadiDisposizioni(const QString &connection, const QString &cliente, int anno, SceltaEvasione scelta,
                                const QDateTime &adesso)
{
    const QString &c = connectionOrMain(connection);
    const Dialect d = Database::dialect(c);
    QString filtro = QStringLiteral("KQ01_CLIENTE = ? AND %1 <= ?").arg(d.left(QStringLiteral("KQ01_COD_NUMERO_KQ02"), 2));
    const Params params{cliente.trimmed(), QString::number(anno % 100).rightJustified(2, u'0')};
    if (scelta == SceltaEvasione::Tutte || scelta == SceltaEvasione::TutteSenzaPezze)
        filtro += QStringLiteral(" AND COALESCE(KQ01_STATO, 'A') <> 'S'");
    else
        filtro += QStringLiteral(" AND KQ01_STATO = 'C'");
    if (scelta == SceltaEvasione::VisitateSenzaPezze || scelta == SceltaEvasione::TutteSenzaPezze)
        filtro += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = "
                                 "KQ01_COD_NUMERO_KQ02 AND KQ02_NUM_PACKL_KQ04 = 0)");

    EsitoEvasione esito;
    Transaction tx(c);
    ciclo::LogDispo log(tx); // its statement outlives the transaction's end
    auto evase = ciclo::evadi(tx, filtro, params, adesso.date());
    if (evase) {
        for (const QString &n : *evase)
            if (!log.scrivi(n, QStringLiteral("stato"), adesso))
                break;
    }
    esito.ok = tx.commit();
    if (esito.ok && evase)
        esito.evase = *evase;
    else
        esito.errore = tx.lastError();
    return esito;
}

} // namespace tz
