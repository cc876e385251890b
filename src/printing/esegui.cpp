#include "esegui.h"

namespace tz::stampe {

EsitoStampa cmdEsegue_Click(SelezioneStampa &, int, Profilo, const ImpostazioniStampe &)
{
    return {};
}

} // namespace tz::stampe
