#include "printingarea.h"

#include "esportazioni.h"
#include "frmstampedispo.h"
#include "schema_elenchi.h"

#include "platform/db/schema.h"
#include "printing/schema_difetti.h"

namespace tz {

void registerPrintingArea()
{
    registerPrintingSchema();
    stampe::registraSchemaElenchi();
    stampe::registerSchemaDifetti(SchemaRegistry::instance());
    stampe::registraSchemaEsportazioni();
    stampe::registraFrmStampeDispo();
}

} // namespace tz
