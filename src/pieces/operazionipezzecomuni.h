#pragma once
// What the office's commands on whole pieces (operazionipezze.h) share
// among the files they are written in: moves, duplicates and deletions
// (operazionipezze.cpp), the packing-list pair (operazionipezzepl.cpp) and
// the renumbering (rinumerazionepezze.cpp): the lookup of a listed piece,
// its refusals and the commands' messages. Defined beside it with
// contestooperazioni.h's functions (operazionipezzecomuni.cpp). Not for
// other callers: they use operazionipezze.h.
#include "contestooperazioni.h"

#include <QString>
#include <optional>

namespace tz::operazioni {

// The row of a piece by work order and progressive.
inline const QString kChiave = QStringLiteral("KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?");

// A listed piece as the refusals see it before the questions.
struct Pezza {
    Amount voce;        // the entry of the list
    // The work order's code as the piece's row stores it (an importer's
    // one blank after it kept): the key every write of the command
    // addresses the piece and its defects by.
    QString dispo;
    Amount progressivo;
    QString numero;     // global number as text, trimmed
    SituazionePezza stato;
    // Its place among the entries the command was given (-1: the piece
    // shown): the save count it is compared with is the entry's.
    qsizetype indice = -1;
};

// The connection of the context: its own, else the main one.
QString connessione(const ContestoOperazioni &ctx);

// The listed piece of an entry as stored now, under the work order's code
// or under the code with the blank an importer leaves after it, as the
// list shows them; nothing when none is stored under it, or when it cannot
// be read (then `errore`, when given, says why). Of a work order kept
// under both, the piece of global number `atteso` (when not 0), else the
// one under the code itself.
std::optional<Pezza> trovaPezza(const ContestoOperazioni &ctx, const Amount &voce, QString *errore = nullptr,
                                const Amount &atteso = {});

// A piece that is not, or no longer, the one the form loaded.
QString nonPiuCaricata(const QString &dispo, const Amount &pezza);

// The key the transaction finds the piece again by (rileggiPezza).
ChiavePezza chiaveDi(const ContestoOperazioni &ctx, const Pezza &p);

// The piece shown, as the command finds it: nothing, after the message,
// when it is no longer stored under its entry or another piece stands there
// since the form loaded it.
std::optional<Pezza> pezzaMostrata(const ContestoOperazioni &ctx, const Amount &voce, const QString &comando);

// The piece shown, found again inside `tx`, against the save count the
// form loaded it with (ctx.versioneCaricata; none: not compared), or a
// listed one (p.indice) against the count its entry was listed with
// (ctx.versioniSelezionate): empty while it is as loaded, and when the
// read fails (`tx` is then failed); the refusal of `comando` naming what
// the other workstation changed when it was saved since.
QString rifiutoSalvataIntanto(Transaction &tx, const ContestoOperazioni &ctx, const Pezza &p, const QString &comando);

// The refusals of the commands on the piece shown, one rule before the
// question and inside the transaction: an invoice number (only where pieces
// are not named by global number), then the delivery-note rule that hides
// the command's button. Empty: not refused. `verbo` ends the message
// ("spostarla", "eliminarla" ...).
QString rifiutoSingola(const ContestoOperazioni &ctx, const SituazionePezza &s, bool fattura, const QString &verbo);

// A command stopped inside its transaction because the piece is no longer
// as loaded, or has become refused: rolled back, then told. A refusal of
// rifiutoSingola is the plain notice it is before the question
// (`fattura`); the others come with the information icon.
RisultatoOperazione rifiutataDentro(RisultatoOperazione r, const QString &messaggio, bool fattura = false);

// The message of a command refused inside its transaction.
QString nessunaModifica(const QString &comando, const QString &motivo);

// zerirad.ini stood but could not be read (ctx.zeriradIlleggibile): says
// so, `comando` not done, and marks the command refused. Asked first, before the
// command's first question.
bool postazioneIlleggibile(const ContestoOperazioni &ctx, const QString &comando, EsitoOperazione *esito);

// One message for a command that did not go through: which piece, which
// step, and the engine's words; nothing of the command stays written.
void nonRiuscita(const QString &comando, const Pezza &p, const QString &passo, const QString &errore);

} // namespace tz::operazioni
