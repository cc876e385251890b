#pragma once
// How the print queries read the filter fields of the selection: numbers by
// their leading digits, dates checked before any SQL is written, typed text
// always bound. The stock, delivery-note, piece and test queries share them.
#include "querystampa.h"

#include <QDate>
#include <optional>

namespace tz::stampe::campi {

// The field's text with the blanks around it removed.
QString testo(const SelezioneStampa &sel, int campo);
// The number the field's text begins with, 0 when it begins with none.
double numero(const SelezioneStampa &sel, int campo);
// "Il campo "<caption>" non contiene una data valida (gg/mm/aaaa)."
QString dataNonValida(const QString &caption);
// The field read as a date (dd/mm/yyyy); nullopt, with the message naming
// the field in `errore`, when it does not hold one.
std::optional<QDate> data(const SelezioneStampa &sel, int campo, const QString &caption, QString &errore);

// A builder's result: its query, or the message that stops the run.
QueryStampa risultato(const Frammento &query);
QueryStampa errore(const QString &messaggio);

// The customer code of a text column as a number (the work order keeps it
// as text, the accounting package and the filters as a number).
QString comeNumero(const Dialect &d, const QString &colonna);

// " AND (<column> BETWEEN ? AND ?) " on a date column whose missing value
// counts as 1 January 2000: the missing rows are taken when that day lies in
// the range, so that the column's index still serves the range.
Frammento intervalloDate(const QString &colonna, QDate da, QDate a);

// A typed value matched against a column: inside it, case-insensitive
// (Contiene), equal (Uguale) or different (Diverso). "%" and "_" in the
// value are matched as written.
enum class Confronto { Contiene, Uguale, Diverso };
Frammento confrontoTesto(const Dialect &d, const QString &colonna, const QString &valore, Confronto modo);

// The accounting package's customer record and registry of the work
// order's customer (CG44_CLIFOR, CG16_ANAGGEN) as two left joins behind a
// FROM that names KQ01_SCHEDE; the company code bound.
Frammento joinClientiTemporaneo(const ImpostazioniStampe &imp, const Dialect &d);

} // namespace tz::stampe::campi
