#pragma once
// Laboratory work orders (KQ33_DISPOLABO): their numbers and the result
// files of their tests.
//
// A number is YY (the year's last two digits) and five digits. With one firm
// a year counts from YY00001. With two firms sharing a year ([Test]
// MaxLogo1 = B above 0) the first counts from YY00001 below YYB and the
// second from YYB upwards. A number that tests of a deleted order still
// carry counts as taken. The number is drawn under the table's lock in the
// transaction that writes the new row, with the unique index behind it, so
// two workstations never get the same one; a range that is full is refused
// rather than running into the other firm's numbers.
#include <QDate>
#include <QString>
#include <optional>

namespace tz::lab {

enum class DittaLabo { Unica, Prima, Seconda };

// The first five digits of MaxLogo1 as a number (0: one firm).
int limiteSecondaDitta(const QString &maxLogo1);

// Draws the next number and writes the new order holding only it. nullopt
// with `errore` when the range is full or the database refuses.
std::optional<QString> nuovaDispoLabo(const QString &connessione, QDate oggi, DittaLabo ditta, int limite,
                                      QString *errore);

// The result file of a test: PathPDF (the folder, its closing separator
// included), the order's code, the progressive on five digits, ".pdf".
// nullopt when the code could leave the folder (a separator, "..", a
// drive colon) or is empty, or the progressive is not a number from 0 to 99999.
std::optional<QString> fileRisultato(const QString &pathPdf, const QString &codice, const QString &progressivo);

// Copies `origine` to `destinazione` through the house writer (a temporary
// file in the same folder, every write and the flush checked, then put in
// place of any file there), then reads the copy back: true only when it
// equals the source byte for byte. False with `errore` on any failure (a
// full disk leaves the old result whole); the source is never touched.
bool copiaFileRisultato(const QString &origine, const QString &destinazione, QString *errore);

// "Lega file" once the user chose `origine`: the copy to the test's result
// file, then the question whether to delete the source, which is deleted
// last and only on Yes. Any failure shows "Errore nella ricerca del file!"
// with its cause and returns false.
bool legaFileRisultato(const QString &origine, const QString &pathPdf, const QString &codice,
                       const QString &progressivo);
// The one notice of a failed "Lega file": "Errore nella ricerca del file!",
// then the cause in brackets on a line of its own.
void erroreLegaFile(const QString &causa);

} // namespace tz::lab
