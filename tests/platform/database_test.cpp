/*
 * Tests the database layer from connection strings up to schema completion and the texts shown for
 * failures. The parameterised tests share a fixture that makes the table ZZ_PROVA on the engine
 * under test; its unique index on ZZ_INTERO is the usual way to provoke a refused statement.
 * conn() is a connection string, and queries, transactions and the registry find their connection
 * through it, so a query on it sees the uncommitted rows of a transaction open on the same string.
 * SchemaRegistry is a single object for the process: tables and data steps registered by one test
 * stay there for the next, so the tests give their tables group names of their own.
 * Database::openTransactions is likewise a shared count, which must be back to 0 when a test has
 * ended its transactions.
 */
#include "platform/db/connectioninfo.h"
#include "platform/db/database.h"
#include "platform/db/erroredb.h"
#include "platform/db/giorni.h"
#include "platform/db/schema.h"
#include "support/discopieno.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace tz;

TEST(ConnectionInfo, ParsesAndMasks)
{
    // The braces let the value hold a semicolon, which would otherwise end the item; the parsed
    // password is the text between them, without the braces.
    auto pg = ConnectionInfo::parse(
        QStringLiteral("Driver=QPSQL;Server=db1;Port=5433;Database=tarno;Uid=mill;Pwd={se;cret}"));
    EXPECT_EQ(pg.engine(), Engine::PostgreSQL);
    EXPECT_EQ(pg.host, "db1");
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.password, "se;cret");
    // Only the value is replaced: the other items keep their text and order, and the braces go
    // together with the value they enclose. Masking by cutting at the first semicolon would leave
    // the rest of the password readable.
    EXPECT_EQ(ConnectionInfo::masked(QStringLiteral("Driver=QPSQL;Uid=u;Pwd={se;cret};Database=d")),
              "Driver=QPSQL;Uid=u;Pwd=*****;Database=d");
    EXPECT_EQ(ConnectionInfo::masked(QStringLiteral("Password=abc")), "Password=*****");

    // The scratch folder has to exist before the parse, because a relative SQLite path is
    // completed at that moment: data/t.db becomes the folder's path followed by /data/t.db. The
    // string also checks a driver name in lower case and blanks around key and value.
    test::ScratchFolder folder;
    auto lite = ConnectionInfo::parse(QStringLiteral("driver=qsqlite; database = data/t.db"));
    EXPECT_EQ(lite.engine(), Engine::SQLite);
    EXPECT_EQ(lite.database, folder.path() + "/data/t.db");
    // A string without a usable driver and a null string both give an object that says it is not
    // valid; the caller has to ask, since parse itself reports nothing.
    EXPECT_FALSE(ConnectionInfo::parse(QStringLiteral("Provider=SQLOLEDB;Data Source=x")).valid());
    EXPECT_FALSE(ConnectionInfo::parse(QString()).valid());
}

// What the main menu and the about box show of a connection string: every
// password item masked, however the string around it is written.
TEST(ConnectionInfo, MasksEveryPasswordItem)
{
    // In the first case the blanks around "=" stay, while the blank after the value counts as part
    // of it and disappears with it. In the second the quotes enclose a semicolon, so the whole
    // quoted text is one value and one mask.
    const struct {
        const char *stringa, *mostrata;
    } casi[] = {
        {"Server=db1;Pwd = segreta ;Database=d", "Server=db1;Pwd = *****;Database=d"},
        {"PWD='se;greta';Uid=u", "PWD=*****;Uid=u"},
        {"Pwd=a;Password=b", "Pwd=*****;Password=*****"},
        // An item without "=" (a flag) is no key of the item after it.
        {"Driver=QPSQL;Integrated Security;Pwd=segreta", "Driver=QPSQL;Integrated Security;Pwd=*****"},
        {"Persist Security Info;Password=segreta;Uid=u", "Persist Security Info;Password=*****;Uid=u"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stringa);
        EXPECT_EQ(ConnectionInfo::masked(QString::fromLatin1(c.stringa)), QString::fromLatin1(c.mostrata));
    }
}

// The tests count rows and expect low numbers such as 1 to be free, so they need ZZ_PROVA empty at
// the start. This class makes the table and does not empty or drop it: a database kept from one
// test to the next would break those counts.
class DatabaseTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, before conn() is used for the first time.
        DbTest::SetUp();
        TableDef t;
        t.name = QStringLiteral("ZZ_PROVA");
        t.columns = {textCol(QStringLiteral("ZZ_TESTO"), 60), moneyCol(QStringLiteral("ZZ_IMPORTO")),
                     dateCol(QStringLiteral("ZZ_DATA")), intCol(QStringLiteral("ZZ_INTERO")),
                     {QStringLiteral("ZZ_FLAG"), ColumnType::Boolean, 0, false, {}}};
        // The unique index on ZZ_INTERO is what makes a second row with the same number fail.
        // Tests of transactions, error texts and duplicates depend on it, so dropping it would
        // turn their expected failures into successes.
        t.indexes = {{QStringLiteral("ZZ_PROVA_U"), {QStringLiteral("ZZ_INTERO")}, true}};
        Query q(conn());
        // A preamble statement that fails does not stop the set-up, while a failing statement of
        // the table does: the assertion ends SetUp, and gtest then skips the test body.
        for (const QString &s : SchemaRegistry::preamble(engine()))
            q.exec(s);
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    }
    // Gives back whether the engine took the row: false for a number already there or a text over
    // 60 characters. The date is fixed at 15/03/2024 10:20:30 and the flag at true, and the date
    // conditions tested further down count on that day.
    bool insert(const QString &text, const DbValue &amount, int n)
    {
        Query q(conn());
        return q.exec(QStringLiteral("INSERT INTO zz_prova (ZZ_TESTO, ZZ_IMPORTO, ZZ_DATA, ZZ_INTERO, ZZ_FLAG) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {text, amount, QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)), n, true});
    }
};

TEST_P(DatabaseTest, ValuesComeBackWithTheirTypes)
{
    // Holds a quote, a statement end, a comment mark, both LIKE wildcards, a backslash and an
    // accented letter. It is bound as a parameter, so it must come back character for character,
    // with the table still there.
    const QString hostile = QStringLiteral("O'Brien'; DROP TABLE ZZ_PROVA; -- 50% _x_ \\ è");
    ASSERT_TRUE(insert(hostile, *Amount::fromDecimalString(u"-12345678.0001"), 1));
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_TESTO, ZZ_IMPORTO, ZZ_DATA, ZZ_INTERO, ZZ_FLAG, "
                                      "NULL AS vuoto FROM ZZ_PROVA")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(hostile));
    // The column was selected as ZZ_IMPORTO and is asked for in lower case: the look-up by name
    // ignores case. The amount has four decimals and a sign, which a passage through a rounded
    // number could lose.
    EXPECT_EQ(q.value(QStringLiteral("zz_importo")), DbValue(*Amount::fromDecimalString(u"-12345678.0001")));
    EXPECT_EQ(q.value(2), DbValue(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30))));
    EXPECT_EQ(q.value(3), DbValue(1));
    EXPECT_EQ(q.value(4), DbValue(true));
    EXPECT_TRUE(q.value(5).isNull());
    // A name the result does not have reads as null, not as an error, so a misspelt column looks
    // just like an empty one.
    EXPECT_TRUE(q.value(QStringLiteral("missing")).isNull());
}

