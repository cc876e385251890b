#include "station/pezza/schermopezza.h"

#include "station/campi/frmnumpos.h"
#include "station/numerazione/numerazione.h"

#include "core/convert.h"
#include "core/coreschema.h"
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

    // The rolls a customer announces with a work order (KQ21_PEZZEORIGINE)
    // are the work order's tables.
    registerWorkOrderTables(registry);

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
