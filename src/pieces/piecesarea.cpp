#include "piecesarea.h"

#include "manutpezza.h"
#include "selezionepezze.h"
#include "scambiopezze.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerSelezionePezzeSchema();
    registerScambioPezzeSchema();
    pieces::registerManut();
}

} // namespace tz
