#include "record.h"

#include "schema.h"

#include <QVarLengthArray>

#include <algorithm>

namespace tz {

namespace {

QString recordError(const QString &table, const QString &reason)
{
    return table + QStringLiteral(": ") + reason;
}

RecordResult refusedRecord(Transaction &tx, const QString &table, const QString &reason)
{
    RecordResult r;
    r.error = recordError(table, reason);
    tx.fail(r.error);
    return r;
}

// The result of a statement the transaction refused.
RecordResult failedStatement(const Transaction &tx, const QString &table)
{
    RecordResult r;
    r.duplicate = tx.failedOnDuplicate();
    // Each engine words a duplicate its own way; the callers get one text.
    r.error = recordError(table, r.duplicate ? QStringLiteral("esiste già una riga con la stessa chiave")
                                             : tx.lastError());
    return r;
}

// Why the values cannot be written to the table, or the empty text.
QString recordRefusal(const TableDef *def, const RecordValues &values)
{
    if (!def)
        return QStringLiteral("tabella non dichiarata");
    // A column named twice is the same declared column twice (names are
    // matched without regard to case). Checked for every row of an import:
    // no text is copied for it.
    QVarLengthArray<const ColumnDef *, 64> seen;
    for (const auto &[name, value] : values) {
        const ColumnDef *col = def->column(name);
        if (!col)
            return QStringLiteral("colonna %1 non dichiarata").arg(name);
        if (std::find(seen.cbegin(), seen.cend(), col) != seen.cend())
            return QStringLiteral("colonna %1 ripetuta").arg(name);
        seen.append(col);
        // Characters as the engines count them: code points, not UTF-16
        // units (a text no longer in units than the width fits at once).
        if (col->type == ColumnType::Text && col->width > 0 && value.isText() && value.text().size() > col->width
            && value.text().toUcs4().size() > col->width)
            return QStringLiteral("%1 può contenere al massimo %2 caratteri").arg(col->name).arg(col->width);
    }
    return {};
}

// The transaction's state when a write starts: a transaction that has
// already failed (or never began) writes nothing.
std::optional<RecordResult> unusable(const Transaction &tx, const QString &table)
{
    if (tx.ok())
        return std::nullopt;
    RecordResult r;
    r.error = recordError(table, tx.lastError().isEmpty() ? QStringLiteral("transazione non valida") : tx.lastError());
    return r;
}

RecordResult committed(Transaction &tx, RecordResult r, const QString &table)
{
    if (r.ok && !tx.commit()) {
        r = RecordResult();
        r.error = recordError(table, tx.lastError());
    }
    return r;
}

} // namespace

RecordWriter::RecordWriter(const QString &table)
    : m_table(table)
{
}

RecordResult RecordWriter::insert(Transaction &tx, const RecordValues &values) const
{
    if (auto r = unusable(tx, m_table))
        return *r;
    const TableDef *def = SchemaRegistry::instance().table(m_table);
    if (const QString refusal = recordRefusal(def, values); !refusal.isEmpty())
        return refusedRecord(tx, m_table, refusal);

    QString sql;
    Params params;
    if (values.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(def->name);
    } else {
        QStringList columns, marks;
        for (const auto &[name, value] : values) {
            columns << name;
            marks << QStringLiteral("?");
            params << value;
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(def->name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    const ColumnDef *identity = nullptr;
    for (const ColumnDef &c : def->columns)
        if (c.type == ColumnType::Identity)
            identity = &c;
    // On SQLite the identity is the row's rowid, given back by the
    // connection at no cost; RETURNING would make the engine keep the row
    // in a table of its own for every insert.
    const bool sqlite = tx.engine() == Engine::SQLite;
    if (identity && !sqlite)
        sql += QStringLiteral(" RETURNING ") + identity->name;

    std::optional<Query> q = tx.select(sql, params);
    if (!q)
        return failedStatement(tx, m_table);
    RecordResult r;
    r.ok = true;
    r.rowsAffected = 1;
    if (identity && sqlite) {
        bool ok = false;
        const qint64 id = q->raw().lastInsertId().toLongLong(&ok);
        if (ok)
            r.id = id;
    } else if (identity && q->next()) {
        const DbValue v = q->value(0);
        if (v.type() == DbValue::Type::Integer)
            r.id = v.integer();
        else if (v.type() == DbValue::Type::Amount)
            r.id = v.amount().wholePart();
    }
    return r;
}

RecordResult RecordWriter::insertMany(Transaction &tx, const QStringList &columns, const QList<Params> &rows) const
{
    if (auto r = unusable(tx, m_table))
        return *r;
    const TableDef *def = SchemaRegistry::instance().table(m_table);
    if (columns.isEmpty())
        return refusedRecord(tx, m_table, QStringLiteral("nessuna colonna da scrivere"));
    // The columns are checked once; each row's values against their widths.
    RecordValues first;
    for (const QString &c : columns)
        first.append({c, DbValue()});
    if (const QString refusal = recordRefusal(def, first); !refusal.isEmpty())
        return refusedRecord(tx, m_table, refusal);
    QList<const ColumnDef *> defs;
    for (const QString &c : columns)
        defs << def->column(c);
    for (const Params &row : rows) {
        if (row.size() != columns.size())
            return refusedRecord(tx, m_table, QStringLiteral("numero di valori diverso dalle colonne"));
        for (qsizetype i = 0; i < row.size(); ++i)
            if (defs[i]->type == ColumnType::Text && defs[i]->width > 0 && row[i].isText()
                && row[i].text().size() > defs[i]->width) {
                RecordValues values = {{columns[i], row[i]}};
                if (const QString refusal = recordRefusal(def, values); !refusal.isEmpty())
                    return refusedRecord(tx, m_table, refusal);
            }
    }
    // Many rows a statement, a few hundred bound values each: SQLite binds
    // every value of a statement by a search over all of its parameters, so
    // larger statements cost more per value there.
    const int perStatement = std::max<int>(1, 400 / int(columns.size()));
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(def->name, columns.join(QStringLiteral(", ")));
    const QString marks = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(u',')
                          + QStringLiteral(")");
    RecordResult r;
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const qsizetype n = std::min<qsizetype>(perStatement, rows.size() - first);
        Params params;
        params.reserve(n * columns.size());
        for (qsizetype i = first; i < first + n; ++i)
            params += rows[i];
        if (!tx.select(head + QStringList(n, marks).join(u','), params))
            return failedStatement(tx, m_table);
        r.rowsAffected += int(n);
    }
    r.ok = true;
    return r;
}

RecordResult RecordWriter::update(Transaction &tx, const RecordValues &values, const QString &where,
                                  const Params &whereParams) const
{
    if (auto r = unusable(tx, m_table))
        return *r;
    const TableDef *def = SchemaRegistry::instance().table(m_table);
    QString refusal = recordRefusal(def, values);
    if (refusal.isEmpty() && values.isEmpty())
        refusal = QStringLiteral("nessun valore da scrivere");
    if (refusal.isEmpty() && where.trimmed().isEmpty())
        refusal = QStringLiteral("manca la condizione delle righe da aggiornare");
    if (!refusal.isEmpty())
        return refusedRecord(tx, m_table, refusal);

    QStringList assignments;
    Params params;
    for (const auto &[name, value] : values) {
        assignments << name + QStringLiteral(" = ?");
        params << value;
    }
    params += whereParams;
    std::optional<Query> q = tx.select(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(def->name, assignments.join(QStringLiteral(", ")), where),
        params);
    if (!q)
        return failedStatement(tx, m_table);
    RecordResult r;
    r.ok = true;
    r.rowsAffected = std::max(0, q->rowsAffected());
    return r;
}

RecordResult RecordWriter::insert(const QString &connection, const RecordValues &values) const
{
    Transaction tx(connection);
    return committed(tx, insert(tx, values), m_table);
}

RecordResult RecordWriter::update(const QString &connection, const RecordValues &values, const QString &where,
                                  const Params &whereParams) const
{
    Transaction tx(connection);
    return committed(tx, update(tx, values, where, whereParams), m_table);
}

void setRecordValue(RecordValues &values, const QString &column, const DbValue &value)
{
    for (auto &p : values)
        if (p.first.compare(column, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    values.append({column, value});
}

DbValue recordValue(const RecordValues &values, const QString &column)
{
    for (const auto &p : values)
        if (p.first.compare(column, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

} // namespace tz
