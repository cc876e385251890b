#include "statsarea.h"

namespace tz {

void registerStatsArea()
{
    // Each statistic registers its forms, layouts and jobs here.
}

} // namespace tz
