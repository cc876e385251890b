#pragma once
// The run routine of both work-order print forms: one routine, two profiles.
// It reads the print code, hands the special codes to their exports,
// rebuilds the shared fragments, builds the code's query and either shows
// its rows in the grid or hands it to the code's runner (a layout with its
// settings, a launcher, a query job). A failing step stops the run with a
// message naming the step; nothing is half printed.
#include "querystampa.h"

namespace tz::rpt {
class OutputSink;
}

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

// Where the runs send their documents (preview, PDF, spreadsheet, printer):
// the Qt outputs unless a caller set another, as the closure check does to
// keep a defect sheet instead of showing it. nullptr restores the Qt ones.
// Not owned; gives back the one it replaces (nullptr: the Qt ones).
rpt::OutputSink &uscitaStampe();
rpt::OutputSink *impostaUscitaStampe(rpt::OutputSink *sink);

} // namespace tz::stampe
