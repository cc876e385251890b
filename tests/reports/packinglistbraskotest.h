#pragma once
// The Braskelli packing list and the WJ variant of the standard list on the
// small list of the layout tests: two work orders, dye lots B1 and B2 of the
// first and C1 of the second, four pieces with commercial metres, comments,
// the supplier's piece number and the spirality.
// The pieces, the runs of both lists, the check of the list's totals row and
// the lines of a text box, shared by its test files.
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorvadorvawj.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tz::reports::packinglistbraskotest {

using namespace fixturepl;
using namespace Qt::StringLiterals;

// Gross 98, 50, 30 (work order 2300045) and 190 (2300046A); commercial 95,
// 50, 27,5 and 186.
inline std::vector<PezzoFixturePL> pezziBraskoPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double commerciali[] = {95, 50, 27.5, 186};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    const char *spirale[] = {"2", "1", "", "3"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commerciali = commerciali[i];
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
        pezzi[i].extra = {{u"KQ02_test5"_s, DbValue(QString::fromLatin1(spirale[i]))}};
    }
    return pezzi;
}

inline EsecuzionePL esecuzioneBraskoPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLBrasko>();
    return e;
}

inline EsecuzionePL esecuzioneWJPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLDorvaDorvaWJ>();
    return e;
}

// The list's totals row 283 twips into its band, placed against the
// barcode (6236 across, 709 down): each total inside its column of the
// table's grid, the band's rules down to the barcode; the gross less
// commercial metres only in the Braskelli list.
inline void controllaRigaListaPL(const rpt::Document &doc, bool brasko)
{
    const auto codice = itemsOf(doc, u"bcode1"_s);
    ASSERT_EQ(codice.size(), 1u);
    const struct {
        const char *nome;
        rpt::Tw sinistra, alto, larghezza, altezza;
        bool soloBrasko;
    } celle[] = {
        {"Field305", 383, 283, 1034, 284, false},  {"Field309", 1417, 283, 709, 284, false},
        {"ptot5", 3969, 283, 566, 284, false},     {"TotMtPKL", 4535, 283, 709, 142, false},
        {"ptot7", 5244, 283, 567, 284, false},     {"ptot8", 6520, 283, 283, 284, false},
        {"ptot8e", 7795, 283, 284, 284, false},    {"ptot9", 8787, 283, 426, 284, false},
        {"totct", 9213, 283, 425, 284, true},      {"ptot10", 10205, 283, 567, 284, false},
        {"Field315", 14740, 283, 567, 284, false}, {"Field314", 15307, 283, 567, 284, false},
        {"ptot15", 15874, 283, 467, 284, false},   {"LineLista1", 383, 0, 15958, 0, false},
        {"LineLista2", 383, 709, 15958, 0, false}, {"LineListaColonna2", 1417, 0, 0, 709, false},
        {"LineListaColonna13", 7654, 0, 0, 709, false}, {"LineListaColonna30", 16341, 0, 0, 709, false},
    };
    for (const auto &c : celle) {
        if (c.soloBrasko && !brasko)
            continue;
        SCOPED_TRACE(c.nome);
        const auto v = itemsOf(doc, QString::fromLatin1(c.nome));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0]->box.left - codice[0]->box.left, c.sinistra - 6236);
        EXPECT_EQ(v[0]->box.top - codice[0]->box.top, c.alto - 709);
        EXPECT_EQ(v[0]->box.width, c.larghezza);
        EXPECT_GE(v[0]->box.height, c.altezza); // a field grows to hold its text
    }
    const auto didascalia = itemsOf(doc, u"Field305"_s);
    const auto lordi = itemsOf(doc, u"TotMtPKL"_s);
    ASSERT_EQ(didascalia.size(), 1u);
    ASSERT_EQ(lordi.size(), 1u);
    EXPECT_FALSE(didascalia[0]->font.bold);
    EXPECT_TRUE(lordi[0]->font.bold);
}

inline QStringList righe(const QString &testo)
{
    QStringList r = testo.split(u'\r');
    for (QString &s : r)
        s = s.trimmed();
    return r;
}

} // namespace tz::reports::packinglistbraskotest
