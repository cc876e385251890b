#include "core/dizionario.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

TEST(Dizionario, Traduci)
{
    struct Case { int16_t lingua; QString label; QString out; };
    const Case cases[] = {
        {2, u"cliente"_qs, u"Customer"_qs},
        {4, u"  Cliente "_qs, u"Kunde"_qs},
        {2, u"Note"_qs, u"Notes"_qs},               // row 18 wins over row 36
        {4, u"NOTE"_qs, u"Kommentar"_qs},
        {2, u"ALTEZZA"_qs, u"Width"_qs},            // row 16, not "WIDTH"
        {3, u"Centro\\Cimossa"_qs, u"Centre/Lisiere"_qs}, // trailing blank trimmed
        {3, u"Pezza for.:"_qs, u"Piece Fourn.:"_qs},  // row 42, never the empty row 80
        {2, u"Mt.Tot.Bonif."_qs, u"Tot.mts Allow."_qs}, // row 11, not 43
        {2, u"DIFETTOSITÀ"_qs, u"Defects"_qs},       // accented capital matches row 23
        {1, u"difettosità"_qs, u"Difettosità"_qs},   // language 1: the dictionary's Italian
        {5, u"CONTROLLO FRONTE-RETRO"_qs, u"CONTROL DELANTE E DETRàS"_qs},
        {3, u"Merce in giacenza al momento della fatturazione"_qs, u"Controlées et dans notre magasin:"_qs},
        {4, u"Disposizione"_qs, u"Einteilung N°"_qs},
        {2, u"P"_qs, u"L"_qs}, {4, u"C"_qs, u"D"_qs}, {5, u"Sc."_qs, u"Cal."_qs},
        {0, u"Scelta"_qs, u""_qs},
        {2, u" Non in dizionario "_qs, u" Non in dizionario "_qs},
        {0, u" Non in dizionario "_qs, u" Non in dizionario "_qs},
        {2, u""_qs, u""_qs},
        {9, u"Cliente"_qs, u"Cliente"_qs},          // no such language slot
        {-1, u" Cliente"_qs, u" Cliente"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Traduci(c.lingua, c.label), c.out) << c.label.toStdString() << " / " << c.lingua;
}

TEST(Dizionario, EveryRowIsFilled)
{
    ASSERT_EQ(NumeroVoci, 96);
    EXPECT_TRUE(Dizionario[0][LinguaItaliano].empty());
    for (int r = 97; r <= 100; ++r)
        EXPECT_TRUE(Dizionario[r][LinguaItaliano].empty()) << r;
    for (int r = 1; r <= NumeroVoci; ++r) {
        EXPECT_TRUE(Dizionario[r][0].empty()) << r;
        for (int l = LinguaItaliano; l <= LinguaSpagnolo; ++l)
            EXPECT_TRUE(!Dizionario[r][l].empty() || (r == 80 && l == LinguaFrancese)) << r << "/" << l;
    }
    // A few keys fix the row order that the first-match rule depends on.
    EXPECT_EQ(QStringView(Dizionario[1][1]), u"Cliente");
    EXPECT_EQ(QStringView(Dizionario[49][1]), u"Colore\\Variante a campione");
    EXPECT_EQ(QStringView(Dizionario[50][3]), u"Centre/Lisiere ");
    EXPECT_EQ(QStringView(Dizionario[84][1]), u"ZODIZAZAZA FINISSAGGIO");
    EXPECT_EQ(QStringView(Dizionario[96][1]), u"A Secco");
}
