#pragma once
// The picking requests: rows of KQ42_RichiestePrelievo, written by another
// application that asks the warehouse of the accounting package for goods.
// The program lists them with their article, storage place, customer and
// destination, corrects their quantities, delivery date, piece references
// and notes, forces or removes their fulfilled mark and deletes them; it
// never inserts one. The logic of frmRicPrelievo, apart from its window.
//
// Every typed filter reaches the database as a bound value (the article's
// LIKE included, with its wildcards escaped); every write is one
// transaction, and a failure is handed back with the database's text. A
// correction writes a box only while it still holds what the list read:
// a write of it by the application that keeps the rows, or by another
// office, is told rather than overwritten unseen.
#include "core/ricerca.h"
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tz::prelievo {

// optTipoRic: "Tutte", "Da Evadere" (mark Null or blank), "Solo le evase" (mark "X").
enum class TipoRicerca { Tutte, DaEvadere, SoloEvase };
// By identifier, newest first (the list, the labels), or in picking order:
// warehouse, destination, storage place, series, article (the picking list, "Vis LP").
enum class OrdineRichieste { PerIdentificativo, PerPrelievo };

struct FiltroRichieste {
    QString daData = QStringLiteral("01/01/2000"); // "Da Data"
    QString aData;                                 // "A Data"
    QString deposito;                              // "Cod.Deposito": equal, trimmed
    QString articolo;                              // "Articolo": contained anywhere
    QString destinazione;                          // "Cod.Destinazione": its leading number
    TipoRicerca tipo = TipoRicerca::DaEvadere;
};

// The list query. Dates are read as the regional settings write them; a
// text that is no date reads as 1 January 1900, and a request without a
// date counts as of 1 January 2000. Both days are whole: a request of the
// "A Data" day at any hour is listed. The request's warehouse, series and
// article count without the blanks after them, in the warehouse filter and
// in the article tables' joins alike.
QueryComposta queryRichieste(const FiltroRichieste &f, OrdineRichieste ordine, int ditta, const Dialect &dialetto);

// A query's rows read whole, with the column names as the query gives them.
struct ElencoRighe {
    QStringList colonne;
    QList<QList<DbValue>> righe;
    int indice(const QString &colonna) const; // first column of that name, any case; -1 when none
    DbValue valore(int riga, const QString &colonna) const;
};
std::optional<ElencoRighe> leggiElenco(const QString &connection, const QueryComposta &q, QString *errore);

// The boxes of a request the user may correct, as typed.
struct ModificheRichiesta {
    QString quantRichiesto; // "Qt Richiesta"
    QString qtaEvasa;       // "Qt Evasa"
    QString dataConsegna;   // "Data Cons.", dd/MM/yyyy
    QString rifPezze;       // "Rif.Pezze"
    QString annotazioni;    // "Annotazioni", at most 250 characters
    bool operator==(const ModificheRichiesta &) const = default;
};

// The stored values of those boxes as the list read them.
struct LettiRichiesta {
    DbValue quantRichiesto, qtaEvasa, dataConsegna, rifPezze, annotazioni;
};
// The boxes' texts of stored values: the quantities with two decimals, the
// delivery date as dd/MM/yyyy, the texts as stored; Null empty.
ModificheRichiesta testiRichiesta(const LettiRichiesta &v);

struct EsitoRichiesta {
    bool ok = false;
    bool trovata = true; // false: no request of that identifier any longer
    QString errore;      // a refused box (its caption named) or the database's text
    bool rifiutata = false; // the error is a refused box, nothing was sent
    // Another workplace wrote a box being corrected since the list read it:
    // nothing was written. `attuali` holds the boxes as stored now and
    // `cambiate` names those changed ("Qt Evasa: 7,00").
    bool cambiata = false;
    LettiRichiesta attuali;
    QStringList cambiate;
};

// Writes the boxes that differ from `prima` (the row as read), each checked
// first: an empty quantity or date stores Null, one that does not read as a
// number or a date refuses the whole write. A box is written only while
// the request still holds what the list read for it (`letti`), as the
// grid's row was written: another workplace's write in between is not
// overwritten unseen (`cambiata`). The other boxes are not compared, so a
// correction and another workplace's write of another box both stand.
EsitoRichiesta scriviRichiesta(const QString &connection, int64_t id, const ModificheRichiesta &prima,
                               const ModificheRichiesta &dopo, const LettiRichiesta &letti);
// Whether a mark is the fulfilled one: X without its blanks, in either
// case, as the list's filters and the open quantity read the column.
bool marcaEvasa(const QString &marca);

// "Forza Evasione": the fulfilled mark becomes empty text, any other
// becomes "X"; `marca` receives the mark stored.
EsitoRichiesta forzaEvasione(const QString &connection, int64_t id, const QString &marcaAttuale, QString *marca);
// "Elimina Richiesta": deletes the request only while it holds what the list
// read (`letti`, and the fulfilled mark `marcaLetta`); a correction or a mark
// written elsewhere since keeps it, told as by a refused write.
EsitoRichiesta eliminaRichiesta(const QString &connection, int64_t id, const LettiRichiesta &letti,
                                const DbValue &marcaLetta);

// "Situazione Anno": the warehouse stock of the request's article for the
// year as stored ("1500", "12,5"; empty when there is no balance row) and the quantity still requested
// for it by the company's requests not marked "X" ("###0.00").
struct SituazioneArticolo {
    QString giacenza;
    QString totRicEvas;
};
std::optional<SituazioneArticolo> situazioneArticolo(const QString &connection, int ditta, const QString &magazzino,
                                                     const QString &anno, const QString &serie,
                                                     const QString &articolo, QString *errore);

// The description of a warehouse of the company, its code typed bare or
// kept with the importer's blank after it; empty when there is none.
std::optional<QString> descrizioneDeposito(const QString &connection, int ditta, const QString &codice);
// "Trova Deposito": the warehouses of the company.
RichiestaRicerca ricercaDeposito(int ditta);
// "VCaric": the receipts ("427") of the article in the warehouse, newest
// first; the codes found bare or with the one blank after them, whatever
// blanks the request hands them over with.
QueryComposta queryCarichi(int ditta, const QString &serie, const QString &articolo, const QString &deposito);

// The rows of `tabella` (its article, company and series in the columns
// Articolo, Entita and Serie, or KQ42_Articolo, KQ42_Entita and
// KQ42_Serie) found by either spelling of a request's article, less those
// of the other article where the package keeps the code under both
// spellings (two articles): the article is the one the request's own
// spelling names, as the list joins it. The condition, and its values.
QueryComposta rpSenzaArticoloGemello(const QString &tabella, const QString &prefisso, int ditta, const QString &serie,
                                     const QString &articolo);

// The export lines: the captions each as "\"caption\" ;", the cells each
// trimmed, with ";", CR and LF as blanks, followed by ";".
QString rigaCsvIntestazioneRichieste(const QStringList &intestazioni);
QString rigaCsvRichiesta(const QStringList &celle);

} // namespace tz::prelievo
