#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"
#include "terminals/mobile/frmmobile.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
    terminals::mobile::registraPalmari();
}

} // namespace tz
