// The packaging note the packing-list runner prints after a list: the
// layout itself on the runner's rows, with the packaging data of the tab in
// use, on both engines.
#include "core/convert.h"
#include "reports/packinglist/schemapl.h"
#include "reports/packinglist/slippl.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "stampatest.h"

#include "platform/report/document.h"

#include <QDir>
#include <QFile>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;
using test::LayoutFintoPL;

class NotaImballoRunnerTest : public test::StampaDbTest {
protected:
    void SetUp() override
    {
        // The customer's warehouse note the slip reads.
        reports::packinglist::registerPackingListSchema();
        StampaDbTest::SetUp();
        servizi.creaLayout = [this](const QString &classe) -> std::unique_ptr<rpt::Report> {
            creati << classe;
            if (classe == u"actPLImb"_s)
                return std::make_unique<reports::packinglist::ActPLImb>();
            return std::make_unique<LayoutFintoPL>();
        };
    }
};

TEST_P(NotaImballoRunnerTest, DatiImballoDellaSchedaInUso)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400001"_s, {1, 2});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(5)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(150)}}); // on no list
    m_folder->write(u"zerirad.ini"_s, "");
    const struct {
        int tab;
        QList<std::pair<int, QString>> campi;
        QString destinazione, corriere, note, data;
    } casi[] = {
        {2, {{70, u"Milano"_s}, {71, u"BRT"_s}, {72, u"due colli"_s}, {73, u"01/04/2024"_s}, {14, u"Roma"_s}},
         u"Milano"_s, u"BRT"_s, u"due colli"_s, u"01/04/2024"_s},
        {3, {{14, u"Roma"_s}, {15, u"SDA"_s}, {16, u"fragile"_s}, {17, u"02/04/2024"_s}, {70, u"Milano"_s}},
         u"Roma"_s, u"SDA"_s, u"fragile"_s, u"02/04/2024"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tab);
        sink.calls.clear();
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        for (const auto &[n, t] : c.campi)
            f.setCampo(n, t);
        f.setBox(c.tab == 2 ? u"chkLPIMB"_s : u"chkLPIMBb"_s, 1);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
        EXPECT_EQ(prompt.messages(), QStringList());
        ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s}));
        const rpt::Document &nota = sink.calls.back().document;
        EXPECT_EQ(rpt::texts(nota, u"Field24"_s), QStringList{c.destinazione});
        EXPECT_EQ(rpt::texts(nota, u"Field27"_s), QStringList{c.corriere});
        EXPECT_EQ(rpt::texts(nota, u"lnote"_s), QStringList{c.note});
        EXPECT_EQ(rpt::texts(nota, u"dtsped"_s), QStringList{c.data});
        // The list's two pieces ship; the free one stays.
        EXPECT_EQ(rpt::texts(nota, u"npezze"_s), QStringList{u"2"_s});
        EXPECT_EQ(rpt::texts(nota, u"sped"_s), (QStringList{u"SPEDIRE: 2 pezze"_s, u"NON SPEDIRE: 1 pezze"_s}));
        EXPECT_EQ(rpt::texts(nota, u"Field41"_s), QStringList{u"8"_s});
    }
}

// Settings that cannot be read do not tell which note the workstation uses:
// the note of the wider choice would ship pieces that are on no list. No
// note prints, the clerk is told, and the next print of the list tries again.
TEST_P(NotaImballoRunnerTest, ImpostazioniIlleggibiliNessunaNota)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400001"_s, {1, 2});
    QFile::remove(m_folder->path() + u"/zerirad.ini"_s);
    ASSERT_TRUE(QDir().mkpath(m_folder->path() + u"/zerirad.ini"_s)); // stands, and cannot be read
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setBox(u"chkLPIMB"_s, 1);
    LayoutFintoPL l;
    ConfiguraReportPL(id, l, {}, {}, f, servizi);
    ASSERT_TRUE(QDir(m_folder->path() + u"/zerirad.ini"_s).removeRecursively());
    EXPECT_EQ(sink.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(creati.filter(u"actPLImb"_s), QStringList());
    EXPECT_EQ(prompt.messages(), QStringList{u"Lettura delle impostazioni della postazione zerirad.ini, [PL] PLIMBWJ, non "
                                             "riuscita: la nota di imballo non è stata stampata."_s});
    EXPECT_EQ(f.testo(u"lblultimo"_s), u"Label11"_s);
}

// After a list the rows group on the piece's own link: the free pieces
// linked to 0 and those without a link are two groups, each counting its
// own pieces.
TEST_P(NotaImballoRunnerTest, PezzeLibereCollegateAZeroESenzaCollegamento)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400001"_s, {1, 2});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(5)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(150)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001"_s}, {u"KQ02_COD_PROG"_s, Amount(6)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(151)}});
    m_folder->write(u"zerirad.ini"_s, "");
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(2);
    f.setBox(u"chkLPIMB"_s, 1);
    LayoutFintoPL l;
    ConfiguraReportPL(id, l, {}, {}, f, servizi);
    ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s}));
    const rpt::Document &nota = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(nota, u"FPezza"_s), (QStringList{u"1"_s, u"2"_s, u"5"_s, u"6"_s}));
    EXPECT_EQ(rpt::texts(nota, u"sped"_s),
              (QStringList{u"SPEDIRE: 2 pezze"_s, u"NON SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 1 pezze"_s}));
}

// An importer leaves the blank after the work order's code in its pieces,
// or in the work order itself: the pieces are that work order's all the
// same, and the note counts them with the list they are on, or as free.
TEST_P(NotaImballoRunnerTest, PezzeConLoSpazioDopoIlCodiceDellaDisposizione)
{
    const struct {
        const char *nome;
        QString dispoScheda, dispoPezze;
    } casi[] = {
        {"blank in the pieces", u"2400001"_s, u"2400001 "_s},
        {"blank in the work order", u"2400001 "_s, u"2400001"_s},
    };
    m_folder->write(u"zerirad.ini"_s, "");
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM "_s + QString::fromLatin1(t), {}, conn()));
        sink.calls.clear();
        const Amount id = lista(u"8"_s, u"2024"_s, c.dispoScheda, {});
        for (int p : {1, 2, 5}) {
            RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, c.dispoPezze}, {u"KQ02_COD_PROG"_s, Amount(p)},
                           {u"KQ02_NUM_PEZZA"_s, Amount(150 + p)}};
            if (p != 5) // 5: on no list
                v.append({u"KQ02_NUM_PACKL_KQ04"_s, id});
            scrivi(u"KQ02_PEZZE"_s, v);
        }
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setBox(u"chkLPIMB"_s, 1);
        LayoutFintoPL l;
        ConfiguraReportPL(id, l, {}, {}, f, servizi);
        ASSERT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"preview"_s}));
        const rpt::Document &nota = sink.calls.back().document;
        EXPECT_EQ(rpt::texts(nota, u"FPezza"_s), (QStringList{u"1"_s, u"2"_s, u"5"_s}));
        EXPECT_EQ(rpt::texts(nota, u"sped"_s), (QStringList{u"SPEDIRE: 2 pezze"_s, u"NON SPEDIRE: 1 pezze"_s}));
    }
}

TZ_INSTANTIATE_DB_TEST(NotaImballoRunnerTest);

} // namespace
} // namespace tz::pl
