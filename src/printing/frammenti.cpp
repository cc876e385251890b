#include "frammenti.h"

namespace tz::stampe {

QString costruisciFiltri(SelezioneStampa &, const ImpostazioniStampe &, const Dialect &)
{
    return {};
}

Frammento DispoDelPL(const QString &, const QString &)
{
    return {};
}

Frammento DispoDellaBolla(const QString &, const QString &)
{
    return {};
}

} // namespace tz::stampe
