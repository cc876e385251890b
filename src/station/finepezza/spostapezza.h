#pragma once
// "Sposta Dispo (F4)": the piece just saved moves, with its defect rows, into
// another open work order. It takes the next progressive of its range there
// (finished below 7000, scrap from 9000; a suspended piece not yet labelled
// goes into the finished range) and the target's dye bath, keeps its global
// number and everything else, and the move is logged in KQ30_LOGOPERAZIONI.
// The rows, the log and the piece move in one transaction: all or nothing.
//
// A piece whose label is printed (KQ02_SOSP "S"), or no stored piece, is
// refused; the two questions and the choice of the target come before
// anything is written.
#include "platform/amount.h"
#include "station/contestostazione.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {

class Transaction;

// How a move numbers the piece and what it carries, the station's and the
// office's move being one routine.
struct ProfiloSposta {
    // A scrap piece (9000 and above) takes the next scrap number of the
    // target; otherwise every piece takes the next number below 7000.
    bool scartoNelSuoIntervallo = true;
    // The finished range ending at 6999 refuses the move; otherwise the
    // piece simply goes on to 7000 (past the target's highest piece when
    // one already holds that number).
    bool rifiutaOltre6999 = true;
    // The piece takes the target's dye bath.
    bool bagnoDestinazione = true;
    // The piece counts among the target's pieces of its serial when it
    // already carries it (the single office move).
    bool contaSeStessa = false;
};

// The origin serial the moved pieces take, for targets whose norm carries
// the profile "VRD" or "VRJ".
struct MatricolaSposta {
    QString profilo;     // "VRD" or "VRJ"
    QString seriale;     // the chosen serial, already cut and trimmed
    QString nomeZerirad; // this workstation, written into the serial rows
};

struct PezzaDaSpostare {
    QString origine;     // the work order's code as the piece's row stores it
    Amount progressivo;
    QString numeroPezza; // the global number as shown, for the log
    QString chi;         // the user the log names
};

// Where the move stopped: the step and the engine's error, or the refusal.
struct PassoFallito {
    QString passo;
    QString errore;
    bool rifiuto = false; // not the engine: the target is gone or closed (errore says which)
};

// The target of a move or a copy as stored now, read inside the transaction
// that writes into it and locked against its deletion until that ends:
// empty when it is there and open, else the reason it is not, naming it
// ("la disposizione di destinazione 2600009 non è più in archivio", "... è
// chiusa"). A failed read fails `tx` and says so. Without it a target
// another workstation deleted while the choice was open would take pieces
// and defects that belong to no work order. `chiave`, when given, takes
// the target's key as its row stores it: of a number kept under both
// spellings ("2600001" and "2600001 ", two work orders) the one chosen,
// else the one the number names.
QString rifiutoDestinazione(Transaction &tx, const QString &destinazione, QString *chiave = nullptr);

// The spellings of the work order's code a piece's defects stand under
// (`dispo` as the piece's row keeps it): its own, and the other one (with
// or without the blank an importer leaves) while no piece of that spelling
// stands at the progressive (condizioneDifettiDellaPezza). Read while the
// piece still stands at its key: once it has left, the condition would take
// a twin work order's defects too. A writer that takes a piece away (moved
// or deleted) takes the defects at each. Empty optional: the read failed.
std::optional<QStringList> grafieDifettiDellaPezza(Transaction &tx, const QString &dispo, const Amount &progressivo);

// The writes of one piece's move inside `tx` (the piece row locked first,
// then defects, serial rows, log row, piece), numbered under the piece
// table's lock, into a target found open (rifiutoDestinazione). The new progressive, or the failed step; on
// failure the transaction is marked failed. The piece goes to the target as
// stored (rifiutoDestinazione's key, which `chiaveDestinazione` takes when given),
// numbered among that work order's own pieces.
std::optional<Amount> scriviSpostamento(Transaction &tx, const PezzaDaSpostare &pezza, const QString &destinazione,
                                        const ProfiloSposta &profilo, const QDateTime &adesso,
                                        const std::optional<MatricolaSposta> &matricola = std::nullopt,
                                        PassoFallito *fallito = nullptr, QString *chiaveDestinazione = nullptr);

// The origin-serial search of a work order ("Seleziona la matricola"): the
// chosen serial, 50 blanks and its declared metres; empty when cancelled.
QString sceltaMatricolaDispo(const QString &dispo);

enum class EsitoSposta {
    Spostata,
    Rifiutata,  // label printed, no piece, or the target gone or closed: the refusal was shown
    Annullata,  // a question answered no, no target chosen, or the button hidden
    NonRiuscita,// the database refused: the message was shown, nothing moved
};

struct RisultatoSposta {
    EsitoSposta esito = EsitoSposta::Annullata;
    QString dispo;       // the target work order
    Amount progressivo;  // the piece's progressive there
    // A question answered no: the operator goes back to typing defects. A
    // search closed without a target leaves the focus where it is.
    bool fuocoDifetti = false;
};

struct OpzioniSposta {
    bool pulsanteVisibile = true;            // cmdSposta shown
    std::function<QString()> scegliDispo;    // the target; empty: the search over the open work orders
    std::function<QDateTime()> adesso;       // empty: now
    std::function<void()> dopoConferma;      // run once the move is committed, before the piece is read back
};

// cmdSposta_Click over the piece of fields 0 (work order), 10 (progressive),
// 41 (global number) and 42 (operator). The piece moved is the one the
// station loaded: its place, its global number and its save count are
// compared before the questions and again inside the move's transaction
// (ScritturaPezzaMostrata); another piece at that place (a renumbering), or
// the piece stored by another workplace since, refuses the move with the
// message naming the piece and what that workplace stored over it, and
// nothing is written. On success field 0 holds
// the target and the piece fields show the moved row, with the piece's data
// the operator typed since it was stored still typed over it (the move
// writes none of it); the caller loads the target.
RisultatoSposta spostaPezza(ContestoStazione &ctx, const OpzioniSposta &opzioni = {});

} // namespace tz
