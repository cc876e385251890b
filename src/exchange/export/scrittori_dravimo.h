#pragma once
// Writers of the Braskelli, Dimorra and Dravimo layouts.
//
//  - Braskelli: one ";"-separated file "525<yy><note>_PZF.txt" in the export
//    folder; a piece record ("P", 24 fields) then its active defects ("D",
//    18 fields each closed by ";"). The destination ("HN" or "ZT") is asked
//    once through the question dialog.
//  - Dimorra: one fixed-width file "<note>.txt" in the export folder, a
//    68-character "P" record per piece and a 79-character "D" record per
//    active defect.
//  - The Dravimo family: one writer, four profiles. A fixed-width piece
//    record (the 100-character "PA" of T22/T35, the 64-character "P" of the
//    older T21, the 124-character "P" Braskelli receives in this layout),
//    then a 60-character "D" record per active defect not of size "X" (the
//    points on the four-point scale after it, except T21), then for
//    Braskelli the piece comment in "C" records of up to 60 characters. T35
//    writes the customer's defect code and description (the rows of group
//    "X" of the defect table, their alias holding the mill's code). T21
//    goes to "<note>.txt" in the export folder; the others to the file the
//    user picks in the save dialog, and a cancelled dialog writes nothing.
//
// Numbers in zero-padded fields: the digits of the value (hundredths: the
// value × 100, halves to even). Metres, allowances, positions across and,
// in the Dravimo family, widths go as the digits of their size, a value
// below zero without its sign. A value with more digits than its field, or
// a weight below zero, is an anomaly naming the piece and field, and then
// no file is written: the customer reads by position, a short record would
// book a wrong roll. In the Dravimo family a character outside
// Windows-1252 is written as "?" and reported after the run.
#include "exchange/export/esportazione.h"

#include "platform/amount.h"

namespace tz::esportazione {

EsitoEsportazione esportaBraskelli(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaDimorra(const DatiEsportazione &dati, const QString &connessione);

enum class RecordPezzoDravimo {
    PA,        // T22 / T35: 100 characters
    P,         // T21: 64 characters
    Braskelli, // Braskelli in this layout: 124 characters
};

struct ProfiloDravimo {
    RecordPezzoDravimo pezzo;
    bool decodifica;   // customer's codes from the group "X" rows (T35)
    bool punti;        // the points after each defect record
    bool commenti;     // "C" records of the piece comment
    bool dialogo;      // file chosen in the save dialog, else <note>.txt in the export folder
};

inline constexpr ProfiloDravimo kDravimoT22{RecordPezzoDravimo::PA, false, true, false, true};
inline constexpr ProfiloDravimo kDravimoT35{RecordPezzoDravimo::PA, true, true, false, true};
inline constexpr ProfiloDravimo kDravimoT21{RecordPezzoDravimo::P, false, false, false, false};
inline constexpr ProfiloDravimo kBraskelliDravimo{RecordPezzoDravimo::Braskelli, false, true, true, true};

EsitoEsportazione esportaDravimo(const ProfiloDravimo &profilo, const DatiEsportazione &dati,
                                 const QString &connessione);

// The four-point scale of one piece, carried from defect to defect in
// order of start metre: at most 4 points per metre.
struct PuntiPezza {
    int64_t metro = 0;   // last counted metre (whole)
    int punti = 0;       // points counted in it, 0 to 4
};
// The points written for the defect, updating the piece's count.
//  - Point defect (start equal to end, Null as 0): 1 for size "P", 2 "M",
//    3 "G", 4 any other. In a later metre: its points, that metre now
//    counted. In the counted metre: what still fits of its points (the
//    metre never passes 4). Before it: 0.
//  - Running defect: 4 for each metre from start to end, both rounded to
//    the metre halves to even; less the points already counted in the
//    counted metre when it starts there or before, and less 4 for each
//    metre from its start up to the counted metre when it starts before
//    (never below 0): metres are not scored twice. Its end metre is then counted full,
//    unless the counted stretch already reached beyond it.
int puntiDifetto(PuntiPezza &stato, Amount da, Amount a, const QString &dimensione);

} // namespace tz::esportazione
