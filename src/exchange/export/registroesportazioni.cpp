#include "exchange/export/esportazione.h"
#include "exchange/export/scrittori_xd.h"

namespace tz::esportazione {

const QList<FormatoEsportazione> &registroEsportazioni()
{
    // One line per writer; the ones no option runs have option -1.
    static const QList<FormatoEsportazione> voci = {
        {"plumeri", 5, Chiusura::Anomalie, &esportaPlumeri},
        {"talima", 6, Chiusura::ControlloPezze, &esportaTalima},
        {"kalvio", 7, Chiusura::Successo, &esportaKalvio},
        {"orbeno", 9, Chiusura::Successo, &esportaOrbeno},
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
