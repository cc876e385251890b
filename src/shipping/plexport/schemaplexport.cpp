#include "shipping/plexport/esportapl.h"

#include "platform/db/schema.h"

namespace tz::plexport {

using namespace Qt::StringLiterals;

// The piece columns the export files read that the shipping area does not
// otherwise declare; type and width as the areas that write them declare
// them, so the registry sees one column however many areas are registered.
void registerPlExportSchema()
{
    // clang-format off
    SchemaRegistry::instance().addColumns(u"KQ02_PEZZE"_s, {
                                                               textCol(u"KQ02_alttotdic"_s, 7, u"declared total width"_s),
                                                               textCol(u"KQ02_alttotril"_s, 7, u"measured total width"_s),
                                                           });
    // clang-format on
}

} // namespace tz::plexport