// Dates stored as text (SQLite) in the shapes the program writes, and
// texts that only look like dates.
TEST_P(DatabaseTest, DateTextsReadAsDatesOrStayText)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "only SQLite stores dates as text";
    // Being a real date decides, not the shape: 2024-02-30 and the hour 25 are well formed but
    // impossible, and stay text. A day without a time reads as midnight, and slashes are accepted
    // like dashes.
    const struct {
        const char *testo;
        DbValue atteso;
    } casi[] = {
        {"2024-03-15", DbValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))},
        {"2024-03-15 10:20:30", DbValue(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)))},
        {"2024-03-15T23:59:59", DbValue(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)))},
        {"1900-01-01 00:00:00", DbValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))},
        {"2024-02-30", DbValue(QStringLiteral("2024-02-30"))},
        {"2024-03-15 25:00:00", DbValue(QStringLiteral("2024-03-15 25:00:00"))},
        {"2024/03/15", DbValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)))},
        {"abcd-ef-gh", DbValue(QStringLiteral("abcd-ef-gh"))},
    };
    int n = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        Query q(conn());
        // ++n numbers the row, and the SELECT below finds it again by the same n. The rows of the
        // earlier cases are still in the table, so without that condition the first row read could
        // be another case's.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_DATA, ZZ_INTERO) VALUES (?, ?)"),
                           {QString::fromLatin1(c.testo), ++n}));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_DATA FROM ZZ_PROVA WHERE ZZ_INTERO = ?"), {n}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0), c.atteso);
    }
}

// Ranges of whole days up to the calendar's ends on both engines: the last
// day counts to its last second, and 31/12/9999, whose following midnight
// is of year 10000, still selects its own rows and nothing more.
TEST_P(DatabaseTest, DayRangesReachTheCalendarsEnds)
{
    // The position in this array, counted from 1, becomes the row's ZZ_INTERO, and the expected
    // lists below are made of those numbers. Rows 3 and 4 are one second apart, on either side of
    // the midnight between 30 and 31/12/9999.
    const QDateTime righe[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),          QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
        QDateTime(QDate(9999, 12, 30), QTime(23, 59, 59)), QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    int n = 0;
    for (const QDateTime &d : righe) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_DATA, ZZ_INTERO) VALUES (?, ?)"), {d, ++n}))
            << q.lastError().toStdString();
    }
    // The range ending on 30/12/9999 must take row 3, at 23:59:59, and leave out row 4, at the
    // following midnight. The last case has its ends reversed and must select nothing, without an
    // error.
    const struct {
        QDate dal, al;
        QList<int> attese;
    } casi[] = {
        {QDate(1, 1, 1), QDate(1, 1, 1), {1}},
        {QDate(1, 1, 1), QDate(9999, 12, 31), {1, 2, 3, 4, 5}},
        {QDate(2000, 1, 1), QDate(9999, 12, 31), {2, 3, 4, 5}},
        {QDate(2024, 6, 1), QDate(2024, 6, 1), {2}},
        {QDate(2024, 6, 2), QDate(9999, 12, 30), {3}},
        {QDate(9999, 12, 31), QDate(9999, 12, 31), {4, 5}},
        {QDate(2024, 6, 2), QDate(2024, 6, 1), {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.dal.toString(u"dd/MM/yyyy") + QStringLiteral(" - ") + c.al.toString(u"dd/MM/yyyy")).toStdString());
        Query q(conn());
        // The condition and its parameters come from two functions and belong together:
        // condizioneGiorni writes the placeholders that the values of intervalloGiorni fill, so a
        // change in the number or order of one needs the same change in the other.
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_INTERO FROM ZZ_PROVA WHERE %1 ORDER BY ZZ_INTERO")
                               .arg(condizioneGiorni(QStringLiteral("ZZ_DATA"))),
                           intervalloGiorni(c.dal, c.al)))
            << q.lastError().toStdString();
        QList<int> trovate;
        while (q.next())
            trovate << int(q.value(0).integer());
        EXPECT_EQ(trovate, c.attese);
    }
}

TEST_P(DatabaseTest, TextComparesWithoutCaseAndLikeEscapes)
{
    ASSERT_TRUE(insert(QStringLiteral("Abc"), Amount(1), 1));
    ASSERT_TRUE(insert(QStringLiteral("a%c"), Amount(2), 2));
    ASSERT_TRUE(insert(QStringLiteral("a_c"), Amount(3), 3));
    Dialect d(engine());
    // Appends the condition to the statement as SQL and binds only the values in p. It uses EXPECT
    // because gtest's ASSERT macros return without a value and cannot stand in a lambda that
    // returns a number.
    auto count = [&](const QString &where, const Params &p) {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA WHERE ") + where, p)) << q.lastError().toStdString();
        q.next();
        return q.value(0).integer();
    };
    EXPECT_EQ(count(QStringLiteral("ZZ_TESTO = ?"), {QStringLiteral("ABC")}), 1);
    // likePattern escapes the wildcards of the searched text. "%" therefore finds only "a%c",
    // where an unescaped one would match the three rows; and "A_" finds only "a_c", where an
    // unescaped underscore would also match "Abc" and "a%c". Case is ignored in both directions.
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("%"), LikeMode::Contains)}), 1);
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("A_"), LikeMode::StartsWith)}), 1);
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("c"), LikeMode::EndsWith)}), 3);
    // The three rows carry the date fixed in insert, 15/03/2024 at 10:20:30. The literal of a day
    // stands for its midnight, so from the 15th on there are 3 rows and from the 16th on none.
    EXPECT_EQ(count(d.year(QStringLiteral("ZZ_DATA")) + QStringLiteral(" = ?"), {2024}), 3);
    EXPECT_EQ(count(QStringLiteral("ZZ_DATA >= ") + d.dateLiteral(QDate(2024, 3, 15)), {}), 3);
    EXPECT_EQ(count(QStringLiteral("ZZ_DATA >= ") + d.dateLiteral(QDate(2024, 3, 16)), {}), 0);
}

TEST_P(DatabaseTest, TextLongerThanItsWidthIsRefused)
{
    // Checks both sides of the width of ZZ_TESTO: 60 characters pass, 61 do not. The two numbers
    // differ, so the refusal cannot come from the unique index. SQLite does not enforce a declared
    // length by itself, so there it has to come from the table's own check.
    EXPECT_TRUE(insert(QString(60, u'x'), Amount(1), 1));
    EXPECT_FALSE(insert(QString(61, u'x'), Amount(1), 2));
}

