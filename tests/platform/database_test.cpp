#include "platform/db/connectioninfo.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace tz;

TEST(ConnectionInfo, ParsesAndMasks)
{
    auto pg = ConnectionInfo::parse(
        QStringLiteral("Driver=QPSQL;Server=db1;Port=5433;Database=tarno;Uid=mill;Pwd={se;cret}"));
    EXPECT_EQ(pg.engine(), Engine::PostgreSQL);
    EXPECT_EQ(pg.host, "db1");
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.password, "se;cret");
    EXPECT_EQ(ConnectionInfo::masked(QStringLiteral("Driver=QPSQL;Uid=u;Pwd={se;cret};Database=d")),
              "Driver=QPSQL;Uid=u;Pwd=*****;Database=d");
    EXPECT_EQ(ConnectionInfo::masked(QStringLiteral("Password=abc")), "Password=*****");

    test::ScratchFolder folder;
    auto lite = ConnectionInfo::parse(QStringLiteral("driver=qsqlite; database = data/t.db"));
    EXPECT_EQ(lite.engine(), Engine::SQLite);
    EXPECT_EQ(lite.database, folder.path() + "/data/t.db");
    EXPECT_FALSE(ConnectionInfo::parse(QStringLiteral("Provider=SQLOLEDB;Data Source=x")).valid());
    EXPECT_FALSE(ConnectionInfo::parse(QString()).valid());
}

class DatabaseTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef t;
        t.name = QStringLiteral("ZZ_PROVA");
        t.columns = {textCol(QStringLiteral("ZZ_TESTO"), 60), moneyCol(QStringLiteral("ZZ_IMPORTO")),
                     dateCol(QStringLiteral("ZZ_DATA")), intCol(QStringLiteral("ZZ_INTERO")),
                     {QStringLiteral("ZZ_FLAG"), ColumnType::Boolean}};
        t.indexes = {{QStringLiteral("ZZ_PROVA_U"), {QStringLiteral("ZZ_INTERO")}, true}};
        Query q(conn());
        for (const QString &s : SchemaRegistry::preamble(engine()))
            q.exec(s);
        for (const QString &s : SchemaRegistry::createStatements(t, engine()))
            ASSERT_TRUE(q.exec(s)) << q.lastError().toStdString();
    }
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
    const QString hostile = QStringLiteral("O'Brien'; DROP TABLE ZZ_PROVA; -- 50% _x_ \\ è");
    ASSERT_TRUE(insert(hostile, *Amount::fromDecimalString(u"-12345678.0001"), 1));
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_TESTO, ZZ_IMPORTO, ZZ_DATA, ZZ_INTERO, ZZ_FLAG, "
                                      "NULL AS vuoto FROM ZZ_PROVA")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(hostile));
    EXPECT_EQ(q.value(QStringLiteral("zz_importo")), DbValue(*Amount::fromDecimalString(u"-12345678.0001")));
    EXPECT_EQ(q.value(2), DbValue(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30))));
    EXPECT_EQ(q.value(3), DbValue(1));
    EXPECT_EQ(q.value(4), DbValue(true));
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(q.value(QStringLiteral("missing")).isNull());
}

TEST_P(DatabaseTest, TextComparesWithoutCaseAndLikeEscapes)
{
    ASSERT_TRUE(insert(QStringLiteral("Abc"), Amount(1), 1));
    ASSERT_TRUE(insert(QStringLiteral("a%c"), Amount(2), 2));
    ASSERT_TRUE(insert(QStringLiteral("a_c"), Amount(3), 3));
    Dialect d(engine());
    auto count = [&](const QString &where, const Params &p) {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA WHERE ") + where, p)) << q.lastError().toStdString();
        q.next();
        return q.value(0).integer();
    };
    EXPECT_EQ(count(QStringLiteral("ZZ_TESTO = ?"), {QStringLiteral("ABC")}), 1);
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("%"), LikeMode::Contains)}), 1);
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("A_"), LikeMode::StartsWith)}), 1);
    EXPECT_EQ(count(d.likeInsensitive(QStringLiteral("ZZ_TESTO")),
                    {Dialect::likePattern(QStringLiteral("c"), LikeMode::EndsWith)}), 3);
    EXPECT_EQ(count(d.year(QStringLiteral("ZZ_DATA")) + QStringLiteral(" = ?"), {2024}), 3);
    EXPECT_EQ(count(QStringLiteral("ZZ_DATA >= ") + d.dateLiteral(QDate(2024, 3, 15)), {}), 3);
    EXPECT_EQ(count(QStringLiteral("ZZ_DATA >= ") + d.dateLiteral(QDate(2024, 3, 16)), {}), 0);
}

TEST_P(DatabaseTest, TextLongerThanItsWidthIsRefused)
{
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
        EXPECT_FALSE(tx.commit());
    }
    {
        Transaction tx(conn());
        EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {5}));
        // Dropped without commit: rolled back.
    }
    Transaction tx(conn());
    auto n = tx.nextNumber(QStringLiteral("ZZ_PROVA"), QStringLiteral("ZZ_INTERO"));
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    EXPECT_TRUE(tx.exec(QStringLiteral("INSERT INTO ZZ_PROVA (ZZ_INTERO) VALUES (?)"), {*n}));
    // The shared connection does not see uncommitted rows: helpers never run inside a transaction.
    Query outside(conn());
    ASSERT_TRUE(outside.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")));
    outside.next();
    EXPECT_EQ(outside.value(0).integer(), 0);
    EXPECT_TRUE(tx.commit());
    ASSERT_TRUE(outside.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_PROVA")));
    outside.next();
    EXPECT_EQ(outside.value(0).integer(), 1);
}

TEST_P(DatabaseTest, FailuresAreReportedNotThrown)
{
    Query q(conn());
    EXPECT_FALSE(q.exec(QStringLiteral("SELEC nonsense")));
    EXPECT_FALSE(q.lastError().isEmpty());
    Query dead(QStringLiteral("Driver=QPSQL;Server=127.0.0.1;Port=1;Database=none;Uid=x"));
    EXPECT_FALSE(dead.exec(QStringLiteral("SELECT 1")));
}

TEST_P(DatabaseTest, SchemaEnsureAddsMissingColumns)
{
    TableDef t;
    t.name = QStringLiteral("ZZ_PROVA");
    t.group = QStringLiteral("zz-test");
    t.columns = {textCol(QStringLiteral("ZZ_TESTO"), 40), textCol(QStringLiteral("ZZ_NUOVA"), 5)};
    SchemaRegistry::instance().addTable(t);
    QStringList errors;
    EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), QStringLiteral("zz-test"), &errors))
        << errors.join(u'\n').toStdString();
    Query q(conn());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZZ_NUOVA FROM ZZ_PROVA")));
}

TZ_INSTANTIATE_DB_TEST(DatabaseTest);
