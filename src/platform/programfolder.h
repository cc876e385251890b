#pragma once
// The program folder: where the settings files, layout files and the
// recovery file live. It is the executable's folder unless the environment
// variable TARNOZT_DIR names another one (tests, read-only installs).
#include <QString>

namespace tz {

QString programFolder();
// Overrides the folder for this process (tests); an empty text restores the default.
void setProgramFolder(const QString &dir);
// Path of a file in the program folder found without regard to case: the
// existing file whose name matches, otherwise the folder plus the name as given.
QString programFile(const QString &name);
// The same lookup in any folder.
QString findFileNoCase(const QString &dir, const QString &name);

// Login name of the user who started the process; "Guest" when there is none.
QString loginName();

} // namespace tz
