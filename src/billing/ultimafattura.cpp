#include "billing/ultimafattura.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/regional.h"

#include <cmath>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A number read from a text box as a bound value: whole numbers as integers
// (the package's key columns are integers), anything else as it reads.
DbValue ufaNumero(const QString &testo)
{
    const double v = regional::leadingNumber(testo);
    if (v == std::floor(v) && std::abs(v) < 9e15)
        return DbValue(static_cast<long long>(v));
    return DbValue(v);
}

QString ufaData(const DbValue &v)
{
    return NullInData(v).date().toString(u"dd/MM/yyyy"_s);
}

std::optional<int> ufaAnno(const QString &testo)
{
    const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(testo));
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date().year();
}

} // namespace

AmbienteFattura AmbienteFattura::corrente()
{
    return {QString(), globals().CodiceDitta, globals().TipoGestionale};
}

std::optional<QString> nomeClienteFattura(const AmbienteFattura &a, long long codice)
{
    if (codice <= 0)
        return QString();
    Query q(connectionOrMain(a.connessione));
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
                " WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {int(a.ditta), codice}))
        return std::nullopt;
    return q.next() ? NullInTesto(q.value(0)) : QString();
}

UltimaFattura leggiUltimaFattura(const AmbienteFattura &a, const QString &tipoDocumento, const QString &sezione,
                                 const QString &tipoFattura, const QString &dataEmissione)
{
    UltimaFattura u;
    const QString &conn = connectionOrMain(a.connessione);
    const Dialect d(Database::engine(conn));
    auto errore = [&u](const Query &q) {
        if (u.errore.isEmpty())
            u.errore = q.lastError();
    };
    if (a.tipoGestionale != u"Open") {
        Query q(conn);
        // The package pads its document types with blanks: compared
        // trimmed, or its last invoice would be missed and a number it
        // already holds proposed (read on a press, never per row).
        const QString sql = u"SELECT DO11_DATADOC, DO11_NUMDOC, DO11_CLIFOR_CG44 FROM DO11_DOCTESTATA WHERE %2"
                            " AND DO11_DITTA_CG18 = ?"
                            // Of one year a document without a number comes after the
                            // numbered ones on every engine, as the invoicing wizard reads it.
                            " ORDER BY COALESCE(%1, 0) DESC, DO11_NUMDOC DESC NULLS LAST LIMIT 1"_s.arg(
                                d.year(u"DO11_DATADOC"_s), stessoTipoGestionale(u"DO11_DOCUM_MG36"_s));
        const bool ok = q.exec(sql, {trimBlanks(tipoDocumento), int(a.ditta)});
        if (!ok)
            errore(q);
        const bool riga = ok && q.next();
        u.txtDatiUFA[0] = ufaData(riga ? q.value(0) : DbValue());
        if (riga) {
            u.txtDatiUFA[1] = NullInTesto(q.value(1));
            u.txtDatiUFA[2] = NullInTesto(q.value(2));
        }
    } else {
        const DbValue sez = ufaNumero(sezione);
        Query q(conn);
        // The invoice type as the package may have padded it, as above.
        const QString sql = u"SELECT NumBrogliaccio FROM BROT0000 WHERE COALESCE(NumFattura, 0) > 0 AND Sezione = ?"
                            " AND Entita = ? AND %2"
                            " ORDER BY COALESCE(%1, 0) DESC, NumFattura DESC LIMIT 1"_s.arg(
                                d.year(u"DataFattura"_s), stessoTipoGestionale(u"TipoFattura"_s));
        if (!q.exec(sql, {sez, int(a.ditta), trimBlanks(tipoFattura)}))
            errore(q);
        else if (q.next())
            u.txtDatiUFA[4] = NullInTesto(q.value(0));
        if (regional::leadingNumber(u.txtDatiUFA[4]) > 0) {
            Query r(conn);
            if (!r.exec(u"SELECT DataFattura, NumFattura, TipoFattura, SottocCli FROM BROT0000"
                        " WHERE Sezione = ? AND Entita = ? AND NumBrogliaccio = ? LIMIT 1"_s,
                        {sez, int(a.ditta), ufaNumero(u.txtDatiUFA[4])})) {
                errore(r);
                u.txtDatiUFA[0] = ufaData(DbValue());
            } else {
                const bool riga = r.next();
                u.txtDatiUFA[0] = ufaData(riga ? r.value(0) : DbValue());
                if (riga) {
                    u.txtDatiUFA[1] = NullInTesto(r.value(1));
                    u.txtDatiUFA[5] = NullInTesto(r.value(2));
                    u.txtDatiUFA[2] = NullInTesto(r.value(3));
                }
            }
        }
    }
    // A last invoice that cannot be read is not "no invoice yet": "1", or the
    // number after an older one, would be issued again. No number is
    // proposed, and the reminder says why, until a refresh reads it.
    if (!u.errore.isEmpty()) {
        u.txtDatiUFA = {};
        u.txtDatiUFA[3] = kUltimaFatturaNonLetta;
        u.numeroProposto.clear();
        return u;
    }
    const double cliente = regional::leadingNumber(u.txtDatiUFA[2]);
    if (cliente > 0) {
        const std::optional<QString> nome = nomeClienteFattura(a, static_cast<long long>(std::llround(cliente)));
        if (nome)
            u.txtDatiUFA[3] = *nome;
        else if (u.errore.isEmpty())
            u.errore = u"lettura del nome del cliente non riuscita"_s;
    }
    const std::optional<int> annoUltima = ufaAnno(u.txtDatiUFA[0]);
    const std::optional<int> annoEmissione = ufaAnno(dataEmissione);
    if (!annoUltima || !annoEmissione || *annoUltima < *annoEmissione)
        u.numeroProposto = u"1"_s;
    else
        u.numeroProposto = regional::numberText(regional::leadingNumber(u.txtDatiUFA[1]) + 1);
    return u;
}

UltimaFattura aggiornaUltimaFatturaEmessa(ParametriFattura &p, const AmbienteFattura &a)
{
    const UltimaFattura u = leggiUltimaFattura(a, p.txtParamFATT[0], p.txtParametriFTom[0], p.txtParametriFTom[6],
                                               p.txtContab[0]);
    p.txtDatiUFA = u.txtDatiUFA;
    p.txtContab[1] = u.numeroProposto;
    return u;
}

} // namespace tz
