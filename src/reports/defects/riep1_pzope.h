#pragma once
// The pieces inspected by each operator: under each operator the pieces by
// inspection date, one line each with work order, piece, station, metres,
// grade and dye lot, as the data source gives them.
#include "riepilogo_cornice.h"

namespace tz::reports {

class ActPzOpe : public Riepilogo {
public:
    ActPzOpe();
};

} // namespace tz::reports
