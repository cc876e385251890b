#pragma once
// Where SQLite and PostgreSQL write SQL differently, these helpers write the
// text. Everything else is written once in plain SQL that both accept:
// COALESCE (never ISNULL), "||" for joining texts, LIMIT (never TOP),
// RETURNING for ids the database gives.
#include "connectioninfo.h"

#include <QDate>
#include <QString>

namespace tz {

enum class LikeMode { Contains, StartsWith, EndsWith, Exact };

class Dialect {
public:
    explicit Dialect(Engine e = Engine::SQLite) : m_engine(e) {}
    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }

    // A date as an SQL literal for comparing with datetime columns, without
    // blanks around it: '20240315' (PostgreSQL), '2024-03-15 00:00:00' (SQLite).
    QString dateLiteral(QDate d) const;
    QString dateTimeLiteral(const QDateTime &dt) const;
    // Whole-number year, month and day of a datetime expression.
    QString year(const QString &expr) const;
    QString month(const QString &expr) const;
    QString day(const QString &expr) const;
    // The date part of a datetime expression, comparable with dateLiteral().
    QString dateOnly(const QString &expr) const;
    // Case-insensitive LIKE against a bound pattern (see likePattern) with "\" as escape.
    QString likeInsensitive(const QString &expr, const QString &placeholder = QStringLiteral("?")) const;
    // A pattern that matches the user's text literally: %, _ and \ escaped.
    static QString likePattern(const QString &text, LikeMode mode);
    // A pattern in which the % and _ the user typed keep their LIKE meaning
    // (the search dialogs offer them); only \ is escaped, so it stands for
    // itself under likeInsensitive's escape.
    static QString likePatternWildcards(const QString &text, LikeMode mode);
    // The last / first n characters of a text expression.
    QString right(const QString &expr, int n) const;
    QString left(const QString &expr, int n) const;
    // The expression as text.
    QString asText(const QString &expr) const;
    // A text column as written, for an ORDER BY key after the column itself:
    // the text columns sort without letter case, so texts differing only in
    // case would interleave; this key keeps each apart, in byte order on
    // both engines.
    QString exactText(const QString &expr) const;
    // True where the value of the expression is a text (a text column's
    // value); false for numbers and dates, Null for Null.
    QString isTextValue(const QString &expr) const;
    // A text expression as a number (Null when it is not one is not promised:
    // use it only on columns known to hold digits).
    QString asNumber(const QString &expr) const;
    // The current date and time of the server, to the second.
    QString now() const;
    // Query listing the tables of the database: one column "name", in order.
    QString tablesQuery() const;
    // Query listing a table's columns: "name", "type"; bind the table name.
    QString columnsQuery() const;
    // Query listing a table's indexes: one column "name"; bind the table name.
    QString indexesQuery() const;

private:
    Engine m_engine;
};

} // namespace tz
