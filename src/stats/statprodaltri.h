#pragma once
// The further production statistics: actTZStat_PROD3 (one line per piece
// by operator, times as minutes and seconds), actTZStat_PROD4 (the
// operators' times per day) and actTZStat_PROD5 (metres and times per
// station for PROD5, per operator for PROD6: the opener sets the heading
// `Inte`). PROD4 and PROD5 print their rows as the query gives them.
#include "statcomune.h"

namespace tz::stats {

class ActTZStatPROD3 : public LayoutStatistica {
public:
    ActTZStatPROD3();
};

class ActTZStatPROD4 : public LayoutStatistica {
public:
    ActTZStatPROD4();
};

class ActTZStatPROD5 : public LayoutStatistica {
public:
    ActTZStatPROD5();
};

void registerStatProdAltri();

} // namespace tz::stats
