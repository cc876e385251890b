#include "masterdata/schedaanagrafica.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;

void duePostazioniAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

// The record forms with a second workstation writing the same table on a
// connection of its own, its transaction held open while this one works.
class SchedaDuePostazioniTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&duePostazioniAree);
        PromptService::setCurrent(&m_prompt);
    }
    void TearDown() override
    {
        PromptService::setCurrent(nullptr);
        DbTest::TearDown();
    }
    // customer|article|description of every article.
    QStringList articoli()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE FROM KQ13_ARTICOLI "
                           u"ORDER BY KQ13_CODART, KQ13_DESCRIZIONE"_s));
        QStringList r;
        while (q.next())
            r << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2));
        return r;
    }
    ScriptedPromptService m_prompt;
};

// Two workstations duplicate onto the same new code: the second one, whose
// check ran while the first one was still writing, must find the first
// copy once it may write, and store none of its own.
TEST_P(SchedaDuePostazioniTest, DuplicaSulloStessoCodice)
{
    const ProfiloScheda *p = profiloScheda(u"FrmArt"_s);
    ASSERT_NE(p, nullptr);
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) "
                           u"VALUES (5, 'A1', 'Raso')"_s));
    }
    m_prompt.typeIn(u"B7"_s);
    // The first workstation writes its copy and has not committed yet.
    Transaction altrove(conn());
    ASSERT_TRUE(altrove.lockTable(p->tabella));
    ASSERT_TRUE(altrove.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) "
                             u"VALUES (5, 'B7', 'Altrove')"_s));
    const QString c = conn();
    std::thread seconda([&] {
        SchedaAnagrafica s(*p, c);
        if (s.carica()) {
            s.codice1 = u"5"_s;
            s.codice2 = u"A1"_s;
            s.cerca();
            s.duplicaRecord();
        }
        Database::closeThreadConnections();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(altrove.commit());
    seconda.join();
    EXPECT_EQ(articoli(), (QStringList{u"5|A1|Raso"_s, u"5|B7|Altrove"_s}));
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Articolo già presente. Impossibile duplicare"_s});
    EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(SchedaDuePostazioniTest);

} // namespace
} // namespace tz::masterdata
