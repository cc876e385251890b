#include "testdb.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace tz::test {

ScratchFolder::ScratchFolder()
{
    setProgramFolder(m_dir.path());
}

ScratchFolder::~ScratchFolder()
{
    setProgramFolder(QString());
}

void ScratchFolder::write(const QString &name, const QByteArray &content) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray ScratchFolder::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool postgresAvailable()
{
    return !qEnvironmentVariable("TARNOZT_TEST_PG").isEmpty();
}

std::vector<Engine> testEngines()
{
    std::vector<Engine> e{Engine::SQLite};
    if (postgresAvailable())
        e.push_back(Engine::PostgreSQL);
    return e;
}

std::string engineName(const testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

ScratchDatabase::ScratchDatabase(Engine e)
    : m_engine(e)
{
    if (e == Engine::SQLite) {
        m_conn = QStringLiteral("Driver=QSQLITE;Database=%1/test.db").arg(m_dir.path());
        if (!Database::createIfMissing(m_conn))
            ADD_FAILURE() << "cannot create the database: " << Database::lastOpenError().toStdString();
        return;
    }
    QString base = qEnvironmentVariable("TARNOZT_TEST_PG");
    m_schema = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    {
        Query q(base);
        if (!q.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_schema)))
            ADD_FAILURE() << "cannot create schema: " << q.lastError().toStdString();
    }
    m_conn = base + QStringLiteral(";Schema=") + m_schema;
}

ScratchDatabase::~ScratchDatabase()
{
    Database::closeThreadConnections();
    if (m_engine == Engine::PostgreSQL) {
        Query q(qEnvironmentVariable("TARNOZT_TEST_PG"));
        q.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        Database::closeThreadConnections();
    }
}

void DbTest::SetUp()
{
    m_folder = std::make_unique<ScratchFolder>();
    m_db = std::make_unique<ScratchDatabase>(GetParam());
}

void DbTest::TearDown()
{
    globals().StringaConnessione.clear();
    m_db.reset();
    m_folder.reset();
}

void DbTest::createSchema(const QString &group)
{
    QStringList errors;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), group, &errors)) << errors.join(u'\n').toStdString();
}

} // namespace tz::test

namespace tz::test {

void DbTest::useDatabase(void (*registerAreas)())
{
    registerAreas();
    createSchema();
    globals().StringaConnessione = conn();
}

void DbTest::useCoreDatabase()
{
    useDatabase(&registerCoreArea);
}

} // namespace tz::test
