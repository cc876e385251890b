// Columns of the pieces that the defect and logistics prints read and that
// no other area linked with the print forms declares.
#include "schema_difetti.h"

#include "platform/db/schema.h"

using namespace Qt::Literals::StringLiterals;

namespace tz::stampe {

void registerSchemaDifetti(SchemaRegistry &registry)
{
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_TESSITURA"_s, 30, u"weaving mill"_s),
        textCol(u"KQ02_TELAIO"_s, 30, u"loom"_s),
        textCol(u"KQ02_TEST14"_s, 1, u"\"A\": the theoretical length does not match the measured one"_s),
        dateCol(u"KQ02_DSBLOCCO"_s, u"release date of a blocked piece; Null or 1 January 2000 while not released"_s),
    });
}

} // namespace tz::stampe
