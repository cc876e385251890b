#pragma once
// Mass dispatch: every work order of one customer up to a year becomes
// dispatched ("S", dispatch date today, visit date today when it had none),
// each with a "stato" row in the operation log. The whole run is one
// transaction: it is dispatched and logged entirely, or not at all.
//
// The choice of orders is made by the UPDATE itself, so an order changed by
// another workstation between the user's confirmation and the run (already
// dispatched, reopened, a piece added) is judged as it is at the moment of
// the write, never as it was read before. The customer's orders are held
// first: one another workstation is writing at that moment is waited for,
// and judged with its pieces as that workstation left them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tz {

enum class SceltaEvasione {
    Tutte = 1,              // "Tutte le dispo": every order not yet dispatched
    Visitate = 2,           // "Tutte le disposizioni chiuse (VISITATE)": the inspected ones
    VisitateSenzaPezze = 3, // inspected, with no piece to ship
    TutteSenzaPezze = 4,    // not yet dispatched, with no piece to ship
};

struct EsitoEvasione {
    bool ok = false;
    QStringList evase; // the numbers dispatched, trimmed (each logged under its key as stored)
    QString errore;    // the database's text when not ok
};

// The years offered, 2008 to `annoCorrente`, ascending.
QStringList anniEvasione(int annoCorrente);

// The orders of `cliente` (trimmed) whose number's two-character year prefix
// is not above the last two digits of `anno`. A piece to ship is a piece on
// packing list 0; a piece whose packing list is missing does not count.
// Of an order kept under both spellings of its number (with and without
// the blank an importer leaves after it), each is judged by its own pieces.
// A state that is missing counts as not dispatched.
EsitoEvasione EvadiDisposizioni(const QString &connection, const QString &cliente, int anno, SceltaEvasione scelta,
                                const QDateTime &adesso);

} // namespace tz
