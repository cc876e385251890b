#pragma once
// The ";" files of the maintenance tools and traceability reports: lines
// whose fields are already cleaned (PulisciPerCsv), written in Windows-1252
// with CR LF through the record layer, whole or not at all.
#include "platform/dbvalue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

// A list's query and its bound values.
struct SqlSelezione {
    QString sql;
    Params params;
};

// The rows of a list as a grid shows them: its columns by name, then the values.
struct GrigliaDati {
    QStringList colonne;
    QList<QList<DbValue>> righe;
};
std::optional<GrigliaDati> caricaGriglia(const QString &connessione, const SqlSelezione &q, QString *errore);

// A grid exported for a spreadsheet: the header has each caption in double
// quotes followed by " ;", each data line each cell's text (trimmed,
// PulisciPerCsv) followed by ";".
QStringList righeGrigliaCsv(const GrigliaDati &g);

// The grid exports' click after the save dialog: "Nessun dato da esportare."
// on an empty grid, the file written whole, then the question whether to
// open it; a failure "Attenzione! Verificate le operazioni effettuate. ..."
// (all titled "Esporta in Excel"). `dopoScrittura`, when given, runs once the
// file is written and before the question (a list read again). False when no
// file was written.
bool esportaRigheCsv(const QStringList &righe, const QString &percorso, const QString &nomeRecord,
                     const std::function<void()> &dopoScrittura = {});

// Each line is split at its ";" into the fields of a delimited record (the
// last one not closed). False with `errore` when a record is refused or the
// file cannot be written; the old file then stays.
bool scriviRigheCsv(const QString &percorso, const QString &nomeRecord, const QStringList &righe, QString *errore);

} // namespace tz
