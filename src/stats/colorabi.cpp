#include "colonnabi_interno.h"

#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/profilefile.h"
#include "platform/regional.h"

#include <algorithm>

namespace tz::stats {

using namespace bi;

namespace {

constexpr int kUltimaRigaColorata = 82;
constexpr uint32_t kBianco = 0xFFFFFF, kRosso = 0x8080FF, kVerde = 0x80FF80, kGiallo = 0x80FFFF;

} // namespace

bool MatriceBI::ColoraColonnaBI(int colonna, QString *errore)
{
    const ProfiloRigheBI &profilo = biProfilo(m_profilo);
    if (colonna < (profilo.coloraTotali ? 1 : 2) || colonna >= griglia.colonne())
        return true;
    // Rows past the grid's last one are not there to colour.
    const int ultima = std::min(kUltimaRigaColorata, griglia.righe() - 1);
    // The thresholds are read once for the column: a change made while the
    // matrix is computed takes effect from the next column on.
    bool illeggibile = false;
    const ProfileFile::Parsed soglie = LeggiIniTutto(percorsoParamBI(), &illeggibile);
    // Nor are thresholds of a folder zerirad.ini could not be read to name.
    if (illeggibile || globals().CartellaBINonLetta) {
        if (errore)
            *errore = u"Calcolo interrotto: lettura non riuscita (soglie dei colori)"_s;
        return false;
    }
    for (int r = 1; r <= ultima; ++r) {
        griglia.colora(r, colonna, kBianco);
        const QString sezione = QString::number(r);
        const QString rossoTesto = soglie.value(sezione, u"Rosso"_s);
        if (rossoTesto.trimmed().isEmpty())
            continue;
        // A cell that shows no figure (a share with nothing to divide by, a
        // blank row, the "------" of no planned days): read as 0 it would
        // turn red or green on nothing.
        const QString testo = griglia.testo(r, colonna);
        if (!regional::readsAsNumber(testo))
            continue;
        const Amount rosso = biValuta(rossoTesto);
        const Amount verde = biValuta(soglie.value(sezione, u"Verde"_s));
        const Amount v = biValuta(testo);
        uint32_t colore;
        if (rosso < verde)
            colore = v <= rosso ? kRosso : v >= verde ? kVerde : kGiallo;
        else
            colore = v >= rosso ? kRosso : v <= verde ? kVerde : kGiallo;
        griglia.colora(r, colonna, colore);
    }
    return true;
}

} // namespace tz::stats
