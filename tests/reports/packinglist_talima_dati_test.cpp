// The packing list by customer order printed from the database, on both
// engines: the rows as the data query orders them, the look-ups as the
// program makes them.
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/datipl.h"

#include "dbfixturepl.h"
#include "fixturepl.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports::packinglist;
using fixturepl::eseguiListaDalDatabase;

namespace {

class PackingListTalimaDatiTest : public fixturepl::DbTestPL {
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
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                          "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, "
                                          "KQ02_MT_DICHIAR, KQ02_BONIFICO) VALUES (?, ?, 1, 7, 'B1', 1, ?, 100, 1)"),
                           {pezza, QString::fromLatin1(codice), *Amount::fromDouble(lordi)}));
    }

    // The work orders as their headings print, in the order of the rows.
    QStringList dispoStampate()
    {
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaTalima layout;
        const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return rpt::texts(layout.document(), QStringLiteral("KQ01_COD_NUMERO_KQ02"));
    }
};

// One customer order typed "ORD1" on one work order and imported "ord1 " on
// another is one order: its work orders print together, before the next
// order's, whatever the engine makes of the letter case and the blank; an
// order of the other reference stays apart.
TEST_P(PackingListTalimaDatiTest, LeDisposizioniDiUnOrdineInsiemeComunqueScritto)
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

} // namespace

TZ_INSTANTIATE_DB_TEST(PackingListTalimaDatiTest);
