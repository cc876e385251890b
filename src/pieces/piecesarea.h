#pragma once
// The office piece module: selecting pieces, moving, duplicating, deleting
// and renumbering them, re-grading, reprinting their labels, the exchange
// files of a work order's pieces, the maintenance tools and the
// traceability reports.
namespace tz {
void registerPiecesArea();
}
