#pragma once
// The reduced work-order print form's own logic, without a window: its
// print list, its load, what selecting an entry does, the search of an
// entry by code, the language choice and the reset. The widget form and the
// entry points that print through it without showing it both use these.
#include "impostazionistampe.h"
#include "selezionestampa.h"

#include <QDate>
#include <QStringList>

namespace tz::stampe {

// The prompt `txtStampa` holds until an entry is chosen.
inline constexpr char16_t kNessunaStampa[] =
    u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)";

// The reduced form's print list as its load fills it: 57 entries, up to 66
// with every setting present (each compared exactly, case included).
QStringList elencoRidotto(const ImpostazioniStampe &imp);

// The state of one loaded reduced form: the selection the prints read, the
// list, the code a caller asks for and the frames the selection shows.
struct StatoRidotto {
    SelezioneStampa sel;
    QStringList voci;
    int indice = -1;                       // the selected entry, -1 none
    QString lblstampa = QStringLiteral("Label13"); // the code a caller asks for
    bool frmGIAAAR = false;                // shown for GIAAR only
    bool frmCon = true;                    // delivery state frame (page 10)
    QString captionConse = QStringLiteral("Consegna:");
    bool frmCostoOra = false;              // margin prints enabled
    bool frmCarto = false;                 // cards on label sheets offered
    bool telaio = false;                   // "Tessitura", "Telaio" groupings shown
};

// Form_Load: defaults of every field, option and check box, the list.
// `oggi` is taken once: a form that stays loaded past midnight keeps it.
void caricaRidotto(StatoRidotto &s, const ImpostazioniStampe &imp, QDate oggi);

// lstStampeDisponibili_Click on entry `indice`: txtStampa takes its trimmed
// text, the option page and the options that go with it are chosen.
void selezionaVoceRidotta(StatoRidotto &s, int indice, QDate oggi);

// cmdTrovaStampa_Click: selects the first entry whose first five characters
// equal lblstampa exactly. False, and nothing changed, when none does.
bool trovaStampaRidotta(StatoRidotto &s, QDate oggi);

// optLingua_Click.
void scegliLinguaRidotta(SelezioneStampa &sel, int indice);

// cmdRipristina_Click: the ranges and dates back to their reset values,
// "le Aperte e le Visitate"; every other field keeps its value.
void ripristinaRidotto(SelezioneStampa &sel, QDate oggi);

} // namespace tz::stampe
