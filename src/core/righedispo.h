#pragma once
// Every column outside the work-order table that carries a work order's
// number, declared once. Whatever moves a work order to another number, or a
// piece to another progressive, walks this list: a table added here is moved
// by every such command, and no command keeps a list of its own.
//
// A work order moves whole or not at all: spostaDisposizione() locks the
// tables of the list, checks again under the lock that the order is still
// there (one row, and the caller's own condition still true) and that no row
// of any table carries the new number yet, and only then moves the order and
// every row of the list, inside the caller's transaction. A table of the
// list that no area of the program declares carries nothing and is passed
// over.
#include "platform/db/database.h"

#include <QList>
#include <QString>

namespace tz {

struct ColonnaDispo {
    QString tabella;
    QString numero;       // the column holding the work-order number
    QString progressivo;  // for the rows of one piece: the piece's progressive beside it; empty otherwise
};

// The pieces first, then their defects and every other row of an order.
const QList<ColonnaDispo> &colonneDispo();

enum class EsitoSpostamento {
    Spostata,  // the order and all its rows carry the new number
    Sparita,   // no order (or none that still meets the caller's condition) under the old number
    Doppia,    // more than one order carries the old number: whose rows are whose is unknown
    Occupato,  // rows under the new number stand in the way (`tabella` names the first)
    Errore,    // a statement failed (`errore`); the transaction is failed
};

struct SpostamentoDispo {
    EsitoSpostamento esito = EsitoSpostamento::Errore;
    QString tabella;
    QString errore;
    int righe = 0; // rows moved besides the order itself
};

// The same checks without a transaction and without locks: what a caller
// that runs often (an unattended check) asks first, so that an order that
// cannot move is refused without holding up every writer of its tables.
// Spostata here only means that nothing stood in the way a moment ago;
// spostaDisposizione() checks again under its locks.
SpostamentoDispo spostamentoPossibile(const QString &connessione, const QString &da, const QString &a,
                                      const QString &condizione = {}, const Params &parametri = {});

// Moves work order `da` to number `a` inside `tx`. `condizione` (SQL on the
// work-order row, "?" bound to `parametri`) is what the caller checked
// before opening the transaction; it must still hold. On anything but
// Spostata nothing is written; the caller commits or rolls back.
SpostamentoDispo spostaDisposizione(Transaction &tx, const QString &da, const QString &a,
                                    const QString &condizione = {}, const Params &parametri = {});

// The rows of one piece besides the piece row itself (which its caller
// writes with its own checks), moved from (daDispo, daProg) to
// (aDispo, aProg) inside `tx`. False when a statement failed.
bool spostaRighePezza(Transaction &tx, const QString &daDispo, const DbValue &daProg, const QString &aDispo,
                      const DbValue &aProg);

} // namespace tz
