#include "platform/programfolder.h"
#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <time.h>

using namespace tz;
using namespace Qt::StringLiterals;

// An installed program finds its settings in the installation's state
// folder; one run from a build or a copied folder keeps its own folder.
TEST(ProgramFolder, InstalledExecutableDefaultsToTheStateFolder)
{
    QTemporaryDir root;
    const QString prefix = root.path() + QStringLiteral("/opt");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/tarnozt")));
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/build")));
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/copia/bin")));
    const struct {
        QString exe;
        QString expected;
    } cases[] = {
        {prefix + QStringLiteral("/bin"), prefix + QStringLiteral("/var/lib/tarnozt")},
        {prefix + QStringLiteral("/bin/"), prefix + QStringLiteral("/var/lib/tarnozt")},
        {root.path() + QStringLiteral("/build"), {}},
        {root.path() + QStringLiteral("/copia/bin"), {}}, // no package beside it
    };
    for (const auto &c : cases)
        EXPECT_EQ(installedProgramFolder(c.exe), c.expected) << c.exe.toStdString();
}

// A program folder without TarnoZT.ini gets a message saying where the
// program looked and how to make the settings; one holding the file, in any
// case of its name, gets none (an empty file there is the start-up's silent
// end, not this). The guide named is the installation's own when installed.
TEST(ProgramFolder, AFolderWithoutSettingsIsSaidWhereAndHow)
{
    QTemporaryDir root;
    const QString prefix = root.path() + QStringLiteral("/opt");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/tarnozt")));
    const QString vuota = root.path() + QStringLiteral("/vuota");
    const QString conIni = root.path() + QStringLiteral("/impostata");
    ASSERT_TRUE(QDir().mkpath(vuota));
    ASSERT_TRUE(QDir().mkpath(conIni));
    QFile ini(conIni + QStringLiteral("/tarnozt.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly)); // empty: present all the same
    ini.close();
    const QString assente = root.path() + QStringLiteral("/assente");
    const QString guidaInstallata = prefix + QStringLiteral("/share/doc/tarnozt/docs/install.md");
    const struct {
        QString folder, exe;
        QStringList said; // empty: no message
    } cases[] = {
        {vuota,
         root.path(),
         {u"manca TarnoZT.ini"_s, vuota, u"docs/install.md"_s, u"tarnozt-demo"_s, u"TARNOZT_DIR"_s}},
        {assente, prefix + QStringLiteral("/bin"), {assente, u"non esiste"_s, guidaInstallata}},
        {conIni, root.path(), {}},
    };
    for (const auto &c : cases) {
        const QString m = settingsMissingMessage(c.folder, c.exe);
        EXPECT_EQ(m.isEmpty(), c.said.isEmpty()) << c.folder.toStdString();
        for (const QString &s : c.said)
            EXPECT_TRUE(m.contains(s)) << m.toStdString() << " lacks " << s.toStdString();
    }
}

// A settings file looked up without regard to case is found as the folder
// stands now: a listing kept from an earlier look-up never hides a file
// added, renamed or removed since, in a folder untouched for a long time as
// much as in one just changed.
TEST(ProgramFolder, LookupWithoutCaseFollowsTheFolderAsItChanges)
{
    QTemporaryDir root;
    const QString dir = root.path();
    // The folder as a mill's program folder is: last changed long ago.
    auto invecchia = [&] {
        const timespec ieri{::time(nullptr) - 86400, 0};
        const timespec tempi[2] = {ieri, ieri};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir).constData(), tempi, 0), 0);
    };
    auto crea = [&](const QString &nome) {
        QFile f(dir + u'/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString cercato = QStringLiteral("Zerirad.ini");
    struct Passo {
        const char *cosa;
        std::function<void()> cambia;
        QString atteso;
    };
    const Passo passi[] = {
        {"missing", [] {}, cercato},
        {"added", [&] { crea(QStringLiteral("ZERIRAD.INI")); }, QStringLiteral("ZERIRAD.INI")},
        {"renamed", [&] { QDir(dir).rename(QStringLiteral("ZERIRAD.INI"), QStringLiteral("ZeriRad.Ini")); },
         QStringLiteral("ZeriRad.Ini")},
        {"removed", [&] { QFile::remove(dir + QStringLiteral("/ZeriRad.Ini")); }, cercato},
        {"added again", [&] { crea(QStringLiteral("zeriRAD.ini")); }, QStringLiteral("zeriRAD.ini")},
    };
    for (const Passo &p : passi) {
        p.cambia();
        EXPECT_EQ(findFileNoCase(dir, cercato), dir + u'/' + p.atteso) << p.cosa << ", folder just changed";
        invecchia();
        EXPECT_EQ(findFileNoCase(dir, cercato), dir + u'/' + p.atteso) << p.cosa << ", folder left alone";
        EXPECT_EQ(findFileNoCase(dir, cercato), dir + u'/' + p.atteso) << p.cosa << ", asked again";
    }
}
