#pragma once
// The open work orders still to be worked with the metres declared,
// inspected and still to inspect: by delivery date (actTZStat_RipConsegna)
// or by customer (actTZStat_LisConsegna), one layout with two profiles.
// The sums are the layout's own summary fields.
#include "statcomune.h"

namespace tz::stats {

class ActTZStatConsegna : public LayoutStatistica {
public:
    enum class Profilo { PerConsegna, PerCliente };
    explicit ActTZStatConsegna(Profilo profilo);
};

void registerStatConsegna();

} // namespace tz::stats