TEST_P(DatabaseTest, TransactionIsAllOrNothing)
{
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok()) << tx.lastError().toStdString();
        EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {1}));
        EXPECT_FALSE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {1})); // duplicate
        // The refused duplicate marks the transaction as failed, so the commit returns false and
        // the first row, which had been accepted, is given up too.
        EXPECT_FALSE(tx.commit());
    }
    {
        Transaction tx(conn());
        EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {5}));
        // Dropped without commit: rolled back.
    }
    Transaction tx(conn());
    // The number 1 proves that both blocks above left nothing behind: a surviving row 1 would make
    // the next number 2, and a surviving row 5 would make it 6.
    auto n = tx.nextNumber(QStringLiteral("ZZ_PROVA"), QStringLiteral("ZZ_INTERO"));
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {*n}));
    // Another workstation does not see uncommitted rows.
    QSqlDatabase other = Database::openDedicated(conn(), QStringLiteral("zz-other-workstation"));
    {
        Query outside(other);
        ASSERT_TRUE(outside.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")));
        outside.next();
        EXPECT_EQ(outside.value(0).integer(), 0);
        EXPECT_TRUE(tx.commit());
        ASSERT_TRUE(outside.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")));
        outside.next();
        EXPECT_EQ(outside.value(0).integer(), 1);
    }
    // Qt warns when a connection is removed while something still uses it. The query has already
    // ended with its block; then the connection is closed, the local handle is emptied, and only
    // after that is the name removed.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("zz-other-workstation"));
}

// The names of a result's columns are its own: the same query run again
// on another statement names that one's.
TEST_P(DatabaseTest, AQueryNamesTheColumnsOfItsLastStatement)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_TESTO, ZZ_INTERO AS NUMERO FROM ZZ_PROVA")));
    ASSERT_EQ(q.columnCount(), 2);
    // Compared in upper case because PostgreSQL folds unquoted names to lower case, while SQLite
    // gives them back as written.
    EXPECT_EQ(q.columnName(1).toUpper(), QStringLiteral("NUMERO"));
    // An index past the last column gives an empty name, not a failure.
    EXPECT_EQ(q.columnName(2), QString());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_DATA FROM ZZ_PROVA")));
    ASSERT_EQ(q.columnCount(), 1);
    EXPECT_EQ(q.columnName(0).toUpper(), QStringLiteral("ZZ_DATA"));
}

// A step given before the commit writes inside the transaction, once, and
// a step that fails takes the whole transaction back.
TEST_P(DatabaseTest, TheStepsBeforeTheCommitAreOfTheTransaction)
{
    // Gives -1 when the count cannot be read, so that a failed query is not mistaken for an empty
    // table.
    const auto righe = [&] {
        Query q(conn());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")) && q.next() ? q.value(0).integer() : -1;
    };
    int volte = 0;
    {
        Transaction tx(conn());
        EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (1)")));
        tx.primaDellaConferma([&] {
            ++volte;
            return tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (2)"));
        });
        EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        // A transaction already committed refuses a second commit and does not run the step again:
        // the counter below stays at 1 and the rows at 2.
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(volte, 1);
    EXPECT_EQ(righe(), 2);
    // The step fails in two ways: by returning false with no SQL error, and through a statement
    // that repeats number 1. Row 3 must be gone in both, and lastError must say something even
    // when the engine had nothing to report.
    for (const bool statementFails : {false, true}) {
        Transaction tx(conn());
        EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (3)")));
        tx.primaDellaConferma([&] {
            return statementFails ? tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (1)")) : false;
        });
        EXPECT_FALSE(tx.commit());
        EXPECT_FALSE(tx.lastError().isEmpty());
        // Counted while tx is still alive: the refused commit has itself rolled back, without
        // waiting for the destructor. A row left pending would be seen here as a third one,
        // because the count goes through conn() too.
        EXPECT_EQ(righe(), 2) << "statement fails: " << statementFails;
    }
}

TEST_P(DatabaseTest, ANestedTransactionIsAPartOfTheOuterOne)
{
    const QString add = QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)");
    // Reads through conn(), and so also sees what an open transaction has written but not yet
    // committed: {1, 2} is expected once before the outer commit and once after it.
    auto rows = [&] {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZZ_INTERO FROM ZZ_PROVA ORDER BY 1")));
        QList<int64_t> out;
        while (q.next())
            out << q.value(0).integer();
        return out;
    };
    {
        Transaction outer(conn());
        ASSERT_TRUE(outer.exec(add, {1}));
        {
            Transaction kept(conn());
            ASSERT_TRUE(kept.exec(add, {2}));
            EXPECT_TRUE(kept.commit());
        }
        {
            // A failed statement spoils the inner part only, on both engines.
            Transaction dropped(conn());
            EXPECT_TRUE(dropped.exec(add, {3}));
            EXPECT_FALSE(dropped.exec(add, {1}));
            // The transaction remembers that the refusal was a duplicate, so a caller can tell a
            // number already taken from other errors. Row 3, accepted before it, goes away with
            // the inner part.
            EXPECT_TRUE(dropped.failedOnDuplicate());
            EXPECT_FALSE(dropped.commit());
        }
        EXPECT_EQ(Database::openTransactions(), 1);
        EXPECT_EQ(rows(), (QList<int64_t>{1, 2}));
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(rows(), (QList<int64_t>{1, 2}));
    {
        // The outer one rolled back takes the committed inner part with it.
        Transaction outer(conn());
        Transaction inner(conn());
        ASSERT_TRUE(inner.exec(add, {4}));
        ASSERT_TRUE(inner.commit());
        outer.rollback();
    }
    EXPECT_EQ(rows(), (QList<int64_t>{1, 2}));
    {
        // Ending the outer one while an inner one is open ends both, the
        // inner one rolled back.
        Transaction outer(conn());
        ASSERT_TRUE(outer.exec(add, {5}));
        Transaction inner(conn());
        ASSERT_TRUE(inner.exec(add, {6}));
        // A nested transaction counts as one more, so the count is 2 here and goes down to 0 in
        // one step when the outer one commits.
        EXPECT_EQ(Database::openTransactions(), 2);
        ASSERT_TRUE(outer.commit());
        EXPECT_EQ(Database::openTransactions(), 0);
        // The object still exists but its transaction is over, so it has to refuse. A statement
        // let through here would run on the connection with no transaction around it, and 7 would
        // be stored by itself at once.
        EXPECT_FALSE(inner.exec(add, {7}));
        EXPECT_FALSE(inner.commit());
    }
    EXPECT_EQ(rows(), (QList<int64_t>{1, 2, 5}));
    {
        // Inside a failed transaction nothing more begins.
        Transaction outer(conn());
        // Number 1 is already stored, so this duplicate is what puts the outer transaction in its
        // failed state.
        EXPECT_FALSE(outer.exec(add, {1}));
        Transaction late(conn());
        EXPECT_FALSE(late.ok());
        EXPECT_FALSE(late.exec(add, {8}));
        EXPECT_FALSE(late.commit());
    }
    EXPECT_EQ(rows(), (QList<int64_t>{1, 2, 5}));
    EXPECT_EQ(Database::openTransactions(), 0);
}

TEST_P(DatabaseTest, OnlyABegunTransactionCountsAsOpen)
{
    {
        // The folder manca does not exist, so the file cannot be opened and the object lives
        // without having begun anything. Its destructor must then take nothing off the count.
        Transaction unreachable(QStringLiteral("Driver=QSQLITE;Database=") + m_folder->file(QStringLiteral("manca/x.db")));
        EXPECT_FALSE(unreachable.ok());
        EXPECT_EQ(Database::openTransactions(), 0);
    }
    EXPECT_EQ(Database::openTransactions(), 0); // not below zero after it ends
    Transaction tx(conn());
    EXPECT_EQ(Database::openTransactions(), 1);
    tx.commit();
    EXPECT_EQ(Database::openTransactions(), 0);
}

// PostgreSQL compiles the plan of a statement it reckons costly; the
// compiling took longer than the program's statements themselves, and the
// program's connections leave it off.
TEST_P(DatabaseTest, AStatementReckonedCostlyIsNotCompiled)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite compiles no plans";
    Query q(conn());
    // EXPLAIN only plans the statement, so the hundred million rows are not produced; their number
    // just raises the reckoned cost far enough for PostgreSQL to consider compiling. Its plan text
    // has a JIT section when it would do so.
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN SELECT SUM(g) FROM generate_series(1, 100000000) g")))
        << q.lastError().toStdString();
    QStringList piano;
    while (q.next())
        piano << q.value(0).text();
    ASSERT_FALSE(piano.isEmpty());
    EXPECT_FALSE(piano.join(u'\n').contains(QStringLiteral("JIT"))) << piano.join(u'\n').toStdString();
}

