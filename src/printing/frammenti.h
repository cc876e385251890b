#pragma once
// The shared filter fragments of the print forms and the small fragments
// built from one field (the work orders of a packing list, of a delivery
// note). Every user value is bound; a condition that selects nothing (a
// packing list without pieces) selects nothing rather than everything.
#include "querystampa.h"

namespace tz::stampe {

// Rebuilds sel.filtri from the selection: the packing-list range, FiltroDate,
// FiltroPezze, FiltroDispo and ColonnaDescDifetto. Empty on success,
// otherwise the message naming the field that does not read (a date that is
// not a date), and the fragments are left as they were.
QString costruisciFiltri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &dialect);

// "KQ01_COD_NUMERO_KQ02 IN (...)" for the work orders with pieces on the
// packing list (number, year) / on the packing lists of the delivery note.
Frammento DispoDelPL(const QString &numero, const QString &anno);
Frammento DispoDellaBolla(const QString &numero, const QString &anno);

} // namespace tz::stampe
