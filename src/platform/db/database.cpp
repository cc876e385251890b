#include "database.h"
#include "contaistruzioni.h"
#include "erroredb.h"

#include "filedatabase.h"
#include "schema.h"
#include "sqlitelike.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

#include <cmath>
#include <utility>

namespace tz {

namespace {

QAtomicInt g_connectionSerial;

} // namespace

// A prepared statement kept for reuse on a shared connection.
struct CachedStatement {
    QSqlQuery query;
    qsizetype params = 0;   // values bound when it was prepared
    bool busy = false;      // a Query is running it now
    quint64 lastUse = 0;
    QList<int> kinds;       // column kinds, once resolved
    QHash<QString, int> columns; // positions of the column names looked up
    int reprepares = 0;     // times SQLite prepared it again (schema changes)
};

// Held by the Query (and its copies) that runs a cached statement; the last
// one to let go resets the statement (ending its read) and frees it.
struct StatementLease {
    std::shared_ptr<CachedStatement> statement;
    ~StatementLease()
    {
        statement->query.finish();
        statement->busy = false;
    }
};

namespace {

constexpr qsizetype MaxCachedStatements = 64;

// The SQLite statement behind a query, if any.
sqlite3_stmt *sqliteStatement(const QSqlQuery &q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt *const *>(h.data());
    return nullptr;
}

// What an idle Query answers with: no rows, no columns.
QSqlQuery &idleQuery()
{
    thread_local QSqlQuery idle;
    return idle;
}

struct ThreadConnections {
    QHash<QString, QSqlDatabase> shared; // by connection string
    QHash<QString, Engine> engines;
    // Prepared statements by connection string, then by SQL text.
    QHash<QString, QHash<QString, std::shared_ptr<CachedStatement>>> statements;
    quint64 clock = 0;
    QString lastOpenError;
    // The innermost open transaction of each connection string, and how
    // many are open in all.
    QHash<QString, Transaction *> transactions;
    int openTransactions = 0;
    ~ThreadConnections()
    {
        statements.clear();
        QStringList names;
        for (auto it = shared.begin(); it != shared.end(); ++it) {
            names << it->connectionName();
            it->close();
        }
        shared.clear();
        for (const QString &n : names)
            QSqlDatabase::removeDatabase(n);
    }
};

ThreadConnections &local()
{
    thread_local ThreadConnections tc;
    return tc;
}

enum class OpenMode { Existing, CreateIfMissing };

void configure(QSqlDatabase &db, const ConnectionInfo &info, OpenMode mode)
{
    if (info.engine() == Engine::PostgreSQL) {
        db.setDatabaseName(info.database);
        if (!info.host.isEmpty())
            db.setHostName(info.host);
        if (info.port > 0)
            db.setPort(info.port);
        db.setUserName(info.user);
        db.setPassword(info.password);
        // First, so that a connect_timeout among the options passed through wins.
        QString opts = QStringLiteral("connect_timeout=%1").arg(info.connectTimeout);
        if (!info.options.isEmpty())
            opts += u';' + info.options;
        db.setConnectOptions(opts);
        return;
    }
    // Before the library's first connection: its memory counters take one
    // lock for the whole process at every allocation, which makes the
    // threads of a read in slices (quality/letturaafette.h) wait on each
    // other. The program reads no counter. (Refused, harmlessly, once the
    // library has started.)
    static const bool senzaContatori = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)senzaContatori;
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000");
    if (info.database == u":memory:") {
        db.setDatabaseName(info.database);
        db.setConnectOptions(busy);
        return;
    }
    // As a URI, so that SQLite itself refuses a file that is not there
    // ("mode=rw") instead of making an empty one. Characters that mean
    // something in a URI (?, #, %, blanks) are percent-encoded.
    const QString uri = QUrl::fromLocalFile(QFileInfo(info.database).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + (mode == OpenMode::CreateIfMissing ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
    db.setDatabaseName(uri);
    db.setConnectOptions(busy + QStringLiteral(";QSQLITE_OPEN_URI"));
}

// Why a connection did not open, naming what it tried to open.
QString openErrorText(const ConnectionInfo &info, const QSqlDatabase &db)
{
    if (info.engine() == Engine::SQLite && info.database != u":memory:" && !QFileInfo::exists(info.database))
        return QStringLiteral("file del database non trovato: ") + info.place();
    const QSqlError e = db.lastError();
    const QString err = e.type() == QSqlError::NoError && e.text().trimmed().isEmpty()
                            ? QStringLiteral("Impossibile aprire il database")
                            : testoErroreDb(e);
    return info.place() + QStringLiteral(": ") + err;
}

bool afterOpen(QSqlDatabase &db, const ConnectionInfo &info)
{
    QSqlQuery q(db);
    if (info.engine() == Engine::SQLite) {
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A statistic reads a year of pieces in one pass: a cache that holds
        // a pass's working set spares a read for every page (the default is
        // 2 MB). The file is not memory-mapped: a mapped page that cannot be
        // read ends the program instead of failing the statement.
        q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
        // The case-blind LIKE of the searches (Dialect::likeInsensitive).
        const QVariant h = db.driver()->handle();
        return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
               && registraLikeSqlite(*static_cast<sqlite3 *const *>(h.data()));
    }
    if (!info.schema.isEmpty()) {
        // The schema name is an identifier, not a value: only plain names pass.
        for (QChar c : info.schema)
            if (!(c.isLetterOrNumber() || c == u'_'))
                return false;
        if (!q.exec(QStringLiteral("SET search_path TO %1, public").arg(info.schema)))
            return false;
    }
    q.exec(QStringLiteral("SET statement_timeout = 0"));
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    // The server compiles the plan of a statement it reckons costly (JIT,
    // on by default since PostgreSQL 12). Its reckoning of the program's
    // joins of pieces to work orders by either spelling of the code runs
    // high, and the compiling took a second and more of a statement that
    // runs in half of one (the invoicing detail of a month); the heaviest
    // statistics run as fast without it.
    q.exec(QStringLiteral("SET jit = off"));
    return true;
}

// How a column's values are read back.
enum Kind { KindAuto = 0, KindAmount, KindDateTime, KindBool };

constexpr int PgNumeric = 1700;
constexpr int PgBool = 16;

} // namespace

QString sqliteDateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant toSqlValue(const DbValue &v, Engine e)
{
    switch (v.type()) {
    case DbValue::Type::Null: return QVariant();
    case DbValue::Type::Integer: return QVariant(qlonglong(v.integer()));
    case DbValue::Type::Amount:
        // The shortest text of the double is the amount's own digits, so the
        // literal PostgreSQL receives is an exact numeric.
        return QVariant(v.amount().toDouble());
    case DbValue::Type::Double: return QVariant(v.real());
    case DbValue::Type::Text: return QVariant(v.text());
    case DbValue::Type::DateTime:
        if (e == Engine::SQLite)
            return QVariant(sqliteDateTimeText(v.dateTime()));
        return QVariant(v.dateTime());
    case DbValue::Type::Boolean:
        if (e == Engine::SQLite)
            return QVariant(v.boolean() ? 1 : 0);
        return QVariant(v.boolean());
    }
    return {};
}

namespace {

QSqlDatabase openConnection(const QString &connectionString, const QString &name, OpenMode mode)
{
    ConnectionInfo info = ConnectionInfo::parse(connectionString);
    if (!info.valid()) {
        local().lastOpenError = QStringLiteral("Stringa di connessione al database non valida");
        return QSqlDatabase();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(info.driver, name);
    configure(db, info, mode);
    if (!db.open()) {
        local().lastOpenError = openErrorText(info, db);
        db.close();
    } else if (!afterOpen(db, info)) {
        local().lastOpenError = info.place() + QStringLiteral(": cannot prepare the connection (schema ")
                                + info.schema + u')';
        db.close();
    }
    // From now on only SQLite may open that file: see filedatabase.h.
    if (db.isOpen() && info.engine() == Engine::SQLite)
        registraFileDatabase(info.database);
    return db;
}

} // namespace

QSqlDatabase Database::openDedicated(const QString &connectionString, const QString &name)
{
    return openConnection(connectionString, name, OpenMode::Existing);
}

bool Database::createIfMissing(const QString &connectionString)
{
    const QString name = QStringLiteral("tz-create-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    bool ok;
    {
        QSqlDatabase db = openConnection(connectionString, name, OpenMode::CreateIfMissing);
        ok = db.isOpen();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

int Database::openTransactions()
{
    return local().openTransactions;
}

void Database::countOtherTransaction(int delta)
{
    local().openTransactions += delta;
}

QSqlDatabase Database::shared(const QString &connectionString)
{
    ThreadConnections &tc = local();
    auto it = tc.shared.find(connectionString);
    if (it != tc.shared.end()) {
        if (it->isOpen())
            return *it;
        tc.statements.remove(connectionString);
        QString name = it->connectionName();
        tc.shared.erase(it);
        QSqlDatabase::removeDatabase(name);
    }
    QString name = QStringLiteral("tz-shared-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    QSqlDatabase db = openDedicated(connectionString, name);
    if (db.isOpen())
        tc.shared.insert(connectionString, db);
    else {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    return db;
}

Engine Database::engine(const QString &connectionString)
{
    ThreadConnections &tc = local();
    auto it = tc.engines.constFind(connectionString);
    if (it != tc.engines.constEnd())
        return *it;
    Engine e = ConnectionInfo::parse(connectionString).engine();
    tc.engines.insert(connectionString, e);
    return e;
}

void Database::closeThreadConnections()
{
    ThreadConnections &tc = local();
    // A transaction still open ends with its connection: rolled back, from
    // the outermost (which ends the ones nested in it).
    while (!tc.transactions.isEmpty()) {
        Transaction *t = *tc.transactions.cbegin();
        while (t->m_outer)
            t = t->m_outer;
        t->rollback();
    }
    tc.statements.clear();
    QStringList names;
    for (auto it = tc.shared.begin(); it != tc.shared.end(); ++it) {
        names << it->connectionName();
        it->close();
    }
    tc.shared.clear();
    for (const QString &n : names)
        QSqlDatabase::removeDatabase(n);
}

QString Database::lastOpenError()
{
    return local().lastOpenError;
}

// ---------------------------------------------------------------- Query

Query::Query(const QSqlDatabase &db)
    : m_own(std::in_place, db)
{
    m_engine = db.driverName() == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite;
    // PostgreSQL: a forward-only query streams its rows, and the next
    // statement on the same connection throws the rest away, so a helper
    // called inside a loop over rows would end the loop early. The result is
    // fetched whole instead. SQLite keeps each statement's rows apart.
    m_own->setForwardOnly(m_engine == Engine::SQLite);
    if (m_engine == Engine::PostgreSQL)
        m_own->setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::Query(const QString &connectionString)
    : m_shared(connectionString)
{
    QSqlDatabase db = Database::shared(connectionString);
    m_engine = db.driverName() == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite;
    // On an open SQLite connection the statement usually comes from the
    // cache: a query object of its own is made only when needed.
    if (m_engine == Engine::SQLite && db.isOpen()) {
        m_cacheable = true;
        return;
    }
    *this = Query(db);
    m_shared = connectionString;
}

QSqlQuery &Query::active() const
{
    if (m_lease)
        return m_lease->statement->query;
    if (m_own)
        return *m_own;
    return idleQuery();
}

namespace {

// The cached statement of `sql` on the thread's shared connection, leased to
// the caller; null when it cannot be used now (it is running in an outer
// loop, or was prepared for another number of values, or does not prepare:
// the plain path then reports the error).
std::shared_ptr<StatementLease> leaseStatement(const QString &connection, const QString &sql, qsizetype params)
{
    ThreadConnections &tc = local();
    auto &cache = tc.statements[connection];
    std::shared_ptr<CachedStatement> st = cache.value(sql);
    if (st) {
        if (st->busy || st->params != params)
            return nullptr;
    } else {
        st = std::make_shared<CachedStatement>();
        st->query = QSqlQuery(Database::shared(connection));
        st->query.setForwardOnly(true);
        if (!st->query.prepare(sql))
            return nullptr;
        st->params = params;
        if (cache.size() >= MaxCachedStatements) {
            auto oldest = cache.end();
            for (auto it = cache.begin(); it != cache.end(); ++it)
                if (!(*it)->busy && (oldest == cache.end() || (*it)->lastUse < (*oldest)->lastUse))
                    oldest = it;
            if (oldest != cache.end())
                cache.erase(oldest);
        }
        cache.insert(sql, st);
    }
    st->busy = true;
    st->lastUse = ++tc.clock;
    auto lease = std::make_shared<StatementLease>();
    lease->statement = st;
    return lease;
}

void forgetStatement(const QString &connection, const QString &sql)
{
    auto it = local().statements.find(connection);
    if (it != local().statements.end())
        it->remove(sql);
}

thread_local uint64_t tLocalIstruzioni = 0;

} // namespace

uint64_t istruzioniEseguite()
{
    return tLocalIstruzioni;
}

bool Query::exec(const QString &sql, const Params &params)
{
    ++tLocalIstruzioni;
    m_error.clear();
    m_duplicate = false;
    m_colKind.clear();
    m_nomi.reset();
    m_lease.reset();
    if (!m_cacheable && (!m_own || !m_own->driver() || !m_own->driver()->isOpen())) {
        m_error = QStringLiteral("Database non aperto: ") + Database::lastOpenError();
        return false;
    }
    auto fail = [&](const QSqlQuery &q) {
        QSqlError err = q.lastError();
        // In Italian, the engine's own text kept as the detail (and for the
        // checks below).
        m_error = testoErroreDb(err);
        QString code = err.nativeErrorCode();
        m_duplicate = code == u"23505" || code == u"2067" || code == u"1555"
                      || m_error.contains(QLatin1String("UNIQUE constraint failed"));
        return false;
    };
    if (m_cacheable) {
        // SQLite prepares a cached statement again by itself when the schema changes.
        if (auto lease = leaseStatement(m_shared, sql, params.size())) {
            CachedStatement &st = *lease->statement;
            for (int i = 0; i < params.size(); ++i)
                st.query.bindValue(i, toSqlValue(params[i], m_engine));
            if (!st.query.exec()) {
                fail(st.query);
                forgetStatement(m_shared, sql);
                return false;
            }
            // The column kinds read before hold until SQLite prepares the
            // statement again.
            if (sqlite3_stmt *stmt = sqliteStatement(st.query)) {
                const int n = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
                if (n != st.reprepares) {
                    st.reprepares = n;
                    st.kinds.clear();
                    st.columns.clear();
                }
            }
            m_colKind = st.kinds;
            m_lease = std::move(lease);
            return true;
        }
        if (!m_own) {
            QSqlDatabase db = Database::shared(m_shared);
            if (!db.isOpen()) {
                m_error = QStringLiteral("Database non aperto: ") + Database::lastOpenError();
                return false;
            }
            m_own.emplace(db);
            m_own->setForwardOnly(true);
        }
    }
    QSqlQuery &q = *m_own;
    // PostgreSQL refuses every statement of a transaction after one has
    // failed: a statement of the shared connection that runs inside an open
    // transaction gets a savepoint of its own, so that its failure is its
    // caller's alone, as on SQLite.
    const bool guarded = m_engine == Engine::PostgreSQL && !m_shared.isEmpty()
                         && local().transactions.contains(m_shared);
    if (guarded) {
        QSqlQuery sp(Database::shared(m_shared));
        if (!sp.exec(QStringLiteral("SAVEPOINT tz_statement")))
            return fail(sp);
    }
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (int i = 0; i < params.size(); ++i)
                q.bindValue(i, toSqlValue(params[i], m_engine));
            ok = q.exec();
        }
    }
    if (!ok)
        fail(q);
    if (guarded) {
        QSqlQuery sp(Database::shared(m_shared));
        if (!ok)
            sp.exec(QStringLiteral("ROLLBACK TO SAVEPOINT tz_statement"));
        sp.exec(QStringLiteral("RELEASE SAVEPOINT tz_statement"));
    }
    return ok;
}

bool Query::next()
{
    QSqlQuery &q = active();
    if (q.next())
        return true;
    const QSqlError e = q.lastError();
    if (e.type() == QSqlError::NoError)
        return false;
    m_error = testoErroreDb(e);
    // Only while it is still open on this thread: the rows are then part of
    // what it is about to commit.
    if (m_tx)
        for (Transaction *t = local().transactions.value(m_txConnection); t; t = t->m_outer)
            if (t == m_tx) {
                t->fail(m_error);
                break;
            }
    return false;
}

bool Query::isValid() const
{
    return active().isValid();
}

// The names are taken from the result once: the driver builds its record
// afresh, every column's value in it, at each call, and a reader of a wide
// row asks for each column's name.
int Query::columnCount() const
{
    if (!m_nomi) {
        const QSqlRecord r = active().record();
        m_nomi.emplace();
        for (int i = 0; i < r.count(); ++i)
            m_nomi->append(r.fieldName(i));
    }
    return int(m_nomi->size());
}

QString Query::columnName(int i) const
{
    return i >= 0 && i < columnCount() ? m_nomi->at(i) : QString();
}

int Query::indexOf(const QString &name) const
{
    // A statement kept for reuse answers from what it was asked before: the
    // record is built afresh by the driver at every call, and a helper that
    // looks up its column ("Ritorno") runs once for each printed line.
    if (m_lease) {
        QHash<QString, int> &known = m_lease->statement->columns;
        const auto it = known.constFind(name);
        if (it != known.constEnd())
            return *it;
        const int i = active().record().indexOf(name);
        known.insert(name, i);
        return i;
    }
    return active().record().indexOf(name);
}

void Query::resolveColumns() const
{
    const QSqlRecord rec = active().record();
    m_colKind.fill(KindAuto, rec.count());
    if (m_engine == Engine::PostgreSQL) {
        for (int i = 0; i < rec.count(); ++i) {
            int oid = rec.field(i).typeID();
            if (oid == PgNumeric)
                m_colKind[i] = KindAmount;
            else if (oid == PgBool)
                m_colKind[i] = KindBool;
        }
        return;
    }
    // SQLite keeps the declared type of a table column: money columns are
    // declared MONEY, dates DATETIME, flags BOOLEAN.
    sqlite3_stmt *stmt = sqliteStatement(active());
    if (!stmt)
        return;
    for (int i = 0; i < rec.count(); ++i) {
        const char *decl = sqlite3_column_decltype(stmt, i);
        if (!decl)
            continue;
        QByteArray d = QByteArray(decl).toUpper();
        if (d.startsWith("MONEY") || d.startsWith("DECIMAL") || d.startsWith("NUMERIC"))
            m_colKind[i] = KindAmount;
        else if (d.startsWith("DATETIME") || d.startsWith("TIMESTAMP") || d == "DATE")
            m_colKind[i] = KindDateTime;
        else if (d.startsWith("BOOL") || d == "BIT")
            m_colKind[i] = KindBool;
    }
}

namespace {

// The two shapes the engines store dates in, "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss" (or with "T"), read without Qt's general parser:
// wide rows of many pieces carry several dates each, and the parser costs
// more than the rest of the row. Anything else (fractions, offsets, an
// impossible date or a local time that does not exist) is left to it.
std::optional<QDateTime> dbDataOraSemplice(QStringView s)
{
    if (s.size() != 10 && s.size() != 19)
        return std::nullopt;
    const auto cifre = [&](int da, int n, int &out) {
        out = 0;
        for (int k = da; k < da + n; ++k) {
            const char16_t c = s[k].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int a, m, g, h = 0, mi = 0, se = 0;
    if (s[4] != u'-' || s[7] != u'-' || !cifre(0, 4, a) || !cifre(5, 2, m) || !cifre(8, 2, g))
        return std::nullopt;
    if (s.size() == 19
        && ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':' || !cifre(11, 2, h)
            || !cifre(14, 2, mi) || !cifre(17, 2, se)))
        return std::nullopt;
    const QDate d(a, m, g);
    const QTime t(h, mi, se);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    QDateTime dt(d, t);
    if (!dt.isValid() || dt.date() != d || dt.time() != t)
        return std::nullopt;
    return dt;
}

} // namespace

DbValue Query::value(int i) const
{
    if (m_colKind.isEmpty()) {
        resolveColumns();
        if (m_lease)
            m_lease->statement->kinds = m_colKind;
    }
    return convert(active().value(i), i < m_colKind.size() ? m_colKind[i] : KindAuto);
}

QList<int> Query::columnKinds() const
{
    if (m_colKind.isEmpty()) {
        resolveColumns();
        if (m_lease)
            m_lease->statement->kinds = m_colKind;
    }
    return m_colKind;
}

DbValue Query::convert(const QVariant &v, int kind)
{
    if (!v.isValid() || v.isNull())
        return DbValue();
    const int t = v.typeId();
    if (kind == KindAmount) {
        std::optional<Amount> a;
        if (t == QMetaType::QString || t == QMetaType::QByteArray)
            a = Amount::fromDecimalString(v.toString());
        else if (t == QMetaType::Double || t == QMetaType::Float)
            a = Amount::fromDouble(v.toDouble());
        else if (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong
                 || t == QMetaType::UInt)
            return DbValue(Amount(v.toLongLong()));
        if (a)
            return DbValue(*a);
        if (t == QMetaType::QString) {
            bool ok = false;
            double d = v.toString().toDouble(&ok);
            if (ok)
                return DbValue(d);
            return DbValue(v.toString());
        }
    }
    if (kind == KindDateTime && t == QMetaType::QString) {
        QString s = v.toString();
        // The rows of a list mostly carry the same few dates, and a local
        // time costs the C library a look at the time-zone file each time:
        // the last text read on this thread is kept with its value.
        thread_local QString ultimoTesto;
        thread_local QDateTime ultimoValore;
        if (!ultimoTesto.isNull() && s == ultimoTesto)
            return DbValue(ultimoValore);
        if (const auto veloce = dbDataOraSemplice(s)) {
            ultimoTesto = s;
            ultimoValore = *veloce;
            return DbValue(*veloce);
        }
        QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (dt.isValid())
            return DbValue(dt);
        return DbValue(s);
    }
    if (kind == KindBool && t != QMetaType::QString)
        return DbValue(v.toBool());
    switch (t) {
    case QMetaType::Bool: return DbValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return DbValue(qlonglong(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return DbValue(v.toDouble());
    case QMetaType::QDateTime: return DbValue(v.toDateTime());
    case QMetaType::QDate: return DbValue(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QTime: return DbValue(QDateTime(QDate(1899, 12, 30), v.toTime()));
    default: return DbValue(v.toString());
    }
}

DbValue Query::value(const QString &name) const
{
    int i = indexOf(name);
    return i < 0 ? DbValue() : value(i);
}

int Query::rowsAffected() const
{
    return active().numRowsAffected();
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(const QString &connectionString)
    : m_connection(connectionString)
{
    ThreadConnections &tc = local();
    m_engine = Database::engine(connectionString);
    m_outer = tc.transactions.value(connectionString);
    // A transaction that cannot begin is over at once: it holds nothing.
    auto cannotBegin = [this](const QString &error) {
        m_error = error;
        m_done = true;
        m_db = QSqlDatabase();
    };
    if (m_outer) {
        m_db = m_outer->m_db;
        if (!m_outer->m_ok) {
            cannotBegin(QStringLiteral("La transazione che la contiene non è riuscita: ") + m_outer->m_error);
            return;
        }
        int depth = 1;
        for (const Transaction *t = m_outer; t; t = t->m_outer)
            ++depth;
        m_savepoint = QStringLiteral("tz_tx_%1").arg(depth);
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint)) {
            cannotBegin(testoErroreDb(q.lastError()));
            return;
        }
    } else {
        m_db = Database::shared(connectionString);
        if (!m_db.isOpen()) {
            cannotBegin(QStringLiteral("Database non aperto: ") + tc.lastOpenError);
            return;
        }
        QSqlQuery q(m_db);
        // SQLite: take the write lock at once, so two writers queue instead of
        // failing when the first one upgrades its read lock.
        if (!q.exec(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))) {
            cannotBegin(testoErroreDb(q.lastError()));
            return;
        }
    }
    m_ok = true;
    m_open = true;
    tc.transactions.insert(connectionString, this);
    ++tc.openTransactions;
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

void Transaction::unregister()
{
    // An ended transaction lets go of the thread's connection, which may then
    // be closed (closeThreadConnections) while this object still lives.
    m_db = QSqlDatabase();
    if (!m_open)
        return;
    m_open = false;
    ThreadConnections &tc = local();
    --tc.openTransactions;
    if (m_outer)
        tc.transactions.insert(m_connection, m_outer);
    else
        tc.transactions.remove(m_connection);
}

void Transaction::closeInner()
{
    if (!m_open)
        return;
    ThreadConnections &tc = local();
    for (Transaction *t = tc.transactions.value(m_connection); t && t != this; t = tc.transactions.value(m_connection))
        t->rollback();
}

bool Transaction::exec(const QString &sql, const Params &params)
{
    return select(sql, params).has_value();
}

std::optional<Query> Transaction::selectForUpdate(const QString &sql, const Params &params)
{
    return select(m_engine == Engine::PostgreSQL ? sql + QStringLiteral(" FOR UPDATE") : sql, params);
}

std::optional<Query> Transaction::select(const QString &sql, const Params &params)
{
    if (!m_ok || m_done)
        return std::nullopt;
    // SQLite: on the shared connection, whose prepared statements are kept
    // and bound again (the transaction runs on that very connection).
    // PostgreSQL: a statement of its own, so that its failure fails the
    // transaction rather than a savepoint of its own.
    Query q = m_engine == Engine::SQLite ? Query(m_connection) : Query(m_db);
    if (!q.exec(sql, params)) {
        m_ok = false;
        m_error = q.lastError();
        m_duplicate = q.failedOnDuplicate();
        return std::nullopt;
    }
    q.m_tx = this;
    q.m_txConnection = m_connection;
    return q;
}

void Transaction::fail(const QString &error)
{
    if (!m_ok || m_done)
        return;
    m_ok = false;
    m_error = error;
}

std::optional<DbValue> Transaction::scalar(const QString &sql, const Params &params)
{
    auto q = select(sql, params);
    if (!q)
        return std::nullopt;
    if (!q->next())
        return m_ok ? std::optional<DbValue>(DbValue()) : std::nullopt;
    return q->value(0);
}

bool Transaction::lockTable(const QString &table)
{
    if (!m_ok)
        return false;
    if (m_engine == Engine::PostgreSQL && !m_locked.contains(table, Qt::CaseInsensitive)) {
        // Readers go on; a second writer of the table waits for our commit.
        if (!exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table)))
            return false;
        m_locked << table;
    }
    return true;
}

std::optional<int64_t> Transaction::nextNumber(const QString &table, const QString &column,
                                               const QString &filter, const Params &params,
                                               int64_t floor)
{
    if (!m_ok)
        return std::nullopt;
    // A second numbering writer waits for our commit.
    if (!lockTable(table))
        return std::nullopt;
    // A number kept as text is compared by its value: MAX of the text would
    // put "9" after "10" and give 10 again.
    QString expr = column;
    const TableDef *def = SchemaRegistry::instance().table(table);
    const ColumnDef *col = def ? def->column(column) : nullptr;
    if (col && (col->type == ColumnType::Text || col->type == ColumnType::Memo)) {
        expr = m_engine == Engine::PostgreSQL
                   ? QStringLiteral("CASE WHEN TRIM(CAST(%1 AS TEXT)) ~ '^[0-9]{1,18}$' "
                                    "THEN CAST(TRIM(CAST(%1 AS TEXT)) AS BIGINT) END")
                         .arg(column)
                   : QStringLiteral("CASE WHEN TRIM(%1) <> '' AND TRIM(%1) NOT GLOB '*[^0-9]*' "
                                    "AND length(TRIM(%1)) <= 18 THEN CAST(TRIM(%1) AS INTEGER) END")
                         .arg(column);
    }
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(expr, table);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    auto v = scalar(sql, params);
    if (!v)
        return std::nullopt;
    int64_t top = 0;
    switch (v->type()) {
    case DbValue::Type::Integer: top = v->integer(); break;
    case DbValue::Type::Amount: top = v->amount().toInteger(Rounding::Floor); break;
    case DbValue::Type::Double: top = int64_t(std::floor(v->real())); break;
    case DbValue::Type::Text: top = v->text().trimmed().toLongLong(); break;
    default: break;
    }
    return std::max(top + 1, floor);
}

bool Transaction::commit()
{
    if (m_done)
        return false;
    if (!m_ok) {
        rollback();
        return false;
    }
    closeInner();
    // Taken out first: the steps run once, whatever they do.
    const QList<std::function<bool()>> passi = std::exchange(m_primaDellaConferma, {});
    for (const std::function<bool()> &passo : passi)
        if (!passo() || !m_ok) {
            if (m_ok)
                fail(QStringLiteral("a step before the commit failed"));
            rollback();
            return false;
        }
    QSqlQuery q(m_db);
    if (!q.exec(m_outer ? QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint : QStringLiteral("COMMIT"))) {
        m_error = testoErroreDb(q.lastError());
        m_ok = false;
        rollback();
        return false;
    }
    m_done = true;
    unregister();
    return true;
}

void Transaction::primaDellaConferma(std::function<bool()> passo)
{
    m_primaDellaConferma.append(std::move(passo));
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    closeInner();
    if (m_open && m_db.isOpen()) {
        QSqlQuery q(m_db);
        if (m_outer) {
            q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
            q.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
        } else {
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    unregister();
}

} // namespace tz
