#include "printingarea.h"

#include "esportazioni.h"
#include "frmstampedispo.h"

namespace tz {

void registerPrintingArea()
{
    registerPrintingSchema();
    stampe::registraSchemaEsportazioni();
    stampe::registraFrmStampeDispo();
}

} // namespace tz
