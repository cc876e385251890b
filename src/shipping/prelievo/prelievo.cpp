/*
 * Chains the area's registrations behind a static flag, so repeated calls do nothing.
 */
#include "prelievo.h"

#include "frmgestscatole.h"
#include "frmricprelievo.h"

#include "shipping/magazzino/actordclilistaprelievo.h"

namespace tz::prelievo {

void registerPrelievo()
{
    static bool fatto = false;
    if (fatto)
        return;
    // Set before the registrations run, so a call nested in one returns at once.
    fatto = true;
    registerPrelievoSchema();
    magazzino::registerActOrdCliListaPrelievo();
    registerFrmGestScatole();
    registerFrmRicPrelievo();
}

} // namespace tz::prelievo
