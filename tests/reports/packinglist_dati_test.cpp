// The data of a packing list per mode, and the lists printed from it, on
// both engines (the database of packinglistdatitest.h). What the lists read
// of the customer and the workstation: packinglist_dati_cliente_test.cpp.
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/report/document.h"
#include "packinglistdatitest.h"
#include "fixturepl.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

using tz::reports::packinglistdatitest::PackingListDatiTest;

TEST_P(PackingListDatiTest, DatiPerModoFiltroScartoEOrdine)
{
    // A piece of list 7 without a dye lot: before the lots of its work
    // order, on either engine.
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                                      "KQ02_BONIFICO, KQ02_BONCONC, KQ02_N_DIFETTI, KQ02_MTCOMME) "
                                      "VALUES (105, '2300045', 4, 7, 1, 30, 100, 1, 0.25, 0, 28)")));
    struct Caso {
        const char *nome;
        QString modo;
        int tab;
        int scarto, scartob;
        QString colonna;
        QStringList atteso;
    };
    const Caso casi[] = {
        // The dye lot without its blanks orders the rows, then as stored:
        // " B1 " before "B1".
        {"standard", "", 2, 0, 0, "KQ02_COD_PROG", {"4", "2", "1", "9001"}},
        {"standard, scarto dal lato davanti", "", 2, 1, 0, "KQ02_COD_PROG", {"4", "2", "1"}},
        {"standard, scarto sull'altro lato", "", 2, 0, 1, "KQ02_COD_PROG", {"4", "2", "1", "9001"}},
        {"ristampa con scarto", "", 3, 0, 1, "KQ02_COD_PROG", {"4", "2", "1"}},
        {"bagno senza spazi", "", 2, 0, 0, "bagno", {"", "B1", "B1", "B1"}},
        {"bonifico richiesto", "", 2, 0, 0, "BONRIC", {"0,75", "0,75", "0,75", "0,75"}},
        {"cliente e lista uniti", "", 2, 0, 0, "KQ12_LINGUA", {"1", "1", "1", "1"}},
        // Defect data: one row per defect, none for hidden ones in "D"; a
        // piece with hidden defects only keeps one empty row.
        {"difetti visibili", "D", 2, 0, 0, "KQ03_DIFETTO_KQ08", {"", "BUC", "", ""}},
        {"pezze con difetti nascosti", "D", 2, 0, 0, "KQ02_NUM_PEZZA", {"105", "101", "102", "103"}},
        {"bagno senza spazi con i difetti", "D", 2, 0, 0, "bagno", {"", "B1", "B1", "B1"}},
        {"tutti i difetti", "C", 2, 1, 0, "KQ03_DIFETTO_KQ08", {"", "BUC", "MAC", "BUC", ""}},
        {"descrizione dalla tabella", "C", 2, 0, 0, "KQ08_DESCR", {"", "buco", "", "buco", ""}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriPL p;
        p.tabSele = c.tab;
        p.chkScarto = {c.scarto, c.scartob};
        EXPECT_EQ(colonna(queryDatiPL(7, c.modo, p, Database::dialect(conn())), c.colonna), c.atteso);
    }
}

// With "Partita V." every defect row is ordered by lot, grade, progressive
// and defect code: the rows of one piece stand together, on either engine.
TEST_P(PackingListDatiTest, PartitaVTuttiIDifettiAPariMerito)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                                      "VALUES (106, '2300045', 5, 7, 'B1', 1, 30)")));
    ParametriPL p;
    p.tabSele = 2;
    p.chkVarnelli = {1, 0};
    EXPECT_EQ(colonna(queryDatiPL(7, QStringLiteral("C"), p, Database::dialect(conn())), QStringLiteral("KQ02_NUM_PEZZA")),
              (QStringList{"101", "101", "102", "106", "103"}));
}

