#pragma once
// The database of the packing-list data and footer tests, on both engines:
// list 7 of work order 2300045 with pieces 101 (50 m of grade 2, its dye lot
// stored " B1 "), 102 (98 m of grade 1) and 103 (12 m of scrap), a piece of
// list 8, the customer's parameters, a norm and defects.
#include "reports/packinglist/datipl.h"

#include "core/convert.h"
#include "dbfixturepl.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <tuple>

namespace tz::reports::packinglistdatitest {

using namespace tz::reports::packinglist;

class PackingListDatiTest : public fixturepl::DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5), KQ11_LING2 VARCHAR(3)");
        const char *ddl[] = {
            "CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(5), KQ03_DA_METRI "
            "NUMERIC(12,4), KQ03_STATO VARCHAR(2))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(5), KQ08_GRPDIF VARCHAR(5), KQ08_DESCR VARCHAR(30))",
        };
        for (const char *s : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(s)));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2, KQ01_MT_CARICO) "
                                          "VALUES ('2300045', '101', 'STD', 'ART', 'ROSSO', 'M', 100)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 1)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_CODICE_KQ12, KQ11_GRUPPODIF) VALUES ('STD', 'A')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ08_TABDIFETTI VALUES ('BUC', 'A', 'buco')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        // Pieces of list 7 (one a scrap piece, listed out of order) and one of another list.
        const std::tuple<int, int, int, const char *, int, double> pezzi[] = {
            {101, 2, 7, " B1 ", 2, 50}, {102, 1, 7, "B1", 1, 98}, {103, 9001, 7, "B1", 1, 12},
            {104, 3, 8, "B1", 1, 40},
        };
        for (const auto &[num, prog, lista, bagno, scelta, metri] : pezzi)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                              "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                              "KQ02_MT_LORDI, KQ02_MT_DICHIAR, KQ02_BONIFICO, KQ02_BONCONC, "
                                              "KQ02_N_DIFETTI, KQ02_MTCOMME) VALUES (?, '2300045', ?, ?, ?, ?, ?, 100, 1, "
                                              "0.25, 0, ?)"),
                               {num, prog, lista, QString::fromLatin1(bagno), scelta, *Amount::fromDouble(metri),
                                *Amount::fromDouble(metri - 2)}));
        // Piece 101: a visible and a hidden defect; 102: a hidden one only; 103: none.
        const std::tuple<int, const char *, double, const char *> difetti[] = {
            {101, "BUC", 3, ""}, {101, "MAC", 1, "N"}, {102, "BUC", 5, "N"},
        };
        for (const auto &[pezza, dif, metro, stato] : difetti)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI VALUES (?, ?, ?, ?)"),
                               {pezza, QString::fromLatin1(dif), *Amount::fromDouble(metro),
                                *stato ? DbValue(QString::fromLatin1(stato)) : DbValue()}));
    }

    // The values of one column of the rows, as text.
    QStringList colonna(const QueryPL &q, const QString &nome)
    {
        Query r(conn());
        EXPECT_TRUE(r.exec(q.sql, q.params)) << r.lastError().toStdString() << "\n" << q.sql.toStdString();
        QStringList out;
        while (r.next())
            out << NullInTesto(r.value(nome));
        return out;
    }
};

} // namespace tz::reports::packinglistdatitest
