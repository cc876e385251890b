// The demo folder as `tarnozt-demo` makes it: its data must be whole, since a
// newcomer's first look at every form is through it.
#include "core/settings.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CartellaDemo, EveryPackingListNamesANoteThatExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cartella = dir.filePath(QStringLiteral("demo"));
    QProcess demo;
    demo.start(QStringLiteral(TZ_DEMO_PROGRAM), {cartella});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cartellademo"));
        db.setDatabaseName(cartella + QStringLiteral("/tarnozt.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT p.KQ04_NUM_PACKL_KQ02, p.KQ04_N_BOLLA, p.KQ04_ANNO_B FROM KQ04_PACKINGLIST p "
            "WHERE COALESCE(p.KQ04_N_BOLLA, '') NOT IN ('', '0') AND NOT EXISTS (SELECT 1 FROM KQ16_BROGLIACCIO b "
            "WHERE b.KQ16_NUMERO = p.KQ04_N_BOLLA AND b.KQ16_ANNO = p.KQ04_ANNO_B)")));
        QStringList mancanti;
        while (q.next())
            mancanti << QStringLiteral("list %1: note %2/%3").arg(q.value(0).toString(), q.value(1).toString(),
                                                                   q.value(2).toString());
        EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(u'\n').toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE COALESCE(KQ04_N_BOLLA, '') NOT IN ('', '0')")));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 0); // the check above looked at something

        // The folder's pieces carry the figures the program makes of their
        // defects: the count of the active P, M, G and "+" defects, the sum
        // of their allowances (tests/app/demofigure_test.cpp checks the
        // routine on both engines).
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT p.KQ02_COD_NUMERO_KQ01, p.KQ02_COD_PROG, p.KQ02_N_DIFETTI, "
            "(SELECT COUNT(*) FROM KQ03_DIFETTI d WHERE d.KQ03_COD_NUMERO_KQ02 = p.KQ02_COD_NUMERO_KQ01 AND "
            "d.KQ03_COD_PROG = p.KQ02_COD_PROG AND d.KQ03_STATO = 'A' AND UPPER(d.KQ03_DIMENSIONE) IN ('P', 'M', 'G', '+')), "
            "p.KQ02_BONIFICO, (SELECT COALESCE(SUM(d.KQ03_BONIFICO), 0) FROM KQ03_DIFETTI d WHERE "
            "d.KQ03_COD_NUMERO_KQ02 = p.KQ02_COD_NUMERO_KQ01 AND d.KQ03_COD_PROG = p.KQ02_COD_PROG AND "
            "d.KQ03_STATO = 'A') FROM KQ02_PEZZE p")));
        QStringList diverse;
        while (q.next())
            if (q.value(2).toInt() != q.value(3).toInt() || qAbs(q.value(4).toDouble() - q.value(5).toDouble()) > 1e-9)
                diverse << QStringLiteral("%1/%2: %3 defects stored, %4 rows; allowance %5, rows %6")
                               .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        EXPECT_TRUE(diverse.isEmpty()) << diverse.join(u'\n').toStdString();
        // The samples under import/ are each one a layout the import form offers.
        EXPECT_FALSE(QDir(cartella + QStringLiteral("/import/nuvra12")).exists());
        EXPECT_TRUE(QDir(cartella + QStringLiteral("/import/nuvra")).exists());
        // The matrices' workbook template.
        EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/MatriceBI.xlsx")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cartellademo"));
}

// The demo maker on either engine: on a server's empty database named by
// a connection string it writes the same demo, without a word of complaint,
// names that database in TarnoZT.ini, and refuses a database that holds
// work orders already rather than mixing its rows with them.
class CartellaDemoMotori : public tz::test::DbTest {};

