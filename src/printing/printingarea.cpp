#include "printingarea.h"

#include "frmstampedispo.h"

namespace tz {

void registerPrintingArea()
{
    registerPrintingSchema();
    stampe::registraFrmStampeDispo();
}

} // namespace tz
