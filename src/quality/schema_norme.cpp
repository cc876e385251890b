#include "qualityarea.h"

#include "platform/db/schema.h"

namespace tz {

void registerNormeSchema(SchemaRegistry &registry)
{
    Q_UNUSED(registry);
}

void registerNormeForms()
{
}

} // namespace tz
