#pragma once
namespace tz {
// Columns the maintenance tools and traceability reports read that the
// areas they link do not all declare.
void registerStrumentiSchema();
}
