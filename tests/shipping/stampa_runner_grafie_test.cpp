// The packing-list runner on both engines with a work order kept under both
// spellings of its number ("2400001" and "2400001 ", two work orders).
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "stampatest.h"

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class RunnerPLGrafieTest : public test::StampaDbTest {};

// The note summary of the demo stage takes each piece once, in the place
// of the work order of its own spelling.
TEST_P(RunnerPLGrafieTest, TheNoteSummaryTakesEachPieceOnce)
{
    const Amount id = lista(u"9"_s, u"2024"_s, u"2400001"_s, {1, 2});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s, {u"macchia"_s, Amount(1)},
                          conn()));
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400001 "_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001 "_s}, {u"KQ02_COD_PROG"_s, Amount(7)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(999)}, {u"KQ02_COMMENTO"_s, u"buco"_s},
                             {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA2 = ? WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
                          {u"2"_s}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.selezionaOpstb(0);
    f.setBox(u"OpFct2b"_s, 1);
    test::LayoutFintoPL l;
    l.sectionNamed(u"GroupFooter1"_s).addField(u"RNP1"_s, {0, 0, 5000, 200}).visible = false;
    ConfiguraReportPL(id, l, {}, {}, f, servizi);
    EXPECT_EQ(f.par.txtNotePezze, u"101 - macchia\r999 - buco\r"_s);
    EXPECT_EQ(l.tryGet(u"RNP1"_s, u"Height"_s).toInt(), 2 * 280);
    EXPECT_EQ(f.par.cmbLingua.nuova, 2);
}

TZ_INSTANTIATE_DB_TEST(RunnerPLGrafieTest);

} // namespace
} // namespace tz::pl
