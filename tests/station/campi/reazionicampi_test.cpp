#include "campitest.h"

#include "core/settings.h"

#include <QDir>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using CampiValori = QList<std::pair<int, QString>>;

class CampiReazioniTest : public testing::Test {
protected:
    test::ScratchFolder dir;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    test::CampiStazioneFinta f;
};

struct CampiReazioniCaso {
    const char *nome;
    CampiValori prima;   // written one by one, reactions on
    int campo;      // then this field changes
    QString valore;
    CampiValori attesi;
};

const CampiReazioniCaso kCampiReazioniCasi[] = {
    {"peso con il punto", {{11, u"100"_s}, {59, u"150"_s}}, 35, u"12.5"_s, {{15, u"125"_s}, {16, u"83"_s}}},
    {"senza altezza il peso al mq e 0", {{11, u"100"_s}}, 35, u"12,5"_s, {{15, u"125"_s}, {16, u"0"_s}}},
    {"senza metri nessun peso al metro", {{59, u"150"_s}, {15, u"9"_s}}, 35, u"12,5"_s, {{15, u""_s}, {16, u"0"_s}}},
    {"bonifico e metri netti", {{11, u"100"_s}}, 13, u"5"_s, {{14, u"5"_s}, {52, u"95"_s}, {114, u"100"_s}}},
    {"bonifico fuori scala", {{11, u"1"_s}}, 13, u"900000000000000"_s, {{14, u""_s}}},
    {"bonifico su 0 metri", {{11, u"0"_s}}, 13, u"5"_s, {{14, u""_s}, {52, u"-5"_s}}},
    // 5,254972 %: rounded once, not 5,2550 first and then 5,26.
    {"bonifico arrotondato una volta", {{11, u"90,01"_s}}, 13, u"4,73"_s, {{14, u"5,25"_s}, {52, u"85,28"_s}}},
    {"differenza metri", {{11, u"90"_s}}, 12, u"100"_s, {{25, u"10"_s}, {26, u"10"_s}}},
    {"differenza arrotondata una volta", {{11, u"85,28"_s}}, 12, u"90,01"_s, {{25, u"4,73"_s}, {26, u"5,25"_s}}},
    {"differenza con dichiarati 0", {{11, u"90"_s}, {26, u"4"_s}}, 12, u"0"_s, {{25, u"-90"_s}, {26, u""_s}}},
    {"dichiarati vuoti contano 0",
     {{11, u"90"_s}, {12, u"5"_s}, {26, u"4"_s}},
     12,
     u""_s,
     {{25, u"-90"_s}, {26, u""_s}}},
    {"no esatto ferma la differenza", {{24, u"no"_s}, {25, u"7"_s}, {11, u"90"_s}}, 12, u"100"_s, {{25, u"7"_s}}},
    {"No maiuscolo non la ferma", {{24, u"No"_s}, {11, u"90"_s}}, 12, u"100"_s, {{25, u"10"_s}}},
    {"no con uno spazio non la ferma", {{24, u"no "_s}, {11, u"90"_s}}, 12, u"100"_s, {{25, u"10"_s}}},
    {"punti P + 2 x (M+G+S)", {{30, u"3"_s}, {31, u"2"_s}, {32, u"1"_s}}, 33, u"1"_s, {{54, u"11"_s}}},
    {"larghezze dichiarate", {{18, u"150"_s}}, 60, u"160"_s, {{63, u"150/160"_s}}},
    {"larghezze misurate", {{28, u"148"_s}}, 59, u"158"_s, {{64, u"148/158"_s}}},
    {"metri rimanenti", {{22, u"1000"_s}}, 23, u"400,5"_s, {{40, u"599,5"_s}}},
};

TEST_F(CampiReazioniTest, RulesFollowTheFieldThatChanged)
{
    for (const auto &caso : kCampiReazioniCasi) {
        test::CampiStazioneFinta g;
        g.imposta(caso.prima);
        g.campi.imposta(caso.campo, caso.valore);
        for (const auto &[i, t] : caso.attesi)
            EXPECT_EQ(g.campi.testo(i), t) << caso.nome << " field " << i;
        // 15 and 16 end every weight computation locked.
        if (caso.campo == 35) {
            EXPECT_TRUE(g.bloccati.contains(15) && g.bloccati.contains(16)) << caso.nome;
        }
    }
}

