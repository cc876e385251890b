#pragma once
// The work order at a station, over its context rather than a form: what the
// inspection station, the simplified stations and the office's piece module
// share around the loaded work order.
#include "station/contestostazione.h"

#include <QString>

namespace tz {

// The search over the open work orders ("Trova Disposizione"), chosen by the
// station's mode (zerirad.ini [Varie] Sowre, the Qvd mode, the back-side
// mode). The number chosen goes into field 0 and is returned; a cancelled
// search changes nothing and returns the empty text. The load is the
// caller's.
QString cercaDispo(ContestoStazione &ctx);

// Fields 23 (inspected) and 40 (remaining) from the pieces of the loaded work
// order, read again. False when nothing is loaded or the pieces cannot be
// read; the fields then keep what they showed.
bool aggiornaMetriDispo(ContestoStazione &ctx);

} // namespace tz
