#pragma once
// Tables of the start-up and shared-helpers area, declared in the registry.
namespace tz {

class SchemaRegistry;

// The twelve core tables KQ01_SCHEDE .. KQ12_CliNorm ("core" group).
void registerCoreSchema(SchemaRegistry &registry);
// Stand-ins for the outside accounting package's tables that this area reads
// ("accounting" group): only the columns the program uses.
void registerAccountingSchema(SchemaRegistry &registry);

// Both of the above, once.
void registerCoreArea();

} // namespace tz
