#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryMagazzino(TabellaQuery &)
{
}

} // namespace tz::stampe
