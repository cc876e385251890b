/*
 * Writes log rows inside the caller's transaction: the first scrivi prepares the insert, later
 * calls only rebind and execute it, and an error is handed to the transaction through fail.
 */
#include "logdispo.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/erroredb.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tz {

LogDispo::LogDispo(Transaction &tx)
    : m_tx(tx)
{
}

// Declare an instance before the transaction ends (commit or rollback): its
// statement is freed after that, never inside a failed transaction.
LogDispo::~LogDispo() = default;

bool LogDispo::scrivi(const QString &numero, const QString &dettagli, const QDateTime &quando)
{
    // In a transaction that is no longer ok nothing is written, and the caller gets false.
    if (!m_tx.ok())
        return false;
    if (!m_insert) {
        m_insert = std::make_unique<QSqlQuery>(m_tx.database());
        if (!m_insert->prepare(QStringLiteral("INSERT INTO KQ30_LOGOPERAZIONI (KQ30_QUANDO, KQ30_CHI, KQ30_PEZZA, "
                                              "KQ30_COSA, KQ30_DETTAGLI) VALUES (?, ?, ?, ?, ?)"))) {
            m_tx.fail(testoErroreDb(m_insert->lastError()));
            // A non-null m_insert means "prepared", so a statement that failed to prepare is not
            // kept.
            m_insert.reset();
            return false;
        }
    }
    const Engine e = m_tx.engine();
    // Values are bound by position, so their order must stay that of the column list above.
    const Params valori{quando, globals().UtenteWindows, numero, QStringLiteral("DISPO"), dettagli};
    for (int i = 0; i < valori.size(); ++i)
        m_insert->bindValue(i, toSqlValue(valori[i], e));
    if (!m_insert->exec()) {
        m_tx.fail(QStringLiteral("KQ30_LOGOPERAZIONI: ") + testoErroreDb(m_insert->lastError()));
        return false;
    }
    return true;
}

} // namespace tz
