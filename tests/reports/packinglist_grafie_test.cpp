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
#include "reports/packinglist/minimopl.h"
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

// The clean lists of every print type: each work order's heading, counts
// and lengths are its own pieces', the other spelling's work order beside
// it; a piece the importer stored "2300045 " under the one work order
// "2300045" is that work order's. PD, PDZG and Drux add their totals from
// the rows they print, the others read the heading's metres from the
// database; Drux totals by article, each work order's its own.
TEST_P(PackingListGrafieTest, OgniListaPulitaTotalizzaLaSuaGrafia)
{
    const QStringList articoli{"ART", "ALTRO"}, pezze{"3", "1"};
    const QStringList soloArt{"ART"}, tutte{"4"};
    const struct {
        const char *layout;
        bool gemella;                         // "2300045 " a work order of its own
        std::map<QString, QStringList> testi; // control -> texts, in print order
    } casi[] = {
        {"actPLDorvaP", true, {{"Field263", articoli}, {"Field308", pezze}, {"dtot6", {"160,0", "30,0"}}}},
        {"actPLDorvaPNet", true, {{"Field263", articoli}, {"Field308", pezze}, {"dtot6", {"160,0", "30,0"}}}},
        {"actPLDorvaPN", true, {{"Field263", articoli}, {"Field308", pezze}, {"dtot6", {"160", "30"}}}},
        {"actPLDorvaPS", true, {{"Field263", articoli}, {"Field308", pezze}, {"dtot6", {"160", "30"}}}},
        {"actPLDorvaPSN", true, {{"Field263", articoli}, {"Field308", pezze}, {"dtot6", {"160", "30"}}}},
        {"actPLDorvaPD", true, {{"Field263", articoli}, {"dtot3", pezze}, {"dtot6", {"160,00", "30,00"}}}},
        {"actPLDorvaPDZG", true, {{"Field263", articoli}, {"dtot3", pezze}, {"dtot6", {"160,00", "30,00"}}}},
        {"actPLLumaro", true, {{"Field263", {"ALTRO", "ART"}}, {"t2a", {"30,00", "160,00"}}}},
        // One heading over the whole list: both work orders' metres.
        {"actPLTedesco", true, {{"Field308", tutte}, {"dtot6", {"190"}}}},
        {"actPLDorvaP", false, {{"Field263", soloArt}, {"Field308", tutte}, {"dtot6", {"190,0"}}}},
        {"actPLDorvaPNet", false, {{"Field263", soloArt}, {"Field308", tutte}, {"dtot6", {"190,0"}}}},
        {"actPLDorvaPN", false, {{"Field263", soloArt}, {"Field308", tutte}, {"dtot6", {"190"}}}},
        {"actPLDorvaPS", false, {{"Field263", soloArt}, {"Field308", tutte}, {"dtot6", {"190"}}}},
        {"actPLDorvaPSN", false, {{"Field263", soloArt}, {"Field308", tutte}, {"dtot6", {"190"}}}},
        {"actPLDorvaPD", false, {{"Field263", soloArt}, {"dtot3", tutte}, {"dtot6", {"190,00"}}}},
        {"actPLDorvaPDZG", false, {{"Field263", soloArt}, {"dtot3", tutte}, {"dtot6", {"190,00"}}}},
        {"actPLLumaro", false, {{"Field263", soloArt}, {"t2a", {"190,00"}}}},
        {"actPLTedesco", false, {{"Field308", tutte}, {"dtot6", {"190"}}}},
    };
    registerPackingListLayouts();
    bool gemella = true;
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + (c.gemella ? ", due disposizioni" : ", pezza con lo spazio"));
        if (!c.gemella && std::exchange(gemella, false)) {
            ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300045 '")));
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 4 WHERE KQ02_NUM_PEZZA = 106")));
        }
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(c.layout));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(rpt::texts(layout->document(), controllo), attesi) << controllo.toStdString();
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

