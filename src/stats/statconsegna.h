#pragma once
// The open work orders still to be worked with the metres declared,
// inspected and still to inspect: by delivery date (actTZStat_RipConsegna)
// or by customer (actTZStat_LisConsegna), one layout with two profiles.
// The sums are the layout's own summary fields. actTZStat_RipGantt is the
// delivery-date profile on a landscape page with the plan: each work
// order's remaining metres as a bar as long as the days the department
// needs for them at its daily capacity, queued one after the other
// against a grid of days from today.
#include "statcomune.h"

namespace tz::stats {

class ActTZStatConsegna : public LayoutStatistica {
public:
    enum class Profilo { PerConsegna, PerCliente, Gantt };
    explicit ActTZStatConsegna(Profilo profilo);

private:
    void grigliaGiorni();
    void barra();

    // The plan, computed again on each page from the form's fields.
    int32_t m_larghezzaGiorno = 0;
    int32_t m_origine = 0;
    Amount m_capacita;
    bool m_piano = false; // a capacity and a number of days above 0
    Amount m_scostamento; // where the next bar starts, from the text columns' end
};

void registerStatConsegna();

} // namespace tz::stats
