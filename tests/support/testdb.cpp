#include "testdb.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/mail/segreto.h"
#include "platform/programfolder.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace tz::test {

ScratchFolder::ScratchFolder()
{
    setProgramFolder(m_dir.path());
    // The user's own files (the mail key, the mail component's memory) stay
    // inside the scratch folder, never in the real home.
    mail::setCartellaUtente(m_dir.path() + QStringLiteral("/.config-utente"));
}

ScratchFolder::~ScratchFolder()
{
    setProgramFolder(QString());
    mail::setCartellaUtente(QString());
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
    return {Engine::SQLite, Engine::PostgreSQL};
}

bool engineAvailable(Engine e)
{
    return e != Engine::PostgreSQL || postgresAvailable();
}

void skipAbsentEngine(Engine e)
{
    if (!engineAvailable(e))
        GTEST_SKIP() << "TARNOZT_TEST_PG is not set: no PostgreSQL server to test on";
}

std::string engineName(const testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

namespace {

// The fixture's own version: prepared databases made by an older way of
// preparing them are never taken for current ones.
constexpr QLatin1StringView PreparedVersion("tarnozt-test-tables-1");

// First key of every advisory lock the pool takes; the second is the pool
// entry's id, 0 for the pool's own set-up.
constexpr int PoolLockClass = 0x547A5450;

QAtomicInt g_keeperSerial;

// The statements that make the registered tables (of every group, or of
// one) on an empty database: what SchemaRegistry::ensure runs there, after
// the preamble.
QStringList tableStatements(Engine e, const QString &group)
{
    QStringList ddl;
    for (const TableDef &t : SchemaRegistry::instance().tables(group))
        ddl << SchemaRegistry::createStatements(t, e);
    return ddl;
}

// Those statements and the preamble, hashed: two sets of tables with the
// same hash are the same tables.
QString tablesFingerprint(Engine e, const QString &group)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArrayView(PreparedVersion.data(), PreparedVersion.size()));
    for (const QString &s : SchemaRegistry::preamble(e) + tableStatements(e, group)) {
        h.addData("\n");
        h.addData(s.toUtf8());
    }
    return QString::fromLatin1(h.result().toHex());
}

// ------------------------------------------------------------ SQLite cache

// The folder of prepared SQLite files; empty when there is none we can
// trust (another user's folder in a shared temporary folder is not ours).
QString sqliteCacheFolder()
{
    QString dir = qEnvironmentVariable("TARNOZT_TEST_CACHE");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/tarnozt-test-cache-%1").arg(::getuid());
    if (!QDir().mkpath(dir))
        return {};
    if (QFileInfo(dir).ownerId() != ::getuid())
        return {};
    return dir;
}

int sqliteTableCount(const QString &conn)
{
    Query q(conn);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next())
        return -1;
    return int(q.value(0).integer());
}

// Leaves a copy of the test's freshly made database as the prepared file.
// VACUUM INTO writes a consistent copy through the open connection (nothing
// left behind in the WAL); the rename makes it appear whole or not at all,
// so tests starting in parallel never copy half a file.
void publishSqliteFile(const QString &conn, const QString &target)
{
    const QString tmp = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(tmp);
    Query q(conn);
    QString quoted = tmp;
    quoted.replace(u'\'', QStringLiteral("''"));
    if (!q.exec(QStringLiteral("VACUUM INTO '%1'").arg(quoted))) {
        std::fprintf(stderr, "testdb: cannot keep the prepared database: %s\n", qPrintable(q.lastError()));
        QFile::remove(tmp);
        return;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(tmp);
        return;
    }
    // Every change to the tables leaves a file behind; those not made
    // lately go. One still in use is simply made again.
    const QDateTime old = QDateTime::currentDateTime().addDays(-14);
    const QFileInfoList files = QDir(QFileInfo(target).path()).entryInfoList({QStringLiteral("*.db")}, QDir::Files);
    for (const QFileInfo &f : files)
        if (f.lastModified() < old)
            QFile::remove(f.filePath());
}

// --------------------------------------------------------- PostgreSQL pool