TEST_P(DatabaseTest, FailuresAreReportedNotThrown)
{
    Query q(conn());
    EXPECT_FALSE(q.exec(QStringLiteral("SELEC nonsense")));
    EXPECT_FALSE(q.lastError().isEmpty());
    // An unreachable server does not make the constructor fail; the caller learns of it from the
    // false that exec returns.
    Query dead(QStringLiteral("Driver=QPSQL;Server=127.0.0.1;Port=1;Database=none;Uid=x"));
    EXPECT_FALSE(dead.exec(QStringLiteral("SELECT 1")));
}

// SQLite meets some failures only at the row that holds them: the walk
// of the rows then ends as if they were all there. Told apart from the
// end, such a failure is the query's error, and inside a transaction it
// fails the transaction, whose commit then stores nothing that was
// written from the rows read so far. PostgreSQL fails the statement
// itself; either way nothing is stored.
TEST_P(DatabaseTest, AFailureMetWhileWalkingTheRowsIsNoEndOfThem)
{
    ASSERT_TRUE(insert(u"a"_s, Amount(1), 1));
    ASSERT_TRUE(insert(u"b"_s, Amount(2), 2));
    // The smallest 64-bit integer has no positive counterpart, so abs fails on it. It is written
    // as a subtraction because its digits without the sign do not fit in 64 bits. Row 1 is read
    // normally and the failure waits at row 2, which is why the order by number matters.
    const QString sql = u"SELECT CASE WHEN ZZ_INTERO = 2 THEN abs(-9223372036854775807 - 1) ELSE ZZ_INTERO END "
                        u"FROM ZZ_PROVA ORDER BY ZZ_INTERO"_s;
    {
        Query q(conn());
        // SQLite accepts the statement, gives the first row and fails on the second; PostgreSQL
        // may refuse at once and skip this block. The error has to be there afterwards in both
        // cases.
        if (q.exec(sql)) {
            EXPECT_TRUE(q.next());
            EXPECT_FALSE(q.next());
        }
        EXPECT_FALSE(q.lastError().isEmpty());
    }
    for (const bool interna : {false, true}) {
        SCOPED_TRACE(interna ? "nested" : "outer");
        // The outer transaction is open in both rounds; in the second the optional is filled, and
        // t, through which the statements go, is the inner one. Being declared later, tx is also
        // destroyed first, so the inner transaction ends before the one that holds it.
        Transaction esterna(conn());
        std::optional<Transaction> tx;
        if (interna)
            tx.emplace(conn());
        Transaction &t = interna ? *tx : esterna;
        ASSERT_TRUE(t.exec(u"INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (3)"_s));
        int lette = 0;
        // select gives an empty optional when the statement itself is refused, leaving lette at 0;
        // when the failure comes during the walk, one row has been read. The limit of 1 below
        // covers both.
        if (std::optional<Query> q = t.select(sql)) {
            while (q->next())
                ++lette;
        }
        EXPECT_LE(lette, 1);
        EXPECT_FALSE(t.ok());
        EXPECT_FALSE(t.lastError().isEmpty());
        EXPECT_FALSE(t.commit());
        // The failure belongs to the inner part, so the outer one can still commit. Row 3 must be
        // missing all the same, since it was written through the inner one.
        if (interna) {
            EXPECT_TRUE(esterna.commit());
        }
        Query n(conn());
        ASSERT_TRUE(n.exec(u"SELECT COUNT(*) FROM ZZ_PROVA WHERE ZZ_INTERO = 3"_s));
        ASSERT_TRUE(n.next());
        EXPECT_EQ(n.value(0).integer(), 0);
    }
}

// What a user reads of a failure: Italian first, the engine's own text
// after it as the detail, from a statement, a transaction's statement and
// its commit alike.
TEST_P(DatabaseTest, FailuresAreToldInItalianWithTheEnginesText)
{
    ASSERT_TRUE(insert(QStringLiteral("uno"), Amount(1), 1));
    // Both texts stop at the opening bracket, after which the engine's own words follow. A message
    // with nothing in the brackets would be exactly one character longer than this, so a size
    // above that proves there is a detail.
    const QString duplicato = QStringLiteral("Valore già presente nel database (chiave duplicata) (");
    const QString rifiutata = QStringLiteral("Istruzione rifiutata dal database (");
    {
        Query q(conn());
        EXPECT_FALSE(q.exec(QStringLiteral("SELEC nonsense")));
        EXPECT_TRUE(q.lastError().startsWith(rifiutata)) << q.lastError().toStdString();
        EXPECT_GT(q.lastError().size(), rifiutata.size() + 1);
    }
    EXPECT_FALSE(insert(QStringLiteral("due"), Amount(2), 1));
    {
        Query q(conn());
        EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO zz_prova (ZZ_TESTO, ZZ_INTERO) VALUES (?, ?)"),
                            {QStringLiteral("due"), 1}));
        EXPECT_TRUE(q.lastError().startsWith(duplicato)) << q.lastError().toStdString();
        EXPECT_TRUE(q.failedOnDuplicate());
    }
    Transaction tx(conn());
    EXPECT_FALSE(tx.exec(QStringLiteral("INSERT INTO zz_prova (ZZ_TESTO, ZZ_INTERO) VALUES (?, ?)"),
                         {QStringLiteral("tre"), 1}));
    EXPECT_TRUE(tx.lastError().startsWith(duplicato)) << tx.lastError().toStdString();
    EXPECT_FALSE(tx.commit());
}

