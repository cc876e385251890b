#include "terminals/terminalsarea.h"

#include "terminals/mobile/frmmobile.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::mobile::registraPalmari();
}

} // namespace tz
