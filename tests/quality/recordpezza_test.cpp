#include "quality/recordpezza.h"

#include "core/convert.h"
#include "platform/regional.h"
#include "quality/qualityarea.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

QString didascaliaProva(const QString &colonna)
{
    static const QHash<QString, QString> d = {{u"KQ02_PESO_NETTO"_s, u"Kg"_s},
                                              {u"KQ02_MT_LORDI"_s, u"Mt. Ril"_s},
                                              {u"KQ02_MT_DICHIAR"_s, u"Mt.Dich."_s},
                                              {u"KQ02_ALTEZZA_P"_s, u"Alt.Ut.Ril."_s}};
    return d.value(colonna.toUpper());
}

} // namespace

// What the piece record makes of each typed text, by column: the value
// stored, or the refusal naming the field.
TEST(RecordPezza, TypedTextsByColumn)
{
    registerQualityArea();
    const auto numero = [](const char *d) { return regional::typedNumberRefused(QString::fromUtf8(d)); };
    struct Caso {
        QString colonna, testo;
        const char *valore;      // NullInTesto of the value stored; nullptr: refused
        QString messaggio;
    };
    const QString kg = u"KQ02_PESO_NETTO"_s, metri = u"KQ02_MT_LORDI"_s, dichiarati = u"KQ02_MT_DICHIAR"_s,
                  larghezza = u"KQ02_ALTEZZA_P"_s;
    const Caso casi[] = {
        {kg, u"abc"_s, nullptr, numero("Kg")},
        {kg, u"1e3"_s, nullptr, numero("Kg")},
        {kg, u"99999999999999999"_s, nullptr, numero("Kg")},
        {kg, u"12,5"_s, "12,5", {}},
        {kg, u"12.5"_s, "12,5", {}},
        {kg, u""_s, "", {}},                 // Null
        {metri, u"1e3"_s, nullptr, numero("Mt. Ril")},
        {metri, u" 1.234,5 "_s, "1234,5", {}},
        {dichiarati, u"dodici"_s, nullptr, numero("Mt.Dich.")},
        {dichiarati, u"12"_s, "12", {}},
        // The measured width is a text the grading reads as a number.
        {larghezza, u"148 cm"_s, nullptr, numero("Alt.Ut.Ril.")},
        {larghezza, u"12345678"_s, nullptr, numero("Alt.Ut.Ril.")},
        {larghezza, u" 148 "_s, "148", {}},
        // A point typed for the decimal comma is kept as the comma: the
        // readers of the column read a point as thousands, 1485.
        {larghezza, u"148.5"_s, "148,5", {}},
        {larghezza, u"148,5"_s, "148,5", {}},
        {larghezza, u""_s, "", {}},
        // Other texts as typed, up to their column's width; no caption: the column's name.
        {u"KQ02_NUMPEZCLI"_s, QString(30, u'X'), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", {}},
        {u"KQ02_NUMPEZCLI"_s, QString(31, u'X'), nullptr,
         u"Il campo \"KQ02_NUMPEZCLI\" può contenere al massimo 30 caratteri."_s},
        {u"KQ02_COMMENTO"_s, u"nota 1e3"_s, "nota 1e3", {}},
        // Each column's range, its edges taken.
        {metri, u"9999,99"_s, "9999,99", {}},
        {metri, u"0"_s, "0", {}},
        {metri, u"-0,01"_s, nullptr, u"Il valore del campo \"Mt. Ril\" non può essere inferiore a 0"_s},
        {metri, u"10000"_s, nullptr, u"Il valore del campo \"Mt. Ril\" non può superare 9999,99"_s},
        {kg, u"-5"_s, nullptr, u"Il valore del campo \"Kg\" non può essere inferiore a 0"_s},
        {larghezza, u"999"_s, "999", {}},
        {larghezza, u"1000"_s, nullptr, u"Il valore del campo \"Alt.Ut.Ril.\" non può superare 999"_s},
        {u"KQ02_SCELTA"_s, u"9"_s, "9", {}},
        {u"KQ02_SCELTA"_s, u"99999"_s, nullptr, u"Il valore del campo \"KQ02_SCELTA\" non può superare 9"_s},
        {u"KQ02_NUMDIFK"_s, u"2,5"_s, nullptr, u"Il valore del campo \"KQ02_NUMDIFK\" deve essere un numero intero"_s},
        {u"KQ02_PESOMTL"_s, u"-2500"_s, "-2500", {}}, // derived by the program, no range
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.colonna + u" "_s + c.testo).toStdString());
        const RecordCampi r = recordPezzaDaCampi({{c.colonna, c.testo}}, &didascaliaProva);
        if (c.valore) {
            ASSERT_TRUE(r.ok()) << r.rifiuto.toStdString();
            ASSERT_EQ(r.valori.size(), 1);
            EXPECT_EQ(NullInTesto(r.valori[0].second), QString::fromUtf8(c.valore));
        } else {
            EXPECT_EQ(r.rifiuto, c.messaggio);
            EXPECT_EQ(r.colonna.toUpper(), c.colonna);
            EXPECT_TRUE(r.valori.isEmpty());
        }
    }
    // Null, not 0, for an empty number.
    EXPECT_TRUE(recordPezzaDaCampi({{kg, u" "_s}}).valori.value(0).second.isNull());
    // What the commands give themselves is not taken from the fields.
    EXPECT_TRUE(recordPezzaDaCampi({{u"KQ02_COD_PROG"_s, u"x"_s}, {u"KQ02_NUM_PEZZA"_s, u"7"_s},
                                    {u"KQ02_COD_NUMERO_KQ01"_s, u"2600001"_s}, {u"KQ02_DATA_LAV"_s, u"ieri"_s}})
                    .valori.isEmpty());
}
