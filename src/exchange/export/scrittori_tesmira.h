#pragma once
// Customer layouts of the work-order export (see esportazione.h for the
// frame they share): Moravel, Gastrelo and Morlo, Dorvalin and Pelvanto
// (the Tesmira CSV file is in scrittori_csvddt.h).
//
// Rules every one of them keeps:
//  - a delivery note without pieces gets what its layout gives and the
//    closing of any run: Gastrelo's and Pelvanto's file empty (Gastrelo's
//    header is its first piece's), Morlo's and Dorvalin's header alone;
//  - a file name built from the typed delivery-note number holds letters,
//    digits, "-" and "_" only (blanks around it are dropped, except in
//    Dorvalin's name, which takes the number exactly as typed), else a
//    message and nothing written;
//  - a number that does not fit its zero-padded field is an anomaly naming
//    the piece and the field, and no file is written: never an empty field
//    or a short record; metres and allowances below zero go as the digits
//    of their size where the layout writes them so (Gastrelo's net metres
//    when the allowance exceeds the gross metres among them); Gastrelo's
//    and Moravel's weights below zero are refused as above;
//  - scaled numbers (metres in centimetres, kilograms in hundredths or
//    grams) are rounded half to even on the exact amount.
#include "exchange/export/esportazione.h"

#include <QDateTime>

namespace tz::esportazione {

// Moravel: one fixed record of 64 characters per piece, in a file the user
// names in the save dialog (proposed: the delivery-note number and
// ".txt"); a cancelled dialog writes nothing.
EsitoEsportazione esportaMoravel(const DatiEsportazione &dati, const QString &connessione);

// Gastrelo: "WJ-<number>.txt" in the export folder: a header (supplier code,
// delivery note, date, customer reference), then per piece a "P" record and
// an "E" record per active defect whose size is not "X".
EsitoEsportazione esportaGastrelo(const DatiEsportazione &dati, const QString &connessione);

// Morlo: "<number>.txt", tab-separated: a header with the delivery note and
// its destination, then per piece a "P" record and a "D" record per active
// defect whose size is not "X".
EsitoEsportazione esportaMorlo(const DatiEsportazione &dati, const QString &connessione);

// Dorvalin: "<number>.txt", tab-separated: a header line and one line of 16
// plain values per piece.
EsitoEsportazione esportaDorvalin(const DatiEsportazione &dati, const QString &connessione);

// Pelvanto: "PEZZVISI<yyyyMMddhhmmss>.txt" in the folder of zerirad.ini
// [Varie] PelvantoExp (the export folder when it is empty): per piece a "P"
// record of 182 characters, then a "D" record of 76 per active defect
// whose size is not "X". No message at the end.
EsitoEsportazione esportaPelvanto(const DatiEsportazione &dati, const QString &connessione,
                                  const QDateTime &adesso);
EsitoEsportazione esportaPelvantoOra(const DatiEsportazione &dati, const QString &connessione);
// The two characters of the predominant defect: the panel when the piece
// has one, else the code found most often among all its defects (ties to
// the smallest code), read as a number; two blanks for none or 0.
QString difettoPredominantePelvanto(const QString &pannello, const QString &codicePiuFrequente);

} // namespace tz::esportazione
