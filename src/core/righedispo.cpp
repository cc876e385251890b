#include "core/righedispo.h"

#include "core/convert.h"

#include "platform/db/schema.h"

#include <functional>

namespace tz {

using namespace Qt::StringLiterals;

const QList<ColonnaDispo> &colonneDispo()
{
    static const QList<ColonnaDispo> colonne = {
        {u"KQ02_PEZZE"_s, u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s},
        {u"KQ03_DIFETTI"_s, u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s},
        {u"KQ21_PEZZEORIGINE"_s, u"KQ21_DISPNUM_KQ01"_s, {}},
        {u"KQ05_PROVE"_s, u"KQ05_CODNUMERO_KQ02"_s, {}},
        {u"KQ17_TABPROVE"_s, u"KQ17_COD_NUM_KQ01"_s, {}},
        {u"KQ04_PACKINGLIST"_s, u"KQ04_DISPOSIZ"_s, {}},
        {u"KQ27_SCSTOC"_s, u"KQ27_CodArt4"_s, {}},
        {u"KQ33_DISPOLABO"_s, u"KQ33_DISPOVISITA"_s, {}},
        {u"KQ07_TLNM"_s, u"KQ07_DISPOZIS"_s, {}},
    };
    return colonne;
}

namespace {

const QString kOrdini = u"KQ01_SCHEDE"_s;
const QString kNumero = u"KQ01_COD_NUMERO_KQ02"_s;

// The tables of the list that the program's areas declare, in the list's
// order. One declared and missing from the database is a fault that fails
// the move; one no area declares (an area this program does not carry) has
// no rows to move.
QList<ColonnaDispo> dichiarate()
{
    QList<ColonnaDispo> out;
    for (const ColonnaDispo &c : colonneDispo())
        if (SchemaRegistry::instance().table(c.tabella))
            out.append(c);
    return out;
}

SpostamentoDispo errore(Transaction &tx)
{
    SpostamentoDispo s;
    s.esito = EsitoSpostamento::Errore;
    s.errore = tx.lastError();
    return s;
}

} // namespace

namespace {

using Conta = std::function<std::optional<DbValue>(const QString &, const Params &)>;

QString filtroOrdine(const QString &condizione)
{
    return u"KQ01_COD_NUMERO_KQ02 = ?"_s + (condizione.isEmpty() ? QString() : u" AND ("_s + condizione + u")"_s);
}

// The checks of a move, through `conta` (a statement outside any
// transaction, or one of the moving transaction). Spostata when nothing
// stands in the way; Errore when a count failed.
SpostamentoDispo verifica(const Conta &conta, const QList<ColonnaDispo> &colonne, const QString &da, const QString &a,
                          const QString &condizione, const Params &parametri)
{
    SpostamentoDispo s;
    const std::optional<DbValue> tutte = conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {da});
    if (!tutte)
        return s;
    if (NullInLong(*tutte) > 1) {
        s.esito = EsitoSpostamento::Doppia;
        return s;
    }
    const std::optional<DbValue> questa =
        conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE "_s + filtroOrdine(condizione), Params{DbValue(da)} + parametri);
    if (!questa)
        return s;
    if (NullInLong(*questa) != 1) {
        s.esito = EsitoSpostamento::Sparita;
        return s;
    }
    // The new number must be nobody's yet, in any table: rows found there
    // would be merged into this order, and could not be told apart again.
    QList<std::pair<QString, QString>> dove{{kOrdini, kNumero}};
    for (const ColonnaDispo &c : colonne)
        dove.append({c.tabella, c.numero});
    for (const auto &[tabella, colonna] : std::as_const(dove)) {
        const std::optional<DbValue> n = conta(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(tabella, colonna), {a});
        if (!n)
            return s;
        if (NullInLong(*n) > 0) {
            s.esito = EsitoSpostamento::Occupato;
            s.tabella = tabella;
            return s;
        }
    }
    s.esito = EsitoSpostamento::Spostata;
    return s;
}

} // namespace

SpostamentoDispo spostamentoPossibile(const QString &connessione, const QString &da, const QString &a,
                                      const QString &condizione, const Params &parametri)
{
    QString ultimo;
    const Conta conta = [&](const QString &sql, const Params &p) -> std::optional<DbValue> {
        Query q(connessione);
        if (!q.exec(sql, p) || !q.next()) {
            ultimo = q.lastError();
            return std::nullopt;
        }
        return q.value(0);
    };
    SpostamentoDispo s = verifica(conta, dichiarate(), da, a, condizione, parametri);
    if (s.esito == EsitoSpostamento::Errore)
        s.errore = ultimo;
    return s;
}

SpostamentoDispo spostaDisposizione(Transaction &tx, const QString &da, const QString &a, const QString &condizione,
                                    const Params &parametri)
{
    // Every table that will be written is locked before anything is looked
    // at: a second mover waits here and then finds the order gone, and a
    // station cannot add a piece under the old number between the check and
    // the move. The work-order table first, as every writer of an order does.
    if (!tx.lockTable(kOrdini))
        return errore(tx);
    const QList<ColonnaDispo> colonne = dichiarate();
    for (const ColonnaDispo &c : colonne)
        if (!tx.lockTable(c.tabella))
            return errore(tx);

    SpostamentoDispo s = verifica([&tx](const QString &sql, const Params &p) { return tx.scalar(sql, p); }, colonne,
                                  da, a, condizione, parametri);
    if (s.esito == EsitoSpostamento::Errore)
        return errore(tx);
    if (s.esito != EsitoSpostamento::Spostata)
        return s;
    for (const ColonnaDispo &c : colonne) {
        std::optional<Query> u =
            tx.select(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(c.tabella, c.numero), {a, da});
        if (!u)
            return errore(tx);
        s.righe += u->rowsAffected();
    }
    std::optional<Query> u = tx.select(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = ? WHERE "_s
                                           + filtroOrdine(condizione),
                                       Params{DbValue(a), DbValue(da)} + parametri);
    if (!u)
        return errore(tx);
    if (u->rowsAffected() != 1) {
        tx.fail(u"la disposizione %1 non è più presente in archivio"_s.arg(da));
        return errore(tx);
    }
    return s;
}

bool spostaRighePezza(Transaction &tx, const QString &daDispo, const DbValue &daProg, const QString &aDispo,
                      const DbValue &aProg)
{
    for (const ColonnaDispo &c : dichiarate()) {
        // The piece row itself is its caller's, written with its own checks.
        if (c.progressivo.isEmpty() || c.tabella == u"KQ02_PEZZE"_s)
            continue;
        if (!tx.exec(u"UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ? AND %3 = ?"_s.arg(c.tabella, c.numero, c.progressivo),
                     {DbValue(aDispo), aProg, DbValue(daDispo), daProg}))
            return false;
    }
    return true;
}

} // namespace tz
