#pragma once
// A LIKE that ignores letter case for every letter, for SQLite.
//
// SQLite's own LIKE folds only the ASCII letters: "CITTÀ" does not find
// "Città" there, while PostgreSQL's ILIKE finds it. Every connection to a
// SQLite file gets the function tz_ilike(value, pattern, escape), which
// Dialect::likeInsensitive uses, so that a typed search finds the same rows
// on both engines.
#include <QChar>
#include <QStringView>

struct sqlite3;

namespace tz {

// True when `valore` matches `modello`: % any run of characters, _ one
// character, `escape` before a character takes it literally; letters compare
// by their case-folded form. A pattern that ends with the escape matches
// nothing.
bool likeSenzaMaiuscole(QStringView valore, QStringView modello, QChar escape);

// Adds tz_ilike to the connection; false when SQLite refuses it.
bool registraLikeSqlite(sqlite3 *db);

} // namespace tz
