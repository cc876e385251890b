#include "shipping/shippingarea.h"
#include "shipping/packinglist/stampa/stampapl.h"

namespace tz {

void registerShippingArea()
{
    // Each capability of the area adds its tables, forms and jobs here.
    pl::registerStampaPL();
}

} // namespace tz
