#pragma once
// The exchange pair of a work order: its pieces and their defects carried to
// another installation (or back) through two fixed-width text files,
// <work order>p.txt (one record of 1433 characters per piece) and
// <work order>d.txt (one record of 66 characters per defect), Windows-1252,
// every record ended by CR LF. The other side reads them by position, so
// every record keeps its length and every field its place.
//
// How the fields are written (the record layer's formats below):
//   T  text, trimmed, blanks on the right, cut to the width; a number kept
//      in a text field is written as the regional settings write it
//      ("12,5") and is never cut: a longer one refuses the export;
//   Z  whole number, zeros in front;
//   H  hundredths: the value times 100 rounded half to even (12.345 gives
//      1234, 12.355 gives 1236), zeros in front;
//   W  whole value rounded half to even (215.5 gives 216, 214.5 gives 214),
//      zeros in front;
//   D  date as ddMMyyyy; no date gives eight blanks.
// Z, H and W carry no sign: a negative value, or one with more digits than
// its field, refuses the export naming the piece and the field, rather than
// arriving with its sign lost or shifting every later field. A CR, an LF
// or any other control character in a text becomes a blank: a line break
// typed in a comment would otherwise end its record for the reader. A
// character Windows-1252 cannot hold is written "?" and listed.
// KQ02_ALTEZZA_P is written twice, in 7 characters and again cut to 5; the
// reader keeps the second, as the other side always has.
//
// Export: one piece record per listed row, in list order, each row loaded
// by its own work order and progressive (a list may span work orders),
// followed in the defect file by every defect of that piece (KQ03_CODUNI =
// its global number; hidden ones too). Both files are written through
// temporary files and renamed into place, or neither is. The folder is the
// export folder (esportazione::cartellaExport); the work-order code names
// the files and must pass esportazione::nomeSicuro.
//
// Import: the pair of the chosen file (either of the two) is read whole and
// checked before anything is written: every record must have its length,
// every field must read (a number field that is not a number is named, not
// taken as 0). Then, in one transaction under the piece table's lock, each
// piece whose global number exists anywhere already, whose progressive is
// taken in the receiving work order, or which the pair holds twice, is
// refused and named; the others are inserted into the receiving work order
// with their defects (a refused piece's defects stay out). A failure rolls
// everything back. With [Zerirad] IdPezza exactly "generale" the
// progressives of pieces and defects are stored plus 3000.
#include "platform/amount.h"
#include "platform/records/lettura.h"
#include "platform/records/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {
// The columns the pair carries that no other area declares.
void registerScambioPezzeSchema();
} // namespace tz

namespace tz::scambiopezze {

inline constexpr int LunghezzaPezza = 1433;
inline constexpr int LunghezzaDifetto = 66;
// Added to the progressives on import in the "generale" numbering.
inline constexpr int ScostamentoGenerale = 3000;

// The record formats (writing) and record kinds (reading) of the pair.
const records::Formato &formatoPezza();
const records::Formato &formatoDifetto();
const records::Tracciato &tracciatoPezza();
const records::Tracciato &tracciatoDifetto();

// zerirad.ini [Zerirad] IdPezza, read now, is exactly "generale"; nullopt
// when the file stands but cannot be read: then the numbering is not known,
// and no pair is imported under a guess.
std::optional<bool> numerazioneGenerale();

struct CoppiaFile {
    QString pezze;    // ...p.txt
    QString difetti;  // ...d.txt
};
// The pair of the work order in the export folder; nullopt with the message
// when the code is not a safe file name, or when TarnoZT.ini stands but
// cannot be read (its folder not known).
std::optional<CoppiaFile> coppiaEsportazione(const QString &dispo, QString *messaggio = nullptr);
// The pair a chosen file belongs to: the path without its last five
// characters, then "p.txt" and "d.txt"; nullopt with the message when the
// name ends in neither (any case).
std::optional<CoppiaFile> coppiaScelta(const QString &percorso, QString *messaggio = nullptr);

// One row of the piece list: the piece's own work order and progressive.
struct PezzaElencata {
    QString dispo;
    Amount prog;
};

struct Esito {
    bool ok = false;
    // The closing message ("Esportazione completata", "Importazione
    // completata" with the refused pieces) or why nothing was done.
    QString messaggio;
    // One line per refused piece and why; for an export that stands, the
    // characters written as "?".
    QStringList dettagli;
    QStringList file;        // the files written (export)
    int pezze = 0;           // records written, or pieces inserted
    int difetti = 0;
    // Import: the global numbers refused, as the file writes them.
    QStringList rifiutate;
};

// Writes the pair of `dispo` from the listed pieces. An empty list writes
// two empty files.
Esito esporta(const QString &connessione, const QString &dispo, const QList<PezzaElencata> &elenco);

// Reads the pair of `fileScelto` into the work order `dispo`, which must
// exist. `generale`: the numbering of numerazioneGenerale(), read once by
// the caller for the whole import.
Esito importa(const QString &connessione, const QString &dispo, const QString &fileScelto, bool generale);

} // namespace tz::scambiopezze
