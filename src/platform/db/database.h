#pragma once
// Connections, statements and transactions on the program's database.
//
// Each thread keeps one open connection per connection string and reuses it,
// so a helper call costs about as much as a bare prepared statement. Values
// always travel as bound parameters ("?" placeholders), never spliced into
// the SQL text.
//
// A Transaction works on that same shared connection. While one is open on
// a thread, every statement the thread runs for that connection string
// (Query on the connection string, and the helpers built on it) runs inside
// it: it reads the transaction's own uncommitted rows, and what it writes
// commits or rolls back with the transaction. So a helper can never wait on
// a lock its own thread holds. A statement that fails there fails alone, on
// both engines: on PostgreSQL each one runs under a savepoint of its own, so
// the failure does not spoil the transaction around it (Transaction::exec,
// on the contrary, marks the transaction failed).
//
// An open transaction holds the database's write lock (SQLite) or the locks
// of the rows it wrote (PostgreSQL): other workstations wait until it ends.
// Nothing may wait on the user meanwhile: work out what to store, open the
// transaction, write, commit, then tell the user. The prompt service catches
// a prompt asked for while a transaction is open on the thread (see
// platform/ui/prompt.h).
//
// SQLite files are opened only when they exist: a mistyped path is an error
// naming the file, never a new empty database. createIfMissing() is the one
// way to make one (the demo maker and set-up's creation of the tables).
#include "connectioninfo.h"
#include "dialect.h"
#include "platform/dbvalue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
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
    // Closes and forgets every connection of the calling thread; a
    // transaction still open on one of them is rolled back first.
    static void closeThreadConnections();
    // Text of the last failure to open a connection on this thread. It names
    // what could not be opened: the file (SQLite) or the server and database
    // (PostgreSQL), e.g. "file del database non trovato: /srv/tarno/tarnozt_TYPO.db".
    static QString lastOpenError();

    // Opens a new, unshared connection (tests, a second workstation).
    static QSqlDatabase openDedicated(const QString &connectionString, const QString &name);

    // Makes the database when it is not there yet: an empty SQLite file (its
    // folder must exist). Every other open takes an existing file only. A
    // PostgreSQL database is made by the server's administrator: there it
    // only checks that the database opens. False with the reason in
    // lastOpenError().
    static bool createIfMissing(const QString &connectionString);

    // Transactions open on the calling thread (begun, not yet committed or
    // rolled back), over every connection string; nested ones count too.
    static int openTransactions();
    // Counts a transaction on a connection of another kind (a customer's
    // database) among openTransactions(): +1 when it begins, -1 when it ends.
    static void countOtherTransaction(int delta);
};

struct StatementLease;

// One statement with its result rows. On the thread's shared SQLite
// connection the prepared statement of each SQL text is kept and reused
// (values are bound afresh every time), so running the same text again
// costs no new preparation.
class Transaction;

class Query {
public:
    explicit Query(const QSqlDatabase &db);
    // On the thread's shared connection for the connection string.
    explicit Query(const QString &connectionString);

    bool exec(const QString &sql, const Params &params = {});
    // False at the end of the rows, and on a failure met while walking them
    // (SQLite reports some only at the row that holds them): lastError()
    // then holds it, and a transaction that ran the query fails with it.
    bool next();
    bool isValid() const;
    int columnCount() const;
    QString columnName(int i) const;
    // Column index by name without regard to case; -1 when missing.
    int indexOf(const QString &name) const;
    DbValue value(int i) const;
    DbValue value(const QString &name) const;
    // How each column's values are read, and the reading itself: for rows
    // kept as the driver gave them and read later, a column at a time.
    QList<int> columnKinds() const;
    static DbValue convert(const QVariant &v, int kind);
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
    mutable std::optional<QStringList> m_nomi; // the columns' names, once asked
    QString m_shared;             // connection string of a shared connection
    // The transaction that ran it (Transaction::select), failed by a
    // failure met while walking its rows; its connection string, to find
    // it still open.
    Transaction *m_tx = nullptr;
    QString m_txConnection;
    friend class Transaction;
    bool m_cacheable = false;     // on an open shared SQLite connection
    QSqlQuery &active() const;    // the statement that ran last
    void resolveColumns() const;
};

