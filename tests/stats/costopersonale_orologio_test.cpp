// The clock grid of the personnel cost form ("Calcola"): the clock minutes
// and ordinary cost of each department and operator of the period.
#include "stats/costofixture.h"
#include "stats/frmstatpers.h"

#include "platform/ui/prompt.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

class CostoOrologioDb : public costotest::CostoFixture {};

// A clock read that fails is no grid: neither the groups read before the
// failure nor an empty grid are the period's clock minutes, and the
// message says so. The clock rows are put behind a view whose rows of one
// badge cannot be summed on SQLite (a sum past what it holds) or computed
// on PostgreSQL (a division by zero).
TEST_P(CostoOrologioDb, LetturaFallitaAMetaNessunaGriglia)
{
    const bool postgres = Database::dialect(conn()).isPostgres();
    // A second clock row of E10 (department 10, after department 1's groups).
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00005', ?, 100)"_s,
         {DbValue(QDate(2025, 1, 7))});
    const struct {
        const char *nome;
        bool guasta;
    } casi[] = {{"every row read", false}, {"the rows of one badge fail", true}};
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.guasta) {
            const QString errore = postgres ? u"KQ24_TEMPOTOT / (LENGTH(KQ24_BADGE) * 0)"_s
                                            : u"9223372036854775807 + LENGTH(KQ24_BADGE) * 0"_s;
            exec(u"ALTER TABLE KQ24_CTIME RENAME TO KQ_VERA"_s);
            exec(u"CREATE VIEW KQ24_CTIME AS SELECT KQ24_BADGE, KQ24_DATA, KQ24_TEMPO2, CASE WHEN KQ24_BADGE = "
                 "'00005' THEN %1 ELSE KQ24_TEMPOTOT END AS KQ24_TEMPOTOT FROM KQ_VERA"_s.arg(errore));
        }
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        f.cmdCalcola_Click();
        if (c.guasta) {
            exec(u"DROP VIEW KQ24_CTIME"_s);
            exec(u"ALTER TABLE KQ_VERA RENAME TO KQ24_CTIME"_s);
            EXPECT_EQ(f.griglia()->rowCount(), 0);
            EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere le timbrature del periodo."_s);
            continue;
        }
        QStringList e10;
        for (int r = 0; r < f.griglia()->rowCount(); ++r)
            if (f.griglia()->item(r, 1)->text() == u"E10"_s)
                for (int col = 0; col < 5; ++col)
                    e10 << f.griglia()->item(r, col)->text();
        EXPECT_EQ(e10, (QStringList{u"10"_s, u"E10"_s, u"0,1"_s, u"600"_s, u"60"_s}));
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
    globals().StringaConnessione = principale;
}

TZ_INSTANTIATE_DB_TEST(CostoOrologioDb);

} // namespace
