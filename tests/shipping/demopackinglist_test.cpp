// The demo folder with the packing lists' area: its customer, work orders
// and lists serve the wizard and the numbering as they stand.
#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "platform/db/database.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"
#include "workorders/resinonlavorati.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DemoPackingList, TheDemoOffersPiecesAndNumbersOnFromItsLists)
{
    registerShippingArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');

    FiltriWizard f;
    f.cliente = u"1005"_s;
    const auto dispo = dispoConPezzeLibere(conn, f);
    ASSERT_TRUE(dispo);
    QStringList numeri;
    for (const DispoWizard &d : *dispo)
        numeri << d.numero;
    EXPECT_EQ(numeri, (QStringList{yy + u"00007"_s, yy + u"00008"_s}));
    const auto pezze = pezzeLibere(conn, numeri, f, false);
    ASSERT_TRUE(pezze);
    QStringList id;
    for (const PezzaWizard &p : *pezze)
        id << p.dispo.right(1) + u'/' + p.idPezza;
    // Closed pieces, the scrap piece and the return; not the open one.
    EXPECT_EQ(id, (QStringList{u"7/1"_s, u"7/2"_s, u"7/3"_s, u"7/4"_s, u"7/8001"_s, u"7/9001"_s, u"8/1"_s, u"8/2"_s}));

    {
        Transaction tx(conn);
        EXPECT_EQ(prossimoNumeroPL(tx, QString::number(QDate::currentDate().year())).value_or(u""_s), u"2"_s);
    }
    EXPECT_TRUE(leggiImpostazioniPL().pkl.startsWith(QDir(folder.path()).absoluteFilePath(u"portale"_s)));
    EXPECT_TRUE(QDir(folder.file(u"portale"_s)).exists());

    // The return 8002 travels on the list its registration would have named,
    // and "Elimina reso" takes the list away with it.
    const QString ordine = yy + u"00007"_s;
    auto conta = [&](const QString &sql, const Params &p) {
        Query q(conn);
        return q.exec(sql, p) && q.next() ? NullInLong(q.value(0)) : -1;
    };
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = "
                    "KQ02_NUM_PACKL_KQ04 WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 8002 AND KQ04_NUMERO = ?"_s,
                    {ordine, u"RNL"_s + ordine + u"-8002"_s}),
              1);
    EXPECT_EQ(eliminaResoNonLavorato(conn, ordine, 8002), EsitoEliminaReso::Eliminato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'RNL%'"_s, {}), 0);

    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
