#include "database.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>
#include <sqlite3.h>

#include <cmath>

namespace tz {

namespace {

QAtomicInt g_connectionSerial;

struct ThreadConnections {
    QHash<QString, QSqlDatabase> shared; // by connection string
    QHash<QString, Engine> engines;
    QString lastOpenError;
    int txDepth = 0;
    ~ThreadConnections()
    {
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

void configure(QSqlDatabase &db, const ConnectionInfo &info)
{
    db.setDatabaseName(info.database);
    if (info.engine() == Engine::PostgreSQL) {
        if (!info.host.isEmpty())
            db.setHostName(info.host);
        if (info.port > 0)
            db.setPort(info.port);
        db.setUserName(info.user);
        db.setPassword(info.password);
        QString opts = info.options;
        if (!opts.isEmpty())
            db.setConnectOptions(opts);
    } else {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    }
}

bool afterOpen(QSqlDatabase &db, const ConnectionInfo &info)
{
    QSqlQuery q(db);
    if (info.engine() == Engine::SQLite) {
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        return true;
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

QSqlDatabase Database::openDedicated(const QString &connectionString, const QString &name)
{
    ConnectionInfo info = ConnectionInfo::parse(connectionString);
    if (!info.valid()) {
        local().lastOpenError = QStringLiteral("connection string not understood");
        return QSqlDatabase();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(info.driver, name);
    configure(db, info);
    if (!db.open() || !afterOpen(db, info)) {
        local().lastOpenError = db.lastError().text();
        db.close();
    }
    return db;
}

QSqlDatabase Database::shared(const QString &connectionString)
{
    ThreadConnections &tc = local();
    auto it = tc.shared.find(connectionString);
    if (it != tc.shared.end()) {
        if (it->isOpen())
            return *it;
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
    : m_q(db)
{
    m_engine = db.driverName() == u"QPSQL" ? Engine::PostgreSQL : Engine::SQLite;
    m_q.setForwardOnly(true);
    if (m_engine == Engine::PostgreSQL)
        m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::Query(const QString &connectionString)
    : Query(Database::shared(connectionString))
{
}

bool Query::exec(const QString &sql, const Params &params)
{
    m_error.clear();
    m_duplicate = false;
    m_colKind.clear();
    if (!m_q.driver() || !m_q.driver()->isOpen()) {
        m_error = QStringLiteral("database not open: ") + Database::lastOpenError();
        return false;
    }
    bool ok;
    if (params.isEmpty()) {
        ok = m_q.exec(sql);
    } else {
        ok = m_q.prepare(sql);
        if (ok) {
            for (int i = 0; i < params.size(); ++i)
                m_q.bindValue(i, toSqlValue(params[i], m_engine));
            ok = m_q.exec();
        }
    }
    if (!ok) {
        QSqlError err = m_q.lastError();
        m_error = err.text();
        QString code = err.nativeErrorCode();
        m_duplicate = code == u"23505" || code == u"2067" || code == u"1555"
                      || m_error.contains(QLatin1String("UNIQUE constraint failed"));
    }
    return ok;
}

bool Query::next()
{
    return m_q.next();
}

bool Query::isValid() const
{
    return m_q.isValid();
}

int Query::columnCount() const
{
    return m_q.record().count();
}

QString Query::columnName(int i) const
{
    return m_q.record().fieldName(i);
}

int Query::indexOf(const QString &name) const
{
    return m_q.record().indexOf(name);
}

void Query::resolveColumns() const
{
    const QSqlRecord rec = m_q.record();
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
    QVariant h = m_q.result() ? m_q.result()->handle() : QVariant();
    sqlite3_stmt *stmt = nullptr;
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt *const *>(h.data());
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

DbValue Query::value(int i) const
{
    if (m_colKind.isEmpty())
        resolveColumns();
    QVariant v = m_q.value(i);
    if (!v.isValid() || v.isNull())
        return DbValue();
    int kind = i < m_colKind.size() ? m_colKind[i] : KindAuto;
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
    return m_q.numRowsAffected();
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(const QString &connectionString)
{
    ThreadConnections &tc = local();
    m_name = QStringLiteral("tz-tx-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    m_db = Database::openDedicated(connectionString, m_name);
    m_engine = ConnectionInfo::parse(connectionString).engine();
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("database not open: ") + tc.lastOpenError;
        return;
    }
    QSqlQuery q(m_db);
    // SQLite: take the write lock at once, so two writers queue instead of
    // failing when the first one upgrades its read lock.
    m_ok = q.exec(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    if (!m_ok)
        m_error = q.lastError().text();
    ++tc.txDepth;
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    --local().txDepth;
}

bool Transaction::exec(const QString &sql, const Params &params)
{
    if (!m_ok || m_done)
        return false;
    Query q(m_db);
    if (!q.exec(sql, params)) {
        m_ok = false;
        m_error = q.lastError();
        return false;
    }
    return true;
}

std::optional<Query> Transaction::select(const QString &sql, const Params &params)
{
    if (!m_ok || m_done)
        return std::nullopt;
    Query q(m_db);
    if (!q.exec(sql, params)) {
        m_ok = false;
        m_error = q.lastError();
        return std::nullopt;
    }
    return q;
}

std::optional<DbValue> Transaction::scalar(const QString &sql, const Params &params)
{
    auto q = select(sql, params);
    if (!q)
        return std::nullopt;
    if (!q->next())
        return DbValue();
    return q->value(0);
}

std::optional<int64_t> Transaction::nextNumber(const QString &table, const QString &column,
                                               const QString &filter, const Params &params,
                                               int64_t floor)
{
    if (!m_ok)
        return std::nullopt;
    if (m_engine == Engine::PostgreSQL && !m_locked.contains(table, Qt::CaseInsensitive)) {
        // Readers go on; a second numbering writer waits for our commit.
        if (!exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table)))
            return std::nullopt;
        m_locked << table;
    }
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table);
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
    QSqlQuery q(m_db);
    m_done = true;
    if (!q.exec(QStringLiteral("COMMIT"))) {
        m_error = q.lastError().text();
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_ok = false;
        return false;
    }
    return true;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_db.isOpen())
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
}

} // namespace tz
