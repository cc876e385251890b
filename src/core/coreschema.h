#pragma once
// Tables of the start-up and shared-helpers area, declared in the registry.
namespace tz {

class SchemaRegistry;

// The twelve core tables KQ01_SCHEDE .. KQ12_CliNorm ("core" group).
void registerCoreSchema(SchemaRegistry &registry);
// Stand-ins for the outside accounting package's tables that this area reads
// ("accounting" group): only the columns the program uses.
void registerAccountingSchema(SchemaRegistry &registry);
// The package's warehouse, article, destination and carrier tables, part of
// the above.
void registerAccountingMagazzinoSchema(SchemaRegistry &registry);
// The test register's tables of the package (WKPR0000, WKPS0000) and the
// ledgers it names customers and suppliers from; part of the one above.
void registerAccountingRegistroProveSchema(SchemaRegistry &registry);

// The tables around a work order ("workorders" group): test results,
// origin pieces, operation log, divisions, destinations. Called by
// the work-order area, not by registerCoreArea.
void registerWorkOrderTables(SchemaRegistry &registry);

// The first two above, once.
void registerCoreArea();

} // namespace tz