TEST_P(PackingListDatiTest, OrdinePerTipoDiStampa)
{
    ParametriPL p;
    p.opst = 41; // by work order and piece only
    const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
    EXPECT_TRUE(q.sql.endsWith(QStringLiteral("ORDER BY KQ01_COD_NUMERO_KQ02 NULLS FIRST, KQ02_COD_PROG NULLS FIRST, "
                                              "KQ02_COD_NUMERO_KQ01 NULLS FIRST")));
    EXPECT_EQ(colonna(q, QStringLiteral("KQ02_COD_PROG")), (QStringList{"1", "2", "9001"}));
    // A hostile list id cannot reach the text: it is a bound value.
    EXPECT_EQ(q.params.size(), 1);

    // An order option counts selected in either frame: "Note" chosen on the
    // reprint side orders a new list printed as "standard" by comment.
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = CASE KQ02_COD_PROG WHEN 9001 THEN 'A' "
                                      "WHEN 2 THEN 'B' ELSE 'C' END")));
    const struct {
        int opst, opstb, tab;
        QStringList atteso;
    } casi[] = {
        {12, -1, 2, {"2", "1", "9001"}},
        {15, 15, 2, {"9001", "2", "1"}},
        {12, 15, 2, {"9001", "2", "1"}},
        {15, 12, 3, {"9001", "2", "1"}},
        {12, 41, 3, {"1", "2", "9001"}},
    };
    for (const auto &c : casi) {
        ParametriPL r;
        r.opst = c.opst;
        r.opstb = c.opstb;
        r.tabSele = c.tab;
        EXPECT_EQ(colonna(queryDatiPL(7, QString(), r, Database::dialect(conn())), QStringLiteral("KQ02_COD_PROG")),
                  c.atteso)
            << c.opst << "/" << c.opstb;
    }
}

// The Gessaro, the clean, the plain, the K and the stability lists group
// on their work order (or its customer order) and dye lot: a print type
// chosen on the other side that
// orders the rows by note must not split their groups,
// so that a work order's heading and totals print once with all its pieces.
TEST_P(PackingListDatiTest, ListeConOrdineProprioDallAltroLato)
{
    registerPackingListLayouts();
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_ORDINE, KQ01_FLAG2) VALUES ('2300046', '101', 'STD', 'ORD2', 'M')")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ORDINE = 'ORD1' WHERE KQ01_ORDINE IS NULL")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_COMMENTO, "
                                      "KQ02_NUMPEZCLI) VALUES (105, '2300046', 1, 7, 'C1', 1, 20, 'B', 'Z')")));
    // By note, or by customer piece, the other work order's piece would
    // come between those of the first.
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = CASE KQ02_NUM_PEZZA WHEN 102 THEN 'A' "
                                      "WHEN 105 THEN 'B' ELSE 'C' END, KQ02_NUMPEZCLI = CASE KQ02_NUM_PEZZA "
                                      "WHEN 102 THEN 'A' WHEN 105 THEN 'B' ELSE 'C' END")));
    const struct {
        const char *layout;
        int opst, opstb, tab;
    } casi[] = {
        {"actPLSVN", 35, 15, 2},
        {"actPLSVN", 15, 35, 3},
        {"actPLDorvaPC", 38, 15, 2},
        {"actPLDorvaPNet", 15, 39, 3},
        {"actPLDorvaP", 13, 15, 2},
        {"actPLDorvaPN", 15, 17, 3},
        {"actPLDorvaPS", 30, 15, 2},
        {"actPLDorvaPSN", 15, 31, 3},
        {"actPLDorvaLiscio", 41, 15, 2},
        {"actPLJYpt", 15, 55, 3},
        {"actPLStabiB", 15, 26, 3},
        // The commercial and the standard + note lists by work order and dye
        // lot, the list by order by customer order first, whatever the other
        // side orders by.
        {"actPLDorvaComm", 14, 15, 2},
        {"actPLDorvaTalima", 24, 15, 2},
        {"actPLDorvaN", 18, 15, 2},
        {"actPLDorvaNWJ", 15, 18, 3},
        // The list without declared lengths and the older full list, which
        // no print type selects, likewise.
        {"actPLDorvaND", 21, 15, 2},
        {"actPLDorvaND", 15, 21, 3},
        {"actPLDorva", 15, 15, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.opstb));
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(c.layout));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.opst = c.opst;
        p.opstb = c.opstb;
        p.tabSele = c.tab;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("KQ01_COD_NUMERO_KQ02")),
                  (QStringList{"2300045", "2300046"}));
    }
}

