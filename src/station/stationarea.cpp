#include "stationarea.h"

namespace tz {

void registerStationArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
}

} // namespace tz
