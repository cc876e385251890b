#include "terminals/postazioni.h"

#include "terminals/imballatrice/frmimballatrice.h"
#include "terminals/pos/frmpos.h"
#include "terminals/rfid/frmrfidreader.h"
#include "terminals/timbra/frmtimbra.h"

namespace tz::terminals {

void registraPostazioni()
{
    pos::registraChiosco();
    timbra::registraTimbra();
    rfid::registraLettoreRFID();
    imballatrice::registraImballatrice();
}

} // namespace tz::terminals
