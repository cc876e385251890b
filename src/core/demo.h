#pragma once
// A demo program folder: settings files pointing at an embedded SQLite
// database, the schema, and a little data to look at: customers in the
// accounting stand-ins, two norms, the parameters of two customers, article
// sheets, work orders of two customers with pieces and defects (one piece
// suspended), two operators with their station passwords, and the settings
// the inspection station reads (station name, metre counter, piece-number
// range, calibration file, label layout names, day log).
#include <QString>

namespace tz {

// Creates the demo in `dir` when it holds no TarnoZT.ini yet, with every
// table registered so far (the caller registers the areas first; data for
// columns no registered area declares is left out). An existing demo keeps
// its data; its database only gets the tables and columns it lacks. False
// with a message when something could not be made.
bool createDemoFolder(const QString &dir, QString *error = nullptr);

} // namespace tz
