/*
 * Pins down, with no database or form, how raw field text becomes the VAT section's wording and
 * colour, and which colours the print lamp and the fields take. Both tests run tables of inputs
 * and compare exact RGB values, so a changed shade fails here just like a changed rule.
 */
#include "workorders/coloridispo.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(ColoriDispo, TheVatSectionBoxByTheField)
{
    // Sections count from 1 and index 0 stays empty, so 21 entries give slots 1 to 20.
    QStringList sezioni(21);
    sezioni[1] = u"Ordinaria"_s;
    sezioni[2] = u"Estero"_s;
    const QColor grigio(0xE0, 0xE0, 0xE0), arancio(0xFF, 0x80, 0x00), rosso(0xFF, 0, 0);
    const struct {
        const char16_t *campo;
        int numero;
        const char16_t *testo;
        QColor colore;
    } casi[] = {
        {u"1", 2, u"Ordinaria", grigio},
        {u" 2 ", 2, u"Estero", grigio},
        {u"1.6", 2, u"Estero", grigio},     // rounded to a whole number
        {u"2abc", 2, u"Estero", grigio},    // its leading digits
        {u"", 2, u"Sezione Iva NON definita", arancio},
        {u"   ", 2, u"Sezione Iva NON definita", arancio},
        {u"0", 2, u"Sezione Iva ERRATA", rosso},
        {u"3", 2, u"Sezione Iva ERRATA", rosso},
        {u"abc", 2, u"Sezione Iva ERRATA", rosso},
        {u"-1", 2, u"Sezione Iva ERRATA", rosso},
        {u"1", 0, u"Sezione Iva ERRATA", rosso}, // no sections loaded
        {u"25", 30, u"Sezione Iva ERRATA", rosso}, // beyond the twenty slots
    };
    // The count passed decides what is valid, not the list's size: "3" with a count of 2 is an
    // error although slot 3 exists.
    for (const auto &c : casi) {
        const DescrizioneSezioneIva d = descrizioneSezioneIva(QString::fromUtf16(c.campo), sezioni, c.numero);
        EXPECT_EQ(d.testo, QString::fromUtf16(c.testo)) << QString::fromUtf16(c.campo).toStdString();
        EXPECT_EQ(d.colore(), c.colore) << QString::fromUtf16(c.campo).toStdString();
    }
    // The upper bound is inclusive: section 1 of 1 is still found.
    QStringList unica(21);
    unica[1] = u"Unica"_s;
    EXPECT_EQ(descrizioneSezioneIva(u"1"_s, unica, 1).testo, u"Unica"_s);
}

TEST(ColoriDispo, ThePrintLampAndTheFields)
{
    // Blanks around the letter are ignored but case is not: " S " gives green, while "s" gets the
    // same red as an empty field.
    const struct {
        const char16_t *campo;
        QColor colore;
    } lampade[] = {{u"I", QColor(0xFF, 0xFF, 0)}, {u" S ", QColor(0, 0xC0, 0)}, {u"", QColor(0xC0, 0, 0)},
                   {u"s", QColor(0xC0, 0, 0)}, {u"X", QColor(0xC0, 0, 0)}};
    for (const auto &l : lampade)
        EXPECT_EQ(coloreLampadaStampa(QString::fromUtf16(l.campo)), l.colore);
    // The first flag wins when both are set; with neither, the colour passed in comes back
    // unchanged.
    const QColor bianco(Qt::white);
    EXPECT_EQ(coloreCampo(true, true, bianco), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(coloreCampo(false, true, bianco), QColor(0xFD, 0xF5, 0xAE));
    EXPECT_EQ(coloreCampo(false, false, bianco), bianco);
}

} // namespace
} // namespace tz
