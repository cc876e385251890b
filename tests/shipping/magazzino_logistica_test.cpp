// The storage fee of the pieces held for logistics: days charged within the
// period, amounts summed from the rounded piece amounts, the piece lines
// left out without changing the sums, and a period that is no date.
#include "shipping/magazzino/actgiaclogistica.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/document.h"
#include "shipping/shippingarea.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::rpt;
using namespace tz::magazzino;

// Customer C1, period 01/03/2024 to 31/03/2024, 0,001 per metre and day.
// Work order 24000001: 1200 m each, created long before: still held (31
// days), delivered 10/03 (10 days); created 05/03 and delivered after the
// period (27 days). Work order 24000002: two pieces of 333,33 m with no
// creation day, held all the period: 10,33 each, 20,66 together (the
// unrounded sum would give 20,67).
std::unique_ptr<RowSource> logisticaRighe()
{
    const QStringList colonne{u"KQ01_CLIENTE"_s,   u"KQ01_CODDES"_s,   u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                              u"KQ02_COD_PROG"_s,  u"KQ02_NUM_PEZZA"_s, u"PezzaCreataIl"_s,       u"KQ04_DATA_B"_s,
                              u"KQ02_MT_LORDI"_s,  u"KQ01_DATA"_s,     u"KQ01_ARTICOLO"_s,        u"KQ01_DISEGNO"_s,
                              u"KQ01_COLORE"_s,    u"KQ01_MT_CARICO"_s};
    const QDate prima(2023, 1, 1);
    const Amount terzo = *Amount::fromDecimalString(u"333.33");
    auto riga = [&](const char *dispo, int prog, int pezza, DbValue creata, DbValue bolla, Amount metri) {
        return std::vector<DbValue>{u"C1"_s, u"Tessiture Rossi"_s, dispo, dispo, prog, pezza, creata, bolla, metri,
                                    QDate(2023, 1, 1), u"ART1"_s, u"D1"_s, u"V1"_s, Amount(4000)};
    };
    return memoryRows(colonne, {riga("24000001", 1, 501, prima, DbValue(), Amount(1200)),
                                riga("24000001", 2, 502, prima, QDate(2024, 3, 10), Amount(1200)),
                                riga("24000001", 3, 503, QDate(2024, 3, 5), QDate(2024, 4, 5), Amount(1200)),
                                riga("24000002", 1, 601, DbValue(), DbValue(), terzo),
                                riga("24000002", 2, 602, DbValue(), DbValue(), terzo)});
}

class MagazzinoLogistica : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }
    static void periodo(Report &l, const QString &dal, const QString &al, const QString &prezzo)
    {
        l.trySet(u"Periodo0"_s, u"Caption"_s, dal);
        l.trySet(u"Periodo1"_s, u"Caption"_s, al);
        l.trySet(u"MPrezzo"_s, u"Caption"_s, prezzo);
    }
    QString m_piede;
};

TEST_F(MagazzinoLogistica, GiorniEImportiDettagliato)
{
    ActGiacLogistica l;
    periodo(l, u"01/03/2024"_s, u"31/03/2024"_s, u"0,001"_s);
    l.trySet(u"Detail"_s, u"Height"_s, 240);
    const RunResult r = l.run(logisticaRighe());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(confrontaGolden(percorsoGolden(u"shipping"_s, u"actgiaclogistica.txt"_s), dump(l.document())));
    EXPECT_EQ(texts(l.document(), u"rGG"_s), (QStringList{u"31"_s, u"10"_s, u"27"_s, u"31"_s, u"31"_s}));
    EXPECT_EQ(texts(l.document(), u"rImportoLoc"_s),
              (QStringList{u"37,20"_s, u"12,00"_s, u"32,40"_s, u"10,33"_s, u"10,33"_s}));
    EXPECT_EQ(texts(l.document(), u"KQ04_DATA_B"_s),
              (QStringList{u"in giacenza"_s, u"10/03/2024"_s, u"05/04/2024"_s, u"in giacenza"_s, u"in giacenza"_s}));
    EXPECT_EQ(texts(l.document(), u"TotImpDispo"_s), (QStringList{u"81,60"_s, u"20,66"_s}));
    EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), QStringList{u"102,26"_s});
}

