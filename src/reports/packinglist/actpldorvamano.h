#pragma once
// The packing list of pieces typed by hand at the manual-pieces station: a
// fixed inspection-report heading with the logo and the customer box over a
// rich-text box `pl` that holds the whole list as plain text. The layout
// has no rows of its own and shapes nothing of the text: its composer
// writes it.
#include "layoutpl.h"

#include <QStringList>

#include <memory>

namespace tz::reports::packinglist {

class ActPLDorvaMano : public LayoutPL {
public:
    ActPLDorvaMano();
};

// A row of the station's packing-list box: the dye bath (10), the piece
// label (20), the customer's piece number (15), metres (15), kilograms (15)
// and the bath again (15), each trimmed and brought to its width.
QString rigaPezzaManualePL(const QString &bagno, const QString &etichetta, const QString &pezzaCliente,
                           const QString &metri, const QString &kg);

// How the text begins and ends. The layout's own: a rule, the title and the
// column heading, and a bath total only when there were rows. The document
// the manual-pieces form saves: the mill's name ending at column 95, the
// customer and the work order over the title, and the bath before the
// first row named "INIZIO", so that a list without rows still closes one
// bath (that one, with sums 0).
struct ProfiloTestoManoPL {
    QString intestazione;  // everything before the first row
    QString bagnoIniziale; // empty: no bath before the first row

    static ProfiloTestoManoPL layout();
    static ProfiloTestoManoPL documento(const QString &ditta, const QString &cliente, const QString &dispo);
};

// The text of the list from those rows: the heading, each row, a total line
// per dye bath and the list's total line, each sum under its column
// heading; lines broken by CR. A sum over no row is 0; over rows none of
// which holds an amount in its column (left empty, or no number) it is
// blank, never 0 metres or kilograms.
QString testoPackingListManualePL(const QStringList &righe,
                                  const ProfiloTestoManoPL &profilo = ProfiloTestoManoPL::layout());

// The words for the rows whose metres or kilograms are no amount (text
// beside the number, words): printed as typed, they add nothing to the
// totals, which would pass for the list's whole. Each by its label number; empty
// when every cell is an amount or empty.
QString valoriNonSommatiPL(const QStringList &righe);

// A new layout with the text of those rows in `pl`, for the caller to show.
std::unique_ptr<ActPLDorvaMano> ComponiPackingList(const QStringList &righe);

} // namespace tz::reports::packinglist
