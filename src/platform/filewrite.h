#pragma once
// The one way the program writes a whole file: into a temporary file beside
// it, every write and the flush checked, the data forced to the disk, and
// only then renamed over the target. When anything fails (a full disk, a
// file-size limit, a lost network share) the temporary file is dropped and
// the old file stays as it was, byte for byte; the message names the file
// and the system's reason.
//
// QSaveFile alone is not enough: a buffered write whose flush fails still
// commits, renaming an empty or cut file over the target. Here the file is
// unbuffered, so every write reports its own error, and the file's error
// state is checked once more before the rename.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QSaveFile;

namespace tz {

// A file written piece by piece (a download, lines of a grid): apri(), then
// scrivi() as often as needed, then concludi(). Dropped without concludi()
// (or after a failure) it leaves the old file untouched.
class ScritturaFile {
public:
    explicit ScritturaFile(QString percorso);
    ~ScritturaFile();
    ScritturaFile(const ScritturaFile &) = delete;
    ScritturaFile &operator=(const ScritturaFile &) = delete;

    // Opens the temporary file; false with errore() when it cannot be made.
    bool apri();
    // Writes all of `dati`; false with errore() when any of it is not
    // written. After a failure every later call fails too.
    bool scrivi(QByteArrayView dati);
    // Flushes, checks the file's error state, forces the data to the disk
    // and renames the file over the target. `primaDellaSostituzione`, when
    // given, runs right before the rename: false from it cancels the file.
    bool concludi(const std::function<bool()> &primaDellaSostituzione = {});
    // Drops the temporary file: the old file stays.
    void annulla();

    // "Impossibile scrivere <file>: <motivo>"; empty while nothing failed.
    QString errore() const;
    // The system's reason alone ("File too large", "No space left on device").
    QString motivo() const { return m_motivo; }
    const QString &percorso() const { return m_percorso; }

private:
    bool fallito(const QString &motivo);

    QString m_percorso;
    std::unique_ptr<QSaveFile> m_file;
    QString m_motivo;
    bool m_concluso = false;
};

// The whole file at once through ScritturaFile; false with `errore`
// ("Impossibile scrivere <file>: <motivo>") and the old file untouched.
bool scriviFile(const QString &percorso, QByteArrayView dati, QString *errore = nullptr);

// A picture encoded in `formato` ("PNG", "JPG") in memory, then written
// through ScritturaFile; false with `errore` when it cannot be encoded or
// written (the old file then stays).
bool scriviImmagine(const QString &percorso, const QImage &immagine, const char *formato, QString *errore = nullptr);

// The whole of a file as it stands, read once: std::nullopt when it cannot
// be opened or read to its end, with the system's reason in `motivo` and,
// in `aperto`, whether it was the opening that failed. A read that stops
// half-way is no shorter file.
std::optional<QByteArray> leggiFileIntero(const QString &percorso, QString *motivo = nullptr, bool *aperto = nullptr);

// A copy of the file `sorgente` written to `percorso` through ScritturaFile;
// false with `errore` when the source cannot be read or the copy written
// (the old file then stays).
bool copiaFile(const QString &sorgente, const QString &percorso, QString *errore = nullptr);

// A file that another library writes only under a name of its own
// (libxlsxwriter, a printer in PDF mode): `produci` writes it to the
// scratch name it is handed, in a folder of the run's own removed
// afterwards, and returns whether it did; the file is then written to
// `percorso` through ScritturaFile. False with `errore` when the folder
// cannot be made, `produci` fails or leaves no file ("file non prodotto"),
// or the write fails: the old file then stays.
bool scriviDaProvvisorio(const QString &percorso, const std::function<bool(const QString &provvisorio)> &produci,
                         QString *errore = nullptr);

} // namespace tz
