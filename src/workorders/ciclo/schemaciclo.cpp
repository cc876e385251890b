#include "schemaciclo.h"

#include "core/coreschema.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"

namespace tz {

void registerCicloSchema()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCoreArea();
    registerQualityArea();
    SchemaRegistry &registry = SchemaRegistry::instance();
    // Declaring a column twice is harmless: the registry keeps the first.
    registry.addColumns(QStringLiteral("KQ01_SCHEDE"),
                        {dateCol(QStringLiteral("KQ01_D_VISITATA"), QStringLiteral("day the inspection ended")),
                         dateCol(QStringLiteral("KQ01_D_EVASA"), QStringLiteral("day of dispatch")),
                         textCol(QStringLiteral("KQ01_STAMP"), 1,
                                 QStringLiteral("empty; \"I\" sent to the warehouse; \"S\" work sheet printed")),
                         dateCol(QStringLiteral("KQ01_DATAEVA"),
                                 QStringLiteral("day the closure was signalled; missing or 2001-01-01: not signalled")),
                         dateCol(QStringLiteral("KQ01_SALVA"), QStringLiteral("last save: the form's optimistic lock"))});
    registry.addColumns(QStringLiteral("KQ04_PACKINGLIST"),
                        {dateCol(QStringLiteral("KQ04_DATA"), QStringLiteral("packing-list date"))});

    TableDef origine{QStringLiteral("KQ21_PEZZEORIGINE"), QStringLiteral("core"), {}, {}};
    origine.columns = {textCol(QStringLiteral("KQ21_DISPNUM_KQ01"), 8, QStringLiteral("work order"))};
    origine.indexes = {{QStringLiteral("KQ21_IX_DISPO"), {QStringLiteral("KQ21_DISPNUM_KQ01")}, false}};
    registry.addTable(origine);

    TableDef log{QStringLiteral("KQ30_LOGOPERAZIONI"), QStringLiteral("core"), {}, {}};
    log.columns = {dateCol(QStringLiteral("KQ30_QUANDO"), QStringLiteral("when")),
                   textCol(QStringLiteral("KQ30_CHI"), 50, QStringLiteral("the user's login name")),
                   textCol(QStringLiteral("KQ30_PEZZA"), 20, QStringLiteral("code of the object")),
                   textCol(QStringLiteral("KQ30_COSA"), 10, QStringLiteral("kind of object: \"DISPO\"")),
                   textCol(QStringLiteral("KQ30_DETTAGLI"), 50, QStringLiteral("what was done: \"stato\", ..."))};
    log.indexes = {{QStringLiteral("KQ30_IX_PEZZA"), {QStringLiteral("KQ30_PEZZA")}, false}};
    registry.addTable(log);
}

} // namespace tz
