// The summaries the print form's dispatcher opens by class name.
#include "reports/defects/riep2carto.h"
#include "reports/defects/riep2dife5.h"
#include "reports/defects/riep2lumaro.h"
#include "reports/defects/riep2rdf3.h"
#include "reports/defects/riep2registrazione.h"

#include "core/formregistry.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::reports::defects;

// Asks the registry for each layout by its class name and checks the concrete type of the object
// it makes, so a name bound to the wrong class fails just as a missing one does.
TEST(Riep2Registrazione, EveryLayoutIsMadeByItsClassName)
{
    // Has to come before the first createLayout, which looks the names up in the shared registry.
    registerRiepiloghi2();
    struct Caso {
        const char *classe;
        bool (*tipoGiusto)(const rpt::Report *);
    } casi[] = {
        {"ActRdf3", [](const rpt::Report *r) { return dynamic_cast<const ActRdf3 *>(r) != nullptr; }},
        {"ActLumaro", [](const rpt::Report *r) { return dynamic_cast<const ActLumaro *>(r) != nullptr; }},
        {"ActCARTO", [](const rpt::Report *r) { return dynamic_cast<const ActCARTO *>(r) != nullptr; }},
        {"ActDife5", [](const rpt::Report *r) { return dynamic_cast<const ActDife5 *>(r) != nullptr; }},
    };
    for (const Caso &c : casi) {
        const auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        // A name that yields no layout ends the whole test, leaving later names unchecked; a wrong
        // type below only records a failure and the loop goes on.
        ASSERT_TRUE(layout) << c.classe;
        EXPECT_TRUE(c.tipoGiusto(layout.get())) << c.classe;
        // Every summary carries the frame and takes the print form's choices.
        EXPECT_TRUE(dynamic_cast<const tz::reports::Riepilogo *>(layout.get())) << c.classe;
    }
}

} // namespace
