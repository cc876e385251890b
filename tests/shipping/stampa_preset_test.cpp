#include "shipping/packinglist/stampa/presetpl.h"
#include "stampatest.h"

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class PresetPLTest : public test::StampaDbTest {
protected:
    // Customer 12 with the columns given (KQ12_PL<n>...).
    void cliente(const RecordValues &colonne)
    {
        RecordValues v{{u"KQ12_CodCli_KQ01"_s, Amount(12)}};
        v += colonne;
        scrivi(u"KQ12_CliNorm"_s, v);
    }
};

TEST_P(PresetPLTest, PrintTypeCodesSelectTheirOption)
{
    const struct {
        DbValue codice;
        int opst; // afterwards
        int preset = 2;
        int prima = 40; // selected before
    } casi[] = {
        {Amount(1), 12},  {Amount(2), 18},  {Amount(13), 27}, {Amount(24), 37}, {Amount(27), 40},
        {Amount(19), 22}, {Amount(22), 34}, {Amount(0), 40},  {DbValue(), 40}, {Amount(28), 40},
        {Amount(-1), 40},
        // The first and the last preset read their own columns.
        {Amount(27), 40, 5, 13}, {Amount(1), 12, 1, 40}, {Amount(28), 13, 5, 13},
    };
    int k = 0;
    for (const auto &c : casi) {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ12_CliNorm"_s, {}, conn()));
        cliente({{u"KQ12_PL%1TP"_s.arg(c.preset), c.codice}, {u"KQ12_PL%1F15"_s.arg(c.preset), true}});
        for (TabPreset tab : {TabPreset::NuovaLista, TabPreset::Ristampa}) {
            ControlliPL f = ControlliPL::allApertura();
            f.setCampo(0, u" 12 "_s);
            f.setCampo(3, u"12"_s);
            f.selezionaOpst(c.prima);
            EXPECT_TRUE(caricaPresetPL(f, tab, c.preset - 1, conn()));
            // A preset of the new-list tab moves the reprint twin along; one
            // of the reprint tab leaves the new-list type alone.
            EXPECT_EQ(f.opst(), tab == TabPreset::NuovaLista ? c.opst : c.prima) << k;
            EXPECT_EQ(f.opstb(), c.opst) << k;
            // The boxes load whatever the code.
            EXPECT_EQ(f.box(tab == TabPreset::NuovaLista ? u"OPPRO(5)"_s : u"OPPROb(5)"_s), 1) << k;
        }
        ++k;
    }
}

TEST_P(PresetPLTest, BoxesTakeTheRoundedAbsoluteValueOfTheirOwnPreset)
{
    // The option columns are stored as yes/no; the states 2 and the other
    // numbers are the conversion's cases below.
    cliente({{u"KQ12_PL1F01"_s, true},
             {u"KQ12_PL1F02"_s, false},
             {u"KQ12_PL1F03"_s, DbValue()},
             {u"KQ12_PL1F05"_s, true},
             {u"KQ12_PL1F07"_s, true},
             {u"KQ12_PL1F15"_s, true},  // "Difetti"
             {u"KQ12_PL1F32"_s, false},  // "Difetti / 100 mt"
             {u"KQ12_PL1F34"_s, true},  // "intest.cliente"
             {u"KQ12_PL2F01"_s, false}}); // another preset's column
    const struct {
        TabPreset tab;
        QList<std::pair<const char *, int>> attesi;
    } casi[] = {
        {TabPreset::NuovaLista,
         {{"ChkPT", 1}, {"ChkPTQ", 0}, {"chkLPIMB", 0}, {"chkDifGen", 1}, {"chkPDest", 0}, {"chkSCpers", 1},
          {"OPPRO(5)", 1}, {"OPPRO(22)", 0}, {"OPPRO(24)", 1}, {"ChkPTb", 0}, {"OPPRO(25)", 1}, {"chkScarto", 1}}},
        {TabPreset::Ristampa,
         {{"ChkPTb", 1}, {"ChkPTQb", 0}, {"chkLPIMBb", 0}, {"chkDifGenb", 1}, {"chkSCpersb", 1}, {"OPPROb(5)", 1},
          {"OPPROb(22)", 0}, {"OPPROb(24)", 1}, {"ChkPT", 0}, {"OPPROb(25)", 1}}},
    };
    for (const auto &c : casi) {
        ControlliPL f = ControlliPL::allApertura();
        f.setCampo(0, u"12"_s);
        f.setCampo(3, u"12"_s);
        f.setBox(u"ChkPTQ"_s, 2); // a stored clear clears a greyed box too
        f.setBox(u"ChkPTQb"_s, 2);
        // Outside the preset: kept.
        f.setBox(u"OPPRO(25)"_s, 1);
        f.setBox(u"OPPROb(25)"_s, 1);
        f.setBox(u"chkScarto"_s, 1);
        ASSERT_TRUE(caricaPresetPL(f, c.tab, 0, conn()));
        for (const auto &[nome, stato] : c.attesi)
            EXPECT_EQ(f.box(QString::fromLatin1(nome)), stato) << nome;
    }
}

