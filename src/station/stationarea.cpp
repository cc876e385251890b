#include "stationarea.h"

#include "frmtarno.h"
#include "operatoridispo.h"

namespace tz {

void registerStationArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStationOperatoriDispo();
    registerFrmTarno();
    registerStationDispoTarno();
}

} // namespace tz
