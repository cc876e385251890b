#pragma once
// "Nuova pezza": one new, empty piece in the work order shown, which the
// form then loads with the cursor in the customer piece number. The pieces
// the K&V scheme creates from its serials are written by the same routine.
//
// The progressive is the work order's highest (every range: after 9001
// comes 9002) plus one; the global number is the highest of the
// workplace's band (zerirad.ini [Varie] pezzamin, pezzamax) plus one, the
// minimum plus one in an empty band, the whole table's highest plus one
// without a band. Both are drawn inside the write's transaction under the
// piece table's lock, so two workstations never take the same number.
#include "pieces/operazionipezze.h"

#include "platform/db/record.h"

#include <optional>

namespace tz {
class Transaction;
}

namespace tz::pieces {

// The code new pieces of a work order are written under (`dispo` as its
// row keeps it, or as typed). The work orders are read by sqlDispoNuovePezze
// with parametriDispoNuovePezze, the spelling given first, and their codes
// as stored, in that order, given to codiceNuovePezze: the work order's code
// as stored but trimmed ("26p0004" typed is "26P0004"; an importer's work
// order kept with the blank alone has its pieces under the code itself),
// except for a code kept under both spellings, two work orders, whose
// pieces go under the one given's own spelling (trimmed, they would be the
// other one's). `dispo` trimmed when no work order was found.
QString sqlDispoNuovePezze(const QString &colonne);
Params parametriDispoNuovePezze(const QString &dispo);
QString codiceNuovePezze(const QString &dispo, const QStringList &trovate);

struct ProfiloNuovaPezza {
    // The global number from the workplace's band (the new piece); false:
    // the whole table's highest plus one (the pieces of the serials).
    bool bandaPostazione = true;
    RecordValues altre; // columns written besides the six of every new piece
};

struct NuovaPezzaScritta {
    Amount progressivo;
    Amount numero;
};

// Writes the new row in `tx`: work order, progressive, global number, state
// "A", the work order's dye lot (empty text when it has none), closed ("S"),
// and the profile's other columns. nullopt when a step failed: `passo`
// names it, the transaction is marked failed.
std::optional<NuovaPezzaScritta> scriviNuovaPezza(Transaction &tx, const QString &dispo, const ProfiloNuovaPezza &profilo,
                                                  QString *passo, QString *errore);

struct EsitoNuovaPezza {
    EsitoOperazione esito = EsitoOperazione::Annullata;
    NuovaPezzaScritta pezza;
    Amount voce; // the entry the piece list shows for it
};

// Asks "Confermi la creazione di una nuova pezza?", then writes the piece in
// one transaction. No work order shown, or one no longer stored: refused
// with a message, nothing written.
EsitoNuovaPezza nuovaPezza(const ContestoOperazioni &ctx);

} // namespace tz::pieces
