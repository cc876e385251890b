#pragma once
// ActShowTab: the listing of the program's own database tables, one group
// per table with its columns, type, length, scale and a mark for the
// columns that do not accept Null. Opened by the main menu's "Elenco
// Tabelle TarnoZT".
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

namespace tz::reports {

class ActShowTab : public rpt::Report {
public:
    ActShowTab();
};

// The rows the listing prints: one per column of every table whose name
// begins with "KQ", read from the database's own catalogue, ordered by
// table and column position, with the columns Tabella, colId, Campo, Tipo,
// Lunghezza, Precisione, Scale, isNullable. Lengths and scales the
// catalogue cannot tell (texts whose width is a check, SQLite's money) come
// from the tables as the program declares them. Throws std::runtime_error
// when the catalogue cannot be read.
std::unique_ptr<rpt::RowSource> righeElencoTabelle(const QString &connectionString);

// The opener of the main menu: runs the listing on the database and shows
// it in the preview. A failure shows nothing and comes back in the result.
rpt::RunResult runActShowTab(rpt::OutputSink &sink, const QString &connectionString);

} // namespace tz::reports
