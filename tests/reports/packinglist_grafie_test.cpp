// Work orders kept under both spellings of their number ("2300045" and the
// importer's "2300045 ", two work orders) on one packing list: each keeps
// its own pieces, headings and totals, on both engines (the database of
// packinglistdatitest.h).
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actplsvn.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "fixturepl.h"
#include "packinglistdatitest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

using tz::reports::packinglistdatitest::PackingListDatiTest;

// The list of the fixture with "2300045 " beside "2300045": a work order of
// another article, its one piece of grade 1, 30 m, on list 7.
class PackingListGrafieTest : public PackingListDatiTest {
protected:
    void SetUp() override
    {
        PackingListDatiTest::SetUp();
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2, KQ01_MT_CARICO) "
                                          "VALUES ('2300045 ', '101', 'STD', 'ALTRO', 'BLU', 'M', 50)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                          "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                                          "KQ02_BONIFICO, KQ02_BONCONC, KQ02_N_DIFETTI, KQ02_MTCOMME) "
                                          "VALUES (106, '2300045 ', 1, 7, 'B1', 1, 30, 40, 0, 0, 0, 30)")));
    }
};

// The clean lists, by customer piece and in net weight: each heading's
// gross metres are its own pieces' (as summed by the one, to one decimal by
// the other).
TEST_P(PackingListGrafieTest, ListaPulitaMetriDellaSuaGrafia)
{
    registerPackingListLayouts();
    const std::pair<const char *, QStringList> casi[] = {{"actPLDorvaPC", {"160", "30"}},
                                                         {"actPLDorvaPNet", {"160,0", "30,0"}}};
    for (const auto &[classe, metri] : casi) {
        SCOPED_TRACE(classe);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("dtot6")), metri);
    }
}

// Each piece has the heading of its own spelling, once, in every mode:
// joined by either spelling, it would print under both headings and count
// in both.
TEST_P(PackingListGrafieTest, OgniGrafiaDellaDisposizioneHaLeSuePezze)
{
    const struct {
        const char *modo;
        QStringList atteso; // piece:article, sorted
    } casi[] = {
        {"", {"101:ART", "102:ART", "103:ART", "106:ALTRO"}},
        {"D", {"101:ART", "102:ART", "103:ART", "106:ALTRO"}},
        {"C", {"101:ART", "101:ART", "102:ART", "103:ART", "106:ALTRO"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.modo);
        ParametriPL p;
        p.tabSele = 2;
        const QueryPL q = queryDatiPL(7, QString::fromLatin1(c.modo), p, Database::dialect(conn()));
        const QStringList pezze = colonna(q, QStringLiteral("KQ02_NUM_PEZZA"));
        const QStringList articoli = colonna(q, QStringLiteral("KQ01_ARTICOLO"));
        ASSERT_EQ(pezze.size(), articoli.size());
        QStringList righe;
        for (qsizetype i = 0; i < pezze.size(); ++i)
            righe << pezze[i] + u':' + articoli[i];
        righe.sort();
        EXPECT_EQ(righe, c.atteso);
    }
}

// The standard list: each heading's grade block sums its own pieces, never
// the other work order's.
TEST_P(PackingListGrafieTest, LaListaStandardSommaLeScelteDellaSuaGrafia)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaDorva layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList blocchi = rpt::texts(layout.document(), QStringLiteral("txttotqt"));
    ASSERT_EQ(blocchi.size(), 2);
    const QStringList primo = blocchi[0].split(u'\r'), secondo = blocchi[1].split(u'\r');
    ASSERT_EQ(primo.size(), 4);
    EXPECT_EQ(primo[0].trimmed(), "98,00");
    EXPECT_EQ(primo[1].trimmed(), "50,00");
    EXPECT_EQ(primo[3].trimmed(), "12,00");
    ASSERT_GE(secondo.size(), 1);
    EXPECT_EQ(secondo[0].trimmed(), "30,00");
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")), (QStringList{"45-2", "45-1", "45-9001", "45-1"}));
}

