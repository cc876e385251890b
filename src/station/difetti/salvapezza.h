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
//   4… one row of listdif each, in list order
//
// The file is written at every Enter in the defect entry field (before the
// entry is handled, so it holds the state before it), at the start of the
// end of a piece and when the station closes; each write replaces it whole
// through a temporary file, so a write cut short leaves the old file as it
// was. A station with the counter at 0 and no rows writes nothing.
//
// A piece that has its row in the database is never offered again: "RECU"
// would store it a second time. Beside the file, salvapezza.stato (written
// the same way) marks contents of salvapezza.txt by their fingerprints:
//   "salvata <fingerprint>…"  the contents of a piece that is stored;
//   "recuperata <fingerprint>" contents "RECU" has already brought back.
// "RECU" offers the file only when its contents carry no mark. The mark
// follows the piece, not the bytes: every write says whether the piece on
// the station is already stored (saved, or taken up again to be changed).
//   - A stored piece: the mark is written first, naming the contents the
//     file holds and the new ones, then the file is replaced; a crash
//     between the two leaves whichever contents are there marked. When the
//     mark cannot be written the file is left as it is (its contents stay
//     marked) and the write fails with the reason.
//   - A piece not stored yet: the file is replaced, then the mark goes; a
//     mark left behind names other contents and is stale.
// So whatever the station writes after a save (the close with the counter
// as shown, an F1 that stops at a question, an Enter, the metres marked up)
// the stored piece stays out of reach. The end of the piece marks the
// file's contents once its save has committed. Each instance also keeps in
// memory the contents it marked saved, so a station whose folder refused
// the mark still never offers the piece it stored.
#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

struct DatiSalvaPezza {
    QString contatore;   // txtValore
    QString pezza;       // lblpezza
    QString metri;       // lblmt
    QStringList righe;   // listdif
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
    // ScriviSalvaPezza. `registrata`: the piece on the station has its row
    // in the database. On Errore, errore() says why; the old file stays.
    Esito scrivi(const DatiSalvaPezza &dati, bool registrata);
    // The same write handed to a thread of its own, so that the window does
    // not wait on the disk at every Enter: the content is taken now, the
    // latest content handed over wins, and every other use of the recovery
    // files (a write, a read, a mark) first waits for it. `fallita` runs on
    // the window's thread with the message when the write fails, unless
    // `contesto` is gone by then.
    Esito scriviInSottofondo(const DatiSalvaPezza &dati, bool registrata, QObject *contesto = nullptr,
                             std::function<void(const QString &)> fallita = {});
    // Waits for the writes handed over so far.
    static void attendiScritture();
    // The file's text as it would be written (Windows-1252 bytes).
    static QByteArray contenuto(const DatiSalvaPezza &dati);

    // The file as read; nullopt when it is missing, cannot be read or is
    // malformed (fewer than three lines, a line without its two quotes).
    std::optional<DatiSalvaPezza> leggi() const;

    // The piece in the file may be offered: the file reads and its contents
    // carry no mark.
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
    std::optional<QByteArray> leggiByte(const QString &percorso) const;
    void ricordaSalvata(const QByteArray &contenuto, bool registrata);

    QString m_cartella;
    QString m_errore;
    QSet<QByteArray> m_salvate; // fingerprints this instance marked saved
};

} // namespace tz
