#include "piecesarea.h"

#include "pieces/scambiopezze.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    registerScambioPezzeSchema();
}

} // namespace tz
