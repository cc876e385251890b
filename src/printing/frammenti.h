#pragma once
// The shared filter fragments of the print forms and the small fragments
// built from one field (the work orders of a packing list, of a delivery
// note). Every user value is bound; a condition that selects nothing (a
// packing list without pieces) selects nothing rather than everything.
#include "campistampa.h"
#include "querystampa.h"

namespace tz::stampe {

// Rebuilds sel.filtri from the selection: the packing-list range, FiltroDate,
// FiltroPezze, FiltroDispo and ColonnaDescDifetto. Empty on success,
// otherwise the message naming the field that does not read (a date that is
// not a date), and the fragments are left as they were.
QString costruisciFiltri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &dialect);
// The same for either form: the reduced one compares article, design and
// colour for equality, has no printed/plain option, no VAT section, no
// customer piece numbers and no packing-list range, and names no defect
// description when no language is chosen. An explicit list of work orders
// shown empty stops the run with a message (it would select nothing).
QString costruisciFiltri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &dialect,
                         Profilo profilo);

// The packing-list range of the full form: an upper number that reads 0
// (empty, "0", not a number) takes the lower one. Done before anything else
// of a run, the special codes included.
void intervalloPackingList(SelezioneStampa &sel);

// "KQ01_COD_NUMERO_KQ02 IN (...)" for the work orders with pieces on the
// packing list (number, year) / on the packing lists of the delivery note.
Frammento DispoDelPL(const QString &numero, const QString &anno);
Frammento DispoDellaBolla(const QString &numero, const QString &anno, const Dialect &d);

// The box list (SCATO): the boxes of the customer range, article, design
// and colour of the form.
QueryStampa FiltroScatole(ContestoQuery &ctx);

} // namespace tz::stampe
