#include "pulizia.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/giorni.h"

namespace tz {

std::pair<QString, QString> periodoPulizia(QDate oggi)
{
    return {QStringLiteral("01/01/2000"), QStringLiteral("31/12/") + QString::number(oggi.year() - 2)};
}

std::optional<QList<CandidatoPulizia>> CandidatiPulizia(const QString &connection, const RichiestaPulizia &r,
                                                        QString *errore)
{
    const QString &c = connectionOrMain(connection);
    // The counts in the same query: one round trip for the whole preview.
    // They take the pieces under both spellings of the number, as the
    // deletion does: a piece it would take must count here.
    const QString dellaDispo =
        inCodiceComeSalvato(QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("KQ01_COD_NUMERO_KQ02"));
    QString sql = QStringLiteral(
        "SELECT KQ01_COD_NUMERO_KQ02, KQ01_DATA, "
        "(SELECT COUNT(*) FROM KQ02_PEZZE WHERE %3 "
        "AND COALESCE(KQ02_NUM_PACKL_KQ04, 0) = 0), "
        "(SELECT COUNT(*) FROM KQ02_PEZZE WHERE %3 "
        "AND COALESCE(KQ02_FATNUM, 0) = 0%1) "
        "FROM KQ01_SCHEDE WHERE KQ01_STATO = 'S' AND KQ01_DATA >= ? AND KQ01_DATA < ? "
        "ORDER BY KQ01_COD_NUMERO_KQ02%2")
                      .arg(r.resiNonLavorati ? QStringLiteral(" AND NOT (COALESCE(KQ02_COD_PROG, 0) >= 8000 AND COALESCE(KQ02_COD_PROG, 0) <= 8999)")
                                             : QString(),
                           r.limita100 ? QStringLiteral(" LIMIT 100") : QString(), dellaDispo);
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
        const QDateTime d = NullInData(q.value(1));
        k.data = d.date();
        k.pezzeNonEvase = NullInLong(q.value(2));
        k.pezzeNonFatturate = NullInLong(q.value(3));
        out.append(k);
    }
    return out;
}

} // namespace tz
