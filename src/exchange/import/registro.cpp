#include "exchange/import/registro.h"

#include "exchange/import/formati.h"
#include "exchange/import/formati_ja.h"

namespace tz::importazione {

const QList<VoceFormato> &registroFormati()
{
    // One line per layout; keep them in option order, the uncalled ones last.
    static const QList<VoceFormato> voci = {
        {"tipo1", 0, &formatoTipo1},
        {"ftp", 1, &formatoFtp},
        {"vandoro", 10, &formatoVandoro},
        {"ostrani", 13, &formatoOstrani},
        {"varostel", 15, &formatoVarostel},
        {"ostraniwj", 22, &formatoOstraniWJAttuale},
        {"ostraniwj_vecchio", -1, &formatoOstraniWJVecchio},
    };
    return voci;
}

std::optional<FormatoImportazione> formatoPerNome(const QString &chiave)
{
    for (const VoceFormato &v : registroFormati())
        if (chiave == QLatin1StringView(v.chiave))
            return v.crea();
    return std::nullopt;
}

} // namespace tz::importazione