// The notes list orders by note as the database compares it, without
// letter case or the blanks after it: a piece noted "nota " goes with its
// work order's "nota" pieces, so the other work order's piece of that note
// does not split the first into two headings and two totals; a piece
// without a note goes with the pieces whose note is empty.
TEST_P(PackingListDatiTest, LaNotaScrittaAltrimentiNonSpezzaLaDisposizione)
{
    registerPackingListLayouts();
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_FLAG2) VALUES ('2300046', '101', 'STD', 'M')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                                      "VALUES (105, '2300046', 1, 7, 'C1', 1, 20)")));
    // The note of the first work order's pieces, of its piece 102, and of
    // the other work order's piece; nullptr: no note stored (Null), which
    // prints as the empty one does.
    const struct {
        const char *nota, *nota102, *altra;
    } casi[] = {{"nota", "nota ", "nota"}, {"NOTA", "nota", "Nota"}, {"nota", "nota", "nota"},
                {nullptr, "", nullptr},    {nullptr, " ", nullptr},  {"", nullptr, ""}};
    const auto nota = [](const char *t) { return t ? DbValue(QString::fromLatin1(t)) : DbValue(); };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nota102 ? c.nota102 : "Null");
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = CASE KQ02_NUM_PEZZA WHEN 102 THEN ? "
                                          "WHEN 105 THEN ? ELSE ? END"),
                           {nota(c.nota102), nota(c.altra), nota(c.nota)}));
        ParametriPL p;
        p.opst = 15;
        p.tabSele = 2;
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaNote"));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("KQ01_COD_NUMERO_KQ02")),
                  (QStringList{"2300045", "2300046"}));
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Field308")), (QStringList{"3", "1"}));
    }
}

// The Gessaro list (by customer order) of the fixture's list, run on the
// database; null, with the failure reported, when it does not run.
std::unique_ptr<rpt::Report> gessaroDalDatabase(const QString &connessione)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QStringLiteral("actPLSVN"));
    auto *layout = dynamic_cast<LayoutPL *>(creato.get());
    if (!layout) {
        ADD_FAILURE() << "actPLSVN is no packing-list layout";
        return nullptr;
    }
    ParametriPL p;
    p.tabSele = 2;
    const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, connessione);
    if (!r.ok) {
        ADD_FAILURE() << r.error.toStdString();
        return nullptr;
    }
    return creato;
}

// A dye lot stored with blanks around it (" B1 ") and without is one dye
// lot: the Gessaro list closes it once, its metres and its grade block
// together, not twice with the whole lot's grades under each part.
TEST_P(PackingListDatiTest, UnBagnoConESenzaSpaziUnSoloPiede)
{
    const std::unique_ptr<rpt::Report> creato = gessaroDalDatabase(conn());
    ASSERT_NE(creato, nullptr);
    auto *layout = dynamic_cast<LayoutPL *>(creato.get());
    EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Tot6")), QStringList{"160,00"});
    const QStringList gradi = rpt::texts(layout->document(), QStringLiteral("txtTOTQ"));
    ASSERT_EQ(gradi.size(), 1);
    EXPECT_EQ(gradi.front().split(u'\r').value(0).trimmed(), "98,00");
}

