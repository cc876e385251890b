#pragma once
// What every office command on whole pieces (operazionipezze.h) starts
// from and ends with: the piece as the form loaded it, the context of the
// work order shown, the one re-read of a piece inside the transaction that
// writes it, and the outcome the form shows. The commands' own files
// (operazionipezze.cpp, operazionipezzepl.cpp, rinumerazionepezze.cpp) and
// the office forms use these; the definitions are operazionipezzecomuni.cpp's.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QDateTime>
#include <QHash>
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

// The piece read again inside `tx` by the key it was loaded with (the
// work order's code as the row stores it, not trimmed), its row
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
    // zerirad.ini stood but could not be read: `generale` is not the
    // workplace's, and every command is refused before its first question.
    bool zeriradIlleggibile = false;
    bool potere = false;   // [Varie] Potere is exactly "S"
    QString utente;        // the user the operation log names
    QString nomeZerirad;   // this workstation, for the origin-serial rows
    // TarnoZT.ini stood but could not be read: `potere` and `nomeZerirad`
    // are not the workstation's, and a move onto a serial target is refused.
    bool tarnoIlleggibile = false;
    // The commands on the piece shown: its global number as the form loaded
    // it (0: not compared). Another piece found under the entry, or none,
    // refuses the command before its questions go on.
    Amount numeroCaricato;
    // And its save count as the form loaded it, with the row and the
    // captions of the columns the form shows (none: not compared): a piece
    // another workstation saved since is refused inside the transaction,
    // the refusal naming what it changed (differenzePezza).
    std::optional<int64_t> versioneCaricata;
    QHash<QString, DbValue> rigaCaricata;
    QHash<QString, QString> didascalie;
    // The commands on entries of the list (the marked ones, or all): the
    // global number of each as the list named it, in the order of the
    // entries (empty, or 0: not compared). Another piece found under an
    // entry refuses the command, nothing written.
    QList<Amount> numeriSelezionati;
    // And the save count and row each was listed with (refreshed by the
    // form's own saves), in the same order (none: not compared): a piece
    // another workstation saved since refuses the whole command inside its
    // transaction, naming the piece and what it changed, nothing written.
    QList<std::optional<int64_t>> versioniSelezionate;
    QList<QHash<QString, DbValue>> righeSelezionate;
    std::function<QDateTime()> adesso; // empty: now
    // Choices the user makes in the search dialogs; empty: the dialogs.
    std::function<QString()> scegliDispo;                       // an open work order
    std::function<QString(const QString &dispo)> scegliMatricola; // one of its origin serials
    std::function<QString(const QString &cliente)> scegliPL;      // a packing list's id
    // The form's reload of the work order it shows. A command that ends
    // with a notice (the pieces passed over, "Duplicazione completata",
    // "Modifica completata") runs it once it has written, before the notice
    // (avvisoDopoRicarica): the notice is read over the pieces as they now
    // stand. Empty: no reload.
    std::function<void()> ricarica;
    // The same reload, left on the list's last entry with its piece shown:
    // a command that has walked the whole list ends where the walk ended.
    // Empty: `ricarica`.
    std::function<void()> ricaricaSullUltima;
};

// The closing notice of a command, after the form's reload when the context
// has one (`sullUltima`: the one that ends on the list's last entry).
void avvisoDopoRicarica(const ContestoOperazioni &ctx, const QString &testo, bool sullUltima = false);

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

} // namespace tz
