// Every area registered as the program does: the tables and columns two
// areas both declare are declared alike, and the print area's additions are
// there.
#include "app/areas.h"

#include "platform/db/schema.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(SchemaAree, EveryAreaRegisteredDeclaresNoColumnTwiceOtherwise)
{
    registerAreas();
    const SchemaRegistry &r = SchemaRegistry::instance();
    EXPECT_EQ(r.conflicts(), QStringList());
    for (const char *t : {"KQ33_DISPOLABO", "KQ34_TESTLABO", "KQ23_PRENOTAZIONI", "KQ24_CTIME", "KQ26_LOGOPERATORI"})
        EXPECT_NE(r.table(QString::fromLatin1(t)), nullptr) << t;
    const TableDef *difetti = r.table(QStringLiteral("KQ08_TABDIFETTI"));
    ASSERT_NE(difetti, nullptr);
    EXPECT_NE(difetti->column(QStringLiteral("KQ08_GRAVE")), nullptr);
}

} // namespace
} // namespace tz
