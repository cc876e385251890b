#pragma once
// The end of piece's share of the schema: the piece and defect columns it
// stores, the unique global piece number, the operation log.
namespace tz {

class SchemaRegistry;

void registraSchemaFinePezza(SchemaRegistry &registry);
// Registers the above once (the station's area calls it; so do the tests).
void registerStationFinePezza();

} // namespace tz