TEST_F(MagazzinoLogistica, SenzaDettaglioStesseSomme)
{
    ActGiacLogistica l;
    periodo(l, u"01/03/2024"_s, u"31/03/2024"_s, u"0,001"_s);
    l.trySet(u"Detail"_s, u"Height"_s, 0);
    ASSERT_TRUE(l.run(logisticaRighe()).ok);
    EXPECT_TRUE(texts(l.document(), u"rImportoLoc"_s).isEmpty());
    EXPECT_EQ(texts(l.document(), u"TotImpDispo"_s), (QStringList{u"81,60"_s, u"20,66"_s}));
    EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), QStringList{u"102,26"_s});
}

// The period typed as the print form's date boxes take it: the same days
// and amounts as written by the calendar.
TEST_F(MagazzinoLogistica, PeriodoScrittoComeNelleCaselle)
{
    const struct {
        const char16_t *dal, *al;
    } casi[] = {{u"1/3/2024", u"31/3/2024"}, {u"01.03.2024", u"31-03-24"}, {u" 01/03/2024 ", u"31/03/2024"}};
    for (const auto &c : casi) {
        ActGiacLogistica l;
        periodo(l, QString::fromUtf16(c.dal), QString::fromUtf16(c.al), u"0,001"_s);
        l.trySet(u"Detail"_s, u"Height"_s, 240);
        const RunResult r = l.run(logisticaRighe());
        ASSERT_TRUE(r.ok) << QString::fromUtf16(c.dal).toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"rGG"_s), (QStringList{u"31"_s, u"10"_s, u"27"_s, u"31"_s, u"31"_s}));
        EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), QStringList{u"102,26"_s});
    }
}

// A piece made after the period's last day (free days typed below zero let
// the print form select it) lay in stock no day of the period: 0 days, no
// fee, never a negative one taken off the customer's total.
TEST_F(MagazzinoLogistica, PezzaFattaDopoIlPeriodoNonPaga)
{
    const QStringList colonne{u"KQ01_CLIENTE"_s,  u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                              u"KQ02_COD_PROG"_s, u"PezzaCreataIl"_s,        u"KQ04_DATA_B"_s,
                              u"KQ02_MT_LORDI"_s};
    auto riga = [](int prog, QDate creata) {
        return std::vector<DbValue>{u"C1"_s, u"24000001"_s, u"24000001"_s, prog, creata, DbValue(), Amount(1200)};
    };
    ActGiacLogistica l;
    periodo(l, u"01/03/2024"_s, u"31/03/2024"_s, u"0,001"_s);
    l.trySet(u"Detail"_s, u"Height"_s, 240);
    const RunResult r = l.run(memoryRows(colonne, {riga(1, QDate(2024, 3, 22)), riga(2, QDate(2024, 4, 15))}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(texts(l.document(), u"rGG"_s), (QStringList{u"10"_s, u"0"_s}));
    EXPECT_EQ(texts(l.document(), u"rImportoLoc"_s), (QStringList{u"12,00"_s, u"0,00"_s}));
    EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), QStringList{u"12,00"_s});
}

// A customer whose work order an importer stored with the blank after its
// code is one customer: one total with the fee of both work orders, not a
// second heading of the same code with part of it.
TEST_F(MagazzinoLogistica, ClienteConUnoSpazioDopoUnTotaleSolo)
{
    const QStringList colonne{u"KQ01_CLIENTE"_s,  u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                              u"KQ02_COD_PROG"_s, u"PezzaCreataIl"_s,        u"KQ04_DATA_B"_s,
                              u"KQ02_MT_LORDI"_s};
    auto riga = [](const char *cliente, const char *dispo) {
        return std::vector<DbValue>{QString::fromLatin1(cliente), dispo, dispo, 1, QDate(2024, 3, 22), DbValue(),
                                    Amount(1200)};
    };
    ActGiacLogistica l;
    periodo(l, u"01/03/2024"_s, u"31/03/2024"_s, u"0,001"_s);
    l.trySet(u"Detail"_s, u"Height"_s, 240);
    const RunResult r = l.run(memoryRows(colonne, {riga("C1", "24000001"), riga("C1 ", "24000002")}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(texts(l.document(), u"TotImpDispo"_s), (QStringList{u"12,00"_s, u"12,00"_s}));
    EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), QStringList{u"24,00"_s});
}

