#pragma once
// Fixtures for tests that need a program folder or a database.
//
// Database suites are parameterised over the engines: SQLite always, and
// PostgreSQL when TARNOZT_TEST_PG holds a connection string to a server
// (scripts/test.sh starts a throw-away one). Each test gets an empty
// database of its own: a new SQLite file, or a new PostgreSQL schema.
//
// Creating every registered table costs far more than most tests, so the
// tables are made once per test run for each set of tables (told apart by
// a hash of their DDL) and then handed out emptied:
// - SQLite: the first test to make a set leaves a copy of its fresh file in
//   a cache folder (TARNOZT_TEST_CACHE, else a folder of the user's own in
//   the temporary folder); later tests start from a copy of it.
// - PostgreSQL: schemas with the tables live on in the test server, listed
//   in tz_test_pool.entries. A test takes a free one (an advisory lock held
//   for its whole life on a connection of its own, so a test that dies sets
//   it free), renames it to its own schema name, so the connection string
//   never changes, and empties it: rows gone, identity counters back to
//   their start. One whose structure no longer matches what was built (a
//   test dropped, added or altered something) is dropped and built again.
// A test that made something in its database before asking for the tables
// gets them made in place.
#include "platform/db/connectioninfo.h"
#include "support/qtprint.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tz {
inline void PrintTo(Engine e, std::ostream *os)
{
    *os << (e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
}
} // namespace tz

namespace tz::test {

// A temporary program folder, installed as the program folder for the test;
// the user's configuration folder (mail key and memory) lies inside it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.path() + u'/' + name; }
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// The engines database suites are listed on: both, always, so that the list
// ctest keeps does not depend on whether a server was there when it was
// made. A case on an engine that is absent is skipped, never passed.
std::vector<Engine> testEngines();
std::string engineName(const testing::TestParamInfo<Engine> &info);
bool postgresAvailable();
// Whether the engine can be tested here: SQLite always, PostgreSQL when
// TARNOZT_TEST_PG names a server.
bool engineAvailable(Engine e);
// Marks the running test skipped when its engine is absent. Called from a
// fixture's constructor, it skips the fixture's SetUp and the test body too.
void skipAbsentEngine(Engine e);

// An empty database on the engine; dropped (or handed back to the pool of
// prepared schemas) at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine e);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;
    const QString &connectionString() const { return m_conn; }
    Engine engine() const { return m_engine; }
    // The registered tables (of every group, or of one) in the database, as
    // SchemaRegistry::ensure makes them; prepared ones when the database is
    // still untouched. Failures are added to `errors`; true when none.
    bool createTables(const QString &group = {}, QStringList *errors = nullptr);

private:
    // Whether the tables were made, or nothing when the caller is to make them.
    std::optional<bool> fromCache(const QString &group, QStringList *errors);
    std::optional<bool> fromPool(const QString &group);

    Engine m_engine;
    QString m_conn;
    QString m_schema;
    QString m_keeper;     // PostgreSQL: connection that holds the pool lock
    qint64 m_pooled = 0;  // PostgreSQL: the pool entry this schema is; 0 for none
    bool m_hasTables = false;
    QTemporaryDir m_dir;
};

// Base for suites parameterised by engine: a scratch program folder and an
// empty database per test, with the core tables created when asked.
class DbTest : public testing::TestWithParam<Engine> {
protected:
    DbTest() { skipAbsentEngine(GetParam()); }
    void SetUp() override;
    void TearDown() override;
    const QString &conn() const { return m_db->connectionString(); }
    Engine engine() const { return GetParam(); }
    // Creates every table of the registry (or of one group) in the database.
    void createSchema(const QString &group = {});
    // The tables of the areas that `registerAreas` registers created, and the
    // main connection (the global settings) pointed at this test's database;
    // cleared again at the end.
    void useDatabase(void (*registerAreas)());
    void useCoreDatabase();

    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<ScratchDatabase> m_db;
};

#define TZ_INSTANTIATE_DB_TEST(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::ValuesIn(tz::test::testEngines()), tz::test::engineName)

} // namespace tz::test
