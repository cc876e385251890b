#pragma once
// The quality norm record (KQ11_NORME): the rules agreed with a customer by
// which a piece is graded, its allowance computed, its labels printed and a
// few customer behaviours of the station switched on.
//
// Every reader takes a norm through caricaNorma() (or leggiNorma() on a row
// it already selected) instead of reading columns by hand. The members carry
// the column names without the "KQ11_" prefix: KQ11_BonPp is Norma::BonPp.
//
// Reading rules, the same for every reader: a Null number reads as 0, a Null
// text as the empty text (texts are trimmed), a Null flag as false. A flag
// is true when the database holds true or a number other than 0.
//
// Only the norm editor (frmgestnorme.h) writes norms.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QString>
#include <optional>

namespace tz {

class Query;

struct Norma {
    QString Codice_KQ12;      // norm code, at most 3 characters
    QString Descrizione;      // shown in every norm search

    // Allowance of one defect by size letter (P, M, G, "+"), in metres, and
    // the percentage of the defect's length added to it. With NoBonLin "V"
    // BonPp alone gives the allowance of every running defect.
    Amount BonP, BonPp, BonM, BonMp, BonG, BonGp, BonS, BonSp;

    // Grade thresholds: allowance percentage, frequency, totals (999 = never).
    Amount Perc2, Perc3;
    Amount Freq2, Freq3;
    Amount Dife2, Dife3;

    // Label slots 1 to 5: layout number n of section "Etichetta"n of
    // QzMagaEtic.ini (empty = slot unused) and printer number (key "Stamp"
    // followed by n with zeros to three digits in QzPrinters.ini).
    QString carte1, carte2, carte3, carte4, carte5;
    QString st1, st2, st3, st4, st5;

    QString GruppoDif;        // defect group the station accepts
    QString critscelta;       // grading criterion ("0", "2", "3", "4", "5", "8"; others by percentage)
    QString critbon;          // allowance criterion ("0" to "9")

    QString flag1;            // metres rounding: "V" 10 cm, "C" 50 cm, other none
    QString flag2;            // "N": never invert defect positions
    QString flag3;            // "N": pieces need no weight
    QString NoBonLin;         // "V": allowance of running defects by length only
    QString ArrD;             // defect allowance rounding: "V" 10 cm, "P" 5 cm, other none

    Amount PercBonAlt;        // allowance percentage of a width shortfall
    Amount BonxPnt;           // allowance per point (Null or 0 counts as 1: CriteriNorma::k())
    Amount Num1;              // points franchise (allowance criterion 4)
    Amount Num2;              // allowance-percentage franchise; first dye-lot band
    Amount Num3;              // upper limit of that franchise; second band (999+ = none)
    Amount Num4;              // third dye-lot band
    Amount Num5;              // minimum piece length

    QString GruppoLav;        // processing group, kept with the norm only

    // Label parts.
    bool CFLAG1 = false;      // declared metres
    bool CFLAG2 = false;      // measured width
    bool CFLAG3 = false;      // measured grams per linear metre
    bool CFLAG4 = false;      // measured grams per square metre
    bool CFLAG5 = false;      // declared width
    bool CFLAG6 = false;      // declared grams per linear metre
    bool CFLAG7 = false;      // declared grams per square metre
    bool CFLAG8 = false;      // allowance
    bool CFLAG9 = false;      // customer's company name
    bool CFLAG10 = false;     // heading
    bool CFLAG11 = false;     // weight
    bool CFLAG12 = false;     // comment
    bool CFLAG13 = false;     // grade
    bool CFLAG14 = false;     // origin serial number required at piece choice
    bool CFLAG15 = false;     // selvedge inkjet printer in use

    // Language numbers as stored ("0" Italiano ... "4" Spagnolo).
    QString LING1, LING2, LING3;

    bool SCABC = false;       // grades 1, 2, 3 printed A, B, C
    QString NOTEZERIRAD;      // station note
    Amount BonGen;            // general allowance per defect
    bool CBAGNO1 = false;     // dye-lot suffix
    Amount PTMT;              // centimetres per point (allowance criterion 4)
    bool PROGORIG = false;    // pieces tied to announced origin pieces
    bool SCZERO = false;      // grades 1, 2, 3 printed 0, 1, 2
    QString COMMSC1, COMMSC2, COMMSC3; // automatic comments by grade

    bool flag16 = false;      // widths mandatory
    bool flag17 = false;      // label part: composition
    bool flag18 = false;      // ask and downgrade on insufficient width
    // flag19 to flag30 are reserved: copied by the editor, read by nobody.

    QString PSP;              // profile code
    QString PSP2;             // second profile code (packing lists)
    QString VJTIPO;           // selvedge message kind: "EURO", "EXT", "MONO", "FREE"

    bool GestComponenti = false; // component entries at the station
    Amount conta;             // piece counter of the norm
    bool FCONTA = false;      // automatic counter
    Amount conta2;            // scrap counter (for norms naming this one in CONTEST)
    Amount conta3;            // short-piece counter
    QString CONTEST;          // norm whose counters number this norm's pieces
    bool boncon = false;      // agreed allowance field open at the station
    Amount maggiora;          // percentage increase of the measured metres
    Amount NoBon;             // point defects free of allowance
    bool SC5 = false;         // grades 1, 2, 3 printed 1, 2, 5

    // Slot i (1 to 5) of the labels; empty for any other i.
    QString carte(int slot) const;
    QString st(int slot) const;
    // Language i (1 to 3) as stored.
    QString lingua(int i) const;
};

// The norm with that code (compared without regard to case), as
// selezionaNorma finds it: the code without its leading and trailing
// blanks, but a code with the one blank after it an importer leaves names
// that row of a norm kept under both spellings. std::nullopt when there is
// no such norm, the code is blank, or the database cannot be read;
// `letto`, when given, turns false in the last case only.
std::optional<Norma> caricaNorma(const QString &codice, const QString &connection = {}, bool *letto = nullptr);

// Runs on `q` the one look-up of a norm's row by its code (every column):
// the row stored as the code or with the one blank after it an importer
// leaves; of a norm kept under both spellings, the one the code names as
// given (codiceDellaChiave: a code with that one blank names that row, any
// other is trimmed). False when the query fails; then `q.lastError()` says
// why.
bool selezionaNorma(Query &q, const QString &codice);

// The norm in the current row of a query that selected KQ11_NORME columns
// (by name; a column the query lacks reads as Null).
Norma leggiNorma(const Query &row);

} // namespace tz
