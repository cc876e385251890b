#pragma once
// The packing list "standard + note" and its twin on the small list of the
// layout tests: notes in the norm's language, captions by language, the
// delivery-note variant, the greige-metres row and the twin's yard column.
// The runs of the list and of its twin, the small list with notes and the
// comment and norm-language look-ups, shared by its test files.
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturepl.h"
#include "platform/canvas/textlayout.h"
#include "platform/db/database.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tz::reports::packinglistntest {

using namespace fixturepl;
using namespace Qt::StringLiterals;

inline EsecuzionePL esecuzioneN(bool twin = false, int tab = 2)
{
    EsecuzionePL e(tab);
    if (twin)
        e.layout = std::make_unique<ActPLDorvaNWJ>();
    else
        e.layout = std::make_unique<ActPLDorvaN>();
    return e;
}

// The small list with a note on two pieces.
inline std::vector<PezzoFixturePL> pezziNPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi[0].commento = u"*M01 al bordo"_s;
    pezzi[3].commento = u"Pezza corta"_s;
    return pezzi;
}

// Comments written out as "<text> [language]"; the norm's second language
// from a table by norm code.
inline std::function<void(ServiziPL &)> serviziN(std::map<QString, QString> lingueNorma = {})
{
    return [lingueNorma](ServiziPL &s) {
        s.descrizioneCommento = [](const QString &testo, int lingua) { return u"%1 [%2]"_s.arg(testo).arg(lingua); };
        s.secondaLinguaNorma = [lingueNorma](const QString &norma) {
            const auto it = lingueNorma.find(norma);
            return it == lingueNorma.end() ? QString() : it->second;
        };
    };
}

} // namespace tz::reports::packinglistntest
