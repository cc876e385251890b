#pragma once
// The defect entry of the station: the columns it reads beyond the tables'
// first declarations, and its forms in the form registry.
namespace tz {

void registerStationDifetti();

} // namespace tz
