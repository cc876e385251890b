// A customer's database reached through ODBC: the PostgreSQL test server
// stands in for it, through the psqlODBC driver named by its path, with the
// customer's tables in a database of their own on that server.
#include "platform/db/customerdatabase.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/profilefile.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace tz;

namespace {

// The psqlODBC driver library: TARNOZT_TEST_ODBC_DRIVER, else where Debian puts it.
QString odbcTestDriverPath()
{
    // A path given in the variable is final: if nothing exists there the result is empty, with no
    // fall back to the usual places, so a wrong setting shows up instead of another driver being
    // tested.
    const QString env = qEnvironmentVariable("TARNOZT_TEST_ODBC_DRIVER");
    if (!env.isEmpty())
        return QFileInfo::exists(env) ? env : QString();
    QStringList dirs{QStringLiteral("/usr/lib/odbc"), QStringLiteral("/usr/local/lib"),
                     QStringLiteral("/usr/local/lib/odbc")};
    // Debian keeps the driver under a folder named after the architecture, such as
    // /usr/lib/x86_64-linux-gnu/odbc, so each folder directly below /usr/lib is tried. The three
    // fixed places come first, and the first hit wins.
    for (const QFileInfo &d : QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        dirs << d.filePath() + QStringLiteral("/odbc");
    for (const QString &d : dirs)
        if (QFileInfo::exists(d + QStringLiteral("/psqlodbcw.so")))
            return d + QStringLiteral("/psqlodbcw.so");
    return {};
}

// Why the ODBC tests cannot run here, or empty when they can.
QString odbcTestMissingDriver()
{
    if (!CustomerDatabase::driverAvailable())
        return QStringLiteral("Qt's ODBC driver (QODBC, package libqt6sql6-odbc) is not installed");
    if (odbcTestDriverPath().isEmpty())
        return QStringLiteral("the psqlODBC driver (psqlodbcw.so, package odbc-postgresql) is not installed");
    return {};
}

bool odbcTestUnderCi()
{
    return qEnvironmentVariable("CI") == u"true";
}

// Skips without the driver; under CI its absence is a failure.
#define ODBC_TEST_REQUIRE_DRIVER()                                                          \
    do {                                                                                     \
        const QString why_ = odbcTestMissingDriver();                                        \
        if (!why_.isEmpty()) {                                                               \
            if (odbcTestUnderCi())                                                           \
                FAIL() << "under CI the ODBC driver must be installed: " << why_.toStdString(); \
            GTEST_SKIP() << why_.toStdString();                                              \
        }                                                                                    \
    } while (0)

const QString kOdbcKey = QStringLiteral("[EXP] Vantora");

// The staging table of the tests: waiting at STATUS 0, taken at 2; a roll is
// told apart by its order and container codes.
CustomerTable odbcTestRolls()
{
    // The key columns need no entry in columns: they are read in any case, as writeRolls() takes
    // CONTAINERELEMENTCODE from the rows. STATUS is in neither list, so it filters the rows but is
    // not returned. The mark makes the waiting condition false, which is what keeps a taken row
    // from being read again.
    CustomerTable t;
    t.table = QStringLiteral("DXCBIGROLLEXP");
    t.keyColumns = {QStringLiteral("PDCODE"), QStringLiteral("CONTAINERELEMENTCODE")};
    t.waiting = {{QStringLiteral("STATUS"), CustomerCondition::Op::Equal, 0}};
    t.mark = {{QStringLiteral("STATUS"), 2}};
    t.columns = {QStringLiteral("bigrollquantity")};
    return t;
}

// A table whose rows wait while unread and not cancelled.
CustomerTable odbcTestLines()
{
    // Both conditions must hold for a row to wait. In SQL a comparison with NULL is neither true
    // nor false, so a row with NULL in either column does not wait. Writing '*' breaks the first
    // condition.
    CustomerTable t;
    t.table = QStringLiteral("HPDI211L");
    t.keyColumns = {QStringLiteral("HPNDIS"), QStringLiteral("HPRDIS"), QStringLiteral("HPDDIS")};
    t.waiting = {{QStringLiteral("HPFRI1"), CustomerCondition::Op::NotEqual, QStringLiteral("*")},
                 {QStringLiteral("HPFAN1"), CustomerCondition::Op::NotEqual, QStringLiteral("A")}};
    t.mark = {{QStringLiteral("HPFRI1"), QStringLiteral("*")}};
    return t;
}

} // namespace

// ---------------------------------------------------------------- without a server

TEST(CustomerDatabase, RefusesWhatIsNoOdbcString)
{
    struct Case {
        const char *connection;
        const char *refusal; // part of the message; empty: accepted
    };
    // The second case shows that blanks and letter case around the Provider key do not matter, and
    // that a Driver beside it does not save the string. In the last one the braces make the
    // semicolon and the word Provider part of the value, so the string is accepted.
    const Case cases[] = {
        {"Provider=SQLOLEDB;Data Source=srv;Initial Catalog=orders", "è per ADO (Provider=SQLOLEDB)"},
        {" provider = MSDASQL ; Driver={PostgreSQL Unicode};Server=h", "è per ADO (Provider=MSDASQL)"},
        {"", "manca la stringa di connessione ODBC"},
        {"   ", "manca la stringa di connessione ODBC"},
        {"Driver={PostgreSQL Unicode};Server=h;Database=d", ""},
        {"DSN=vantora;Uid=u;Pwd={a;Provider=b}", ""},
    };
    for (const Case &c : cases) {
        CustomerDatabase db(kOdbcKey, QString::fromUtf8(c.connection));
        const QString refusal = db.refusal();
        if (!*c.refusal) {
            EXPECT_TRUE(refusal.isEmpty()) << c.connection << " -> " << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.startsWith(kOdbcKey + u':')) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        // Refused before any attempt to connect, with the same message.
        EXPECT_FALSE(db.readWaiting(odbcTestRolls()));
        EXPECT_EQ(db.lastError(), refusal);
        EXPECT_FALSE(db.isOpen());
    }
}

TEST(CustomerDatabase, ReadsItsConnectionStringFromTheWorkplaceSettings)
{
    test::ScratchFolder folder;
    // The value holds equal signs of its own: the first one on the line ends the key and the rest
    // belongs to the value, so Conn20 reads as DSN=veltrasco.
    folder.write(QStringLiteral("ZERIRAD.INI"),
                 "[EXP]\r\nVantora=Provider=SQLOLEDB;Data Source=x\r\nConn20=DSN=veltrasco\r\n");
    const CustomerDatabase vantora = CustomerDatabase::fromSettings(QStringLiteral("EXP"), QStringLiteral("Vantora"));
    EXPECT_EQ(vantora.keyName(), "[EXP] Vantora");
    EXPECT_TRUE(vantora.refusal().startsWith(u"[EXP] Vantora: la stringa di connessione è per ADO"));
    EXPECT_TRUE(CustomerDatabase::fromSettings(QStringLiteral("EXP"), QStringLiteral("Conn20")).refusal().isEmpty());
    EXPECT_EQ(CustomerDatabase::fromSettings(QStringLiteral("EXP"), QStringLiteral("Missing")).refusal(),
              "[EXP] Missing: manca la stringa di connessione ODBC");
}

TEST(CustomerDatabase, UnreachableServerNamesTheKeyAndTable)
{
    ODBC_TEST_REQUIRE_DRIVER();
    // A loopback port that nobody listens on.
    quint16 port = 0;
    {
        // Listening without a port number lets the system pick a free one. The probe closes at the
        // end of the block, after its number has been noted, so a connection there is refused at
        // once and no time-out is waited for.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    CustomerDatabase db(kOdbcKey, QStringLiteral("Driver=%1;Server=127.0.0.1;Port=%2;Database=nothing;Uid=nobody")
                                      .arg(odbcTestDriverPath())
                                      .arg(port));
    EXPECT_FALSE(db.readWaiting(odbcTestRolls()));
    EXPECT_TRUE(db.lastError().startsWith(kOdbcKey + QStringLiteral(": database del cliente non raggiungibile, "
                                                                     "tabella DXCBIGROLLEXP non letta")))
        << db.lastError().toStdString();
    CustomerTransaction tx(db);
    EXPECT_FALSE(tx.ok());
    EXPECT_EQ(Database::openTransactions(), 0);

    // A string as long as the settings can hold may have been cut there: said so.
    QString full = QStringLiteral("Driver=%1;Server=127.0.0.1;Port=%2;Database=nothing;Uid=nobody;Pwd=")
                       .arg(odbcTestDriverPath())
                       .arg(port);
    // Fills the password so that the string is exactly MaxValueLength long. At that length a
    // complete value cannot be told from one that was cut, hence the hint in the error.
    full += QString(ProfileFile::MaxValueLength - full.size(), u'x');
    CustomerDatabase cut(kOdbcKey, full);
    EXPECT_FALSE(cut.open());
    EXPECT_TRUE(cut.lastError().contains(u"forse è tagliata")) << cut.lastError().toStdString();
}

// ---------------------------------------------------------------- against the test server

class OdbcTest : public test::DbTest {
protected:
    // Sets up two databases: the local one that DbTest provides for the engine under test, and a
    // customer's database made for this one test. GTEST_SKIP() and the driver macro return from
    // here, leaving the names below empty; TearDown() relies on that to know what there is to
    // undo.
    void SetUp() override
    {
        DbTest::SetUp();
        if (!test::postgresAvailable())
            GTEST_SKIP() << "TARNOZT_TEST_PG is not set: no PostgreSQL server for the customer's database";
        ODBC_TEST_REQUIRE_DRIVER();

        // Our side: where the imported rows go.
        TableDef t;
        t.name = QStringLiteral("ZZ_IMPORTATE");
        t.columns = {textCol(QStringLiteral("ZZ_CHIAVE"), 40), moneyCol(QStringLiteral("ZZ_METRI"))};
        t.indexes = {{QStringLiteral("ZZ_IMPORTATE_U"), {QStringLiteral("ZZ_CHIAVE")}, true}};
        Query q(conn());
        for (const QString &s : SchemaRegistry::preamble(engine()))
            q.exec(s);
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();

        // The customer's side: a database of its own on the test server.
        const ConnectionInfo pg = ConnectionInfo::parse(qEnvironmentVariable("TARNOZT_TEST_PG"));
        static int serial = 0;
        // Process id and serial keep apart test programs that run at once on one server and tests
        // within one program, for example tz_cliente_4711_1 and tz_cliente_4711_2. The name is all
        // lower case because PostgreSQL folds unquoted names, and the connection strings below
        // must give the same name.
        m_customerDbName = QStringLiteral("tz_cliente_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        m_admin = QStringLiteral("odbc-admin-%1").arg(serial);
        {
            // A block of its own, so that the handle and the query are released here; the
            // connection itself stays registered under m_admin, and TearDown() picks it up from
            // there to drop the database.
            QSqlDatabase admin = Database::openDedicated(qEnvironmentVariable("TARNOZT_TEST_PG"), m_admin);
            ASSERT_TRUE(admin.isOpen()) << Database::lastOpenError().toStdString();
            QSqlQuery c(admin);
            ASSERT_TRUE(c.exec(QStringLiteral("CREATE DATABASE ") + m_customerDbName))
                << c.lastError().text().toStdString();
        }
        const QString host = pg.host.isEmpty() ? QStringLiteral("127.0.0.1") : pg.host;
        const int port = pg.port > 0 ? pg.port : 5432;
        m_seedName = QStringLiteral("odbc-seed-%1").arg(serial);
        // Uses the native PostgreSQL driver, so that seeding and checking do not depend on the
        // ODBC path under test. As a separate connection it sees just what others have committed.
        // The last three values go in through one arg() call, which replaces them in a single
        // pass, so a percent sign in the password is left alone.
        m_seed = Database::openDedicated(QStringLiteral("Driver=QPSQL;Server=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5")
                                             .arg(host)
                                             .arg(port)
                                             .arg(m_customerDbName, pg.user, pg.password),
                                         m_seedName);
        ASSERT_TRUE(m_seed.isOpen()) << Database::lastOpenError().toStdString();
        m_odbc = QStringLiteral("Driver=%1;Server=%2;Port=%3;Database=%4;Uid=%5;Pwd=%6")
                     .arg(odbcTestDriverPath(), host)
                     .arg(port)
                     .arg(m_customerDbName, pg.user, pg.password);

        // Four rows wait at STATUS 0. R2 has NULL in columns that are not keys, R3 has NULL in a
        // key column, where = in SQL would match nothing, and the fourth has a container code with
        // apostrophes and a comment sign, which would break a statement put together as text. R0
        // and R9 are there to be left alone.
        seed({QStringLiteral("CREATE TABLE DXCBIGROLLEXP (STATUS INTEGER, PDCODE VARCHAR(20), "
                             "CONTAINERELEMENTCODE VARCHAR(30), bigrollquantity NUMERIC(12,3), "
                             "ITEMDESCRIPTION VARCHAR(60), SENT DATE)"),
              QStringLiteral("INSERT INTO DXCBIGROLLEXP VALUES "
                             "(0, 'ORD1', 'R1', 12.5, 'RASO ''bianco''', '2026-12-01'), "
                             "(0, 'ORD1', 'R2', 30, NULL, NULL), "
                             "(0, NULL, 'R3', 7.25, NULL, NULL), "
                             "(0, 'ORD2', 'O''Brien''; --', 1, NULL, NULL), "
                             "(2, 'ORD0', 'R0', 5, NULL, NULL), "
                             "(1, 'ORD0', 'R9', 5, NULL, NULL)")});
    }

    void TearDown() override
    {
        // Qt wants each handle on a connection gone before removeDatabase(), so the member is
        // reset first. The drop goes through the admin connection because PostgreSQL does not drop
        // the database a session is itself connected to. FORCE ends other sessions still open on
        // it.
        m_seed = QSqlDatabase();
        if (!m_seedName.isEmpty())
            QSqlDatabase::removeDatabase(m_seedName);
        if (!m_admin.isEmpty()) {
            {
                QSqlDatabase admin = QSqlDatabase::database(m_admin);
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_customerDbName));
            }
            QSqlDatabase::removeDatabase(m_admin);
        }
        DbTest::TearDown();
    }

