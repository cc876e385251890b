#pragma once
// Tables the work-order lifecycle reads beyond the work-order area's: the
// date of a packing list.
namespace tz {

// Declares them (with the work-order area), once.
void registerCicloSchema();

} // namespace tz
