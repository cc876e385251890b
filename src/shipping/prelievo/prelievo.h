#pragma once
// The picking office: picking requests (frmRicPrelievo) with their picking
// list (actOrdCliListaPrelievo), and the box codes per customer article
// (frmGestScatole). Registered with the shipping area.
#include <QString>

namespace tz::prelievo {

// KQ42_RichiestePrelievo, the columns read and written here. Another
// application creates and fills the table, so it sits with the outside
// package's stand-ins ("accounting" group): set-up never makes it on a
// site's own database.
void registerPrelievoSchema();
// The tables, the forms by name and the picking list's layout, once.
void registerPrelievo();

} // namespace tz::prelievo
