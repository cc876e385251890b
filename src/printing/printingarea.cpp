#include "printingarea.h"

#include "esportazioni.h"

namespace tz {

void registerPrintingArea()
{
    stampe::registraSchemaEsportazioni();
}

} // namespace tz
