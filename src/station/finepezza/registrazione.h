#pragma once
// The end of piece's share of the schema: the piece and defect columns it
// stores and the operation log; the piece start's,
// the fields' and the numbering's shares come with it.
namespace tz {

class SchemaRegistry;

void registraSchemaFinePezza(SchemaRegistry &registry);
// Registers the piece start (with the numbering) and the above once (the station's area calls it;
// so do the tests).
void registerStationFinePezza();

} // namespace tz
