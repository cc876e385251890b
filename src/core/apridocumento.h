#pragma once
// The question every export asks once its file is written ("APRE DOCUMENTO"),
// and the opening of the saved file with the program associated with its
// type.

#include <QString>

#include <functional>

namespace tz {

// Asks, in a plain Yes / No box titled "APRE DOCUMENTO", whether to open the
// file just saved at `percorso` (shown as its full native path); on Yes opens
// it. True when the user answered Yes.
bool chiediAperturaDocumento(const QString &percorso);

// The export's failure: "Attenzione! Verificate le operazioni effettuate. "
// and, after a carriage return, "(ListXls:" + `errore` + ")", critical,
// under the export's `titolo`.
void esportazioneNonRiuscita(const QString &errore, const QString &titolo);

// Opens a saved document with the program associated with its type, through
// the shell service (or the seam below).
void apriDocumentoSalvato(const QString &path);

// Seam for tests: the opening of a saved document.
using ApriDocumentoFn = std::function<void(const QString &path)>;
void impostaApriDocumento(ApriDocumentoFn fn);

} // namespace tz
