#pragma once
// The open work orders sent to the warehouse and not printed there yet
// (state "A", printed mark "I"), newest save first, and the mark "printed".
#include "platform/dbvalue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace tz {

struct DispoMagazzino {
    QString numero;   // Numero, trimmed as the list shows it
    QString chiave;   // KQ01_COD_NUMERO_KQ02 as stored, blanks included: what prints and marks the row
    QString cliente;  // Cliente (KQ01_CODDES)
    QString articolo; // ARTICOLO
    QString disegno;  // DISEGNO
    QString variante; // VARIANTE (KQ01_COLORE)
    DbValue metri;    // Metri (KQ01_MT_CARICO)
    DbValue data;     // DATA (KQ01_SALVA)
};

// nullopt when the query fails.
std::optional<QList<DispoMagazzino>> DispoPerMagazzino(const QString &connection);

// "Considero la disposizione stampata?" answered Yes: the mark "S" and the
// save time now (the state module's "Stampata") on the row stored under
// `chiave` (blanks included), when its KQ01_SALVA is still `salvaLetto`,
// the one the list read. A row saved since (in the office, or marked
// printed by another warehouse) is no longer the sheet in hand: it is
// refused (Cambiata) and left as the other left it, with what changed in
// *errore. Errore: it names no work order or the database failed; nothing
// written, the reason in *errore.
enum class EsitoStampata { Segnata, Cambiata, Errore };
EsitoStampata SegnaDispoStampata(const QString &connection, const QString &chiave, const DbValue &salvaLetto,
                                 QString *errore = nullptr);

} // namespace tz
