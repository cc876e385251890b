#pragma once
// The file dialog every file and folder choice shows (through the prompt
// service): Qt's own widget dialog, never the desktop's, whose file list
// never opens a file. Types and icons come from the name alone, and the
// program's database files are not listed, since opening any of them for a
// moment drops the database's locks (see platform/db/filedatabase.h).
#include <QString>

class QFileDialog;
class QWidget;

namespace tz {

enum class SceltaFile { Apri, Salva, Cartella };

// A new dialog (deleted by the caller, or by `parent`) for choosing a file to
// open, a file to write or a folder. `dir` is the folder to start in, or a
// file whose folder to start in and whose name to propose; `filter` as in
// QFileDialog ("Testo (*.txt);;Tutti i file (*)").
// An empty `title` gives the dialog its standard one ("Apri", "Salva con
// nome", "Sfoglia per cartelle").
QFileDialog *creaDialogoFile(QWidget *parent, SceltaFile scelta, const QString &title, const QString &dir = {},
                             const QString &filter = {});

} // namespace tz
