#include "coreschema.h"

#include "platform/db/schema.h"

namespace tz {

void registerAccountingSchema(SchemaRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace tz