    void seed(const QStringList &statements)
    {
        // Each statement commits on its own, as no transaction is open on this connection, so
        // other connections see the change at once.
        Query q(m_seed);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().toStdString();
    }

    // STATUS of each roll, by container code.
    QMap<QString, int> statuses()
    {
        QMap<QString, int> out;
        Query q(m_seed);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CONTAINERELEMENTCODE, STATUS FROM DXCBIGROLLEXP")));
        while (q.next())
            out.insert(q.value(0).text(), int(q.value(1).integer()));
        return out;
    }

    int waitingRolls()
    {
        Query q(m_seed);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM DXCBIGROLLEXP WHERE STATUS = 0")));
        EXPECT_TRUE(q.next());
        return int(q.value(0).integer());
    }

    int localRows()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_IMPORTATE")));
        EXPECT_TRUE(q.next());
        return int(q.value(0).integer());
    }

    // Our side of the import: one local row per roll, in one transaction.
    std::function<bool(const QList<CustomerRow> &, QString *)> writeRolls(std::function<void()> meanwhile = {})
    {
        // The result of each insert is not looked at here: a failure among them has to come out at
        // commit(). meanwhile runs after the inserts and before the commit, so what it changes
        // happens after the customer's rows were read and before they are marked. The function
        // captures the fixture and must not outlive it.
        return [this, meanwhile](const QList<CustomerRow> &rows, QString *error) {
            Transaction tx(conn());
            for (const CustomerRow &r : rows)
                tx.exec(QStringLiteral("INSERT INTO ZZ_IMPORTATE (ZZ_CHIAVE, ZZ_METRI) VALUES (?, ?)"),
                        {r.value(QStringLiteral("CONTAINERELEMENTCODE")), r.value(QStringLiteral("bigrollquantity"))});
            if (meanwhile)
                meanwhile();
            if (!tx.commit()) {
                *error = tx.lastError();
                return false;
            }
            return true;
        };
    }

    QString m_customerDbName;
    QString m_admin;
    QString m_seedName;
    QSqlDatabase m_seed;
    QString m_odbc;
};

