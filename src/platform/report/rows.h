#pragma once
// The rows a report walks: read forward once, columns found by name without
// regard to case. They come from the layout's data control (SQL text with
// bound values on the program's one reused connection) or, in tests and for
// reports built in memory, from a list.
#include "platform/dbvalue.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace tz::rpt {

class Columns {
public:
    explicit Columns(const QStringList &names);
    const QStringList &names() const { return m_names; }
    int size() const { return int(m_names.size()); }
    // -1 when there is no such column.
    int indexOf(const QString &name) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index; // lower-cased names
    // The names as written that are the first of their lower-cased name:
    // the spelling callers use, found without lower-casing it each time.
    QHash<QString, int> m_asWritten;
};

struct Row {
    std::shared_ptr<const Columns> columns;
    std::vector<DbValue> values;

    bool isEmpty() const { return !columns; }
    // Null when the column is missing or there is no row.
    DbValue value(const QString &column) const;
    DbValue value(int index) const;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row; false at the end. Throws std::runtime_error when the
    // rows cannot be read, also when that is found only at a later row.
    virtual bool next(Row &row) = 0;
};

// The layout's data control: where its rows come from.
struct DataControl {
    QString connectionString;
    QString source;        // SQL text with "?" for the bound values
    Params params;
    int commandTimeout = 30; // seconds; 60000 is asked by some openers
};

std::unique_ptr<RowSource> memoryRows(const QStringList &columns, std::vector<std::vector<DbValue>> rows);
// Runs the data control's query; throws std::runtime_error when it fails.
std::unique_ptr<RowSource> sqlRows(const DataControl &data);

} // namespace tz::rpt
