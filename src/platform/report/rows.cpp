/*
 * Feeds a report its rows one at a time, from memory or from an SQL query: next fills the caller's
 * Row and returns false at the end. Both sources walk forward once and give each Row a shared
 * pointer to the same Columns, so names are indexed once per source and a kept Row can still look
 * them up after its source is gone. SQL failures come out as exceptions, on opening or during the
 * walk.
 */
#include "rows.h"

#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

#include <stdexcept>

namespace tz::rpt {

Columns::Columns(const QStringList &names) : m_names(names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString k = names.at(i).toLower();
        if (!m_index.contains(k)) { // the first of two equal names wins
            m_index.insert(k, i);
            m_asWritten.insert(names.at(i), i);
        }
    }
}

int Columns::indexOf(const QString &name) const
{
    // With columns "Id" and "ID" only "Id" is stored, so "ID" misses here and the lower-cased
    // lookup gives 0, the first column. An unknown name gives -1, which Row::value answers with a
    // default value.
    const int i = m_asWritten.value(name, -1);
    return i >= 0 ? i : m_index.value(name.toLower(), -1);
}

DbValue Row::value(const QString &column) const
{
    if (!columns)
        return {};
    return value(columns->indexOf(column));
}

DbValue Row::value(int index) const
{
    if (index < 0 || index >= int(values.size()))
        return {};
    return values[size_t(index)];
}

namespace {

class MemoryRows : public RowSource {
public:
    MemoryRows(const QStringList &cols, std::vector<std::vector<DbValue>> rows)
        : m_cols(std::make_shared<Columns>(cols)), m_rows(std::move(rows))
    {
    }
    bool next(Row &row) override
    {
        if (m_pos >= m_rows.size())
            return false;
        row.columns = m_cols;
        // Moves the values out, so the stored row is spent once read.
        row.values = std::move(m_rows[m_pos++]);
        // With three columns, a row of two values gains a default one and a row of four loses its
        // last.
        row.values.resize(size_t(m_cols->size()));
        return true;
    }

private:
    std::shared_ptr<const Columns> m_cols;
    std::vector<std::vector<DbValue>> m_rows;
    size_t m_pos = 0;
};

class SqlRows : public RowSource {
public:
    // Runs the query at once, so a blank source or a failing statement throws before a row is
    // asked for.
    explicit SqlRows(const DataControl &dc) : m_query(dc.connectionString)
    {
        if (dc.source.trimmed().isEmpty())
            throw std::runtime_error("the report has no data source");
        if (!m_query.exec(dc.source, dc.params))
            throw std::runtime_error(m_query.lastError().toStdString());
        QStringList names;
        for (int i = 0; i < m_query.columnCount(); ++i)
            names << m_query.columnName(i);
        m_cols = std::make_shared<Columns>(names);
    }
    bool next(Row &row) override
    {
        if (!m_query.next()) {
            // A failure SQLite meets at a row ends the walk as the end of
            // the rows does: the rows read so far are not the report.
            if (letturaInterrotta(m_query))
                throw std::runtime_error(m_query.lastError().toStdString());
            return false;
        }
        row.columns = m_cols;
        row.values.resize(size_t(m_cols->size()));
        for (int i = 0; i < m_cols->size(); ++i)
            row.values[size_t(i)] = m_query.value(i);
        return true;
    }

private:
    Query m_query;
    std::shared_ptr<const Columns> m_cols;
};

} // namespace

std::unique_ptr<RowSource> memoryRows(const QStringList &columns, std::vector<std::vector<DbValue>> rows)
{
    return std::make_unique<MemoryRows>(columns, std::move(rows));
}

std::unique_ptr<RowSource> sqlRows(const DataControl &data) { return std::make_unique<SqlRows>(data); }

} // namespace tz::rpt
