#pragma once
// The packing-list tests on a database, on both engines: the tables the
// list's data query reads, made with the few columns it needs.
#include "core/convert.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace fixturepl {

class DbTestPL : public tz::test::DbTest {
protected:
    bool esegui(const QString &sql, const tz::Params &p = {})
    {
        tz::Query q(conn());
        const bool ok = q.exec(sql, p);
        EXPECT_TRUE(ok) << q.lastError().toStdString();
        return ok;
    }

    // Work orders, pieces, lists and customer parameters, and the norms
    // with the columns a case reads (`colonneNorme`, after the code).
    void creaTabelleListaPL(const char *colonneNorme)
    {
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE VARCHAR(10), "
            "KQ01_NORMA VARCHAR(10), KQ01_ARTICOLO VARCHAR(20), KQ01_COLORE VARCHAR(20), KQ01_DATA DATE, "
            "KQ01_RD1 VARCHAR(10), KQ01_RD2 VARCHAR(10), KQ01_ORDINE VARCHAR(20), KQ01_DISEGNO VARCHAR(20), "
            "KQ01_FLAG2 VARCHAR(2), KQ01_MT_CARICO NUMERIC(12,4))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), "
            "KQ02_COD_PROG INTEGER, KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_SCELTA INTEGER, "
            "KQ02_MT_LORDI NUMERIC(12,4), KQ02_MT_DICHIAR NUMERIC(12,4), KQ02_BONIFICO NUMERIC(12,4), "
            "KQ02_BONCONC NUMERIC(12,4), KQ02_MTCOMME NUMERIC(12,4), KQ02_COMMENTO VARCHAR(50), "
            "KQ02_NUMPEZCLI VARCHAR(30), KQ02_N_DIFETTI INTEGER)",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20), KQ04_DATA DATE, "
            "KQ04_NOTE VARCHAR(50))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_CODNORM_KQ11 VARCHAR(10), "
            "KQ12_LINGUA INTEGER, KQ12_NUMCOMP VARCHAR(1), KQ12_LOGOPL VARCHAR(200))",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        ASSERT_TRUE(esegui(QStringLiteral("CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), %1)")
                               .arg(QString::fromLatin1(colonneNorme))));
    }
};

} // namespace fixturepl