TEST_P(DatabaseTest, SchemaEnsureAddsMissingColumns)
{
    TableDef t;
    t.name = QStringLiteral("ZZ_PROVA");
    t.group = QStringLiteral("zz-test");
    // Declares ZZ_TESTO with 40 characters where the table has 60, and leaves out the table's
    // other columns. Neither difference may make ensure fail; the new column must be added
    // regardless.
    t.columns = {textCol(QStringLiteral("ZZ_TESTO"), 40), textCol(QStringLiteral("ZZ_NUOVA"), 5)};
    SchemaRegistry::instance().addTable(t);
    QStringList errors;
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-test"), &errors))
        << errors.join(u'\n').toStdString();
    Query q(conn());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZZ_NUOVA FROM ZZ_PROVA")));
}

// A text declared wider than an existing table keeps it: ensure widens the
// column's check, keeps the rows and the indexes (SQLite builds the table
// again), and a second pass has nothing to do.
TEST_P(DatabaseTest, SchemaEnsureWidensANarrowText)
{
    TableDef t;
    t.name = QStringLiteral("ZZ_STRETTA");
    t.group = QStringLiteral("zz-stretta");
    t.columns = {textCol(QStringLiteral("ZZ_T"), 3), textCol(QStringLiteral("ZZ_T2"), 3), intCol(QStringLiteral("ZZ_N"))};
    t.indexes = {{QStringLiteral("ZZ_STRETTA_U"), {QStringLiteral("ZZ_N")}, true}};
    Query q(conn());
    for (const QString &s : SchemaRegistry::createStatements(t, engine()))
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T, ZZ_T2, ZZ_N) VALUES ('abc', 'xyz', 1)")));
    // Four characters against a width of 3: the old limit is really in force before ensure runs,
    // so the same text accepted later is due to the widening. The refusal also leaves number 2
    // free for that later row.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T, ZZ_N) VALUES ('Quzo', 2)")));

    t.columns[0].width = 10; // ZZ_T2 stays as it is
    SchemaRegistry::instance().addTable(t);
    // Two passes on the same registry: the first widens, the second finds the width already right
    // and must succeed as well.
    for (int passo = 0; passo < 2; ++passo) {
        QStringList errors;
        ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-stretta"), &errors))
            << errors.join(u'\n').toStdString();
    }
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T, ZZ_N) VALUES ('Quzo', 2)"))) << q.lastError().toStdString();
    // Eleven characters against the new width of 10, then four against the untouched 3 of ZZ_T2.
    // Numbers 3 and 4 are new, so only the widths can refuse them; the row after these has a short
    // text and repeats number 1, so there only the index can.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T, ZZ_N) VALUES ('abcdefghijk', 3)")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T2, ZZ_N) VALUES ('Quzo', 4)")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO ZZ_STRETTA (ZZ_T, ZZ_N) VALUES ('dup', 1)"))); // the index kept
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_T, ZZ_T2 FROM ZZ_STRETTA WHERE ZZ_N = 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), QStringLiteral("abc"));
    EXPECT_EQ(q.value(1).text(), QStringLiteral("xyz"));
}

// A trigger of one table that writes another keeps writing it when ensure
// builds that one again for a wider text (SQLite); a trigger missing from a
// table already there (an older database) is made; and every pass leaves
// one trigger: a row written moves the count once.
TEST_P(DatabaseTest, SchemaEnsureMakesTheTriggersAndKeepsThemThroughAWidening)
{
    TableDef conto;
    conto.name = QStringLiteral("ZZ_CONTO");
    conto.group = QStringLiteral("zz-trigger");
    conto.columns = {intCol(QStringLiteral("ZZ_K")), intCol(QStringLiteral("ZZ_C")), textCol(QStringLiteral("ZZ_T"), 3)};
    TableDef righe;
    righe.name = QStringLiteral("ZZ_RIGHE");
    righe.group = conto.group;
    righe.columns = {intCol(QStringLiteral("ZZ_K"))};
    const QString conta = QStringLiteral("UPDATE ZZ_CONTO SET ZZ_C = ZZ_C + 1 WHERE ZZ_K = NEW.ZZ_K;");
    // The event comes first, then time and body for SQLite, then time and body for PostgreSQL. The
    // PostgreSQL body becomes a function, which must end with a RETURN; after the row has been
    // written the returned value is ignored, so NULL does.
    righe.triggers = {{QStringLiteral("ZZ_RIGHE_CONTA"), QStringLiteral("INSERT"), QStringLiteral("AFTER"), conta,
                       QStringLiteral("AFTER"), conta + QStringLiteral(" RETURN NULL;")}};
    // The trigger there already, the table it writes narrower than declared.
    Query q(conn());
    for (const TableDef &t : {conto, righe})
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_CONTO (ZZ_K, ZZ_C, ZZ_T) VALUES (1, 0, 'abc')")));
    conto.columns[2].width = 10;
    SchemaRegistry::instance().addTable(conto);
    SchemaRegistry::instance().addTable(righe);
    // Pass 1 widens the table the trigger writes, pass 2 finds the trigger dropped, pass 3 has
    // nothing to change. One row is added after each, so the count must equal the pass: a lost
    // trigger would leave it at 0 in pass 1, a doubled one would bring it to 2.
    for (int passo = 1; passo <= 3; ++passo) {
        SCOPED_TRACE(passo);
        if (passo == 2) {
            // PostgreSQL ties a trigger's name to its table and wants the table named; SQLite
            // drops it by name alone.
            ASSERT_TRUE(q.exec(engine() == Engine::PostgreSQL ? QStringLiteral("DROP TRIGGER ZZ_RIGHE_CONTA ON ZZ_RIGHE")
                                                              : QStringLiteral("DROP TRIGGER ZZ_RIGHE_CONTA")));
        }
        QStringList errors;
        ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), conto.group, &errors)) << errors.join(u'\n').toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_RIGHE (ZZ_K) VALUES (1)"))) << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_C FROM ZZ_CONTO WHERE ZZ_K = 1")) && q.next());
        EXPECT_EQ(q.value(0).integer(), passo);
    }
}

