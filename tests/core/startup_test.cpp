#include "core/formregistry.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

// A stand-in application window that closes itself as soon as it is shown.
QWidget *selfClosing(QStringList *log, const QString &name, const QString &argument)
{
    log->append(name + u':' + argument);
    auto *d = new QDialog;
    QTimer::singleShot(0, d, &QDialog::reject);
    return d;
}

struct StartupTest : testing::Test {
    test::ScratchFolder folder;
    QStringList opened;
    void configure(const QByteArray &tarno)
    {
        folder.write(QStringLiteral("TarnoZT.ini"), tarno);
        folder.write(QStringLiteral("x.db"), {}); // an empty SQLite database
        globals() = Globals();
    }
    void SetUp() override
    {
        for (const char *name : {"frmGestNorme", "FrmRitocchi"}) {
            const QString n = QString::fromLatin1(name);
            FormRegistry::instance().registerForm(n, [this, n](const QString &a) { return selfClosing(&opened, n, a); });
        }
    }
    void TearDown() override
    {
        FormRegistry::instance().unregister(QStringLiteral("frmGestNorme"));
        FormRegistry::instance().unregister(QStringLiteral("FrmRitocchi"));
    }
};

const QByteArray kConfigured = "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=x.db\r\n"
                               "[Ambiente]\r\nDitta=3\r\n[Varie]\r\nNoAna=S\r\n";

} // namespace

TEST_F(StartupTest, EndsSilentlyWithoutDatabaseOrCompany)
{
    const QByteArray unconfigured[] = {
        "",
        "[DataBase]\r\nConnessione=   \r\n[Ambiente]\r\nDitta=3\r\n",
        "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=x.db\r\n[Ambiente]\r\nDitta=0\r\n",
        "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=x.db\r\n[Ambiente]\r\nDitta=abc\r\n",
    };
    for (const QByteArray &ini : unconfigured) {
        configure(ini);
        EXPECT_EQ(mioMain(QStringLiteral("/NORME")), 0) << ini.constData();
    }
    EXPECT_TRUE(opened.isEmpty());
}

// No settings file at all is an installation not finished: the program says
// where it looked, on the error stream and in a box, and fails; a one-shot
// job, run by a script, only writes the line.
TEST_F(StartupTest, WithoutASettingsFileTheProgramSaysWhereItLookedAndFails)
{
    globals() = Globals();
    const struct {
        QString commandLine;
        int boxes;
    } cases[] = {{u"/NORME"_s, 1}, {u"/SETUPADMIN"_s, 1}, {u"/PrintEtic 12"_s, 0}};
    for (const auto &c : cases) {
        ScriptedPromptService prompts;
        testing::internal::CaptureStderr();
        EXPECT_EQ(mioMain(c.commandLine), 1) << c.commandLine.toStdString();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("manca TarnoZT.ini"), std::string::npos) << err;
        EXPECT_NE(err.find(folder.path().toStdString()), std::string::npos) << err;
        EXPECT_EQ(prompts.messages().size(), c.boxes) << c.commandLine.toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartupTest, OpensTheFormOfTheSwitch)
{
    configure(kConfigured);
    EXPECT_EQ(mioMain(QStringLiteral(" /norme ")), 0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmGestNorme:")});
    EXPECT_EQ(globals().CodiceDitta, 3);
    EXPECT_FALSE(globals().UtenteWindows.isEmpty());

    EXPECT_EQ(mioMain(QStringLiteral("/LAVORAZIONI")), 0);
    EXPECT_EQ(globals().ModoRitocchi, "Lavorazioni");
}

TEST_F(StartupTest, ASwitchWhoseApplicationIsNotBuiltFailsWithoutAWindow)
{
    configure(kConfigured);
    testing::internal::CaptureStderr();
    EXPECT_NE(mioMain(QStringLiteral("/IMBALLATRICE")), 0);
    EXPECT_NE(mioMain(QStringLiteral("/PrintEtic 12")), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/IMBALLATRICE"), std::string::npos);
    EXPECT_NE(err.find("/PrintEtic"), std::string::npos);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartupTest, AFormThatDeclinesToOpenEndsTheProgramQuietly)
{
    configure(kConfigured);
    FormRegistry::instance().registerForm(QStringLiteral("frmGestNorme"), [](const QString &) { return nullptr; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(mioMain(QStringLiteral("/NORME")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(StartupTest, ADatabaseThatDoesNotOpenEndsTheProgramWithAMessageNamingIt)
{
    configure("[DataBase]\r\nConnessione=Driver=QSQLITE;Database=tarnozt_TYPO.db\r\n"
              "[Ambiente]\r\nDitta=3\r\n[Varie]\r\nNoAna=S\r\n");
    ScriptedPromptService prompts;
    EXPECT_EQ(mioMain(QStringLiteral("/NORME")), 1);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Impossibile aprire il database.")));
    EXPECT_TRUE(prompts.lastMessage().contains(folder.file(QStringLiteral("tarnozt_TYPO.db"))))
        << prompts.lastMessage().toStdString();
    // Nothing was made in its place.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("tarnozt_TYPO.db"))));
    globals() = Globals();
}
