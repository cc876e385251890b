#pragma once
// The processings and the laboratory: their tables, forms and layouts.
#include "platform/db/schema.h"

namespace tz {

void registerLabSchema(SchemaRegistry &registry);
void registerLabArea();

} // namespace tz
