/*
 * Returns pieces of SQL text, chosen by the engine the Dialect was built with; nothing here runs a
 * statement. Expressions are pasted into the text as they are given, so callers pass SQL such as
 * column names, while a value the user typed travels as a bound parameter. For a search the two
 * halves go together: likePattern or likePatternWildcards makes the value to bind, and
 * likeInsensitive writes the condition that reads it with the same backslash escape.
 */
#include "dialect.h"

namespace tz {

QString Dialect::dateLiteral(QDate d) const
{
    if (isPostgres())
        return u'\'' + d.toString(QStringLiteral("yyyyMMdd")) + u'\'';
    // SQLite compares these dates as text, so midnight must be written out: the shorter
    // '2024-03-15' would sort before '2024-03-15 00:00:00' and never equal it.
    return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
}

QString Dialect::dateTimeLiteral(const QDateTime &dt) const
{
    return u'\'' + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
}

QString Dialect::year(const QString &expr) const
{
    if (isPostgres())
        return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
    // strftime gives text, and the cast makes it a number, as month '03' becomes 3. QString::arg
    // replaces only % followed by a digit, so '%Y' stays.
    return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
}

QString Dialect::month(const QString &expr) const
{
    if (isPostgres())
        return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr);
}

QString Dialect::day(const QString &expr) const
{
    if (isPostgres())
        return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(expr);
}

QString Dialect::dateOnly(const QString &expr) const
{
    if (isPostgres())
        return QStringLiteral("CAST(DATE_TRUNC('day', %1) AS TIMESTAMP)").arg(expr);
    // '2024-03-15 14:30:00' becomes '2024-03-15 00:00:00', the very form dateLiteral() writes.
    // Null stays Null.
    return QStringLiteral("(substr(%1, 1, 10) || ' 00:00:00')").arg(expr);
}

QString Dialect::likeInsensitive(const QString &expr, const QString &placeholder) const
{
    if (isPostgres())
        return QStringLiteral("CAST(%1 AS TEXT) ILIKE %2 ESCAPE '\\'").arg(expr, placeholder);
    // SQLite's own LIKE folds only ASCII letters; tz_ilike folds them all,
    // as ILIKE does (sqlitelike.h).
    return QStringLiteral("tz_ilike(%1, %2, '\\')").arg(expr, placeholder);
}

namespace {

QString likeEscaped(const QString &text, bool wildcards)
{
    QString esc;
    esc.reserve(text.size() + 2);
    for (QChar c : text) {
        // One pass over the original text, so an added backslash is not escaped again: 5%\a
        // becomes 5\%\\a, or 5%\\a when wildcards are kept.
        if (c == u'\\' || (!wildcards && (c == u'%' || c == u'_')))
            esc += u'\\';
        esc += c;
    }
    return esc;
}

QString likeInMode(const QString &esc, LikeMode mode)
{
    // The % signs are added after the escaping, so they stay wildcards. With an empty text,
    // Contains gives "%%", which matches any text, while Exact matches only an empty one.
    switch (mode) {
    case LikeMode::Contains: return u'%' + esc + u'%';
    case LikeMode::StartsWith: return esc + u'%';
    case LikeMode::EndsWith: return u'%' + esc;
    case LikeMode::Exact: return esc;
    }
    return esc;
}

} // namespace

QString Dialect::likePattern(const QString &text, LikeMode mode)
{
    return likeInMode(likeEscaped(text, false), mode);
}

QString Dialect::likePatternWildcards(const QString &text, LikeMode mode)
{
    return likeInMode(likeEscaped(text, true), mode);
}

QString Dialect::right(const QString &expr, int n) const
{
    if (isPostgres())
        return QStringLiteral("RIGHT(CAST(%1 AS TEXT), %2)").arg(expr).arg(n);
    // A negative start counts from the end: 'ABC123' with n = 3 gives '123'. n must be positive,
    // since 0 would give the whole text here but an empty one on PostgreSQL.
    return QStringLiteral("substr(%1, -%2)").arg(expr).arg(n);
}

QString Dialect::left(const QString &expr, int n) const
{
    return QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)").arg(expr).arg(n);
}

QString Dialect::asText(const QString &expr) const
{
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString Dialect::exactText(const QString &expr) const
{
    // The cast takes a citext value out of its caseless comparison; without it the collation alone
    // would not set 'a' and 'A' apart.
    if (isPostgres())
        return QStringLiteral("CAST(%1 AS TEXT) COLLATE \"C\"").arg(expr);
    return QStringLiteral("%1 COLLATE BINARY").arg(expr);
}

QString Dialect::isTextValue(const QString &expr) const
{
    // PostgreSQL answers from the type of the expression, SQLite from the value in each row, since
    // a column there can hold mixed types.
    if (isPostgres())
        return QStringLiteral("(pg_typeof(%1)::text IN ('citext', 'text', 'character varying', 'character'))")
            .arg(expr);
    return QStringLiteral("(typeof(%1) = 'text')").arg(expr);
}

QString Dialect::asNumber(const QString &expr) const
{
    // PostgreSQL refuses to cast an empty text to a number, so blanks become Null first; SQLite
    // gives 0 for them. Letters fail the statement on PostgreSQL.
    if (isPostgres())
        return QStringLiteral("CAST(NULLIF(TRIM(CAST(%1 AS TEXT)), '') AS NUMERIC)").arg(expr);
    return QStringLiteral("CAST(%1 AS NUMERIC)").arg(expr);
}

QString Dialect::now() const
{
    // PostgreSQL keeps this time fixed at the start of the transaction, so rows written in one
    // transaction share it.
    if (isPostgres())
        return QStringLiteral("LOCALTIMESTAMP(0)");
    return QStringLiteral("datetime('now', 'localtime')");
}

QString Dialect::tablesQuery() const
{
    if (isPostgres())
        return QStringLiteral("SELECT CAST(table_name AS TEXT) AS name FROM information_schema.tables "
                              "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1");
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY 1");
}

QString Dialect::columnsQuery() const
{
    if (isPostgres())
        return QStringLiteral("SELECT CAST(column_name AS TEXT) AS name, CAST(udt_name AS TEXT) AS type "
                              "FROM information_schema.columns WHERE table_schema = current_schema() "
                              "AND lower(table_name) = lower(?) ORDER BY ordinal_position");
    return QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
}

QString Dialect::indexesQuery() const
{
    if (isPostgres())
        return QStringLiteral("SELECT CAST(indexname AS TEXT) AS name FROM pg_indexes "
                              "WHERE schemaname = current_schema() AND lower(tablename) = lower(?) ORDER BY 1");
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                          "AND lower(tbl_name) = lower(?) ORDER BY 1");
}

} // namespace tz
