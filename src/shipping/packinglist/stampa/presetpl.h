#pragma once
// The customer's packing-list print presets (five per customer in
// KQ12_CliNorm: a print-type code in KQ12_PL<n>TP and 32 option states in
// KQ12_PL<n>F01..F34, F04 and F09 never read) loaded into the print
// controls of one tab. One loader serves the new-list buttons ImpPL
// ("predefinito 1".."predefinito 5", customer in txtCampo(0)) and the
// reprint buttons ImpPLb (customer in txtCampo(3)); it writes nothing to the
// database and shows no message.
#include "shipping/packinglist/stampa/controllipl.h"

#include "platform/dbvalue.h"

#include <QStringList>

namespace tz::pl {

enum class TabPreset { NuovaLista, Ristampa };

// Captions of the five buttons, as the form shows them.
const QStringList &didascaliePresetPL(TabPreset tab);

// The OPST index that a preset's print-type code selects (1 to 27); -1 for
// any other value (0, 28, 2.5, Null ...), which leaves the selection as it is.
int opstDaCodicePreset(const Amount &codice);

// The state a stored option value gives its box: the rounded absolute value
// (halves to even); Null or a text that is no number clears; 3 or more greys.
int statoCasellaPreset(const DbValue &valore);

// Loads preset indice + 1 (indice 0 to 4) of the customer of the tab.
// False, and nothing changed, when the index is out of range, the customer
// code names no customer (empty, no whole number above 0), or the customer
// has no KQ12_CliNorm row.
// On the new-list tab the print type goes to OPST (and so to OPSTb); on the
// reprint tab to OPSTb only. Each box takes the rounded
// absolute value of its column (halves to even), 0 clear, 1 ticked,
// 2 greyed; a value of 3 or more greys the box, which counts as not ticked.
// A row that cannot be read also changes nothing: false, with the reason in
// `errore` (left empty for every other false). `codiceTipo` receives the
// preset's print-type code as the row holds it (0 when Null or no number).
bool caricaPresetPL(ControlliPL &c, TabPreset tab, int indice, const QString &connessione = {},
                    QString *errore = nullptr, Amount *codiceTipo = nullptr);

// The print-type codes of presets 2 to 5 of the customer in txtCampo(0),
// read before any of them is loaded (0 when empty or no row);
// std::nullopt when they cannot be read (why in `errore`).
std::optional<QList<Amount>> codiciPresetSuccessivi(const ControlliPL &c, const QString &connessione = {},
                                                    QString *errore = nullptr);

} // namespace tz::pl
