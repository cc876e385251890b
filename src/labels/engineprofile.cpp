#include "engineprofile.h"

namespace tz::labels {

const EngineProfile &EngineProfile::station()
{
    static const EngineProfile p = [] {
        EngineProfile s;
        s.nome = QStringLiteral("Station");
        s.copiaDoppia = &EngineProfile::stationSecondCopy();
        return s;
    }();
    return p;
}

} // namespace tz::labels
