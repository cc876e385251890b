/*
 * Gives each test a throwaway customer database and a small vocabulary for filling it and reading
 * both sides back. Set-up finds the driver, creates the database over an admin connection, opens a
 * seeding connection to it and writes the ODBC string into the ini, from which the code under test
 * finds its way there. Helpers on m_seed work on the customer's side, those on conn() on ours.
 * Tear-down undoes this in reverse, steered by which connection names were filled in.
 */
#pragma once
// A customer's own database for the import tests: a database of its own on
// the PostgreSQL test server, reached by the import through the psqlODBC
// driver named by its path in zerirad.ini [EXP] <key>; seeded and read back
// by the test on a plain QPSQL connection. Our side is the test's database
// on either engine. Skips without PostgreSQL or the ODBC drivers (under CI
// a missing driver fails).
#include "exchange/exchangearea.h"

#include "core/convert.h"
#include "platform/db/connectioninfo.h"
#include "platform/db/customerdatabase.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace tz::test {

// Returns the full path of the driver library, or an empty string when there is none, which
// preparaCliente turns into a skip or a failure.
inline QString jeDriverOdbc()
{
    const QString env = qEnvironmentVariable("TARNOZT_TEST_ODBC_DRIVER");
    // A path given in the environment is final: if it does not exist the answer is empty, and the
    // usual folders are not tried.
    if (!env.isEmpty())
        return QFileInfo::exists(env) ? env : QString();
    QStringList dirs{QStringLiteral("/usr/lib/odbc"), QStringLiteral("/usr/local/lib"),
                     QStringLiteral("/usr/local/lib/odbc")};
    // Debian-style systems keep the driver one level deeper, as in /usr/lib/x86_64-linux-gnu/odbc,
    // so every subfolder of /usr/lib is a candidate, after the fixed ones.
    for (const QFileInfo &d : QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        dirs << d.filePath() + QStringLiteral("/odbc");
    for (const QString &d : dirs)
        if (QFileInfo::exists(d + QStringLiteral("/psqlodbcw.so")))
            return d + QStringLiteral("/psqlodbcw.so");
    return {};
}

// A derived SetUp calls preparaCliente and must then return if IsSkipped() or HasFatalFailure():
// the gtest macros leave only the function they stand in, so the caller would otherwise carry on
// without a customer database.
class JeClienteDbTest : public DbTest {
protected:
    // `chiave`: the key of zerirad.ini [EXP] that points at the customer's database.
    void preparaCliente(const QString &chiave)
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        if (!postgresAvailable())
            GTEST_SKIP() << "TARNOZT_TEST_PG is not set: no PostgreSQL server for the customer's database";
        QString manca;
        if (!CustomerDatabase::driverAvailable())
            manca = QStringLiteral("Qt's ODBC driver (QODBC) is not installed");
        else if (jeDriverOdbc().isEmpty())
            manca = QStringLiteral("the psqlODBC driver (psqlodbcw.so) is not installed");
        if (!manca.isEmpty()) {
            if (qEnvironmentVariable("CI") == u"true")
                FAIL() << "under CI the ODBC driver must be installed: " << manca.toStdString();
            GTEST_SKIP() << manca.toStdString();
        }
        const ConnectionInfo pg = ConnectionInfo::parse(qEnvironmentVariable("TARNOZT_TEST_PG"));
        // The counter separates the tests of one process and the process id separates test
        // programs running together: process 4321, second test, gives tz_je_4321_2. The name is
        // all lower case because it goes unquoted into CREATE DATABASE, where PostgreSQL would
        // fold capitals.
        static int serial = 0;
        ++serial;
        m_nomeDb = QStringLiteral("tz_je_%1_%2").arg(QCoreApplication::applicationPid()).arg(serial);
        m_admin = QStringLiteral("je-admin-%1").arg(serial);
        {
            // Only the handle and the query end with this block. The connection stays registered
            // under m_admin, and TearDown fetches it by that name to drop the database.
            QSqlDatabase admin = Database::openDedicated(qEnvironmentVariable("TARNOZT_TEST_PG"), m_admin);
            ASSERT_TRUE(admin.isOpen()) << Database::lastOpenError().toStdString();
            QSqlQuery c(admin);
            ASSERT_TRUE(c.exec(QStringLiteral("CREATE DATABASE ") + m_nomeDb)) << c.lastError().text().toStdString();
        }
        // Both connection strings are built from the same host and port, with defaults filled in,
        // so the seeding connection and the ODBC one reach the same server.
        const QString host = pg.host.isEmpty() ? QStringLiteral("127.0.0.1") : pg.host;
        const int port = pg.port > 0 ? pg.port : 5432;
        m_seedNome = QStringLiteral("je-seed-%1").arg(serial);
        m_seed = Database::openDedicated(QStringLiteral("Driver=QPSQL;Server=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5")
                                             .arg(host)
                                             .arg(port)
                                             .arg(m_nomeDb, pg.user, pg.password),
                                         m_seedNome);
        ASSERT_TRUE(m_seed.isOpen()) << Database::lastOpenError().toStdString();
        m_odbc = QStringLiteral("Driver=%1;Server=%2;Port=%3;Database=%4;Uid=%5;Pwd=%6")
                     .arg(jeDriverOdbc(), host)
                     .arg(port)
                     .arg(m_nomeDb, pg.user, pg.password);
        // Must be set before impostaConnessione, which writes the line under this key.
        m_chiave = chiave;
        impostaConnessione(m_odbc);
    }

    void TearDown() override
    {
        // Qt wants no handle left on a connection when it is removed, so the member is emptied
        // first.
        m_seed = QSqlDatabase();
        if (!m_seedNome.isEmpty())
            QSqlDatabase::removeDatabase(m_seedNome);
        if (!m_admin.isEmpty()) {
            {
                QSqlDatabase admin = QSqlDatabase::database(m_admin);
                // FORCE ends any session still open on the database, which would otherwise make
                // the drop fail.
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nomeDb));
            }
            QSqlDatabase::removeDatabase(m_admin);
        }
        DbTest::TearDown();
    }

    // zerirad.ini of the program folder: the customer's key, and more lines.
    void impostaConnessione(const QString &connessione, const QByteArray &altro = {})
    {
        // `altro` follows the key's line, so it belongs to [EXP] unless it opens a section of its
        // own, as "[Zerirad]\r\nIdPezza=generale\r\n" does.
        m_folder->write(QStringLiteral("zerirad.ini"),
                        "[EXP]\r\n" + m_chiave.toUtf8() + '=' + connessione.toUtf8() + "\r\n" + altro);
    }

    // Runs the statements in order on the customer's side and stops at the first that fails; an
    // empty list does nothing.
    void cliente(const QStringList &istruzioni)
    {
        Query q(m_seed);
        for (const QString &s : istruzioni)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().toStdString();
    }

    // One row into a customer's table, its values bound.
    void inserisci(const QString &tabella, const RecordValues &valori)
    {
        // Names and question marks grow in step with the bound values: columns A and B give "(A,
        // B) VALUES (?, ?)".
        QStringList colonne, segni;
        Params p;
        for (const auto &[c, v] : valori) {
            colonne << c;
            segni << QStringLiteral("?");
            p << v;
        }
        Query q(m_seed);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabella, colonne.join(u", "), segni.join(u", ")),
                           p))
            << q.lastError().toStdString();
    }

    // The values of one column of the customer's table, keyed by another, in key order.
    QMap<QString, QString> colonnaCliente(const QString &tabella, const QString &chiave, const QString &colonna)
    {
        // The map sorts keys as text, so "10" comes before "9", and a repeated key keeps only the
        // last row read.
        QMap<QString, QString> out;
        Query q(m_seed);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(chiave, colonna, tabella)))
            << q.lastError().toStdString();
        while (q.next())
            out.insert(NullInTesto(q.value(0)), q.value(1).isNull() ? QStringLiteral("<NULL>") : NullInTesto(q.value(1)));
        return out;
    }

    // Counts rows on our side, not the customer's. Without a result it gives -1, so a failed query
    // cannot pass for an empty table.
    int conta(const QString &tabella, const QString &dove = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabella
                           + (dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dove)));
        return q.next() ? int(NullInLong(q.value(0))) : -1;
    }

    // A column of one of our rows as text ("<NULL>" for Null; dates yyyy-MM-dd; amounts with a point).
    QString locale(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        // A missing row and a Null column give different texts, so a test can tell them apart.
        // Only the first row's first column is read.
        if (!q.next())
            return QStringLiteral("<nessuna riga>");
        const DbValue v = q.value(0);
        switch (v.type()) {
        case DbValue::Type::Null: return QStringLiteral("<NULL>");
        case DbValue::Type::Amount: return v.amount().toDecimalString();
        case DbValue::Type::DateTime: return v.dateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        case DbValue::Type::Text: return v.text();
        default: return NullInTesto(v);
        }
    }

    QString dispo(const QString &numero, const QString &colonna)
    {
        return locale(QStringLiteral("SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?").arg(colonna),
                      {numero});
    }

    // The origin pieces of a work order: "number=metres" in id order.
    QStringList pezze(const QString &numero)
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT KQ21_NUMPEZCLI_KQ02, KQ21_METRI FROM KQ21_PEZZEORIGINE "
                                          "WHERE KQ21_DISPNUM_KQ01 = ? ORDER BY KQ21_ID"),
                           {numero}));
        // A piece 900 of 100.5 metres reads "900=100.5", and one without metres "900=<NULL>".
        while (q.next())
            out << NullInTesto(q.value(0)) + u'='
                       + (q.value(1).isNull() ? QStringLiteral("<NULL>")
                                              : NullInValuta(q.value(1)).toDecimalString());
        return out;
    }

    // The connection names stay empty until set-up reaches them, and TearDown skips the steps
    // whose name is empty.
    QString m_nomeDb, m_admin, m_seedNome, m_odbc, m_chiave;
    QSqlDatabase m_seed;
};

} // namespace tz::test
