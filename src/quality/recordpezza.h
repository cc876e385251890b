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
//   - a number outside its column's range (limitePezza) is refused, whoever
//     writes it: a typed field, the piece choice, the office piece form;
// A refusal names the field by its caption:
//   Il valore del campo "Kg" non è un numero valido
//   Il valore del campo "Mt. Ril" non può superare 9999,99
//   Il valore del campo "Kg" non può essere inferiore a 0
//   Il valore del campo "Scelta" deve essere un numero intero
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

// The range of a piece column a person or a device gives a value to: the
// metres (gross, declared, allowance, commercial) and the net weight as the
// counter's and the scale's four whole digits show them, the grade a single
// digit, the declared widths "888,88", the measured widths three digits as
// they are typed, the K defects a whole count. None is below 0: a negative
// length or weight would be stored and then derived into negative weights
// per metre. nullopt for a column without a range (a text, a count the
// program computes).
struct LimitePezza {
    Amount minimo;
    Amount massimo;
    bool intero = false; // whole numbers only
};
std::optional<LimitePezza> limitePezza(const QString &colonna);
// `valore` against the range of `colonna`: nullopt when it lies within (or
// the column has none), else the refusal naming the field by `didascalia`.
std::optional<QString> rifiutoLimitePezza(const QString &colonna, Amount valore, const QString &didascalia);

// The text a measured or declared width kept as text is stored as, once
// its number passed: trimmed, and a point typed for the decimal comma kept
// as the comma ("148.5" is "148,5"). The column's readers take a point for
// thousands, as the regional settings read a stored text, and would read
// that width as 1485.
QString testoLarghezza(const QString &testo);

// A text kept as it stands in `colonna` of the piece, against the column's
// width: nullopt when it fits (or the column is no text of a set width),
// else the refusal naming the field by `didascalia`.
std::optional<QString> rifiutoTestoPezza(const QString &colonna, const QString &testo, const QString &didascalia);

// The rule of one field read as a typed number and kept in `colonna` of the
// piece (empty: kept nowhere, as the counter): empty passes; a text that is
// no number, or that the column cannot keep, is refused. The range is the
// writers' (rifiutoLimitePezza): a reader of a stored piece takes its value. nullopt when it
// passes; otherwise the message, naming the field by `didascalia`.
std::optional<QString> rifiutoNumeroCampo(const QString &testo, const QString &didascalia,
                                          const QString &colonna = {});

} // namespace tz
