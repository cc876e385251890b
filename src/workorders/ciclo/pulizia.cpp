#include "pulizia.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"
#include "platform/db/letturainterrotta.h"

#include <QHash>

namespace tz {

std::pair<QString, QString> periodoPulizia(QDate oggi)
{
    return {QStringLiteral("01/01/2000"), QStringLiteral("31/12/") + QString::number(oggi.year() - 2)};
}

namespace {

// The two counts that advise against deleting a work order, as columns
// over the pieces `dellaDispo` names: its pieces on no packing list, and
// its pieces not invoiced (unworked returns left out when asked). One
// text for the preview and for the check inside the deletion.
QString conteggiPulizia(const QString &dellaDispo, bool resiNonLavorati)
{
    return QStringLiteral("(SELECT COUNT(*) FROM KQ02_PEZZE WHERE %1 AND COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0), "
                          "(SELECT COUNT(*) FROM KQ02_PEZZE WHERE %1 AND COALESCE(KQ02_FATNUM, 0) = 0%2)")
        .arg(dellaDispo, resiNonLavorati ? QStringLiteral(" AND NOT (COALESCE(KQ02_COD_PROG, 0) >= 8000 AND "
                                                          "COALESCE(KQ02_COD_PROG, 0) <= 8999)")
                                         : QString());
}

} // namespace

std::optional<QList<CandidatoPulizia>> CandidatiPulizia(const QString &connection, const RichiestaPulizia &r,
                                                        QString *errore)
{
    const QString &c = connectionOrMain(connection);
    // The counts in the same query: one round trip for the whole preview.
    // They take the pieces under both spellings of the number, as the
    // deletion does: a piece it would take must count here; of an order
    // kept under both spellings, two orders, only its own, as it takes.
    const QString dellaDispo =
        stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"));
    // Each row by its place, as the deletion finds it again: of an order
    // kept under both spellings of its number, the one ticked.
    const bool pg = Database::engine(c) == Engine::PostgreSQL;
    QString sql = QStringLiteral("SELECT KQ01_COD_NUMERO_KQ02, KQ01_DATA, %1, %3 "
                                 "FROM KQ01_SCHEDE WHERE KQ01_STATO = 'S' AND KQ01_DATA >= ? AND KQ01_DATA < ? "
                                 "ORDER BY KQ01_COD_NUMERO_KQ02%2")
                      .arg(conteggiPulizia(dellaDispo, r.resiNonLavorati),
                           r.limita100 ? QStringLiteral(" LIMIT 100") : QString(),
                           pg ? QStringLiteral("CAST(ctid AS TEXT)") : QStringLiteral("rowid"));
    Query q(c);
    if (!q.exec(sql, intervalloGiorni(r.da, r.a))) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<CandidatoPulizia> out;
    while (q.next()) {
        CandidatoPulizia k;
        k.numero = NullInTesto(q.value(0));
        k.chiave = testoComeSalvato(q.value(0));
        const QDateTime d = NullInData(q.value(1));
        k.data = d.date();
        k.pezzeNonEvase = NullInLong(q.value(2));
        k.pezzeNonFatturate = NullInLong(q.value(3));
        k.riga = q.value(4);
        out.append(k);
    }
    // A failure met at an order ends the walk as the last one does: the
    // orders after it are the period's too, and a count read part way is
    // no count.
    if (letturaInterrotta(q)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    return out;
}

EsitoEliminazione EliminaPulizia(const QString &connection, const QList<CandidatoPulizia> &spuntati,
                                 bool resiNonLavorati)
{
    QStringList numeri;
    QList<DbValue> righe;
    // Each row of the preview by its number as stored: of an order kept
    // under both spellings, two rows, each deletion is checked against the
    // counts its own row showed, never its twin's.
    QHash<QString, CandidatoPulizia> visti;
    for (const CandidatoPulizia &k : spuntati) {
        numeri << k.numero.trimmed();
        righe << k.riga;
        visti.insert(k.chiave.isEmpty() ? codiceDellaChiave(k.numero) : k.chiave, k);
    }
    // The pieces the deletion takes: of the number as the deleted row
    // stored it, and of the other spelling while no work order stands so.
    const QString sql = QStringLiteral("SELECT ") + conteggiPulizia(condizionePezzeDellaDispo(), resiNonLavorati);
    const auto verifica = [&](Transaction &tx, const QString &numero) -> QString {
        const auto trovato = visti.constFind(numero);
        const CandidatoPulizia visto = trovato != visti.constEnd() ? *trovato : visti.value(numero.trimmed());
        const Params n = parametriPezzeDellaDispo(numero);
        auto q = tx.select(sql, Params(n) << n);
        if (!q || !q->next())
            return QStringLiteral("pezze non lette (") + tx.lastError() + QStringLiteral("), non eliminata");
        const int nonEvase = NullInLong(q->value(0));
        const int nonFatturate = NullInLong(q->value(1));
        QStringList cresciute;
        if (nonEvase > visto.pezzeNonEvase)
            cresciute << QStringLiteral("%1 pezze non evase").arg(nonEvase);
        if (nonFatturate > visto.pezzeNonFatturate)
            cresciute << QStringLiteral("%1 pezze non fatturate").arg(nonFatturate);
        if (cresciute.isEmpty())
            return {};
        return QStringLiteral("dopo l'anteprima ha ora ") + cresciute.join(QStringLiteral(" e "))
               + QStringLiteral(", non eliminata");
    };
    return EliminaDisposizioni(connectionOrMain(connection), numeri, kEliminaConLavorazioni, verifica, righe);
}

} // namespace tz
