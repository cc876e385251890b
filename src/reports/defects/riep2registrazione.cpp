/*
 * Extends the shared schema registry with two garment columns of KQ02_PEZZE, then ties four print
 * layouts to their class names in the shared form registry.
 */
#include "riep2registrazione.h"

#include "riep2carto.h"
#include "riep2dife5.h"
#include "riep2lumaro.h"
#include "riep2rdf3.h"

#include "core/formregistry.h"
#include "platform/db/schema.h"

namespace tz::reports::defects {

void registerRiepiloghi2()
{
    // The garment counts of a piece the Lumaro summary reads beside KQ02_PAN1.
    SchemaRegistry::instance().addColumns(
        QStringLiteral("KQ02_PEZZE"),
        {moneyCol(QStringLiteral("KQ02_PAN2"), QStringLiteral("garments of the second kind (\"primetta\")")),
         moneyCol(QStringLiteral("KQ02_PAN3"), QStringLiteral("garments of the third kind (\"seconda\")"))});
    // Each factory returns a new object owned by its caller, so state held in a layout, such as
    // the descriptions ActRdf3 gathers per run, is not shared between two instances.
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(QStringLiteral("ActRdf3"), [] { return std::make_unique<ActRdf3>(); });
    reg.registerLayout(QStringLiteral("ActCARTO"), [] { return std::make_unique<ActCARTO>(); });
    reg.registerLayout(QStringLiteral("ActDife5"), [] { return std::make_unique<ActDife5>(); });
    reg.registerLayout(QStringLiteral("ActLumaro"), [] { return std::make_unique<ActLumaro>(); });
}

} // namespace tz::reports::defects
