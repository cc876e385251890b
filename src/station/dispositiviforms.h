#pragma once
// The small forms around the station's devices, registered by name: the
// local settings form, the station configuration form, the network machine
// test window and the preview document.
namespace tz {

// Registers frmSetupLocal, FrmConfig, frmWinSocket and frmAnteprima in the
// form registry, once.
void registerStationDevices();

} // namespace tz
