#pragma once
// One typed value written into one column of many inspected pieces, found by
// their global number: "Modifica dati pezza" (dye lot, widths, weight, grade,
// crate of a list of scanned pieces) and the quick edits "Modifica rapida
// pezze" / "Modifica pezze" (dye lot, grade, note, widths). Both are profiles
// of one assignment: the fields differ (which column, how much of the typed
// text is taken, whether it is a number), the writing does not.
//
// The assignment refuses before it writes: a numeric field whose text is not
// a number, a text too long for its column. Then one transaction writes
// every piece as it was listed, each compared with the save count it was
// read with: a piece changed elsewhere since refuses the whole run. A
// failing statement rolls everything back and names the piece.
//
// Only the chosen column changes (a note with its copy spelled out,
// KQ02_COMMENTO2, as every save of a piece keeps the two): no grade or
// allowance is recomputed, no label printed, no operations log written.
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace tz {

struct CampoModificabile {
    QString caption;   // the entry of the field choice
    QString colonna;   // column of KQ02_PEZZE written
    bool numero = false;
    int prefisso = 0;  // characters of the typed value taken first; 0 for all
};

// "Bagno", "Alt.Tot.Dic", "Alt.Tot.Ril", "Alt.Ut.Dic.", "Alt.Ut.Ril.", "Peso", "Scelta", "Cassa".
const QList<CampoModificabile> &campiModificaBagno();
// "bagno", "scelta", "note", "alt.totale", "alt.utile", in this order.
const QList<CampoModificabile> &campiModificaRapida();

// The value a typed text stores in the field: the prefix taken, then trimmed,
// then kept as the piece record keeps that column (recordPezzaDaCampi: a
// number read as the user types it, a text no longer than its column). A
// number field refuses the empty text too. nullopt with `errore` when refused.
std::optional<DbValue> valoreCampo(const CampoModificabile &campo, const QString &digitato, QString *errore);

struct EsitoAssegnazione {
    bool ok = false;
    QString errore;        // refusal or database failure: nothing was written
    bool cambiata = false; // refused: a listed piece was stored elsewhere since it was read
    int modificate = 0;    // pieces written (a piece listed twice counts once)
};

// A piece as a list read it: the place it was read at (the work order as
// the row stores it, the importer's blank after it included), its global
// number, its save count and its row (upper-case names) for telling what
// another workstation changed since.
struct PezzaElencata {
    QString dispo;
    Amount progressivo;
    Amount numero;
    int64_t versione = 0;
    QHash<QString, DbValue> letta;
};
// "KQ02_PEZZE LEFT JOIN KQ01_SCHEDE" on the piece's work order, whichever
// of the two keeps the importer's blank after the code; of a work order
// kept under both spellings (two work orders), the one the piece's own code
// names: the FROM of every list and search of these forms, one row a piece.
QString pezzeConLaDispo();
// The pieces `dove` names (a condition on KQ02_PEZZE left-joined with its
// work order, "?" bound to `parametri`), in `ordine` (none: as the database
// gives them), each read whole for a list: `colonne`, the columns the list
// shows, are named so that a table without one is a failed read, and come
// back in PezzaElencata::letta with the piece's own (KQ01_CLIENTE too when
// named). nullopt with `errore` when the read failed.
std::optional<QList<PezzaElencata>> leggiPezzeElencate(const QString &connessione, const QStringList &colonne,
                                                      const QString &dove, const Params &parametri,
                                                      const QString &ordine, QString *errore);
// Writes `valore` into the field of exactly the pieces listed, each at the
// place it was read, in one transaction. Each is compared first, inside it,
// with the save count it was read with: a piece another workstation stored,
// moved, dispatched, invoiced or deleted since refuses the whole assignment
// (cambiata, the piece and what changed named; nothing written). A piece
// refused as stored since then stands in the list as stored now, so that
// the user, told what changed, may assign again. On success the pieces take
// the count and the value the write left, so that the same list can be
// given another field straight after.
EsitoAssegnazione assegnaCampo(const QString &connessione, const CampoModificabile &campo, const DbValue &valore,
                               QList<PezzaElencata> &pezze);

// ---- "Modifica dati pezza" ----------------------------------------------
// The list of pieces is the whole selection: its header row, then one row per
// piece added (the same piece may stand twice).
class ModificaDatiPezza {
public:
    explicit ModificaDatiPezza(QString connessione);

    static QString intestazione(); // "pezza     dispo     cli  bagno"
    const QStringList &righe() const { return m_righe; }

    // Enter in the barcode field: the piece with that global number, when
    // exactly one; false (nothing added) otherwise. A read that fails is
    // told to the user.
    bool aggiungiPezza(const QString &codiceLetto);
    // "tutte le pezze": every piece of the customer and work order typed (an
    // empty or non-positive customer and an empty work order filter nothing).
    // The count of rows added; -1 with `errore` when a read failed.
    int aggiungiTutte(const QString &cliente, const QString &dispo, QString *errore = nullptr);
    // The condition of "tutte le pezze" and of the piece search (pieces
    // left-joined with their work orders): empty when nothing is typed. The
    // work order as typed or chosen: a blank after it is the spelling its
    // row stores.
    static std::pair<QString, Params> filtroPezze(const Dialect &d, const QString &cliente, const QString &dispo);
    void elimina(int riga);
    void annulla();

    // Enter in the new value: refusal, question, then the writing; a message
    // names the pieces skipped, when there are any. Returns the pieces to reprint
    // when the user asked for it, else empty: each piece's work order and the
    // number the office piece form lists it by (pezzaInElencoUfficio).
    struct Ristampa {
        QString dispo, pezza;
    };
    QList<Ristampa> assegna(int campo, QString &valore);
    const EsitoAssegnazione &ultimoEsito() const { return m_esito; }

private:
    // aggiungiPezza without the message: a failed read in *errore.
    bool aggiungi(const QString &codiceLetto, QString *errore);

    QString m_conn;
    QStringList m_righe;
    QList<PezzaElencata> m_pezze; // the piece of each row after the header
    EsitoAssegnazione m_esito;
};

// ---- "Modifica rapida pezze" / "Modifica pezze" -------------------------
class ModificaRapida {
public:
    enum class Modo {
        Scansione, // pieces scanned one by one, of any work order
        Dispo,     // the pieces of one work order, selected in the list
    };
    ModificaRapida(QString connessione, Modo modo);

    static QString intestazione(); // "pezza      sc bag  metri    "
    const QStringList &righe() const { return m_righe; }
    const QList<bool> &selezionate() const { return m_sel; }
    void seleziona(int riga, bool si);
    void selezionaTutto(bool si);

    // Scan mode: the piece with that global number; "PEZZA INESISTENTE"
    // when none (through the prompt service), a non-numeric code likewise.
    bool leggiPezza(const QString &codice);
    void azzera();
    // Work-order mode: the list of the work order's pieces, all selected;
    // `dispo` as typed or as the search gave it (a blank after it is the
    // spelling the work order's row stores).
    bool caricaDispo(const QString &dispo, QString *errore = nullptr);

    // "Esegui": question, refusal before writing, one transaction, then
    // "Modifica completata".
    // False when nothing was written.
    bool esegui(int campo, const QString &valore);
    const EsitoAssegnazione &ultimoEsito() const { return m_esito; }

private:
    QString m_conn;
    Modo m_modo;
    QStringList m_righe;
    QList<bool> m_sel;
    // The piece of each row, as read; none for the heading.
    QList<std::optional<PezzaElencata>> m_pezze;
    EsitoAssegnazione m_esito;
};

} // namespace tz
