#include "sqlzt.h"

#include "convert.h"
#include "globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/sqltext.h"
#include "settings.h"


#include <limits>

namespace tz {

namespace {

const QString &target(const QString &connection)
{
    return connectionOrMain(connection);
}

std::optional<DbValue> scalar(const QString &connection, const QString &sql, const Params &params)
{
    if (connection.isEmpty())
        return std::nullopt;
    Query q(connection);
    if (!q.exec(sql, params))
        return std::nullopt;
    const int col = q.indexOf(QStringLiteral("Ritorno"));
    if (col < 0)
        return std::nullopt;
    if (!q.next())
        return letturaInterrotta(q) ? std::nullopt : std::optional<DbValue>(DbValue());
    return q.value(col);
}

DbValue orEmptyText(const std::optional<DbValue> &v)
{
    if (!v || v->isNull())
        return DbValue(QString());
    return *v;
}

// The value as the list writes it: NullInTesto without the trimming, so a
// text keeps its own blanks.
QString listText(const DbValue &v)
{
    if (v.isText())
        return v.text();
    return NullInTesto(v);
}

std::optional<QString> list(const QString &connection, const QString &sql, const QString &separator,
                            const Params &params, bool skipZeros)
{
    if (connection.isEmpty())
        return std::nullopt;
    Query q(connection);
    if (!q.exec(sql, params))
        return std::nullopt;
    const int col = q.indexOf(QStringLiteral("Ritorno"));
    if (col < 0)
        return std::nullopt;
    QString out;
    bool blank = true; // nothing but blanks gathered so far
    while (q.next()) {
        const DbValue v = q.value(col);
        if (v.isNull())
            continue;
        if (skipZeros && NullInTesto(v) == u"0")
            continue;
        if (!blank)
            out += separator;
        const QString text = listText(v);
        out += text;
        blank = blank && trimBlanks(text).isEmpty();
    }
    if (letturaInterrotta(q))
        return std::nullopt;
    return out;
}

// ---- row counts


// The statement as a counting query, or empty when it cannot be wrapped
// (not a query, or more than one statement).
QString countingQuery(const QString &sql)
{
    QString body = sql;
    // A trailing ";" would end the statement inside the wrapper.
    while (!body.isEmpty() && (body.back().isSpace() || body.back() == u';'))
        body.chop(1);
    const QList<SqlWord> words = sqlTopLevelWords(body);
    if (words.isEmpty())
        return {};
    for (const SqlWord &w : words)
        if (w.word == u";")
            return {}; // more than one statement
    const QString &first = words.first().word;
    if (first != u"SELECT" && first != u"WITH" && first != u"VALUES")
        return {};
    // A final ORDER BY costs a sort and cannot change the count; it is left
    // out unless a row limit or a lock follows it.
    for (qsizetype k = words.size() - 1; k > 0; --k) {
        const QString &w = words[k].word;
        if (w == u"LIMIT" || w == u"OFFSET" || w == u"FETCH" || w == u"FOR" || w == u"UNION"
            || w == u"EXCEPT" || w == u"INTERSECT" || w == u"SELECT")
            break;
        if (w == u"BY" && words[k - 1].word == u"ORDER") {
            body.truncate(words[k - 1].pos);
            break;
        }
    }
    // New lines around the body: a closing line comment must not swallow the wrapper.
    return QStringLiteral("SELECT COUNT(*) FROM (\n") + body + QStringLiteral("\n) tz_count");
}

} // namespace

// ---------------------------------------------------------------- scalar

DbValue Ritorno(const QString &sql, const Params &params, const QString &connection)
{
    return orEmptyText(scalar(target(connection), sql, params));
}

std::optional<DbValue> RitornoChecked(const QString &sql, const Params &params, const QString &connection)
{
    return scalar(target(connection), sql, params);
}

QString ConnessioneBis()
{
    // Read at every call, so that a change of the settings file is seen at once.
    return LeggiIni(pathTarnoIni(), QStringLiteral("DataBase"), QStringLiteral("ConnessioneBis")).trimmed();
}

std::optional<QString> ConnessioneBisLetta()
{
    bool illeggibile = false;
    LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return ConnessioneBis();
}

DbValue RitornoBis(const QString &sql, const Params &params)
{
    return orEmptyText(RitornoBisChecked(sql, params));
}

std::optional<DbValue> RitornoBisChecked(const QString &sql, const Params &params)
{
    const QString conn = ConnessioneBis();
    if (conn.isEmpty())
        return std::nullopt;
    return scalar(conn, sql, params);
}

// ---------------------------------------------------------------- lists

QString ElencoRitorno(const QString &sql, const QString &separator, const Params &params,
                      const QString &connection)
{
    return list(target(connection), sql, separator, params, false).value_or(QString());
}

QString ElencoRitornoNoZero(const QString &sql, const QString &separator, const Params &params,
                            const QString &connection)
{
    return list(target(connection), sql, separator, params, true).value_or(QString());
}

std::optional<QString> ElencoRitornoChecked(const QString &sql, const QString &separator,
                                            const Params &params, const QString &connection)
{
    return list(target(connection), sql, separator, params, false);
}

std::optional<QString> ElencoRitornoNoZeroChecked(const QString &sql, const QString &separator,
                                                  const Params &params, const QString &connection)
{
    return list(target(connection), sql, separator, params, true);
}

// ---------------------------------------------------------------- counts

std::optional<int64_t> ContaRecordChecked(const QString &sql, const Params &params, const QString &connection)
{
    const QString &conn = target(connection);
    if (conn.isEmpty())
        return std::nullopt;
    const QString counting = countingQuery(sql);
    if (!counting.isEmpty()) {
        Query q(conn);
        if (q.exec(counting, params) && q.next()) {
            const DbValue v = q.value(0);
            if (v.type() == DbValue::Type::Integer)
                return v.integer();
            if (v.type() == DbValue::Type::Amount)
                return v.amount().wholePart();
        }
        // Not every query can stand inside another: count it row by row.
    }
    Query q(conn);
    if (!q.exec(sql, params))
        return std::nullopt;
    int64_t n = 0;
    while (q.next())
        ++n;
    if (letturaInterrotta(q))
        return std::nullopt;
    return n;
}

int32_t ContaRecord(const QString &sql, const Params &params, const QString &connection)
{
    const int64_t n = ContaRecordChecked(sql, params, connection).value_or(0);
    return int32_t(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------- statements

std::optional<int64_t> EseguiSqlRighe(const QString &sql, const Params &params, const QString &connection)
{
    const QString &conn = target(connection);
    if (conn.isEmpty())
        return std::nullopt;
    Query q(conn);
    if (!q.exec(sql, params))
        return std::nullopt;
    return std::max(0, q.rowsAffected());
}

bool EseguiSql(const QString &sql, const Params &params, const QString &connection)
{
    return EseguiSqlRighe(sql, params, connection).has_value();
}

// ---------------------------------------------------------------- dates

QString DataSql(QDate date, const QString &dialect, const QString &connection)
{
    if (dialect == u"SQL")
        return u' ' + Database::dialect(target(connection)).dateLiteral(date) + u' ';
    return QStringLiteral(" #") + date.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("# ");
}

QString DataSql(const QDateTime &date, const QString &dialect, const QString &connection)
{
    return DataSql(date.date(), dialect, connection);
}

// ---------------------------------------------------------------- machines

QString MacchineDispo(const QString &workOrder, const QString &connection)
{
    return MacchineDispoChecked(workOrder, connection).value_or(QString());
}

std::optional<QString> MacchineDispoChecked(const QString &workOrder, const QString &connection)
{
    const QString &conn = target(connection);
    if (conn.isEmpty())
        return std::nullopt;
    Query q(conn);
    // One entry per machine as the database has always compared its codes:
    // letter case and blanks after the code make no other machine (the
    // column is case-blind on both engines, blanks after a text are not).
    // The pieces of a work order whose code an importer stored with a blank
    // after it carry the code so: both spellings, each through the index.
    // Of a work order kept under both spellings (two work orders), only the
    // pieces of its own: the other's machines are not its.
    if (!q.exec(QStringLiteral("SELECT MIN(KQ02_MACCHINA) FROM KQ02_PEZZE WHERE ") + condizionePezzeDellaDispo()
                    + QStringLiteral(" GROUP BY LOWER(RTRIM(KQ02_MACCHINA)) "
                                     "ORDER BY LOWER(RTRIM(KQ02_MACCHINA)) NULLS FIRST"),
                parametriPezzeDellaDispo(workOrder)))
        return std::nullopt;
    // A piece saved without its machine is an entry too: an empty one,
    // which sorts first on either engine, so the line shows that some
    // pieces name no station.
    QString machines;
    while (q.next())
        machines += QStringLiteral(", ") + NullInTesto(q.value(0));
    if (letturaInterrotta(q))
        return std::nullopt;
    return machines.mid(2);
}

} // namespace tz
