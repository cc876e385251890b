#pragma once
// Operator day log and the work order at the station: the tables and
// columns they store, once (after the quality area).
namespace tz {

void registerStationOperatoriDispo();

} // namespace tz
