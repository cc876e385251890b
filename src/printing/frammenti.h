#pragma once
// The shared filter fragments of the print forms and the small fragments
// built from one field (the work orders of a packing list, of a delivery
// note). Every user value is bound; a condition that selects nothing (a
// packing list without pieces) selects nothing rather than everything.
#include "querystampa.h"

#include <QDate>
#include <optional>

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

// ---- Small pieces the query builders share ----------------------------

// "Il campo "<caption>" non contiene una data valida (gg/mm/aaaa)."
QString messaggioDataNonValida(const QString &didascalia);
// The date typed in txtCampo(campo); nullopt (and the message in *errore)
// when it is not a date.
std::optional<QDate> dataDelCampo(const SelezioneStampa &sel, int campo, const QString &didascalia,
                                  QString *errore);
// The number a field starts with (0 when none), as a value to bind.
DbValue numeroDelCampo(const SelezioneStampa &sel, int campo);
// That number written as text ("000123" -> "123"), for the text columns
// that hold numbers and are compared as text (packing-list numbers).
QString testoNumericoDelCampo(const SelezioneStampa &sel, int campo);
// "(<colonna> BETWEEN ? AND ?[ OR <colonna> IS NULL])": a missing date
// counts as 1 January 2000, written so that an index on the column serves it.
Frammento intervalloDate(const QString &colonna, QDate da, QDate a);
// The customer code (a text column) between two numbers.
Frammento intervalloClienti(const Dialect &d, const QString &colonna, const DbValue &da, const DbValue &a);

// How a typed text is compared with a column: contains (case-insensitive,
// "%" and "_" literal), equal, different.
enum class Confronto { Contiene, Uguale, Diverso };
Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto c);
// The comparison the article, design and colour filters use on a form:
// "Inverti sel.art." wins; else "uguale alla lettera" (full form) or always
// (reduced form) equal; else contains.
Confronto confrontoArticolo(const SelezioneStampa &sel, Profilo profilo);

// "KQ01_COD_NUMERO_KQ02 IN (...)" for the work orders with pieces on the
// packing list (number, year) / on the packing lists of the delivery note.
Frammento DispoDelPL(const QString &numero, const QString &anno);
Frammento DispoDellaBolla(const QString &numero, const QString &anno);

// The box list (SCATO): the boxes of the customer range, article, design
// and colour of the form.
QueryStampa FiltroScatole(ContestoQuery &ctx);

} // namespace tz::stampe
