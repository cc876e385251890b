#include "terminals/terminalsarea.h"

#include "terminals/postazioni.h"

namespace tz {

void registerTerminalsArea()
{
    terminals::registraPostazioni();
}

} // namespace tz
