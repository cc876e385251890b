#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"
#include "terminals/mail/frmposta.h"
#include "terminals/postazioni.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
    terminals::registraPostazioni();
    terminals::posta::registraPosta();
}

} // namespace tz
