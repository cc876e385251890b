#include "printingarea.h"

#include "schema_elenchi.h"

namespace tz {

void registerPrintingArea()
{
    stampe::registraSchemaElenchi();
}

} // namespace tz
