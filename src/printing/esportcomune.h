#pragma once
// What the exports of the print form share: the fragments rebuilt for an
// export, the date fields read before any query, the ranges every export
// reads, the closing question.
#include "frammenti.h"

#include <QDate>
#include <optional>

namespace tz::stampe::esport {

// The shared fragments rebuilt for an export into sel.filtri: the run's
// rules on the selection less what the export does not look at (the VAT
// section and the printed/plain option never; the state option unless
// `conStato`; the explicit work-order list unless `conLista`). Empty on
// success, else the message (a date field that is not a date).
QString filtri(SelezioneStampa &sel, const ImpostazioniStampe &imp, const Dialect &d, bool conStato, bool conLista);

// The date typed in field `indice`, or the message naming its caption.
std::optional<QDate> data(const SelezioneStampa &sel, int indice, const QString &didascalia, QString *errore);

// "(<customer> BETWEEN ? AND ?)" on the numbers the fields 0 and 1 begin with.
Frammento clienti(const SelezioneStampa &sel, const Dialect &d);
// "(KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?)" on the trimmed fields 2 and 3.
Frammento disposizioni(const SelezioneStampa &sel);

// The filter of the save dialogs in the dialog's own form: the captions of
// "caption|pattern|caption|pattern".
QString filtroDialogo(const QString &filtroClassico);
// Keeps the folder of a file the user chose, for the next proposal.
void ricordaCartella(const QString &percorso);

// "<frase>. Si desidera aprire il documento <participio> ? \r(<file>)";
// Yes opens it with the desktop's program for its kind.
void chiediApertura(const QString &percorso, const QString &participio);

} // namespace tz::stampe::esport
