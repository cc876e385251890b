#include "campistampa.h"

#include "platform/regional.h"
#include "quality/sqlnumeri.h"

#include <cmath>

namespace tz::stampe {

namespace {

bool intero(double v)
{
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15;
}

} // namespace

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

std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice, const QString &caption, QString *errore)
{
    const auto d = dataCampo(sel, indice);
    if (!d && errore && errore->isEmpty())
        *errore = erroreData(caption);
    return d;
}

IntervalloDate leggiIntervallo(const SelezioneStampa &sel, int campoDa, const QString &captionDa, int campoA,
                               const QString &captionA)
{
    IntervalloDate r;
    const auto da = dataCampo(sel, campoDa, captionDa, &r.errore);
    if (!da)
        return r;
    const auto a = dataCampo(sel, campoA, captionA, &r.errore);
    if (!a)
        return r;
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
    if (intero(v))
        return DbValue(static_cast<long long>(v));
    return DbValue(v);
}

QString testoNumerico(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    if (intero(v))
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

QString testoNumericoCampo(const SelezioneStampa &sel, int indice)
{
    return testoNumerico(sel.campo(indice));
}

QString testoCampo(const SelezioneStampa &sel, int indice)
{
    return sel.campo(indice).trimmed();
}

bool campoPieno(const SelezioneStampa &sel, int indice)
{
    return !testoCampo(sel, indice).isEmpty();
}

Frammento traDate(const QString &colonna, QDate da, QDate a)
{
    // The columns hold a date and a time: the last day counts whole, up to
    // the midnight that ends it (a BETWEEN on the days would stop at the
    // midnight that starts it and leave out the day's pieces).
    const bool mancanteDentro = da <= dataMancante() && dataMancante() <= a;
    QString sql = QStringLiteral("(%1 >= ? AND %1 < ?").arg(colonna);
    if (mancanteDentro)
        sql += QStringLiteral(" OR %1 IS NULL").arg(colonna);
    sql += u')';
    return Frammento(sql, {DbValue(QDateTime(da, QTime(0, 0))), DbValue(QDateTime(a.addDays(1), QTime(0, 0)))});
}

Frammento traDate(const QString &colonna, const IntervalloDate &d)
{
    return traDate(colonna, d.da, d.a);
}

Frammento eTraDate(const QString &colonna, QDate da, QDate a)
{
    return Frammento(QStringLiteral(" AND ")) + traDate(colonna, da, a) + QStringLiteral(" ");
}

Frammento eTraDate(const QString &colonna, const IntervalloDate &d)
{
    return eTraDate(colonna, d.da, d.a);
}

Frammento intervalloClienti(const Dialect &d, const QString &colonna, const DbValue &da, const DbValue &a)
{
    return Frammento(QStringLiteral("(%1 BETWEEN ? AND ?)").arg(testoComeNumero(d, colonna)), {da, a});
}

Frammento rangeClienti(const SelezioneStampa &sel, const Dialect &d)
{
    return Frammento(QStringLiteral(" "))
        + intervalloClienti(d, QStringLiteral("KQ01_CLIENTE"), numeroCampo(sel, 0), numeroCampo(sel, 1))
        + QStringLiteral(" ");
}

Frammento seClienti(const SelezioneStampa &sel, const Dialect &d)
{
    if (!campoPieno(sel, 0))
        return {};
    return Frammento(QStringLiteral(" AND")) + rangeClienti(sel, d);
}

Frammento intervalloDispo(const SelezioneStampa &sel, const QString &colonna)
{
    return Frammento(QStringLiteral("(%1 BETWEEN ? AND ?) ").arg(colonna), {testoCampo(sel, 2), testoCampo(sel, 3)});
}

Frammento rangeDispo(const SelezioneStampa &sel)
{
    return Frammento(QStringLiteral(" AND ")) + intervalloDispo(sel);
}

Frammento sezioneIva(const SelezioneStampa &sel)
{
    if (numeroDi(sel, 107) <= 0)
        return {};
    return Frammento(QStringLiteral(" AND KQ01_SezioneIva = ? "), {numeroCampo(sel, 107)});
}

Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto c)
{
    switch (c) {
    case Confronto::Diverso: return Frammento(colonna + QStringLiteral(" <> ?"), {valore});
    case Confronto::Uguale: return Frammento(colonna + QStringLiteral(" = ?"), {valore});
    case Confronto::Contiene:
        return Frammento(d.likeInsensitive(colonna), {Dialect::likePattern(valore, LikeMode::Contains)});
    }
    return {};
}

void aggiungiConfronto(Frammento &f, const Dialect &d, const QString &colonna, const QString &valore, Confronto c)
{
    const QString t = valore.trimmed();
    if (t.isEmpty())
        return;
    f += QStringLiteral(" AND (");
    f += confrontoTesto(d, colonna, t, c);
    f += QStringLiteral(") ");
}

Frammento seUguale(const SelezioneStampa &sel, int indice, const QString &colonna, bool comeNumero)
{
    if (!campoPieno(sel, indice))
        return {};
    return Frammento(QStringLiteral(" AND (%1 = ?) ").arg(colonna),
                     {comeNumero ? numeroCampo(sel, indice) : DbValue(testoCampo(sel, indice))});
}

Frammento seOperatore(const SelezioneStampa &sel, const QString &colonna)
{
    const QString op = testoCampo(sel, 58);
    if (op.isEmpty())
        return {};
    return Frammento(QStringLiteral(" and TRIM(UPPER(%1)) = ? ").arg(colonna), {op.toUpper()});
}

Frammento daArticolo(const SelezioneStampa &sel)
{
    if (!campoPieno(sel, 19))
        return {};
    return Frammento(QStringLiteral(" AND (KQ01_ARTICOLO >= ?) "), {testoCampo(sel, 19)});
}

Confronto confrontoArticolo(const SelezioneStampa &sel, Profilo profilo)
{
    if (sel.spuntata(QStringLiteral("chkinvseleart")))
        return Confronto::Diverso;
    if (profilo == Profilo::Ridotto || sel.spuntata(QStringLiteral("chklikeart")))
        return Confronto::Uguale;
    return Confronto::Contiene;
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
