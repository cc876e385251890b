#pragma once
// The delivery-note CSV of fixed-width fields that Tesmira (two profiles:
// WJ goods and Dorva goods) and Bessoni read (see esportazione.h for the
// frame): "DDT_<number><last two of the year>.csv" in the export folder,
// every field of fixed width and followed by ";" (the last one too), lines
// ending CR LF. Per piece a "P" record of 36 fields, then a "D" record per
// active defect whose size is not "X", numbered 1, 2, 3 ... for the piece.
// One writer; the customers differ only in what a profile says: where a
// few fields come from, the piece-number length they book by, how the
// order reference is read, whether defect codes are translated, the
// wording of the lines for checking and whether the form stays open.
//
// Common to every profile:
//  - field 6 is the head of the customer piece number, its first six
//    characters, as many as there are (not padded);
//  - field 35, the order reference (two characters, a number in 5 digits,
//    a number in 3), and field 3, the division, are written for first-grade
//    pieces only; a reference that cannot be built is left blank and listed;
//  - a ";" inside a value, written as a blank (it would end the field for
//    the reader), or a character outside Windows-1252, written as "?", is
//    listed;
//  - the file is written all the same when pieces are listed for checking;
//  - every number is written without its sign, as its absolute value (the
//    files' number fields have none);
//  - refused, nothing written: a number that does not fit its zero-padded
//    field (never an empty field), a width kept as text that is no number
//    (misuraDellaPezza), a delivery-note number that would not make a plain file name, a year
//    that is not made of digits, a defect table that cannot be read. A
//    delivery note without pieces gives the file empty and the usual closing.
#include "exchange/export/esportazione.h"

#include <optional>

