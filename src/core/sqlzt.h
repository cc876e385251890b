#pragma once
// The query helpers through which the whole program reads single values and
// short lists, counts rows and runs statements.
//
// Contracts every caller relies on:
// - Values always travel as bound parameters ("?" in the SQL text, `params`
//   in order); the SQL text itself is the caller's and runs unchanged.
// - They run on the main connection (the global StringaConnessione) unless a
//   connection string is given; an empty `connection` means the main one.
//   They use the thread's shared connection (Database::shared). Outside a
//   transaction a statement run through them commits on its own at once;
//   while a Transaction is open on the thread for the same connection string
//   they run inside it: they read its uncommitted rows, and what they write
//   commits or rolls back with it. A statement of theirs that fails there
//   fails alone and leaves the transaction as it was.
// - They never show a message and never throw. The plain forms give a
//   neutral result on failure (the empty text, 0, False); the *Checked forms
//   tell a failure (std::nullopt) apart from "no row".
// - The scalar and list helpers read the column named "Ritorno", matched
//   without regard to case ("AS RITORNO", "as ritorno"); a statement without
//   it counts as a failure.
#include "platform/dbvalue.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

// Column "Ritorno" of the first row, in the column's own type (an amount
// column gives an Amount, a date column a date-time). No row, a Null value
// and a failure all give the empty text (not Null).
DbValue Ritorno(const QString &sql, const Params &params = {}, const QString &connection = {});
// As Ritorno, but std::nullopt when the statement fails (or has no column
// "Ritorno"), and a Null value for no row or a Null value.
std::optional<DbValue> RitornoChecked(const QString &sql, const Params &params = {},
                                      const QString &connection = {});

// As Ritorno, on the second database: the connection string of key
// "ConnessioneBis" of section [DataBase] of TarnoZT.ini in the program
// folder, read at every call. A missing or empty key gives the empty text
// (std::nullopt for the checked form) without trying to connect.
DbValue RitornoBis(const QString &sql, const Params &params = {});
std::optional<DbValue> RitornoBisChecked(const QString &sql, const Params &params = {});
// The second database's connection string as the settings give it now ("" when none).
QString ConnessioneBis();
// The same, std::nullopt when TarnoZT.ini stands but cannot be read: a
// second database the settings cannot tell is not one they leave unset.
std::optional<QString> ConnessioneBisLetta();

// The non-Null values of column "Ritorno" of all rows, in the statement's
// order, as text (numbers and dates by the regional settings), joined by
// `separator`. A separator is put only after a gathered text that is not
// blank, so the result never begins with one. No row or failure: "".
QString ElencoRitorno(const QString &sql, const QString &separator, const Params &params = {},
                      const QString &connection = {});
// As ElencoRitorno, leaving out every value whose NullInTesto text is "0".
QString ElencoRitornoNoZero(const QString &sql, const QString &separator, const Params &params = {},
                            const QString &connection = {});
// The checked forms: std::nullopt on failure, "" for no row.
std::optional<QString> ElencoRitornoChecked(const QString &sql, const QString &separator,
                                            const Params &params = {}, const QString &connection = {});
std::optional<QString> ElencoRitornoNoZeroChecked(const QString &sql, const QString &separator,
                                                  const Params &params = {},
                                                  const QString &connection = {});

// The exact number of rows of the statement's result; 0 on failure (the same
// as an empty result), capped at the 32-bit maximum. A SELECT is counted by
// the database without fetching its rows.
int32_t ContaRecord(const QString &sql, const Params &params = {}, const QString &connection = {});
// As ContaRecord, std::nullopt on failure.
std::optional<int64_t> ContaRecordChecked(const QString &sql, const Params &params = {},
                                          const QString &connection = {});

// Runs a statement (insert, update, delete, create, drop), committed at once
// (or with the transaction open on the thread, see above). True when it ran,
// also when it changed no row; False when it failed.
bool EseguiSql(const QString &sql, const Params &params = {}, const QString &connection = {});
// As EseguiSql, giving the number of rows the statement changed; std::nullopt
// when it failed.
std::optional<int64_t> EseguiSqlRighe(const QString &sql, const Params &params = {},
                                      const QString &connection = {});

// A date as an SQL literal with a blank on each side, to be placed in SQL
// text. With the dialect "SQL" (exactly, case counts) the literal of the
// database engine of `connection` (the main one when empty):
// " '20240315' " on PostgreSQL, " '2024-03-15 00:00:00' " on SQLite. Any
// other dialect text gives " #03/15/2024# ". The time of day is left out.
// Prefer a bound parameter wherever the SQL is written in code.
QString DataSql(const QDateTime &date, const QString &dialect, const QString &connection = {});
QString DataSql(QDate date, const QString &dialect, const QString &connection = {});

// The distinct machines (KQ02_MACCHINA) that worked the pieces of a work
// order, ordered, joined by ", "; the code is compared without its leading
// and trailing blanks (the pieces' code as stored, or with the one blank an
// importer leaves). Of a work order kept under both spellings ("2400001"
// and "2400001 ", two work orders) the pieces of the one the code names as
// its row stores it (the blank kept). A piece with no machine is an empty
// entry, first. No piece or a failure: "".
QString MacchineDispo(const QString &workOrder, const QString &connection = {});
// As MacchineDispo, std::nullopt when the read fails ("" for no piece): for
// a document that must not print the stations of a work order as none.
std::optional<QString> MacchineDispoChecked(const QString &workOrder, const QString &connection = {});

} // namespace tz
