#pragma once
// The minimal packing lists on lists of the layout tests: one piece of the
// first work order as their rows read it.
#include "fixturecompattapl.h"

namespace fixturepl {

// One piece of the first work order: gross and allowance in metres, the four
// defect counts.
inline PezzoFixturePL pezzoMinimoPL(int prog, int scelta, double lordi, double bonifico, int p = 0, int m = 0,
                                    int g = 0, int s = 0)
{
    return {"2300045", "B1", prog, scelta, lordi, lordi, p, m, g, s, 0, bonifico, 0, 0, 0};
}

} // namespace fixturepl
