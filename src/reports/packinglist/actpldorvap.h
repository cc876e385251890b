#pragma once
// The compact ("pulito") packing list, print type 13: the model of the
// compact family, as CompactPackingList lays it out (see compactpl.h).
#include "compactpl.h"

namespace tz::reports::packinglist {

class ActPLDorvaP : public CompactPackingList {
public:
    ActPLDorvaP() = default;

protected:
    // Work order, dye lot, grade, progressive whatever print type the other
    // side holds: ordered by note first, a work order would print twice,
    // each heading with the length of all its pieces.
    int tipoOrdinePL() const override { return 13; }
};

} // namespace tz::reports::packinglist
