#pragma once
// The second copy of a piece label: the key Doppia of a layout prints the
// label again lower on the same sheet. The copy is the label engine with a
// copy profile, drawn on the surface of the label it follows (the same
// sheet and document, whatever surface that is: printer, PDF, recording),
// at the label's horizontal origin and its vertical origin moved down by
// Doppia.
//
// What a copy draws, from the same layout section and the same LabelData:
//   orientation and default font; captions 01-11 (01 and 02 under the
//     heading flag KQ11_CFLAG10), boxes and logos, moved by the origin;
//   the numbered fields, moved by the origin: the station's gates except
//     KQ11_CFLAG12 on the notes and KQ11_CFLAG13 on the grade (17) and
//     field 164 (the office copy also leaves out the composition gate and
//     hides notes that begin with "("), grade 17 as stored, no repeats, and
//     a caption keeps the face of the value before it;
//   the defect table at its page position: measure rows never printed,
//     "SI" or "SI+" (the code as listed), the allowance always from the
//     norm, no second column, overflow rows on the next pages;
//   the defect map at its page position with a three-sided frame, every
//     measure row a point of the measure line at its metre, and the rows
//     beyond LungPagMap listed on the next page;
//   no legend, care symbols, defect counts or copy of its own; it ends
//     the document (ending it again is harmless).
//
// The copy reads the label's data as it is: LabelData::bonificiRiga must
// hold the allowance of every row (the station's entry reads them whenever
// the layout has Doppia; the office's are BonificoDifetto's, 0 for a hidden
// defect). The station's entry and the office's (ufficio::PrintEtichetta)
// hook their copy through agganciaSecondaCopia unless the caller hooks its
// own.
//
// Where the copy is sound where the old copies were not: a logo that
// cannot be read is left out; back-side (R) and X-class rows find their
// descriptions; each wrapped field starts its lines afresh and a stretch
// with no blank is cut at the width; overflow rows and the map's
// continuation start a new page at the page's foot; the office copy's
// unwrapped notes are described as its wrapped ones.
#include "engineprofile.h"
#include "labeldata.h"
#include "labelengine.h"
#include "layoutfile.h"
#include "printerobject.h"

namespace tz::labels {

// Draws the copy of profile `copia` of layout `layout` at (px1, py1) on
// `dest`, and ends the document. A layout the file does not have draws
// nothing and still ends the document.
EsitoEtichetta PrintEtichettaDoppia(const EngineProfile &copia, const LayoutSection &layout, int px1, int py1,
                                    const LabelData &data, PrinterObject &dest);

// The station's copy (StationSecondCopy) and the office piece module's
// (OfficeSecondCopy), for their label entries.
EsitoEtichetta PrintEtichettaDoppiaStazione(const LayoutSection &layout, int px1, int py1, const LabelData &data,
                                            PrinterObject &dest);
EsitoEtichetta PrintEtichettaDoppiaUfficio(const LayoutSection &layout, int px1, int py1, const LabelData &data,
                                           PrinterObject &dest);

// Hooks onto the engine the copy its profile names (copiaDoppia), drawn
// from `layout` and `data` on the engine's surface; a profile without a
// copy leaves the hook as it is. The layout and the data must outlive the
// engine's draw().
void agganciaSecondaCopia(LabelEngine &engine, const LayoutSection &layout, const LabelData &data);

} // namespace tz::labels
