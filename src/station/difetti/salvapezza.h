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
// Beside it, salvapezza.stato (written the same way) holds a mark on the
// content of salvapezza.txt: "salvata" once the end of the piece has
// committed that piece, "recuperata" once "RECU" has brought it back. The
// mark names the file's content by a fingerprint, so any later write of the
// recovery file makes the mark stale by itself. "RECU" offers only a piece
// that carries no mark: never a piece already saved (it would be saved
// twice) and never the same piece twice.
#include <QObject>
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
    // ScriviSalvaPezza. On Errore, errore() says why; the old file stays.
    Esito scrivi(const DatiSalvaPezza &dati);
    // The same write handed to a thread of its own, so that the window does
    // not wait on the disk at every Enter: the content is taken now, the
    // latest content handed over wins, and every other use of the recovery
    // files (a write, a read, a mark) first waits for it. `fallita` runs on
    // the window's thread with the reason when the write fails, unless
    // `contesto` is gone by then.
    Esito scriviInSottofondo(const DatiSalvaPezza &dati, QObject *contesto = nullptr,
                             std::function<void(const QString &)> fallita = {});
    // Waits for the writes handed over so far.
    static void attendiScritture();
    // The file's text as it would be written (Windows-1252 bytes).
    static QByteArray contenuto(const DatiSalvaPezza &dati);

    // The file as read; nullopt when it is missing, cannot be read or is
    // malformed (fewer than three lines, a line without its two quotes).
    std::optional<DatiSalvaPezza> leggi() const;

    // The piece in the file may be offered: the file reads and carries no mark.
    bool recuperabile() const;
    // The marks on the file's present content. False when the mark could not be written.
    bool segnaSalvata();
    bool segnaRecuperata();

    QString errore() const { return m_errore; }

    // Runs when the new content is written to the temporary file, before it
    // takes the place of the old one; false stops there, as a power cut
    // would. For tests.
    std::function<bool()> primaDellaSostituzione;

private:
    bool segna(const QString &parola);
    std::optional<QByteArray> leggiByte(const QString &percorso) const;

    QString m_cartella;
    QString m_errore;
};

// The end of the piece calls this once its save has committed: the piece in
// the recovery file of the program folder is marked as saved, so "RECU"
// no longer offers it. False (and nothing else happens) when the mark could
// not be written.
bool segnaPezzaSalvata(const QString &cartella = {});

} // namespace tz
