#include "labels/stampacartellino.h"

#include "platform/db/schema.h"

namespace tz::labels {

using namespace Qt::StringLiterals;

// What the label print command reads and writes beyond the columns other
// areas declare: the length-check mark of the piece and the deliveries
// another system writes for the Qvd stations.
void registerLabelPrintSchema()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    SchemaRegistry &r = SchemaRegistry::instance();
    r.addColumns(u"KQ02_PEZZE"_s,
                 {textCol(u"KQ02_TEST14"_s, 1, u"\"A\": the theoretical length does not match the measured one"_s)});
    TableDef t{u"kq80_NOW"_s, u"station"_s, {}, {}};
    t.columns = {intCol(u"DELIVERYUNIQUEID"_s, u"a delivery known to the mill (written by another system)"_s)};
    t.indexes = {{u"KQ80_IX_DELIVERY"_s, {u"DELIVERYUNIQUEID"_s}, false}};
    r.addTable(t);
}

} // namespace tz::labels
