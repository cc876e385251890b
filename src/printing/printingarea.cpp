#include "printingarea.h"

#include "esportazioni.h"
#include "frmstampedispo.h"
#include "schema_elenchi.h"

namespace tz {

void registerPrintingArea()
{
    registerPrintingSchema();
    stampe::registraSchemaElenchi();
    stampe::registraSchemaEsportazioni();
    stampe::registraFrmStampeDispo();
}

} // namespace tz
