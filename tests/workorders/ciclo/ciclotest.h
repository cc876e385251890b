/*
 * Seeds order and piece rows through one insert helper, then reads back states, dates and log
 * counts through two query helpers, so a test compares what the database holds with what the
 * tested code returned. The rows, the reads and the simulated second workstation all start from
 * the connection string given by conn(). The user name set during set-up is the one the log count
 * filters on, so a test that changes it must restore it before counting.
 */
#pragma once
// Fixture of the work-order lifecycle tests: a database with the lifecycle
// tables and a few helpers to write work orders and pieces and read them back.
#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "workorders/archiviodispo.h"
#include "workorders/ciclo/schemaciclo.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace tz::test {

class CicloDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerCicloSchema);
        globals().UtenteWindows = QStringLiteral("mario");
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        if (!m_altra.isEmpty()) {
            // Qt wants a connection closed and free of live QSqlDatabase copies or queries before
            // it is removed; the temporary used here is gone by the end of the statement.
            QSqlDatabase::database(m_altra).close();
            QSqlDatabase::removeDatabase(m_altra);
        }
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // A fatal assertion leaves only this function: after a failed insert the test is marked
        // failed but its body keeps running without the row.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void scheda(const QString &numero, const QString &stato, const QString &cliente = QStringLiteral("1001"),
                const DbValue &visitata = {}, const DbValue &data = {})
    {
        scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero},
                                               {QStringLiteral("KQ01_STATO"), stato},
                                               {QStringLiteral("KQ01_CLIENTE"), cliente},
                                               {QStringLiteral("KQ01_D_VISITATA"), visitata},
                                               {QStringLiteral("KQ01_DATA"), data}});
    }
    void pezza(const QString &numero, int prog, const DbValue &packl, const DbValue &fatnum = {},
               const DbValue &numPezza = {})
    {
        scrivi(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), numero},
                                              {QStringLiteral("KQ02_COD_PROG"), Amount(prog)},
                                              {QStringLiteral("KQ02_NUM_PACKL_KQ04"), packl},
                                              {QStringLiteral("KQ02_FATNUM"), fatnum},
                                              {QStringLiteral("KQ02_NUM_PEZZA"), numPezza}});
    }
    // A null result means either a null column or no such order, so a null check alone doesn't
    // prove the row exists. The column name is pasted into the SQL because only values can be
    // bound.
    DbValue valore(const QString &colonna, const QString &numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?").arg(colonna),
                           {numero}))
            << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue();
    }
    QString stato(const QString &numero) { return NullInTesto(valore(QStringLiteral("KQ01_STATO"), numero)); }
    QDate data(const QString &colonna, const QString &numero)
    {
        const DbValue v = valore(colonna, numero);
        // A null column becomes an invalid QDate, which compares equal to the QDate() that tests
        // expect for "not set".
        return v.isNull() ? QDate() : NullInData(v).date();
    }
    // Returns -1 when the query fails or yields no row, so a broken statement can't pass for a
    // count of 0.
    int64_t conta(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0).integer() : -1;
    }
    int64_t righeLog(const QString &numero)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_PEZZA = ? AND KQ30_COSA = "
                                    "'DISPO' AND KQ30_DETTAGLI = 'stato' AND KQ30_CHI = 'mario'"),
                     {numero});
    }
    // The rows the work-order form's "Elenco salvataggi" lists for the order
    // whose key, as its row stores it, is `chiave`.
    int64_t righeSalvataggi(const QString &chiave)
    {
        const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::Salvataggi, chiave);
        // Counting over the grid's own query ties the test to the rows that query selects; some
        // engines reject a derived table without an alias.
        return conta(QStringLiteral("SELECT COUNT(*) FROM (") + v.sql + QStringLiteral(") AS griglia"), v.parametri);
    }
    // A statement run by another workstation, on a connection of its own.
    void altraPostazione(const QString &sql, const Params &p = {})
    {
        // Qt connection names are shared by the whole process, hence the random part.
        if (m_altra.isEmpty())
            m_altra = QStringLiteral("altra-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Passing false looks the connection up without opening it; it is invalid on the first
        // call, and later calls in the same test reuse it.
        QSqlDatabase db = QSqlDatabase::database(m_altra, false);
        if (!db.isValid())
            db = Database::openDedicated(conn(), m_altra);
        Query q(db);
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }

    ScriptedPromptService prompt;

private:
    // Empty until altraPostazione first runs, which is how TearDown knows whether there is a
    // connection to remove.
    QString m_altra;
};

} // namespace tz::test
