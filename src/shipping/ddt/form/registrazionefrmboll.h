#pragma once
// The delivery-note form in the form registry ("FrmBoll", opened modally by
// the main menu's "Bolle e DDT").
namespace tz {

void registerFrmBoll();

} // namespace tz
