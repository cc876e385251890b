/*
 * Builds the settings object on the first call and shares it thereafter.
 */
#include "globals.h"

namespace tz {

Globals &globals()
{
    static Globals g;
    return g;
}

} // namespace tz
