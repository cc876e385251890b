// The commercial packing list and the list by customer order printed from
// the database, on both engines: the rows as the data query orders them,
// the look-ups as the program makes them.
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/datipl.h"

#include "dbfixturepl.h"
#include "fixturepl.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

class PackingListCommTalimaDatiTest : public fixturepl::DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) "
                                          "VALUES (101, 'STD', 0)")));
    }

    // A work order of customer 101 with its order, and one piece of it on
    // list 7.
    void dispo(const char *codice, const DbValue &rd2, const DbValue &ordine, int pezza, double lordi)
    {
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_FLAG2, KQ01_RD2, KQ01_ORDINE) VALUES (?, '101', 'STD', 'M', ?, ?)"),
                           {QString::fromLatin1(codice), rd2, ordine}));
        pezzaDi(codice, pezza, 1, "B1", 1, lordi);
    }

    // A piece of a work order on list 7.
    void pezzaDi(const char *codice, int pezza, int prog, const char *bagno, int scelta, double lordi)
    {
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                          "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, "
                                          "KQ02_MT_DICHIAR, KQ02_BONIFICO) VALUES (?, ?, ?, 7, ?, ?, ?, 100, 1)"),
                           {pezza, QString::fromLatin1(codice), prog, QString::fromLatin1(bagno), scelta,
                            *Amount::fromDouble(lordi)}));
    }

    // One of the two lists run on list 7 from the database.
    std::unique_ptr<LayoutPL> stampa(bool commerciale)
    {
        ParametriPL p;
        p.tabSele = 2;
        std::unique_ptr<LayoutPL> layout;
        if (commerciale)
            layout = std::make_unique<ActPLDorvaComm>();
        else
            layout = std::make_unique<ActPLDorvaTalima>();
        const rpt::RunResult r = eseguiListaDalDatabase(*layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout;
    }

    // The work orders as their headings print, in the order of the rows.
    QStringList dispoStampate()
    {
        return rpt::texts(stampa(false)->document(), QStringLiteral("KQ01_COD_NUMERO_KQ02"));
    }
};

// One customer order typed "ORD1" on one work order and imported "ord1 " on
// another is one order: its work orders print together, before the next
// order's, whatever the engine makes of the letter case and the blank; an
// order of the other reference stays apart.
TEST_P(PackingListCommTalimaDatiTest, LeDisposizioniDiUnOrdineInsiemeComunqueScritto)
{
    const struct {
        const char *caso;
        std::vector<std::tuple<const char *, DbValue, DbValue>> dispo;
        QStringList attese;
    } casi[] = {
        {"minuscole e spazio",
         {{"2300045", DbValue(), DbValue(QStringLiteral("ORD1"))},
          {"2300046", DbValue(), DbValue(QStringLiteral("ORD2"))},
          {"2300047", DbValue(), DbValue(QStringLiteral("ord1 "))}},
         {"2300045", "2300047", "2300046"}},
        {"senza ordine e ordine vuoto",
         {{"2300045", DbValue(), DbValue()},
          {"2300046", DbValue(), DbValue(QStringLiteral("A"))},
          {"2300047", DbValue(), DbValue(QStringLiteral(" "))}},
         {"2300045", "2300047", "2300046"}},
        {"riferimento prima dell'ordine",
         {{"2300045", DbValue(QStringLiteral("R2")), DbValue(QStringLiteral("ORD1"))},
          {"2300046", DbValue(QStringLiteral("R1")), DbValue(QStringLiteral("ORD2"))},
          {"2300047", DbValue(QStringLiteral("R2")), DbValue(QStringLiteral("ord1 "))}},
         {"2300046", "2300045", "2300047"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        ASSERT_TRUE(esegui(QStringLiteral("DELETE FROM KQ02_PEZZE")));
        int pezza = 100;
        for (const auto &[codice, rd2, ordine] : c.dispo)
            dispo(codice, rd2, ordine, ++pezza, 50);
        EXPECT_EQ(dispoStampate(), c.attese);
    }
}

// Within a dye lot the pieces come by grade and progressive, whatever
// spelling of the lot each piece keeps: "B1 " and "b1" are the lot "B1",
// and their grade-1 pieces print before its grade-2 one, in both lists.
TEST_P(PackingListCommTalimaDatiTest, NelBagnoLePezzePerSceltaComunqueScrittoIlBagno)
{
    dispo("2300045", DbValue(), DbValue(QStringLiteral("ORD1")), 101, 50);
    pezzaDi("2300045", 102, 2, "B1 ", 1, 40);
    pezzaDi("2300045", 103, 3, "b1", 1, 30);
    // The first piece, "B1" as typed, of grade 2.
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_NUM_PEZZA = 101")));
    for (const bool commerciale : {true, false}) {
        SCOPED_TRACE(commerciale ? "commerciale" : "per ordine");
        const std::unique_ptr<LayoutPL> layout = stampa(commerciale);
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("LBLPEZZA")), (QStringList{"45-2", "45-3", "45-1"}));
        // One dye lot, one totals row.
        EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("Tot6")), QStringList{"120,00"});
    }
}

// A grade whose pieces none was measured has no gross metres to print in
// the grade blocks, in metres and in yards alike: not the 0,00 of a grade
// without pieces, which grade 3 keeps.
TEST_P(PackingListCommTalimaDatiTest, SceltaDiPezzeNonMisurateNeiBlocchi)
{
    dispo("2300045", DbValue(), DbValue(QStringLiteral("ORD1")), 101, 50);
    pezzaDi("2300045", 102, 2, "B1", 2, 40);
    ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 102")));
    const struct {
        const char *unita;
        QString primaScelta;
    } casi[] = {{"M", QStringLiteral("       50,00")}, {"Y", QStringLiteral("       54,70")}};
    for (const auto &c : casi) {
        ASSERT_TRUE(esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_FLAG2 = ?"), {QString::fromLatin1(c.unita)}));
        for (const bool commerciale : {true, false}) {
            SCOPED_TRACE(std::string(commerciale ? "commerciale " : "per ordine ") + c.unita);
            const std::unique_ptr<LayoutPL> layout = stampa(commerciale);
            const QString scelte = c.primaScelta + QStringLiteral("\r\r        0,00");
            EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("txtTOTQ")), QStringList{scelte});
            EXPECT_EQ(rpt::texts(layout->document(), QStringLiteral("txttotqt")),
                      QStringList{scelte + QStringLiteral("\r        0,00")});
        }
    }
}

} // namespace

TZ_INSTANTIATE_DB_TEST(PackingListCommTalimaDatiTest);
