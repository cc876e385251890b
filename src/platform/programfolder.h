#pragma once
// The program folder: where the settings files, layout files and the
// recovery file live. It is the executable's folder unless the environment
// variable TARNOZT_DIR names another one (tests, read-only installs); an
// installed program's default is its installation's state folder.
#include <QString>

namespace tz {

QString programFolder();
// For an executable installed in PREFIX/bin with its package's PREFIX/share/
// tarnozt beside it: the folder its settings live in by default,
// /var/lib/tarnozt under /usr, PREFIX/var/lib/tarnozt under any other prefix.
// Empty for an executable anywhere else (a build folder, a copied folder),
// whose own folder stays the program folder.
QString installedProgramFolder(const QString &executableFolder);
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
