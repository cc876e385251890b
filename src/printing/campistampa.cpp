#include "campistampa.h"

#include "platform/regional.h"
#include "quality/sqlnumeri.h"

#include <cmath>

namespace tz::stampe {

QDate dataMancante()
{
    return QDate(2000, 1, 1);
}

QString erroreData(const QString &caption)
{
    return QStringLiteral("Il campo \"%1\" non contiene una data valida (gg/mm/aaaa).").arg(caption);
}

std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice)
{
    const QString t = sel.campo(indice).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto dt = regional::parseDateTime(t);
    if (!dt || !dt->date().isValid())
        return std::nullopt;
    return dt->date();
}

IntervalloDate leggiIntervallo(const SelezioneStampa &sel, int campoDa, const QString &captionDa, int campoA,
                               const QString &captionA)
{
    IntervalloDate r;
    const auto da = dataCampo(sel, campoDa);
    if (!da) {
        r.errore = erroreData(captionDa);
        return r;
    }
    const auto a = dataCampo(sel, campoA);
    if (!a) {
        r.errore = erroreData(captionA);
        return r;
    }
    r.da = *da;
    r.a = *a;
    return r;
}

double numeroDi(const SelezioneStampa &sel, int indice)
{
    return regional::leadingNumber(sel.campo(indice));
}

DbValue numeroCampo(const SelezioneStampa &sel, int indice)
{
    const double v = numeroDi(sel, indice);
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
        return DbValue(static_cast<long long>(v));
    return DbValue(v);
}

QString testoCampo(const SelezioneStampa &sel, int indice)
{
    return sel.campo(indice).trimmed();
}

bool campoPieno(const SelezioneStampa &sel, int indice)
{
    return !testoCampo(sel, indice).isEmpty();
}

Frammento traDate(const QString &colonna, const IntervalloDate &d)
{
    // Midnight of each day, as the days were always compared.
    const QDateTime inizio(d.da, QTime(0, 0));
    const QDateTime fine(d.a, QTime(0, 0));
    const bool mancanteDentro = d.da <= dataMancante() && dataMancante() <= d.a;
    QString sql = QStringLiteral("(%1 BETWEEN ? AND ?").arg(colonna);
    if (mancanteDentro)
        sql += QStringLiteral(" OR %1 IS NULL").arg(colonna);
    sql += u')';
    return Frammento(sql, {DbValue(inizio), DbValue(fine)});
}

Frammento rangeClienti(const SelezioneStampa &sel, const Dialect &d)
{
    return Frammento(QStringLiteral(" (") + testoComeNumero(d, QStringLiteral("KQ01_CLIENTE"))
                         + QStringLiteral(" BETWEEN ? AND ?) "),
                     {numeroCampo(sel, 0), numeroCampo(sel, 1)});
}

Frammento rangeDispo(const SelezioneStampa &sel)
{
    return Frammento(QStringLiteral(" AND (KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?) "),
                     {testoCampo(sel, 2), testoCampo(sel, 3)});
}

QueryStampa queryDa(const Frammento &f)
{
    QueryStampa q;
    q.query = f;
    return q;
}

QueryStampa queryConErrore(const QString &errore)
{
    QueryStampa q;
    q.errore = errore;
    return q;
}

} // namespace tz::stampe
