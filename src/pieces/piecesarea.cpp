#include "piecesarea.h"

#include "strumentischema.h"

namespace tz {

void registerPiecesArea()
{
    // Each capability registers its tables, forms and jobs here.
    registerStrumentiSchema();
}

} // namespace tz