TEST_P(OdbcTest, TakesOverTheWaitingRowsAndARerunFindsNothing)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    int calls = 0;
    auto write = writeRolls();
    // takeOverWaitingRows() reads the waiting rows, hands them to the writer, and marks them once
    // the writer has returned true. The wrapper counts the calls.
    const CustomerTakeOver first = takeOverWaitingRows(db, odbcTestRolls(), [&](const auto &rows, QString *error) {
        ++calls;
        return write(rows, error);
    });
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.read, 4);
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.marks.marked, 4);
    EXPECT_TRUE(first.marks.notWaiting.isEmpty());
    EXPECT_EQ(localRows(), 4);
    // The Null order code and the apostrophes found their rows; the others kept their values.
    const QMap<QString, int> expected{{QStringLiteral("R1"), 2}, {QStringLiteral("R2"), 2},
                                      {QStringLiteral("R3"), 2}, {QStringLiteral("O'Brien'; --"), 2},
                                      {QStringLiteral("R0"), 2}, {QStringLiteral("R9"), 1}};
    EXPECT_EQ(statuses(), expected);

    const CustomerTakeOver rerun = takeOverWaitingRows(db, odbcTestRolls(), [&](const auto &rows, QString *error) {
        ++calls;
        return write(rows, error);
    });
    EXPECT_TRUE(rerun.ok) << rerun.error.toStdString();
    EXPECT_EQ(rerun.read, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(localRows(), 4);
    EXPECT_EQ(Database::openTransactions(), 0);
}