// What a database lacks of the registry, said without changing it: a table,
// a column, a trigger by its name (another body is the same trigger, its
// body ensure's business); nothing once ensure has completed it.
TEST_P(DatabaseTest, SchemaMissingListsTablesColumnsAndTriggersByName)
{
    const QString gruppo = QStringLiteral("zz-mancanti");
    TableDef conto;
    conto.name = QStringLiteral("ZZ_MANCA_CONTO");
    conto.group = gruppo;
    conto.columns = {intCol(QStringLiteral("ZZ_K")), intCol(QStringLiteral("ZZ_C"))};
    TableDef righe;
    righe.name = QStringLiteral("ZZ_MANCA_RIGHE");
    righe.group = gruppo;
    righe.columns = {intCol(QStringLiteral("ZZ_K"))};
    const QString conta = QStringLiteral("UPDATE ZZ_MANCA_CONTO SET ZZ_C = ZZ_C + 1 WHERE ZZ_K = NEW.ZZ_K;");
    righe.triggers = {{QStringLiteral("ZZ_MANCA_CONTA"), QStringLiteral("INSERT"), QStringLiteral("AFTER"), conta,
                       QStringLiteral("AFTER"), conta + QStringLiteral(" RETURN NULL;")}};
    TableDef nuova;
    nuova.name = QStringLiteral("ZZ_MANCA_NUOVA");
    nuova.group = gruppo;
    nuova.columns = {intCol(QStringLiteral("ZZ_N"))};
    // An older database: the first table without its second column, the
    // second without its trigger, the third not there.
    TableDef vecchio = conto;
    vecchio.columns.removeLast();
    Query q(conn());
    // The list is made of copies, so conto and righe keep their full definitions for the registry
    // below. The lambda is called on the spot and gives righe without its trigger.
    for (const TableDef &t : {vecchio, [&] {
             TableDef r = righe;
             r.triggers.clear();
             return r;
         }()})
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    for (const TableDef &t : {conto, righe, nuova})
        SchemaRegistry::instance().addTable(t);
    // The list is compared in order, which here is the order the tables were registered in. A
    // table that is not there gives one entry for itself and none for its columns.
    EXPECT_EQ(SchemaRegistry::instance().missing(conn(), gruppo),
              (QStringList{QStringLiteral("colonna ZZ_MANCA_CONTO.ZZ_C"),
                           QStringLiteral("trigger ZZ_MANCA_CONTA su ZZ_MANCA_RIGHE"), QStringLiteral("tabella ZZ_MANCA_NUOVA")}));
    // A group left alone is not looked at.
    EXPECT_TRUE(SchemaRegistry::instance().missing(conn(), gruppo, {gruppo}).isEmpty());
    QStringList errors;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), gruppo, &errors)) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(SchemaRegistry::instance().missing(conn(), gruppo).isEmpty());
    // The trigger's body rewritten since: still there by its name.
    TableDef riscritta = righe;
    // Both bodies are changed, so the check holds on whichever engine runs. The count would now go
    // up by 2, yet missing must still report nothing, because it goes by the trigger's name.
    riscritta.triggers[0].sqliteBody = QStringLiteral("UPDATE ZZ_MANCA_CONTO SET ZZ_C = ZZ_C + 2 WHERE ZZ_K = NEW.ZZ_K;");
    riscritta.triggers[0].postgresBody = riscritta.triggers[0].sqliteBody + QStringLiteral(" RETURN NULL;");
    SchemaRegistry::instance().addTable(riscritta);
    EXPECT_TRUE(SchemaRegistry::instance().missing(conn(), gruppo).isEmpty());
}

// Room left on each page: in the table made new and, by ensure, in one that
// is already there; SQLite has no such setting and takes the same tables.
TEST_P(DatabaseTest, TheFillFactorGoesToNewAndExistingTables)
{
    const bool pg = engine() == Engine::PostgreSQL;
    const auto fattore = [&](const QString &tabella) {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class "
                                          "WHERE relname = lower(?) AND relkind = 'r' "
                                          "AND relnamespace = to_regnamespace(current_schema())::oid"),
                           {tabella}))
            << q.lastError().toStdString();
        return q.next() ? q.value(0).text() : QStringLiteral("<none>");
    };
    TableDef nuova;
    nuova.name = QStringLiteral("ZZ_SPAZIO");
    nuova.columns = {intCol(QStringLiteral("ZZ_N"))};
    nuova.fillFactor = 60;
    Query q(conn());
    for (const QString &s : SchemaRegistry::createStatements(nuova, engine()))
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();

    TableDef esistente;
    esistente.name = QStringLiteral("ZZ_SPAZIO_VECCHIA");
    esistente.group = QStringLiteral("zz-spazio");
    esistente.columns = {intCol(QStringLiteral("ZZ_N"))};
    for (const QString &s : SchemaRegistry::createStatements(esistente, engine()))
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    // Set after the table was made, so the 70 read back below can only come from ensure.
    esistente.fillFactor = 70;
    SchemaRegistry::instance().addTable(esistente);
    QStringList errors;
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-spazio"), &errors))
        << errors.join(u'\n').toStdString();
    // Once set, a second pass has nothing to change.
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-spazio"), &errors))
        << errors.join(u'\n').toStdString();
    if (pg) {
        EXPECT_EQ(fattore(QStringLiteral("ZZ_SPAZIO")), QStringLiteral("fillfactor=60"));
        EXPECT_EQ(fattore(QStringLiteral("ZZ_SPAZIO_VECCHIA")), QStringLiteral("fillfactor=70"));
    }
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_SPAZIO (ZZ_N) VALUES (1)")));
}

TEST_P(DatabaseTest, SchemaEnsureLeavesSkippedGroupsAlone)
{
    // A site's database where another package owns some tables: completing
    // the structure neither creates those tables nor touches them.
    TableDef t;
    t.name = QStringLiteral("ZZ_ALTRUI");
    t.group = QStringLiteral("zz-altrui");
    t.columns = {textCol(QStringLiteral("ZZ_A"), 5)};
    SchemaRegistry::instance().addTable(t);
    QStringList errors;
    // The group to skip is written in upper case and registered in lower case: the comparison
    // ignores case. Leaving a group alone counts as success, so the return value does not tell
    // that the tables are missing.
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-altrui"), &errors,
                                                  {QStringLiteral("ZZ-ALTRUI")}))
        << errors.join(u'\n').toStdString();
    Query q(conn());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT ZZ_A FROM ZZ_ALTRUI")));
}

// A data step of a table runs after the columns are there, in the table's
// group only, not for a skipped group, and a failing one fails the set-up
// with the table named. The step lives on in the registry: it keeps its
// state in statics, and every later set-up finds nothing to do.
int g_passiDati = 0;
// When true, the step refuses with an error of its own before touching the data. Left at true, it
// would make later set-ups of this group fail, so the test puts it back at its end.
bool g_passoRifiuta = false;

