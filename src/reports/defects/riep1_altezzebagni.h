#pragma once
// Two small summaries of the selected work orders: the heights summary
// (per customer and article, design, variant one line per measured width
// with its pieces, gross and net metres) and the dye-bath list (per
// article, design and variant the dye lots in one line). A width none of
// whose pieces was measured shows its count and no metres.
#include "riepilogo_cornice.h"

namespace tz::reports {

class ActListaRiepilogoAlt : public Riepilogo {
public:
    ActListaRiepilogoAlt();
};

class ActBagni : public Riepilogo {
public:
    ActBagni();
};

} // namespace tz::reports
