#pragma once
// Openers of the small choice dialogs that hand back a number: a printer, a
// label layout, a grading criterion, an allowance criterion. The callers
// write the number into the field that asked for it.
//
// The dialogs belong to the areas that build them and register themselves
// with the form registry under the names below; each writes its choice with
// registraScelta...() when the user double-clicks a row, then hides itself.
// A dialog closed without a choice hands back no choice: the caller leaves
// its field as it was (never the number chosen last in another dialog, which
// a norm would take as its criterion or its label layout).
#include <QString>

#include <optional>

namespace tz {

inline constexpr const char *FormSceltaStampante = "FrmScStampante";     // caption "Selezione stampante"
inline constexpr const char *FormSceltaCarte = "FrmScCarte";             // caption "Scelta cartellino"
inline constexpr const char *FormSceltaCriteri = "FrmScCritScelta";      // caption given by the opener

// The dialogs' side: the number in the first three characters of the row
// double-clicked (0 when they hold no number) becomes the choice.
void registraSceltaStampante(const QString &riga);
void registraSceltaCondivisa(const QString &riga);
// The number a row stands for.
int numeroRigaScelta(const QString &riga);

// The openers: show the dialog modally (when its area has registered it)
// and return the number of the row double-clicked; std::nullopt when the
// dialog was closed without a choice, or is not there.
std::optional<int> ScegliStampante();
std::optional<int> ScegliCarte();
// The criteria dialog lists QzCritScelta.ini with the caption "Criteri
// calcolo scelta" and QzCritBon.ini with any other caption.
std::optional<int> CriteriScelta();
std::optional<int> CriteriBonifico();

// Tests: no choice made.
void azzeraScelte();

} // namespace tz
