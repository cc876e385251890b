#pragma once
// The box (KQ35_scatola) kept for one customer's article in one design and
// one colour variant, as the work order shows it beside the combination
// and hands it to the box dialog (shipping/prelievo/scatole.h writes it).
//
// The four texts are compared and the box read exactly as stored, blanks
// included: the dialog is handed the box as it stands, so confirming it
// untouched leaves it so.
#include <QString>

namespace tz {

struct CombinazioneScatola {
    QString cliente;  // KQ35_cliente, as KQ01_CLIENTE
    QString articolo; // KQ35_ARTICOLO
    QString disegno;  // KQ35_disegno
    QString colore;   // KQ35_colore
};

// The box stored for the combination into `scatola` (empty when there is
// none). False with `errore` when the table cannot be read; `scatola` is
// then left as it was.
bool leggiScatola(const QString &connection, const CombinazioneScatola &c, QString *scatola, QString *errore);

} // namespace tz
