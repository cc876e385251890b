#include "pezzacliente.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/numeropezzacliente.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The first row's values of a query; an empty list when there is no row.
std::optional<QList<DbValue>> pezzaClientePrimaRiga(const QString &conn, const QString &sql, const Params &p,
                                                    QString *errore)
{
    Query q(connectionOrMain(conn));
    if (!q.exec(sql, p)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<DbValue> out;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            out.append(q.value(i));
    return out;
}

// "###,##0.00": as the format pattern, a half cent goes away from zero.
QString pezzaClienteMetri(Amount v)
{
    return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero);
}

QString pezzaClienteMetri(const DbValue &v)
{
    return v.isNull() ? QString() : pezzaClienteMetri(NullInValuta(v));
}

} // namespace

// The number read is matched as the proposal of customer numbers matches
// it: an importer may have stored it with the blanks of the customer's
// record, a reader may send it in another case. Neither table is searched
// by an index here, so the trimming costs nothing the look-up did not. The
// work order an origin piece names may carry the blank an importer leaves
// after it, and so may the work order's own code: the join takes the code
// either way, keeping the work order's key column bare.
std::optional<LetturaBarcode> cercaPezzaBarcode(const QString &letto, const QString &connection, QString *errore)
{
    // A cancelled or blank scan reads no number: trimmed, it would match a
    // piece announced without one and hand over its work order.
    if (letto.trimmed().isEmpty())
        return LetturaBarcode{};
    const auto riga = pezzaClientePrimaRiga(
        connection,
        u"SELECT KQ21_DISPNUM_KQ01, KQ21_METRI FROM KQ21_PEZZEORIGINE "
        u"LEFT JOIN KQ01_SCHEDE ON "_s
        + inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ21_DISPNUM_KQ01"_s)
        // The norm as the work order names it, with or without the blank
        // an importer leaves after it.
        + u" LEFT JOIN KQ11_NORME ON "_s + inCodiceComeSalvato(u"KQ11_CODICE_KQ12"_s, u"KQ01_NORMA"_s)
        // The norm's profile also as an importer leaves it, with a blank.
        + u" WHERE "_s + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s) + u" AND KQ11_PSP IN (?, ?) ORDER BY KQ21_ID"_s,
        Params{DbValue(letto)} << codiceComeSalvato(u"WYK"_s), errore);
    if (!riga)
        return std::nullopt;
    LetturaBarcode r;
    if (!riga->isEmpty()) {
        r.dispo = NullInTesto(riga->at(0));
        r.metri = NullInTesto(riga->at(1));
    }
    return r;
}

std::optional<MetriPezzaQvd> cercaPezzaQvd(const QString &numero, const QString &connection, QString *errore)
{
    // Blanks only (Enter in an empty field 0) are no number: they find no
    // announced piece and no inspected metres, rather than those of every
    // piece kept without a number.
    const bool vuoto = numero.trimmed().isEmpty();
    const auto origine = vuoto ? std::optional<QList<DbValue>>(QList<DbValue>())
                               : pezzaClientePrimaRiga(connection,
                                                       u"SELECT KQ21_DISPNUM_KQ01, KQ21_METRI FROM KQ21_PEZZEORIGINE WHERE "_s
                                                           + stessoNumeroPezza(u"KQ21_NUMPEZCLI_KQ02"_s)
                                                           + u" ORDER BY KQ21_ID"_s,
                                                       {numero}, errore);
    if (!origine)
        return std::nullopt;
    const auto visti = vuoto ? std::optional<QList<DbValue>>(QList<DbValue>())
                             : pezzaClientePrimaRiga(connection,
                                                     u"SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE "_s
                                                         + stessoNumeroPezza(u"KQ02_NUMPEZCLI"_s),
                                                     {numero}, errore);
    if (!visti)
        return std::nullopt;
    MetriPezzaQvd r;
    r.numero = numero;
    DbValue annunciati, ispezionati;
    // The work order as the origin piece names it, the importer's blank
    // kept: of a number kept under both spellings, two work orders, its
    // figures are that one's.
    QString chiaveDispo;
    if (!origine->isEmpty()) {
        r.dispo = NullInTesto(origine->at(0));
        chiaveDispo = codiceDellaChiave(testoComeSalvato(origine->at(0)));
        annunciati = origine->at(1);
    }
    if (!visti->isEmpty())
        ispezionati = visti->at(0);
    r.annunciati = pezzaClienteMetri(annunciati);
    r.ispezionati = pezzaClienteMetri(ispezionati);
    r.residuo = pezzaClienteMetri(NullInValuta(annunciati) - NullInValuta(ispezionati));

    DbValue caricati, vistiDispo;
    if (!r.dispo.isEmpty()) {
        // The work order as its rows may store it, with or without the blank
        // an importer leaves; the columns are compared as stored (indexed).
        // Of a number kept under both spellings, its own pieces and load.
        const auto somma = pezzaClientePrimaRiga(
            connection,
            u"SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN (?, ?) AND "_s
                + condizioneSpellingDellaDispo(u"KQ02_COD_NUMERO_KQ01"_s),
            codiceComeSalvato(chiaveDispo) << parametriSpellingDellaDispo(chiaveDispo), errore);
        const auto scheda = pezzaClientePrimaRiga(
            connection,
            u"SELECT KQ01_MT_CARICO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) "
            u"ORDER BY CASE WHEN KQ01_COD_NUMERO_KQ02 = ? THEN 0 ELSE 1 END, KQ01_COD_NUMERO_KQ02"_s,
            codiceComeSalvato(chiaveDispo) << DbValue(chiaveDispo), errore);
        if (!somma || !scheda)
            return std::nullopt;
        if (!somma->isEmpty())
            vistiDispo = somma->at(0);
        if (!scheda->isEmpty())
            caricati = scheda->at(0);
    }
    r.caricatiDispo = pezzaClienteMetri(caricati);
    r.ispezionatiDispo = pezzaClienteMetri(vistiDispo);
    r.residuoDispo = pezzaClienteMetri(NullInValuta(caricati) - NullInValuta(vistiDispo));
    return r;
}

} // namespace tz
