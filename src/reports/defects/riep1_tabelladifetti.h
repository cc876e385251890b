#pragma once
// The listing of the defect-code table: each code with its description in
// the five languages and its kind ("P" point, "L" linear), under the title
// its opener sets. The defect-code form lists one group, the carriers form
// the whole table.
#include "riepilogo_cornice.h"

#include "platform/report/outputsink.h"

namespace tz::reports {

class ActTabellaDifetti : public Riepilogo {
public:
    ActTabellaDifetti();
};

// The rows of one group (the code as typed, blanks after it no part of it)
// or, with no group, of every group, in key order.
struct SorgenteTabellaDifetti {
    QString sql;
    Params params;
};
SorgenteTabellaDifetti sorgenteTabellaDifetti(const std::optional<QString> &gruppo);

// "Tabella difetti - gruppo " + group as typed + " - " + the group's
// description (the typed and the stored code compared trimmed, in either
// case; nothing when the group has none). std::nullopt when the description
// cannot be read: the title would pass for a group without one.
std::optional<QString> titoloTabellaDifetti(const QString &gruppo, const QString &connessione);
// The title of the whole table.
QString titoloTabellaLavorazioni();

// Runs the listing of a group (or of the whole table) on the connection; a
// group description that cannot be read stops it.
rpt::RunResult runTabellaDifetti(rpt::OutputSink &sink, const QString &connessione,
                                 const std::optional<QString> &gruppo);

} // namespace tz::reports
