#pragma once
// The generic layouts of the export form: the transfer file of a delivery
// note (each piece as the customer's own record, issued again with the
// inspection results, then its defects and its note), and the two
// fixed-width TIPO1 forms (pieces file and defects file).
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

// The transfer file at campi[5]: "P", "D" and "N" records, fixed-width or
// with ";" after the fields (separatore), CR CR LF after each record. The
// piece checks become anomalies; the files are written all the same.
EsitoEsportazione esportaTrasferimento(const DatiEsportazione &dati, const QString &connessione);

// Which TIPO1 layout a run writes.
enum class LayoutTipo1 {
    DaImpostazione, // "PR" under zerirad.ini [Varie] Exp gives the PR layout, else the standard one
    Standard,       // always the standard layout
};

// TIPO1: pieces file at campi[0], defects file at campi[1].
EsitoEsportazione esportaTipo1(const DatiEsportazione &dati, const QString &connessione, LayoutTipo1 layout);
// The form's TIPO1 command (the layout of the setting) and the second
// TIPO1 command no control reaches (the standard layout).
EsitoEsportazione esportaTipo1Modulo(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaTipo1P(const DatiEsportazione &dati, const QString &connessione);

// TIPO1 bis: the same two files with the article, the inspection date and
// the summary of the piece's defects.
EsitoEsportazione esportaTipo1Bis(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
