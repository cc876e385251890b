/*
 * Runs the registration function of each part of the piece area in a fixed sequence, so a caller
 * sets up the whole area with one call and a new part is added as one more line.
 */
#include "piecesarea.h"

#include "manutpezza.h"
#include "frmmanut.h"
#include "editpezza.h"
#include "selezionepezze.h"
#include "scambiopezze.h"
#include "tools2forms.h"
#include "tools1forms.h"
#include "loadtrovapezza.h"
#include "frmstampacart.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
    registerScambioPezzeSchema();
    registerTools2();
    registerTools1();
    pieces::registerManut();
    pieces::registerFrmManut();
    pieces::registerLoadSearch();
    registerEditPezzaSchema();
    pieces::registerFrmStampaCart();
}

} // namespace tz
