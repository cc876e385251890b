#include "platform/programfolder.h"
#include "support/qtprint.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;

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
