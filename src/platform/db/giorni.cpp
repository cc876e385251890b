/*
 * Builds day-range conditions as SQL text with placeholders and, separately, their values, which
 * must be bound start first, then end.
 */
#include "platform/db/giorni.h"

#include <QString>

namespace tz {

namespace {

const QDate kUltimoGiorno(9999, 12, 31);

} // namespace

DbValue inizioGiorno(QDate d)
{
    return DbValue(QDateTime(d, QTime(0, 0)));
}

DbValue fineGiorno(QDate d)
{
    if (d >= kUltimoGiorno)
        return DbValue(QStringLiteral("9999-12-31 24:00:00"));
    return DbValue(QDateTime(d.addDays(1), QTime(0, 0)));
}

Params intervalloGiorni(QDate dal, QDate al)
{
    return {inizioGiorno(dal), fineGiorno(al)};
}

QString condizioneGiorni(const QString &colonna)
{
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(colonna);
}

QString condizioneGiorniOMancante(const QString &colonna, QDate dal, QDate al, QDate mancante, Params &params)
{
    // Both texts below hold two placeholders, IS NULL needing none, so the values are appended
    // before the choice.
    params << intervalloGiorni(dal, al);
    // Its midnight on or after dal's and before the one that ends al.
    if (dal <= mancante && mancante <= al)
        return QStringLiteral("((%1 >= ? AND %1 < ?) OR %1 IS NULL)").arg(colonna);
    // A NULL column compares as unknown, so undated rows drop out, as `mancante` outside the range
    // requires.
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(colonna);
}

} // namespace tz
