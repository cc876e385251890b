#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryElenchi(TabellaQuery &)
{
}

} // namespace tz::stampe
