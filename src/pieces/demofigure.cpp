#include "demofigure.h"

#include "core/convert.h"
#include "pieces/regradeufficio.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "platform/db/record.h"
#include "quality/clinorm.h"

#include <QList>
#include <QStringList>

namespace tz::pieces {

using namespace Qt::StringLiterals;

bool schedeDemoDaiClienti(const QString &connessione, QString *errore)
{
    auto fallito = [&](const QString &m) {
        if (errore)
            *errore = m;
        return false;
    };
    struct Scheda {
        QString dispo, cliente;
        bool senzaNorma, senzaClienteFattura, senzaPrezzo;
    };
    QList<Scheda> schede;
    {
        Query q(connessione);
        if (!q.exec(u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, COALESCE(TRIM(KQ01_NORMA), ''), "
                    "COALESCE(TRIM(KQ01_CLI_1), ''), KQ01_PREZZO FROM KQ01_SCHEDE "
                    "ORDER BY KQ01_COD_NUMERO_KQ02"_s))
            return fallito(q.lastError());
        while (q.next()) {
            const Scheda s{NullInTesto(q.value(0)), NullInTesto(q.value(1)).trimmed(), NullInTesto(q.value(2)).isEmpty(),
                           NullInTesto(q.value(3)).isEmpty(), q.value(4).isNull()};
            if (s.senzaNorma || s.senzaClienteFattura || s.senzaPrezzo)
                schede.append(s);
        }
        // An order SQLite could not read part way ends the walk as the last
        // row does: the orders after it would stay without their figures.
        if (letturaInterrotta(q))
            return fallito(q.lastError());
    }
    Transaction tx(connessione);
    for (const Scheda &s : std::as_const(schede)) {
        const std::optional<CliNorm> c = s.cliente.isEmpty() ? std::nullopt : caricaCliNorm(s.cliente, connessione);
        if (!c)
            continue;
        RecordValues v;
        if (s.senzaNorma && !c->CodNorm_KQ11.trimmed().isEmpty())
            v.append({u"KQ01_NORMA"_s, c->CodNorm_KQ11.trimmed()});
        // The invoicing customer the form fills in: the customer's own
        // "invoice to" when it names one, else the customer itself.
        if (s.senzaClienteFattura) {
            const QString clifat = c->CLIFAT.trimmed();
            const bool altro = NullInValuta(DbValue(clifat)) > Amount();
            v.append({u"KQ01_CLI_1"_s, altro ? clifat : s.cliente});
        }
        // The customer's first price, the standard one: the form gives it,
        // or offers it first when there are others to choose from.
        if (s.senzaPrezzo && c->PREZZO[0] > Amount())
            v.append({u"KQ01_PREZZO"_s, c->PREZZO[0]});
        if (v.isEmpty())
            continue;
        // A failed write leaves every work order as it was (the transaction
        // is rolled back as it goes), never some filled in and some not.
        const RecordResult r = RecordWriter(u"KQ01_SCHEDE"_s).update(tx, v, u"KQ01_COD_NUMERO_KQ02 = ?"_s, {s.dispo});
        if (!r.ok)
            return fallito(r.error);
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
        // Read in key order, the pieces come as SQLite reads them: one it
        // cannot compute ends the walk as the last one does, and the pieces
        // after it would keep figures their rows do not give.
        if (letturaInterrotta(q)) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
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
