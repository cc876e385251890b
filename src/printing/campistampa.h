#pragma once
// How the print queries and exports read the filter fields: dates checked
// before any SQL is written, numbers by their leading digits, texts trimmed
// and bound. A date column that is empty in a row counts as 1 January 2000;
// the range conditions below say so in a form an index on the column can
// serve. One set of helpers for every print query and export.
#include "querystampa.h"

#include <QDate>
#include <optional>

namespace tz::stampe {

// The day a missing date stands for.
QDate dataMancante();

// "Il campo "<caption>" non contiene una data valida (gg/mm/aaaa)."
QString erroreData(const QString &caption);

// A field read as a date (dd/mm/yyyy and the other forms the users type).
std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice);
// The same; when the field is not a date, the message naming `caption` goes
// to *errore unless it already holds one (the first field that fails is
// the one the user is told about).
std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice, const QString &caption, QString *errore);

// Two date fields read together; `errore` names the first one that is not
// a date.
struct IntervalloDate {
    QDate da;
    QDate a;
    QString errore;
    bool ok() const { return errore.isEmpty(); }
};
IntervalloDate leggiIntervallo(const SelezioneStampa &sel, int campoDa, const QString &captionDa, int campoA,
                               const QString &captionA);

// The numeric filter fields are checked once, before anything runs: every
// one the chosen print reads (those of the frames always shown, and those
// of the options page its code brings in front) must be blank or read as a
// typed number ("12", "-3", "1,5", "000123"); letters ("abc", "12a") would
// otherwise read as 0 and print as if the filter were not there. The
// message names the first field that fails by its caption on the form in
// use: Il valore del campo "<caption>" non è un numero valido. Empty when
// every field reads.
QString erroreNumeri(const SelezioneStampa &sel, Profilo profilo);

// A field's number as typed (decimal comma, "." as the comma when there is
// none); a text the check above lets through without reading it (a field
// no print of the page reads as a number) by its leading digits, 0 when
// there are none. As a bound value: a whole number when it has no decimals.
DbValue numeroCampo(const SelezioneStampa &sel, int indice);
double numeroDi(const SelezioneStampa &sel, int indice);
// The whole part of a field's number, in decimal digits: past what a
// 64-bit integer holds it keeps its own digits rather than wrapping.
QString interoDi(const SelezioneStampa &sel, int indice);
// A text's number read the same way, written as text ("000123" -> "123"), for
// the text columns that hold numbers and are compared as text (packing-list
// numbers and years).
QString testoNumerico(const QString &testo);
QString testoNumericoCampo(const SelezioneStampa &sel, int indice);
// The packing-list number a field names, as testoNumericoCampo; a field
// holding that number with the one blank after it an importer leaves (the
// number as a list's row stores it, "12 ") keeps the blank: of two lists of
// one year kept under both spellings, it names the one with the blank.
QString numeroListaCampo(const SelezioneStampa &sel, int indice);
// "KQ04_NUMERO IN (?, ?) AND ...", the column of KQ04_PACKINGLIST, or of the
// table `prefisso` names when given ("KQ04_PACKINGLIST."), that table
// joined unaliased: the packing list of the number as given and with the
// one blank after it an importer leaves on a list's number ("1 " is list
// 1), as the reprint finds it. But "12" and "12 " of one year are two
// lists: of those, only the one of the spelling given (the number with
// that one blank, or without). The number is taken as it comes: the
// caller trims it, or keeps the blanks typed before it.
Frammento listaDelNumero(const QString &numero, const QString &prefisso = {});
// "(KQ04_NUMERO BETWEEN ? AND ?)": the packing lists whose numbers lie
// between two texts, compared as text. A list whose number an importer
// stored with the one blank after it ("7 ") is in the range that ends with
// its number, as the list typed alone finds it. Two equal bounds ask for
// one list: listaDelNumero of it (of its twin of the other spelling, none).
Frammento listeTra(const QString &da, const QString &a);
// The field's trimmed text, and whether it is filled.
QString testoCampo(const SelezioneStampa &sel, int indice);
bool campoPieno(const SelezioneStampa &sel, int indice);

