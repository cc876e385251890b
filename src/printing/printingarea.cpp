#include "printingarea.h"

#include "platform/db/schema.h"
#include "printing/schema_difetti.h"

namespace tz {

void registerPrintingArea()
{
    stampe::registerSchemaDifetti(SchemaRegistry::instance());
}

} // namespace tz
