#pragma once
// The run routine of both work-order print forms: one routine, two profiles.
// It reads the print code, hands the special codes to their exports,
// rebuilds the shared fragments, builds the code's query and either shows
// its rows in the grid or hands it to the code's runner (a layout with its
// settings, a launcher, a query job). A failing step stops the run with a
// message naming the step; nothing is half printed.
#include "querystampa.h"

#include "platform/ui/prompt.h"

namespace tz::stampe {

struct EsitoStampa {
    bool ok = true;
    QString errore;    // shown to the user already; kept for callers and tests
    QString runner;    // the layout class / launcher reached ("ActDispo", "query:DDTDT")
    // The members set by name on the layout, "name.Property=value", in order.
    QStringList impostazioni;
    // The full form puts the focus back on its print list (not when it
    // prints for another form, nor after a special code).
    bool focusLista = false;
    // The code was none the form's chain knows: the warning was shown and
    // nothing else happened (the reduced form's caller goes on after it).
    bool sconosciuto = false;
};

// Index 0 "&Stampa", 1 "&Visualizza".
EsitoStampa cmdEsegue_Click(SelezioneStampa &sel, int index, Profilo profilo, const ImpostazioniStampe &imp);

// The runs send their documents (preview, PDF, spreadsheet, printer) to
// reports::launcherOutput(), the one output every print goes through.

// The run's own messages (a field that is no date or no number, a layout
// not built yet, a run that failed) are shown to the user; while one of
// these lives they are only kept in EsitoStampa::errore, for a caller that
// prints on its own behalf in the middle of a longer run and reports the
// outcome itself (the closure check's mailing). Messages of the jobs other
// areas run stay theirs.
class MessaggiAlChiamante {
public:
    MessaggiAlChiamante();
    ~MessaggiAlChiamante();
    MessaggiAlChiamante(const MessaggiAlChiamante &) = delete;
    MessaggiAlChiamante &operator=(const MessaggiAlChiamante &) = delete;

private:
    bool m_prima;
};

inline const QString titoloAvviso = QStringLiteral("Avviso TarnoZT");

// A message of the run: kept in `esito.errore` and shown unless the caller
// takes the messages (above). `esito.ok` is left to the caller.
void avvisa(EsitoStampa &esito, const QString &testo, Icon icona, const QString &titolo = titoloAvviso);

} // namespace tz::stampe
