#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryPezze(TabellaQuery &)
{
}

} // namespace tz::stampe
