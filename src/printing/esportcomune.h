#pragma once
// What the exports of the print form share: the fragments rebuilt for an
// export, the save dialog's folder, the closing question. The
// fields are read with the print queries' helpers (campistampa.h).
#include "campistampa.h"
#include "frammenti.h"

#include "platform/records/records.h"

namespace tz::stampe::esport {

// The shared fragments rebuilt for an export into sel.filtri: the run's
// rules on the selection less what the export does not look at (the VAT
// section and the printed/plain option never; the state option unless
// `conStato`; the explicit work-order list unless `conLista`). Empty on
// success, else the message (a date field that is not a date).
QString filtri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d, bool conStato, bool conLista);

// The work orders an export reads: the customer and work-order ranges and
// the rebuilt FiltroDispo and FiltroDate.
Frammento selezioneDispo(const SelezioneStampa &sel, const Dialect &d);

// A header line of constants: each name written as its own column.
records::Formato formatoIntestazione(const QStringList &nomi);


// "<frase>. Si desidera aprire il documento <participio> ? \r(<file>)";
// Yes opens it with the desktop's program for its kind.
void chiediApertura(const QString &percorso, const QString &participio);

} // namespace tz::stampe::esport
