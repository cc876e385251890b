#pragma once
// What the packing-list form hands its export files: the list, the tab in
// front, the twelve spreadsheet boxes (six on "Filtri di base", their twins
// on "Ristampa Packing List") and the number and year typed in the frame
// "Ristampa numero" (txtCampo(4), txtCampo(8)).
//
// The exports are reached by job name ("EsportaPL", "EsportaSVN",
// "EsportaDORMAK", "EsportaTesmiraPL", "EsportaVantoraPL"): the area that
// builds a job registers it here, so the form and its print chain need not
// depend on the area (the customer files live beside the other customer
// exports).
#include "platform/amount.h"

#include <QString>
#include <array>
#include <functional>

namespace tz::pl {
class ControlliPL;
}

namespace tz::plexport {

// The six spreadsheet layouts, in the order they run.
enum class LayoutPL { Impaginato, Semplice, Intestato, Completo, Zorvane, Yarde };
inline constexpr int kLayoutPL = 6;

struct RichiestaEsportazionePL {
    Amount idLista;              // KQ04_NUM_PACKL_KQ02; 0 when none
    int tab = -1;                // TabSele's tab in front
    std::array<int, kLayoutPL> nuovi{};   // chkXLSimp ... chkXLSyds (0, 1, 2 greyed)
    std::array<int, kLayoutPL> gemelli{}; // chkxlsIMPb ... chkxlsydsb
    QString numero;              // txtCampo(4) as typed
    QString anno;                // txtCampo(8) as typed
    QString connessione;         // empty: the main connection
    // The form closes after the export (the Tesmira file); none: nothing.
    std::function<void()> chiudiModulo;
    // A caller that tells a failed spreadsheet export in its own words (the
    // output chain of a new list) receives the export's text here, and the
    // export shows no message of its own; none: the export shows it.
    std::function<void(const QString &testo)> fallita;

    // A layout runs when the new-list box is ticked with tab 2 in front, or
    // its twin with tab 3; on any other tab none runs.
    bool attivo(LayoutPL l) const;
    bool qualcuno() const;
    QString conn() const;
};

// The box names of a layout, as the form calls them.
QString casellaNuova(LayoutPL l);
QString casellaGemella(LayoutPL l);

// The request as the form's controls hold it.
RichiestaEsportazionePL richiestaDaControlli(const pl::ControlliPL &c, const Amount &idLista,
                                             const QString &connessione);

using JobEsportazionePL = std::function<void(const RichiestaEsportazionePL &)>;
void registraEsportazionePL(const QString &job, JobEsportazionePL f);
bool haEsportazionePL(const QString &job);
// False when no job of that name is registered.
bool eseguiEsportazionePL(const QString &job, const RichiestaEsportazionePL &r);

} // namespace tz::plexport
