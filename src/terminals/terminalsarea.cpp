/*
 * Runs four registration functions in turn, so that one call at start-up is enough to bring in
 * these terminal forms.
 */
#include "terminals/terminalsarea.h"

#include "terminals/minipkl/frmminipkl.h"
#include "terminals/mail/frmposta.h"
#include "terminals/mobile/frmmobile.h"
#include "terminals/postazioni.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraMiniPKL();
    terminals::mobile::registraPalmari();
    terminals::registraPostazioni();
    terminals::posta::registraPosta();
}

} // namespace tz