// One customer order written "ORD1" on one work order and "ord1 " on the
// next is one order: one heading and one set of totals, its grade block
// holding the pieces of both. So is one whose two work orders write their
// article in two ways, as the database compares codes.
TEST_P(PackingListDatiTest, UnOrdineScrittoInDueModiUnSoloPiede)
{
    const struct {
        const char *nome, *ordine, *articolo;
    } casi[] = {
        {"ordine in minuscolo con spazio", "ord1 ", "ART"},
        {"articolo in minuscolo con spazio", "ORD1", "art "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300046'")));
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 201")));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ORDINE = 'ORD1'")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2, KQ01_ORDINE) "
                                          "VALUES ('2300046', '101', 'STD', ?, 'ROSSO', 'M', ?)"),
                           {QString::fromLatin1(c.articolo), QString::fromLatin1(c.ordine)}));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI, KQ02_BONIFICO) VALUES (201, '2300046', 1, 7, 'C1', 1, 30, 0)")));
        const std::unique_ptr<rpt::Report> creato = gessaroDalDatabase(conn());
        ASSERT_NE(creato, nullptr);
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Field308")), QStringList{"4"});
        const QStringList gradi = rpt::texts(layout->document(), QStringLiteral("txttotqt"));
        ASSERT_EQ(gradi.size(), 1);
        EXPECT_EQ(gradi.front().split(u'\r').value(0).trimmed(), "128,00");
    }
}

// Work orders that name no customer order, as NULL, empty or blanks, print
// apart in the Gessaro list on either engine: a heading and totals each.
TEST_P(PackingListDatiTest, DisposizioniSenzaOrdineDalDatabase)
{
    for (const DbValue &ordine : {DbValue(), DbValue(QString::fromLatin1("")), DbValue(QStringLiteral("  "))}) {
        SCOPED_TRACE(NullInTesto(ordine).toStdString() + (ordine.isNull() ? "NULL" : "|"));
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300046'")));
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 201")));
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_ORDINE = ?"), {ordine}));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2, KQ01_ORDINE) "
                                          "VALUES ('2300046', '101', 'STD', 'ART', 'ROSSO', 'M', ?)"),
                           {ordine}));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI, KQ02_BONIFICO) "
                                          "VALUES (201, '2300046', 1, 7, 'C1', 1, 30, 0)")));
        const std::unique_ptr<rpt::Report> creato = gessaroDalDatabase(conn());
        ASSERT_NE(creato, nullptr);
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Field308")), (QStringList{"3", "1"}));
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("txttotqt")).size(), 2);
    }
}

// The two clean lists from the database on either engine: the dye lot
// stored with and without blanks closes once; the work order's metres are
// the database's sum (as summed, or to one decimal); the net weight takes
// off a tare for each of the lot's pieces.
TEST_P(PackingListDatiTest, ListePuliteDalDatabase)
{
    registerPackingListLayouts();
    ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ02_PEZZE ADD COLUMN KQ02_PESO_NETTO NUMERIC(12,4)")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 10")));
    const struct {
        const char *layout;
        QStringList dtot6;
        QStringList nettoBagno;
    } casi[] = {
        {"actPLDorvaPC", {"160"}, {}},
        {"actPLDorvaPNet", {"160,0"}, {"28,80"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.layout);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(c.layout));
        auto *layout = dynamic_cast<LayoutPL *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Tot6")), QStringList{"160,0"});
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("dtot6")), c.dtot6);
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Field330")), c.nettoBagno);
    }
}

