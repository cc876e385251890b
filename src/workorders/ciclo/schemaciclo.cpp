#include "schemaciclo.h"

#include "platform/db/schema.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerCicloSchema()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerWorkordersArea();
    // The packing lists belong to their own area; the date dialog proposes
    // the latest one of a work order's pieces.
    SchemaRegistry::instance().addColumns(QStringLiteral("KQ04_PACKINGLIST"),
                                          {dateCol(QStringLiteral("KQ04_DATA"), QStringLiteral("packing-list date"))});
}

} // namespace tz