QString pgIdent(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A statement on the keeper connection; failures come back as text.
struct PgRun {
    QSqlQuery q;
    QString error;
    bool ok = false;
};

PgRun pgRun(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    PgRun r{QSqlQuery(db), {}, false};
    if (binds.isEmpty()) {
        r.ok = r.q.exec(sql);
    } else {
        r.ok = r.q.prepare(sql);
        for (const QVariant &v : binds)
            r.q.addBindValue(v);
        r.ok = r.ok && r.q.exec();
    }
    if (!r.ok)
        r.error = sql.left(60) + QStringLiteral("...: ") + r.q.lastError().text();
    return r;
}

// What a look at a pooled schema finds.
struct PgSchemaState {
    // A digest of its structure as the catalogue holds it; empty when the
    // schema does not exist.
    QString catalogue;
    QStringList written;                      // tables that may hold rows
    QList<QPair<QString, qint64>> sequences;  // that have handed out a number, with their start
    bool foreignKeys = false;
};

// One query, for it runs at the start of most tests. The digest covers
// tables, columns with their types, order, defaults and identities,
// indexes, constraints, sequences, and whatever else a test could have
// added; from raw catalogue fields, since making the SQL text of every
// constraint again would cost more than emptying the schema. The schema's
// own name is taken out: pooled schemas carry the name of their last test.
// A table that has ever held a row has a page: the others need no delete.
const QString &schemaStateQuery()
{
    static const QString sql = QStringLiteral(R"(
WITH ns AS (SELECT oid, nspname FROM pg_namespace WHERE nspname = ?),
rels AS (SELECT c.oid, c.relname, c.relkind, c.relpersistence FROM pg_class c JOIN ns ON c.relnamespace = ns.oid),
cons AS (SELECT r.relname, k.* FROM rels r, LATERAL (SELECT * FROM pg_constraint k WHERE k.conrelid = r.oid OFFSET 0) k),
items(x) AS (
  SELECT 'schema' FROM ns
  UNION ALL
  SELECT format('rel %s %s %s', relname, relkind, relpersistence) FROM rels
  UNION ALL
  SELECT format('col %s %s %s %s %s %s %s %s %s %s', r.relname, a.attnum, a.attname, a.atttypid, a.atttypmod,
                a.attnotnull, a.attidentity, a.attgenerated, a.attcollation, d.adbin)
    FROM rels r, LATERAL (SELECT * FROM pg_attribute a WHERE a.attrelid = r.oid AND a.attnum > 0
                                                          AND NOT a.attisdropped OFFSET 0) a
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
  UNION ALL
  SELECT format('idx %s %s %s %s %s %s %s %s %s %s', r.relname, i.indrelid::regclass, i.indisunique,
                i.indisprimary, i.indkey, i.indclass, i.indcollation, i.indoption, i.indexprs, i.indpred)
    FROM rels r, LATERAL (SELECT * FROM pg_index i WHERE i.indexrelid = r.oid OFFSET 0) i
  UNION ALL
  SELECT format('con %s %s %s %s %s %s %s %s', relname, conname, contype, condeferrable, conkey,
                confrelid::regclass, confkey, conbin)
    FROM cons
  UNION ALL
  SELECT format('seq %s %s %s %s %s %s %s', r.relname, s.seqtypid, s.seqstart, s.seqincrement,
                s.seqmin, s.seqmax, s.seqcycle)
    FROM rels r JOIN pg_sequence s ON s.seqrelid = r.oid
  UNION ALL
  SELECT format('trg %s', pg_get_triggerdef(t.oid)) FROM rels r JOIN pg_trigger t ON t.tgrelid = r.oid
   WHERE NOT t.tgisinternal
  UNION ALL
  SELECT format('view %s %s', r.relname, pg_get_viewdef(r.oid)) FROM rels r WHERE r.relkind IN ('v', 'm')
  UNION ALL
  SELECT format('type %s %s', t.typname, t.typtype) FROM pg_type t JOIN ns ON t.typnamespace = ns.oid
  UNION ALL
  SELECT format('proc %s(%s) %s', p.proname, pg_get_function_identity_arguments(p.oid), md5(p.prosrc))
    FROM pg_proc p JOIN ns ON p.pronamespace = ns.oid
)
SELECT 'C', md5(string_agg(y, E'\n' ORDER BY y)), NULL::bigint
  FROM (SELECT replace(x, ns.nspname || '.', '') AS y FROM items, ns) z
UNION ALL
SELECT 'T', relname, NULL FROM rels WHERE relkind IN ('r', 'p') AND pg_relation_size(oid) > 0
UNION ALL
SELECT 'S', r.relname, s.seqstart FROM rels r JOIN pg_sequence s ON s.seqrelid = r.oid
 WHERE CASE WHEN r.relkind = 'S' THEN pg_sequence_last_value(r.oid) IS NOT NULL ELSE false END
UNION ALL
SELECT 'F', NULL, NULL WHERE EXISTS (SELECT 1 FROM cons WHERE contype = 'f'))");
    return sql;
}

std::optional<PgSchemaState> pgSchemaState(const QSqlDatabase &k, const QString &schema, QString *error)
{
    PgRun r = pgRun(k, schemaStateQuery(), {schema});
    if (!r.ok) {
        *error = r.error;
        return std::nullopt;
    }
    PgSchemaState st;
    while (r.q.next()) {
        const QString kind = r.q.value(0).toString();
        if (kind == u"C")
            st.catalogue = r.q.value(1).toString();
        else if (kind == u"T")
            st.written << r.q.value(1).toString();
        else if (kind == u"S")
            st.sequences.append({r.q.value(1).toString(), r.q.value(2).toLongLong()});
        else if (kind == u"F")
            st.foreignKeys = true;
    }
    return st;
}

// Empties a pooled schema: rows go, and sequences that have handed out a
// number go back to their start. DELETE and setval rather than TRUNCATE and
// ALTER SEQUENCE, which make new files for every table and index they touch
// and cost more than a whole test; foreign keys would need the deletes in
// the right order, so with any it is TRUNCATE ... CASCADE after all.
bool pgEmpty(const QSqlDatabase &k, const QString &schema, const PgSchemaState &st, QString *error)
{
    const QString s = pgIdent(schema) + u'.';
    QStringList statements;
    // Deleting a table with triggers writes their companions (a deleted
    // piece's count is kept for its key): those go last, and go even when
    // they held nothing before, or the next test's piece would continue a
    // count the previous test left.
    QStringList companions;
    for (const QString &t : st.written)
        if (const TableDef *def = SchemaRegistry::instance().table(t))
            for (const QString &c : def->companions)
                if (!companions.contains(c.toLower()))
                    companions << c.toLower();
    QStringList tables;
    for (const QString &t : st.written)
        if (!companions.contains(t.toLower()))
            tables << s + pgIdent(t);
    for (const QString &c : companions)
        tables << s + pgIdent(c);
    if (st.foreignKeys && !tables.isEmpty())
        statements << QStringLiteral("TRUNCATE TABLE %1 CASCADE").arg(tables.join(QStringLiteral(", ")));
    else
        for (const QString &t : tables)
            statements << QStringLiteral("DELETE FROM %1").arg(t);
    QStringList restarts;
    for (const auto &[name, start] : st.sequences) {
        QString literal = s + pgIdent(name);
        literal.replace(u'\'', QStringLiteral("''"));
        restarts << QStringLiteral("setval('%1', %2, false)").arg(literal).arg(start);
    }
    if (!restarts.isEmpty())
        statements << QStringLiteral("SELECT ") + restarts.join(QStringLiteral(", "));
    for (const QString &sql : statements) {
        PgRun r = pgRun(k, sql);
        if (!r.ok) {
            *error = r.error;
            return false;
        }
    }
    return true;
}

bool pgTryLock(const QSqlDatabase &k, qint64 id)
{
    PgRun r = pgRun(k, QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(PoolLockClass).arg(id));
    return r.ok && r.q.next() && r.q.value(0).toBool();
}

void pgUnlock(const QSqlDatabase &k, qint64 id)
{
    pgRun(k, QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(PoolLockClass).arg(id));
}

// The pool's list, made once per server in a schema of its own: tests need
// no right beyond creating schemas. Making it, and running the schema
// preamble (which installs extensions), is serialised across test
// processes. The preamble runs here, outside every pooled schema: an
// extension installed inside one would be dropped with it, taking the
// columns of every other test's tables along.
bool pgPoolReady(const QSqlDatabase &k, bool withPreamble, QString *error)
{
    static bool ready = false;
    if (ready && !withPreamble)
        return true;
    if (!withPreamble) {
        PgRun r = pgRun(k, QStringLiteral("SELECT to_regclass('tz_test_pool.entries') IS NOT NULL"));
        if (r.ok && r.q.next() && r.q.value(0).toBool())
            return ready = true;
    }
    QSqlDatabase db = k;
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QStringList statements{
        QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(PoolLockClass),
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS tz_test_pool"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tz_test_pool.entries (id BIGINT PRIMARY KEY, "
                       "fingerprint TEXT NOT NULL, schema_name TEXT NOT NULL, catalogue TEXT NOT NULL, "
                       "last_used TIMESTAMPTZ NOT NULL DEFAULT now())"),
        QStringLiteral("CREATE SEQUENCE IF NOT EXISTS tz_test_pool.ids"),
    };
    if (withPreamble)
        statements << SchemaRegistry::preamble(Engine::PostgreSQL);
    for (const QString &sql : statements) {
        PgRun r = pgRun(k, sql);
        if (!r.ok) {
            *error = r.error;
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return ready = true;
}

// Drops pool entries of other sets of tables nobody has taken for a day:
// a server that outlives many schema changes does not fill up with them.
void pgPrune(const QSqlDatabase &k, const QString &fingerprint)
{
    const QString stale = QStringLiteral("fingerprint <> ? AND last_used < now() - interval '1 day'");
    PgRun ids = pgRun(k, QStringLiteral("SELECT id FROM tz_test_pool.entries WHERE ") + stale, {fingerprint});
    while (ids.ok && ids.q.next()) {
        const qint64 id = ids.q.value(0).toLongLong();
        if (!pgTryLock(k, id))
            continue;
        QSqlDatabase db = k;
        db.transaction();
        PgRun row = pgRun(k, QStringLiteral("SELECT schema_name FROM tz_test_pool.entries WHERE id = ? AND ") + stale,
                          {id, fingerprint});
        if (row.ok && row.q.next()) {
            pgRun(k, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgIdent(row.q.value(0).toString())));
            pgRun(k, QStringLiteral("DELETE FROM tz_test_pool.entries WHERE id = ?"), {id});
        }
        db.commit();
        pgUnlock(k, id);
    }
}

} // namespace

