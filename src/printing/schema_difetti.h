#pragma once

namespace tz {
class SchemaRegistry;
}

namespace tz::stampe {

// The columns the defect and logistics prints read beyond those of the
// areas they build on.
void registerSchemaDifetti(SchemaRegistry &registry);

} // namespace tz::stampe
