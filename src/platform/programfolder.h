#pragma once
// The program folder: where the settings files, layout files and the
// recovery file live. It is the executable's folder unless the environment
// variable TARNOZT_DIR names another one (tests, read-only installs); an
// installed program's default is its installation's state folder.
#include <QString>

namespace tz {

QString programFolder();
// The program folder of an executable in `executableFolder`, before the
// application object exists (the usage text): TARNOZT_DIR, else the
// installation's state folder, else the executable's own folder.
QString programFolderFor(const QString &executableFolder);
// For an executable installed in PREFIX/bin with its package's PREFIX/share/
// tarnozt beside it: the folder its settings live in by default,
// /var/lib/tarnozt under /usr, PREFIX/var/lib/tarnozt under any other prefix.
// Empty for an executable anywhere else (a build folder, a copied folder),
// whose own folder stays the program folder.
QString installedProgramFolder(const QString &executableFolder);
// The message for a program folder that holds no settings: where the program
// looked and how to make them. Empty when `folder` holds TarnoZT.ini (however
// it is written); a file there that leaves the database unconfigured is
// another case, the silent end of the start-up.
QString settingsMissingMessage(const QString &folder, const QString &executableFolder);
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