TEST_P(DatabaseTest, SchemaEnsureRunsTheDataStepsAfterTheColumns)
{
    TableDef t;
    t.name = QStringLiteral("ZZ_DATI");
    t.group = QStringLiteral("zz-dati");
    t.columns = {textCol(QStringLiteral("ZZ_VECCHIA"), 10)};
    Query q(conn());
    for (const QString &s : SchemaRegistry::createStatements(t, engine()))
        ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_DATI (ZZ_VECCHIA) VALUES ('x')")));
    // Added after the table was made, so the column exists only in the registry's definition. The
    // UPDATE of the step names it and would fail if the step ran before the columns were
    // completed.
    t.columns << textCol(QStringLiteral("ZZ_NUOVA"), 10);
    SchemaRegistry::instance().addTable(t);
    // The counter and the flag belong to the process, and the body runs once per engine: without
    // this reset, the second engine in the same process would start from the first one's count.
    g_passiDati = 0;
    g_passoRifiuta = false;
    // The registry keeps the function after the test has ended, so it captures nothing and works
    // only on globals and its two arguments. Returning false, with the reason in errore, is what
    // makes ensure fail.
    SchemaRegistry::instance().addDataStep(t.name, QStringLiteral("zz-dati: la vecchia nella nuova"),
                                           [](const QString &c, QString *errore) {
                                               ++g_passiDati;
                                               if (g_passoRifiuta) {
                                                   *errore = QStringLiteral("rifiutato");
                                                   return false;
                                               }
                                               // Opens its query on the connection string it is
                                               // given, not on the test's. Emptying the old column
                                               // while filling the new one makes the step
                                               // repeatable: on a second run the condition finds no
                                               // rows, and a value already moved is not overwritten
                                               // with null.
                                               Query u(c);
                                               const bool ok = u.exec(QStringLiteral(
                                                   "UPDATE ZZ_DATI SET ZZ_NUOVA = ZZ_VECCHIA, ZZ_VECCHIA = NULL "
                                                   "WHERE ZZ_VECCHIA IS NOT NULL"));
                                               *errore = u.lastError();
                                               return ok;
                                           });
    QStringList errors;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-dati"), &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(g_passiDati, 1);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_VECCHIA, ZZ_NUOVA FROM ZZ_DATI")));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).text(), QStringLiteral("x"));

    // One call is for another group, the other is for this group but also lists it as skipped, in
    // different case. The step must run in neither, so the count stays at 1.
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-altro"), &errors));
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-dati"), &errors, {QStringLiteral("ZZ-DATI")}));
    EXPECT_EQ(g_passiDati, 1);

    g_passoRifiuta = true;
    // Emptied because the whole list is compared next: it must hold exactly one entry, made of the
    // table's name and the step's own text.
    errors.clear();
    EXPECT_FALSE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-dati"), &errors));
    EXPECT_EQ(errors, QStringList{QStringLiteral("ZZ_DATI: rifiutato")});
    g_passoRifiuta = false;
}

// Qt's warnings while it lives.
class QtWarnings {
public:
    // Takes over Qt's messages and remembers the handler it replaces, which the destructor puts
    // back. While the object lives the messages are only collected, not passed on, so nothing of
    // them is printed.
    QtWarnings() { s_seen.clear(); m_previous = qInstallMessageHandler(&QtWarnings::handle); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList &seen() const { return s_seen; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &text) { s_seen << text; }
    // Static because Qt's handler is a plain function with no object behind it. The list is
    // therefore shared: a second object made while the first is alive would empty what the first
    // had collected.
    static inline QStringList s_seen;
    QtMessageHandler m_previous = nullptr;
};

TEST_P(DatabaseTest, ClosingTheConnectionsEndsTheTransactionsOnThem)
{
    // Stands before the connections are closed, because Qt reports a connection removed while
    // still in use only through a warning, not through a return value.
    QtWarnings warnings;
    Transaction done(conn());
    ASSERT_TRUE(done.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {1}));
    ASSERT_TRUE(done.commit());
    Transaction open(conn());
    ASSERT_TRUE(open.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {2}));
    Database::closeThreadConnections();
    // The open one is rolled back, and neither keeps the closed connection in use.
    EXPECT_FALSE(open.commit());
    EXPECT_EQ(Database::openTransactions(), 0);
    EXPECT_EQ(warnings.seen(), QStringList());
    // The connection was closed above, so this query has to open it again. It finds 1 row: the
    // committed one stayed and the one still pending was undone.
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).integer(), 1);
}

// gtest runs the TEST_P bodies only through an instantiation, so the tests above depend on this
// line.
TZ_INSTANTIATE_DB_TEST(DatabaseTest);

TEST(ConnectionInfo, ConnectTimeoutFromTheConnectionString)
{
    // The key is appended to a complete connection string, and is recognised in three spellings,
    // in any case and with blanks. "5s" is not read as 5: a value that is not wholly a number
    // falls back to the default, like 0 and negative ones.
    const struct {
        const char *key;
        int seconds;
    } cases[] = {
        {"", ConnectionInfo::DefaultConnectTimeout},
        {";Timeout=2", 2},
        {";connect timeout = 12", 12},
        {";Connection Timeout=3", 3},
        // Nothing usable keeps the default: 0 would mean "wait for ever".
        {";Timeout=0", ConnectionInfo::DefaultConnectTimeout},
        {";Timeout=-4", ConnectionInfo::DefaultConnectTimeout},
        {";Timeout=5s", ConnectionInfo::DefaultConnectTimeout},
    };
    for (const auto &c : cases) {
        const ConnectionInfo info = ConnectionInfo::parse(
            QStringLiteral("Driver=QPSQL;Server=db1;Port=5433;Database=tarno") + QString::fromLatin1(c.key));
        EXPECT_EQ(info.connectTimeout, c.seconds) << c.key;
        // The text used to name the database in messages holds server, port and database, and does
        // not change with the timeout.
        EXPECT_EQ(info.place(), QStringLiteral("server db1:5433, database tarno"));
    }
}

TEST(SqliteFiles, AMissingFileIsReportedAndNeverMade)
{
    test::ScratchFolder folder;
    // Names with the characters a file URI gives a meaning to.
    const char *names[] = {"tarnozt_TYPO.db", "a b#c?d%20e&f=g.db", "già €.db", "manca/x.db"};
    for (const char *n : names) {
        const QString name = QString::fromUtf8(n);
        const QString path = folder.file(name);
        const QString conn = QStringLiteral("Driver=QSQLITE;Database=") + name; // relative to the program folder
        Query q(conn);
        // SQLite by itself makes a missing file when it opens it, and this statement would then
        // succeed. A mistyped path would silently start an empty database, so the open must fail
        // and name the full path.
        EXPECT_FALSE(q.exec(QStringLiteral("CREATE TABLE ZZ_T (ZZ_A INTEGER)"))) << n;
        EXPECT_TRUE(Database::lastOpenError().contains(path)) << Database::lastOpenError().toStdString();
        {
            Transaction tx(conn);
            EXPECT_FALSE(tx.ok()) << n;
        }
        EXPECT_FALSE(QFileInfo::exists(path)) << n;

        // The explicit creation makes exactly that file (or fails for a missing folder).
        const bool folderThere = !name.contains(u'/');
        // Creating does not extend to folders: for manca/x.db it fails and leaves nothing, for the
        // other names it makes the file.
        EXPECT_EQ(Database::createIfMissing(conn), folderThere) << n;
        EXPECT_EQ(QFileInfo::exists(path), folderThere) << n;
        if (folderThere) {
            EXPECT_TRUE(Query(conn).exec(QStringLiteral("CREATE TABLE ZZ_T (ZZ_A INTEGER)"))) << n;
            EXPECT_TRUE(Database::createIfMissing(conn)) << n; // an existing file is kept
            EXPECT_TRUE(Query(conn).exec(QStringLiteral("SELECT ZZ_A FROM ZZ_T"))) << n;
        }
    }
    // Closed before the folder is listed, since SQLite can keep journal files beside an open
    // database and they would appear in the list.
    Database::closeThreadConnections();
    // The exact list catches a name that was cut or decoded on the way: a path ended at "#" would
    // leave a file called "a b", and one with %20 decoded would have a blank in its place.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("a b#c?d%20e&f=g.db"), QStringLiteral("già €.db"),
                           QStringLiteral("tarnozt_TYPO.db")}));
}

