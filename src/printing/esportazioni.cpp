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

} // namespace tz::stampe
