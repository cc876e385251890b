#include "dispostazione.h"

#include "station/comandidispo.h"

namespace tz {

QString cercaDispo(ContestoStazione &ctx)
{
    const QString numero = apriRicercaDispo(ricercaDispo(SceltaRicercaDispo::leggi(ctx.stato.qvd(), ctx.stato.LRetro)));
    if (numero.trimmed().isEmpty())
        return QString();
    ctx.campi.imposta(0, numero);
    return numero;
}

bool aggiornaMetriDispo(ContestoStazione &ctx)
{
    if (!ctx.dispo.aggiornaMetri() || !ctx.dispo.dispo())
        return false;
    ctx.campi.imposta(23, ctx.dispo.dispo()->metri.testoIspezionati);
    ctx.campi.imposta(40, ctx.dispo.dispo()->metri.testoRimanenti);
    return true;
}

} // namespace tz
