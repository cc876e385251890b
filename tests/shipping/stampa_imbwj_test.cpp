// The packing-list runner's packaging note in gross metres: with [PL]
// PLIMBWJ "S" and the box ticked, the note of the list prints after the
// list, once per list, on the runner's database.
#include "core/settings.h"
#include "reports/packinglist/registrazionepl.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "stampatest.h"

#include "core/formregistry.h"

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class RunnerImbWJTest : public test::StampaDbTest {
protected:
    void SetUp() override
    {
        StampaDbTest::SetUp();
        reports::packinglist::registerPackingListLayouts();
        servizi.creaLayout = [this](const QString &classe) -> std::unique_ptr<rpt::Report> {
            creati << classe;
            if (classe == u"actPLImbWJ"_s)
                return FormRegistry::instance().createLayout(classe);
            return costruiti.contains(classe) ? std::make_unique<test::LayoutFintoPL>() : nullptr;
        };
    }
};

TEST_P(RunnerImbWJTest, LaNotaDImballoDellaListaDopoLaLista)
{
    const Amount id = lista(u"245"_s, u"2024"_s, u"2400001"_s, {1, 2, 3});
    lista(u"246"_s, u"2024"_s, u"2400001"_s, {4});
    m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPLIMBWJ=S\r\n[Zerirad]\r\nIdPezza=generale\r\n");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setBox(u"chkLPIMB"_s, 1);
    for (int volta = 0; volta < 2; ++volta) {
        test::LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
    }
    EXPECT_EQ(creati.filter(u"actPLImbWJ"_s).size(), 1);
    EXPECT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s, u"preview"_s}));
    ASSERT_GE(sink.calls.size(), 2u);
    const rpt::Document &nota = sink.calls[1].document;
    EXPECT_EQ(rpt::texts(nota, u"Field41"_s), QStringList{u"245"_s});
    EXPECT_EQ(rpt::texts(nota, u"npezze"_s), QStringList{u"3"_s});
    EXPECT_EQ(rpt::texts(nota, u"sped"_s), QStringList{u"SPEDIRE: 3 pezze"_s});
    EXPECT_EQ(rpt::texts(nota, u"Fpezza2"_s), (QStringList{u"101"_s, u"102"_s, u"103"_s}));
    EXPECT_EQ(rpt::texts(nota, u"Field53"_s), (QStringList{u"C1"_s, u"C2"_s, u"C3"_s}));
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.messages().join(u'|').toStdString();
}

// A note that could not be printed (its stations cannot be read) is said
// and stays to print: the next print of the list prints it, where marked
// as printed it would never come again for that list.
TEST_P(RunnerImbWJTest, UnaNotaNonStampataSiStampaAllaStampaSeguente)
{
    const Amount id = lista(u"245"_s, u"2024"_s, u"2400001"_s, {1, 2, 3});
    m_folder->write(u"zerirad.ini"_s, "[PL]\r\nPLIMBWJ=S\r\n");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setBox(u"chkLPIMB"_s, 1);
    for (const char *rinomina : {"KQ02_MACCHINA TO KQ02_ALTRO", "KQ02_ALTRO TO KQ02_MACCHINA"}) {
        SCOPED_TRACE(rinomina);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN "_s + QString::fromLatin1(rinomina)))
            << q.lastError().toStdString();
        test::LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
    }
    EXPECT_EQ(creati.filter(u"actPLImbWJ"_s).size(), 2);
    ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s, u"preview"_s}));
    EXPECT_EQ(rpt::texts(sink.calls[2].document, u"sped"_s), QStringList{u"SPEDIRE: 3 pezze"_s});
}

TZ_INSTANTIATE_DB_TEST(RunnerImbWJTest);

} // namespace
} // namespace tz::pl
