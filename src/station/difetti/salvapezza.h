#pragma once
// The recovery file of the piece under inspection, salvapezza.txt in the
// program folder: after a crash or an accidental close the operator brings
// back the metres counted so far, the piece's captions and its defect list
// with the word "RECU". Windows-1252 text, CR LF line ends, one value per
// line between double quotes (a quote inside a value is not doubled: a
// line's value is what lies between its first and its last quote):
//   1  the counter display (txtValore)       -> restored into txtAddMetri
//   2  the customer piece number (lblpezza)  -> lblpezza
//   3  the declared metres (lblmt)           -> lblmt
//   4  the piece: "#TZ3", the check (16 hex digits of the SHA-1 of the
//      whole file with this slot empty), then fields split by tabs: the
//      inspection's mark (contrassegnoPezza), the work order (its key as
//      the station loaded it, the importer's blank kept; field 0 as typed
//      when none is loaded, and in a file written before), the
//      side shown ("R" back, "F" face), "2" for a list of both sides ("1"
//      one side), and, for a piece that has its stored row, its
//      progressive, its global number (0 for a piece stored without one)
//      and the save count the station holds of it (KQ02_VERSIONE)
//   5… one row of listdif each, in list order: its side ("R", "F", "" for
//      the side shown), its back-side mark, its picture entry and the row,
//      split by tabs
//   then one line for each datum of the piece the operator typed (a field
//      that differs from the piece as loaded or stored, CampiTarno::datoPezza):
//      "#TZC", the field's number and its text, split by tabs
//   then one line for each open running defect (listdifape), in list
//      order: "#TZA" and the open row, split by a tab
//   then one line for each value of the piece kept by the entry words
//      (its first height, the tally, the notes, the panel and garment
//      sizes, the samples, the origin roll's weaving data, the weight
//      difference noted, the acceptance box: valoriPezzaRecupero in
//      inserimentodifetti.h;
//      the scrap metres box, txtscarto; the kind of the piece, FrmNascosto,
//      and the counter offset in force for it, txtmet; the number "Crea un
//      taglio" gave a new cut, numeroTaglio, when it has one; of a stored piece,
//      its tally and its ratio as the station loaded them,
//      KQ02_N_DIFETTI and KQ02_RAPPORTO):
//      "#TZV", its name and its text, split by tabs
// A piece one of whose texts holds a line break (a note pasted over two
// lines keeps it, though its box shows one) or a letter the code page has
// not is written as "#TZ4" in place of "#TZ3": the same lines, each value
// with a backslash, CR, LF and tab written "\\", "\r", "\n" and "\t", so
// that no value ends its line, and a character outside the code page as
// "\u" and the four hex digits of its UTF-16 unit, so that it comes back.
// The layouts written before still read: "#TZ2" (the same head with no
// check, no field lines) and the oldest (no head line: every line from the
// 4th a row, of the side shown of a piece not stored). A 4th line that
// begins with "#" but is no head, a check that does not match, a row or a
// field line that does not split as written: the file is damaged, and read
// as nothing (leggi() says why), never as rows.
// The file alone cannot tell whether the piece was stored after it was
// written; recuperopezza.h asks the database with what the file names.
//
// The file is written at every Enter in the defect entry field (before the
// entry is handled and again after it, so the row just typed is in it; a
// word typed on a station with no row leaves a lost piece waiting for
// "RECU" in place), at
// the start of the end of a piece, after a save refused, failed or stopped,
// when "RECU" has reopened a stored piece, when a row or an open defect is
// deleted with its button, when the editing dialog (Alt) closes, when the
// metres are put right (the arrow keys, the added-metres box, its half-metre
// buttons), when another piece's values are copied with the button, when a
// data field is left, when the piece is moved to another work order, within a second of the counter's metres changing
// (no dialog up: DifettiTarno::metriCambiati), and when the station closes; each write replaces it whole through a
// temporary file, so a write cut short leaves the old file as it was. A station with the counter at 0, no rows, no
// open defect and nothing of the piece typed (a datum, a sample, a note, a
// panel length) writes nothing.
//
// A piece stored since the file was written is never offered again: "RECU"
// would store it a second time. The database tells (recuperopezza.h), and
// beside the file salvapezza.stato (written the same way) marks contents of
// salvapezza.txt by their fingerprints, for the cases the station knows:
//   "salvata <fingerprint>…"  the contents of a piece that is stored;
//   "recuperata <fingerprint>" contents "RECU" has already brought back.
// "RECU" offers the file only when its contents carry no mark. Every write
// says whether the station shows the piece as it stored it (saved, and
// nothing typed or refused since: `comeRegistrata`).
//   - Shown as stored: the mark is written first, naming the contents the
//     file holds and the new ones, then the file is replaced; a crash
//     between the two leaves whichever contents are there marked. When the
//     mark cannot be written the file is left as it is (its contents stay
//     marked) and the write fails with the reason.
//   - Anything else (a new piece, a stored piece reopened and typed on, a
//     save refused): the file is replaced, then the mark goes; a mark left
//     behind names other contents and is stale.
// So whatever the station writes after a save (the close with the counter
// as shown, an F1 that stops at a question, the metres marked up) the
// stored piece stays out of reach. The end of the piece marks the file's
// contents once its save has committed, when they are the station's own (a
// piece lost before the station started, left for "RECU", is not the one
// stored). Each instance also keeps in memory
// the contents it marked saved.
#include "platform/amount.h"
#include "quality/rigadifetto.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

