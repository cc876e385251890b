#pragma once
// The lifecycle writes of the work-order lifecycle forms, in one place: each
// runs inside the caller's transaction, so a change of state and its log row
// commit together or not at all. None of them touches KQ01_SALVA, except the
// printed mark, so a work-order form that has the order open still saves.
#include "platform/dbvalue.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSqlQuery;

namespace tz {

class Transaction;

namespace ciclo {

// Rows of the operation log for work orders: when, the user's login name,
// the number, "DISPO", the details ("stato" for a change of state). The
// statement is prepared once for all the rows of a run. A failed row fails
// the transaction.
class LogDispo {
public:
    explicit LogDispo(Transaction &tx);
    ~LogDispo();
    bool scrivi(const QString &numero, const QString &dettagli, const QDateTime &quando);

private:
    Transaction &m_tx;
    std::unique_ptr<QSqlQuery> m_insert;
};

// Every work order that matches `filtro` (SQL on KQ01_SCHEDE, "?" bound to
// `params`) becomes dispatched: state "S", dispatch date `giorno`, visit date
// `giorno` when it had none. The numbers changed, in no fixed order;
// nullopt when the statement failed (the transaction is then failed).
std::optional<QStringList> evadi(Transaction &tx, const QString &filtro, const Params &params, QDate giorno);

// The date dialog's write on one work order: the state and, when given, the
// visit and dispatch dates. Rows changed (0: no such order).
int scriviStatoDate(Transaction &tx, const QString &numero, const QString &stato,
                    const std::optional<QDate> &visitata, const std::optional<QDate> &evasa);

// Closure signalled: KQ01_FLAG5 "V", KQ01_DATAEVA `giorno`, only on an
// inspected ("C") order. Rows changed.
int segnalaChiusura(Transaction &tx, const QString &numero, QDate giorno);

// Printed at the warehouse: KQ01_STAMP "S" and KQ01_SALVA `adesso`. Rows
// changed.
int segnaStampata(Transaction &tx, const QString &numero, const QDateTime &adesso);

} // namespace ciclo
} // namespace tz
