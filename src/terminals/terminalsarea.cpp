#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"
#include "terminals/postazioni.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
    terminals::registraPostazioni();
}

} // namespace tz
