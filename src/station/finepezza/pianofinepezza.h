#pragma once
// What one end of piece decided before its transaction (FinePezza::Piano)
// and the rules its run (finepezza.cpp) and its save (salvafinepezza.cpp)
// share. Only those two include it.
#include "station/finepezza/finepezza.h"

#include "quality/stazione.h"
#include "station/numerazione/numerazione.h"

namespace tz {

// The piece row by its key: work order and progressive.
inline const QString kDovePezza = QStringLiteral("KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?");

// A number as the station reads what it wrote itself (captions, counts,
// the counter) and what the run has checked already: the typed reader,
// empty or not a number is 0. The fields the operator types are checked
// first, each with its own message (campiDigitati).
Amount numeroFp(const QString &testo);

// Everything the run decided before the transaction.
struct FinePezza::Piano {
    Amount contatore;             // the reading taken at the start (+ a reopened scrap piece)
    SceltaCausaFine scelta;
    int causa = 0;
    TipoNumerazione tipo = TipoNumerazione::Finita;
    bool nuovaRiga = true;
    bool definitiva = false;      // a stored suspended piece made finished (answer 5)
    QString dispo;                // field 0, trimmed; a stored row: the key it was loaded from
    QString dispoTesto;           // field 0 as typed
    Amount progressivo;           // existing row: its progressive when the run started
    DbValue numeroPezza;          // existing row: its global number
    Amount numeroCaricato;        // existing row: its global number as the station loaded it (0: none)
    QHash<QString, DbValue> rigaEsistente; // existing row as stored
    // Existing row: the save count of the row the station shows (as loaded,
    // or as this station stored it), compared inside the save.
    int64_t versioneCaricata = 0;
    bool scartoRipreso = false;   // a scrap piece chosen in this run
    // The scrap piece chosen, as read with the count compared: what another
    // workplace stored over it since is told against it.
    QHash<QString, DbValue> rigaScarto;
    bool creaTaglio = false;      // "Vuoi creare un taglio?" answered yes
    bool mantieniScelta = false;

    // After the mark-up.
    Amount contatoreFinale;
    QString originale = QStringLiteral("0");
    QString addMetri;
    QString lblpezza;
    QString lblmt;
    QString lbltessi, lbltela, lblpztessi; // the origin roll's weaving mill, loom and weaving piece
    QString nDif;
    QStringList righe;            // without back-side marks
    QStringList immagini;
    QList<bool> retroRighe;       // the side of each row: true for the back
    bool entrambiLati = false;    // the rows are both sides of the piece
    QStringList altroLato;        // a list of one side on a stored piece: the stored rows of the other side
    QList<Amount> bonificiRighe;
    RecordValues valori;          // the piece record but the numbers
    // The Remaldi mode's garments (KQ02_RP2, KQ02_RP3): laid over the
    // numbers, whose schemes may write KQ02_RP2 too.
    RecordValues capi;
    // Totals of the rows.
    Amount bonificoTotale, lunghezzaDifetti, lunghezzaPiu;
    int contaP = 0, contaM = 0, contaG = 0, contaK = 0, contaPiu = 0;
    Amount mtLordi;
    Amount metri;                 // the piece's length: the final count less the start

    NumeriPezza numeri;
    QList<ValutazioneStazione::Avviso> avvisiScelta; // the grade's messages, shown after the save
    RecordValues scritti;         // the piece record as the save wrote it
    // The whole row as the save left it, read in its transaction: a piece
    // ended new wrote only some columns, and another workplace's change to
    // the others (a note, a weight) is told against this row.
    QHash<QString, DbValue> rigaScritta;
    Amount sceltaFinale, bonificoFinale;
    QString sceltaNorma, punti;
    // The net metres (field 52) of a piece stored at another length than
    // its fields showed; empty: as shown.
    QString metriNetti;
    // The work order's processing time left as it stood (unreadable, or
    // full): said once the piece is stored.
    QString avvisoTempo;
};

} // namespace tz
