#pragma once
// Reading the values of the norm and customer-parameter rows the one way
// every reader of those records reads them.
#include "platform/db/record.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

namespace tz {

class Query;
class Transaction;

// A flag: ticked when the database holds true or a number other than 0
// (true, -1 and 1 all count); also the texts "True" / "Vero" (any case) and
// a text that reads as a number other than 0. Null and anything else: not ticked.
bool flagSpuntato(const DbValue &v);

// The value of a column of the query's current row; Null when the query
// does not have the column.
DbValue valoreColonna(const Query &q, const QString &colonna);

// Whether a column as an editor's load read it already holds the value its
// save would write: the same number, the same flag, the very same text, or
// both Null. The editors write only the columns where it does not, so that
// another workstation's save in between keeps what it changed.
bool stessoValoreLetto(const DbValue &letto, const DbValue &scritto);
// The values of `valori` a save writes over the row as `letta` holds it
// (upper-case column -> value): those whose column the load did not read,
// or whose value is not the one it read (stessoValoreLetto).
RecordValues valoriCambiati(const RecordValues &valori, const QHash<QString, DbValue> &letta);

// The columns of `valori` another workstation changed since the load, read
// again inside the saving transaction (locked for it): those whose stored
// value is no longer the one `letta` holds, and is not the one the save
// writes either. One line each, "<caption>: qui "<value>", registrato
// "<stored>"", the caption `didascalia` gives a column (the column's name
// without its table prefix when it gives none). The stored values go into
// `letta`, so that a save made again, the clerk told, writes the form's.
// `comeMostrati` (upper-case column -> value) holds what the save writes
// for a column its clerk left as the load showed it (a Null shown as the
// form's default is written as that default): such a column changed
// elsewhere is no change of the clerk's, so it leaves `valori` and keeps
// the other workstation's value, unannounced.
// std::nullopt when the row cannot be read.
std::optional<QStringList> cambiatiAltrove(Transaction &tx, const QString &tabella, const QString &chiave,
                                           const Params &valoriChiave, RecordValues &valori,
                                           QHash<QString, DbValue> &letta,
                                           const std::function<QString(const QString &)> &didascalia = {},
                                           const QHash<QString, DbValue> &comeMostrati = {});
// The columns of the row as the load read it (`letta`) that another
// workstation changed since, read again inside the deleting transaction
// (locked for it), one line each as cambiatiAltrove gives them, in the
// order of the columns' names; those `ignora` names (the counters the
// stations advance) aside. Empty when the row is gone; std::nullopt when it
// cannot be read.
std::optional<QStringList> cambiatiDallaLettura(Transaction &tx, const QString &tabella, const QString &chiave,
                                                const Params &valoriChiave, const QHash<QString, DbValue> &letta,
                                                const std::function<bool(const QString &)> &ignora = {},
                                                const std::function<QString(const QString &)> &didascalia = {});
// The refusal of a save over changes made elsewhere, with the lines above.
QString salvataggioSuCambiati(const QStringList &righe);

// The warning of both editors when a numeric field holds a text that is not
// a number (regional::readTypedAmount reads every typed number):
// Il campo "<nome>" deve contenere un numero.
QString campoNonNumerico(const QString &nomeCampo);

} // namespace tz
