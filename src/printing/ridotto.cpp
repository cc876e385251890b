/*
 * Loads the reduced form's state, then selects an entry by index or by code; both selections
 * search the list the load fills.
 */
#include "ridotto.h"

#include "elencostampe.h"
#include "pagine.h"

namespace tz::stampe {

void caricaRidotto(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi)
{
    // Starting from a fresh state drops any earlier selection: indice returns to -1 and lblstampa
    // to its default.
    s = StatoRidotto();
    s.sel = predefinitiStampeDispo(imp, oggi, Profilo::Ridotto);
    s.sel.voce = QString::fromUtf16(kNessunaStampa);
    s.asp = aspettoIniziale(imp);
    // The delivery frame's caption as the reduced form is drawn.
    s.asp.didascalie.insert(QStringLiteral("frmConse"), QStringLiteral("Consegna:"));
    s.voci = elencoStampe(Profilo::Ridotto, imp);
}

void selezionaVoceRidotta(StatoRidotto &s, int indice, const ImpostazioniStampe &imp, QDate oggi)
{
    if (indice < 0 || indice >= s.voci.size())
        return;
    s.indice = indice;
    clickElenco(s.sel, s.asp, s.voci.at(indice), imp, oggi);
}

bool trovaStampaRidotta(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi)
{
    for (int i = 0; i < s.voci.size(); ++i) {
        // Nothing is trimmed or upper-cased here, unlike in codiceDi, and a lblstampa longer than
        // five characters never matches.
        if (s.voci.at(i).left(5) == s.lblstampa) {
            selezionaVoceRidotta(s, i, imp, oggi);
            return true;
        }
    }
    return false;
}

} // namespace tz::stampe