// The stored piece the station holds (reopened, or stored by this station
// and still shown).
struct PezzaSalvaPezza {
    Amount progressivo;        // KQ02_COD_PROG when the station loaded it
    Amount numero;             // KQ02_NUM_PEZZA (0: stored without one, known by its progressive)
    int64_t versione = 0;      // KQ02_VERSIONE as the station holds it
    bool operator==(const PezzaSalvaPezza &) const = default;
};

struct DatiSalvaPezza {
    DatiSalvaPezza() = default;
    DatiSalvaPezza(QString c, QString p, QString m, QStringList r = {})
        : contatore(std::move(c)), pezza(std::move(p)), metri(std::move(m)), righe(std::move(r))
    {
    }
    QString contatore;   // txtValore
    QString pezza;       // lblpezza
    QString metri;       // lblmt
    QStringList righe;   // listdif, as shown
    QList<LatoRiga> lati;      // the side of each row (a missing entry: the side shown)
    QStringList immagini;      // lstjpg, one entry per row
    QString contrassegno;      // the inspection's mark (contrassegnoPezza)
    QString dispo;             // the work order's key as loaded (field 0 when none)
    bool retro = false;        // the station shows the back side
    bool entrambiLati = false; // the list holds both sides of the stored piece
    std::optional<PezzaSalvaPezza> registrata; // the stored piece it is; none for a new one
    QList<std::pair<int, QString>> campi; // the piece's data typed on the station: field, text
    QStringList aperti;        // listdifape: the running defects opened and not closed yet
    QList<std::pair<QString, QString>> valori; // the piece's values kept by the entry words: name, text
    // Of those, some the operator typed on this piece (a sample taken, a
    // note, a panel length): not written into the file, it is not read from it.
    bool valoriDigitati = false;
    // Read from a file whose check held: its rows are the list the station
    // held as it wrote them (the layouts before the check cannot tell).
    bool controllato = false;

