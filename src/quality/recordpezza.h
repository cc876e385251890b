#pragma once
// The piece record from the station's fields. The end of the piece, the
// label print and the twin pieces store the fields bound to the piece row
// (KQ02_PEZZE) through this one routine, so that the three store the same
// values and refuse the same texts, every one before anything is written:
//   - a number column takes the typed number (regional::readTypedAmount);
//     an empty field stores Null; any other text is refused;
//   - the widths (usable width measured, total width measured and declared)
//     are kept as text, but they are centimetres that the grading, the
//     allowance and the labels read as numbers: a text that is no number,
//     or a number longer than the column, is refused; empty stays empty;
//   - any other text is stored as typed, and refused when longer than its
//     column;
//   - the key and the numbers the commands give themselves (work order,
//     progressive, global piece number), the inspection date and the
//     columns no field can write (flags, identities) are not taken from
//     the fields.
// A refusal names the field by its caption:
//   Il valore del campo "Kg" non è un numero valido
//   Il campo "Note" può contenere al massimo 250 caratteri.
#include "platform/db/record.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

// The caption of the field bound to a column of the piece; empty: the
// column's name stands for it.
using DidascaliaColonna = std::function<QString(const QString &colonna)>;

struct RecordCampi {
    RecordValues valori;
    QString rifiuto; // the message of the first field refused (by column name); empty when none
    QString colonna; // the column of that field
    bool ok() const { return rifiuto.isEmpty(); }
};

// The piece columns as the fields hold them (CampiTarno::riga) into the
// values a save writes, or the refusal of the first field that cannot be
// stored.
RecordCampi recordPezzaDaCampi(const QHash<QString, QString> &legati, const DidascaliaColonna &didascalia = {});

// The rule of one field read as a typed number and kept in `colonna` of the
// piece (empty: kept nowhere, as the counter): empty passes; a text that is
// no number, or that the column cannot keep, is refused. nullopt when it
// passes; otherwise the message, naming the field by `didascalia`.
std::optional<QString> rifiutoNumeroCampo(const QString &testo, const QString &didascalia,
                                          const QString &colonna = {});

} // namespace tz
