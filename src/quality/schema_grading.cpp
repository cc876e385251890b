#include "qualityarea.h"

#include "platform/db/schema.h"

namespace tz {

void registerGradingSchema(SchemaRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace tz
