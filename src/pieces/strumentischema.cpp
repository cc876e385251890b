#include "strumentischema.h"

#include "platform/db/schema.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerStrumentiSchema()
{
    // The invoice of a piece, as billing declares it: the certification
    // report lists it without linking billing.
    SchemaRegistry::instance().addColumns(
        u"KQ02_PEZZE"_s, {moneyCol(u"KQ02_FATNUM"_s, u"invoice number of the piece; Null or 0 = not invoiced"_s)});
}

} // namespace tz
