#include "stationarea.h"

#include "frmtarno.h"

namespace tz {

void registerStationArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerFrmTarno();
}

} // namespace tz