TEST_P(OdbcTest, ReadsTheCustomersValuesWithTheirTypes)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    CustomerTable t = odbcTestRolls();
    // Written in another letter case than in the table: columns are found without regard to case,
    // both in the query and in the row lookups below.
    t.columns = {QStringLiteral("bigrollquantity"), QStringLiteral("itemdescription"), QStringLiteral("SENT")};
    const auto rows = db.readWaiting(t);
    ASSERT_TRUE(rows) << db.lastError().toStdString();
    ASSERT_EQ(rows->size(), 4);
    const CustomerRow *r1 = nullptr;
    for (const CustomerRow &r : *rows)
        if (r.value(QStringLiteral("containerelementcode")) == DbValue(QStringLiteral("R1")))
            r1 = &r;
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->value(QStringLiteral("BIGROLLQUANTITY")), DbValue(*Amount::fromDecimalString(u"12.5")));
    EXPECT_EQ(r1->value(QStringLiteral("ItemDescription")), DbValue(QStringLiteral("RASO 'bianco'")));
    EXPECT_EQ(r1->value(QStringLiteral("SENT")), DbValue(QDate(2026, 12, 1)));
    EXPECT_TRUE(r1->value(QStringLiteral("STATUS")).isNull()); // not read
    // value() gives Null for a column that was not read as well as for a NULL in the table; has()
    // tells the two apart.
    EXPECT_FALSE(r1->has(QStringLiteral("STATUS")));
    for (const CustomerRow &r : *rows) {
        if (r.value(QStringLiteral("containerelementcode")) == DbValue(QStringLiteral("R3"))) {
            EXPECT_TRUE(r.value(QStringLiteral("PDCODE")).isNull());
        }
    }
}

