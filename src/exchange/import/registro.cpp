/*
 * Binds a short text key and an option number to the function that builds an import layout, and
 * looks layouts up by key. The table holds function pointers, so listing a layout builds nothing;
 * a lookup walks the table and calls the function whose key matches. The option number plays no
 * part in that lookup.
 */
#include "exchange/import/registro.h"

#include "exchange/import/formati.h"
#include "exchange/import/formati_terzolo.h"
#include "exchange/import/formati_nuvra.h"
#include "exchange/import/formati_pelvanto.h"
#include "exchange/import/formati_plumeri.h"
#include "exchange/import/formati_talima.h"
#include "exchange/import/formati_clientidb.h"
#include "exchange/import/formati_ostrani.h"
#include "exchange/import/formati_velka.h"

namespace tz::importazione {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid and callers share one list.
const QList<VoceFormato> &registroFormati()
{
    // One line per layout; keep them in option order, the uncalled ones last.
    static const QList<VoceFormato> voci = {
        {"tipo1", 0, &formatoTipo1},
        {"ftp", 1, &formatoFtp},
        {"terzolo", 9, &formatoTerzolo},
        {"tipo1bis", 2, &formatoTipo1Bis},
        {"quarvl", 5, &formatoQuarvl},
        {"gessaro", 18, &formatoGessaro},
        {"nuvra", 20, &formatoNuvra},
        {"morlo", 23, &formatoMorlo},
        {"nuvra12", -1, &formatoNuvraDodiciCampi},
        {"zeltra", 14, &formatoZeltra},
        {"dravimo", 16, &formatoDravimo},
        {"pelvanto", 24, &formatoPelvanto},
        {"modaml", 26, &formatoModaMl},
        {"plumeri", 4, &formatoPlumeri},
        {"cimaroli", 11, &formatoCimaroli},
        {"sirtoni", 25, &formatoSirtoni},
        {"talima", 6, &formatoTalima},
        {"kalvio", 7, &formatoKalvio},
        {"gastrelo", 19, &formatoGastrelo},
        {"nurva", 21, &formatoNurva},
        {"talima_vecchio", -1, &formatoTalimaVecchio},
        {"veltrasco", 17, &formatoVeltrasco},
        {"vantora", -1, &formatoVantora},
        {"veltrasco-vecchio", -1, &formatoVeltrascoVecchio},
        {"vandoro", 10, &formatoVandoro},
        {"ostrani", 13, &formatoOstrani},
        {"varostel", 15, &formatoVarostel},
        {"ostraniwj", 22, &formatoOstraniWJAttuale},
        {"ostraniwj_vecchio", -1, &formatoOstraniWJVecchio},
        {"barocchi", 3, &formatoBarocchi},
        {"velka", 8, &formatoVelka},
        {"obelia", 12, &formatoObelia},
    };
    return voci;
}

// The comparison is exact, case included: "nuvra12" is found although its option is -1, while
// "Nuvra12" gives nullopt, as an empty key does.
std::optional<FormatoImportazione> formatoPerNome(const QString &chiave)
{
    for (const VoceFormato &v : registroFormati())
        if (chiave == QLatin1StringView(v.chiave))
            return v.crea();
    return std::nullopt;
}

} // namespace tz::importazione