ScratchDatabase::ScratchDatabase(Engine e)
    : m_engine(e)
{
    if (e == Engine::SQLite) {
        m_conn = QStringLiteral("Driver=QSQLITE;Database=%1/test.db").arg(m_dir.path());
        if (!Database::createIfMissing(m_conn))
            ADD_FAILURE() << "cannot create the database: " << Database::lastOpenError().toStdString();
        return;
    }
    const QString base = qEnvironmentVariable("TARNOZT_TEST_PG");
    m_schema = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    m_conn = base + QStringLiteral(";Schema=") + m_schema;
    // A connection of the fixture's own, which the test cannot close: it
    // holds the pool lock while the test runs.
    m_keeper = QStringLiteral("tz-test-keeper-%1").arg(g_keeperSerial.fetchAndAddRelaxed(1));
    QSqlDatabase k = Database::openDedicated(base, m_keeper);
    if (!k.isOpen()) {
        ADD_FAILURE() << "cannot connect to the test server: " << Database::lastOpenError().toStdString();
        return;
    }
    PgRun r = pgRun(k, QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
    if (!r.ok)
        ADD_FAILURE() << "cannot create schema: " << r.error.toStdString();
}

ScratchDatabase::~ScratchDatabase()
{
    // The test's connections go first: nothing may still be writing when
    // the schema is dropped or handed to the next test.
    Database::closeThreadConnections();
    if (m_engine != Engine::PostgreSQL)
        return;
    {
        QSqlDatabase k = QSqlDatabase::database(m_keeper, false);
        if (k.isOpen()) {
            if (m_pooled)
                pgUnlock(k, m_pooled); // at once: closing alone frees it only when the server notices
            else
                pgRun(k, QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
            k.close();
        }
    }
    QSqlDatabase::removeDatabase(m_keeper);
}

bool ScratchDatabase::createTables(const QString &group, QStringList *errors)
{
    if (!m_hasTables) {
        m_hasTables = true;
        const std::optional<bool> made = m_engine == Engine::SQLite ? fromCache(group, errors) : fromPool(group);
        if (made)
            return *made;
    }
    // Made in place when no prepared ones would do; tables wanted a second
    // time (another group, or areas registered since) are brought up to
    // the registry on top of what is there.
    QStringList e;
    const bool ok = SchemaRegistry::instance().ensure(m_conn, group, &e);
    if (errors)
        *errors << e;
    return ok;
}

// SQLite: a copy of the prepared file when there is one; otherwise the
// tables are made here, and the fresh file becomes the prepared one.
std::optional<bool> ScratchDatabase::fromCache(const QString &group, QStringList *errors)
{
    const QString folder = sqliteCacheFolder();
    if (folder.isEmpty())
        return std::nullopt;
    const QString prepared = folder + u'/' + tablesFingerprint(m_engine, group) + QStringLiteral(".db");
    const QString own = m_dir.path() + QStringLiteral("/test.db");
    const bool untouched = !QFileInfo::exists(own) || sqliteTableCount(m_conn) == 0;
    if (!untouched)
        return std::nullopt; // touched before: made in place, and not worth keeping
    if (QFileInfo::exists(prepared)) {
        // The scratch file exists from the start (work connections never
        // create one), empty: it is replaced with every connection to it
        // closed, since an open one would not see the new file.
        Database::closeThreadConnections();
        for (const char *side : {"", "-wal", "-shm"})
            QFile::remove(own + QLatin1String(side));
        if (QFile::copy(prepared, own))
            return true;
    }
    QStringList e;
    const bool ok = SchemaRegistry::instance().ensure(m_conn, group, &e);
    if (errors)
        *errors << e;
    if (ok && !QFileInfo::exists(prepared))
        publishSqliteFile(m_conn, prepared);
    return ok;
}

// PostgreSQL: a free pooled schema with these tables becomes this test's
// schema; when none is free the tables are made in the test's own schema,
// which joins the pool.
std::optional<bool> ScratchDatabase::fromPool(const QString &group)
{
    QSqlDatabase k = QSqlDatabase::database(m_keeper, false);
    if (!k.isOpen())
        return std::nullopt;
    QString error;
    // A fault of the pool fails the test, which still gets its tables made
    // the plain way.
    auto fault = [&](const char *what) -> std::optional<bool> {
        ADD_FAILURE() << "schema pool: " << what << ": " << error.toStdString();
        return std::nullopt;
    };
    {
        PgRun r = pgRun(k, QStringLiteral("SELECT (SELECT COUNT(*) FROM pg_class WHERE relnamespace = n.oid) "
                                          "+ (SELECT COUNT(*) FROM pg_type WHERE typnamespace = n.oid) "
                                          "+ (SELECT COUNT(*) FROM pg_proc WHERE pronamespace = n.oid) "
                                          "FROM pg_namespace n WHERE n.nspname = ?"), {m_schema});
        if (!r.ok || !r.q.next()) {
            error = r.error;
            return fault("cannot look at the test's schema");
        }
        if (r.q.value(0).toLongLong() != 0)
            return std::nullopt; // touched before: made in place, and not worth keeping
    }
    if (!pgPoolReady(k, false, &error))
        return fault("cannot set up");
    const QString fingerprint = tablesFingerprint(m_engine, group);

    PgRun ids = pgRun(k, QStringLiteral("SELECT id FROM tz_test_pool.entries WHERE fingerprint = ? ORDER BY id"), {fingerprint});
    if (!ids.ok) {
        error = ids.error;
        return fault("cannot read the pool");
    }
    while (ids.q.next()) {
        const qint64 id = ids.q.value(0).toLongLong();
        if (!pgTryLock(k, id))
            continue;
        // Looked at again under the lock: it may have been rebuilt or
        // dropped between the listing and the lock.
        PgRun row = pgRun(k, QStringLiteral("SELECT schema_name, catalogue FROM tz_test_pool.entries "
                                            "WHERE id = ? AND fingerprint = ?"), {id, fingerprint});
        if (!row.ok || !row.q.next()) {
            pgUnlock(k, id);
            continue;
        }
        const QString name = row.q.value(0).toString();
        const QString recorded = row.q.value(1).toString();
        bool ok = k.transaction();
        const std::optional<PgSchemaState> now = ok ? pgSchemaState(k, name, &error) : std::nullopt;
        ok = ok && now.has_value();
        if (ok && now->catalogue != recorded) {
            // Altered by its last test: of no use to anyone any more.
            ok = pgRun(k, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgIdent(name))).ok
                 && pgRun(k, QStringLiteral("DELETE FROM tz_test_pool.entries WHERE id = ?"), {id}).ok && k.commit();
            if (!ok)
                k.rollback();
            pgUnlock(k, id);
            continue;
        }
        auto step = [&](const PgRun &r) {
            if (!r.ok)
                error = r.error;
            return r.ok;
        };
        ok = ok && pgEmpty(k, name, *now, &error)
             && step(pgRun(k, QStringLiteral("DROP SCHEMA %1").arg(m_schema)))
             && step(pgRun(k, QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(pgIdent(name), m_schema)))
             && step(pgRun(k, QStringLiteral("UPDATE tz_test_pool.entries SET schema_name = ?, last_used = now() "
                                             "WHERE id = ?"), {m_schema, id}));
        if (ok && k.commit()) {
            m_pooled = id;
            return true;
        }
        if (error.isEmpty())
            error = k.lastError().text();
        k.rollback();
        pgUnlock(k, id);
        return fault("cannot take a prepared schema");
    }

    // None free: the tables are made here and the schema joins the pool,
    // all in one transaction, so that an entry is never seen half made.
    // The statements are those ensure would run, on one connection: ensure
    // opens one for each table, and takes several times as long.
    if (!pgPoolReady(k, true, &error))
        return fault("cannot prepare the database");
    if (!k.transaction()) {
        error = k.lastError().text();
        return fault("cannot begin");
    }
    for (const QString &sql : QStringList{QStringLiteral("SET LOCAL search_path TO %1, public").arg(m_schema)}
                                  + tableStatements(m_engine, group)) {
        if (!pgRun(k, sql).ok) {
            // ensure makes what it can, and says what failed and why.
            k.rollback();
            return std::nullopt;
        }
    }
    PgRun next = pgRun(k, QStringLiteral("SELECT nextval('tz_test_pool.ids')"));
    const qint64 id = next.ok && next.q.next() ? next.q.value(0).toLongLong() : 0;
    // Locked before it is listed, so nobody takes it while this test runs.
    if (!id || !pgTryLock(k, id)) {
        error = next.error;
        k.rollback();
        return fault("cannot number a new entry");
    }
    const std::optional<PgSchemaState> built = pgSchemaState(k, m_schema, &error);
    if (!built) {
        k.rollback();
        pgUnlock(k, id);
        return fault("cannot read the catalogue");
    }
    PgRun add = pgRun(k, QStringLiteral("INSERT INTO tz_test_pool.entries (id, fingerprint, schema_name, catalogue) "
                                        "VALUES (?, ?, ?, ?)"), {id, fingerprint, m_schema, built->catalogue});
    if (!add.ok || !k.commit()) {
        error = add.ok ? k.lastError().text() : add.error;
        k.rollback();
        pgUnlock(k, id);
        return fault("cannot enter the schema");
    }
    m_pooled = id;
    pgPrune(k, fingerprint);
    return true;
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
    ASSERT_TRUE(m_db->createTables(group, &errors)) << errors.join(u'\n').toStdString();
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
