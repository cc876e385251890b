#include "coreschema.h"

#include "platform/db/schema.h"

namespace tz {

void registerCoreArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreSchema(SchemaRegistry::instance());
    registerAccountingSchema(SchemaRegistry::instance());
}

} // namespace tz
