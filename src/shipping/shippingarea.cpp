#include "shipping/shippingarea.h"

#include "shipping/packinglist/packinglist.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerShippingArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerWorkordersArea();
    // Each capability of the area adds its tables, forms and jobs here.
    registerPackingListSchema();
}

} // namespace tz