struct CampiCommercialiCaso {
    QString num5, num6;  // work order thresholds
    int normaNum2, normaNum3;
    QString bonifico;    // allowance metres
    QString attesi;
    QString metri = u"100"_s;
};

TEST_F(CampiReazioniTest, CommercialMetresTakeOffOnlyWhatTheThresholdsSay)
{
    const CampiCommercialiCaso casi[] = {
        {u"3"_s, u"8"_s, 0, 0, u"5"_s, u"98"_s},
        {u"3"_s, u"8"_s, 0, 0, u"10"_s, u"90"_s},
        {u"3"_s, u"8"_s, 0, 0, u"2"_s, u"100"_s},
        {u"0"_s, u""_s, 3, 8, u"5"_s, u"98"_s},   // the norm's when the work order has none
        {u"0"_s, u"0"_s, 0, 8, u"10"_s, u"100"_s}, // no first threshold: always the gross metres
        {u"3"_s, u"8"_s, 0, 0, u"5.5"_s, u"97,5"_s},
        // 7,86 % of 90,02 m: 95,14 % of them is 85,645028, so 85,65, not
        // 85,6450 first and then 85,64.
        {u"3"_s, u"8"_s, 0, 0, u"7,08"_s, u"85,65"_s, u"90,02"_s},
    };
    for (const auto &c : casi) {
        test::CampiStazioneFinta g;
        g.dispoCon([&](Norma &n) { n.Num2 = c.normaNum2; n.Num3 = c.normaNum3; },
                   {{u"KQ01_NUM5"_s, c.num5}, {u"KQ01_NUM6"_s, c.num6}});
        g.campi.imposta(11, c.metri);
        g.campi.imposta(13, c.bonifico);
        EXPECT_EQ(g.campi.testo(114), c.attesi) << c.num5.toStdString() << "/" << c.bonifico.toStdString();
    }
}

TEST_F(CampiReazioniTest, GuardsStopEverythingButTheGarmentLabels)
{
    int capi = 0;
    f.c.agganci.azzeraCapi = [&] { ++capi; };
    f.campi.imposta(11, u"100"_s);
    f.pannello = true;
    f.campi.imposta(13, u"5"_s);
    EXPECT_EQ(f.campi.testo(14), u"0"_s);
    f.campi.imposta(0, u"2600001"_s);
    EXPECT_EQ(capi, 1);
    f.pannello = false;
    f.stato.NoUpdt = true;
    f.campi.imposta(13, u"6"_s);
    EXPECT_EQ(f.campi.testo(14), u"0"_s);
    f.stato.NoUpdt = false;
    f.campi.imposta(13, u"5"_s);
    EXPECT_EQ(f.campi.testo(14), u"5"_s);
}

TEST_F(CampiReazioniTest, TwinPiecesKeepTheirAllowancePercent)
{
    f.stato.gemelle = true;
    f.imposta({{11, u"100"_s}, {14, u"3"_s}});
    f.campi.imposta(13, u"5"_s);
    EXPECT_EQ(f.campi.testo(14), u"3"_s);
    EXPECT_EQ(f.campi.testo(52), u"95"_s);
}

TEST_F(CampiReazioniTest, WidthGradeCriterionRegradesAndTheNotationFollows)
{
    f.dispoCon([](Norma &n) { n.critscelta = u"5"_s; });
    f.c.agganci.calcolaScelta = [] { return std::optional<Amount>(Amount(2)); };
    QStringList norme;
    f.c.agganci.valoreNorma = [&](const QString &s, const QString &norma) {
        norme << norma;
        return s == u"2" ? u"B"_s : s;
    };
    f.campi.imposta(28, u"140"_s);
    EXPECT_EQ(f.campi.testo(17), u"2"_s);
    EXPECT_EQ(f.campi.testo(164), u"B"_s);
    EXPECT_EQ(norme, QStringList{u"N1"_s});
}

