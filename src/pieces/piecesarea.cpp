#include "piecesarea.h"

#include "pieces/ristampaetichette.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    pieces::registerRistampaEtichetteSchema();
}

} // namespace tz