// All or nothing: statements run through it commit together, or not at all.
// Rolled back on destruction unless commit() succeeded.
//
// It runs on the thread's shared connection for its connection string (see
// the top of this file): helpers called while it is open run inside it.
//
// Nested: a Transaction begun while another is open on the same thread and
// connection string is a part of the outer one (a savepoint). Its commit()
// keeps its work inside the outer transaction, where it becomes lasting only
// when the outer one commits; its rollback() undoes its own work only, and
// the outer one goes on. Ending the outer one first ends the inner ones,
// rolled back. An inner one begun while the outer one has failed fails at
// once.
class Transaction {
public:
    explicit Transaction(const QString &connectionString);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Began, and no statement failed. A failed transaction is still open,
    // holding its locks, until commit() (which then rolls back), rollback()
    // or its destruction: end it before telling the user.
    bool ok() const { return m_ok; }
    QString lastError() const { return m_error; }
    // True when the statement that failed the transaction was refused by a unique key.
    bool failedOnDuplicate() const { return m_duplicate; }
    QSqlDatabase database() const { return m_db; }
    Dialect dialect() const { return Dialect(m_engine); }
    Engine engine() const { return m_engine; }
    // The connection string it runs on: a part of it (a savepoint) is a
    // Transaction begun on the same string.
    QString connectionString() const { return m_connection; }

    // Runs a statement; a failure marks the transaction failed (commit() then
    // rolls back and returns false).
    bool exec(const QString &sql, const Params &params = {});
    // A statement on the transaction's connection, with its rows (a query,
    // or a write with RETURNING) and its count of changed rows.
    std::optional<Query> select(const QString &sql, const Params &params = {});
    // The same for a SELECT whose rows the transaction goes on to write:
    // they stay locked against the other writers until it ends (FOR UPDATE
    // on PostgreSQL; on SQLite the open transaction already holds the write
    // lock).
    std::optional<Query> selectForUpdate(const QString &sql, const Params &params = {});
    // First column of the first row; std::nullopt on failure, Null for no row.
    std::optional<DbValue> scalar(const QString &sql, const Params &params = {});
    // Marks the transaction failed without running anything: a write the
    // caller refused to make counts as a failed statement.
    void fail(const QString &error);

    // "The highest + 1": the next number of `column` among the rows that
    // match `filter` (SQL with "?" bound to `params`; empty for all rows),
    // never below `floor`. The table is locked against other writers until
    // the transaction ends, so two workstations cannot take the same number.
    std::optional<int64_t> nextNumber(const QString &table, const QString &column,
                                      const QString &filter = {}, const Params &params = {},
                                      int64_t floor = 1);
    // Locks `table` against other writers until the transaction ends, so
    // that "look, then insert when missing" cannot be done twice at once by
    // two workstations. Readers go on. On SQLite the open transaction already
    // holds the database's write lock and nothing more is needed.
    bool lockTable(const QString &table);
    // Runs `passo` inside the transaction when commit() is called, before
    // it commits (in the order they were given): a step the transaction's
    // own writes left due, done whichever way the writer ends. A step
    // returning false, or failing a statement, fails the transaction.
    void primaDellaConferma(std::function<bool()> passo);
    bool commit();
    void rollback();

private:
    friend class Database;
    friend class Query; // fails the open transaction that ran it
    void closeInner();  // rolls back the transactions nested in this one
    void unregister();  // no longer open on the thread

    QSqlDatabase m_db;
    Engine m_engine = Engine::SQLite;
    QString m_connection;
    Transaction *m_outer = nullptr; // the transaction this one is nested in
    QString m_savepoint;            // nested: the savepoint standing for it
    bool m_open = false;            // registered as open on the thread
    bool m_ok = false;
    bool m_done = false;
    bool m_duplicate = false;
    QString m_error;
    QStringList m_locked;
    QList<std::function<bool()>> m_primaDellaConferma;
};

// Converts a bound value for the engine (dates, amounts and Booleans in the
// stored forms of each engine).
QVariant toSqlValue(const DbValue &v, Engine e);
// The canonical stored text of a date-time on SQLite.
QString sqliteDateTimeText(const QDateTime &dt);

} // namespace tz
