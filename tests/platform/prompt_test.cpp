// The prompt service and open transactions: a prompt keeps the user's
// transaction, and its locks, open for as long as it stays on screen.
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;

namespace {

class PromptInTransactionTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ZZ_ATTESA (ZZ_CHIAVE INTEGER PRIMARY KEY, ZZ_NOTA TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_ATTESA VALUES (1, 'prima')")));
    }
};

TEST_P(PromptInTransactionTest, APromptAskedForInsideATransactionIsCaught)
{
    ScriptedPromptService prompts;
    msgBox(QStringLiteral("prima"));
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        msgBox(QStringLiteral("dentro"));
        askYesNo(QStringLiteral("domanda"));
        PromptService::current().input(QStringLiteral("codice"));
        PromptService::current().saveFile(QStringLiteral("salva"));
        {
            Transaction inner(conn());
            msgBox(QStringLiteral("annidata"));
        }
        ASSERT_TRUE(tx.commit());
        msgBox(QStringLiteral("dopo")); // the transaction has ended
    }
    {
        // A transaction that could not begin leaves nothing open behind it.
        Transaction missing(QStringLiteral("Driver=QSQLITE;Database=") + m_folder->file(QStringLiteral("manca.db")));
        ASSERT_FALSE(missing.ok());
    }
    msgBox(QStringLiteral("fine"));

    QStringList caught;
    for (const auto &p : prompts.inTransaction)
        caught << p.kind + u':' + p.text;
    EXPECT_EQ(caught, (QStringList{QStringLiteral("message:dentro"), QStringLiteral("message:domanda"),
                                   QStringLiteral("input:codice"), QStringLiteral("save:salva"),
                                   QStringLiteral("message:annidata")}));
    // Caught, and still shown: a message the user never sees would be worse.
    EXPECT_EQ(prompts.shown.size(), 8);
}

TEST_P(PromptInTransactionTest, NoOtherWorkstationWaitsOnAPromptOnScreen)
{
    // Another workstation that writes while the prompt is on screen, and
    // would rather fail than wait on a lock.
    const QString name = QStringLiteral("zz-prompt-other");
    QSqlDatabase other = Database::openDedicated(conn(), name);
    ASSERT_TRUE(other.isOpen());
    QSqlQuery(other).exec(engine() == Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = 0")
                                                     : QStringLiteral("SET lock_timeout = '200ms'"));
    QList<bool> otherWrote;
    ScriptedPromptService prompts;
    prompts.whileShown = [&](const ScriptedPromptService::Shown &) {
        otherWrote << Query(other).exec(QStringLiteral("UPDATE ZZ_ATTESA SET ZZ_NOTA = ? WHERE ZZ_CHIAVE = 1"),
                                        {QStringLiteral("altra postazione")});
    };
    const struct {
        bool promptInside; // asked for before the commit
        bool otherWrites;
    } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        otherWrote.clear();
        prompts.inTransaction.clear();
        Transaction tx(conn());
        ASSERT_TRUE(tx.exec(QStringLiteral("UPDATE ZZ_ATTESA SET ZZ_NOTA = ? WHERE ZZ_CHIAVE = 1"), {"questa"}));
        if (c.promptInside)
            msgBox(QStringLiteral("Registrato"));
        ASSERT_TRUE(tx.commit());
        if (!c.promptInside)
            msgBox(QStringLiteral("Registrato"));
        EXPECT_EQ(otherWrote, QList<bool>{c.otherWrites}) << c.promptInside;
        // The one that would keep the other waiting is the one caught.
        EXPECT_EQ(prompts.inTransaction.size(), c.promptInside ? 1 : 0);
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

TZ_INSTANTIATE_DB_TEST(PromptInTransactionTest);

} // namespace

