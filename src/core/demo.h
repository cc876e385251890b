#pragma once
// A demo program folder: settings files pointing at an embedded SQLite
// database, the schema, and a little data to look at: customers in the
// accounting stand-ins, two norms, the parameters of two customers, article
// sheets, work orders of two customers with pieces and defects (one piece
// suspended), two operators with their station passwords, and the settings
// the inspection station reads (station name, metre counter, piece-number
// range, calibration file, day log; core/demostazione.h).
//
// This is the frame: the areas above the core bring their own parts (the
// packing lists, the delivery notes, the invoicing month and the accounting
// package's side of the invoicing customers, the label layouts...), which
// their registration adds and the frame writes in turn (core/demoparti.h).
// The demo program then runs the makers of the areas that work on the
// finished folder (app/demo_main.cpp).
#include <QString>

namespace tz {

// The demo's rows, in one transaction, into the tables of a database that
// holds every registered table (empty): what createDemoFolder puts into its
// SQLite file, and what the tests put on either engine. Dates are relative
// to today. False with a message when the transaction failed.
bool scriviDatiDemo(const QString &connectionString, QString *error = nullptr);

// Creates the demo in `dir` when it holds no TarnoZT.ini yet, with every
// table registered so far (the caller registers the areas first; data for
// columns no registered area declares is left out). An existing demo keeps
// its data; its database only gets the tables and columns it lacks. False
// with a message when something could not be made. `fattaOra`, when given,
// tells whether the demo was made by this call.
//
// `connessione` empty: the database is the folder's SQLite file
// tarnozt.db, made anew. Otherwise it is the database that connection
// string names (a PostgreSQL server's, "Driver=QPSQL;Server=...;
// Database=..."), which must exist and hold no work orders yet: the demo
// makes its tables there, writes its rows and names it in TarnoZT.ini.
bool createDemoFolder(const QString &dir, QString *error = nullptr, const QString &connessione = {},
                      bool *fattaOra = nullptr);

// The connection string of the demo database createDemoFolder made in
// `dir` with `connessione` (the absolute SQLite path when it is empty).
QString connessioneDemo(const QString &dir, const QString &connessione = {});

} // namespace tz
