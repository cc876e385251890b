#include "printingarea.h"

namespace tz {

void registerPrintingArea()
{
    registerPrintingSchema();
}

} // namespace tz
