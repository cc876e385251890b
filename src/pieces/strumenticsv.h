#pragma once
// The ";" files of the maintenance tools and traceability reports: lines
// whose fields are already cleaned (PulisciPerCsv), written in Windows-1252
// with CR LF through the record layer, whole or not at all.
#include <QString>
#include <QStringList>

namespace tz {

// Each line is split at its ";" into the fields of a delimited record (the
// last one not closed). False with `errore` when a record is refused or the
// file cannot be written; the old file then stays.
bool scriviRigheCsv(const QString &percorso, const QString &nomeRecord, const QStringList &righe, QString *errore);

} // namespace tz
