// The prompt service and open transactions: a prompt keeps the user's
// transaction, and its locks, open for as long as it stays on screen.
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QSqlQuery>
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