// The kinds told by the engines' codes (SQLite's result codes, SQLSTATE),
// whatever their wording; the engine's text stays as the detail.
TEST(ErroriDatabase, EachKindIsToldByItsCode)
{
    // SQLite's extended codes carry the general one in their low byte: 778 is 3 * 256 + 10, an
    // input/output error. 2067 and 1299 both reduce to 19, a broken constraint, so only the whole
    // code tells a duplicate from a missing value. The last two cases have no known code, and the
    // last no engine text either.
    const struct {
        const char *codice, *motore, *atteso;
    } casi[] = {
        {"13", "database or disk is full", "Disco pieno: il database non può salvare (database or disk is full)"},
        {"778", "disk I/O error", "Errore di lettura o scrittura sul disco del database"},
        {"5", "database is locked", "Il database è occupato da un'altra postazione"},
        {"8", "attempt to write a readonly database", "Il database è in sola lettura"},
        {"2067", "UNIQUE constraint failed: T.A", "Valore già presente nel database (chiave duplicata)"},
        {"1299", "NOT NULL constraint failed: T.A", "Manca un valore obbligatorio per il database"},
        {"11", "database disk image is malformed", "Il file del database è danneggiato"},
        {"53100", "could not extend file: No space left on device", "Disco pieno: il database non può salvare"},
        {"23505", "duplicate key value violates unique constraint", "Valore già presente nel database"},
        {"40P01", "deadlock detected", "Conflitto con un'altra postazione"},
        {"08006", "server closed the connection unexpectedly", "Connessione al database interrotta"},
        {"42P01", "relation \"x\" does not exist", "Istruzione rifiutata dal database"},
        {"", "something odd", "Errore del database (something odd)"},
        {"99999", "", "Errore del database"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        const QString t = testoErroreDb(QString::fromLatin1(c.codice), QString::fromLatin1(c.motore));
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(c.atteso))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.motore))) << t.toStdString();
    }
}

// A full disk at a save: the commit fails and says so in Italian, SQLite's
// own words after it; nothing of the save is kept.
TEST(ErroriDatabase, AFullDiskAtASaveIsToldInItalian)
{
    test::ScratchFolder folder;
    const QString conn = QStringLiteral("Driver=QSQLITE;Database=pieno.db");
    ASSERT_TRUE(Database::createIfMissing(conn));
    ASSERT_TRUE(Query(conn).exec(QStringLiteral("CREATE TABLE ZZ_T (ZZ_A TEXT)")));
    // Closed so that the file has its final size on disk before it is measured for the limit
    // below.
    Database::closeThreadConnections();
    const qint64 dimensione = QFileInfo(folder.file(QStringLiteral("pieno.db"))).size();
    // The limit leaves 4096 bytes beyond the present size, while the loop tries to write 50 texts
    // of 4000 characters, about 200000 bytes, so the save cannot fit. The connection is opened and
    // closed inside the function, which keeps the work under the limit.
    const test::EsitoFiglio e = test::conDiscoPieno(dimensione + 4096, [&] {
        Transaction tx(conn);
        // Stops at the first refused row. The disk may run out at an INSERT or only at the commit,
        // and ok is false in both cases; the error is read after the commit so that it covers
        // both.
        for (int i = 0; i < 50 && tx.ok(); ++i)
            tx.exec(QStringLiteral("INSERT INTO ZZ_T (ZZ_A) VALUES (?)"), {QString(4000, u'x')});
        const bool ok = tx.ok() && tx.commit();
        const QString errore = tx.lastError();
        Database::closeThreadConnections();
        return test::EsitoFiglio{true, ok, errore};
    });
    ASSERT_TRUE(e.finito);
    EXPECT_FALSE(e.ok);
    // Either text is accepted, because SQLite may report the failed write as a full disk or as an
    // input/output error.
    EXPECT_TRUE(e.testo.startsWith(QStringLiteral("Disco pieno")) ||
                e.testo.startsWith(QStringLiteral("Errore di lettura o scrittura sul disco")))
        << e.testo.toStdString();
    // SQLite's words stay as the detail.
    EXPECT_TRUE(e.testo.contains(QStringLiteral("disk"))) << e.testo.toStdString();
    // The database must still open and be readable after the failed save, with the table there
    // and, as counted next, no rows.
    EXPECT_EQ(Query(conn).exec(QStringLiteral("SELECT ZZ_A FROM ZZ_T")), true);
    Query q(conn);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_T")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).debugString(), DbValue(int64_t(0)).debugString());
    Database::closeThreadConnections();
}

TEST(PostgresConnect, AServerThatDoesNotAnswerIsReportedWithinTheTimeout)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "no PostgreSQL driver";
    // Takes the connection and never answers, as a server that hangs.
    QTcpServer silent;
    // Port 0 lets the system pick a free one. The system completes the connection for a listening
    // socket even if the program does not accept it, so the client gets through and then waits for
    // an answer that does not come.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString base = QStringLiteral("Driver=QPSQL;Server=127.0.0.1;Port=%1;Database=tarno;Uid=mill;Pwd=x")
                             .arg(silent.serverPort());
    const struct {
        const char *key;
        // The timeout plus a margin for slow machines: with Timeout=2 the attempt must end within
        // 4 seconds. Without a timeout the query would wait on this server indefinitely.
        double atMost; // seconds
    } cases[] = {
        {"", ConnectionInfo::DefaultConnectTimeout + 2.5},
        {";Timeout=2", 2 + 2.0},
    };
    for (const auto &c : cases) {
        QElapsedTimer clock;
        clock.start();
        Query q(base + QString::fromLatin1(c.key));
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT 1")));
        EXPECT_LT(clock.elapsed() / 1000.0, c.atMost) << c.key;
        // The message must name the server, the port and the database, so that whoever reads it
        // knows which one did not answer.
        EXPECT_TRUE(Database::lastOpenError().contains(
            QStringLiteral("server 127.0.0.1:%1, database tarno").arg(silent.serverPort())))
            << Database::lastOpenError().toStdString();
    }
    Database::closeThreadConnections();
}
