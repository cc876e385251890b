#pragma once
// A demo program folder: settings files pointing at an embedded SQLite
// database, the schema, and a little data to look at.
#include <QString>

namespace tz {

// Creates the demo in `dir` when it holds no TarnoZT.ini yet; leaves an
// existing one alone. False with a message when something could not be made.
bool createDemoFolder(const QString &dir, QString *error = nullptr);

} // namespace tz