TEST_F(CampiReazioniTest, PointsByTheNormsAllowanceCriterion)
{
    QList<bool> chiesti;
    f.c.agganci.puntiVisita = [&](bool g4) {
        chiesti << g4;
        return std::optional<int>(g4 ? 7 : 5);
    };
    const std::pair<const char *, QString> casi[] = {{"5", u"5"_s}, {"6", u"5"_s}, {"2", u"7"_s}, {"3", u"7"_s}};
    for (const auto &[critbon, attesi] : casi) {
        f.dispoCon([&](Norma &n) { n.critbon = QString::fromLatin1(critbon); });
        f.campi.imposta(30, f.campi.testo(30) + u"1"_s);
        EXPECT_EQ(f.campi.testo(54), attesi) << critbon;
    }
    // Points that cannot be read leave the field as it was.
    f.c.agganci.puntiVisita = [](bool) { return std::optional<int>(); };
    f.campi.imposta(31, u"4"_s);
    EXPECT_EQ(f.campi.testo(54), u"7"_s);
}

struct CampiUscitaCaso {
    int campo;
    QString scritto;
    QString attesi;
};

TEST_F(CampiReazioniTest, LeavingCleansTheTypedText)
{
    const CampiUscitaCaso casi[] = {
        {11, u""_s, u"0"_s},         {13, u"  "_s, u"0"_s},       {12, u"12.5"_s, u"12,5"_s},
        {12, u"1.234,5"_s, u"1.234,5"_s}, {28, u"141,7"_s, u"141"_s}, {28, u"abc"_s, u"0"_s},
        {59, u"152.9"_s, u"152"_s},  {60, u"-3,5"_s, u"-4"_s},    {24, u" ab12 "_s, u"AB12"_s},
        {21, u" nota "_s, u" nota "_s},
    };
    for (const auto &c : casi) {
        test::CampiStazioneFinta g;
        g.campi.imposta(c.campo, c.scritto);
        g.reazioni.lascia(c.campo);
        EXPECT_EQ(g.campi.testo(c.campo), c.attesi) << c.campo << " " << c.scritto.toStdString();
    }
}

TEST_F(CampiReazioniTest, LeavingTheWeightOffersTheDifferenceOncePerPiece)
{
    dir.write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=10\r\nMinPeso=-10\r\n");
    int chiusa = 0;
    f.c.agganci.chiudiPesa = [&] { ++chiusa; };
    // 200 g/m over 150 cm declared (133,33 g/m2); 25 kg on 100 m x 150 cm
    // measured (166,67 g/m2): 25 % heavier.
    f.imposta({{8, u"200"_s}, {2, u"150"_s}, {11, u"100"_s}, {59, u"150"_s}, {21, u"ok"_s}, {35, u"25"_s}});
    dialoghi.rispondi(1); // "no": asked again next time
    EXPECT_EQ(f.reazioni.lascia(35).fuoco, kFuocoNessuno);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"La differenza di peso è del 25%. Si desidera indicarla nelle note?"_s);
    EXPECT_EQ(dialoghi.domande[0].risposte, (QStringList{u"si"_s, u"no"_s, u"rivedi dati"_s}));
    EXPECT_EQ(f.campi.testo(16), u"167"_s);
    dialoghi.rispondi(2); // "rivedi dati"
    EXPECT_EQ(f.reazioni.lascia(35).fuoco, 24);
    dialoghi.rispondi(0);
    f.reazioni.lascia(35);
    EXPECT_EQ(f.campi.testo(21), u"ok *899 25%"_s);
    EXPECT_TRUE(f.stato.DIFFPESO);
    f.reazioni.lascia(35);
    EXPECT_EQ(dialoghi.domande.size(), 3);
    EXPECT_EQ(chiusa, 4);
}