TEST_P(OdbcTest, AFailureBeforeTheLocalCommitLeavesEveryRowWaiting)
{
    // A roll already imported: the local unique key refuses the batch.
    Query(conn()).exec(QStringLiteral("INSERT INTO ZZ_IMPORTATE (ZZ_CHIAVE, ZZ_METRI) VALUES ('R2', 1)"));
    CustomerDatabase db(kOdbcKey, m_odbc);
    const CustomerTakeOver r = takeOverWaitingRows(db, odbcTestRolls(), writeRolls());
    // R2 breaks the unique index, so all four inserts roll back and the one row left is the one
    // put in above. Nothing was written here, so nothing may be marked there: the four rolls still
    // wait for the next run.
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.marks.marked, 0);
    EXPECT_EQ(waitingRolls(), 4);
    EXPECT_EQ(localRows(), 1);
}

TEST_P(OdbcTest, ARowChangedMeanwhileIsNotMarked)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    // After the rows were read and before the marks, another workplace takes
    // R2 and the customer withdraws R3.
    const CustomerTakeOver r = takeOverWaitingRows(db, odbcTestRolls(), writeRolls([this] {
        seed({QStringLiteral("UPDATE DXCBIGROLLEXP SET STATUS = 2 WHERE CONTAINERELEMENTCODE = 'R2'"),
              QStringLiteral("UPDATE DXCBIGROLLEXP SET STATUS = 7 WHERE CONTAINERELEMENTCODE = 'R3'")});
    }));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // A mark carries the waiting condition along with the key, so R2, now at 2, and R3, now at 7,
    // match no row: 4 read, 2 marked, 2 reported. That is no error, as the local rows are already
    // committed, and ok stays true.
    EXPECT_EQ(r.marks.marked, 2);
    QStringList reported;
    for (const auto &[table, row] : r.marks.notWaiting) {
        EXPECT_EQ(table, "DXCBIGROLLEXP");
        reported << row.value(QStringLiteral("CONTAINERELEMENTCODE")).text();
    }
    reported.sort();
    EXPECT_EQ(reported, QStringList({QStringLiteral("R2"), QStringLiteral("R3")}));
    // R2 is left out here: it stands at 2 whoever marked it, so just the list above tells that
    // this run did not.
    const QMap<QString, int> s = statuses();
    EXPECT_EQ(s.value(QStringLiteral("R1")), 2);
    EXPECT_EQ(s.value(QStringLiteral("R3")), 7);
    EXPECT_EQ(localRows(), 4);
}

