#pragma once
// A demo program folder: settings files pointing at an embedded SQLite
// database, the schema, and a little data to look at: customers in the
// accounting stand-ins, two norms, the parameters of two customers, article
// sheets, work orders of two customers with pieces and defects (one piece
// suspended), two operators with their station passwords, the accounting
// package's side of two invoicing customers with a month of delivered work
// to invoice and a few due dates, and the settings
// the inspection station reads (station name, metre counter, piece-number
// range, calibration file, label layout names, day log).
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
// with a message when something could not be made.
bool createDemoFolder(const QString &dir, QString *error = nullptr);

} // namespace tz
