#pragma once
// The deletion of a return of unworked metres ("Elimina reso"): the piece
// of the work order with that progressive (8000 to 8999, the returns'
// band) and the packing list made for it, named "RNL" + order + "-" +
// progressive, go together in one transaction. A return whose list has
// gone on a delivery note stays: the note would lose its goods.
#include "platform/amount.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

enum class EsitoEliminaReso {
    Eliminato,
    NonTrovato,  // no return of that progressive on the order
    SuBolla,     // its packing list is on a delivery note: nothing deleted
    Cambiato,    // stored by another workplace since it was listed: nothing deleted
    Errore,      // a statement failed: nothing deleted
};

// The name of the packing list a return travels on: "RNL" + the order's
// number (blanks trimmed) + "-" + the return's progressive (8000 to 8999).
QString nomeListaReso(const QString &numero, int progressivo);

// The rows a returns grid lists for an order: PEZZA (progressive) and METRI,
// and NUMERO and VERSIONE (the piece's global number and save count, which
// the deletion compares); bound with the order's key as its row stores it
// (parametriPezzeDellaDispo): of a number kept under both spellings, each
// order's own returns.
QString queryResiNonLavorati();

// Registers a return of `metri` unworked metres of the order (field 1's
// customer, the customer's delivery note `ddt` named in its notes): the
// next progressive of the returns' band and the next piece number, both
// drawn under their table's lock, a packing list and the piece, in one
// transaction. False when nothing was written: `motivo` says why the
// return was refused (the band is full, no piece number), else `errore`
// holds the database's failure. `numero`: the order's key as its row stores
// it; of a number kept under both spellings, the return is that order's.
bool registraResoNonLavorato(const QString &connection, const QString &numero, const QString &cliente,
                             const QString &ddt, const Amount &metri, QString *motivo, QString *errore);
// Every unworked metre returned: the order dispatched ("S", both dates today)
// while it is still open or inspected and its inspected and returned metres
// still reach `caricati` (the loaded metres the question was asked on).
// False when nothing was written: `motivo` says what another workstation
// changed since the question, else `errore` holds the database's failure.
// `numero`: the order's key as its row stores it.
bool chiudiPerResoCompleto(const QString &connection, const QString &numero, Amount caricati, QString *motivo,
                           QString *errore);

// `numero`: the order's key as its row stores it; the return and its list
// are that order's only. With `caricata` (the save count a grid listed, and `numeroPezza` its
// global number) the return is deleted only as it was listed: another
// workplace's write since then is Cambiato, another piece at its
// progressive NonTrovato.
EsitoEliminaReso eliminaResoNonLavorato(const QString &connection, const QString &numero, int progressivo,
                                        QString *errore = nullptr, std::optional<int64_t> caricata = std::nullopt,
                                        Amount numeroPezza = Amount());

} // namespace tz
