#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryProduzione(TabellaQuery &)
{
}

} // namespace tz::stampe
