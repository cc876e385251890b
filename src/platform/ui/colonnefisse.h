#pragma once
// The first columns of a grid held in view while the others scroll sideways,
// as the matrices keep their titles and totals beside every column.
class QTableView;
class QTreeView;

namespace tz {

// Keeps columns 0 to n - 1 of `vista` in view: a second view over the same
// model lies on the grid's left edge, showing those columns
// with the grid's widths and rows, scrolled down with it. Called again after
// the grid's columns change; n of 0, or a grid of n columns or fewer, takes
// the held columns away. A double click on a held cell is the grid's own.
void fissaColonne(QTableView *vista, int n);

// Sets column `c` of `vista` to `larghezza` pixels, or wider where its
// heading or one of its values needs more to be read whole (the grid then
// scrolls sideways instead of cutting them).
void larghezzaAlmeno(QTableView *vista, int c, int larghezza);
void larghezzaAlmeno(QTreeView *vista, int c, int larghezza);

} // namespace tz
