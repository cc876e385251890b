#include "quality/campioni.h"

#include "qualitydb.h"

#include <gtest/gtest.h>

using namespace tz;
using tz::test::amt;

namespace {

class CampioniTest : public test::QualityDbTest {
protected:
    void campione(int cliente, const DbValue &articolo, const DbValue &disegno, const DbValue &variante, int numero)
    {
        inserisci(QStringLiteral("KQ29_CAMPIONI"), {{QStringLiteral("KQ29_CLIENTE"), cliente},
                                                    {QStringLiteral("KQ29_ARTICOLO"), articolo},
                                                    {QStringLiteral("KQ29_DISEGNO"), disegno},
                                                    {QStringLiteral("KQ29_VARIANTE"), variante},
                                                    {QStringLiteral("KQ29_CAMPIONE"), numero}});
    }
    QString cerca(const char *cliente, const char *articolo, const char *disegno, const char *variante)
    {
        return CampioneArticolo(QString::fromUtf8(cliente), QString::fromUtf8(articolo), QString::fromUtf8(disegno),
                                QString::fromUtf8(variante));
    }
};

} // namespace

TEST_P(CampioniTest, MostSpecificRegistrationFirst)
{
    const DbValue nulla;
    campione(5, "ART1", "", nulla, 10);          // article only
    campione(5, "ART1", "D1", "  ", 11);         // article and design
    campione(5, "ART1", "D1", "V1", 12);         // all three
    campione(5, "ART1", "D1", "V1", 13);         // the same again: the higher counts
    campione(5, nulla, "D7", nulla, 20);         // design only
    campione(5, "", "D8", "V8", 21);             // design and variant
    campione(5, " ", " ", "V9", 22);             // variant only
    campione(6, "ART1", nulla, nulla, 30);       // another customer
    campione(5, "L'ART", nulla, nulla, 40);
    struct Case { const char *cliente, *articolo, *disegno, *variante, *atteso; };
    const Case cases[] = {
        {"5", "ART1", "D1", "V1", "13"},
        {" 5 ", "art1 ", "d1", "v1", "13"},
        {"5", "ART1", "D1", "V2", "11"},
        {"5", "ART1", "D2", "V1", "10"},
        {"5", "ART2", "D8", "V8", "21"},
        {"5", "ART2", "D7", "V1", "20"},
        {"5", "ART2", "D2", "V9", "22"},
        {"5", "ART2", "D2", "V2", ""},
        {"6", "ART1", "D1", "V1", "30"},
        {"7", "ART1", "D1", "V1", ""},
        {"5", "L'ART", "", "", "40"},
        {"abc", "ART1", "D1", "V1", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cerca(c.cliente, c.articolo, c.disegno, c.variante), QString::fromLatin1(c.atteso))
            << c.cliente << " " << c.articolo << " " << c.disegno << " " << c.variante;
}

TEST_P(CampioniTest, IncomingDeliveryNotesBehindADeliveryNote)
{
    auto dispo = [&](const char *codice, const char *articolo, const DbValue &disegno, const char *colore,
                     const DbValue &bolla, const DbValue &data) {
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                                                  {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(articolo)},
                                                  {QStringLiteral("KQ01_DISEGNO"), disegno},
                                                  {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(colore)},
                                                  {QStringLiteral("KQ01_BOLLAN"), bolla},
                                                  {QStringLiteral("KQ01_BOLLAD"), data}});
    };
    auto pezza = [&](const char *dispo, int prog, int lista) {
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                                                 {QStringLiteral("KQ02_COD_PROG"), prog},
                                                 {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista}});
    };
    inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 1},
                                                   {QStringLiteral("KQ04_N_BOLLA"), "15"},
                                                   {QStringLiteral("KQ04_ANNO_B"), "2024"}});
    inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 2},
                                                   {QStringLiteral("KQ04_N_BOLLA"), "15"},
                                                   {QStringLiteral("KQ04_ANNO_B"), "2023"}});
    dispo("2400001", "ART1", "D1", "ROSSO", "1234 ", QDate(2024, 3, 5));
    dispo("2400002", "ART1", "D1", "ROSSO", "1240", QDate(2024, 3, 12));
    dispo("2400003", "ART1", "D1", "ROSSO", "1234", QDate(2024, 3, 5));  // the same note again
    dispo("2400004", "ART1", "D1", "BLU", "1300", QDate(2024, 3, 1));    // another colour
    dispo("2400005", "ART1", "D1", "ROSSO", "1400", QDate(2023, 3, 1));  // another year's note
    dispo("2400006", "ART2", DbValue(), "", "1500", DbValue());          // no design, no date
    for (const char *d : {"2400001", "2400002", "2400003", "2400004", "2400006"})
        pezza(d, 1, 1);
    pezza("2400005", 1, 2);
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")),
              QStringLiteral("1234 del 05/03/24, 1240 del 12/03/24"));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("art1 d1 blu")),
              QStringLiteral("1300 del 01/03/24"));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART2  ")),
              QStringLiteral("1500 del "));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2023"), QStringLiteral("ART1 D1 ROSSO")),
              QStringLiteral("1400 del 01/03/23"));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("16"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")), QString());
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("x"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")), QString());
}

TZ_INSTANTIATE_DB_TEST(CampioniTest);
