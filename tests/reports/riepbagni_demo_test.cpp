// The demo folder carries the dye-bath summary's two templates, and a copy
// made from them opens as a workbook with their captions kept.
#include "reports/defects/riepbagni.h"

#include "core/demo.h"
#include "platform/report/rows.h"
#include "platform/workbook/workbook.h"
#include "support/testdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace Qt::StringLiterals;

// Builds the demo folder, checks both templates by the title in their first cell, then runs the
// report with a copy asked for and reads that copy back from the same folder.
TEST(RiepBagniDemo, TemplatesInTheDemoFolder)
{
    test::ScratchFolder folder;
    QString errore;
    ASSERT_TRUE(createDemoFolder(folder.path(), &errore)) << errore.toStdString();
    for (const auto &[file, titolo] : {std::pair{u"REPORT7.xlsx"_s, u"RIEPILOGO BAGNI"_s},
                                       std::pair{u"REPORT7i.xlsx"_s, u"DYE LOT SUMMARY"_s}}) {
        auto wb = workbook::Workbook::open(folder.file(file), &errore);
        ASSERT_TRUE(wb) << errore.toStdString();
        ASSERT_TRUE(wb->sheet(0));
        EXPECT_EQ(wb->sheet(0)->text(1, 1), titolo);
        // A leftover .tmp beside a template would mean that its writing was not carried through to
        // the final name.
        EXPECT_FALSE(QFile::exists(folder.file(file + u".tmp"_s)));
    }

    reports::defects::ActListaRiepilogoBagni r;
    r.opzioni.copiaFoglio = true;
    r.opzioni.inglese = true;
    // The name has no folder, yet the copy is looked for in the scratch folder; "Demo.xls" becomes
    // Demo-001.xlsx for the first colour.
    r.opzioni.nomeFile = u"Demo.xls"_s;
    // Four columns are enough here: the run has to succeed with the other columns of the data
    // source absent.
    ASSERT_TRUE(r.run(rpt::memoryRows({u"KQ01_CLIENTE"_s, u"KQ01_COLORE"_s, u"KQ02_scelta"_s, u"KQ02_MT_LORDI"_s},
                                      {{DbValue(qint64(10)), DbValue(u"BLU"_s), DbValue(u"1"_s), DbValue(12.5)}}))
                    .ok);
    auto copia = workbook::Workbook::open(folder.file(u"Demo-001.xlsx"_s), &errore);
    ASSERT_TRUE(copia) << errore.toStdString();
    workbook::Sheet *s = copia->sheet(0);
    EXPECT_EQ(s->text(5, 7), u"Colour"_s);
    EXPECT_EQ(s->text(5, 8), u"BLU"_s);
    EXPECT_EQ(s->text(15, 1), u"CHOICE 1"_s);
    EXPECT_TRUE(s->bold(5, 7));
}

} // namespace
