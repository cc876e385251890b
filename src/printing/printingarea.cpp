#include "printingarea.h"

#include "frmstampedispo.h"

namespace tz {

void registerPrintingArea()
{
    stampe::registraFrmStampeDispo();
}

} // namespace tz
