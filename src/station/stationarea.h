#pragma once
// The inspection station: its form, login and day log, work orders at the
// station, and the small forms around its devices.
namespace tz {

// Tables and forms of this area, once (after the quality area).
void registerStationArea();

} // namespace tz
