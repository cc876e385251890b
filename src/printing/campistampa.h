#pragma once
// How the print queries read the filter fields: dates checked before any
// SQL is written, numbers by their leading digits, texts trimmed and bound.
// A date column that is empty in a row counts as 1 January 2000; the range
// conditions below say so in a form an index on the column can serve.
#include "querystampa.h"

#include <QDate>
#include <optional>

namespace tz::stampe {

// The day a missing date stands for.
QDate dataMancante();

// "Il campo "<caption>" non contiene una data valida (gg/mm/aaaa)."
QString erroreData(const QString &caption);

// A field read as a date (dd/mm/yyyy and the other forms the users type).
std::optional<QDate> dataCampo(const SelezioneStampa &sel, int indice);

// Two date fields read together; `errore` names the first one that is not
// a date.
struct IntervalloDate {
    QDate da;
    QDate a;
    QString errore;
    bool ok() const { return errore.isEmpty(); }
};
IntervalloDate leggiIntervallo(const SelezioneStampa &sel, int campoDa, const QString &captionDa, int campoA,
                               const QString &captionA);

// The number at the start of a field (0 when there is none), as a bound
// value: a whole number when it has no decimals.
DbValue numeroCampo(const SelezioneStampa &sel, int indice);
double numeroDi(const SelezioneStampa &sel, int indice);
// The field's trimmed text, and whether it is filled.
QString testoCampo(const SelezioneStampa &sel, int indice);
bool campoPieno(const SelezioneStampa &sel, int indice);

// "(col BETWEEN ? AND ? [OR col IS NULL])": the column, an empty one read
// as dataMancante(), between the two days. Whether the missing day lies in
// the range is known before the query runs, so the column stands bare.
Frammento traDate(const QString &colonna, const IntervalloDate &d);

// The customer range of fields 0 and 1 (" (cliente BETWEEN ? AND ?) ", the
// work order's customer code read as a number) and the work-order range of
// fields 2 and 3 (" AND (KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?) ", texts).
Frammento rangeClienti(const SelezioneStampa &sel, const Dialect &d);
Frammento rangeDispo(const SelezioneStampa &sel);

// A builder's answer: its query, or the message that stops the run.
QueryStampa queryDa(const Frammento &f);
QueryStampa queryConErrore(const QString &errore);

} // namespace tz::stampe
