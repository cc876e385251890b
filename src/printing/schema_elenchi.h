#pragma once

namespace tz::stampe {

// The tables and columns that the work-order lists, plans and production
// prints read and that no other area declares.
void registraSchemaElenchi();

} // namespace tz::stampe
