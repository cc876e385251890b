#pragma once
// The commercial packing list on the small list of the layout tests, with
// commercial metres and comments on its pieces: the pieces and the run
// shared by its test files.
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <map>

namespace tz::reports::packinglistcommtest {

using namespace fixturepl;

// The pieces of the small list, each with its commercial metres and a
// comment: gross 98/50/30 (work order 2300045) and 190 (2300046A).
inline std::vector<PezzoFixturePL> pezziCommPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double commerciali[] = {95, 50, 27.5, 186};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commerciali = commerciali[i];
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
    }
    return pezzi;
}

inline EsecuzionePL esecuzioneCommPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaComm>();
    return e;
}

} // namespace tz::reports::packinglistcommtest
