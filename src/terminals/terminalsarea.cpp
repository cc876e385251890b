#include "terminals/terminalsarea.h"

namespace tz {

void registerTerminalsArea()
{
}

} // namespace tz