TEST_P(OdbcTest, MarksThatFailAfterTheLocalCommitAreReported)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    // The customer's table goes away between our commit and the marks.
    const CustomerTakeOver r = takeOverWaitingRows(db, odbcTestRolls(), writeRolls([this] {
        seed({QStringLiteral("ALTER TABLE DXCBIGROLLEXP RENAME TO DXC_ALTROVE")});
    }));
    // ok false with written true is a state of its own: the local rows are saved, the customer's
    // are still waiting, and a rerun would read them again. Hence the error says that they were
    // imported but not marked.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.marks.marked, 0);
    EXPECT_TRUE(r.error.startsWith(kOdbcKey + QStringLiteral(": tabella DXCBIGROLLEXP: segno non scritto")))
        << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(u"importate ma non segnate")) << r.error.toStdString();
    EXPECT_EQ(localRows(), 4);
    seed({QStringLiteral("ALTER TABLE DXC_ALTROVE RENAME TO DXCBIGROLLEXP")});
    EXPECT_EQ(waitingRolls(), 4);
    EXPECT_EQ(Database::openTransactions(), 0);
}

TEST_P(OdbcTest, MarksOfSeveralTablesCommitTogether)
{
    seed({QStringLiteral("CREATE TABLE HPDI211L (HPNDIS INTEGER, HPRDIS INTEGER, HPDDIS VARCHAR(10), "
                         "HPFRI1 CHAR(1), HPFAN1 CHAR(1))"),
          QStringLiteral("INSERT INTO HPDI211L VALUES (1, 2026, 'A1', ' ', ' '), (2, 2026, 'A1', NULL, ' '), "
                         "(3, 2026, 'A1', ' ', NULL), (4, 2026, 'A1', ' ', 'A'), (5, 2026, 'A1', '*', ' ')")});
    CustomerDatabase db(kOdbcKey, m_odbc);
    // A Null mark satisfies no condition: only line 1 waits.
    const auto lines = db.readWaiting(odbcTestLines());
    ASSERT_TRUE(lines) << db.lastError().toStdString();
    ASSERT_EQ(lines->size(), 1);
    EXPECT_EQ(lines->front().value(QStringLiteral("HPNDIS")), DbValue(1));
    const auto rolls = db.readWaiting(odbcTestRolls());
    ASSERT_TRUE(rolls);

    // The second table's marks fail (its mark column is gone): the first
    // table's marks roll back with them.
    seed({QStringLiteral("ALTER TABLE HPDI211L DROP COLUMN HPFRI1")});
    CustomerMarks marks;
    marks.add(odbcTestRolls(), *rolls);
    marks.add(odbcTestLines(), *lines);
    const CustomerMarkReport failed = db.markTaken(marks);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.marked, 0);
    EXPECT_TRUE(failed.error.startsWith(kOdbcKey + QStringLiteral(": tabella HPDI211L: segno non scritto")))
        << failed.error.toStdString();
    EXPECT_EQ(waitingRolls(), 4);
    EXPECT_EQ(Database::openTransactions(), 0);

    seed({QStringLiteral("ALTER TABLE HPDI211L ADD COLUMN HPFRI1 CHAR(1) DEFAULT ' '")});
    const CustomerMarkReport done = db.markTaken(marks);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(done.marked, 5);
    EXPECT_EQ(waitingRolls(), 0);
    Query q(m_seed);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT HPNDIS FROM HPDI211L WHERE HPFRI1 = '*'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(1));
    EXPECT_FALSE(q.next());
}

