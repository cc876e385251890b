#pragma once
// The label layouts' part of the demo folder (core/demoparti.h): the
// layouts 0, 1, 2 and 700 of QzMagaEtic.ini with the names the norms' label
// slots show, the defect-map layouts 3 and 4, the logo they print and the
// PDF folder of the station's label jobs. Registered by the labels area and
// by the station, which prints them (registerStationArea).
namespace tz::labels {

void registraDemoEtichette();

} // namespace tz::labels
