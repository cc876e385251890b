#pragma once
// Invoice marks written by hand: the forced marking of the pieces a
// selection condition picks ("Registra fatturati con:") and the replacement
// of one issued invoice's number and date on its pieces ("Sostituisci il
// numero fattura con: "). Every piece changed gets one row in the
// invoice-number log KQ39_LOGFATTURA with the metres it had then.
//
// The marks and the log rows of one run are written together in one
// transaction, set-based: either every selected piece is changed and logged,
// or nothing is. Questions are asked before the transaction opens.
#include "billing/parametrifattura.h"
#include "core/ricerca.h" // CondizioneSql

#include <QDateTime>
#include <optional>
#include <QString>

namespace tz {

struct EsitoForzatura {
    bool ok = true;
    bool eseguita = false; // false: nothing to do, refused or not confirmed
    long long pezze = 0;   // pieces changed (and log rows written)
    QString errore;        // why it failed (ok false)
};

// Writes number and date on every piece that `condizione` picks (a
// condition over the unqualified columns of KQ02_PEZZE, KQ01_SCHEDE and
// KQ04_PACKINGLIST, values bound), KQ02_VERFAT included, and one log row per
// piece with `operatore` and the current time. Runs as a part of the
// transaction open on the thread for the connection, when there is one (the
// registration of invoice drafts). No prompt. An empty condition changes
// nothing.
// When `marcate` is given it receives, per work order, the pieces changed
// and their metres, read under the same lock as the marks.
EsitoForzatura marcaPezzeFatturate(const QString &conn, const CondizioneSql &condizione, long long numero,
                                   const QDate &data, const QString &operatore, ImprontaPezze *marcate = nullptr);

// The pieces that `condizione` picks among those not yet invoiced
// (KQ02_FATNUM missing or 0), per work order, joined as the marks join them;
// nullopt with the reason in `errore` when the read fails.
std::optional<ImprontaPezze> improntaPezzeDaFatturare(const QString &conn, const CondizioneSql &condizione,
                                                      QString *errore = nullptr);
// `condizione` restricted to the pieces not yet invoiced.
CondizioneSql soloPezzeDaFatturare(const CondizioneSql &condizione);

// The user name the log rows carry: the one logged on, "Guest" when none.
QString operatoreLogFattura();

// "Registra fatturati con:" (cmdForzaVal): number "Fatt.Num."
// (txtDatiRegFatt(0)) and date "del" (txtDatiRegFatt(1)) on the pieces of
// the selection condition. Index 0 asks its confirmation first and tells the
// user of a failure; any other index (the registration of invoice drafts)
// asks nothing and leaves the failure to its caller. An invoice number
// whose date does not read is refused before anything is asked or written
// (index 0 says so, any other index returns the reason); number 0 clears
// the marks whatever the date.
EsitoForzatura forzaNumeroFattura(const ParametriFattura &p, const CondizioneSql &condizione, int indice,
                                  const QString &conn = {});

// "Sostituisci il numero fattura con: " (cmdForzaValDaNum): the pieces of the
// issued invoice named in the frame (number, year, section, optional day and
// work order) take the number txtDatiRegFatt(5) and date txtDatiRegFatt(4).
// A new number 0 makes them invoiceable again; any other new number needs a
// date that reads, or nothing is asked or written.
EsitoForzatura sostituisciNumeroFattura(const ParametriFattura &p, const QString &conn = {});

} // namespace tz
