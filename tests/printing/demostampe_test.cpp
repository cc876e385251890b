// What the demo gives the work-order prints: the workbook of the customer
// group's export, and a partly shipped order whose stock the residual list
// shows, dated today for the summary spreadsheet's default dates.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(DemoStampe, TheExportWorkbookAndAPartlyShippedOrder)
{
    registerWorkordersArea();
    registerShippingArea();
    registerPrintingArea();
    test::ScratchFolder folder;
    QString errore;
    ASSERT_TRUE(createDemoFolder(folder.path(), &errore)) << errore.toStdString();
    QFile xlsx(folder.file(u"esportazione.xlsx"_s));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xlsx.read(4) == QByteArray("PK\x03\x04", 4));
    EXPECT_FALSE(QFile::exists(folder.file(u"esportazione.xlsx.tmp"_s)));

    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    Query q(conn);
    // Residual stock: pieces on no list of orders with a piece on a list.
    ASSERT_TRUE(q.exec(u"SELECT KQ01_CLIENTE, COUNT(*) FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = "
                       "KQ02_COD_NUMERO_KQ01 WHERE KQ02_NUM_PACKL_KQ04 = 0 AND KQ02_SOSP = 'S' AND KQ01_STATO IN ('A', 'C') "
                       "AND KQ02_COD_NUMERO_KQ01 IN (SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0) "
                       "GROUP BY KQ01_CLIENTE ORDER BY KQ01_CLIENTE"_s))
        << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(0)) + u'|' + QString::number(NullInLong(q.value(1)));
    EXPECT_EQ(righe.value(0), u"1001|2"_s);
    EXPECT_TRUE(righe.value(1).startsWith(u"1005|"_s)) << righe.join(u',').toStdString();
    // Its delivery note: last year's 50, this year's numbering untouched.
    ASSERT_TRUE(q.exec(u"SELECT KQ16_ANNO FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '50'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), QString::number(QDate::currentDate().year() - 1));

    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz
