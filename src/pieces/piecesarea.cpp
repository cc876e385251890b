#include "piecesarea.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
}

} // namespace tz
