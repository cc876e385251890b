// The test databases are handed out prepared (a copied SQLite file, a pooled
// PostgreSQL schema); whatever one test leaves behind must never reach the
// next one.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

// The checks below expect createTables with this group to yield ZZ_SCRATCH alone, so a second
// table registered under it would break their exact table lists.
const QString ScratchGroup = QStringLiteral("zz-scratch");

// Tables of their own, so that the prepared copies these tests take are
// the ones the test before them left.
void registerScratchTables()
{
    TableDef t;
    t.name = QStringLiteral("ZZ_SCRATCH");
    t.group = ScratchGroup;
    t.columns = {identityCol(QStringLiteral("ZZ_ID")), textCol(QStringLiteral("ZZ_TEXT"), 20)};
    // The closing true makes the index unique, which the duplicate insert ending the first test
    // depends on. The leftovers drop the index by this name.
    t.indexes = {{QStringLiteral("ZZ_SCRATCH_TEXT"), {QStringLiteral("ZZ_TEXT")}, true}};
    SchemaRegistry::instance().addTable(t);
}

// Returns the first column of each row, upper-cased because PostgreSQL folds unquoted names to
// lower case and SQLite keeps them as written. Data is upper-cased too, so expected values must be
// in capitals. A failed statement is recorded without stopping the caller.
QStringList scratchValues(const QString &conn, const QString &sql, const Params &params = {})
{
    Query q(conn);
    EXPECT_TRUE(q.exec(sql, params)) << sql.toStdString() << ": " << q.lastError().toStdString();
    QStringList out;
    while (q.next())
        out << q.raw().value(0).toString().toUpper();
    return out;
}

// What a test left in its database.
struct ScratchLeftover {
    const char *what;
    QStringList statements;
};

class ScratchDatabaseTest : public testing::TestWithParam<Engine> {
protected:
    ScratchDatabaseTest() { test::skipAbsentEngine(GetParam()); }
    // Runs before each test, so the same definition is registered repeatedly.
    void SetUp() override { registerScratchTables(); }
};

