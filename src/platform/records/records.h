#pragma once
// Text records of the files the mill exchanges with accounting packages,
// other sites and customers: fixed-width records (every field at its column
// with its width) and delimited ones (fields in order, each followed, or
// not, by a separator). A record format is data, a table of fields: callers
// describe each file once and write and read it through that table.
//
// Writing never shapes a record by accident: a value that does not fit its
// field (a number with more digits than the width, a negative number in a
// zero-padded field whose format keeps no sign nor drops it, a text too long for a field that may not be cut, a
// line break, a character that Windows-1252 cannot hold, or the separator
// inside a field of a delimited record that it closes) refuses the record
// with a message naming the field and the record, rather than giving an
// empty or shifted field. A format may instead substitute a blank for the
// separator and "?" for the character (Formato::sostituisci): the record
// then stands and every change is listed for the caller to report.
//
// Files are Windows-1252 text with the line end of their profile, written
// whole through a temporary file renamed over the target: a reader sees the
// old file or the new one, never half of it. Appending copies the existing
// content into that temporary file first, so an appended run lands whole or
// not at all (the file is not opened in place: a failed or killed run would
// leave a half line there that the other side would read).
//
// Customers' files are read by the same layer: records/caricamento.h loads a
// file into numbered lines, records/lettura.h reads each line by the field
// table of its record kind.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QByteArray>
#include <QList>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz::records {

// ---- Field forms ---------------------------------------------------------
// The one implementation of the padded forms of fixed-width fields; the
// classic helpers of core/formattazione.h (CampoFisso, ZeriSinistra,
// ZeriSinistraValuta) are built on these.

// The text without blanks (spaces only) at both ends, padded on the right
// with blanks and cut to the width. Empty for a negative width.
QString campoFisso(const QString &text, int width);
// The same field appended to `out`, for a line built field by field
// without a string per field.
void accodaCampoFisso(QString &out, QStringView text, int width);
// The text with "0" in front up to the width; nullopt when it is longer
// than the width or the width is negative.
std::optional<QString> zeriSinistra(const QString &digits, int width);
// The absolute value in its shortest plain form: digits, and only when the
// value has a fraction the separator and its significant decimals ("150",
// "123.5", "0.25"); no thousands separator.
QString valutaAssoluta(Amount value, QChar separator = u'.');

// ---- Formats -------------------------------------------------------------

// What a field holds. The caller hands a value of that kind: Testo a text
// (Null writes as the empty text), Numero a whole number, Importo an amount
// (a whole number is taken too), Data a date (Null writes as the empty
// text).
enum class Tipo { Testo, Numero, Importo, Data };

// How the value is put into its field.
enum class Forma {
    // As it is: a text as given, a number in its plain form (an amount with
    // `separator` before its decimals), a date by `formatoData`. A
    // fixed-width field must then be exactly as wide as its value.
    Libera,
    // Text: trimmed, blanks on the right, cut to the width when `taglia`
    // allows it, else refused when longer.
    CampoFisso,
    // Whole number: its digits with "0" in front up to the width; refused
    // when negative (unless `senzaSegno`) or longer than the width.
    ZeriSinistra,
    // Amount: valutaAssoluta (with `separatore`) with "0" in front up to
    // the width; refused when negative (unless `senzaSegno`) or longer than
    // the width.
    ZeriSinistraValuta,
    // Amount as the pattern "###,##0.00" writes it: at least one whole
    // digit, "." between thousands, "," before exactly `decimali` decimals,
    // a half rounded away from zero, the sign in front ("1.234,50", "0,00",
    // "-3,20"); Null gives the empty field. Fixed width: blanks in front up
    // to the width, refused when longer.
    Migliaia,
};

