#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_xe.h"

namespace tz::esportazione {

const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1.
    static const QList<FormatoEsportazione> voci = {
        {"vandoro", 10, Chiusura::Semplice, &esportaVandoro},
        {"varostel", 19, Chiusura::Semplice, &esportaVarostel},
        {"nuvra", 27, Chiusura::Silenziosa, &esportaNuvra},
        {"nuvranc", 30, Chiusura::Silenziosa, &esportaNuvraNonCommerciale},
    };
    return voci;
}

const FormatoEsportazione *esportazionePerNome(const QString &chiave)
{
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (chiave == QLatin1StringView(f.chiave))
            return &f;
    return nullptr;
}

const FormatoEsportazione *esportazionePerOpzione(int opzione)
{
    for (const FormatoEsportazione &f : registroEsportazioni())
        if (f.opzione == opzione && opzione >= 0)
            return &f;
    return nullptr;
}

} // namespace tz::esportazione
