#include "stats/statconsegna.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Three open work orders of two customers, two delivery dates; the
// second inspected beyond what was declared.
std::unique_ptr<RowSource> consegnaRighe(bool perCliente)
{
    const QStringList colonne{u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_DATA"_s,     u"KQ01_CONSEGNA"_s, u"KQ01_CLIENTE"_s,
                              u"CG16_RAGSOANAG"_s,       u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s,  u"KQ01_VARIANTE"_s,
                              u"KQ01_COLORE"_s,          u"MtCaricati"_s,    u"MtFatturare"_s,   u"Differenza"_s};
    const QDateTime d1(QDate(2026, 3, 1), QTime()), c1(QDate(2026, 4, 10), QTime()), c2(QDate(2026, 4, 20), QTime());
    std::vector<std::vector<DbValue>> a{
        {u"26000001"_s, d1, c1, 1001, u"Rossi"_s, u"ART1"_s, u"D1"_s, u"V1"_s, u"ROSSO"_s, Amount(1000), Amount(250),
         Amount(750)},
        {u"26000003"_s, d1, c2, 1001, u"Rossi"_s, u"ART2"_s, u"D2"_s, u"V2"_s, u"BLU"_s, Amount(100), Amount(120),
         Amount(-20)},
        {u"26000002"_s, d1, c1, 1005, u"Bianchi"_s, u"ART3"_s, u"D3"_s, u"V3"_s, u"VERDE"_s, Amount(2500), Amount(0),
         Amount(2500)},
    };
    if (!perCliente)
        std::swap(a[1], a[2]); // by delivery date first
    return memoryRows(colonne, std::move(a));
}

class StatConsegna : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }
    QString m_piede;
};

TEST_F(StatConsegna, GoldenPerProfilo)
{
    struct {
        ActTZStatConsegna::Profilo profilo;
        const char16_t *golden;
        const char16_t *gruppo; // a sum field of the middle group
        QStringList somme;
    } casi[] = {
        {ActTZStatConsegna::Profilo::PerConsegna, u"ripconsegna.txt", u"DifferenzaG", {u"3.250,00"_s, u"-20,00"_s}},
        {ActTZStatConsegna::Profilo::PerCliente, u"lisconsegna.txt", u"DifferenzaG", {u"730,00"_s, u"2.500,00"_s}},
    };
    for (const auto &c : casi) {
        ActTZStatConsegna l(c.profilo);
        l.get(u"lblTitolo"_s).setText(u"Riepilogo per Consegna, elaborato il 18/12/2026"_s);
        const RunResult r = l.run(consegnaRighe(c.profilo == ActTZStatConsegna::Profilo::PerCliente));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, QString::fromUtf16(c.golden)),
                                          dump(l.document())));
        EXPECT_EQ(texts(l.document(), QString::fromUtf16(c.gruppo)), c.somme);
        EXPECT_EQ(texts(l.document(), u"DifferenzaT"_s), QStringList{u"3.230,00"_s});
        EXPECT_EQ(texts(l.document(), u"MtCaricatiT"_s), QStringList{u"3.600,00"_s});
    }
}

TEST_F(StatConsegna, PerClienteStampaIlColoreSottoVariante)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::PerCliente);
    ASSERT_TRUE(l.run(consegnaRighe(true)).ok);
    EXPECT_EQ(texts(l.document(), u"KQ01_COLORE"_s), (QStringList{u"ROSSO"_s, u"BLU"_s, u"VERDE"_s}));
    EXPECT_TRUE(texts(l.document(), u"KQ01_VARIANTE"_s).isEmpty());
    EXPECT_EQ(texts(l.document(), u"Label6"_s).value(0), u"Variante"_s);
}

// "Stampa codice" does not reach the delivery plans' side text.
TEST_F(StatConsegna, MaiIlCodiceDiStampa)
{
    for (auto profilo : {ActTZStatConsegna::Profilo::PerConsegna, ActTZStatConsegna::Profilo::PerCliente}) {
        ActTZStatConsegna l(profilo);
        l.parametri.stampaCodice = true;
        l.parametri.voceSelezionata = u"RIP10 - Listato 10  Riepilogo Disposizioni per Consegna"_s;
        ASSERT_TRUE(l.run(consegnaRighe(false)).ok);
        EXPECT_TRUE(texts(l.document()).contains(u"Stampato da TarnoZT"_s));
        EXPECT_FALSE(texts(l.document()).join(u'|').contains(u"stampa:"_s));
    }
}

TEST_F(StatConsegna, NessunaDisposizioneSoloPagina)
{
    ActTZStatConsegna l(ActTZStatConsegna::Profilo::PerConsegna);
    ASSERT_TRUE(l.run(memoryRows({u"KQ01_CONSEGNA"_s}, {})).ok);
    EXPECT_EQ(l.document().pageCount(), 1);
    EXPECT_TRUE(itemsOf(l.document(), u"Differenza"_s).empty());
    EXPECT_FALSE(itemsOf(l.document(), u"txtPages"_s).empty());
}

} // namespace
