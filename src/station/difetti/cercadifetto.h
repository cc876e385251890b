#pragma once
// The two searches of a defect code at the station: by description (F12)
// and by code (Shift+F12). Both show the codes of the norm's defect group;
// the chosen code (an alias in alias mode; the large-dialog mode offers the
// table's codes and hands on the alias of the one chosen when the entry
// reads aliases) goes into the entry field followed by the size letter the
// operator gives, ready to be confirmed with Enter.
#include "core/ricerca.h"

#include <QString>

namespace tz {

struct ModoCercaDifetto {
    bool perCodice = false;  // Shift+F12
    bool grande = false;     // lblQVD "O": the large dialog
    bool alias = false;      // lblAlias "A"
};

// The dialog's arguments for a mode and group.
RichiestaRicerca richiestaCercaDifetto(const ModoCercaDifetto &modo, const QString &gruppo);

// Runs the search: the new text of the entry field, or nullopt when nothing
// was chosen (the field keeps what it held). In the large dialog with alias
// mode the code chosen goes into the field as its alias, which the entry
// reads; nullopt after a message when that cannot be read.
std::optional<QString> cercaDifettoPerCampo(const ModoCercaDifetto &modo, const QString &gruppo,
                                            const QString &connection = {});

} // namespace tz
