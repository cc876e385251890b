#pragma once
// The packing list without declared lengths and the older full list on the
// small list of the layout tests: work order 2300045 (dye lots B1: gross 98
// and 50, allowance 1,5 and 0; B2: gross 30, allowance 0,5) and 2300046A
// (dye lot C1: gross 190, allowance 2).
// The runs of both lists, the rows of a text box, and the cases of the list
// without declared lengths run from a tab, shared by its test files.
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include <QImage>
#include <QTemporaryDir>

namespace tz::reports::packinglistndtest {

using namespace fixturepl;
using namespace Qt::StringLiterals;

inline EsecuzionePL esecuzioneND()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaND>();
    return e;
}

inline EsecuzionePL esecuzioneDorva()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorva>();
    return e;
}

inline EsecuzionePL esecuzione(bool nd)
{
    return nd ? esecuzioneND() : esecuzioneDorva();
}

inline QString righe(const QStringList &t, int i = 0)
{
    return t.value(i).split(u'\r').join(u'|').simplified();
}

// A case of the list without declared lengths run on the fixture's pieces
// from a tab: what it changes before the run, what it checks after.
struct CasoND {
    const char *nome;
    int tab;
    std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &,
                       std::vector<PezzoFixturePL> &)>
        prepara;
    std::function<void(const EsecuzionePL &)> verifica;
};

inline void eseguiCasiND(std::span<const CasoND> casi)
{
    for (const CasoND &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(c.tab);
        e.layout = std::make_unique<ActPLDorvaND>();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        c.prepara(e, o, impostazioni, pezzi);
        e.esegui(impostazioni, o, pezzi);
        c.verifica(e);
    }
}

} // namespace tz::reports::packinglistndtest
