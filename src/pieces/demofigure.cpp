#include "demofigure.h"

#include "core/convert.h"
#include "pieces/regradeufficio.h"
#include "platform/db/database.h"
#include "quality/clinorm.h"

#include <QList>
#include <QStringList>

namespace tz::pieces {

using namespace Qt::StringLiterals;

bool normeDemoDaiClienti(const QString &connessione, QString *errore)
{
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    QList<std::pair<QString, QString>> senzaNorma; // work order, customer
    {
        Query q(connessione);
        if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE FROM KQ01_SCHEDE "
                    "WHERE COALESCE(TRIM(KQ01_NORMA), '') = '' ORDER BY KQ01_COD_NUMERO_KQ02"_s))
            return fallito(q.lastError());
        while (q.next())
            senzaNorma.append({NullInTesto(q.value(0)), NullInTesto(q.value(1)).trimmed()});
    }
    Transaction tx(connessione);
    for (const auto &[dispo, cliente] : std::as_const(senzaNorma)) {
        const std::optional<CliNorm> c = cliente.isEmpty() ? std::nullopt : caricaCliNorm(cliente, connessione);
        if (!c || c->CodNorm_KQ11.trimmed().isEmpty())
            continue;
        // A failed write leaves every work order as it was (the transaction
        // is rolled back as it goes), never some with a norm and some without.
        if (!tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                     {c->CodNorm_KQ11.trimmed(), dispo}))
            return fallito(tx.lastError());
    }
    if (!tx.commit())
        return fallito(tx.lastError());
    return true;
}

bool sezioniIvaDemo(const QString &connessione, int sezione, QString *errore)
{
    Query q(connessione);
    if (q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_SezioneIva = ? WHERE COALESCE(KQ01_SezioneIva, 0) = 0"_s, {sezione}))
        return true;
    if (errore)
        *errore = q.lastError();
    return false;
}

bool ricalcolaFigureDemo(const QString &connessione, QString *errore)
{
    struct Pezza {
        ChiavePezza chiave;
        bool conNorma;
    };
    QList<Pezza> pezze;
    {
        Query q(connessione);
        if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                    "(SELECT COUNT(*) FROM KQ01_SCHEDE INNER JOIN KQ11_NORME ON KQ11_Codice_KQ12 = KQ01_NORMA "
                    "WHERE KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01) FROM KQ02_PEZZE "
                    "ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s)) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
        while (q.next())
            pezze.append({{NullInTesto(q.value(0)), NullInValuta(q.value(1)), NullInValuta(q.value(2))},
                          NullInLong(q.value(3)) > 0});
    }
    QStringList fallite;
    for (const Pezza &p : std::as_const(pezze)) {
        QString motivo;
        const bool sospesa = p.chiave.progressivo >= Amount(7000) && p.chiave.progressivo < Amount(9000);
        const bool ok = ContaDifetti(p.chiave, connessione, &motivo)
                        && (!p.conNorma
                            || (RicalcolaBonificoPezza(p.chiave, connessione, &motivo)
                                && (sospesa || ricalcolaSceltaPezza(p.chiave, connessione, &motivo))));
        if (!ok)
            fallite << motivo;
    }
    if (!fallite.isEmpty() && errore)
        *errore = fallite.join(u'\n');
    return fallite.isEmpty();
}

} // namespace tz::pieces
