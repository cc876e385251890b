// The pieces per operator.
#include "reports/defects/riep1_pzope.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// Rows as the print form orders them: operator, work order, piece.
std::unique_ptr<RowSource> riep1PzOpeRighe()
{
    const QDate d1(2026, 3, 2), d2(2026, 3, 3);
    // The values stand in the order of the column names below. Operator and date are DbValues so
    // that the first row can leave both null.
    auto riga = [](const DbValue &op, const DbValue &data, const char *dispo, int prog, int num, const char *mac,
                   double metri, const char *scelta, const char *bagno) {
        return std::vector<DbValue>{op, data, DbValue(QString::fromUtf8(dispo)), DbValue(prog), DbValue(num),
                                    DbValue(QString::fromUtf8(mac)), DbValue(metri), DbValue(QString::fromUtf8(scelta)),
                                    DbValue(QString::fromUtf8(bagno))};
    };
    // The date 02/03 occurs for ROSSI under both work orders with 03/03 between them, so equal
    // dates are not adjacent.
    return memoryRows({u"KQ02_OPERATORE_KQ06"_s, u"KQ02_DATA_LAV"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s,
                       u"KQ02_NUM_PEZZA"_s, u"KQ02_MACCHINA"_s, u"KQ02_MT_LORDI"_s, u"KQ02_SCELTA"_s, u"KQ02_BAGNO"_s},
                      {riga(DbValue(), DbValue(), "2600001", 1, 7001, "Z1", 50.5, "1", "B1"),
                       riga(DbValue(u"ROSSI"_s), DbValue(d1), "2600001", 2, 7002, "Z1", 61, "1", "B1"),
                       riga(DbValue(u"ROSSI"_s), DbValue(d2), "2600001", 3, 7003, "Z2", 48.25, "2", "B2"),
                       riga(DbValue(u"ROSSI"_s), DbValue(d1), "2600002", 1, 7004, "Z1", 70, "1", "B7")});
}

// No database is needed here: stampa() feeds the fixed rows to a new layout at each call. A test
// that wants other settings writes them into the folder first.
class Riep1PzOpe : public testing::Test {
protected:
    void SetUp() override { globals().PiePagina = u"Stampato da Prova"_s; }
    void TearDown() override { globals() = Globals{}; }
    Document stampa()
    {
        ActPzOpe r;
        r.moduloStampa = ModuloStampa{{true, u"PZOPE - Riepilogo Pezze per Operatore"_s}, {}, {}};
        const RunResult esito = r.run(riep1PzOpeRighe());
        EXPECT_TRUE(esito.ok) << esito.error.toStdString();
        return r.document();
    }
    test::ScratchFolder folder;
};

} // namespace

TEST_F(Riep1PzOpe, OperatorsThenDatesAsTheyComeWithTheProgressive)
{
    const Document doc = stampa();
    // No operator first, under a header that shows nothing; a date that
    // comes back heads a new block.
    EXPECT_EQ(texts(doc, u"Field68"_s), (QStringList{u"ROSSI"_s}));
    // Three dates for four blocks: the row without operator has no date either, so its block
    // prints an empty one.
    EXPECT_EQ(texts(doc, u"Field75"_s), (QStringList{u"02/03/2026"_s, u"03/03/2026"_s, u"02/03/2026"_s}));
    EXPECT_EQ(texts(doc, u"Label1"_s).size(), 4); // one caption row per date block
    // By default the number shown is the progressive within the work order, which starts again at
    // 1 with 2600002.
    EXPECT_EQ(texts(doc, u"KQ02_COD_PROG"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_pzope.txt"_s), dump(doc)));
}

TEST_F(Riep1PzOpe, GlobalPieceNumbersWithIdPezzaGenerale)
{
    // The setting has to be on disk before stampa() builds and runs the layout. With it the same
    // field, KQ02_COD_PROG, shows the value of KQ02_NUM_PEZZA: the first piece prints as 7001
    // instead of 1.
    folder.write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    EXPECT_EQ(texts(stampa(), u"KQ02_COD_PROG"_s), (QStringList{u"7001"_s, u"7002"_s, u"7003"_s, u"7004"_s}));
}