TEST_P(OdbcTest, MarksWaitForTheLocalCommit)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    const auto rows = db.readWaiting(odbcTestRolls());
    ASSERT_TRUE(rows);
    CustomerMarks marks;
    marks.add(odbcTestRolls(), *rows);
    {
        Transaction local(conn());
        ASSERT_TRUE(local.ok());
        // Marks are refused while a local transaction is open: if it rolled back later, the
        // customer's rows would count as taken without a local copy of them. The block then ends
        // without commit(), so the local transaction is undone as well.
        const CustomerMarkReport early = db.markTaken(marks);
        EXPECT_FALSE(early.ok);
        EXPECT_TRUE(early.error.contains(u"transazione locale")) << early.error.toStdString();
    }
    EXPECT_EQ(waitingRolls(), 4);
}

TEST_P(OdbcTest, ACustomerTransactionRunsBesideALocalOne)
{
    CustomerDatabase db(kOdbcKey, m_odbc);
    Transaction local(conn());
    ASSERT_TRUE(local.exec(QStringLiteral("INSERT INTO ZZ_IMPORTATE (ZZ_CHIAVE, ZZ_METRI) VALUES (?, ?)"),
                           {QStringLiteral("R1"), 1}));
    {
        // The customer transaction is a separate one on another database, so both can be open
        // together. Its own select sees the 4 updated rows, while the seed connection still counts
        // 4 waiting. Leaving the block without commit() rolls back this transaction alone.
        CustomerTransaction remote(db);
        ASSERT_TRUE(remote.ok()) << remote.lastError().toStdString();
        EXPECT_EQ(Database::openTransactions(), 2);
        const auto n = remote.exec(QStringLiteral("UPDATE DXCBIGROLLEXP SET STATUS = ? WHERE STATUS = ?"), {9, 0});
        ASSERT_TRUE(n);
        EXPECT_EQ(*n, 4);
        const auto seen = remote.select(QStringLiteral("SELECT COUNT(*) AS n FROM DXCBIGROLLEXP WHERE STATUS = ?"), {9});
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->front().value(QStringLiteral("n")), DbValue(4));
        // Not committed: left unchanged for everyone else, then rolled back.
        EXPECT_EQ(waitingRolls(), 4);
    }
    EXPECT_EQ(Database::openTransactions(), 1);
    EXPECT_EQ(waitingRolls(), 4);
    ASSERT_TRUE(local.commit());
    EXPECT_EQ(localRows(), 1);

    CustomerTransaction remote(db);
    // A statement that fails makes the whole transaction unusable: commit() is refused too, and
    // the transaction is no longer counted as open although the object still exists.
    EXPECT_FALSE(remote.exec(QStringLiteral("UPDATE NO_SUCH_TABLE SET X = 1")));
    EXPECT_FALSE(remote.ok());
    EXPECT_FALSE(remote.commit());
    EXPECT_EQ(Database::openTransactions(), 0);
}