// The notes, customer-piece, commercial and per-order lists: each heading's
// totals and grade block are its own pieces', never its twin's, and the
// dye lot's grade lines its own lot's. With notes (piece 102 of "2300045"
// noted "Zeta ", the twin's piece "media"), the notes list opens "2300045"
// again after its twin, each opening summing only its own notes' pieces.
TEST_P(PackingListGrafieTest, OgniListaSommaLaSuaGrafia)
{
    registerPackingListLayouts();
    const struct {
        const char *layout;
        QStringList dtot6, primaScelta, bagno;
        bool note = false;
    } casi[] = {
        {"actPLDorvaNote", {"160", "30"}, {"98,00", "30,00"}, {"98,00|30,00", "97,00|30,00", "160,00|30,00", "157|30"}},
        // No dye-lot footer prints in the customer-piece list.
        {"actPLDorvaMadre", {"160", "30"}, {"98,00", "30,00"}, {"", "", "", ""}},
        // The commercial list's nets are its commercial metres.
        {"actPLDorvaComm", {"160", "30"}, {"98,00", "30,00"}, {"98,00|30,00", "96,00|30,00", "160,00|30,00", "154|30"}},
        // By article first: the twin's "ALTRO" before "ART".
        {"actPLDorvaTalima",
         {"30", "160"},
         {"30,00", "98,00"},
         {"30,00|98,00", "30,00|97,00", "30,00|160,00", "30|157"}},
        // Unnoted 101 and scrap 103 first, then the twin, then 102 again
        // under its work order: 62 (its scrap line 12 with it), 30 and 98.
        {"actPLDorvaNote",
         {"62", "30", "98"},
         {"0,00", "30,00", "98,00"},
         {"0,00|30,00|98,00", "0,00|30,00|97,00", "62,00|30,00|98,00", "60|30|97"},
         true},
        // The customer-piece list is not ordered by note.
        {"actPLDorvaMadre", {"160", "30"}, {"98,00", "30,00"}, {"", "", "", ""}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + (c.note ? " con note" : ""));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_NUM_PEZZA = 102"),
                           {c.note ? DbValue(QStringLiteral("Zeta ")) : DbValue()}));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_NUM_PEZZA = 106"),
                           {c.note ? DbValue(QStringLiteral("media")) : DbValue()}));
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(c.layout));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("dtot6")), c.dtot6);
        QStringList prime;
        for (const QString &b : rpt::texts(layout->document(), QStringLiteral("txttotqt")))
            prime << b.split(u'\r').value(0).trimmed();
        EXPECT_EQ(prime, c.primaScelta);
        // The dye lot's first grade line, gross and net, and its totals.
        QStringList bagni;
        for (const char *n : {"txtTOTQ", "txtTOTQn"}) {
            QStringList righe;
            for (const QString &b : rpt::texts(layout->document(), QString::fromLatin1(n)))
                righe << b.simplified().section(u' ', 0, 0);
            bagni << righe.join(u'|');
        }
        for (const char *n : {"Tot6", "Tot10"})
            bagni << rpt::texts(layout->document(), QString::fromLatin1(n)).join(u'|');
        EXPECT_EQ(bagni, c.bagno);
    }
}

// The minimal lists, with and without defect detail and of the mill: each
// work order's heading, piece count and gross and net totals are its own
// pieces', the work order kept under both spellings side by side; a piece
// the importer stored "2300045 " under the one work order "2300045" counts
// and sums with it.
TEST_P(PackingListGrafieTest, OgniListaMinimaTotalizzaLaSuaGrafia)
{
    const std::pair<const char *, std::function<std::unique_ptr<LayoutPL>()>> layout[] = {
        {"con difetti", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLDorvaP3>()); }},
        {"del mulino", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLDorvaP3ZG>()); }},
        {"senza difetti", [] { return std::unique_ptr<LayoutPL>(std::make_unique<ActPLDorvaP2>()); }},
    };
    const struct {
        const char *nome;
        bool gemella; // "2300045 " a work order of its own
        std::map<QString, QStringList> testi;
        std::map<QString, QStringList> netti; // of the layouts printing net figures
    } casi[] = {
        {"due disposizioni",
         true,
         {{"KQ01_COD_NUMERO_KQ02", {"2300045", "2300045 "}},
          {"Field263", {"ART", "ALTRO"}},
          {"Field308", {"3", "1"}},
          {"dtot6", {"160", "30"}},
          {"Field309", {"4"}}},
         {{"Field336", {"157", "30"}}, {"Field344", {"187"}}}},
        {"pezza con lo spazio dell'importatore",
         false,
         {{"KQ01_COD_NUMERO_KQ02", {"2300045"}},
          {"Field263", {"ART"}},
          {"Field308", {"4"}},
          {"dtot6", {"190"}},
          {"Field309", {"4"}}},
         {{"Field336", {"187"}}, {"Field344", {"187"}}}},
    };
    bool gemella = true;
    for (const auto &c : casi) {
        if (!c.gemella && std::exchange(gemella, false)) {
            ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300045 '")));
            ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 4 WHERE KQ02_NUM_PEZZA = 106")));
        }
        for (const auto &[nomeLayout, crea] : layout) {
            SCOPED_TRACE(std::string(c.nome) + ", " + nomeLayout);
            ParametriPL p;
            p.tabSele = 2;
            const std::unique_ptr<LayoutPL> l = crea();
            const rpt::RunResult r = eseguiListaDalDatabase(*l, p, conn());
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            const bool netti = qstrcmp(nomeLayout, "senza difetti") != 0;
            for (const auto *testi : {&c.testi, netti ? &c.netti : nullptr})
                for (const auto &[controllo, attesi] : testi ? *testi : std::map<QString, QStringList>{})
                    EXPECT_EQ(rpt::texts(l->document(), controllo), attesi) << controllo.toStdString();
        }
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListGrafieTest);

} // namespace
