#pragma once
// The builder of the defect sheets' rows, which other prints (the defect
// list of one piece asked for by a station) run as it is.
#include "querystampa.h"

namespace tz::stampe {

// DIFE1, DIFEC, DIFT1, DIFER: one row per defect of every selected piece,
// one with empty defect columns for a piece without defects.
QueryStampa Query_DIFE1(ContestoQuery &ctx);

} // namespace tz::stampe
