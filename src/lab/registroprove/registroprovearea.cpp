/*
 * Puts the printed sheet's layout and the register's form in the form registry.
 */
#include "registroprovearea.h"

#include "lab/registroprove/actschedaprovatest.h"
#include "lab/registroprove/frmregistroprove.h"

namespace tz::lab {

void registerRegistroProve()
{
    registerActSchedaProvaTEST();
    registerFrmRegistroProve();
}

} // namespace tz::lab
