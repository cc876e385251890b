#pragma once
// The print lists of the two work-order print forms: every entry in its
// order, each offered always or only when a setting holds its value
// (compared exactly, letter case included). The texts are the entries as the
// user sees them, double and trailing blanks included: a print code is read
// from them, and callers select an entry by its first characters.
#include "impostazionistampe.h"
#include "querystampa.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tz::stampe {

// The setting that offers an entry.
enum class CondizioneVoce {
    Sempre,
    Qvd,       // zerirad.ini [Zerirad] Qvd = "O"
    Telaio,    // zerirad.ini [Zerirad] telaio = "s"
    WJ,        // zerirad.ini [Varie] WJ = "WJ"
    JY,        // zerirad.ini [Varie] JY = "JY"
    Retro,     // zerirad.ini [Varie] Retro not blank
    MargCon,   // TarnoZT.ini [Varie] MargCon = "S"
    KV,        // zerirad.ini [Varie] KV = "KV"
    Scatole,   // zerirad.ini [Varie] Scatole = "s"
    Logga,     // zerirad.ini [Zerirad] Logga = "s"
    TollSvn,   // zerirad.ini [Varie] TollSvn not empty
    Varnelli,  // zerirad.ini [PL] Varnelli = "S"
    ZG,        // zerirad.ini [Zerirad] ZG = "S"
    IdPezza,   // zerirad.ini [Zerirad] IdPezza = "generale"
    Vantora,   // zerirad.ini [EXP] Vantora not empty
};

// Which forms offer an entry: the reduced form's list is the full form's
// less the entries of the full form alone.
enum class FormaVoce { Entrambe, SoloCompleto };

struct VoceElenco {
    QString testo;
    CondizioneVoce condizione = CondizioneVoce::Sempre;
    FormaVoce forma = FormaVoce::Entrambe;
};

// Every entry a form can offer, in order: Completo is FrmStampeDispo,
// Ridotto FrmStampeDispoExt.
const QList<VoceElenco> &vociElenco(Profilo profilo);
// Whether the settings offer an entry of that condition.
bool condizioneVale(CondizioneVoce condizione, const ImpostazioniStampe &imp);
// The list as the form's load fills it with these settings.
QStringList elencoStampe(Profilo profilo, const ImpostazioniStampe &imp);

} // namespace tz::stampe
