#pragma once
// The office's commands on whole pieces of a work order: moving them into
// another open work order, duplicating, deleting, putting a piece on or
// taking it off a packing list, renumbering.
//
// Every command asks its questions and makes its refusals first, then
// writes in ONE transaction: a failure rolls everything back and one message
// names the piece and the step. New numbers are drawn inside the
// transaction under the piece table's lock, so two workstations working on
// one work order never share a progressive or a global number.
//
// What was checked before a question is checked again inside the
// transaction that writes (rileggiPezza): the piece is found by the key and
// global number it was loaded with and locked, and each refusal of the
// command (invoice, packing list, delivery note with Potere) is made again
// on it as stored now. A piece another workstation moved, renumbered or
// deleted meanwhile, or one that has become refused, stops the command with
// its message and nothing written (the multiple commands pass over a piece
// their refusal rule takes, as they do before the question).
//
// Pieces are named as the piece list shows them: by global number when
// [Zerirad] IdPezza is "generale", else by progressive.
#include "platform/amount.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

class Transaction;

// The piece a command acts on, as the form loaded it: the key of its row
// and its global number then (0: the number is not compared).
struct ChiavePezza {
    QString dispo;
    Amount progressivo;
    Amount numero;
};

// What the refusals look at, as stored.
struct SituazionePezza {
    Amount numero;  // KQ02_NUM_PEZZA
    Amount fattura; // KQ02_FATNUM, 0 when empty
    Amount lista;   // KQ02_NUM_PACKL_KQ04, 0 for none
    Amount bolla;   // KQ04_N_BOLLA of that list, 0 for none or no list
};

// Invoiced and on a packing list with a delivery note: the commands that
// change a piece are hidden for it, and refused, at a workstation without
// the right Potere ([Varie] Potere "S").
bool evasaEFatturata(const SituazionePezza &s, bool potere);

// The piece read again inside `tx` by the key it was loaded with, its row
// locked against other writers until `tx` ends (FOR UPDATE on PostgreSQL;
// on SQLite the open transaction holds the write lock). nullopt when no
// piece is stored under that key with that global number (moved,
// renumbered, deleted, or another piece in its place): `*motivo` then names
// the piece and says so; when the read itself failed `tx` is failed and
// `*motivo` holds the engine's words.
std::optional<SituazionePezza> rileggiPezza(Transaction &tx, const ChiavePezza &chiave, QString *motivo);

struct ContestoOperazioni {
    QString connessione;   // empty: the main connection
    QString dispo;         // the work order shown
    bool generale = false; // [Zerirad] IdPezza is exactly "generale"
    bool potere = false;   // [Varie] Potere is exactly "S"
    QString utente;        // the user the operation log names
    QString nomeZerirad;   // this workstation, for the origin-serial rows
    // The commands on the piece shown: its global number as the form loaded
    // it (0: not compared). Another piece found under the entry, or none,
    // refuses the command before its questions go on.
    Amount numeroCaricato;
    std::function<QDateTime()> adesso; // empty: now
    // Choices the user makes in the search dialogs; empty: the dialogs.
    std::function<QString()> scegliDispo;                       // an open work order
    std::function<QString(const QString &dispo)> scegliMatricola; // one of its origin serials
    std::function<QString(const QString &cliente)> scegliPL;      // a packing list's id
};

// The context of the work order shown, settings and user read now.
ContestoOperazioni contestoOperazioni(const QString &dispo);

enum class EsitoOperazione {
    Eseguita,   // written (refused pieces, if any, passed over and told)
    Rifiutata,  // refused before anything was written: the message was shown
    Annullata,  // a question answered no or nothing chosen
    NonRiuscita,// the database refused: rolled back, the message was shown
};

struct RisultatoOperazione {
    EsitoOperazione esito = EsitoOperazione::Annullata;
    int pezze = 0;            // pieces written
    QList<Amount> rifiutate;  // entries passed over
    QString dispo;            // the target of a move or duplicate
    QList<Amount> progressivi;// new progressives, in the order of the entries
};

// The two ways of moving and deleting: the single button on the piece shown,
// and the confirmed selection of the list (its own question asked by the
// form when the selection is confirmed).
enum class ModoOperazione { Singola, Multipla };

// "Sposta Dispo" / "Sposta pezze". A target whose norm carries the profile
// "VRD" or "VRJ" gives the pieces one of its origin serials (chosen once)
// and moves their metres onto it.
RisultatoOperazione spostaPezzeUfficio(const ContestoOperazioni &ctx, const QList<Amount> &voci, ModoOperazione modo);

// "Duplica pezze": each piece is copied with its defects into the target
// under a new progressive and global number, on no packing list, not invoiced.
RisultatoOperazione duplicaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci);

// How a deletion asks, refuses and logs.
struct ProfiloElimina {
    ModoOperazione modo = ModoOperazione::Singola;
    bool domande = true;    // the single deletion's two questions
    bool controlli = true;  // invoiced pieces refused
    bool registro = true;   // a log row "ELIMINATA" per piece
    // The maintenance form's deletion: asks, then deletes whatever the piece's state, unlogged.
    static ProfiloElimina manutenzione() { return {ModoOperazione::Singola, true, false, false}; }
};
// "Elimina singola pezza" / "Elimina pezze": defects, a log row "ELIMINATA"
// per piece, the piece.
RisultatoOperazione eliminaPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci,
                                 const ProfiloElimina &profilo = {});

// "Assegna a PL" / "Elimina da PL" on one piece.
RisultatoOperazione assegnaPL(const ContestoOperazioni &ctx, const Amount &voce);
RisultatoOperazione eliminaDaPL(const ContestoOperazioni &ctx, const Amount &voce);

// "Rinumera": the piece takes the number the user types.
RisultatoOperazione rinumeraPezza(const ContestoOperazioni &ctx, const Amount &voce);
// "Rinumera pezze": the listed pieces numbered 1, 2, 3 ... in the list's
// order, the numbers held by pieces the list does not show passed over.
struct ProfiloRinumera {
    bool domande = true;
    // Every piece of the work order, in the order of its present
    // progressives, instead of the listed ones (the maintenance form).
    bool tutte = false;
};
RisultatoOperazione rinumeraPezze(const ContestoOperazioni &ctx, const QList<Amount> &voci,
                                  const ProfiloRinumera &profilo = {});

// "Rigenera progressivi": every defect's unique code becomes its piece's
// global number, across the whole database, in one statement.
RisultatoOperazione rigeneraCodiciDifetti(const ContestoOperazioni &ctx);

} // namespace tz
