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
// [Zerirad] IdPezza is "generale", else by progressive. The piece a command
// acts on, its context and its outcome: contestooperazioni.h.
#include "contestooperazioni.h"
#include "core/ricerca.h"

#include <QList>
#include <QString>

namespace tz {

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
// The lists "Assegna a PL" offers: the customer's numbered lists, newest
// first; lists numbered "0" or not at all and lists of unworked returns
// ("RNL...") are left out.
RichiestaRicerca richiestaScegliPL(const QString &cliente);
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
// global number, across the whole database, in one statement. Only the
// defects whose code differs are written: the others' pieces keep their
// save count.
RisultatoOperazione rigeneraCodiciDifetti(const ContestoOperazioni &ctx);

} // namespace tz
