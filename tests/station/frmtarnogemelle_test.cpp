// The twin command on the station form, on a database: the station itself
// loads each twin for its label.
#include "core/convert.h"
#include "core/sqlzt.h"
#include "labels/stampacartellino.h"
#include "station/comandidispo.h"
#include "station/finepezza/registrazione.h"
#include "station/frmtarno.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

void registraGemelleForm()
{
    registerStationComandiDispo();
    registerStationFinePezza();
    labels::registerLabelPrintSchema();
}

class FrmTarnoGemelleTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&registraGemelleForm);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        norma(u"N1"_s);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
    }
    void pezza(int prog, const DbValue &numero)
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, numero},
                                 {u"KQ02_MT_LORDI"_s, Amount(40)},
                                 {u"KQ02_PESO_NETTO"_s, Amount(12)},
                                 {u"KQ02_BAGNO"_s, u"B7"_s},
                                 {u"KQ02_SCELTA"_s, Amount(1)},
                                 {u"KQ02_N_DIFETTI"_s, Amount(0)},
                                 {u"KQ02_NUMDIFP"_s, Amount(0)},
                                 {u"KQ02_NUMDIFM"_s, Amount(0)},
                                 {u"KQ02_NUMDIFG"_s, Amount(0)},
                                 {u"KQ02_NUMDIFS"_s, Amount(0)},
                                 {u"KQ02_NUMDIFK"_s, Amount(0)}});
    }
    QString sosp(int prog)
    {
        return NullInTesto(Ritorno(u"SELECT KQ02_SOSP AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
                                   "AND KQ02_COD_PROG = ?"_s,
                                   {u"2600001"_s, Amount(prog)}, conn()));
    }
};

// A roll stored without a global number: the pair records no number for
// its first twin, which is still loaded for its label (by its place) and
// stored as printed; pressed again it is reprinted, never split into a
// third piece carrying the whole roll's metres.
TEST_P(FrmTarnoGemelleTest, AnUnnumberedRollIsLabelledAndSplitOnce)
{
    pezza(1, DbValue());
    FrmTarno *f = apriForm();
    ASSERT_TRUE(f);
    f->campi.imposta(0, u"2600001"_s);
    ASSERT_TRUE(f->cmdTrovaDispo_Click());
    ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
    f->cmdSdoppia_Click();
    EXPECT_EQ(sosp(1), u"S"_s) << prompt.messages().join(u"|"_s).toStdString();
    EXPECT_EQ(sosp(2), u"S"_s);
    // The roll shown again and pressed again.
    ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
    f->cmdSdoppia_Click();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s, {}, conn())), Amount(2))
        << prompt.messages().join(u"|"_s).toStdString();
}

TZ_INSTANTIATE_DB_TEST(FrmTarnoGemelleTest);

} // namespace
} // namespace tz
