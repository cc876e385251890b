#pragma once
// The picking list (actOrdCliListaPrelievo) of the requests the picking
// request form lists, in picking order: per destination a head with the
// customer, the destination and the warehouse; per storage place the
// column headings; one line per request with its article, unit, piece
// references spelled out piece by piece, delivery date, quantity and notes.
//
// Several columns it binds (the order's number and shipping data, the
// carrier, the line's price and kind, the article's unit) come only from
// the request, article or registry tables of a site that carries them: a
// field whose column is absent prints empty, and a group whose break
// column is absent is one group over the whole list.
//
// Looked up while it prints, on the data control's connection and for the
// company of the global settings: the receipt of each piece reference
// (MOMA0000) and the carrier's name (CORR0000 with ANAA0000). A failed
// look-up stops the print with its error; one that finds nothing prints
// empty text.
#include "platform/report/report.h"

#include <QString>

namespace tz::magazzino {

class actOrdCliListaPrelievo : public rpt::Report {
public:
    actOrdCliListaPrelievo();

    // The references "10>123+5>124" spelled out, one line per piece
    // ("10 da Pezza n" and the receipt's description from its 10th
    // character, each line ended by CR LF); empty for a text without "+".
    // `descrizione` gives the receipt's description of a piece number.
    static QString distintaPezze(const QString &rifPezze, const std::function<QString(const QString &)> &descrizione);
    // The order notes without the customer's destination marker
    // "<CUSTOMER@DES" and what follows it.
    static QString noteOrdine(const QString &note);

private:
    void rigaRichiesta();
    void piedeOrdine();
};

void registerActOrdCliListaPrelievo();

} // namespace tz::magazzino
