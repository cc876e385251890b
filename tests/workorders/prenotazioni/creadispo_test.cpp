#include "workorders/prenotazioni/creadispo.h"

#include "../workorderstest.h"
#include "platform/regional.h"
#include "workorders/gesttarno.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class CreaDispoTest : public test::WorkordersDbTest {};

TEST_P(CreaDispoTest, WorkOrderFilledFromTheReservationWhichGoesDown)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                    {u"KQ23_DISEGNO"_s, u"D1"_s}, {u"KQ23_VARIANTE"_s, u"ROSSO"_s},
                                    {u"KQ23_ORDINE"_s, u"ORD9"_s}, {u"KQ23_MTPREN"_s, Amount(1000)},
                                    {u"KQ23_DATACPREV"_s, QDate(2026, 4, 3)}});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ23_ID FROM KQ23_PRENOTAZIONI"_s) && q.next());
    const int64_t id = NullInLong(q.value(0));
    GestTarno g(conn());
    g.apri();
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, id, Amount(400), conn());
    ASSERT_TRUE(e.salvata) << e.errore.toStdString();
    EXPECT_EQ(testo(e.numero, u"KQ01_CLIENTE"_s), u"12"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_ARTICOLO"_s), u"ART"_s);
    EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_CARICO"_s)), Amount(400));
    EXPECT_EQ(regional::parseAmount(testo(e.numero, u"KQ01_MT_SCARICO"_s)), Amount(1000));
    EXPECT_EQ(testo(e.numero, u"KQ01_DISEGNO"_s), u"D1"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_COLORE"_s), u"ROSSO"_s);
    EXPECT_EQ(testo(e.numero, u"KQ01_ORDINE"_s), u"ORD9"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = 600"_s), 1);
}

TEST_P(CreaDispoTest, AVanishedReservationMakesNoWorkOrder)
{
    GestTarno g(conn());
    g.apri();
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, 999, Amount(10), conn());
    EXPECT_FALSE(e.salvata);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
}

TZ_INSTANTIATE_DB_TEST(CreaDispoTest);

} // namespace
} // namespace tz
