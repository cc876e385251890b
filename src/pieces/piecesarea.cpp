#include "piecesarea.h"

#include "selezionepezze.h"
#include "scambiopezze.h"
#include "frmstampacart.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
    registerScambioPezzeSchema();
    pieces::registerFrmStampaCart();
}

} // namespace tz