    // The scrap metres box (txtscarto) is carried among the values: the
    // metres of line 1 are net of it. None in a file written before.
    static QString nomeScarto() { return QStringLiteral("txtscarto"); }
    std::optional<QString> scarto() const { return valore(nomeScarto()); }
    // So are the kind of the piece (FrmNascosto: "NUOVO", "SCARTO" ...) and
    // the counter offset in force for it (txtmet, centimetres): a new scrap
    // piece is numbered among the scrap pieces and placed without the
    // offset, a piece taken up again keeps the offset it was taken up with.
    // None in a file written before.
    static QString nomeTipoPezza() { return QStringLiteral("FrmNascosto"); }
    static QString nomeOffset() { return QStringLiteral("txtmet"); }
    // The number "Crea un taglio" gave a new piece (StationState::numeroTaglio),
    // its save checks it again; carried only when there is one.
    static QString nomeTaglio() { return QStringLiteral("numeroTaglio"); }
    // The value carried under `nome`; nullopt when the file has none.
    std::optional<QString> valore(const QString &nome) const
    {
        for (const auto &[n, testo] : valori)
            if (n == nome)
                return testo;
        return std::nullopt;
    }
};

class SalvaPezza {
public:
    // The files in `cartella`; empty = the program folder.
    explicit SalvaPezza(QString cartella = {});

    static QString nomeFile() { return QStringLiteral("salvapezza.txt"); }
    static QString nomeStato() { return QStringLiteral("salvapezza.stato"); }
    QString percorso() const;
    QString percorsoStato() const;

    enum class Esito { Scritto, NienteDaScrivere, Errore };
    // ScriviSalvaPezza. `comeRegistrata`: the station shows the piece as it
    // stored it. On Errore, errore() says why; the old file stays.
    Esito scrivi(const DatiSalvaPezza &dati, bool comeRegistrata);
    // The same write handed to a thread of its own, so that the window does
    // not wait on the disk at every Enter: the content is taken now, the
    // latest content handed over wins, and every other use of the recovery
    // files (a write, a read, a mark) first waits for it. `esito` runs on
    // the window's thread once the write is over, with the message when it
    // failed and an empty text when it was written, unless `contesto` is
    // gone by then.
    Esito scriviInSottofondo(const DatiSalvaPezza &dati, bool comeRegistrata, QObject *contesto = nullptr,
                             std::function<void(const QString &)> esito = {});
    // Waits for the writes handed over so far.
    static void attendiScritture();
    // The file's text as it would be written (Windows-1252 bytes).
    static QByteArray contenuto(const DatiSalvaPezza &dati);

    // The file as read; nullopt when it is missing, cannot be read or is
    // damaged (fewer than three lines, a line without its two quotes, a head
    // line or a check that does not hold): then `danno`, when given, says
    // how it is damaged (empty for a file that is missing). A file that is
    // there but cannot be read gives its reason in `danno` and sets
    // `illeggibile`.
    std::optional<DatiSalvaPezza> leggi(QString *danno = nullptr, bool *illeggibile = nullptr) const;
    // The file's present contents are this instance's own: written by it,
    // or brought back by it with "RECU". The station holding a piece then
    // holds those contents already.
    bool contenutoProprio() const;
    // The file's present contents remembered as this instance's own.
    void ricordaProprio();

    // The piece in the file may be offered: its contents carry no mark. A
    // file that stands but cannot be read, or is damaged, counts too: it
    // may hold a lost piece, and "RECU" is the one to say what became of
    // it, not the next write over it.
    bool recuperabile() const;
    // The marks on the file's present contents; false (errore() says why)
    // when the mark could not be written.
    bool segnaSalvata();
    bool segnaRecuperata();

    // The last failure, as the operator reads it.
    QString errore() const { return m_errore; }

    // Runs when the new content is written to the temporary file, before it
    // takes the place of the old one; false stops there, as a power cut
    // would. For tests.
    std::function<bool()> primaDellaSostituzione;

private:
    bool segna(const QString &parola);
    std::optional<QByteArray> leggiByte(const QString &percorso, QString *motivo = nullptr) const;
    void ricordaSalvata(const QByteArray &contenuto, bool registrata);

    QString m_cartella;
    QString m_errore;
    QSet<QByteArray> m_salvate; // fingerprints this instance marked saved
    QSet<QByteArray> m_proprie; // fingerprints this instance wrote or brought back
};

} // namespace tz
