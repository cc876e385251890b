#pragma once

namespace tz::terminals {

// The desk stations of the shop floor: dispatch kiosk, clock-in, RFID
// reader, packing machine and the work-order check forms.
void registraPostazioni();

} // namespace tz::terminals
