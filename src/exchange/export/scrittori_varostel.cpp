/*
 * Turns the pieces of one delivery note, and in two of the four layouts their defects, into text
 * files with one record per row, fixed-width or comma-separated. Each exporter checks its settings
 * or form fields, reads the pieces through xePezze, fills a map of named values per record and
 * appends it to an in-memory file object. The record formats hold positions, widths and constants,
 * so map keys must match the field names there. An EsitoEsportazione carries the first failure
 * back, and every failure found while reading returns before xeSalva, the single point where the
 * collected files are handed over for saving.
 */
#include "exchange/export/scrittori_varostel.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "workorders/statodispo.h"

#include <QFileInfo>
#include <algorithm>

namespace tz::esportazione {

using namespace Qt::StringLiterals;

namespace {

// ---- Field shapes of these layouts -----------------------------------------

records::Campo xeData(const QString &nome, int inizio, const QString &formato)
{
    // The width is the length of the pattern: "yyyyMMdd" takes 8 columns and "yyyy" takes 4. This
    // holds only for patterns whose output is as long as the pattern itself; one such as
    // "d/M/yyyy" would give dates of varying length and a wrong width.
    records::Campo c = records::campo(nome, inizio, int(formato.size()), records::Tipo::Data, records::Forma::Libera);
    c.formatoData = formato;
    return c;
}

// A field of the comma-separated layout: the value as it stands.
records::Campo xeLibero(const QString &nome, records::Tipo tipo = records::Tipo::Testo)
{
    // No start and no width are set, because in a separated layout the place of a field comes from
    // its order in the format's list.
    records::Campo c;
    c.nome = nome;
    c.tipo = tipo;
    c.forma = records::Forma::Libera;
    return c;
}

// Varostel's digits carry no sign: a negative length or allowance is
// written as its absolute value.
records::Campo xeZeri(const QString &nome, int inizio, int larghezza)
{
    // Everything but the sign follows campoZeri. The flag drops the sign, so -1.50 m, which
    // reaches the field as -150, is written with the digits of 150.
    records::Campo c = records::campoZeri(nome, inizio, larghezza);
    c.senzaSegno = true;
    return c;
}

// ---- Values ----------------------------------------------------------------

DbValue xeCol(const Riga &r, const char *colonna)
{
    return r.value(QString::fromLatin1(colonna));
}

// Used for names, codes and labels. Where a null must be told apart from an empty text, as with
// the grade in esportaVarostel, read the column with xeCol instead and test isNull() first.
QString xeTestoCol(const Riga &r, const char *colonna)
{
    return NullInTesto(xeCol(r, colonna));
}

// The amount × 100 made whole, halves to the even neighbour: metres in
// centimetres, weights in hundredths.
DbValue xeCentesimi(Amount a)
{
    // 12.34 gives 1234. A half goes to the even side: 0.125 becomes 12.5 and then 12, while 0.135
    // becomes 13.5 and then 14. The result is a whole number, so the fixed-width fields get digits
    // with no decimal point.
    return DbValue(static_cast<long long>((a * Amount(100)).toInteger(Rounding::HalfEven)));
}

DbValue xeCentesimiCol(const Riga &r, const char *colonna)
{
    return xeCentesimi(NullInValuta(xeCol(r, colonna)));
}

DbValue xeInteroCol(const Riga &r, const char *colonna)
{
    return DbValue(static_cast<long long>(NullInIntero(xeCol(r, colonna))));
}

// The value stays a date and the field's own pattern turns it into text. That is why one column
// can feed both a "yyyyMMdd" field and a "yyyy" field.
DbValue xeDataCol(const Riga &r, const char *colonna)
{
    return DbValue(NullInData(xeCol(r, colonna)));
}

// Names the piece in the anomalies of its records.
QString xeEtichetta(const Riga &p)
{
    // Both values go into a single arg() call, which replaces the two markers in one pass; a "%2"
    // inside the first value is therefore not taken for a marker.
    return u"Pezza %1/%2"_s.arg(xeTestoCol(p, "KQ02_COD_NUMERO_KQ01"), xeTestoCol(p, "KQ02_COD_PROG"));
}

// The pieces of the delivery note; nullopt when they cannot be read (`e`
// then holds the failure). A note without pieces gives the layout's files,
// empty.
std::optional<QList<Riga>> xePezze(const DatiEsportazione &d, const QString &connessione, EsitoEsportazione &e,
                                   OrdinePezze ordine = OrdinePezze::Modulo)
{
    QString errore;
    auto pezze = pezzeDellaBolla(connessione, d.bolla, d.anno, ordine, &errore);
    if (!pezze) {
        // The error text goes in last on purpose: chained arg() calls search the whole string
        // again, so a "%1" inside a database message would be replaced if another arg() followed
        // it.
        e.errore = u"Lettura delle pezze del DDT %1/%2 non riuscita: %3"_s.arg(d.bolla).arg(d.anno).arg(errore);
        return std::nullopt;
    }
    return pezze;
}

// Reads the defects of one piece, found by work order number and progressive. On failure it fills
// `e.errore` with the piece's label and returns nullopt, and the caller must stop there; an empty
// list is a normal answer for a piece without defects.
std::optional<QList<Riga>> xeDifetti(const Riga &p, const QString &connessione, EsitoEsportazione &e)
{
    QString errore;
    auto difetti = difettiAttivi(connessione, testoComeSalvato(xeCol(p, "KQ02_COD_NUMERO_KQ01")),
                                 xeCol(p, "KQ02_COD_PROG"), &errore);
    if (!difetti)
        e.errore = u"%1: lettura dei difetti non riuscita: %2"_s.arg(xeEtichetta(p), errore);
    return difetti;
}

// Starts from a new result, so nothing the caller has put in its own `e` is carried over. Call it
// once, after the last record has been added.
EsitoEsportazione xeSalva(FileEsportazione &files)
{
    EsitoEsportazione e;
    salvaEsportazione(files, e);
    return e;
}

// ---- Varostel ---------------------------------------------------------------

const records::Formato &xeVarostelPezza()
{
    // Built on the first call and shared by all later ones, so it must stay constant. Positions
    // count from 1 and the fields touch each other without gaps up to column 210: the constant at
    // 129 is 47 characters long and ends at 175, just before the field at 176. Changing a width or
    // a constant's length means moving every field after it.
    static const records::Formato f{u"Varostel pezza (PZF)"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"PZF"_s),
                               records::campoCostante(u"operazione"_s, 4, u"I"_s),
                               records::campoEsatto(u"origine 5-45"_s, 5, 41),
                               records::campoCostante(u"fisso"_s, 46, u"      000000"_s),
                               xeZeri(u"metri lordi"_s, 58, 6),
                               records::campoTestoFisso(u"scelta"_s, 64, 1),
                               xeZeri(u"bonifico"_s, 65, 6),
                               xeZeri(u"metri scarto"_s, 71, 6),
                               records::campoTestoFisso(u"commento"_s, 77, 30),
                               records::campoTestoFisso(u"misura"_s, 107, 2),
                               xeZeri(u"bonifico (ripetuto)"_s, 109, 6),
                               xeZeri(u"numero difetti"_s, 115, 3),
                               records::campoCostante(u"fisso WJ"_s, 118, u"WJ "_s),
                               xeData(u"data controllo"_s, 121, u"yyyyMMdd"_s),
                               records::campoCostante(u"fisso cliente"_s, 129,
                                          u"00000000000000000000000000000000   VAROSTEL  00"_s),
                               xeZeri(u"altezza misurata"_s, 176, 7),
                               xeZeri(u"altezza totale"_s, 183, 7),
                               xeZeri(u"numero DDT"_s, 190, 7),
                               xeData(u"data DDT"_s, 197, u"yyyyMMdd"_s),
                               records::campoTestoFisso(u"disposizione"_s, 205, 6),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xeVarostelScarto()
{
    // 48 columns in all. The constant at 23 has 13 characters and fills columns 23 to 35, up to
    // the length at 36. Six digits of centimetres hold at most 9999.99 m.
    static const records::Formato f{u"Varostel scarto (SCA)"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"SCA"_s),
                               records::campoCostante(u"operazione"_s, 4, u"I"_s),
                               records::campoEsatto(u"origine 5-22"_s, 5, 18),
                               records::campoCostante(u"fisso"_s, 23, u"0000100000000"_s),
                               xeZeri(u"metri lordi"_s, 36, 6),
                               records::campoCostante(u"spazio"_s, 42, u" "_s),
                               xeZeri(u"metri lordi (ripetuti)"_s, 43, 6),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xeVarostelDifetto()
{
    // 46 columns in all, the last a fixed blank. The 9 origin characters are the beginning of the
    // 41 copied into the piece record, so a defect carries the same opening characters as its
    // piece.
    static const records::Formato f{u"Varostel difetto (DFF)"_s,
                           {
                               records::campoCostante(u"tipo record"_s, 1, u"DFF"_s),
                               records::campoCostante(u"operazione"_s, 4, u"I"_s),
                               records::campoEsatto(u"origine 5-13"_s, 5, 9),
                               xeZeri(u"progressivo difetto"_s, 14, 5),
                               records::campoTestoFisso(u"codice difetto"_s, 19, 2),
                               xeZeri(u"da metri"_s, 21, 6),
                               xeZeri(u"a metri"_s, 27, 6),
                               records::campoTestoFisso(u"dimensione"_s, 33, 1),
                               xeZeri(u"bonifico difetto"_s, 34, 6),
                               xeZeri(u"bonifico difetto (ripetuto)"_s, 40, 6),
                               records::campoCostante(u"spazio"_s, 46, u" "_s),
                           },
                           std::nullopt};
    return f;
}

// Characters `da` to `a` (from 1) of the origin record padded to 999.
QString xeOrigine(const QString &origine, int da, int a)
{
    // Both ends are included, hence the + 1: 5 to 45 becomes mid(4, 41), the 41 characters its
    // field declares. The padding to 999 matters, since mid() on a shorter record would return
    // fewer characters than the field's width.
    return origine.mid(da - 1, a - da + 1);
}

} // namespace

// Writes three files: one PZF record for each piece, one SCA record for each piece of grade "9",
// and one DFF record for each defect. The customer code is checked before the database is read, so
// a bad setting stops the run early.
EsitoEsportazione esportaVarostel(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione e;
    // The customer code begins the file names; without it they are the
    // delivery note's number alone. A code that would leave the export
    // folder writes nothing.
    const std::optional<QString> letto =
        impostazioneTracciato(pathZeriradIni(), u"Varie"_s, u"CodVarostel"_s, &e.errore);
    if (!letto)
        return e;
    // An unreadable setting has already returned above; a blank one is allowed and simply leaves
    // the prefix out.
    const QString codice = letto->trimmed();
    QString messaggio;
    // The code becomes part of three file names, so it has to pass nomeSicuro before any path is
    // built from it.
    if (!codice.isEmpty() && !nomeSicuro(codice, &messaggio)) {
        e.errore = u"Codice cliente Varostel ([Varie] CodVarostel di zerirad.ini) non valido. "_s + messaggio;
        return e;
    }
    const auto pezze = xePezze(dati, connessione, e);
    if (!pezze)
        return e;

    // Zeros are put in front and the last seven digits kept: note 45 gives "0000045", so with code
    // "AB" the pieces file is AB0000045_PZF.txt. A number of eight digits loses its first one.
    const QString radice = codice + (u"000000000"_s + QString::number(dati.bolla)).right(7);
    FileEsportazione files;
    // The three references stay in use through the whole loop, while further files are added to
    // `files`; file() must therefore return references that later calls do not invalidate. All
    // three files are registered before the loop, so a note without scrap or defects still has its
    // SCA and DFF files.
    records::FileRecord &filePezze = files.file(percorsoFile(radice + u"_PZF.txt"_s));
    records::FileRecord &fileScarti = files.file(percorsoFile(radice + u"_SCA.txt"_s));
    records::FileRecord &fileDifetti = files.file(percorsoFile(radice + u"_DFF.txt"_s));

    for (const Riga &p : *pezze) {
        const QString etichetta = xeEtichetta(p);
        // The customer's record as the import stored it, never trimmed on
        // the left: its fields are taken back by position.
        const QString origine =
            origineDellaPezza(connessione, testoComeSalvato(xeCol(p, "KQ01_COD_NUMERO_KQ02")),
                              xeTestoCol(p, "KQ02_NUMPEZCLI"))
                .leftJustified(999, u' ', true);

        // Kept as the raw value and not as text, because a null grade is handled differently from
        // a filled one when the scrap length is set below.
        const DbValue scelta = xeCol(p, "KQ02_SCELTA");
        const bool scarto = NullInTesto(scelta) == u"9"_s;
        const DbValue lordi = xeCentesimiCol(p, "KQ02_MT_LORDI");
        const DbValue bonifico = xeCentesimiCol(p, "KQ02_BONIFICO");
        // The count is the sum of four counters stored on the piece, not the number of defect rows
        // read further down, so the two can differ.
        const Amount numeroDifetti = NullInValuta(xeCol(p, "KQ02_NUMDIFP")) + NullInValuta(xeCol(p, "KQ02_NUMDIFM"))
                                     + NullInValuta(xeCol(p, "KQ02_NUMDIFG")) + NullInValuta(xeCol(p, "KQ02_NUMDIFS"));
        // The constant fields of the format ("PZF", "I" and the fixed blocks) get no entry here,
        // since their text is part of the format.
        records::Valori v;
        v[u"origine 5-45"_s] = xeOrigine(origine, 5, 45);
        v[u"metri lordi"_s] = lordi;
        v[u"scelta"_s] = NullInTesto(scelta);
        v[u"bonifico"_s] = bonifico;
        // A piece without grade counts its length as scrap too, as the
        // customer's intake has always received it; it gets no scrap record.
        v[u"metri scarto"_s] = scarto || scelta.isNull() ? lordi : DbValue(0LL);
        v[u"commento"_s] = xeTestoCol(p, "KQ02_COMMENTO");
        v[u"misura"_s] = xeTestoCol(p, "KQ02_RP1");
        v[u"bonifico (ripetuto)"_s] = bonifico;
        v[u"numero difetti"_s] = static_cast<long long>(numeroDifetti.toInteger(Rounding::HalfEven));
        v[u"data controllo"_s] = xeDataCol(p, "KQ02_DATA_LAV");
        v[u"altezza misurata"_s] = static_cast<long long>(misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s));
        v[u"altezza totale"_s] = static_cast<long long>(misuraDellaPezza(p, u"KQ02_alttotril"_s));
        // The note number comes from the request, while the note's date comes from the piece's
        // row.
        v[u"numero DDT"_s] = static_cast<long long>(dati.bolla);
        v[u"data DDT"_s] = xeDataCol(p, "KQ04_DATA_B");
        // Only the last six characters fit the field: work order "2500123" is written as "500123".
        v[u"disposizione"_s] = xeTestoCol(p, "KQ02_COD_NUMERO_KQ01").right(6);
        filePezze.aggiungi(xeVarostelPezza(), v, etichetta);

        if (scarto) {
            records::Valori s;
            s[u"origine 5-22"_s] = xeOrigine(origine, 5, 22);
            s[u"metri lordi"_s] = lordi;
            s[u"metri lordi (ripetuti)"_s] = lordi;
            fileScarti.aggiungi(xeVarostelScarto(), s, etichetta);
        }

        const auto difetti = xeDifetti(p, connessione, e);
        if (!difetti)
            return e;
        // Declared inside the piece loop, so numbering starts again at 1 for each piece and
        // follows the order in which difettiAttivi returns the rows.
        long long progressivo = 0;
        for (const Riga &dif : *difetti) {
            const QString dimensione = xeTestoCol(dif, "KQ03_DIMENSIONE");
            const DbValue bonificoDifetto = xeCentesimiCol(dif, "KQ03_BONIFICO");
            records::Valori r;
            r[u"origine 5-13"_s] = xeOrigine(origine, 5, 13);
            r[u"progressivo difetto"_s] = ++progressivo;
            // The field has two columns and takes the end of the code: "012" is written as "12".
            r[u"codice difetto"_s] = xeTestoCol(dif, "KQ03_DIFETTO_KQ08").right(2);
            r[u"da metri"_s] = xeCentesimiCol(dif, "KQ03_DA_METRI");
            r[u"a metri"_s] = xeCentesimiCol(dif, "KQ03_A_METRI");
            // "p" is the same small size as "P", as the station counts it.
            r[u"dimensione"_s] = dimensione.toUpper() == u"P"_s ? u"L"_s : dimensione;
            r[u"bonifico difetto"_s] = bonificoDifetto;
            r[u"bonifico difetto (ripetuto)"_s] = bonificoDifetto;
            fileDifetti.aggiungi(xeVarostelDifetto(), r, etichetta);
        }
    }
    return xeSalva(files);
}

// ---- Vandoro -----------------------------------------------------------------

namespace {

const records::Formato &xeVandoroPezza()
{
    // 117 columns in all. "data DDT" and "anno DDT" are filled from the same date and differ only
    // in their pattern. The measured and total heights have three digits here, against seven in
    // the Varostel record.
    static const records::Formato f{u"Vandoro pezza"_s,
                           {
                               records::campoTestoFisso(u"codice flusso"_s, 1, 4),
                               records::campoTestoFisso(u"bagno"_s, 5, 6),
                               records::campoTestoFisso(u"numero pezza"_s, 11, 8),
                               records::campoTestoFisso(u"colore"_s, 19, 15),
                               records::campoTestoFisso(u"scarto"_s, 34, 2),
                               xeZeri(u"peso netto"_s, 36, 7),
                               xeZeri(u"metri lordi"_s, 43, 7),
                               xeZeri(u"metri lordi meno bonifico"_s, 50, 7),
                               records::campoTestoFisso(u"disposizione"_s, 57, 8),
                               records::campoTestoFisso(u"numero DDT"_s, 65, 6),
                               xeData(u"data DDT"_s, 71, u"yyyyMMdd"_s),
                               records::campoTestoFisso(u"ordine cliente"_s, 79, 6),
                               xeData(u"anno DDT"_s, 85, u"yyyy"_s),
                               records::campoTestoFisso(u"pezza cliente"_s, 89, 11),
                               xeZeri(u"altezza misurata"_s, 100, 3),
                               xeZeri(u"altezza totale"_s, 103, 3),
                               records::campoTestoFisso(u"pezza cliente (ripetuta)"_s, 106, 11),
                               records::campoTestoFisso(u"stato disposizione"_s, 117, 1),
                           },
                           std::nullopt};
    return f;
}

const records::Formato &xeVandoroDifetto()
{
    // 40 columns in all. The allowance has five digits, one fewer than the two positions before
    // it, so it holds at most 999.99. Piece number and customer piece number have the same widths,
    // 8 and 11, as in the piece record, so both files show them alike.
    static const records::Formato f{u"Vandoro difetto"_s,
                           {
                               records::campoTestoFisso(u"codice difetto"_s, 1, 3),
                               records::campoTestoFisso(u"numero pezza"_s, 4, 8),
                               records::campoTestoFisso(u"pezza cliente"_s, 12, 11),
                               xeZeri(u"da metri"_s, 23, 6),
                               xeZeri(u"a metri"_s, 29, 6),
                               xeZeri(u"bonifico difetto"_s, 35, 5),
                               records::campoTestoFisso(u"dimensione"_s, 40, 1),
                           },
                           std::nullopt};
    return f;
}

// The path of a file-name field of the form; empty with `e.errore` when
// the field is empty.
QString xeFileDaCampo(const QString &campo, const QString &etichetta, EsitoEsportazione &e)
{
    // A field holding only blanks counts as empty. The caller recognises the failure by the empty
    // path returned, so the message must be set before returning.
    if (campo.trimmed().isEmpty()) {
        e.errore = u"Indicare il nome del file \"%1\"."_s.arg(etichetta);
        return {};
    }
    return percorsoFile(campo);
}

} // namespace

// Writes one file of pieces and one of defects, at the paths typed in the first two form fields.
// Both names are checked, and compared with each other as absolute paths, before the database is
// read; two different spellings such as "a.txt" and "./a.txt" are thus seen as one file.
EsitoEsportazione esportaVandoro(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione e;
    const QString percorsoPezze = xeFileDaCampo(dati.campi[0], u"Pezze in Bolla"_s, e);
    if (percorsoPezze.isEmpty())
        return e;
    const QString percorsoDifetti = xeFileDaCampo(dati.campi[1], u"Difetti delle pezze"_s, e);
    if (percorsoDifetti.isEmpty())
        return e;
    // One file for both kinds would mix records of two lengths.
    if (QFileInfo(percorsoPezze).absoluteFilePath() == QFileInfo(percorsoDifetti).absoluteFilePath()) {
        e.errore = u"I file \"Pezze in Bolla\" e \"Difetti delle pezze\" devono essere diversi (%1)."_s.arg(
            percorsoPezze);
        return e;
    }
    const auto pezze = xePezze(dati, connessione, e);
    if (!pezze)
        return e;

    FileEsportazione files;
    records::FileRecord &filePezze = files.file(percorsoPezze);
    records::FileRecord &fileDifetti = files.file(percorsoDifetti);
    for (const Riga &p : *pezze) {
        const QString etichetta = xeEtichetta(p);
        // These two values are read once and written both in the piece record and in each of its
        // defect records; they are what ties a defect to its piece in the other file.
        const QString numeroPezza = xeTestoCol(p, "KQ02_NUM_PEZZA");
        const QString pezzaCliente = xeTestoCol(p, "KQ02_NUMPEZCLI");
        const Amount lordi = NullInValuta(xeCol(p, "KQ02_MT_LORDI"));
        records::Valori v;
        v[u"codice flusso"_s] = dati.param[0];
        v[u"bagno"_s] = xeTestoCol(p, "KQ02_BAGNO");
        v[u"numero pezza"_s] = numeroPezza;
        v[u"colore"_s] = xeTestoCol(p, "KQ01_COLORE");
        // Progressives from 9000 on are scrap pieces.
        v[u"scarto"_s] = NullInIntero(xeCol(p, "KQ02_COD_PROG")) >= 9000 ? u"RS"_s : QString();
        v[u"peso netto"_s] = xeCentesimiCol(p, "KQ02_PESO_NETTO");
        v[u"metri lordi"_s] = xeCentesimi(lordi);
        // A piece never measured has no net length, not its allowance as one.
        v[u"metri lordi meno bonifico"_s] = xeCentesimi(metriNettiDellaPezza(p));
        // Takes four characters from the fourth on: work order "2500123" gives "0123". The field
        // is eight columns wide, so it is never filled completely.
        v[u"disposizione"_s] = xeTestoCol(p, "KQ01_COD_NUMERO_KQ02").mid(3, 4);
        // The note's number by value, as its lists are found: a list that
        // keeps it as "0045" is on note 45, and the record names note 45.
        v[u"numero DDT"_s] = QString::number(NullInIntero(xeCol(p, "KQ04_N_BOLLA")));
        v[u"data DDT"_s] = xeDataCol(p, "KQ04_DATA_B");
        v[u"ordine cliente"_s] = xeTestoCol(p, "KQ01_ORDINE");
        v[u"anno DDT"_s] = xeDataCol(p, "KQ04_DATA_B");
        v[u"pezza cliente"_s] = pezzaCliente;
        v[u"altezza misurata"_s] = static_cast<long long>(misuraDellaPezza(p, u"KQ02_ALTEZZA_P"_s));
        v[u"altezza totale"_s] = static_cast<long long>(misuraDellaPezza(p, u"KQ02_alttotril"_s));
        v[u"pezza cliente (ripetuta)"_s] = pezzaCliente;
        // Open in any case, as the column compares.
        v[u"stato disposizione"_s] = letteraStato(xeCol(p, "KQ01_STATO")) == statodispo::Aperta ? QString() : u"S"_s;
        filePezze.aggiungi(xeVandoroPezza(), v, etichetta);

        // A failed read leaves the function here, before xeSalva is reached, even if earlier
        // pieces have already been added to the two files.
        const auto difetti = xeDifetti(p, connessione, e);
        if (!difetti)
            return e;
        for (const Riga &dif : *difetti) {
            records::Valori r;
            r[u"codice difetto"_s] = xeTestoCol(dif, "KQ03_DIFETTO_KQ08");
            r[u"numero pezza"_s] = numeroPezza;
            r[u"pezza cliente"_s] = pezzaCliente;
            r[u"da metri"_s] = xeCentesimiCol(dif, "KQ03_DA_METRI");
            r[u"a metri"_s] = xeCentesimiCol(dif, "KQ03_A_METRI");
            r[u"bonifico difetto"_s] = xeCentesimiCol(dif, "KQ03_BONIFICO");
            r[u"dimensione"_s] = xeTestoCol(dif, "KQ03_DIMENSIONE");
            fileDifetti.aggiungi(xeVandoroDifetto(), r, etichetta);
        }
    }
    return xeSalva(files);
}

// ---- Nuvra ---------------------------------------------------------------------

namespace {

const records::Formato &xeNuvraRiga()
{
    // The order of this list is the order of the columns in the file; the order in which
    // esportaNuvra fills its map does not matter. The date is declared as plain text because the
    // caller formats it beforehand.
    static const records::Formato f{u"Nuvra pezza"_s,
                           {
                               xeLibero(u"ordine cliente"_s),
                               xeLibero(u"riferimento ordine"_s),
                               xeLibero(u"numero DDT"_s),
                               xeLibero(u"data DDT"_s),
                               xeLibero(u"disposizione e pezza"_s),
                               xeLibero(u"pezza cliente"_s),
                               xeLibero(u"pezza tessitura"_s),
                               xeLibero(u"altezza misurata"_s),
                               xeLibero(u"metri dichiarati"_s, records::Tipo::Importo),
                               xeLibero(u"metri lordi"_s, records::Tipo::Importo),
                               xeLibero(u"bonifico"_s, records::Tipo::Importo),
                               xeLibero(u"bagno"_s),
                               xeLibero(u"peso al metro lineare"_s, records::Tipo::Numero),
                               xeLibero(u"peso al metro quadro"_s, records::Tipo::Numero),
                               xeLibero(u"pannello"_s),
                               xeLibero(u"scelta"_s),
                           },
                           u',',
                           // A comma inside a value becomes a blank and is listed.
                           true};
    return f;
}

const records::Formato &xeNuvraNonCommerciale()
{
    // 147 columns in all. Lengths have nine digits here, and the measured height is a text field,
    // so it is copied as text and not turned into hundredths.
    static const records::Formato f{u"Nuvra non commerciale"_s,
                           {
                               records::campoTestoFisso(u"disegno cliente"_s, 1, 1),
                               records::campoTestoFisso(u"articolo"_s, 2, 8),
                               records::campoTestoFisso(u"disegno"_s, 10, 6),
                               records::campoTestoFisso(u"colore cliente"_s, 16, 6),
                               records::campoTestoFisso(u"colore"_s, 22, 6),
                               xeZeri(u"metri lordi"_s, 28, 9),
                               xeZeri(u"metri lordi (ripetuti)"_s, 37, 9),
                               xeData(u"data DDT"_s, 46, u"yyyyMMdd"_s),
                               xeZeri(u"numero DDT"_s, 54, 10),
                               records::campoTestoFisso(u"riferimento ordine"_s, 64, 6),
                               xeZeri(u"riferimento cliente"_s, 70, 2),
                               records::campoTestoFisso(u"pezza cliente"_s, 72, 9),
                               records::campoTestoFisso(u"altezza misurata"_s, 81, 10),
                               xeZeri(u"bonifico"_s, 91, 9),
                               xeZeri(u"rapporto"_s, 100, 9),
                               xeZeri(u"bagno"_s, 109, 9),
                               records::campoTestoFisso(u"pezza tessitura"_s, 118, 30),
                           },
                           std::nullopt};
    return f;
}

// The amount × 100 as a plain number: digits, "." before a fraction that
// remains, the sign kept. The point, not the regional comma: a comma would
// split the field in two for the customer's reader.
DbValue xeCentoVolte(const Riga &r, const char *colonna)
{
    // Unlike xeCentesimi this does not round: 12.34 gives 1234, but 12.345 gives 1234.5 and keeps
    // its fraction.
    return DbValue(NullInValuta(xeCol(r, colonna)) * Amount(100));
}

// Work order without its two-character year, read as a number (leading
// zeros drop out), "-", the piece's progressive: "2500123" and 5 give "123-5".
QString xeDisposizionePezza(const Riga &p)
{
    // mid(2) drops the year and reading a number drops the zeros: "2500123" becomes "00123", then
    // 123. The cast to a whole number keeps QString::number from writing a fraction or an
    // exponent.
    const double numero = regional::leadingNumber(xeTestoCol(p, "KQ02_COD_NUMERO_KQ01").mid(2));
    return QString::number(static_cast<long long>(numero)) + u'-' + xeTestoCol(p, "KQ02_COD_PROG");
}

// "1" gives T and "2" gives R. S takes whatever is left: the scrap grade "9", an empty grade, and
// also a value with extra blanks, since the comparison is exact.
QString xeLetteraScelta(const QString &scelta)
{
    if (scelta == u"1"_s)
        return u"T"_s;
    if (scelta == u"2"_s)
        return u"R"_s;
    return u"S"_s;
}

// The pieces in grade order, or nullopt (see xePezze).
std::optional<QList<Riga>> xePezzePerScelta(const DatiEsportazione &d, const QString &connessione,
                                             EsitoEsportazione &e)
{
    return xePezze(d, connessione, e, OrdinePezze::Scelta);
}

} // namespace

// Writes one comma-separated file with a row for each piece, in grade order. The pieces are found
// by the note number of the request; the number typed in the third form field changes only the
// file name and the third column.
EsitoEsportazione esportaNuvra(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione e;
    const auto pezze = xePezzePerScelta(dati, connessione, e);
    if (!pezze)
        return e;
    // The number as typed, trimmed (a leading zero stays), in the file name
    // and in the third field; it names a file, so it must be a plain name.
    const QString digitato = dati.campi[2].trimmed();
    // With the field left blank, the note's own number is used. A typed "0045" stays "0045" in
    // both places, while the number 45 would give "45".
    const QString numeroBolla = digitato.isEmpty() ? QString::number(dati.bolla) : digitato;
    // nomeSicuro puts its message straight into `e.errore`, so the result can be returned as it
    // is.
    if (!nomeSicuro(numeroBolla, &e.errore))
        return e;
    const std::optional<QString> cartella = impostazioneTracciato(pathZeriradIni(), u"Varie"_s, u"NuvraExp"_s, &e.errore);
    if (!cartella)
        return e;
    FileEsportazione files;
    // The setting is joined to the number as it stands and no separator is added: "exp/" and 45
    // give "exp/45.csv", while "exp" gives "exp45.csv".
    records::FileRecord &file = files.file(percorsoFile(cartella->trimmed() + numeroBolla + u".csv"_s));
    for (const Riga &p : *pezze) {
        records::Valori v;
        v[u"ordine cliente"_s] = xeTestoCol(p, "KQ01_ORDINE");
        v[u"riferimento ordine"_s] = xeTestoCol(p, "KQ01_DISPOCLI");
        v[u"numero DDT"_s] = numeroBolla;
        // Formatted here because the field has no pattern of its own. An invalid date becomes an
        // empty text and leaves the column blank.
        v[u"data DDT"_s] = NullInData(xeCol(p, "KQ04_DATA_B")).toString(u"yyyyMMdd"_s);
        v[u"disposizione e pezza"_s] = xeDisposizionePezza(p);
        v[u"pezza cliente"_s] = xeTestoCol(p, "KQ02_NUMPEZCLI");
        v[u"pezza tessitura"_s] = xeTestoCol(p, "KQ02_PZTESSI");
        v[u"altezza misurata"_s] = xeTestoCol(p, "KQ02_ALTEZZA_P");
        v[u"metri dichiarati"_s] = xeCentoVolte(p, "KQ02_MT_DICHIAR");
        v[u"metri lordi"_s] = xeCentoVolte(p, "KQ02_MT_LORDI");
        v[u"bonifico"_s] = xeCentoVolte(p, "KQ02_BONIFICO");
        v[u"bagno"_s] = xeTestoCol(p, "KQ02_BAGNO");
        // The two weights are not multiplied by 100 as the lengths are: they are rounded to whole
        // units, halves to the even side, so 250.5 is written as 250 and 251.5 as 252.
        v[u"peso al metro lineare"_s] =
            static_cast<long long>(NullInValuta(xeCol(p, "KQ02_PESOMTL")).toInteger(Rounding::HalfEven));
        v[u"peso al metro quadro"_s] =
            static_cast<long long>(NullInValuta(xeCol(p, "KQ02_PESOMTQ")).toInteger(Rounding::HalfEven));
        v[u"pannello"_s] = xeTestoCol(p, "KQ02_PANNELLO");
        v[u"scelta"_s] = xeLetteraScelta(xeTestoCol(p, "KQ02_SCELTA"));
        file.aggiungi(xeNuvraRiga(), v, xeEtichetta(p));
    }
    // `file` is read again after the save, so `files` must still be alive and keep its records.
    // The list of replaced commas is added to the warnings only when the save succeeded; a failed
    // run reports its own error without them.
    EsitoEsportazione fatto = xeSalva(files);
    if (fatto.ok)
        fatto.avvisi += file.sostituzioni();
    return fatto;
}

// Writes one fixed-width record for each piece, in grade order. All the pieces of the note go in,
// whatever their grade, since nothing here filters them.
EsitoEsportazione esportaNuvraNonCommerciale(const DatiEsportazione &dati, const QString &connessione)
{
    EsitoEsportazione e;
    const auto pezze = xePezzePerScelta(dati, connessione, e);
    if (!pezze)
        return e;
    const std::optional<QString> cartella =
        impostazioneTracciato(pathZeriradIni(), u"Varie"_s, u"NuvraExpNC"_s, &e.errore);
    if (!cartella)
        return e;
    FileEsportazione files;
    // The file name is fixed and does not contain the note number, so runs for different notes use
    // the same path as long as the setting stays the same. As in esportaNuvra, the setting needs
    // its own closing separator to act as a folder.
    records::FileRecord &file = files.file(percorsoFile(cartella->trimmed() + u"STOIN00F.txt"_s));
    for (const Riga &p : *pezze) {
        // Converted once and used for both length fields, which must show the same figure.
        const DbValue lordi = xeCentesimiCol(p, "KQ02_MT_LORDI");
        records::Valori v;
        v[u"disegno cliente"_s] = xeTestoCol(p, "KQ01_DISCLI");
        v[u"articolo"_s] = xeTestoCol(p, "KQ01_ARTICOLO");
        v[u"disegno"_s] = xeTestoCol(p, "KQ01_DISEGNO");
        v[u"colore cliente"_s] = xeTestoCol(p, "KQ01_COLOCLI");
        v[u"colore"_s] = xeTestoCol(p, "KQ01_COLORE");
        v[u"metri lordi"_s] = lordi;
        v[u"metri lordi (ripetuti)"_s] = lordi;
        v[u"data DDT"_s] = xeDataCol(p, "KQ04_DATA_B");
        v[u"numero DDT"_s] = static_cast<long long>(dati.bolla);
        v[u"riferimento ordine"_s] = xeTestoCol(p, "KQ01_DISPOCLI");
        v[u"riferimento cliente"_s] = xeInteroCol(p, "KQ01_RD1");
        v[u"pezza cliente"_s] = xeTestoCol(p, "KQ02_NUMPEZCLI");
        v[u"altezza misurata"_s] = xeTestoCol(p, "KQ02_ALTEZZA_P");
        v[u"bonifico"_s] = xeCentesimiCol(p, "KQ02_BONIFICO");
        v[u"rapporto"_s] = xeCentesimiCol(p, "KQ02_RAPPORTO");
        v[u"bagno"_s] = xeCentesimiCol(p, "KQ02_BAGNO");
        v[u"pezza tessitura"_s] = xeTestoCol(p, "KQ02_PZTESSI");
        file.aggiungi(xeNuvraNonCommerciale(), v, xeEtichetta(p));
    }
    return xeSalva(files);
}

} // namespace tz::esportazione
