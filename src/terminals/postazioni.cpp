/*
 * Calls the registration functions of the station modules one after the other, so that a caller
 * needs this single function and none of the stations' own headers.
 */
#include "terminals/postazioni.h"

#include "terminals/controlli/frmostrani.h"
#include "terminals/controlli/frmtestrob.h"
#include "terminals/imballatrice/frmimballatrice.h"
#include "terminals/pos/frmpos.h"
#include "terminals/pos/frmstatopl.h"
#include "terminals/rfid/frmrfidreader.h"
#include "terminals/timbra/frmtimbra.h"

namespace tz::terminals {

void registraPostazioni()
{
    pos::registraChiosco();
    pos::registraStatoPL();
    timbra::registraTimbra();
    rfid::registraLettoreRFID();
    imballatrice::registraImballatrice();
    controlli::registraControlli();
    controlli::registraOstrani();
}

} // namespace tz::terminals
