#pragma once
// The one place a database's failure becomes the text a user reads: what
// happened in Italian, then the engine's own text (English, as SQLite,
// PostgreSQL or an ODBC driver gave it) in brackets as the detail, for
// whoever looks into it. The kind is told by the engine's code (SQLite's
// result code, PostgreSQL's or ODBC's SQLSTATE), never by its wording: a
// full disk, a read-only or damaged file, a database busy with another
// workstation, a duplicate key, a missing value, a broken connection.
// Every Query, Transaction and customer database reports its errors
// through it, so callers that add "Salvataggio non riuscito: " in front
// show Italian throughout.
#include <QSqlError>
#include <QString>

namespace tz {

// "Disco pieno: il database non può crescere (database or disk is full)";
// a failure of no known kind: "Errore del database (<engine text>)".
QString testoErroreDb(const QSqlError &errore);
// The same from a code and the engine's text, for failures met without a
// QSqlError (a connection that would not open).
QString testoErroreDb(const QString &codice, const QString &testoMotore);

} // namespace tz
