#pragma once
// The compact ("pulito") packing list, print type 13: the model of the
// compact family, as CompactPackingList lays it out (see compactpl.h).
#include "compactpl.h"

namespace tz::reports::packinglist {

class ActPLDorvaP : public CompactPackingList {
public:
    ActPLDorvaP() = default;
};

} // namespace tz::reports::packinglist