TEST_P(ScratchDatabaseTest, NothingATestLeavesReachesTheNext)
{
    const TableDef registered = *SchemaRegistry::instance().table(QStringLiteral("ZZ_SCRATCH"));
    // Rebuilds the table from its registered definition, so that only the rows and the counter
    // tell it from an untouched one.
    const QStringList remade = QStringList{QStringLiteral("DROP TABLE ZZ_SCRATCH")}
                               + SchemaRegistry::createStatements(registered, GetParam());
    // Each entry starts from a freshly prepared database. The moved counter leaves an empty table
    // whose next ZZ_ID would be 2 instead of 1, so looking for rows alone would miss it. For the
    // dropped column the index goes first, since SQLite refuses to drop an indexed column.
    const ScratchLeftover leftovers[] = {
        {"rows", {QStringLiteral("INSERT INTO ZZ_SCRATCH (ZZ_TEXT) VALUES ('left'), ('behind')")}},
        {"a counter moved on", {QStringLiteral("INSERT INTO ZZ_SCRATCH (ZZ_TEXT) VALUES ('gone')"),
                                QStringLiteral("DELETE FROM ZZ_SCRATCH")}},
        {"an added column", {QStringLiteral("ALTER TABLE ZZ_SCRATCH ADD COLUMN ZZ_EXTRA INTEGER")}},
        {"a dropped column", {QStringLiteral("DROP INDEX ZZ_SCRATCH_TEXT"),
                              QStringLiteral("ALTER TABLE ZZ_SCRATCH DROP COLUMN ZZ_TEXT")}},
        {"a dropped index", {QStringLiteral("DROP INDEX ZZ_SCRATCH_TEXT")}},
        {"a dropped table", {QStringLiteral("DROP TABLE ZZ_SCRATCH")}},
        {"a table made again as registered, with rows",
         remade + QStringList{QStringLiteral("INSERT INTO ZZ_SCRATCH (ZZ_TEXT) VALUES ('a'), ('b')")}},
        {"a table made again by hand",
         {QStringLiteral("DROP TABLE ZZ_SCRATCH"), QStringLiteral("CREATE TABLE ZZ_SCRATCH (ZZ_ID INTEGER, ZZ_TEXT TEXT)"),
          QStringLiteral("INSERT INTO ZZ_SCRATCH VALUES (7, 'x')")}},
        {"another table", {QStringLiteral("CREATE TABLE ZZ_STRAY (ZZ_X INTEGER)"),
                           QStringLiteral("INSERT INTO ZZ_STRAY VALUES (1)")}},
    };
    for (const ScratchLeftover &l : leftovers) {
        SCOPED_TRACE(l.what);
        {
            // The inner scope destroys this database before the next is taken; otherwise both
            // would be held at once and nothing would be handed on.
            test::ScratchDatabase before(GetParam());
            QStringList errors;
            ASSERT_TRUE(before.createTables(ScratchGroup, &errors)) << errors.join(u'\n').toStdString();
            for (const QString &s : l.statements) {
                Query q(before.connectionString());
                ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().toStdString();
            }
        }
        test::ScratchDatabase after(GetParam());
        QStringList errors;
        ASSERT_TRUE(after.createTables(ScratchGroup, &errors)) << errors.join(u'\n').toStdString();
        const QString c = after.connectionString();
        const Dialect d = Database::dialect(c);
        EXPECT_EQ(scratchValues(c, d.tablesQuery()), QStringList{QStringLiteral("ZZ_SCRATCH")});
        // An exact, ordered comparison: a surviving ZZ_EXTRA fails it as surely as a missing
        // ZZ_TEXT.
        EXPECT_EQ(scratchValues(c, d.columnsQuery(), {QStringLiteral("ZZ_SCRATCH")}),
                  (QStringList{QStringLiteral("ZZ_ID"), QStringLiteral("ZZ_TEXT")}));
        // Has to come before the insert below, which adds a row of its own.
        EXPECT_EQ(scratchValues(c, QStringLiteral("SELECT ZZ_TEXT FROM ZZ_SCRATCH")), QStringList());
        // The counter starts again, and the unique index is there.
        EXPECT_EQ(scratchValues(c, QStringLiteral("INSERT INTO ZZ_SCRATCH (ZZ_TEXT) VALUES ('first') RETURNING ZZ_ID")),
                  QStringList{QStringLiteral("1")});
        // ZZ_ID is generated afresh, so only the unique index on ZZ_TEXT can refuse this second
        // 'first'.
        Query dup(c);
        EXPECT_FALSE(dup.exec(QStringLiteral("INSERT INTO ZZ_SCRATCH (ZZ_TEXT) VALUES ('first')")));
    }
}

TEST_P(ScratchDatabaseTest, TablesAskedForAfterTheTestsOwnJoinThem)
{
    test::ScratchDatabase db(GetParam());
    const QString c = db.connectionString();
    Query q(c);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ZZ_MINE (ZZ_X INTEGER)"))) << q.lastError().toStdString();
    // The row shows later that ZZ_MINE itself was kept, not made again empty.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZZ_MINE VALUES (5)"))) << q.lastError().toStdString();
    QStringList errors;
    // Called once the database already holds a table, so the group's tables must be added to it
    // and not replace its content.
    ASSERT_TRUE(db.createTables(ScratchGroup, &errors)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(scratchValues(c, Database::dialect(c).tablesQuery()),
              (QStringList{QStringLiteral("ZZ_MINE"), QStringLiteral("ZZ_SCRATCH")}));
    EXPECT_EQ(scratchValues(c, QStringLiteral("SELECT ZZ_X FROM ZZ_MINE")), QStringList{QStringLiteral("5")});
}

// Supplies the Engine values; without it the TEST_P bodies above would run for none.
TZ_INSTANTIATE_DB_TEST(ScratchDatabaseTest);

} // namespace
} // namespace tz
