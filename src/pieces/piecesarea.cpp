#include "piecesarea.h"

#include "editpezza.h"
#include "selezionepezze.h"
#include "scambiopezze.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
    registerScambioPezzeSchema();
    registerEditPezzaSchema();
}

} // namespace tz