// "(col >= ? AND col < ?[ OR col IS NULL])": the column, an empty one read
// as dataMancante(), from the first day's midnight to the midnight after
// the last day, so both days count whole whatever time the column holds.
// Whether the missing day lies in the range is known before the query
// runs, so the column stands bare.
Frammento traDate(const QString &colonna, QDate da, QDate a);
Frammento traDate(const QString &colonna, const IntervalloDate &d);
// The same as a further condition: " AND (...) ".
Frammento eTraDate(const QString &colonna, QDate da, QDate a);
Frammento eTraDate(const QString &colonna, const IntervalloDate &d);

// "(<colonna> BETWEEN ? AND ?)" on a text column holding customer codes,
// read as numbers.
Frammento intervalloClienti(const Dialect &d, const QString &colonna, const DbValue &da, const DbValue &a);
// The customer range of fields 0 and 1 on the work order's customer
// (" (KQ01_CLIENTE BETWEEN ? AND ?) ", the numbers the fields start with).
Frammento rangeClienti(const SelezioneStampa &sel, const Dialect &d);
// " AND (KQ01_CLIENTE BETWEEN ? AND ?) " only when "Da Cliente" (field 0)
// is filled: without it there is no customer condition at all.
Frammento seClienti(const SelezioneStampa &sel, const Dialect &d);
// The work-order range of fields 2 and 3, as texts: "(<colonna> BETWEEN ? AND ?) "
// and, after a condition, " AND (KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?) ".
// The range ends with the last code and that code with a blank after it.
// A range of the one work order an opener handed (dispoAperta) is that
// work order's rows alone.
Frammento intervalloDispo(const SelezioneStampa &sel, const QString &colonna = QStringLiteral("KQ01_COD_NUMERO_KQ02"));
Frammento rangeDispo(const SelezioneStampa &sel);

// The packing list is on a delivery note: its note's number is one above
// 0. A list not yet on a note, or freed of a deleted one, holds "0".
QString listaSuBolla(const Dialect &d);
// The day a piece left on a delivery note: the date of its packing list's
// note while the list is on one, else Null. A list whose note was deleted
// keeps the note's date with the number 0; its pieces have not left.
QString dataUscitaBolla(const Dialect &d);

// " AND KQ01_SezioneIva = ? " when field 107 holds a VAT section above 0.
Frammento sezioneIva(const SelezioneStampa &sel);

// How a typed text is compared with a column: contains (case-insensitive,
// "%" and "_" literal), equal, different; equal and different also take
// the value stored with one blank after it.
enum class Confronto { Contiene, Uguale, Diverso };
Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto c);
// " AND (<confronto>) " when the trimmed value holds something.
void aggiungiConfronto(Frammento &f, const Dialect &d, const QString &colonna, const QString &valore, Confronto c);
// " AND (<colonna> IN (?, ?)) " on the trimmed field and the field with one
// blank after it, when it is filled; " AND (<colonna> = ?) " on the number
// it starts with for a numeric column (the grade).
Frammento seUguale(const SelezioneStampa &sel, int indice, const QString &colonna, bool comeNumero = false);
// The operator of field 58, trimmed and upper-cased, matched against the
// trimmed, upper-cased column; nothing when the field is blank.
Frammento seOperatore(const SelezioneStampa &sel, const QString &colonna);
// " AND (KQ01_ARTICOLO >= ?) " when "Da articolo" (field 19) is filled.
Frammento daArticolo(const SelezioneStampa &sel);
// The comparison the article, design and colour filters use on a form:
// "Inverti sel.art." wins; else "uguale alla lettera" (full form) or always
// (reduced form) equal; else contains.
Confronto confrontoArticolo(const SelezioneStampa &sel, Profilo profilo);

// A builder's answer: its query, or the message that stops the run.
QueryStampa queryDa(const Frammento &f);
QueryStampa queryConErrore(const QString &errore);

} // namespace tz::stampe
