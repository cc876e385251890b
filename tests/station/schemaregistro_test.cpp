// The areas extend shared tables from their own files: a column or index
// declared twice must be declared alike, or the first declaration silently
// decides the type every other area reads and writes.
#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "exchange/exchangearea.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(SchemaRegistroStazione, EveryAreaDeclaresSharedColumnsAlike)
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerWorkordersArea();
    registerShippingArea();
    registerBillingArea();
    registerExchangeArea();
    EXPECT_EQ(SchemaRegistry::instance().conflicts(), QStringList());
}

TEST(SchemaRegistroStazione, AConflictingSecondDeclarationIsReported)
{
    SchemaRegistry &r = SchemaRegistry::instance();
    const qsizetype prima = r.conflicts().size();
    r.addColumns(QStringLiteral("ZZ_PROVA_CONFLITTI"), {textCol(QStringLiteral("ZZ_A"), 8), moneyCol(QStringLiteral("ZZ_B"))});
    r.addColumns(QStringLiteral("zz_prova_conflitti"), {textCol(QStringLiteral("ZZ_A"), 8), textCol(QStringLiteral("zz_c"), 3)});
    EXPECT_EQ(r.conflicts().size(), prima);
    r.addColumns(QStringLiteral("ZZ_PROVA_CONFLITTI"), {textCol(QStringLiteral("zz_a"), 30), textCol(QStringLiteral("ZZ_B"), 5)});
    const QStringList c = r.conflicts().mid(prima);
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[0].startsWith(QStringLiteral("ZZ_PROVA_CONFLITTI.zz_a:")));
    // The first declaration stands.
    EXPECT_EQ(r.table(QStringLiteral("ZZ_PROVA_CONFLITTI"))->column(QStringLiteral("ZZ_A"))->width, 8);
}

} // namespace
} // namespace tz
