/*
 * Adds text columns to two tables in the shared schema registry, once per process however often it
 * is called.
 */
#include "registradifetti.h"

#include "platform/db/schema.h"
#include "station/operatoridispo.h"

namespace tz {

using namespace Qt::StringLiterals;

void registerStationDifetti()
{
    static bool done = false;
    if (done)
        return;
    // Set before the nested registration, so that a call back into this function from there would
    // return at once.
    done = true;
    registerStationOperatoriDispo();
    SchemaRegistry &registry = SchemaRegistry::instance();
    registry.addColumns(u"KQ08_TABDIFETTI"_s, {
        textCol(u"KQ08_ALIAS"_s, 32, u"the customer's alias of the code, typed in alias mode"_s),
        textCol(u"KQ08_DD_T"_s, 32, u"description in the third language"_s),
    });
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_RP2"_s, 50, u"free field 2 of the piece (the defect tally of profile SVN)"_s),
    });
}

} // namespace tz
