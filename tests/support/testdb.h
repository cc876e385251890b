#pragma once
// Fixtures for tests that need a program folder or a database.
//
// Database suites are parameterised over the engines: SQLite always, and
// PostgreSQL when TARNOZT_TEST_PG holds a connection string to a server
// (scripts/test.sh starts a throw-away one). Each test gets an empty
// database of its own: a new SQLite file, or a new PostgreSQL schema.
#include "platform/db/connectioninfo.h"
#include "support/qtprint.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tz {
inline void PrintTo(Engine e, std::ostream *os)
{
    *os << (e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
}
} // namespace tz

namespace tz::test {

// A temporary program folder, installed as the program folder for the test.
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

// The engines to run database suites on.
std::vector<Engine> testEngines();
std::string engineName(const testing::TestParamInfo<Engine> &info);
bool postgresAvailable();

// An empty database on the engine; dropped at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Engine e);
    ~ScratchDatabase();
    const QString &connectionString() const { return m_conn; }
    Engine engine() const { return m_engine; }

private:
    Engine m_engine;
    QString m_conn;
    QString m_schema;
    QTemporaryDir m_dir;
};

// Base for suites parameterised by engine: a scratch program folder and an
// empty database per test, with the core tables created when asked.
class DbTest : public testing::TestWithParam<Engine> {
protected:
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
