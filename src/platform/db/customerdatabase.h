#pragma once
// A customer's own database, reached through ODBC.
//
// Some customers keep their orders in tables of their own database instead of
// sending files. The workplace settings hold an ODBC connection string for
// each such database under a key (zerirad.ini, e.g. "[EXP] Vantora"), and
// every message about the database names that key, so the office knows which
// setting to look at:
//   Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=host;Port=5432;Database=orders;Uid=u;Pwd=p
//   DSN=vantora;Uid=u;Pwd=p
// An ADO string ("Provider=...") is refused: there is no ADO here.
//
// The connection is the customer's, not ours: it is opened on its own (Qt's
// QODBC driver), never shared with the program's database, and a
// CustomerTransaction on it runs alongside a local Transaction without
// touching it. Values always travel as bound parameters. Table and column
// names come from the code that describes the customer's tables; only plain
// names are accepted. A CustomerDatabase and its transactions are used on
// the thread that made them; a transaction refers to its database, which
// must outlive it.
//
// Taking over waiting rows is done in three steps, so that a run that stops
// halfway never loses a row nor marks one that was not written:
//   1. readWaiting(): the rows still waiting, read whole;
//   2. the caller writes its own rows in ONE local transaction and commits;
//   3. only after that commit, markTaken(): every mark in ONE customer
//      transaction, each one conditional on the row still waiting, so a row
//      changed meanwhile by someone else keeps its value and is reported.
// takeOverWaitingRows() runs the three steps for one table.
#include "platform/dbvalue.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tz {

// The place of a column among a row's columns, found without regard to
// case (the first of equal names); `index` (optional): each name's place as
// the query spelt it, looked at first. -1 when missing. CustomerRow finds
// its columns so, and so does any reader that hands rows out as they come.
int customerColumnIndex(const QStringList &columns, const QHash<QString, int> *index, const QString &column);

// One row of a customer's table: its values by column, read whole.
class CustomerRow {
public:
    CustomerRow() = default;
    CustomerRow(std::shared_ptr<const QStringList> columns, QList<DbValue> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }
    // A row kept as the driver gave it (Query::columnKinds for `kinds`): a
    // column is read when it is first asked for. Wide rows of which a layout
    // reads a few columns are not read whole.
    // `index` (optional, shared by the rows of one reading): each name's
    // column as the query spelt it.
    CustomerRow(std::shared_ptr<const QStringList> columns, std::shared_ptr<const QList<int>> kinds,
                QList<QVariant> raw, std::shared_ptr<const QHash<QString, int>> index = {});
    // The column's value, found without regard to case; Null when missing.
    DbValue value(const QString &column) const;
    bool has(const QString &column) const { return indexOf(column) >= 0; }
    const QList<DbValue> &values() const;
    QStringList columns() const { return m_columns ? *m_columns : QStringList(); }

private:
    int indexOf(const QString &column) const;
    DbValue at(int i) const;
    std::shared_ptr<const QStringList> m_columns;
    mutable QList<DbValue> m_values; // a kept row's: made when all are asked for
    // Kept rows: the driver's values and how to read them.
    std::shared_ptr<const QList<int>> m_kinds;
    QList<QVariant> m_raw;
    std::shared_ptr<const QHash<QString, int>> m_index;
};

// A condition on one column of a customer's row. As in SQL, a Null column
// satisfies none: neither "=" nor "<>".
struct CustomerCondition {
    enum class Op { Equal, NotEqual };
    QString column;
    Op op = Op::Equal;
    DbValue value;
};

// A customer table whose rows wait to be taken over, and the mark that takes one.
struct CustomerTable {
    QString table;
    // The columns that identify one row: the mark finds the row by them (a
    // Null part matches a Null column). Two waiting rows with the same key
    // could not be marked apart, so reading them is refused.
    QStringList keyColumns;
    // What makes a row waiting: every condition holds.
    QList<CustomerCondition> waiting;
    // What marks a row as taken: column = value for each pair.
    QList<std::pair<QString, DbValue>> mark;
    // The columns read besides the key (the key is always read); none given: every column.
    QStringList columns;
};

// Rows to mark, table by table, in one customer transaction.
class CustomerMarks {
public:
    void add(const CustomerTable &table, const CustomerRow &row);
    void add(const CustomerTable &table, const QList<CustomerRow> &rows);
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

private:
    friend class CustomerDatabase;
    QList<std::pair<CustomerTable, CustomerRow>> m_entries;
};

// What marking found.
struct CustomerMarkReport {
    bool ok = false;     // the customer transaction committed
    QString error;       // why not, naming the settings key (and the table)
    int marked = 0;      // rows marked
    // Rows that no longer met the waiting conditions (someone else changed or
    // took them after they were read): left as they are.
    QList<std::pair<QString, CustomerRow>> notWaiting; // table, row as read
    // Rows whose key found more than one waiting row: all were marked.
    QList<std::pair<QString, CustomerRow>> ambiguous;
};

class CustomerDatabase {
public:
    // A database whose connection string is `connectionString`, named in
    // messages by `keyName` (e.g. "[EXP] Vantora"). Opens nothing yet.
    CustomerDatabase(const QString &keyName, const QString &connectionString);
    // The connection string from the workplace settings (zerirad.ini of the
    // program folder), section and key as given. A zerirad.ini that stands
    // but cannot be read is said as such (refusal), never as a key missing.
    static CustomerDatabase fromSettings(const QString &section, const QString &key);
    ~CustomerDatabase();
    CustomerDatabase(const CustomerDatabase &) = delete;
    CustomerDatabase &operator=(const CustomerDatabase &) = delete;
    CustomerDatabase(CustomerDatabase &&other) noexcept;
    CustomerDatabase &operator=(CustomerDatabase &&) = delete;

