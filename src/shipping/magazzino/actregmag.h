#pragma once
// The warehouse movement registers: receipts (actRegMag_Carico, "MOMAC"),
// one line per work order received, and issues (actRegMag_Sca, "MOMAS"),
// one line per work order and delivery note. One layout, two profiles. The
// opener writes the title, the five heading lines intesta1..intesta5, the
// year and the starting page paginai; each page prints the year, " / " and
// the page number continued from the starting page (a starting page that
// is no number counts as 0), so that successive prints form one register.
#include "platform/report/report.h"

namespace tz::magazzino {

class ActRegMag : public rpt::Report {
public:
    enum class Profilo { Carico, Scarico };
    explicit ActRegMag(Profilo profilo);

private:
    void rigaCarico();
    void rigaScarico();
    Profilo m_profilo;
};

void registerActRegMag();

} // namespace tz::magazzino
