#pragma once
// The delivery-note file of the Gamma accounting package: "BollaGamma.txt"
// in the program folder, one note per file, a "TESTATA" record (30
// characters: number, day of the export "yymmdd", customer) and one "RIGHE"
// record (37 characters: article, the gross metres twice) per article and
// customer of the note's pieces (codes compared without regard to case and
// to the blanks around them); every record ends with a blank, then CR LF;
// Windows-1252.
//
// A number, customer or quantity that does not fit its 8 characters, or a
// negative quantity, refuses the whole file with a message naming the note
// and the field: the package would otherwise read a shifted record. A piece
// without stored gross metres refuses it naming the article, whose quantity
// would be short of it. The
// file is written whole (temporary file renamed over it) or not at all; a
// note with no pieces writes nothing and leaves an earlier file as it was.
#include "platform/amount.h"
#include "platform/records/records.h"

#include <QDate>
#include <QString>

namespace tz::gamma {

const records::Formato &formatoTestata();
const records::Formato &formatoRighe();

struct EsitoBollaGamma {
    bool scritto = false;  // the file was written
    QString errore;        // why not, when something failed; empty for a note with no pieces
};

// Reads the note's articles (pieces on the packing lists that carry the
// note's number and year) and writes `cartella`/BollaGamma.txt dated with
// the note's date as its lists carry it (`oggi` for a note without one).
// Shows nothing.
EsitoBollaGamma esportaBollaGamma(const QString &connessione, Amount numero, Amount anno, const QString &cartella,
                                  QDate oggi);

// The delivery-note form's export: the main connection, the program folder,
// today for a note without a date; a failure is shown in a message box.
void EsportaBollaGamma(Amount numero, Amount anno);

} // namespace tz::gamma
