#pragma once
// The label engine's pieces that its files share (labelengine.cpp draws
// the label, labelmap.cpp the defect map on it). Internal to src/labels.
//
// lblengLeggi: a row of the defect list as the profile reads it (where
//   only ALT and RAP are measures, the other measure kinds are defects).
// lblengDescription: a code's description in the label's language; `found`
//   false when the group's table has no such code or the language (above
//   ultimaLingua) has no description column, and nothing is printed then.
// lblengPrintAt: prints the text with CurrentX and CurrentY set to the point.
// LblengMap / lblengDrawMap: the map band of the layout (MappaX1 .. MappaY2,
//   MappaInt, MappaSca), its frame, its end marks and the marks of the
//   rows; the band's state is given back for the page after.
// lblengMapContinuation: the marks left over, on the page after.
#include "engineprofile.h"
#include "labeldata.h"
#include "layoutfile.h"
#include "printerobject.h"

#include <QString>

namespace tz::labels::detail {

RigaDifetto lblengLeggi(const EngineProfile &prof, const LabelData &data, const QString &row);
QString lblengDescription(const LabelData &data, const QString &code, bool fallback, bool *found, bool *fromDefault,
                          int ultimaLingua = 4);
void lblengPrintAt(PrinterObject &p, double x, double y, const QString &text);
// A defect's size letter as its rank: P 1, M 2, G 3, "+" 4, any case; 0 for
// any other letter. The points column prints it, the map takes its line width.
int lblengRangoTaglia(const QString &taglia);

struct LblengMap {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double intv = 0, sca = 0, scMin = 0;
    double w = 0;  // reference width
    double lm = 0; // gross metres
    double altDic = 0;
    double px = 0, py = 0;
    int firstLeft = 0; // M, 1-based; 0 = none
    double inizioDifetto = 0; // start offset below y1 of the last defect row drawn
};

LblengMap lblengDrawMap(const EngineProfile &prof, const LayoutSection &lay, const LabelData &data, PrinterObject &p);
void lblengMapContinuation(const EngineProfile &prof, const LayoutSection &lay, const LabelData &data, PrinterObject &p,
                           LblengMap &m);

} // namespace tz::labels::detail
