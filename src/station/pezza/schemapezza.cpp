#include "station/pezza/schermopezza.h"

#include "station/campi/frmnumpos.h"
#include "station/numerazione/numerazione.h"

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
    registerStationNumerazione();
    registerStationCampi();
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
        // KQ02_RP1, KQ02_RP2 come with the numbering, KQ02_RAPPORTO with the
        // fields.
        textCol(u"KQ02_rp3"_s, 50, u"extra piece value 3"_s),
    };
    for (int i = 1; i <= 10; ++i)
        pezze.append(textCol(u"KQ02_STF"_s + QString::number(i), 10, u"weft skew value"_s));
    registry.addColumns(u"KQ02_PEZZE"_s, pezze);
}

std::optional<QString> prossimoNumeroCliente(const QString &cliente, const QString &connection, QString *errore)
{
    // The customer counter has one stepping rule for the piece start and the
    // end of a piece: the numbering's, under the customer row's lock.
    QString e;
    const std::optional<Amount> n = avanzaContatoreCliente(connection, NullInValuta(DbValue(cliente.trimmed())), &e);
    if (!n) {
        if (errore)
            *errore = e.isEmpty() ? u"contatore del cliente "_s + cliente.trimmed() + u" non impostato"_s : e;
        return std::nullopt;
    }
    return NullInTesto(DbValue(*n));
}

} // namespace tz
