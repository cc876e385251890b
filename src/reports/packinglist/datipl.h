#pragma once
#include "platform/db/dialect.h"
// The rows a packing-list layout prints, as SQL with bound values: the
// standard data (one row per piece of the list with its work order, its
// customer's parameters and the list) or the defect data (one row per
// defect of each piece; a piece without defects gives one row).
//
// Mode "" (any text but "D" and "C"): standard data. "D": defect data
// without the hidden defects (state 'N'). "C": defect data with every defect.
#include "parametripl.h"

#include "platform/dbvalue.h"

#include <QString>

namespace tz::reports::packinglist {

struct QueryPL {
    QString sql;
    Params params;
};

// The data of list `idLista` (KQ04_NUM_PACKL_KQ02) for the mode, its
// filters and order chosen by the print options as the side in front says.
// The dialect is the engine's the query runs on: the customer code of the
// work order is text, the customer parameters' is a number.
// `tipoLayout`: the print type of a layout whose groups need the rows in its
// own order (LayoutPL::tipoOrdinePL); -1 leaves the order to the print
// types selected on either side.
QueryPL queryDatiPL(qint64 idLista, const QString &modo, const ParametriPL &parametri,
                    const Dialect &dialetto = Dialect(), int tipoLayout = -1);

// The pieces that are no scrap, as an SQL condition on the piece's columns:
// scrap is a progressive of 9000 and above, so a piece stored without one
// is no scrap piece (its row prints, its metres count in its grade).
QString condizioneNonScartoPL();

} // namespace tz::reports::packinglist
