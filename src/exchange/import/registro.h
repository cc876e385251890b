#pragma once
// Every customer layout of the import by a short key (the folder name of
// its test cases), with the form's format option that runs it. Layouts no
// option runs (older copies kept for the files still about) have option -1
// and are reached by their key.
#include "exchange/import/importazione.h"

#include <QList>
#include <QString>
#include <optional>

namespace tz::importazione {

struct VoceFormato {
    const char *chiave;       // "tipo1", "ftp", ...
    int opzione;              // the form's option, -1 for none
    FormatoImportazione (*crea)();
};

const QList<VoceFormato> &registroFormati();
std::optional<FormatoImportazione> formatoPerNome(const QString &chiave);

} // namespace tz::importazione
