#pragma once
// The packing lists with notes and by customer piece on the small list of
// the layout tests: two work orders, dye lots B1 and B2 of the first and C1
// of the second, four pieces, each with a note.
// The runs of both lists, the pieces with notes, the comment codes written
// out and the first text of a box, shared by its test files.
#include "reports/packinglist/actpldorvamadre.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tz::reports::packinglistnotetest {

using namespace fixturepl;
using namespace Qt::StringLiterals;

enum class TipoPL { Note, Madre };

inline EsecuzionePL esecuzionePL(TipoPL tipo, int tab = 2)
{
    EsecuzionePL e(tab);
    if (tipo == TipoPL::Note)
        e.layout = std::make_unique<ActPLDorvaNote>();
    else
        e.layout = std::make_unique<ActPLDorvaMadre>();
    return e;
}

// The fixture's pieces with a note each, in the order both lists read them
// (one note for all, so the order is the work order's).
inline std::vector<PezzoFixturePL> pezziNotePL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (auto &p : pezzi)
        p.commento = QStringLiteral("Controllata *A01");
    pezzi[3].extra = {{u"KQ02_NUMPEZCLI"_s, DbValue(u"P-77"_s)}};
    return pezzi;
}

// The comment codes written out: "*A01" is "macchia" in Italian, "stain"
// in English.
inline void descrizioniFixture(ServiziPL &s)
{
    s.descrizioneCommento = [](const QString &testo, int lingua) {
        QString t = testo;
        return t.replace(u"*A01"_s, lingua == 1 ? u"stain "_s : u"macchia "_s);
    };
}

inline QString primo(const QStringList &l)
{
    return l.value(0);
}

} // namespace tz::reports::packinglistnotetest
