#include "printingarea.h"

namespace tz {

void registerPrintingArea()
{
}

} // namespace tz
