#pragma once
// The files of the program's SQLite databases: the database file itself and
// the companions SQLite keeps beside it ("-wal", "-shm", "-journal", "-mj...").
//
// SQLite's locks are POSIX record locks, and the system drops every lock a
// process holds on a file as soon as the process closes any descriptor of
// that file, whoever opened it. A file dialog guessing a type from the
// contents, a copy, a hash or an attachment that opens one of these files
// for a moment leaves the program's own connections without locks: the
// next process that opens and closes the database then deletes the WAL the
// program is still writing, and committed work is gone. So no part of the
// program other than SQLite opens them; whatever handles files of a folder
// asks here first, by name only (a stat at most, never an open).
#include <QString>

namespace tz {

// Records a SQLite database file the program opens; the database layer
// calls it for every SQLite connection it opens.
void registraFileDatabase(const QString &path);

// True when `path` is a database file the program has opened (or one of its
// companions), however it is spelt: relative, through a symbolic link.
bool eFileDatabase(const QString &path);

// What a refusal says: "<path> è un file del database del programma".
QString testoFileDatabase(const QString &path);

} // namespace tz
