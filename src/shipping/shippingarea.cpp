#include "shipping/shippingarea.h"

namespace tz {

void registerShippingArea()
{
    // Each capability of the area adds its tables, forms and jobs here.
}

} // namespace tz
