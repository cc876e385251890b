#pragma once
// Connections, statements and transactions on the program's database.
//
// Each thread keeps one open connection per connection string and reuses it,
// so a helper call costs about as much as a bare prepared statement. Values
// always travel as bound parameters ("?" placeholders), never spliced into
// the SQL text. A Transaction works on a connection of its own, so helper
// calls made while it is open never run inside it by accident.
#include "connectioninfo.h"
#include "dialect.h"
#include "platform/dbvalue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tz {

class Database {
public:
    // The thread's shared connection for this connection string, opened on
    // first use. Not valid (isOpen() false) when it cannot be opened.
    static QSqlDatabase shared(const QString &connectionString);
    static Engine engine(const QString &connectionString);
    static Dialect dialect(const QString &connectionString) { return Dialect(engine(connectionString)); }
    // Closes and forgets every connection of the calling thread.
    static void closeThreadConnections();
    // Text of the last failure to open a connection on this thread.
    static QString lastOpenError();

    // Opens a new, unshared connection (used by transactions and tests).
    static QSqlDatabase openDedicated(const QString &connectionString, const QString &name);
};

struct StatementLease;

// One statement with its result rows. On the thread's shared SQLite
// connection the prepared statement of each SQL text is kept and reused
// (values are bound afresh every time), so running the same text again
// costs no new preparation.
class Query {
public:
    explicit Query(const QSqlDatabase &db);
    // On the thread's shared connection for the connection string.
    explicit Query(const QString &connectionString);

    bool exec(const QString &sql, const Params &params = {});
    bool next();
    bool isValid() const;
    int columnCount() const;
    QString columnName(int i) const;
    // Column index by name without regard to case; -1 when missing.
    int indexOf(const QString &name) const;
    DbValue value(int i) const;
    DbValue value(const QString &name) const;
    int rowsAffected() const;
    QString lastError() const { return m_error; }
    // True when the last failure was a duplicate of a unique key.
    bool failedOnDuplicate() const { return m_duplicate; }
    Engine engine() const { return m_engine; }
    QSqlQuery &raw() { return active(); }

private:
    // The statement of its own; none on a shared SQLite connection until a
    // statement cannot come from the cache.
    mutable std::optional<QSqlQuery> m_own;
    std::shared_ptr<StatementLease> m_lease; // the cached statement it runs, if any
    Engine m_engine = Engine::SQLite;
    QString m_error;
    bool m_duplicate = false;
    mutable QList<int> m_colKind; // per column: how to read its values
    QString m_shared;             // connection string of a shared connection
    bool m_cacheable = false;     // on an open shared SQLite connection
    QSqlQuery &active() const;    // the statement that ran last
    void resolveColumns() const;
};

// All or nothing: statements run through it commit together, or not at all.
// Rolled back on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(const QString &connectionString);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool ok() const { return m_ok; }            // began, and no statement failed
    QString lastError() const { return m_error; }
    QSqlDatabase database() const { return m_db; }
    Dialect dialect() const { return Dialect(m_engine); }

    // Runs a statement; a failure marks the transaction failed (commit() then
    // rolls back and returns false).
    bool exec(const QString &sql, const Params &params = {});
    // A statement with rows, on the transaction's connection.
    std::optional<Query> select(const QString &sql, const Params &params = {});
    // First column of the first row; std::nullopt on failure, Null for no row.
    std::optional<DbValue> scalar(const QString &sql, const Params &params = {});

    // "The highest + 1": the next number of `column` among the rows that
    // match `filter` (SQL with "?" bound to `params`; empty for all rows),
    // never below `floor`. The table is locked against other writers until
    // the transaction ends, so two workstations cannot take the same number.
    std::optional<int64_t> nextNumber(const QString &table, const QString &column,
                                      const QString &filter = {}, const Params &params = {},
                                      int64_t floor = 1);
    bool commit();
    void rollback();

private:
    QSqlDatabase m_db;
    Engine m_engine = Engine::SQLite;
    QString m_name;
    bool m_ok = false;
    bool m_done = false;
    QString m_error;
    QStringList m_locked;
};

// Converts a bound value for the engine (dates, amounts and Booleans in the
// stored forms of each engine).
QVariant toSqlValue(const DbValue &v, Engine e);
// The canonical stored text of a date-time on SQLite.
QString sqliteDateTimeText(const QDateTime &dt);

} // namespace tz
