/*
 * Runs the core area's registration, then adds the quality tables and forms, just once however
 * often it is called.
 */
#include "qualityarea.h"

#include "core/coreschema.h"
#include "platform/db/schema.h"

namespace tz {

void registerQualityArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreArea();
    registerNormeSchema(SchemaRegistry::instance());
    registerGradingSchema(SchemaRegistry::instance());
    registerNormeForms();
}

} // namespace tz
