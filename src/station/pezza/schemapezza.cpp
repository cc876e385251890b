#include "station/pezza/schermopezza.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "station/operatoridispo.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerStationPezza()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStationOperatoriDispo();
    SchemaRegistry &registry = SchemaRegistry::instance();

    // KQ21_PEZZEORIGINE: the rolls a customer announces with a work order.
    TableDef t{u"KQ21_PEZZEORIGINE"_s, u"station"_s, {}, {}};
    t.columns = {
        // Addresses one origin row: the reservation is written to it alone.
        identityCol(u"KQ21_ID"_s, u"id of the origin row"_s),
        textCol(u"KQ21_DISPNUM_KQ01"_s, 8, u"work order"_s),
        textCol(u"KQ21_NUMPEZCLI_KQ02"_s, 30, u"customer piece number; KQ02_NUMPEZCLI of the pieces inspected from it"_s),
        textCol(u"KQ21_CODCLI"_s, 25, u"customer"_s),
        textCol(u"KQ21_ZERIRAD"_s, 15, u"station that reserved the origin piece; empty when free"_s),
        dateCol(u"KQ21_DATAI"_s, u"date the station reserved it"_s),
        moneyCol(u"KQ21_METRI"_s, u"announced metres"_s),
        memoCol(u"KQ21_ORIGINE"_s, u"the customer's record of the roll, fields at fixed positions"_s),
    };
    t.indexes = {{u"KQ21_IX_PEZZA"_s, {u"KQ21_DISPNUM_KQ01"_s, u"KQ21_NUMPEZCLI_KQ02"_s}, false}};
    registry.addTable(t);

    // What a reopening, a copy and a sewing read of a piece.
    QList<ColumnDef> pezze = {
        moneyCol(u"KQ02_LUNGORIGINALE"_s, u"length measured before the norm's surcharge"_s),
        textCol(u"KQ02_TESSITURA"_s, 30, u"weaving mill"_s),
        textCol(u"KQ02_TELAIO"_s, 30, u"loom"_s),
        textCol(u"KQ02_PZTESSI"_s, 30, u"the weaver's piece"_s),
        textCol(u"KQ02_NUMPEZCLI3"_s, 30, u"third customer piece number"_s),
        moneyCol(u"KQ02_MTCOMME"_s),
        textCol(u"KQ02_alttotdic"_s, 7, u"declared total width"_s),
        textCol(u"KQ02_lotto"_s, 20, u"lot"_s),
        textCol(u"KQ02_rapporto"_s, 20, u"repeat"_s),
        textCol(u"KQ02_rp1"_s, 30),
        textCol(u"KQ02_rp2"_s, 30),
        textCol(u"KQ02_rp3"_s, 30),
    };
    for (int i = 1; i <= 10; ++i)
        pezze.append(textCol(u"KQ02_STF"_s + QString::number(i), 10, u"weft skew value"_s));
    registry.addColumns(u"KQ02_PEZZE"_s, pezze);
}

std::optional<QString> prossimoNumeroCliente(const QString &cliente, const QString &connection, QString *errore)
{
    const Amount codice = NullInValuta(DbValue(cliente.trimmed()));
    Transaction tx(connectionOrMain(connection));
    // The update holds the customer row until the commit: a second station
    // waits and then counts on from this number.
    std::optional<Query> u = tx.select(
        u"UPDATE KQ12_CLINORM SET KQ12_CONTA = COALESCE(KQ12_CONTA, 0) + 1 WHERE KQ12_CodCli_KQ01 = ?"_s, {codice});
    if (!u || !tx.ok()) {
        if (errore)
            *errore = tx.lastError();
        return std::nullopt;
    }
    if (u->rowsAffected() != 1) {
        if (errore)
            *errore = u"parametri del cliente "_s + cliente.trimmed() + u" mancanti"_s;
        return std::nullopt;
    }
    const std::optional<DbValue> v =
        tx.scalar(u"SELECT KQ12_CONTA FROM KQ12_CLINORM WHERE KQ12_CodCli_KQ01 = ?"_s, {codice});
    if (!v || !tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return std::nullopt;
    }
    return NullInTesto(*v);
}

} // namespace tz