TEST_P(PresetPLTest, AReprintPresetSetsTheReprintTypeOnly)
{
    // Tab 2 on "standard", tab 3 moved to "Note" by hand: a preset loaded on
    // the reprint tab gives its type to the reprint tab, also when it is the
    // type tab 2 already shows, and never to tab 2, whose next new list
    // would print in a layout nobody chose for it.
    cliente({{u"KQ12_PL1TP"_s, Amount(1)}, {u"KQ12_PL2TP"_s, Amount(9)}, {u"KQ12_PL1F15"_s, true},
             {u"KQ12_PL1F32"_s, false}});
    const struct {
        int indice;
        int opst;
        int opstb;
    } casi[] = {{0, 12, 12}, {1, 12, 13}};
    for (const auto &c : casi) {
        ControlliPL f = ControlliPL::allApertura();
        f.setCampo(3, u"12"_s);
        f.selezionaOpst(12);
        f.selezionaOpstb(15);
        ASSERT_TRUE(caricaPresetPL(f, TabPreset::Ristampa, c.indice, conn()));
        EXPECT_EQ(f.opst(), c.opst) << c.indice;
        EXPECT_EQ(f.opstb(), c.opstb) << c.indice;
    }
    // After the load "Difetti" ticked drags "Difetti / 100 mt" along; the
    // latter alone leaves "Difetti" as it is.
    ControlliPL f = ControlliPL::allApertura();
    f.setCampo(3, u"12"_s);
    ASSERT_TRUE(caricaPresetPL(f, TabPreset::Ristampa, 0, conn()));
    EXPECT_EQ(f.box(u"OPPROb(5)"_s), 1);
    EXPECT_EQ(f.box(u"OPPROb(22)"_s), 0);
    f.setBox(u"OPPROb(5)"_s, 0);
    f.setBox(u"OPPROb(5)"_s, 1);
    EXPECT_EQ(f.box(u"OPPROb(22)"_s), 1);
    f.setBox(u"OPPROb(22)"_s, 0);
    EXPECT_EQ(f.box(u"OPPROb(5)"_s), 1);
    EXPECT_EQ(f.box(u"OPPRO(22)"_s), 0); // tab 2 untouched
}

TEST_P(PresetPLTest, NoRowOrNoCustomerChangesNothing)
{
    cliente({{u"KQ12_PL1TP"_s, Amount(3)}, {u"KQ12_PL1F01"_s, true}});
    // The row kept under code 0 (defaults, strays) is nobody's.
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(0)}, {u"KQ12_PL1TP"_s, Amount(3)}, {u"KQ12_PL1F01"_s, true}});
    for (const QString &codice : {u"99"_s, u""_s, u"   "_s, u"ABC"_s, u"0"_s, u"-12"_s}) {
        ControlliPL f = ControlliPL::allApertura();
        f.setCampo(0, codice);
        f.setBox(u"ChkPT"_s, 2);
        EXPECT_FALSE(caricaPresetPL(f, TabPreset::NuovaLista, 0, conn())) << codice.toStdString();
        EXPECT_EQ(f.opst(), 12);
        EXPECT_EQ(f.box(u"ChkPT"_s), 2);
    }
    ControlliPL f = ControlliPL::allApertura();
    f.setCampo(0, u"12"_s);
    EXPECT_FALSE(caricaPresetPL(f, TabPreset::NuovaLista, 5, conn()));
    EXPECT_FALSE(caricaPresetPL(f, TabPreset::NuovaLista, -1, conn()));
    EXPECT_EQ(f.opst(), 12);
}

TEST(PresetStatePL, RoundedAbsoluteValue)
{
    const struct {
        DbValue valore;
        int stato;
    } casi[] = {
        {Amount(-1), 1}, {Amount(2), 2}, {*Amount::fromDecimalString(u"0.4"), 0}, {*Amount::fromDecimalString(u"1.5"), 2},
        {*Amount::fromDecimalString(u"0.5"), 0}, {*Amount::fromDecimalString(u"2.5"), 2}, {DbValue(), 0},
        {u"abc"_s, 0}, {Amount(7), 2}, {true, 1}, {false, 0},
    };
    for (const auto &c : casi)
        EXPECT_EQ(statoCasellaPreset(c.valore), c.stato) << NullInTesto(c.valore).toStdString();
}

TEST(PresetStatePL, OnlyWholeCodesOneTo27NameAType)
{
    // The type column holds whole numbers; a fraction names nothing.
    const struct {
        const char *codice;
        int opst;
    } casi[] = {{"1", 12}, {"1.5", -1}, {"2.5", -1}, {"27", 40}, {"28", -1}, {"0", -1}, {"-3", -1}, {"24", 37}};
    for (const auto &c : casi)
        EXPECT_EQ(opstDaCodicePreset(*Amount::fromDecimalString(QString::fromLatin1(c.codice))), c.opst) << c.codice;
}

TEST(PresetCaptionsPL, AsTheButtonsShowThem)
{
    EXPECT_EQ(didascaliePresetPL(TabPreset::Ristampa),
              (QStringList{u"perdefinito 1"_s, u"predefinito 2"_s, u"perdefinito 3"_s, u"predefinito 4"_s,
                           u"perdefinito 5"_s}));
    EXPECT_EQ(didascaliePresetPL(TabPreset::NuovaLista).first(), u"predefinito 1"_s);
}

TZ_INSTANTIATE_DB_TEST(PresetPLTest);

} // namespace
} // namespace tz::pl
