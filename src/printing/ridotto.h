#pragma once
// The reduced work-order print form's state without a window: the
// selection its prints read, its list and what a caller asks of it. Its
// load, list, click, language and reset are the full form's, run with the
// reduced profile (predefiniti.h, elencostampe.h, pagine.h); what is its
// own is the search of an entry by code. The widget form and the entry
// points that print through it without showing it both use these.
#include "impostazionistampe.h"
#include "predefiniti.h"
#include "selezionestampa.h"

#include <QDate>
#include <QStringList>

namespace tz::stampe {

// The prompt `txtStampa` holds until an entry is chosen.
inline constexpr char16_t kNessunaStampa[] =
    u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)";

// The state of one loaded reduced form: the selection the prints read, the
// frames and captions the selection shows, the list and the code a caller
// asks for.
struct StatoRidotto {
    SelezioneStampa sel;
    Aspetto asp;
    QStringList voci;
    int indice = -1;                       // the selected entry, -1 none
    QString lblstampa = QStringLiteral("Label13"); // the code a caller asks for
};

// Form_Load: defaults of every field, option and check box, the list.
// `oggi` is taken once: a form that stays loaded past midnight keeps it.
void caricaRidotto(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi);

// lstStampeDisponibili_Click on entry `indice`: the full form's click on
// that entry (txtStampa, the option page and its presets).
void selezionaVoceRidotta(StatoRidotto &s, int indice, const ImpostazioniStampe &imp, QDate oggi);

// cmdTrovaStampa_Click: selects the first entry whose first five characters
// equal lblstampa exactly. False, and nothing changed, when none does.
bool trovaStampaRidotta(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi);

} // namespace tz::stampe
