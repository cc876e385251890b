#pragma once
// Writing one row of a table declared in the schema registry: the caller
// gives column names and values, the writer checks them against the table's
// declaration, writes the INSERT or UPDATE for the connected engine with
// every value bound, and answers with one result every form reads alike.
//
//   const RecordWriter norme(u"KQ11_NORME"_s);
//   Transaction tx(conn);
//   const RecordResult r = norme.update(tx, {{u"KQ11_Descrizione"_s, testo}, {u"KQ11_BonM"_s, bonus}},
//                                       u"KQ11_Codice_KQ12 = ?"_s, {codice});
//   const bool salvata = tx.commit(); // false when anything failed; ends the transaction either way
//   // Only now, with the transaction ended, may the user be told.
//   if (!salvata)
//       erroreDb(u"Errore nel salvataggio della norma."_s, r.ok ? tx.lastError() : r.error);
//   else if (r.rowsAffected == 0)
//       ...                           // the row was gone
//
// Before any SQL runs, a record is refused (ok false, `error` saying why)
// when the table is not declared, a column is not declared for it or comes
// twice, or a text is longer than its column's declared width (counted in
// characters, as the engines count). Column names come from the code, never
// from input: a refusal is a mistake of the caller's, reported loudly. (A
// form that wants to name the field by its caption checks the width itself
// first; the writer's check is the one that always holds.) The texts are the
// program's own, in Italian, for erroreDb.
//
// Values are bound as the engine stores them (toSqlValue: date-times, amounts
// and Booleans in each engine's form); a Null value writes NULL. On insert,
// the identity column the table declares (if any) is read back into `id`,
// with RETURNING on both engines.
//
// Inside a Transaction a failure (refusal included) marks the transaction
// failed, as Transaction::exec does: its commit() then rolls everything back.
// The forms on a connection string run in a transaction of their own and
// commit it (nested in the thread's open transaction for that connection
// string, if there is one).
#include "database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace tz {

using RecordValues = QList<std::pair<QString, DbValue>>; // column, value

// Column names compare without regard to case, as the database does.
// Sets a column, replacing the value it already has in the list.
void setRecordValue(RecordValues &values, const QString &column, const DbValue &value);
// The column's value; Null when the list lacks it.
DbValue recordValue(const RecordValues &values, const QString &column);

struct RecordResult {
    bool ok = false;
    int rowsAffected = 0;          // rows written (an update may match none)
    std::optional<int64_t> id;     // the identity given to an inserted row
    bool duplicate = false;        // a unique key refused the row
    // Why it failed, one text for every caller to show: "TABLE: reason". A
    // duplicate key gives the same text on both engines.
    QString error;
};

class RecordWriter {
public:
    // A table declared in SchemaRegistry (by name, without regard to case).
    explicit RecordWriter(const QString &table);

    // Inserts one row. No values: a row of the columns' defaults.
    RecordResult insert(Transaction &tx, const RecordValues &values) const;
    // Inserts many rows of the same columns (one Params per row, in the
    // order of `columns`) in as few statements as the engines take, with
    // every row checked as insert() checks one. rowsAffected counts the rows
    // written; no identities are read back. A refusal writes none of them.
    RecordResult insertMany(Transaction &tx, const QStringList &columns, const QList<Params> &rows) const;
    // Sets the values on the rows that match `where` (SQL with "?" bound to
    // `whereParams`, after the values). `where` must not be empty: an update
    // of every row is written as "1 = 1" on purpose.
    RecordResult update(Transaction &tx, const RecordValues &values, const QString &where,
                        const Params &whereParams) const;

    // The same on a connection string, each in a transaction of its own.
    RecordResult insert(const QString &connection, const RecordValues &values) const;
    RecordResult update(const QString &connection, const RecordValues &values, const QString &where,
                        const Params &whereParams) const;

private:
    QString m_table; // looked up at each write: areas may still be adding columns
};

} // namespace tz
