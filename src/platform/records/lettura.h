#pragma once
// Reading customers' record files: the fields of a record kind as a table
// (name, first byte, width, how the field reads, trim, target column) and
// the test that tells a line of that kind. One reader cuts every field from
// the line's bytes by position (or splits a delimited line at its
// separator), decodes it from Windows-1252 and reads it by its kind.
//
// A field that does not read is an error naming the file, the line, the
// field, its positions and its text, e.g.
//   ordini.txt: riga 4, posizioni 160-167 (data consegna): "20261315" non è una data valida
// never a 0, a 01/01/1900 or a value silently cut short. What a blank field
// means (Null, 0 or an error) is the field's own rule.
//
// A fixed-width line shorter than a field reads that field as far as the
// line goes (empty beyond its end): the record kinds' minimum lengths are
// what turns short lines away.
//
// A line read as a record holds no control character: the C0 controls but
// TAB (codes 0 to 8 and 10 to 31) and DEL (127). The databases do not agree
// on them (PostgreSQL refuses a NUL in a text, SQLite stores it), and no
// customer means one in an order, so such a line refuses its whole file
// before anything is written, on every engine alike, naming the position
// of the character and the field that holds it, e.g.
//   ordini.txt: riga 4, posizione 112 (articolo): "ART<0>42" contiene un carattere di controllo (codice 0)
// The whole line counts, not only its fields: importers keep the record as
// it stands. Line ends never reach a line; the Ctrl-Z that ends an old DOS
// file (RigaCaricata::fineDos) stays at the end of the last line, as it
// always has.
#include "platform/records/caricamento.h"
#include "platform/records/records.h"
#include "platform/db/record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tz::records {

// How the text of a field becomes its value.
enum class Lettura {
    Testo,          // the decoded text (see Rifila)
    Intero,         // whole number: optional sign and digits, blanks around
    // Number in the plain form the classic Val() reads: blanks anywhere
    // ignored, optional sign, digits, "." as the decimal point. The whole
    // field must be that number: "12ab" and "250,75" are errors, not 12 or
    // 250.
    Val,
    // Number as the Italian regional settings read it (NullInValuta):
    // "," is the decimal comma and "." separates thousands, so "250,75" is
    // 250.75 and "0150000" is 150000.
    Valuta,
    // Dates: an impossible date (31/02, month 13) is an error; a field of
    // zeros only ("000000", "00000000") is how customers write "no date"
    // and reads as blank.
    DataGgMmAa,     // "ddmmyy", the year through the two-digit window
    DataAaaaMmGg,   // "yyyymmdd"
    DataAaMmGg,     // "yymmdd", the year through the two-digit window
    // "dd/mm/yyyy" (day and month of one or two digits; a two-digit year
    // goes through the window)
    DataBarre,
    DataGgMmAaaa,   // "ddmmyyyy"
    AnnoDueCifre,   // "yy": a whole four-digit year through the window
    Costante,       // a literal that the line must hold as it stands
};

// Two-digit years: 00-69 are 2000-2069, 70-99 are 1970-1999. Customers'
// files carry delivery-note and order dates of the last years and the
// next ones; a dyeing date before 1970 or after 2069 is not in sight.
inline constexpr int PrimoAnnoFinestra = 1970;
int annoDaDueCifre(int yy);

// Trim rule of text fields (blanks only: spaces).
enum class Rifila { No, Destra, Entrambi };

// What a blank field (spaces only, or past the end of a short line) gives.
enum class SeVuoto {
    Nullo,   // Null (a text field: the empty text)
    Zero,    // numbers: 0 (only where the format says so)
    Errore,  // an error: the field must be there
};

struct CampoLettura {
    QString nome;          // as messages name it ("data consegna")
    // Fixed width: first byte (from 1) and width in bytes. Delimited: the
    // field's place from 1 (`inizio`); `larghezza` unused.
    int inizio = 0;
    int larghezza = 0;
    Lettura lettura = Lettura::Testo;
    Rifila rifila = Rifila::No;
    SeVuoto seVuoto = SeVuoto::Nullo;
    // Val and Valuta: the value read is divided by this (metres sent in
    // hundredths: 100). The division is exact (four decimals).
    int divisore = 1;
    QString costante;      // Costante: the literal
    QString colonna;       // the column the value goes to (may be empty)
    // A layout's own rule for a field that, though not blank, holds no
    // value (a date with its year left blank): true reads it as blank.
    std::function<bool(const QString &)> vuotoSe;
};

