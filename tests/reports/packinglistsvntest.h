#pragma once
// The Gessaro packing list on the small list of the layout tests, shared by
// its test files: work order 2300045 (order ORD1, reference 4711: dye lots
// B1 and B2) and 2300046A (order ORD2, reference AB12: dye lot C1).
#include "reports/packinglist/actplsvn.h"

#include "fixturepl.h"

namespace packinglistsvntest {

using namespace fixturepl;
using namespace Qt::StringLiterals;

// The small list with its customer orders and customer references.
inline std::vector<PezzoFixturePL> pezziSvnPL(const QString &ordine2 = u"ORD2"_s)
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (PezzoFixturePL &p : pezzi) {
        const bool primo = p.dispo == u"2300045"_s;
        p.extra[u"KQ01_ORDINE"_s] = primo ? u"ORD1"_s : ordine2;
        p.extra[u"KQ01_DISPOCLI"_s] = primo ? u"4711"_s : u"AB12"_s;
    }
    return pezzi;
}

inline EsecuzionePL esecuzioneSvnPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLSVN>();
    return e;
}

} // namespace packinglistsvntest
