#include "operatoridispo.h"

#include "platform/db/schema.h"
#include "quality/qualityarea.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerStationOperatoriDispo()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQualityArea();
    SchemaRegistry &registry = SchemaRegistry::instance();

    // The day a work order was closed at the station.
    registry.addColumns(u"KQ01_SCHEDE"_s, {dateCol(u"KQ01_D_VISITATA"_s, u"date the work order was closed as inspected"_s)});
}

} // namespace tz
