#pragma once
// The shipping note of one logistics movement: the pieces of the movement
// by work order, under the unloading movement of the first piece and the
// count of that movement's pieces.
#include "actplimbwj.h"

namespace tz::reports::packinglist {

class ActPLSPELO : public NotaPezzePL {
public:
    ActPLSPELO();
};

} // namespace tz::reports::packinglist
