#include "coreschema.h"

#include "platform/db/schema.h"

namespace tz {

void registerCoreSchema(SchemaRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace tz