// The plain, K, lot-total stability, Braskelli and Gessaro lists: each
// heading's grade block, dye-lot totals and counts are its own pieces', the
// work order kept under both spellings side by side. A piece the importer
// stored "2300045 " under the one work order "2300045" is that work
// order's, in its sums. With [PL] PL "WJ" each heading shows its own work
// order's washing test (the Gessaro list prints no season box).
TEST_P(PackingListGrafieTest, OgniListaTotalizzaLaSuaGrafia)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<LayoutPL>()> crea;
        bool stagione = true; // prints the season box (Field320)
    } layout[] = {
        {"liscio", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLDorvaLiscio>()); }},
        {"K", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLJYpt>()); }},
        {"stabilita a lotti", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLStabiB>()); }},
        {"Braskelli", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLBrasko>()); }},
        {"Gessaro", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLSVN>()); }, false},
    };
    const struct {
        const char *nome;
        bool gemella; // "2300045 " a work order of its own
        // control -> texts, blocks' lines trimmed and joined by "|"; the
        // heading tells the work orders apart by their articles
        std::map<QString, QStringList> testi;
        std::map<QString, QStringList> bagno; // the same, of the layouts printing the dye-lot totals
        std::map<QString, QString> impostazioni = {}; // "section/key" of zerirad.ini -> value
    } casi[] = {
        {"due disposizioni",
         true,
         {{"Field263", {"ART", "ALTRO"}},
          {"txttotqt", {"98,00|50,00|0,00|12,00", "30,00|0,00|0,00|0,00"}},
          {"Field308", {"3", "1"}},
          {"dtot6", {"160", "30"}},
          {"mtdicpl", {"100", "50"}},
          {"TotMtPKL", {"190,00"}}},
         {{"txtTOTQ", {"98,00|50,00|0,00", "30,00|0,00|0,00"}}, {"Tot6", {"160,00", "30,00"}}}},
        {"due disposizioni, stabilita' al lavaggio",
         true,
         {{"Field320", {"-1 / +1", "-2 / +2"}}},
         {},
         {{"PL/PL", "WJ"}}},
        {"pezza con lo spazio dell'importatore",
         false,
         {{"Field263", {"ART"}},
          {"txttotqt", {"128,00|50,00|0,00|12,00"}},
          {"Field308", {"4"}},
          {"dtot6", {"190"}},
          {"mtdicpl", {"100"}},
          {"TotMtPKL", {"190,00"}}},
         {{"txtTOTQ", {"128,00|50,00|0,00"}}, {"Tot6", {"190,00"}}}},
        {"pezza con lo spazio dell'importatore, stabilita' al lavaggio",
         false,
         {{"Field320", {"-1 / +1"}}},
         {},
         {{"PL/PL", "WJ"}}},
    };
    ASSERT_TRUE(esegui(QStringLiteral("CREATE TABLE KQ17_TABPROVE (KQ17_COD_NUM_KQ01 VARCHAR(10), "
                                      "KQ17_LAVAGGIOT1 VARCHAR(10), KQ17_LAVAGGIOC1 VARCHAR(10))")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300045', '-1', '+1')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ17_TABPROVE VALUES ('2300045 ', '-2', '+2')")));
    bool gemella = true;
    for (const auto &c : casi) {
        if (!c.gemella && std::exchange(gemella, false)) {
            ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300045 '")));
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 4 WHERE KQ02_NUM_PEZZA = 106")));
        }
        for (const auto &[nomeLayout, crea, stagione] : layout) {
            SCOPED_TRACE(std::string(c.nome) + ", " + nomeLayout);
            ParametriPL p;
            p.tabSele = 3;
            const std::unique_ptr<LayoutPL> l = crea();
            ServiziPL servizi = serviziPLDalDatabase(conn());
            servizi.impostazione = [&c](const QString &sezione, const QString &chiave) {
                const auto it = c.impostazioni.find(sezione + u'/' + chiave);
                return it == c.impostazioni.end() ? QString() : it->second;
            };
            l->imposta(&p, servizi);
            const QueryPL q = queryDatiPL(7, {}, p, Database::dialect(conn()), l->tipoOrdinePL());
            l->dataControl.connectionString = conn();
            l->dataControl.source = q.sql;
            l->dataControl.params = q.params;
            const rpt::RunResult r = l->run();
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            const bool conBagno = qstrcmp(nomeLayout, "liscio") != 0;
            for (const auto *testi : {&c.testi, conBagno ? &c.bagno : nullptr})
                for (const auto &[controllo, attesi] : testi ? *testi : std::map<QString, QStringList>{}) {
                    if (!stagione && controllo == QLatin1String("Field320"))
                        continue;
                    QStringList letti = rpt::texts(l->document(), controllo);
                    for (QString &t : letti) {
                        QStringList righe = t.split(u'\r');
                        for (QString &riga : righe)
                            riga = riga.trimmed();
                        t = righe.join(u'|');
                    }
                    EXPECT_EQ(letti, attesi) << controllo.toStdString();
                }
        }
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListGrafieTest);

} // namespace
