#pragma once
// One reading of a piece's RFID tag: the outside reader program is run to
// its end, its result file read, and the piece looked up.
#include <QString>
#include <QStringList>

namespace tz::terminals::rfid {

// The piece number a tag value holds: the leading decimal number of the
// value (leading blanks skipped) when it lies strictly between 1,000,000
// and 100,000,000; 0 otherwise.
qint64 numeroPezzaRFID(const QString &valore);

// The reader program: TarnoZT.ini [RFID] "Lettore" (a command line), else
// the HUR120 program in the folder RFID_TSSHUR120_Reader of the program
// folder. First the program, then its arguments. Empty, with `errore`,
// when TarnoZT.ini cannot be read: that names no reader, and the default
// program would stand in for the one configured.
QStringList comandoLettore(QString *errore = nullptr);
// The file the reader program leaves its result in.
QString fileLettureRFID();

// How long one run of the reader program may take.
inline constexpr int kAttesaLettoreMs = 2000;

struct LetturaRFID {
    bool ok = false;     // a reading was made and looked up (a piece found or not)
    QString messaggio;   // why not, when not ok
    QString epc, usr;
    qint64 pezza = 0;
    QString dispo, articolo, disegno, variante, bagno;
};

// One reading. The previous result file is removed first, so a tag read
// earlier is never shown again as this one.
LetturaRFID leggiRFID(const QString &connessione);

} // namespace tz::terminals::rfid
