#pragma once
// Customer writers of the export run: Rudeva, Terzolo, Ostrani and the
// Ostrani fixed-width layout shared by the Dorvalin goods (two options)
// and the WJ variant.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

// One record per piece, fixed width (option "TIPO 11").
EsitoEsportazione esportaRudeva(const DatiEsportazione &dati, const QString &connessione);

// Two-line piece records, defects with their descriptions and notes, every
// field followed by ";" (option "TIPO 13").
EsitoEsportazione esportaOstrani(const DatiEsportazione &dati, const QString &connessione);

// Header per customer order, pieces, defects and notes separated by ";";
// gives each piece its export number from the customer's counter and lists
// the pieces that fail the checks (option "TIPO 9").
EsitoEsportazione esportaTerzolo(const DatiEsportazione &dati, const QString &connessione);

// The fixed-width Ostrani layout of piece and defect records. The profiles
// differ in field 3 (customer piece number or export number), in the
// defect code (the customer's alias with a side marker, or the code as it
// stands) and in the check of export against customer piece number.
enum class ProfiloOstraniFisso {
    Dorvalin,          // "TIPO 36": customer piece number in field 3
    DorvalinNumExp,    // "TIPO 37": export number in field 3
    WJ,                // "TIPO 31": export number, codes as they stand, no checks
};
EsitoEsportazione esportaOstraniFisso(const DatiEsportazione &dati, const QString &connessione,
                                      ProfiloOstraniFisso profilo);
EsitoEsportazione esportaOstraniDorvalin(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaOstraniDorvalinNumExp(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaOstraniWJ(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
