#pragma once
// What the handhelds read and write on the database, apart from their forms:
// the piece looked up by a read, the rows of the piece list, crate moves,
// dye baths, crates and stability values given to pieces, the reader file,
// the piece and customer information and the dispatch of a delivery note.
//
// Every change is one transaction: two handhelds working on the same crate
// or the same pieces at once never leave a half-done move, and a failure
// changes nothing and is told to the caller.
#include "platform/db/record.h"
#include "platform/dbvalue.h"
#include "terminals/scannersource.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tz::terminals::mobile {

// ---- The piece list of the handheld forms ---------------------------------

// Row 0 of every piece list.
inline constexpr char16_t IntestazionePezze[] = u"pezza     dispo     cli  bagno";

// A piece row: number (10), work order (10), customer (5), each trimmed,
// padded and cut, then the dye bath as stored.
QString rigaPezza(const QString &pezza, const QString &dispo, const QString &cliente, const QString &bagno);
// The piece number of a row (its first ten characters, trimmed; 0 when not
// a number) and its work order (characters 11 to 20, trimmed).
qint64 numeroDaRiga(const QString &riga);
QString pezzaDaRiga(const QString &riga);
QString dispoDaRiga(const QString &riga);

// What a good read found of its piece: its save count and its row as read
// (upper-case column names), to say what another terminal changed when it
// wrote the piece between the read and a write after it.
struct LetturaPezza {
    int64_t versione = 0;
    QHash<QString, DbValue> campi;
};

// A read looked up: the rows found (a good read has exactly one) and the
// first one's piece row. `errore` set when the read failed.
struct PezzaLetta {
    int righe = 0;
    QString riga;
    LetturaPezza letta;
    QString errore;
    bool buona() const { return errore.isEmpty() && righe == 1; }
};
// `soloLibere`: only a piece on no packing list counts.
PezzaLetta cercaPezza(const QString &connessione, qint64 numero, bool soloLibere = false);

// ---- Changes --------------------------------------------------------------

struct EsitoModifica {
    bool ok = false;
    int pezze = 0;   // pieces changed
    QString errore;
    // assegnaAPezze: the numbers read that name no piece now (deleted or
    // renumbered since the read), each once. Nothing was written to them.
    QList<qint64> saltate;
    // assegnaAPezze: the numbers whose piece another terminal wrote since
    // its read (its save count moved), each once, with what it changed.
    // Nothing was written to them.
    QMap<qint64, QString> cambiate;
};

// Every piece of crate `da` goes into crate `a`; an empty `a` takes them out
// of every crate. Crates compared as trimmed texts.
EsitoModifica spostaCassa(const QString &connessione, const QString &da, const QString &a);

// The values written to each piece whose number stands in `numeri` and
// matches exactly one piece (a number read twice is written twice, alike);
// the others are listed in `saltate`. A number with a read in `lette` is
// written only while its piece keeps the save count of that read, compared
// inside the transaction that writes; else it is listed in `cambiate`.
EsitoModifica assegnaAPezze(const QString &connessione, const QList<qint64> &numeri, const RecordValues &valori,
                            const QHash<qint64, LetturaPezza> &lette = {});
// The values written to every piece of one work order (trimmed; an empty
// one names no piece and changes nothing). Its pieces under either spelling
// of the code, but of a work order kept under both spellings only the
// pieces of the one stored as typed.
EsitoModifica assegnaADispo(const QString &connessione, const QString &dispo, const RecordValues &valori);

// ---- Reader file ----------------------------------------------------------

// The line of a piece row, CR LF included: 000000000;<number in 9>;00000000:000000;001
QByteArray rigaFileLettore(const QString &rigaPezza);
// "YYYY-MM-DD-HH-MM.txt"
QString nomeFileLettore(const QDateTime &quando);
struct EsitoFileLettore {
    bool ok = false;
    QString percorso; // the file written
    QString errore;
};
// Writes the rows into `cartella` (the settings' text, joined to the name
// with nothing between them; empty means the program folder), one line per
// row in list order: a piece read twice is two lines, as the handheld's
// list shows it (the mini packing list lists a piece once). A file
// of the same minute already there is kept: the new one gets "-2", "-3"...
// before ".txt". Written whole under a temporary name, then renamed.
EsitoFileLettore scriviFileLettore(const QString &cartella, const QStringList &righePezze, const QDateTime &quando);
// TarnoZT.ini [Varie] "PercoPL", trimmed (empty: the key is not set).
// nullopt, with `errore`, when TarnoZT.ini cannot be read: that names no
// folder, and a file written into the program folder instead would never
// reach the office, which imports from the folder of the key.
std::optional<QString> cartellaFileLettore(QString *errore = nullptr);

// ---- Information ----------------------------------------------------------

// The piece with its packing-list number: column name (upper case) -> text
// of its first row; `righe` 0 when there is none.
struct InfoPezza {
    int righe = 0;
    QHash<QString, QString> campi;
    QString errore;
};
InfoPezza infoPezza(const QString &connessione, qint64 numero);

// A delivery note's dispatch: the collection date "DD/MM/YYYY" and time
// "HH:MM" written to the first note of that year and number.
struct EsitoBolla {
    bool trovata = false;
    QString errore;
};
EsitoBolla evadiBolla(const QString &connessione, const CodiceDocumento &codice, const QDateTime &adesso);

// The customer of a code: the value of its leading digits ("0" when none).
QString clienteDaCodice(const QString &codice);
struct InfoCliente {
    QString nota;
    QStringList bolle; // open delivery notes, newest first: "numero anno vettore"
    QString errore;
};
InfoCliente infoCliente(const QString &connessione, const QString &cliente);

} // namespace tz::terminals::mobile
