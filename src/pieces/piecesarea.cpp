#include "piecesarea.h"

#include "selezionepezze.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
}

} // namespace tz