// A piece whose work order is gone has no work-order number in the joined
// row: it comes first on either engine, by itself and with its defects.
TEST_P(PackingListDatiTest, PezzaSenzaDisposizioneInTestaSuEntrambiIMotori)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                                      "KQ02_BONIFICO, KQ02_BONCONC, KQ02_N_DIFETTI, KQ02_MTCOMME) "
                                      "VALUES (106, '2399999', 5, 7, 'B1', 1, 30, 100, 1, 0.25, 0, 28)")));
    const struct {
        const char *nome;
        int opst;
        QString modo;
        QStringList atteso;
    } casi[] = {
        {"stabilità", 26, QString(), {"5", "2", "1", "9001"}},
        {"per disposizione e pezza", 41, QString(), {"5", "1", "2", "9001"}},
        {"per pezza cliente", 25, QString(), {"5", "2", "1", "9001"}},
        {"per ordine", 24, QString(), {"5", "2", "1", "9001"}},
        {"con i difetti per disposizione", 4, QStringLiteral("D"), {"5", "1", "2", "9001"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriPL p;
        p.tabSele = 2;
        p.opst = c.opst;
        EXPECT_EQ(colonna(queryDatiPL(7, c.modo, p, Database::dialect(conn())), QStringLiteral("KQ02_COD_PROG")),
                  c.atteso);
    }
}

TEST_P(PackingListDatiTest, LaListaStandardStampataDalDatabase)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaDorva layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // English from the customer's parameters; grade sums read from the
    // database leave the scrap piece to its own line.
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbltesta")).value(0),
              "INSPECTION SUMMARY REPORT (PACKING LIST)");
    const QStringList righe = rpt::texts(layout.document(), QStringLiteral("txttotqt")).value(0).split(u'\r');
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[0].trimmed(), "98,00");
    EXPECT_EQ(righe[1].trimmed(), "50,00");
    EXPECT_EQ(righe[3].trimmed(), "12,00");
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")), (QStringList{"45-2", "45-1", "45-9001"}));
}

// The notes list orders the pieces by note before the work order: work
// order 2300045, noted "a" and "c", opens twice around 2300046's "b". Each
// opening's footers total the pieces printed under it, by grade and for the
// dye lot as in its totals row, never those of its other opening; its scrap
// piece, a row of its note, is scrap under that note alone.
TEST_P(PackingListDatiTest, LaListaConNoteTotalizzaOgniAperturaDellaDisposizione)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA) "
                                      "VALUES ('2300046', '101', 'STD')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                                      "KQ02_BONIFICO, KQ02_N_DIFETTI) VALUES (106, '2300046', 1, 7, 'B1', 1, 40, 40, 0, 0)")));
    // The notes as the list compares them: "A " is the "a" of piece 102.
    for (const auto &[pezza, nota] : {std::pair{101, "c"}, {102, "a"}, {103, "A "}, {106, "b"}})
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_NUM_PEZZA = ?"),
                           {QString::fromLatin1(nota), pezza}));
    const struct {
        const char *nome;
        const char *campo;
        std::vector<QStringList> righe; // per opening, its first three lines
    } casi[] = {
        {"scelte della disposizione", "txttotqt",
         {{"98,00", "0,00", "0,00"}, {"40,00", "0,00", "0,00"}, {"0,00", "50,00", "0,00"}}},
        {"netti per scelta", "txttotqtn",
         {{"97,00", "0,00", "0,00"}, {"40,00", "0,00", "0,00"}, {"0,00", "49,00", "0,00"}}},
        {"scelte del bagno", "txtTOTQ",
         {{"98,00", "0,00", "0,00"}, {"40,00", "0,00", "0,00"}, {"0,00", "50,00", "0,00"}}},
    };
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaNote layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")),
              (QStringList{"45-1", "45-9001", "46-1", "45-2"}));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList testi = rpt::texts(layout.document(), QString::fromLatin1(c.campo));
        ASSERT_EQ(size_t(testi.size()), c.righe.size());
        for (size_t i = 0; i < c.righe.size(); ++i) {
            QStringList righe = testi.value(int(i)).split(u'\r');
            for (QString &riga : righe)
                riga = riga.trimmed();
            EXPECT_EQ(righe.mid(0, 3), c.righe[i]) << "opening " << i;
        }
    }
    // The scrap line: the scrap piece is the first opening's.
    QStringList scarti;
    for (const QString &t : rpt::texts(layout.document(), QStringLiteral("txttotqt")))
        scarti << t.split(u'\r').value(3).trimmed();
    EXPECT_EQ(scarti, (QStringList{"12,00", "0,00", "0,00"}));
}

