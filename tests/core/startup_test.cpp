#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDialog>
#include <QDir>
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
        folder.write(QStringLiteral("x.db"), {}); // an empty SQLite database, then its structure
        registerCoreArea();
        QStringList errors;
        EXPECT_TRUE(SchemaRegistry::instance().ensure(database(), {}, &errors)) << errors.join(u'\n').toStdString();
        globals() = Globals();
    }
    QString database() const { return QStringLiteral("Driver=QSQLITE;Database=") + folder.file(QStringLiteral("x.db")); }
    void esegui(const QString &sql)
    {
        Query q(database());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().toStdString();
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
    // Set-up and the about box too: without a database nothing opens at all.
    const QString commandLines[] = {u"/NORME"_s, u"/SETUPADMIN"_s, u"/NOTHING"_s, u""_s};
    for (const QByteArray &ini : unconfigured) {
        for (const QString &line : commandLines) {
            configure(ini);
            testing::internal::CaptureStderr();
            EXPECT_EQ(mioMain(line), 0) << ini.constData() << ' ' << line.toStdString();
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << line.toStdString();
        }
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

// A settings file that is there but cannot be read (a folder of that name,
// a share that refuses it) is no file holding nothing: the workplace would
// run with the wrong accounting package and no statistics folder. The
// program names it and fails; a one-shot job only writes the line.
TEST_F(StartupTest, ASettingsFileThatCannotBeReadIsNamedAndTheProgramFails)
{
    const struct {
        QString commandLine;
        int boxes;
    } cases[] = {{u"/NORME"_s, 1}, {u"/SETUPADMIN"_s, 1}, {u"/PrintEtic 12"_s, 0}};
    for (const auto &c : cases) {
        configure(kConfigured);
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("zerirad.ini")));
        ScriptedPromptService prompts;
        testing::internal::CaptureStderr();
        EXPECT_EQ(mioMain(c.commandLine), 1) << c.commandLine.toStdString();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Impossibile leggere le impostazioni"), std::string::npos) << err;
        EXPECT_NE(err.find(folder.file(u"zerirad.ini"_s).toStdString()), std::string::npos) << err;
        EXPECT_EQ(prompts.messages().size(), c.boxes) << c.commandLine.toStdString();
        Database::closeThreadConnections();
    }
    EXPECT_TRUE(opened.isEmpty());
    globals() = Globals();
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

// A file that opens but whose structure cannot be read (not a database at
// all: a settings file or an old archive named by mistake) is no structure
// to complete: the message says the database could not be read, with the
// engine's reason, and sends nobody to the set-up to complete it.
TEST_F(StartupTest, ADatabaseWhoseStructureCannotBeReadIsSaidSo)
{
    configure(kConfigured);
    Database::closeThreadConnections();
    folder.write(QStringLiteral("x.db"), QByteArray(4096, 'x'));
    ScriptedPromptService prompts;
    EXPECT_EQ(mioMain(QStringLiteral("/NORME")), 1);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Impossibile leggere la struttura del database. (")))
        << prompts.lastMessage().toStdString();
    EXPECT_FALSE(prompts.lastMessage().contains(QStringLiteral("Completarla"))) << prompts.lastMessage().toStdString();
    Database::closeThreadConnections();
    globals() = Globals();
}

// A database that lacks part of the structure (the save count's triggers
// dropped, a column or a table of an older release) ends every workplace
// with a message listing what is missing and where to complete it; the
// set-up, where it is completed, still opens.
TEST_F(StartupTest, AnIncompleteStructureEndsTheWorkplaceSayingWhatIsMissing)
{
    struct Caso {
        const char *cosa;
        QStringList sql;      // what the older database lacks
        QStringList mancanti; // as the message lists it
    };
    const Caso casi[] = {
        {"complete", {}, {}},
        {"save count's triggers",
         {QStringLiteral("DROP TRIGGER TZ_KQ02_VERSIONE"), QStringLiteral("DROP TRIGGER TZ_KQ03_VERSIONE_UPD")},
         {QStringLiteral("trigger TZ_KQ02_VERSIONE su KQ02_PEZZE"),
          QStringLiteral("trigger TZ_KQ03_VERSIONE_UPD su KQ03_DIFETTI")}},
        {"a column", {QStringLiteral("ALTER TABLE KQ02_PEZZE DROP COLUMN KQ02_RECUPERO")},
         {QStringLiteral("colonna KQ02_PEZZE.KQ02_RECUPERO")}},
        {"a table", {QStringLiteral("DROP TABLE KQ11_NORME")}, {QStringLiteral("tabella KQ11_NORME")}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        configure(kConfigured);
        for (const QString &sql : c.sql)
            esegui(sql);
        opened.clear();
        ScriptedPromptService prompts;
        EXPECT_EQ(mioMain(QStringLiteral("/NORME")), c.mancanti.isEmpty() ? 0 : 1);
        if (c.mancanti.isEmpty()) {
            EXPECT_EQ(opened, QStringList{QStringLiteral("frmGestNorme:")});
            EXPECT_TRUE(prompts.messages().isEmpty());
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(prompts.messages(), QStringList{messaggioStrutturaIncompleta(c.mancanti)});
        }
        Database::closeThreadConnections();
    }
    EXPECT_EQ(messaggioStrutturaIncompleta({QStringLiteral("trigger TZ_KQ02_VERSIONE su KQ02_PEZZE")}),
              QStringLiteral("La struttura del database non è completa:\n- trigger TZ_KQ02_VERSIONE su KQ02_PEZZE\n\n"
                             "Completarla prima di lavorare: impostazione database (/SETUPADMIN), scheda "
                             "\"Strumenti \", \"Completa struttura database\"."));
    QStringList tanti;
    for (int i = 0; i < 15; ++i)
        tanti << QStringLiteral("tabella T%1").arg(i);
    EXPECT_TRUE(messaggioStrutturaIncompleta(tanti).contains(QStringLiteral("- tabella T11\n... e altri 3")));
    globals() = Globals();
}

