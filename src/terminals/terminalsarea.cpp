#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
}

} // namespace tz
