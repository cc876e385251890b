#pragma once
// Bessoni's layout of the work-order export (see esportazione.h for the
// frame): "DDT_<number in 4 digits><last two of the year>.csv" in the
// export folder, every field of fixed width and followed by ";" (the last
// one too), lines ending CR LF. Per piece a "P" record of 36 fields, then a
// "D" record per active defect whose size is not "X", numbered 1, 2, 3 ...
// for the piece, its code translated into the customer's own through the
// defect table (group "T": KQ08_ALIAS is the mill's code, KQ08_CodDif the
// customer's).
//
// Lines for the form's anomaly box (EsitoEsportazione::anomalie):
//  - "Attenzione difetto [<code>] non codificato" for a defect code the
//    table does not translate (the mill's own code is written); these come
//    first, the latest on top;
//  - "NoLung11:<number>" for a customer piece number not exactly 11
//    characters long as stored, "NoDivisione" for a first-grade piece with
//    an order reference whose work order has no division, and a line for an
//    order from which no reference can be built (the reference is then left
//    blank), in the order of the pieces;
//  - a ";" inside a value, written as a blank (it would end the field for
//    the reader), or a character outside Windows-1252, written as "?".
// The file is written all the same; the form closes only when the box
// stays empty.
//
// Refused, nothing written: a number that does not fit its zero-padded
// field or is negative there (never an empty field or a lost sign), a
// delivery-note number of more than four digits (the name would lose it),
// a defect table that cannot be read. A delivery note without pieces
// writes nothing and says so.
#include "exchange/export/esportazione.h"

#include <optional>

namespace tz::esportazione {

EsitoEsportazione esportaBessoni(const DatiEsportazione &dati, const QString &connessione);

// The customer's order reference of a first-grade piece, from the work
// order's customer order as stored: its first two characters, the part
// from the third character up to the first "/" or "\" (trimmed) and the
// part after it, each read as a whole number (0 when empty or not a
// number). Without a separator the middle part stops one character before
// the end and the last part is 0 ("KR123456" -> KR, 12345, 0). nullopt
// when no reference can be built: a separator among the first two
// characters, an order of fewer than three characters without one, or a
// ";" among the first two (it would end the field for the reader).
struct RiferimentoOrdineBessoni {
    QString testa;
    long long numero = 0;        // 5 digits in the record
    long long parte = 0;         // 3 digits in the record
    bool operator==(const RiferimentoOrdineBessoni &) const = default;
};
std::optional<RiferimentoOrdineBessoni> riferimentoOrdineBessoni(const QString &ordine);

} // namespace tz::esportazione
