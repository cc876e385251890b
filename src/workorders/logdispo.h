#pragma once
// Rows of the operation log (KQ30_LOGOPERAZIONI) for work orders: when, the
// user's login name, the number, "DISPO", the details ("salva", "elimina",
// "stato", ...). The statement is prepared once for all the rows written
// through one instance (a mass dispatch writes thousands). A row that
// cannot be written fails the transaction, so the change it records does
// not commit without it.
#include <QDateTime>
#include <QString>
#include <memory>

class QSqlQuery;

namespace tz {

class Transaction;

class LogDispo {
public:
    explicit LogDispo(Transaction &tx);
    ~LogDispo();
    LogDispo(const LogDispo &) = delete;
    LogDispo &operator=(const LogDispo &) = delete;

    bool scrivi(const QString &numero, const QString &dettagli, const QDateTime &quando);

private:
    Transaction &m_tx;
    std::unique_ptr<QSqlQuery> m_insert;
};

} // namespace tz