// A piece whose metres were never measured (announced, not yet inspected)
// has no fee to show: no amount rather than a 0,00 read as charged, and a
// work order or customer none of whose pieces has metres totals none.
TEST_F(MagazzinoLogistica, PezzaSenzaMetriNessunImporto)
{
    const QStringList colonne{u"KQ01_CLIENTE"_s,  u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                              u"KQ02_COD_PROG"_s, u"PezzaCreataIl"_s,        u"KQ04_DATA_B"_s,
                              u"KQ02_MT_LORDI"_s};
    auto riga = [](const char *cliente, const char *dispo, int prog, DbValue metri) {
        return std::vector<DbValue>{
            QString::fromLatin1(cliente), dispo, dispo, prog, QDate(2023, 1, 1), DbValue(), metri};
    };
    struct Caso {
        const char *nome;
        std::vector<std::vector<DbValue>> righe;
        QStringList giorni, importi, metriDispo, totaliDispo, totaliCliente;
    };
    const Caso casi[] = {
        {"una pezza senza metri",
         {riga("C1", "24000001", 1, Amount(1200)), riga("C1", "24000001", 2, DbValue())},
         {u"31"_s, u"31"_s},
         {u"37,20"_s},
         {u"1.200,00"_s},
         {u"37,20"_s},
         {u"37,20"_s}},
        {"una disposizione senza metri",
         {riga("C1", "24000001", 1, Amount(1200)), riga("C1", "24000002", 1, DbValue())},
         {u"31"_s, u"31"_s},
         {u"37,20"_s},
         {u"1.200,00"_s},
         {u"37,20"_s},
         {u"37,20"_s}},
        {"un cliente senza metri",
         {riga("C1", "24000001", 1, Amount(1200)), riga("C2", "24000002", 1, DbValue())},
         {u"31"_s, u"31"_s},
         {u"37,20"_s},
         {u"1.200,00"_s},
         {u"37,20"_s},
         {u"37,20"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActGiacLogistica l;
        periodo(l, u"01/03/2024"_s, u"31/03/2024"_s, u"0,001"_s);
        l.trySet(u"Detail"_s, u"Height"_s, 240);
        auto righe = c.righe;
        const RunResult r = l.run(memoryRows(colonne, std::move(righe)));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"rGG"_s), c.giorni);
        EXPECT_EQ(texts(l.document(), u"rImportoLoc"_s), c.importi);
        EXPECT_EQ(texts(l.document(), u"TotMtVisDispo"_s), c.metriDispo);
        EXPECT_EQ(texts(l.document(), u"TotImpDispo"_s), c.totaliDispo);
        EXPECT_EQ(texts(l.document(), u"TotIimportoLoc"_s), c.totaliCliente);
    }
}

TEST_F(MagazzinoLogistica, PeriodoOPrezzoNonValidiFermanoLaStampa)
{
    const struct {
        const char16_t *dal, *al, *prezzo;
    } casi[] = {{u"", u"31/03/2024", u"0,001"}, {u"01/03/2024", u"31/13/2024", u"0,001"},
                {u"01/03/2024", u"31/03/2024", u"zero"},
                // A period that ends before it starts would charge every piece
                // a negative number of days.
                {u"31/03/2024", u"01/03/2024", u"0,001"}};
    for (const auto &c : casi) {
        ActGiacLogistica l;
        periodo(l, QString::fromUtf16(c.dal), QString::fromUtf16(c.al), QString::fromUtf16(c.prezzo));
        const RunResult r = l.run(logisticaRighe());
        EXPECT_FALSE(r.ok) << QString::fromUtf16(c.prezzo).toStdString();
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST_F(MagazzinoLogistica, RegistratoPerNomeDiClasse)
{
    registerShippingArea();
    EXPECT_NE(dynamic_cast<ActGiacLogistica *>(FormRegistry::instance().createLayout(u"actGiacLogistica"_s).get()),
              nullptr);
}

} // namespace
} // namespace tz::test
