#pragma once
// The small list of the layout tests as the stability lists print it: its
// pieces carrying steam and washing stability values, and the run of the
// stability list on it.
#include "reports/packinglist/actplstabi.h"

#include "fixturepl.h"

namespace fixturepl {

// The small list's pieces with their stability values: steam warp and weft
// (KQ02_test1, KQ02_test2), washing warp and weft (KQ02_HOFFTC, KQ02_HOFFTT).
inline std::vector<PezzoFixturePL> pezziStabiPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const char *valori[][4] = {{"-2", "1,5", "-3", "2"}, {"-1", "0,5", "-2", "1"}, {"0", "0", "-1", "0"},
                               {"-2,5", "1", "-4", "3"}};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].extra[QStringLiteral("KQ02_test1")] = QString::fromLatin1(valori[i][0]);
        pezzi[i].extra[QStringLiteral("KQ02_test2")] = QString::fromLatin1(valori[i][1]);
        pezzi[i].extra[QStringLiteral("KQ02_HOFFTC")] = QString::fromLatin1(valori[i][2]);
        pezzi[i].extra[QStringLiteral("KQ02_HOFFTT")] = QString::fromLatin1(valori[i][3]);
    }
    return pezzi;
}

inline EsecuzionePL esecuzioneStabiPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLStabi>();
    return e;
}

inline QString prima(const QStringList &l)
{
    return l.value(0);
}

} // namespace fixturepl
