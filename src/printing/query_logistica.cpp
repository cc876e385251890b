#include "querystampa.h"

namespace tz::stampe {

void aggiungiQueryLogistica(TabellaQuery &)
{
}

} // namespace tz::stampe