struct Campo {
    QString nome;               // named in messages
    Tipo tipo = Tipo::Testo;
    Forma forma = Forma::Libera;
    // Fixed width: first column (from 1) and width. Delimited: unused.
    int inizio = 0;
    int larghezza = 0;
    // A literal field ("TESTATA"): written as it stands, no value taken;
    // reading checks it.
    std::optional<QString> costante = std::nullopt;
    bool taglia = false;        // CampoFisso: a longer text is cut, not refused
    // ZeriSinistra, ZeriSinistraValuta: the field's format has no sign and
    // writes the absolute value (a customer's layout that says so); without
    // it a negative value refuses the record.
    bool senzaSegno = false;
    QChar separatore = u'.';    // decimal separator of amounts
    QString formatoData = QStringLiteral("yyyyMMdd");
    // Delimited: the field is followed by the record's separator.
    bool chiusoDaSeparatore = true;
    // Migliaia: the decimals written.
    int decimali = 2;
    // Delimited: the last column (from 1) the field may reach; 0 for none.
    // Reading cuts the field there (what follows, its separator included,
    // is not looked for); writing refuses a field that would end beyond it.
    int ultimaColonna = 0;
};

// A field of a fixed-width table: name, first column, width, kind, form.
Campo campo(const QString &nome, int inizio, int larghezza, Tipo tipo = Tipo::Testo, Forma forma = Forma::Libera);
// The shapes the layouts' sheets give their fields:
// text trimmed, blanks on the right; with `taglia` a longer text is cut,
// else it refuses the record;
Campo campoTestoFisso(const QString &nome, int inizio, int larghezza, bool taglia = true);
// a text the writer shapes to exactly the width (a stretch of a customer's
// record, a number already laid out);
Campo campoEsatto(const QString &nome, int inizio, int larghezza);
// a whole number zero-padded, refused when negative or too wide;
Campo campoZeri(const QString &nome, int inizio, int larghezza);
// an amount zero-padded, its fraction (if any) after a ".";
Campo campoValuta(const QString &nome, int inizio, int larghezza);
// a date in `formato`;
Campo campoDataFissa(const QString &nome, int inizio, int larghezza, const QString &formato);
// a literal at its column.
Campo campoCostante(const QString &nome, int inizio, const QString &testo);

// Line ends: CR LF; LF; CR CR LF (some customers' intake wants it); none
// (records written back to back, e.g. a file of one record kind read by
// its length).
enum class FineRiga { CrLf, Lf, CrCrLf, Nessuna };

struct Formato {
    QString nome;               // the record's name, as messages give it
    QList<Campo> campi;
    // Delimited records: the separator; none for fixed-width records, whose
    // fields must lie next to each other from column 1 in table order.
    std::optional<QChar> separatore;
    // Values that hold the record's separator or a character Windows-1252
    // cannot hold: refused (false), or written with a blank in place of the
    // separator and "?" in place of the character (true), each change then
    // listed in Riga::avvisi so that it is reported, never silent.
    // Substituting covers every value, the last field of a delimited record
    // too (a reader that splits the line by the separator would find one
    // field more), and is done before the value is fitted to its width: the
    // blank is then trimmed, padded or cut like any other. Refusing covers
    // the fields the separator closes (and every value of a record with
    // `separatoreLetterale`); an unclosed last field then keeps the rest of
    // the line, as reading takes it.
    bool sostituisci = false;
    // Delimited records whose fields keep their widths (padded, zero-filled
    // or refused as in fixed-width records), each then followed by the
    // separator; `inizio` is not checked.
    bool larghezzeNeiDelimitati = false;
    // Fixed-width records whose fields are also parted by a literal
    // separator (";" constants between them): customers' readers split such
    // a line by that character as well as by column, so a value holding it
    // is treated as in a delimited record (refused, or written with a blank
    // and listed under `sostituisci`). The constants themselves stand.
    std::optional<QChar> separatoreLetterale = std::nullopt;
    // Delimited records a spreadsheet opens (a ";" file for Excel): each
    // text value of a Testo field that begins its cell and that the
    // spreadsheet would run as a formula is written as text, an apostrophe
    // in front (platform/cellafoglio.h); numbers and the format's constants
    // stand as they are.
    // Off where the customer's own format reads the file back as it is.
    bool perFoglio = false;
    // With perFoglio, where no customer's reader takes the file as it is:
    // each such text that fills its cell goes between double quotes, its
    // quotes doubled (foglio::cella: figures and empty texts stay bare).
    bool virgolette = false;
};

// Values by field name.
using Valori = QHash<QString, DbValue>;

