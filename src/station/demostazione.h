#pragma once
// The inspection station's part of the demo folder (core/demoparti.h): its
// name, the metre counter, the piece-number range, the calibration file and
// the day log, with the label layouts it prints. Registered by the station
// area.
namespace tz {

void registraDemoStazione();

} // namespace tz
