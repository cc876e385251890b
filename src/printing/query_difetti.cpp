#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryDifetti(TabellaQuery &)
{
}

} // namespace tz::stampe