// The commercial list reads each piece's commercial metres (gross less 2
// here) and sums them by grade from the database.
TEST_P(PackingListDatiTest, LaListaCommercialeStampataDalDatabase)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaComm layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbldato15")), (QStringList{"2,00", "2,00", "2,00"}));
    const QStringList righe = rpt::texts(layout.document(), QStringLiteral("txttotqtn")).value(0).split(u'\r');
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe[0].trimmed(), "96,00");
    EXPECT_EQ(righe[1].trimmed(), "48,00");
    // The dye lot's net metres are its commercial metres, 48 + 96 + 10, as
    // the work order's: no routine stores a piece's net metres to sum.
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("Tot10")), QStringList{"154"});
}

// The per-order list's requested allowance is the allowance less the granted
// one: a piece without a granted allowance requests all of its allowance,
// it is not left blank; one without an allowance requests nothing to print.
TEST_P(PackingListDatiTest, AllowanceRichiestoSenzaConcessoDalDatabase)
{
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BONCONC = NULL WHERE KQ02_NUM_PEZZA = 102")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA = 103")));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaTalima layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The rows as they print, by grade in their one dye lot (an empty cell
    // draws nothing): 102 grants none of its 1, 103 has no allowance, 101
    // grants 0,25 of its 1.
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")), (QStringList{"45-1", "45-9001", "45-2"}));
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbldato15")), (QStringList{"1,00", "1,00"}));
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbldato17")), (QStringList{"1", "0,75"}));
    // Nothing stores a piece's net metres: the one without an allowance
    // nets its gross, as its dye lot's total counts it.
    EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbldato18")), (QStringList{"97", "12", "49"}));
}

// The Braskelli list numbers its pieces by the customer's preset read from
// the database: "C" gives every row the nine-digit global number, the
// customer's code matched as the number it is stored as, on either engine.
TEST_P(PackingListDatiTest, NumerazioneDelClienteNellaListaBraskelli)
{
    const struct {
        const char *preset;
        QStringList attesi;
    } casi[] = {
        {"C", {"000000101", "000000102", "000000103"}},
        {"", {"45-2", "45-1", "45-9001"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.preset);
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ12_CLINORM SET KQ12_NUMCOMP = ?"),
                           {*c.preset ? DbValue(QString::fromLatin1(c.preset)) : DbValue()}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLBrasko layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("LBLPEZZA")), c.attesi);
    }
}

// Every layout of the full family prints the list from the database: the
// query the runner gives it, the look-ups of the database, on both engines;
// grade 1's gross metres (98) summed from the database in the work order's
// grade block.
TEST_P(PackingListDatiTest, OgniLayoutDellaFamigliaDalDatabase)
{
    registerPackingListLayouts();
    for (const char *nome : {"actPLDorvaDorva", "actPLDorvaLiscio", "actPLJYpt", "actPLStabiB", "actPLStabi",
                             "actPLStabiN", "actPLDorvaNote", "actPLDorvaMadre", "actPLDorvaComm", "actPLDorvaTalima",
                             "actPLDorvaN", "actPLDorvaNWJ", "actPLDorvaND", "actPLDorva", "actPLBrasko",
                             "actPLDorvaDorvaWJ", "actPLSVN"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *layout = dynamic_cast<ActPLDorvaDorva *>(creato.get());
        ASSERT_NE(layout, nullptr);
        ParametriPL p;
        p.tabSele = 2;
        layout->imposta(&p, serviziPLDalDatabase(conn()));
        const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()));
        layout->dataControl.connectionString = conn();
        layout->dataControl.source = q.sql;
        layout->dataControl.params = q.params;
        const rpt::RunResult r = layout->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_GE(layout->document().pageCount(), 1);
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("txttotqt")).value(0).split(u'\r').value(0).trimmed(),
                  "98,00");
    }
}

