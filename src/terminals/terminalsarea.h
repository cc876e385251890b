#pragma once

namespace tz {

// The shop-floor terminals' forms: handhelds, kiosk, clock-in, RFID reader,
// packing machine.
void registerTerminalsArea();

} // namespace tz