// A zerirad.ini that stands but cannot be read holds no limits of 0: no
// question on a difference nobody set a limit for, the check not made said,
// and asked again at the next leave once the file reads.
TEST_F(CampiReazioniTest, WeightLimitsThatCannotBeReadAreSaid)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"zerirad.ini"_s));
    f.imposta({{8, u"200"_s}, {2, u"150"_s}, {11, u"100"_s}, {59, u"150"_s}, {21, u"ok"_s}, {35, u"25"_s}});
    EXPECT_EQ(f.reazioni.lascia(35).fuoco, kFuocoNessuno);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(prompt.messages(), QStringList{u"Impossibile leggere zerirad.ini ([Zerirad] MinPeso, MaxPeso): la "
                                             u"differenza di peso non è stata controllata."_s});
    EXPECT_EQ(f.campi.testo(16), u"167"_s);
    EXPECT_EQ(f.campi.testo(21), u"ok"_s);
    EXPECT_FALSE(f.stato.DIFFPESO);
    ASSERT_TRUE(QDir(dir.path()).rmdir(u"zerirad.ini"_s));
    dir.write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=10\r\nMinPeso=-10\r\n");
    dialoghi.rispondi(1);
    f.reazioni.lascia(35);
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST(CampiDifferenzaPeso, WrittenWithAPointAndNoLeadingZero)
{
    const struct {
        const char *differenza, *testo;
    } casi[] = {{"25", "25"}, {"0.5", ".5"}, {"-0.25", "-.25"}, {"-12.5", "-12.5"}, {"1", "1"}, {"10.05", "10.05"}};
    for (const auto &c : casi)
        EXPECT_EQ(testoDifferenzaPeso(*Amount::fromDecimalString(QString::fromLatin1(c.differenza))),
                  QString::fromLatin1(c.testo)) << c.differenza;
}

TEST_F(CampiReazioniTest, AWeightDifferenceOfExactlyTheLimitAsksNothing)
{
    dir.write(u"zerirad.ini"_s, "[Zerirad]\r\nMaxPeso=25\r\nMinPeso=-10\r\n");
    f.imposta({{8, u"200"_s}, {2, u"150"_s}, {11, u"100"_s}, {59, u"150"_s}, {35, u"25"_s}});
    f.reazioni.lascia(35);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    f.campi.imposta(35, u"25.01"_s);
    f.reazioni.lascia(35);
    EXPECT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(f.campi.testo(35), u"25,01"_s);
    // No declared width at all: no declared weight, no question.
    test::CampiStazioneFinta g;
    g.imposta({{8, u"200"_s}, {11, u"100"_s}, {59, u"150"_s}, {35, u"25"_s}});
    g.reazioni.lascia(35);
    EXPECT_EQ(dialoghi.domande.size(), 1);
    // No total width: the declared weight over the usable width.
    test::CampiStazioneFinta h;
    h.imposta({{8, u"200"_s}, {36, u"150"_s}, {11, u"100"_s}, {59, u"150"_s}, {35, u"25,01"_s}});
    h.reazioni.lascia(35);
    ASSERT_EQ(dialoghi.domande.size(), 2);
    EXPECT_EQ(dialoghi.domande[1].domanda, u"La differenza di peso è del 25.05%. Si desidera indicarla nelle note?"_s);
}

struct CampiSuccessivoCaso {
    int da;
    QSet<int> bloccati, nascosti;
    bool sartena, qvd;
    int a;
};

TEST_F(CampiReazioniTest, EnterOrderSkipsLockedAndHiddenFields)
{
    const CampiSuccessivoCaso casi[] = {
        {24, {}, {}, false, false, 12},          {12, {}, {}, false, false, 28},
        {28, {}, {}, false, false, 59},          {59, {}, {}, false, false, 13},
        {59, {13}, {}, false, false, 27},        {59, {13, 27}, {}, false, false, 35},
        {13, {}, {}, false, false, 27},          {13, {27}, {}, false, false, 35},
        {35, {}, {}, false, false, 17},          {17, {19}, {}, false, false, 20},
        {20, {}, {}, false, false, 93},          {20, {}, {93}, true, false, 701},
        {20, {58}, {93}, false, false, 57},      {20, {57, 58}, {93}, false, false, 235},
        {20, {57, 58}, {93, 235}, false, false, 21}, {235, {57, 58}, {93}, false, false, 21},
        {93, {58}, {}, false, false, 57},        {57, {}, {221}, false, false, 21},
        {21, {}, {}, false, true, 901},          {21, {}, {}, false, false, 94},
        {97, {}, {}, false, false, 24},          {927, {}, {}, false, false, 24},
        {704, {}, {}, false, false, 21},         {223, {}, {}, false, false, 21},
        {14, {}, {}, false, false, kFuocoNessuno},
    };
    for (const auto &c : casi) {
        test::CampiStazioneFinta g;
        g.bloccati = c.bloccati;
        g.nascosti = c.nascosti;
        g.sartena = c.sartena;
        g.cornicQvd = c.qvd;
        EXPECT_EQ(g.reazioni.campoSuccessivo(c.da), c.a) << "from " << c.da;
    }
}

