#include "piecesarea.h"

#include "selezionepezze.h"
#include "scambiopezze.h"
#include "loadtrovapezza.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
    registerScambioPezzeSchema();
    pieces::registerLoadSearch();
}

} // namespace tz