TEST_P(OdbcTest, MissingTablesAndColumnsAreNamed)
{
    struct Case {
        const char *table;
        const char *column; // a column the description asks for besides the test's
        const char *message;
    };
    // A table name goes into the statement as text, since SQL parameters stand for values and not
    // for names; the third case is therefore refused as a name. The count after the loop shows
    // that the real table is still there with its rows.
    const Case cases[] = {
        {"DXCBIGROLLEXPX", nullptr, "[EXP] Vantora: tabella DXCBIGROLLEXPX: tabella non trovata o non leggibile"},
        {"DXCBIGROLLEXP", "PDCOUNTERCODE", "[EXP] Vantora: tabella DXCBIGROLLEXP: manca la colonna PDCOUNTERCODE"},
        {"DXCBIGROLLEXP; DROP TABLE DXCBIGROLLEXP", nullptr,
         "[EXP] Vantora: tabella DXCBIGROLLEXP; DROP TABLE DXCBIGROLLEXP: nome di tabella non valido"},
    };
    for (const Case &c : cases) {
        CustomerDatabase db(kOdbcKey, m_odbc);
        CustomerTable t = odbcTestRolls();
        t.table = QString::fromUtf8(c.table);
        if (c.column)
            t.columns << QString::fromUtf8(c.column);
        EXPECT_FALSE(db.readWaiting(t)) << c.table;
        EXPECT_TRUE(db.lastError().startsWith(QString::fromUtf8(c.message))) << db.lastError().toStdString();
    }
    EXPECT_EQ(waitingRolls(), 4);
}

TEST_P(OdbcTest, WaitingRowsWithOneKeyAreRefused)
{
    // Adds a second waiting row with the key of R1. A mark finds its row by key, so it could not
    // tell the two apart; the take-over stops before the writer runs, and the error quotes the
    // key.
    seed({QStringLiteral("INSERT INTO DXCBIGROLLEXP (STATUS, PDCODE, CONTAINERELEMENTCODE) VALUES (0, 'ORD1', 'R1')")});
    CustomerDatabase db(kOdbcKey, m_odbc);
    bool called = false;
    const CustomerTakeOver r = takeOverWaitingRows(db, odbcTestRolls(), [&](const auto &, QString *) {
        called = true;
        return true;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(called);
    EXPECT_TRUE(r.error.contains(u"(PDCODE=\"ORD1\", CONTAINERELEMENTCODE=\"R1\")")) << r.error.toStdString();
    EXPECT_EQ(waitingRolls(), 5);
}

TZ_INSTANTIATE_DB_TEST(OdbcTest);