TEST_F(CampiReazioniTest, FieldZeroDuringMeasuringSendsTheFocusToTheDefects)
{
    f.campi.imposta(0, u"2600001"_s);
    EXPECT_EQ(f.reazioni.entrata(0).fuoco, kFuocoNessuno);
    f.contatore = true;
    const EsitoEntrata e = f.reazioni.entrata(0);
    EXPECT_EQ(e.fuoco, kFuocoDifetti);
    EXPECT_TRUE(e.disabilitaDispo);
}

TEST_F(CampiReazioniTest, ReachingTheCustomerNumberOfAScrapPieceStoresIt)
{
    f.imposta({{10, u"9001"_s}, {8, u"350"_s}, {11, u"40"_s}, {60, u"160"_s}, {59, u"150"_s}});
    f.reazioni.entrata(24);
    EXPECT_EQ(f.campi.testo(35), u"14"_s);
    EXPECT_EQ(f.campi.testo(16), u"219"_s); // on the declared width 60, not 59
    EXPECT_EQ(f.campi.testo(15), u"350"_s);
    EXPECT_EQ(f.finiPezza, 1);

    test::CampiStazioneFinta g; // not a scrap piece: nothing
    g.imposta({{10, u"8999"_s}, {8, u"350"_s}, {11, u"40"_s}, {35, u"12"_s}});
    g.reazioni.entrata(24);
    EXPECT_EQ(g.campi.testo(35), u"12"_s);
    EXPECT_EQ(g.finiPezza, 0);

    test::CampiStazioneFinta h; // no declared width: a weight per m2 of 0, still stored
    h.imposta({{10, u"9001"_s}, {8, u"350"_s}, {11, u"40"_s}, {16, u"5"_s}});
    h.reazioni.entrata(24);
    EXPECT_EQ(h.campi.testo(16), u"0"_s);
    EXPECT_EQ(h.finiPezza, 1);

    test::CampiStazioneFinta k; // while the piece panel is shown: nothing
    k.pannello = true;
    k.imposta({{10, u"9001"_s}, {8, u"350"_s}, {11, u"40"_s}});
    k.reazioni.entrata(24);
    EXPECT_EQ(k.finiPezza, 0);
}

TEST_F(CampiReazioniTest, ShortPiecesGetGradeNineOnEveryEntry)
{
    const std::tuple<int, QString, bool> casi[] = {
        {50, u"49,9"_s, true}, {50, u"50"_s, false}, {0, u"1"_s, false}};
    for (const auto &[minimo, metri, nove] : casi) {
        test::CampiStazioneFinta g;
        const qsizetype prima = prompt.messages().size();
        g.dispoCon([&](Norma &n) { n.Num5 = minimo; });
        g.imposta({{11, metri}, {17, u"1"_s}});
        g.reazioni.entrata(17);
        EXPECT_EQ(g.campi.testo(17), nove ? u"9"_s : u"1"_s) << metri.toStdString();
        EXPECT_EQ(prompt.messages().size() - prima, nove ? 1 : 0);
    }
}

TEST_F(CampiReazioniTest, QvdModeHandsTheCustomerNumberOnToTheWidth)
{
    EXPECT_EQ(f.reazioni.entrata(24).fuoco, kFuocoNessuno);
    f.stato.lblqvd = u"O"_s;
    EXPECT_EQ(f.reazioni.entrata(24).fuoco, 28);
}

} // namespace
} // namespace tz