TEST_P(CartellaDemoMotori, TheDemoMakerWritesTheDatabaseItIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cartella = dir.filePath(QStringLiteral("demo"));
    const bool server = GetParam() == tz::Engine::PostgreSQL;
    QStringList argomenti;
    if (server)
        argomenti << QStringLiteral("--connessione") << conn();
    QProcess demo;
    demo.start(QStringLiteral(TZ_DEMO_PROGRAM), argomenti + QStringList{cartella});
    ASSERT_TRUE(demo.waitForFinished(180000));
    const QByteArray detto = demo.readAllStandardError() + demo.readAllStandardOutput();
    ASSERT_EQ(demo.exitCode(), 0) << detto.toStdString();
    EXPECT_TRUE(detto.isEmpty()) << detto.toStdString();
    const QString scritta =
        tz::LeggiIni(cartella + QStringLiteral("/TarnoZT.ini"), QStringLiteral("DataBase"), QStringLiteral("Connessione"));
    EXPECT_EQ(scritta, server ? conn() : QStringLiteral("Driver=QSQLITE;Database=tarnozt.db"));
    const QString letta = server ? conn() : QStringLiteral("Driver=QSQLITE;Database=") + cartella + QStringLiteral("/tarnozt.db");
    {
        tz::Query q(letta);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE"))) << q.lastError().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).integer(), 40);
        // Every work order can be invoiced: it has the VAT section the
        // work-order form gives a new one.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE WHERE COALESCE(KQ01_SezioneIva, 0) = 0")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).integer(), 0);
        // The packing lists take the database's ids: the maker's last list
        // follows every earlier one.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT KQ04_NUM_PACKL_KQ02) FROM KQ04_PACKINGLIST")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).integer(), q.value(1).integer());
        // The invoice the invoicing form proposes for last month's work,
        // 104, is on no piece of its year yet, whatever the month: in
        // January the rows dated last year share the proposal's year, and
        // the registration refuses a number pieces of the year carry.
        const QDate chiusura = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addDays(-1);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 104 "
                                          "AND KQ02_FATDAT >= ? AND KQ02_FATDAT < ?"),
                           {tz::DbValue(QDate(chiusura.year(), 1, 1)), tz::DbValue(QDate(chiusura.year() + 1, 1, 1))}))
            << q.lastError().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).integer(), 0);
    }
    tz::Database::closeThreadConnections();
    if (!server)
        return;
    QProcess ancora;
    ancora.start(QStringLiteral(TZ_DEMO_PROGRAM), argomenti + QStringList{dir.filePath(QStringLiteral("altra"))});
    ASSERT_TRUE(ancora.waitForFinished(60000));
    EXPECT_EQ(ancora.exitCode(), 1);
    const QString errore = QString::fromLocal8Bit(ancora.readAllStandardError());
    EXPECT_TRUE(errore.contains(QStringLiteral("serve un database vuoto"))) << errore.toStdString();
}

TZ_INSTANTIATE_DB_TEST(CartellaDemoMotori);

} // namespace

// run-demo.sh runs the maker before every start: on a demo made earlier it
// leaves the data as the demo's users left it. Rewritten, every piece would
// take a new save count, and a station that a crash left with a piece open
// would hear, at "RECU", that another workplace had saved it; a grade set
// by hand would be worked out again.
TEST(CartellaDemo, ASecondRunLeavesAnExistingDemoAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cartella = dir.filePath(QStringLiteral("demo"));
    auto esegui = [&] {
        QProcess demo;
        demo.start(QStringLiteral(TZ_DEMO_PROGRAM), {cartella});
        EXPECT_TRUE(demo.waitForFinished(120000));
        EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    };
    const QString conn = QStringLiteral("Driver=QSQLITE;Database=") + cartella + QStringLiteral("/tarnozt.db");
    auto pezze = [&] {
        QStringList righe;
        tz::Query q(conn);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_VERSIONE, KQ02_SCELTA, "
                                          "KQ02_BONIFICO, KQ02_N_DIFETTI FROM KQ02_PEZZE ORDER BY 1, 2")))
            << q.lastError().toStdString();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 6; ++i)
                r << q.value(i).debugString();
            righe << r.join(u'|');
        }
        tz::Database::closeThreadConnections();
        return righe;
    };
    esegui();
    {
        // A grade the office set by hand, above what the defects give.
        tz::Query q(conn);
        ASSERT_TRUE(
            q.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SCELTA = 3 WHERE KQ02_COD_NUMERO_KQ01 = '2700001' "
                                  "AND KQ02_COD_PROG = 2")))
            << q.lastError().toStdString();
        tz::Database::closeThreadConnections();
    }
    const QStringList prima = pezze();
    ASSERT_FALSE(prima.isEmpty());
    esegui();
    const QStringList dopo = pezze();
    QStringList cambiate;
    for (qsizetype i = 0; i < qMax(prima.size(), dopo.size()); ++i)
        if (prima.value(i) != dopo.value(i))
            cambiate << prima.value(i) + QStringLiteral(" -> ") + dopo.value(i);
    EXPECT_TRUE(cambiate.isEmpty()) << cambiate.mid(0, 5).join(u'\n').toStdString();
}
