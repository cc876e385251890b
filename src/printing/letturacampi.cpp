/*
 * Turns the filter texts of a selection into checked values and SQL fragments for the print
 * queries. Values travel as bound parameters, while column names are pasted into the SQL as given,
 * so they must never be typed text. The conditions begin with AND and therefore go behind an
 * existing condition.
 */
#include "letturacampi.h"

#include "platform/regional.h"

namespace tz::stampe::campi {

QString testo(const SelezioneStampa &sel, int campo)
{
    return sel.campo(campo).trimmed();
}

double numero(const SelezioneStampa &sel, int campo)
{
    return regional::leadingNumber(sel.campo(campo));
}

QString dataNonValida(const QString &caption)
{
    return QStringLiteral("Il campo \"%1\" non contiene una data valida (gg/mm/aaaa).").arg(caption);
}

std::optional<QDate> data(const SelezioneStampa &sel, int campo, const QString &caption, QString &errore)
{
    const auto letta = regional::parseDateTime(sel.campo(campo).trimmed());
    if (!letta || !letta->date().isValid()) {
        // The first message stays: when several fields are checked with the same string, the user
        // reads about the first bad one.
        if (errore.isEmpty())
            errore = dataNonValida(caption);
        return std::nullopt;
    }
    return letta->date();
}

QueryStampa risultato(const Frammento &query)
{
    QueryStampa r;
    r.query = query;
    return r;
}

QueryStampa errore(const QString &messaggio)
{
    QueryStampa r;
    r.errore = messaggio;
    return r;
}

QString comeNumero(const Dialect &d, const QString &colonna)
{
    return d.asNumber(colonna);
}

Frammento intervalloDate(const QString &colonna, QDate da, QDate a)
{
    // A missing date reads as 1 January 2000: decided here, once, rather
    // than by wrapping the column, which no index could serve.
    const QDate zero(2000, 1, 1);
    // From 01/12/1999 to 31/01/2000 takes the missing dates, from 02/01/2000 on does not; a
    // reversed range never does.
    const bool ancheVuote = da <= zero && zero <= a;
    // The outer parentheses keep the OR from escaping the caller's other conditions.
    Frammento f(QStringLiteral(" AND (%1 BETWEEN ? AND ?%2) ")
                    .arg(colonna, ancheVuote ? QStringLiteral(" OR %1 IS NULL").arg(colonna) : QString()),
                {DbValue(da), DbValue(a)});
    return f;
}

Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto modo)
{
    switch (modo) {
    case Confronto::Uguale:
        return Frammento(QStringLiteral(" AND (%1 = ?) ").arg(colonna), {DbValue(valore)});
    case Confronto::Diverso:
        // Rows whose column is NULL are not taken, since in SQL a comparison with NULL is not
        // true.
        return Frammento(QStringLiteral(" AND (%1 <> ?) ").arg(colonna), {DbValue(valore)});
    case Confronto::Contiene:
        break;
    }
    return Frammento(QStringLiteral(" AND (%1) ").arg(d.likeInsensitive(colonna)),
                     {DbValue(Dialect::likePattern(valore, LikeMode::Contains))});
}

Frammento joinClientiTemporaneo(const ImpostazioniStampe &imp, const Dialect &d)
{
    // The second join reads a column of the first, so their order matters. The company's
    // placeholder precedes those of a later WHERE, and its parameter must too.
    return Frammento(QStringLiteral(" LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? "
                                    " LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 ")
                         .arg(comeNumero(d, QStringLiteral("KQ01_CLIENTE"))),
                     {DbValue(imp.ditta)});
}

} // namespace tz::stampe::campi