// One kind of record of a file (a header, a piece line, ...): the test
// that tells its lines, and its fields.
struct Tracciato {
    QString nome;
    // The line test: the line holds one of `prefissi` at byte `posizione`
    // (none given: every line), and is longer than `piuLungaDi` bytes.
    QList<QByteArray> prefissi;
    int posizione = 1;
    int piuLungaDi = 0;
    QList<CampoLettura> campi;
    // Delimited records: the separator, the number of fields the line must
    // have, and whether the last field takes the rest of the line
    // (separators included). Without `ultimoPrendeResto` a line with more
    // fields than `numeroCampi` is an error too.
    std::optional<char> separatore;
    int numeroCampi = 0;
    bool ultimoPrendeResto = false;
    // The line may end with one separator after its last field (dropped).
    bool separatoreInFondo = false;

    bool accetta(QByteArrayView riga) const;
};

// Builders of the field tables.
// A text field (as it stands unless trimmed).
CampoLettura campoTesto(const QString &nome, int da, int larghezza, const QString &colonna = {},
                        Rifila rifila = Rifila::No);
// A number field; a blank field reads 0 unless told otherwise.
CampoLettura campoNumero(const QString &nome, int da, int larghezza, Lettura lettura, int divisore = 1,
                         SeVuoto seVuoto = SeVuoto::Zero, const QString &colonna = {});
// A date field (blank: no date).
CampoLettura campoData(const QString &nome, int da, int larghezza, Lettura lettura, const QString &colonna = {});

// The index in `tipi` of the first kind whose test the line passes; -1
// when none does.
int riconosci(const QList<Tracciato> &tipi, QByteArrayView riga);

// Where and why a line did not read.
struct ErroreLettura {
    QString file;
    int riga = 0;          // line number from 1
    QString campo;         // field name
    int da = 0, a = 0;     // byte positions from 1 (0: none, e.g. a missing separator)
    QString testo;         // the field's text as it stands
    QString motivo;        // what is wrong with it
    QString messaggio() const;
};

// The values of one line, in the order of its kind's fields.
class RecordLetto {
public:
    RecordLetto() = default;
    RecordLetto(QList<CampoLettura> campi, QList<DbValue> valori)
        : m_campi(std::move(campi)), m_valori(std::move(valori)) {}

    // The field's value by its name; Null when the kind has no such field.
    DbValue valore(QStringView nome) const;
    // By place in the kind's table (a literal holds its text).
    const DbValue &operator[](qsizetype i) const { return m_valori[i]; }
    qsizetype size() const { return m_valori.size(); }
    // By field name, the literals left out.
    Valori valori() const;
    // By target column, as the record writer takes them (fields without a
    // column left out).
    RecordValues colonne() const;

private:
    QList<CampoLettura> m_campi;   // shared with the kind's table, not copied
    QList<DbValue> m_valori;
};

// Reads a line by its kind. nullopt with `errore` filled when a field does
// not read (or a delimited line has not its number of fields).
std::optional<RecordLetto> leggiRecord(const Tracciato &tracciato, QByteArrayView riga, int numeroRiga,
                                       const QString &file, ErroreLettura *errore = nullptr);
// The same for a line as the loader gives it (its number and bytes).
std::optional<RecordLetto> leggiRecord(const Tracciato &tracciato, const RigaCaricata &riga,
                                       const QString &file, ErroreLettura *errore = nullptr);

// The index (from 0) of the first control character of a line (see above);
// -1 when it has none. With `fineDos` a Ctrl-Z as the line's last character
// is the file's end-of-file mark and passes.
qsizetype primoCarattereDiControllo(QByteArrayView riga, bool fineDos = false);
qsizetype primoCarattereDiControllo(QStringView riga, bool fineDos = false);
// The refusal of a line at such a character: `posizione` (from 1) in the
// line, inside the field `campo` whose text is `testoCampo` (the record
// kind's name and the whole line when no field holds it). The text is shown
// with each control character as "<code>".
ErroreLettura erroreCarattereDiControllo(const QString &file, int riga, const QString &campo, int posizione,
                                         const QString &testoCampo);

// The value of one field's text by its rules, or the reason it does not
// read (empty `motivo` on success). Exposed for the few special fields that
// importers cut by hand (grouping keys, continuation lines).
std::optional<DbValue> leggiCampo(const CampoLettura &campo, const QString &testo, QString *motivo);

} // namespace tz::records
