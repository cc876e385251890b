#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_xb.h"

namespace tz::esportazione {

const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1.
    static const QList<FormatoEsportazione> voci = {
        {"tipo1", 0, Chiusura::Semplice, &esportaTipo1Modulo},
        {"trasferimento", 1, Chiusura::Anomalie, &esportaTrasferimento},
        {"tipo1bis", 2, Chiusura::Semplice, &esportaTipo1Bis},
        {"tipo1p", -1, Chiusura::Semplice, &esportaTipo1P},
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
