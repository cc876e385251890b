#include "evasione.h"

#include "workorders/logdispo.h"
#include "workorders/statodispo.h"

#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

namespace tz {

namespace {

// The mass dispatch's transition on every order that matches `filtro`, in
// two statements: first the orders whose visit date is empty (by the state
// module's rule: missing, or not after 2001-01-01), then the others, each
// with the columns the state module gives for its case. The orders the first
// statement dispatched no longer match the second. The numbers changed, as
// their rows store them; nullopt when a statement failed.
std::optional<QStringList> evasioneInBlocco(Transaction &tx, const QString &filtro, const Params &params, QDate giorno)
{
    QStringList numeri;
    for (const bool visitaVuota : {true, false}) {
        const RigaStato riga{DbValue(), visitaVuota ? DbValue() : DbValue(giorno), DbValue()};
        const RecordValues valori = valoriTransizione(Transizione::EvasioneMassiva, riga, giorno);
        QStringList set;
        Params p;
        for (const auto &[colonna, valore] : valori) {
            set << colonna + QStringLiteral(" = ?");
            p << valore;
        }
        p << params << DbValue(QDate(2001, 1, 1));
        const QString vuota = QStringLiteral("(KQ01_D_VISITATA IS NULL OR KQ01_D_VISITATA <= ?)");
        auto q = tx.select(QStringLiteral("UPDATE KQ01_SCHEDE SET ") + set.join(QStringLiteral(", "))
                               + QStringLiteral(" WHERE (") + filtro + QStringLiteral(") AND ")
                               + (visitaVuota ? vuota : QStringLiteral("NOT ") + vuota)
                               + QStringLiteral(" RETURNING KQ01_COD_NUMERO_KQ02"),
                           p);
        if (!q)
            return std::nullopt;
        // The number as the row stores it, the blank an importer leaves
        // after it kept: the work-order form logs its saves under that key,
        // and its list of saves shows an order kept under both spellings
        // the rows of its own key only. Trimmed, the twin stored with the
        // blank had its dispatch listed among the other one's saves.
        while (q->next())
            numeri << q->value(0).text();
    }
    return numeri;
}

} // namespace

QStringList anniEvasione(int annoCorrente)
{
    QStringList anni;
    for (int a = 2008; a <= annoCorrente; ++a)
        anni << QString::number(a);
    return anni;
}

EsitoEvasione EvadiDisposizioni(const QString &connection, const QString &cliente, int anno, SceltaEvasione scelta,
                                const QDateTime &adesso)
{
    const QString &c = connectionOrMain(connection);
    const Dialect d = Database::dialect(c);
    QString filtro = QStringLiteral("TRIM(KQ01_CLIENTE) = ? AND %1 <= ?").arg(d.left(QStringLiteral("KQ01_COD_NUMERO_KQ02"), 2));
    const Params params{cliente.trimmed(), QString::number(anno % 100).rightJustified(2, u'0')};
    if (scelta == SceltaEvasione::Tutte || scelta == SceltaEvasione::TutteSenzaPezze)
        filtro += QStringLiteral(" AND (KQ01_STATO IS NULL OR KQ01_STATO <> 'S')");
    else
        filtro += QStringLiteral(" AND KQ01_STATO = 'C'");
    const QString ordini = filtro;
    if (scelta == SceltaEvasione::VisitateSenzaPezze || scelta == SceltaEvasione::TutteSenzaPezze)
        // A piece stored with the blank an importer leaves after the
        // number is the order's piece to ship as well; but of an order kept
        // under both spellings, two orders, each is held open by its own.
        filtro += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM KQ02_PEZZE WHERE ")
                  + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
                  + QStringLiteral(" AND KQ02_NUM_PACKL_KQ04 = 0)");

    EsitoEvasione esito;
    Transaction tx(c);
    LogDispo log(tx); // its statement outlives the transaction's end
    // The orders first, held to the end: one another workstation is
    // changing (a piece taken off its list, a reopening) is waited for, and
    // the dispatch that follows, a statement of its own, judges it and its
    // pieces as that workstation left them. Judged in the one statement, it
    // would be the order's row alone that is read again after the wait.
    std::optional<QStringList> evase;
    if (auto tenute = tx.selectForUpdate(QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02 FROM KQ01_SCHEDE WHERE ") + ordini,
                                         params)) {
        while (tenute->next()) {
        }
        if (tx.ok())
            evase = evasioneInBlocco(tx, filtro, params, adesso.date());
    }
    if (evase) {
        for (const QString &n : *evase)
            if (!log.scrivi(n, QStringLiteral("stato"), adesso))
                break;
    }
    esito.ok = tx.commit();
    if (esito.ok && evase)
        for (const QString &n : *evase)
            esito.evase << n.trimmed();
    else
        esito.errore = tx.lastError();
    return esito;
}

} // namespace tz