namespace tz::esportazione {

// The customer's order reference of a first-grade piece: the first two
// characters of the order, the number between the third character and the
// first "/" or "\", the number after it.
struct RiferimentoOrdineDdt {
    QString testa;
    long long numero = 0;        // 5 digits in the record
    long long parte = 0;         // 3 digits in the record
    bool operator==(const RiferimentoOrdineDdt &) const = default;
};

struct ProfiloCsvDdt {
    // Piece record field 21: the customer's code of whose goods these are.
    const char *codiceCliente;
    // Field 7: this text, or the work order's KQ01_RD1 when null.
    const char *riferimento1Fisso;
    // Fields 10 and 11: design and colour with every blank removed.
    bool senzaSpazi;
    // Field 12: the net weight plus the 0.40 kg of the tube, or the gross weight.
    bool pesoConTubo;
    // Field 16: the net metres (gross less allowance), or the gross metres again.
    bool metriNetti;
    // Field 36: grade 9 is written as "3".
    bool scelta9Come3;
    // Division and order reference only when the work order has an order
    // (else for every first-grade piece).
    bool soloConOrdine;
    // The delivery-note number in the file name: in 4 digits (a longer one
    // is refused), or as typed.
    bool bollaA4Cifre;
    // Defect codes translated into the customer's through the defect table
    // (group "T": KQ08_ALIAS the mill's code, KQ08_CodDif the customer's),
    // followed by the size letter; else the mill's own code alone.
    bool traduciDifetti;
    // The form stays open while the anomaly box shows something.
    bool restaApertoConAnomalie;
    // The defects found by the piece's global number (the packing-list
    // file), else by work order and progressive.
    bool difettiDelNumero = false;
    // The length of the customer piece number, as stored, the customer books by.
    int lunghezzaPezzaCliente;
    // The order reference from the order as stored; nullopt when none can be built.
    std::optional<RiferimentoOrdineDdt> (*riferimento)(const QString &ordine);
    // The lines for checking: a piece number of another length, a
    // first-grade piece without division, an order without reference.
    QString (*rigaLunghezza)(const QString &etichetta, const QString &comeSalvato, const QString &numero);
    QString (*rigaDivisione)(const QString &etichetta);
    QString (*rigaOrdine)(const QString &etichetta, const QString &ordine);
};

EsitoEsportazione esportaCsvDdt(const ProfiloCsvDdt &profilo, const DatiEsportazione &dati,
                                const QString &connessione);

// The pieces a run writes and what names them: the delivery note's (as
// above) or a packing list's (the packing-list form's Tesmira file).
struct SorgenteCsvDdt {
    QList<Riga> pezze;           // KQ02_PEZZE, KQ01_SCHEDE and KQ04_PACKINGLIST columns
    QString numero;              // piece record field 4, as typed
    QString nomeFile;            // without ".csv", in the export folder
    QString colonnaData;         // the date of field 29 (01/01/1900 when none)
};
EsitoEsportazione esportaCsvDdt(const ProfiloCsvDdt &profilo, const SorgenteCsvDdt &sorgente,
                                const QString &connessione);

// ---- Tesmira ----------------------------------------------------------------
// Codes 4600805 (WJ goods) and 4600376 (Dorva goods); field 7 "01"; field 12
// the net weight plus the tube; field 16 the net metres; the piece number in
// 12 characters; the file named by the typed number; every listed piece is
// named with its reason; the form closes.
using ProfiloTesmira = ProfiloCsvDdt;
extern const ProfiloCsvDdt TesmiraWJ;
extern const ProfiloCsvDdt TesmiraDorva;
EsitoEsportazione esportaTesmira(const ProfiloTesmira &profilo, const DatiEsportazione &dati,
                                 const QString &connessione);
// Tesmira's order reference as the record writes it ("24123/12" ->
// "2400123012"): two characters, the number up to the first "/" or "\" in
// 5 digits, the number after it in 3; without a separator the number runs
// to the end and the last part is 000. nullopt when the order cannot give
// one (shorter than three characters, separator in the first two, parts
// that are not numbers or too long, a ";" in the first two).
std::optional<QString> riferimentoOrdineTesmira(const QString &ordine);
// The packing-list form's Tesmira file (TesmiraPL, otherwise Dorva's
// profile): the order code of field 35 by that file's rule, the numbers read
// leniently and, without a separator, the number stopping one character
// before the end ("XY12345" -> "XY01234000", "XY12345/7" -> "XY12345007");
// a number read with its sign is written without it ("PO-4470" ->
// "PO00447000").
extern const ProfiloCsvDdt TesmiraPL;

// ---- Bessoni ----------------------------------------------------------------
// Code 4605144; field 7 the work order's KQ01_RD1; design and colour without
// blanks; field 12 the gross weight; field 16 the gross metres; the piece
// number in 11 characters; the file named by the number in 4 digits; defect
// codes translated, followed by the size letter (upper case, "G" for "+",
// none for "Z"); division and reference only for an order that is there.
// Lines of the anomaly box: "Attenzione difetto [<code>] non codificato"
// for a code the table does not translate (the mill's own is written; these
// come first, the latest on top, and flag no piece), "NoLung11:<number>",
// "NoDivisione" and a line for an order without reference, in the order of
// the pieces. The form stays open while the box shows something.
extern const ProfiloCsvDdt BessoniDdt;
EsitoEsportazione esportaBessoni(const DatiEsportazione &dati, const QString &connessione);
// Bessoni's order reference, from the order as stored: its first two
// characters, the part from the third character up to the first "/" or "\"
// (trimmed) and the part after it, each read as a whole number (0 when
// empty or not a number). Without a separator the middle part stops one
// character before the end and the last part is 0 ("KR123456" -> KR,
// 12345, 0). A number too wide for its digits is kept: the record refuses
// it. nullopt when no reference can be built: a separator among the first
// two characters, an order of fewer than three characters without one, or
// a ";" among the first two (it would end the field for the reader).
using RiferimentoOrdineBessoni = RiferimentoOrdineDdt;
std::optional<RiferimentoOrdineBessoni> riferimentoOrdineBessoni(const QString &ordine);

} // namespace tz::esportazione
