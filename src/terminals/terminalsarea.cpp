#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"
#include "terminals/mobile/frmmobile.h"
#include "terminals/postazioni.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
    terminals::mobile::registraPalmari();
    terminals::registraPostazioni();
}

} // namespace tz
