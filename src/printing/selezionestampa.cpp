/*
 * Turns a list entry's text into its print code.
 */
#include "selezionestampa.h"

namespace tz::stampe {

QString SelezioneStampa::codiceDi(const QString &voce)
{
    const QString t = voce.trimmed().toUpper();
    // Five characters would cut this code to CSVVA.
    if (t.startsWith(QLatin1String("CSVVANTORA")))
        return t.left(10);
    return t.left(5);
}

QString SelezioneStampa::codice() const
{
    return codiceDi(voce);
}

} // namespace tz::stampe
