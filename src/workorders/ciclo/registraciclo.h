#pragma once
// The work-order lifecycle forms with the form registry: "FrmChkChiuse"
// (the closed-work-order check, main menu and toolbar), "FrmEvasione" (mass
// dispatch), "frmPulisciDispoChiuse" (clean-up, behind the main menu's
// warning), "frmlistadispo" (the warehouse list of the switch /VERI), with
// the tables they use.
namespace tz {

void registerWorkordersCiclo();

} // namespace tz
