/*
 * Writes the changes of state of work orders to KQ01_SCHEDE and their log rows to
 * KQ30_LOGOPERAZIONI, inside a Transaction that the caller opens and commits. LogDispo keeps one
 * prepared insert between calls; evadi runs its own UPDATE to get the changed numbers back; the
 * other three functions go through RecordWriter by order number and give the rows changed, where a
 * failed write gives 0 just as an unmatched order does.
 */
#include "transizioniciclo.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tz::ciclo {

LogDispo::LogDispo(Transaction &tx)
    : m_tx(tx)
{
}

// Defined here, where QSqlQuery is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
LogDispo::~LogDispo() = default;

bool LogDispo::scrivi(const QString &numero, const QString &dettagli, const QDateTime &quando)
{
    if (!m_tx.ok())
        return false;
    const Engine e = m_tx.engine();
    if (!m_insert) {
        // Prepared once: a mass dispatch writes thousands of rows.
        m_insert = std::make_unique<QSqlQuery>(m_tx.database());
        if (!m_insert->prepare(QStringLiteral("INSERT INTO KQ30_LOGOPERAZIONI (KQ30_QUANDO, KQ30_CHI, KQ30_PEZZA, "
                                              "KQ30_COSA, KQ30_DETTAGLI) VALUES (?, ?, ?, ?, ?)"))) {
            m_tx.fail(m_insert->lastError().text());
            // Dropped, so that a non-null m_insert stands for a statement that was prepared.
            m_insert.reset();
            return false;
        }
    }
    // In the order of the columns in the INSERT, since binding goes by position.
    const Params valori{quando, globals().UtenteWindows, numero, QStringLiteral("DISPO"), dettagli};
    for (int i = 0; i < valori.size(); ++i)
        m_insert->bindValue(i, toSqlValue(valori[i], e));
    if (!m_insert->exec()) {
        m_tx.fail(m_insert->lastError().text());
        return false;
    }
    return true;
}

std::optional<QStringList> evadi(Transaction &tx, const QString &filtro, const Params &params, QDate giorno)
{
    // The day stands twice because the SET part has two placeholders ahead of those in the filter.
    Params p{DbValue(giorno), DbValue(giorno)};
    p.append(params);
    auto q = tx.select(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S', KQ01_D_EVASA = ?, "
                                      "KQ01_D_VISITATA = COALESCE(KQ01_D_VISITATA, ?) WHERE ")
                           + filtro + QStringLiteral(" RETURNING KQ01_COD_NUMERO_KQ02"),
                       p);
    if (!q)
        return std::nullopt;
    QStringList numeri;
    while (q->next())
        numeri << q->value(0).text();
    return numeri;
}

int scriviStatoDate(Transaction &tx, const QString &numero, const QString &stato,
                    const std::optional<QDate> &visitata, const std::optional<QDate> &evasa)
{
    // A date not given stays out of the update, so the stored one is kept.
    RecordValues v{{QStringLiteral("KQ01_STATO"), stato}};
    if (visitata)
        v.append({QStringLiteral("KQ01_D_VISITATA"), DbValue(*visitata)});
    if (evasa)
        v.append({QStringLiteral("KQ01_D_EVASA"), DbValue(*evasa)});
    const RecordResult r =
        RecordWriter(QStringLiteral("KQ01_SCHEDE")).update(tx, v, QStringLiteral("KQ01_COD_NUMERO_KQ02 = ?"), {numero});
    return r.ok ? r.rowsAffected : 0;
}

int segnalaChiusura(Transaction &tx, const QString &numero, QDate giorno)
{
    // The state is tested in the WHERE itself: an order that is not "C" gives 0 rows and stays
    // unmarked.
    const RecordResult r = RecordWriter(QStringLiteral("KQ01_SCHEDE"))
                               .update(tx, {{QStringLiteral("KQ01_FLAG5"), QStringLiteral("V")},
                                            {QStringLiteral("KQ01_DATAEVA"), DbValue(giorno)}},
                                       QStringLiteral("KQ01_COD_NUMERO_KQ02 = ? AND KQ01_STATO = 'C'"), {numero});
    return r.ok ? r.rowsAffected : 0;
}

int segnaStampata(Transaction &tx, const QString &numero, const QDateTime &adesso)
{
    const RecordResult r = RecordWriter(QStringLiteral("KQ01_SCHEDE"))
                               .update(tx, {{QStringLiteral("KQ01_STAMP"), QStringLiteral("S")},
                                            {QStringLiteral("KQ01_SALVA"), adesso}},
                                       QStringLiteral("KQ01_COD_NUMERO_KQ02 = ?"), {numero});
    return r.ok ? r.rowsAffected : 0;
}

} // namespace tz::ciclo
