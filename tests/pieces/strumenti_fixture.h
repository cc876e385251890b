/*
 * Gives database tests a base fixture that registers the table areas, opens a test database on
 * them, and fills and reads it through short helpers. A derived test calls this SetUp first, then
 * writes its work orders and pieces; the code under test then runs on the same connection, and the
 * helpers read back what was stored. Prompts raised meanwhile are recorded in one shared scripted
 * service, which TearDown checks.
 */
#pragma once
// Set-up shared by the tests of the piece maintenance tools: the tables of
// the areas they read, scripted prompts, and work orders and pieces written
// by their numbers.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "labels/mappadifetti.h"
#include "pieces/piecesarea.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz::test {

// Inline because more than one test source includes this header.
inline void registerStrumentiAreas()
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerWorkordersArea();
    registerShippingArea();
    registerPiecesArea();
}

class StrumentiDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerStrumentiAreas);
    }
    void TearDown() override
    {
        // Nothing is asked or said while a transaction holds the database.
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        // Comparing the texts rather than a count makes a failure print the messages concerned.
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    // A failed ASSERT returns from this helper only: the calling test is marked failed but runs on
    // without the row.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void scheda(const QString &numero, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero}};
        v += altri;
        scrivi(QStringLiteral("KQ01_SCHEDE"), v);
    }
    // The work order's code is passed on untrimmed, so "2400009 " and "2400009" can be set up as
    // different codes.
    void pezza(const QString &dispo, int prog, int numero, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo},
                       {QStringLiteral("KQ02_COD_PROG"), Amount(prog)},
                       {QStringLiteral("KQ02_NUM_PEZZA"), Amount(numero)}};
        v += altri;
        scrivi(QStringLiteral("KQ02_PEZZE"), v);
    }
    // The stored value of a piece's column, Null kept apart from the empty text.
    DbValue colonnaPezza(int numero, const QString &col)
    {
        Query q(conn());
        // A column name cannot be bound as a parameter, so it is spliced into the text; the piece
        // number is bound.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?").arg(col), {numero}))
            << q.lastError().toStdString();
        // The marker text keeps a missing row from passing for a Null or empty column.
        return q.next() ? q.value(0) : DbValue(QStringLiteral("<no row>"));
    }
    QString testoPezza(int numero, const QString &col) { return NullInTesto(colonnaPezza(numero, col)); }
    DbValue colonnaScheda(const QString &numero, const QString &col)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?").arg(col),
                           {numero}))
            << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(QStringLiteral("<no row>"));
    }
    void sql(const QString &s)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString() << " " << s.toStdString();
    }
    // Makes every UPDATE of `tabella` whose `colonna` equals `valore` fail.
    void guastoAggiornamento(const QString &tabella, const QString &colonna, const QString &valore)
    {
        if (engine() == Engine::PostgreSQL) {
            // RETURN NEW lets the other rows through; a Null returned here would silently skip
            // their update.
            sql(QStringLiteral("CREATE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF OLD.%1 = %2 THEN RAISE EXCEPTION 'riga bloccata'; END IF; RETURN NEW; END $$")
                    .arg(colonna, valore));
            sql(QStringLiteral("CREATE TRIGGER tz_guasto BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION tz_guasto()")
                    .arg(tabella));
        } else {
            sql(QStringLiteral("CREATE TRIGGER tz_guasto BEFORE UPDATE ON %1 WHEN OLD.%2 = %3 "
                               "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END")
                    .arg(tabella, colonna, valore));
        }
    }

    ScriptedPromptService prompt;
};

} // namespace tz::test
