/*
 * Both functions write what they obtain into the station's numbered fields through the context,
 * and leave those fields alone on an early return.
 */
#include "dispostazione.h"

#include "platform/ui/prompt.h"
#include "station/comandidispo.h"

namespace tz {

QString cercaDispo(ContestoStazione &ctx)
{
    const SceltaRicercaDispo scelta = SceltaRicercaDispo::leggi(ctx.stato.qvd(), ctx.stato.LRetro);
    if (scelta.iniIlleggibile) {
        msgBox(u"Il file zerirad.ini non si può leggere: la ricerca delle disposizioni non è stata aperta."_s,
               Buttons::Ok, Icon::Warning);
        return QString();
    }
    const QString numero = apriRicercaDispo(ricercaDispo(scelta));
    // Trimmed for this test only: field 0 and the caller get the number untrimmed.
    if (numero.trimmed().isEmpty())
        return QString();
    ctx.campi.imposta(0, numero);
    return numero;
}

bool aggiornaMetriDispo(ContestoStazione &ctx)
{
    // The refresh comes first; the null test guards the dereferences below.
    if (!ctx.dispo.aggiornaMetri() || !ctx.dispo.dispo())
        return false;
    ctx.campi.imposta(23, ctx.dispo.dispo()->metri.testoIspezionati);
    ctx.campi.imposta(40, ctx.dispo.dispo()->metri.testoRimanenti);
    return true;
}

} // namespace tz