// A composed record or the reason it was refused.
struct Riga {
    QString testo;              // without line end
    QString errore;             // empty when the record stands
    // The changes made to values (Formato::sostituisci), one line each.
    QStringList avvisi;
    bool ok() const { return errore.isEmpty(); }
};

// The record of the values; a missing value counts as Null.
Riga componi(const Formato &formato, const Valori &valori);
// The same with the values given field by field, in the order of the
// format's fields (a constant's place is not read; missing places count as
// Null): a writer of many records of one format hands them without naming
// each value.
Riga componiInOrdine(const Formato &formato, const QList<DbValue> &perCampo);

// The values of many records of one format set by field name, each name's
// place found once: a writer of thousands of records names its values as
// with Valori without a table of names for every record. A name the format
// lacks is set nowhere (as a name componi() does not read).
class ValoriInOrdine {
public:
    explicit ValoriInOrdine(const Formato &formato);
    // The place of the (first) field of that name, to set it at each record
    // with metti(); -1 when the format has no field of that name.
    qsizetype posto(const QString &nome) const;
    void metti(qsizetype posto, DbValue valore)
    {
        if (posto >= 0)
            m_valori[posto] = std::move(valore);
    }
    const QList<DbValue> &valori() const { return m_valori; }

private:
    const Formato &m_formato;
    QList<DbValue> m_valori;
};

// The values of one record read back by the format: Testo as the field's
// text (fixed width: trailing blanks removed), Numero and Importo as
// numbers (leading zeros allowed; an empty field is Null), Data by its
// format. nullopt with `errore` set when the line does not match (too
// short, a missing separator, a literal that differs, a number or date
// that does not read).
std::optional<Valori> leggi(const Formato &formato, const QString &riga, QString *errore = nullptr);

// Line end bytes of a profile.
QByteArray fineRiga(FineRiga f);
// The lines of a file's content (Windows-1252) split by the profile's line
// end; a last line without line end counts; no empty line after a final
// line end.
QStringList righe(const QByteArray &contenuto, FineRiga f);

// ---- Files ---------------------------------------------------------------

// Records gathered for one file, then written at once by salva(). The first
// refused record stops the file: salva() then writes nothing and errore()
// tells which record and field.
class FileRecord {
public:
    enum class Modo { Sostituisci, Accoda };
    FileRecord(QString percorso, FineRiga fine = FineRiga::CrLf, Modo modo = Modo::Sostituisci);

    // Adds the record; false (and nothing added) when it is refused.
    bool aggiungi(const Formato &formato, const Valori &valori);
    // The same for files that list every refused record instead of stopping
    // at the first: a refusal becomes an anomaly "<etichetta>: <reason>"
    // (etichetta names the piece), the next records are still tried, and
    // salva() writes nothing while there is one; errore() lists them all.
    bool aggiungi(const Formato &formato, const Valori &valori, const QString &etichetta);
    // The same with the values field by field (componiInOrdine).
    bool aggiungiInOrdine(const Formato &formato, const QList<DbValue> &perCampo, const QString &etichetta);
    QStringList anomalie() const { return m_anomalie; }
    // The changes made to values of records that stand
    // (Formato::sostituisci), as "<etichetta>: <change>": the file is
    // written and the caller reports them.
    QStringList sostituzioni() const { return m_sostituzioni; }
    // Writes the file through a temporary file renamed over it (appending:
    // the existing content first). False with errore() when a record was
    // refused or the file cannot be written; the old file then stays.
    bool salva();
    // After a successful salva(): puts the file back as it was before it
    // (the old content, or no file when there was none), when a later step
    // of the same work failed and this file must not keep its records.
    // Written the same safe way; false with errore() when that fails.
    bool ripristina();
    QString errore() const { return m_errore; }
    int contaRighe() const { return m_righe; }

private:
    bool accoda(const Riga &r, const QString &etichetta);

    QString m_percorso;
    FineRiga m_fine;
    Modo m_modo;
    QByteArray m_dati;
    QByteArray m_vecchio;        // the content before salva()
    bool m_esisteva = false;     // the file was there before salva()
    bool m_salvato = false;
    bool m_ripristinabile = true;
    QString m_errore;
    QStringList m_anomalie;
    QStringList m_sostituzioni;
    int m_righe = 0;
};

} // namespace tz::records