    const QString &keyName() const { return m_key; }
    // Why the connection string cannot be used (its settings file unreadable,
    // empty, ADO), or empty when it can.
    QString refusal() const;
    // Whether the ODBC driver of Qt is installed.
    static bool driverAvailable();

    // Opens the connection (once); false with the reason in lastError(). The
    // other calls open it themselves when needed.
    bool open();
    bool isOpen() const;
    QString lastError() const { return m_error; }
    QSqlDatabase connection() const { return m_db; }

    // Checks that the table can be read and has the columns (without regard
    // to case); false with a message naming the key, the table and what is
    // missing.
    bool checkTable(const QString &table, const QStringList &columns);

    // A query on the customer's database, its rows read whole; `table` names
    // the table in the message when it fails.
    std::optional<QList<CustomerRow>> select(const QString &table, const QString &sql, const Params &params = {});

    // Step 1: the rows of the table that meet its waiting conditions, in the
    // order the database returns them. The table and every column it needs
    // are checked first, so a missing one is reported before anything is
    // written anywhere.
    std::optional<QList<CustomerRow>> readWaiting(const CustomerTable &table);

    // Step 3: marks the rows in one customer transaction, each one only while
    // it still meets its table's waiting conditions. Call it only after the
    // local transaction that wrote their data has committed. A failure rolls
    // every mark back (the rows stay waiting and will be offered again).
    CustomerMarkReport markTaken(const CustomerMarks &marks);

    // Message for a failure on `table`: "<key>: tabella <table>: <text>".
    QString tableMessage(const QString &table, const QString &text) const;

private:
    friend class CustomerTransaction;
    bool openFor(const QString &table);
    QString m_key;
    QString m_connectionString;
    QString m_name; // connection name
    QSqlDatabase m_db;
    QString m_error;
    QString m_openError; // the driver's reason why the connection did not open
    QString m_settingsError; // the settings file the string comes from could not be read
};

// How a customer transaction is isolated from others running at once.
// Serializable: the database refuses one of two transactions that would
// not give the same result one after the other (e.g. two runs that both
// read "the highest id" and then insert the next one); the refused one is
// run again from the start (runSerializable below).
enum class CustomerIsolation { Default, Serializable };

// All or nothing on the customer's database. Rolled back on destruction
// unless commit() succeeded. Counted among Database::openTransactions(), so
// that a prompt while it is open is caught as for a local one.
class CustomerTransaction {
public:
    explicit CustomerTransaction(CustomerDatabase &db, CustomerIsolation isolation = CustomerIsolation::Default);
    ~CustomerTransaction();
    CustomerTransaction(const CustomerTransaction &) = delete;
    CustomerTransaction &operator=(const CustomerTransaction &) = delete;

    // Began, and no statement failed.
    bool ok() const { return m_ok; }
    QString lastError() const { return m_error; }
    // Runs a statement; a failure marks the transaction failed. The rows it
    // changed, or nullopt on failure.
    std::optional<int> exec(const QString &sql, const Params &params = {});
    std::optional<QList<CustomerRow>> select(const QString &sql, const Params &params = {});
    void fail(const QString &error);
    bool commit();
    void rollback();
    // The statement or the commit that failed was refused for a conflict
    // with a concurrent transaction (SQLSTATE 40001, a deadlock): running
    // the whole transaction again may succeed.
    bool conflict() const { return m_conflict; }

private:
    void end();
    CustomerDatabase &m_cdb;
    bool m_conflict = false;
    bool m_ok = false;
    bool m_done = false;
    bool m_counted = false;
    QString m_error;
};

// Runs `work` in one customer transaction at serializable isolation and
// commits it. When the database refuses the transaction for a conflict with
// a concurrent one, it is rolled back and `work` runs again from the start
// in a new transaction (at most `attempts` runs in all), so whatever it
// reads (the highest id ...) is read again. `work` returns false when it
// gave up (its statement failed, or it called tx.fail()); nothing is then
// committed. ok is true only after the commit; `error` is the
// transaction's last error; `conflict` says the last failure was a conflict.
struct CustomerRun {
    bool ok = false;
    QString error;
    bool conflict = false;
    int runs = 0;
};
CustomerRun runSerializable(CustomerDatabase &db, const std::function<bool(CustomerTransaction &tx)> &work,
                            int attempts = 5);

// The result of a take-over of one table's waiting rows.
struct CustomerTakeOver {
    bool ok = false;          // read, written locally and marked
    QString error;            // the first failure, naming the key (and the table)
    int read = 0;             // waiting rows read
    bool written = false;     // the caller's local transaction committed
    CustomerMarkReport marks; // what marking found (after the local commit only)
};

// Runs the take-over: reads the waiting rows of `table`, hands them to
// `writeLocal` (which writes our rows in one local transaction and returns
// true only when it committed; on false it puts the reason in `error`), then
// marks them. When nothing waits, writeLocal is not called. When writeLocal
// fails, nothing is marked: every row stays waiting.
CustomerTakeOver takeOverWaitingRows(
    CustomerDatabase &db, const CustomerTable &table,
    const std::function<bool(const QList<CustomerRow> &rows, QString *error)> &writeLocal);

} // namespace tz
