#include "esportazioni.h"

namespace tz::stampe {

bool XLSWYKDWK_Click(SelezioneStampa &, const ImpostazioniStampe &)
{
    return false;
}

bool cmdXLS_Click(SelezioneStampa &, const ImpostazioniStampe &)
{
    return false;
}

bool cmdCsvVantora_Click(SelezioneStampa &, int, const ImpostazioniStampe &)
{
    return false;
}

bool salvaCopiaFoglio(rpt::Report &, const QString &)
{
    return false;
}

bool stampaCartellini(SelezioneStampa &, const Frammento &)
{
    return false;
}

} // namespace tz::stampe