// A dye lot stored with a leading blank stands with its lot, in every
// order of the data: the lists group on the trimmed code, so " B2" between
// "B1" and "B2" would print lot B2 twice, each time with the whole lot's sums.
TEST_P(PackingListDatiTest, BagnoConSpazioInTestaConLaSuaPartita)
{
    const std::pair<int, const char *> bagni[] = {{101, "B2"}, {102, " B2"}, {103, "B1"}};
    for (const auto &[pezza, bagno] : bagni)
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_BAGNO = ? WHERE KQ02_NUM_PEZZA = ?"),
                           {QString::fromLatin1(bagno), pezza}));
    const struct {
        const char *nome;
        QString modo;
        int opst;
        QStringList bagni;
    } casi[] = {
        {"standard", "", 0, {"B1", "B2", "B2"}},
        {"per pezza cliente", "", 25, {"B1", "B2", "B2"}},
        {"difetti visibili", "D", 0, {"B1", "B2", "B2"}},
        {"tutti i difetti", "C", 0, {"B1", "B2", "B2", "B2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriPL p;
        p.tabSele = 2;
        p.opst = c.opst;
        EXPECT_EQ(colonna(queryDatiPL(7, c.modo, p, Database::dialect(conn())), QStringLiteral("bagno")), c.bagni);
    }
}

// A work order kept under both spellings of its number ("2300045" and
// "2300045 ", two work orders): each piece prints once, under the work
// order of its own spelling, in either data.
TEST_P(PackingListDatiTest, OgniGrafiaDellaDisposizioneLeSuePezze)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_ARTICOLO) VALUES ('2300045 ', '101', 'STD', 'ALTRO')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_SCELTA, KQ02_MT_LORDI) "
                                      "VALUES (106, '2300045 ', 5, 7, 1, 30)")));
    for (const char *modo : {"", "D"}) {
        SCOPED_TRACE(modo);
        ParametriPL p;
        p.tabSele = 2;
        const QueryPL q = queryDatiPL(7, QString::fromLatin1(modo), p, Database::dialect(conn()));
        const QStringList pezze = colonna(q, QStringLiteral("KQ02_NUM_PEZZA"));
        const QStringList articoli = colonna(q, QStringLiteral("KQ01_ARTICOLO"));
        QStringList righe;
        for (qsizetype i = 0; i < pezze.size(); ++i)
            righe << pezze[i] + u':' + articoli.value(i);
        righe.sort();
        EXPECT_EQ(righe, (QStringList{"101:ART", "102:ART", "103:ART", "106:ALTRO"}));
    }
}

// Of a norm kept under both spellings ("STD" and "STD "), two norms, a work
// order prints the grades in the notation of the one it names: in its piece
// rows and in the captions of its grade lines.
TEST_P(PackingListDatiTest, LaNormaDellaSuaGrafiaNelleScelte)
{
    ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ11_NORME ADD COLUMN KQ11_SCABC SMALLINT")));
    ASSERT_TRUE(esegui(QStringLiteral("ALTER TABLE KQ11_NORME ADD COLUMN KQ11_SC5 SMALLINT")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ11_NORME SET KQ11_SCABC = 1")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_CODICE_KQ12, KQ11_GRUPPODIF, KQ11_SC5) "
                                      "VALUES ('STD ', 'A', 1)")));
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ12_CLINORM SET KQ12_LINGUA = 0")));
    const struct {
        const char *norma;
        QStringList scelte; // of the rows 101 (grade 2), 102 (grade 1)
        const char *etichette, *etichetteBagno;
    } casi[] = {
        {"STD", {"B", "A"}, "Q A \rQ B \rQ C\rScarto", "t.bgn.qA\rt.bgn.qB\rt.bgn.qC"},
        {"STD ", {"2", "1"}, "Q 1 \rQ 2 \rQ 5\rScarto", "t.bgn.q1\rt.bgn.q2\rt.bgn.q5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.norma);
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_NORMA = ?"), {QString::fromLatin1(c.norma)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaDorva layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("lbldato5")).mid(0, 2), c.scelte);
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("txttotqti")).value(0),
                  QString::fromLatin1(c.etichette));
        EXPECT_EQ(rpt::texts(layout.document(), QStringLiteral("txttotqi")).value(0),
                  QString::fromLatin1(c.etichetteBagno));
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListDatiTest);

} // namespace
