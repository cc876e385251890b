#pragma once
// Two summaries of the inspection work of a period:
// - actProdQvd (PROO1): per operator and article the pieces, metres,
//   allowance as a percentage of the metres and the net and overall working
//   time, with a subtotal line per operator;
// - actStCOMwj (STCOM): per customer the pieces, metres, working time as
//   hours and minutes and metres per minute, with a total line per run of
//   rows of one "STAMPA" value (once at the end, or per norm).
// Both compute only from what their rows and sums print; metres none of a
// customer's rows holds print empty, and no metres per minute.
#include "elenco.h"

#include "platform/amount.h"

namespace tz::reports {

// 100 × allowance / metres, halves to even at two decimals, as plain
// regional text ("3,5"); "0" when the metres are not above 0, nothing when
// no metres printed. Both read from their printed texts.
QString percentualeBonifico(const QString &metri, const QString &bonifico);

class ActProdQvd : public rpt::Report {
public:
    ActProdQvd();
    // The production dates of the print form as typed, and its print-code
    // choice for the frame.
    QString dal, al;
    CodiceStampa codiceStampa;
};

class ActStCOMwj : public rpt::Report {
public:
    ActStCOMwj();

private:
    // The time, the metres per minute of a customer or total line.
    void tempoEMetri(const QString &tempo, const QString &metri, const QString &campoTempo, const QString &campoMtMin,
                     const QString &zeroMtMin);
};

// The two layouts in the form registry, by class name.
void registerListe1Produzione();

} // namespace tz::reports
