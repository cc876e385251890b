#include "operatoridispo.h"

#include "platform/db/schema.h"
#include "quality/qualityarea.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerStationOperatoriDispo()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerQualityArea();
    SchemaRegistry &registry = SchemaRegistry::instance();

    TableDef log{u"KQ26_LOGOPERATORI"_s, u"station"_s, {}, {}};
    log.columns = {
        textCol(u"KQ26_OPERATORE"_s, 8, u"operator code (KQ06_OPERATORE_KQ02)"_s),
        dateCol(u"KQ26_DATA"_s, u"the day, without time"_s),
        textCol(u"KQ26_DENTRO"_s, 5, u"first arrival of the day, hh:mm"_s),
        textCol(u"KQ26_FUORI"_s, 5, u"last departure of the day, hh:mm"_s),
    };
    log.indexes = {{u"KQ26_IX_OPERATORE_DATA"_s, {u"KQ26_OPERATORE"_s, u"KQ26_DATA"_s}, false}};
    registry.addTable(log);

    // The day a work order was closed at the station.
    registry.addColumns(u"KQ01_SCHEDE"_s, {dateCol(u"KQ01_D_VISITATA"_s, u"date the work order was closed as inspected"_s)});
}

} // namespace tz
