#pragma once
// Reading an SQL text as the database will: where its clauses start, outside
// quotes, comments and parentheses.
#include <QList>
#include <QString>

namespace tz {

struct SqlWord {
    qsizetype pos = 0;
    qsizetype len = 0;
    QString word; // upper-cased; "," "*" ";" for those marks
};

// The words at the top level (outside quotes, comments, dollar-quoted bodies
// and parentheses), upper-cased, with their places, and the marks "," and "*"
// at the top level; every ";" is listed wherever it stands, so a caller can
// tell one statement from several.
QList<SqlWord> sqlTopLevelWords(const QString &sql);

// An ORDER BY list (without the keywords) whose every term says where its
// Null values go, as SQLite puts them: first when the term goes up, last
// when it goes down (PostgreSQL alone does the opposite). A term that already
// names its place keeps it; a list holding a ";" or going on past the
// order (LIMIT, OFFSET, FETCH, FOR) comes back unchanged.
QString sqlOrderWithNullsPlaced(const QString &order);

} // namespace tz
