#pragma once
// Operator clock-in: the badge number of an operator in its fixed width and
// the clock record appended to the attendance file, which an outside
// program reads. The program itself never reads that file.
#include <QDateTime>
#include <QString>

#include <optional>

namespace tz {

// KQ06_BADGE of the operator, trimmed, as exactly five characters: zeros in
// front, or its last five characters when longer. "00000" without a badge.
// The operator is found as the login finds him (passwords.h): the code
// without the blanks after it, stored so or with one blank after it.
QString BadgeOperatore(const QString &operatore, const QString &connection = {});
// The same, std::nullopt when the badge cannot be read: a clock record must
// not carry zeros for a badge that was not read.
std::optional<QString> BadgeOperatoreLetto(const QString &operatore, const QString &connection = {});

// One clock record: "ABC", the badge trimmed and right-aligned in ten
// characters with zeros (its last ten when longer), the direction code
// trimmed, "0000", then day, month, two-digit year, hour and minute of
// `quando`, closed by CR LF.
QString RecordTimbratura(const QString &verso, const QString &badge, const QDateTime &quando);

// Appends the record of this moment to the clock file (created when
// missing), holding the lock file "<file>.lock" meanwhile so that two
// stations never append at once. Whole records or none: a write cut short
// (a full disk) is cut back off before the refusal is reported, and a cut
// record an earlier failure left at the end is taken off first, so the new
// record never lands glued to it. False, with the reason in `errore`, when
// the lock is not had within 5 seconds or the file cannot be opened or
// written (the reason says so when even the cut-back failed). The second
// argument is ignored.
bool ScriviTimbratura(const QString &verso, const QString &ignorato, const QString &badge, const QString &percorso,
                      QString *errore = nullptr, const QDateTime &quando = QDateTime::currentDateTime());

} // namespace tz
