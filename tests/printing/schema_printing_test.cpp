// The print area declares what its queries read beyond the other areas'
// tables, alike with what those areas declare.
#include "printing/printingarea.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "labels/layoutfile.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(SchemaStampe, NessunConflittoConLeAltreAree)
{
    registerCoreArea();
    registerQualityArea();
    labels::registerLabelsArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    SchemaRegistry &r = SchemaRegistry::instance();
    const QStringList prima = r.conflicts();
    registerPrintingArea();
    EXPECT_EQ(r.conflicts(), prima);

    // The work-order date range of the prints has its index.
    const TableDef *schede = r.table(QStringLiteral("KQ01_SCHEDE"));
    ASSERT_NE(schede, nullptr);
    const auto indice = std::find_if(schede->indexes.begin(), schede->indexes.end(),
                                     [](const IndexDef &i) { return i.columns == QStringList{QStringLiteral("KQ01_DATA")}; });
    EXPECT_NE(indice, schede->indexes.end());
}

} // namespace
} // namespace tz
