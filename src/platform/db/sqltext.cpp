/*
 * Scans SQL text once from left to right, stepping over quoted texts, comments and dollar-quoted
 * bodies, and records words and marks with their positions. The ORDER BY rewriting rests on that
 * scan: it cuts the list at the top-level commas by those positions, copies each term as written
 * and adds a NULLS clause where the term has none. Nothing is kept between calls.
 */
#include "sqltext.h"

namespace tz {

QList<SqlWord> sqlTopLevelWords(const QString &sql)
{
    QList<SqlWord> out;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : c;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // Quotes and backticks are escaped by doubling, so 'it''s' stays one text; a
                    // bracketed name ends at its first closing bracket.
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        i += 2; // doubled quote inside the text
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing mark. After an unclosed quote i becomes n + 1, which still
            // ends the outer loop.
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'$' && i + 1 < n && sql[i + 1] == u'$') {
            const qsizetype end = sql.indexOf(QStringLiteral("$$"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            if (depth == 0)
                out.append({start, i - start, sql.mid(start, i - start).toUpper()});
        } else {
            if (c == u';' || (depth == 0 && (c == u',' || c == u'*')))
                out.append({i, 1, QString(c)});
            ++i;
        }
    }
    return out;
}

QString sqlOrderWithNullsPlaced(const QString &order)
{
    const QList<SqlWord> words = sqlTopLevelWords(order);
    // Apart from ";", these count only outside parentheses: a LIMIT inside a subquery does not
    // stop the rewriting.
    for (const SqlWord &w : words)
        if (w.word == u";" || w.word == u"LIMIT" || w.word == u"OFFSET" || w.word == u"FETCH" || w.word == u"FOR")
            return order;
    QString out;
    qsizetype start = 0;
    QString last;     // the term's last word
    bool named = false; // the term says NULLS FIRST or LAST itself
    auto closeTerm = [&](qsizetype end) {
        QString term = order.mid(start, end - start);
        // The clause goes in before the trailing blanks: "a DESC , b" becomes "a DESC NULLS LAST ,
        // b NULLS FIRST".
        qsizetype keep = term.size();
        while (keep > 0 && term.at(keep - 1).isSpace())
            --keep;
        const QString trailing = term.mid(keep);
        term.truncate(keep);
        // A blank term gets nothing, so an empty list stays empty. A term that is only a quoted
        // name leaves last empty and counts as ascending.
        if (!term.trimmed().isEmpty() && !named)
            term += last == u"DESC" ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        out += term + trailing;
    };
    for (const SqlWord &w : words) {
        if (w.word == u",") {
            closeTerm(w.pos);
            out += u',';
            start = w.pos + 1;
            last.clear();
            named = false;
            continue;
        }
        if (w.word == u"NULLS")
            named = true;
        last = w.word;
    }
    // No comma follows the final term, so it is closed here.
    closeTerm(order.size());
    return out;
}

} // namespace tz