namespace {

// The file dialogs' filters in the dialog's own form for every caller: the
// older "desc|pattern" ones are turned over once, in the service, so the
// dialog never shows the raw text and hides every file.
TEST(PromptFileDialog, FiltersReachTheDialogInItsOwnForm)
{
    struct Case {
        const char *given;
        const char *shown;
    } cases[] = {
        {"File con Separatore di colonna (*.csv)|*.csv|Tutti i file (*.*)|*.*",
         "File con Separatore di colonna (*.csv);;Tutti i file (*.*)"},
        {"File pdf (*.pdf)|*.pdf", "File pdf (*.pdf)"},
        // A caption without its patterns gets them; ";" lists become blanks.
        {"Testi|*.txt;*.dat|Tutti|*.*", "Testi (*.txt *.dat);;Tutti (*.*)"},
        {"Formato Excel CSV (.csv)|*.csv", "Formato Excel CSV (.csv) (*.csv)"},
        // Already in the dialog's form, or no filter: unchanged.
        {"Excel (*.csv);;Tutti i file (*.*)", "Excel (*.csv);;Tutti i file (*.*)"},
        {"*.rtf", "*.rtf"},
        {"", ""},
    };
    ScriptedPromptService prompts;
    for (const Case &c : cases) {
        PromptService::current().saveFile(QStringLiteral("Salva"), QStringLiteral("/tmp/a.csv"),
                                          QString::fromUtf8(c.given));
        PromptService::current().openFile(QStringLiteral("Apri"), QStringLiteral("/tmp"), QString::fromUtf8(c.given));
        ASSERT_EQ(prompts.shown.size(), 2);
        EXPECT_EQ(prompts.shown[0].filter, QString::fromUtf8(c.shown)) << c.given;
        EXPECT_EQ(prompts.shown[1].filter, QString::fromUtf8(c.shown)) << c.given;
        prompts.shown.clear();
    }
}

// Where a file dialog opens: never the working folder. A bare name or no
// folder starts in the default folder until a file is chosen, then in the
// folder of the last file chosen; an absolute path stands.
TEST(PromptFileDialog, ABareNameStartsInTheDefaultOrTheLastFolder)
{
    QTemporaryDir export_, altra;
    PromptService::dimenticaUltimaCartella();
    PromptService::impostaCartellaIniziale([&] { return export_.path(); });
    ScriptedPromptService prompts;
    PromptService::current().saveFile(QStringLiteral("Salva"), QStringLiteral("magazzino.csv"));
    PromptService::current().openFile(QStringLiteral("Lega file"), QString(), QStringLiteral("File pdf (*.pdf)|*.pdf"));
    prompts.chooseFile(altra.filePath(QStringLiteral("scelto.pdf")));
    PromptService::current().openFile(QStringLiteral("Lega file"), QString());
    PromptService::current().saveFile(QStringLiteral("Salva"), QStringLiteral("Export.csv"));
    PromptService::current().saveFile(QStringLiteral("Salva"), QStringLiteral("/tmp/PL-1.csv"));
    QStringList dirs;
    for (const auto &s : prompts.shown)
        dirs << s.dir;
    EXPECT_EQ(dirs, (QStringList{export_.filePath(QStringLiteral("magazzino.csv")), export_.path(), export_.path(),
                                 altra.filePath(QStringLiteral("Export.csv")), QStringLiteral("/tmp/PL-1.csv")}));
    // A default folder that does not exist: the home folder, never "here".
    PromptService::dimenticaUltimaCartella();
    PromptService::impostaCartellaIniziale([] { return QStringLiteral("/non/esiste"); });
    EXPECT_EQ(PromptService::cartellaDialogo(QStringLiteral("a.csv")), QDir::home().filePath(QStringLiteral("a.csv")));
    PromptService::impostaCartellaIniziale({});
    PromptService::dimenticaUltimaCartella();
}

// The printer dialog that prints to a file hands the file over.
TEST(PromptFileDialog, PrintingToAFileNamesTheFile)
{
    ScriptedPromptService prompts;
    prompts.choosePrintFile(QStringLiteral("/tmp/mappe.pdf"));
    prompts.choosePrinter(QStringLiteral("Ufficio"));
    const auto file = PromptService::current().choosePrinter(QStringLiteral("Stampa mappatura"), QStringLiteral("X"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->stampante.isEmpty());
    EXPECT_EQ(file->file, QStringLiteral("/tmp/mappe.pdf"));
    const auto stampante = PromptService::current().choosePrinter(QStringLiteral("Stampa mappatura"), QStringLiteral("X"));
    ASSERT_TRUE(stampante);
    EXPECT_EQ(stampante->stampante, QStringLiteral("Ufficio"));
    EXPECT_TRUE(stampante->file.isEmpty());
}

} // namespace
