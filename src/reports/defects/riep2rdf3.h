#pragma once
// ActRdf3, print code RDF03 ("Lista Riepilogo difetti A Punti"): the
// defects of one work order by points. Under the work order's heading (with
// the gross metres of all its pieces) the pieces follow grouped by their
// comment; each piece shows its numbers, a Code 39 text, its found metres,
// its stored points and the points per hundred square and linear metres,
// then its defects with their points, code, description and start metre.
// A work order none of whose pieces holds gross metres shows no metres.
#include "reports/defects/riepilogo_cornice.h"

#include <QHash>

namespace tz::reports::defects {

class ActRdf3 : public Riepilogo {
public:
    ActRdf3();

private:
    QHash<QString, QString> m_descrizioni; // per run: code of KQ08_COD_DIF_KQ03 -> description
};

// The points of one defect line: "4" when the start and end metres differ,
// else by the size letter (case counts): "P" 1, "M" 2, "G" 3, "+" 4; any
// other letter scores nothing (empty).
QString puntiDifettoRdf3(const DbValue &daMetri, const DbValue &aMetri, const QString &dimensione);

// Points per hundred square metres (width in centimetres) and per hundred
// linear metres, whole numbers with halves to even; "--" when the metres
// (or the width) are 0, Null or not a number, or when the piece holds no
// points (Null, blank or not a number: not 0 points).
QString puntiPerMetroQuadro(const DbValue &punti, const DbValue &metri, const DbValue &altezza);
QString puntiPerMetroLineare(const DbValue &punti, const DbValue &metri);

} // namespace tz::reports::defects
