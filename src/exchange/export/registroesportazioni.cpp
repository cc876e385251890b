#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_xc.h"

namespace tz::esportazione {

const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1.
    static const QList<FormatoEsportazione> voci = {
        {"rudeva", 13, Chiusura::Semplice, &esportaRudeva},
        {"ostrani", 14, Chiusura::Successo, &esportaOstrani},
        {"terzolo", 11, Chiusura::ControlloPezze, &esportaTerzolo},
        {"ostranidorva", 37, Chiusura::CodiciDifetto, &esportaOstraniDorvalin},
        {"ostranidorva38", 38, Chiusura::CodiciDifetto, &esportaOstraniDorvalinNumExp},
        {"ostraniwj", 32, Chiusura::Semplice, &esportaOstraniWJ},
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
