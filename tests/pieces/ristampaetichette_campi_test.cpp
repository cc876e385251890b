// The office reprint's label texts: the fields the sites' layouts print by
// number, worked out from a piece as the office form shows it.
#include "pieces/ristampaetichette.h"
#include "ristampaetichette_fixture.h"

#include <gtest/gtest.h>

namespace tz::pieces {
namespace {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ label texts

// A piece as the office form shows it (decimal comma, as stored rows read).
QHash<int, QString> ristPezza()
{
    // Numbers sit here in short, unpadded form so that the padding done for the labels shows:
    // progressive 5 prints as 05 in field 69 and as 005 at the end of 333. Fields 0 and 1 both
    // hold 123 at their end, so this piece alone cannot tell which one feeds 67 and 240. The case
    // with work order 2400123A changes only field 0 and gets 123A - 5, which shows that it is
    // field 0, past its first four characters.
    return {{0, u"2400123"_s},  {1, u"123"_s},    {2, u"160"_s},       {4, u"TESSUTO1234567"_s},
            {5, u"DIS9"_s},     {6, u"ROSSO"_s},  {7, u"CA100"_s},     {10, u"5"_s},
            {11, u"100"_s},     {13, u"0"_s},     {16, u"152,456"_s},  {17, u"2"_s},
            {18, u"150"_s},     {20, u"7"_s},     {21, u"nota"_s},     {24, u"12345678"_s},
            {28, u"148"_s},     {30, u"2"_s},     {31, u"1"_s},        {32, u"0"_s},
            {33, u"1"_s},       {35, u"25,5"_s},  {36, u"155"_s},      {41, u"1234"_s},
            {42, u"OP1"_s},     {44, u"ORD1234567890"_s}, {53, u"OC55"_s}, {59, u"162"_s},
            {94, u"3"_s},       {901, u"3"_s},    {902, u"X1"_s},      {903, u"Z"_s},
            {102, u"RIF2"_s},   {104, u"RIF1"_s}, {114, u"97,5"_s},    {130, u"05/03/2024"_s},
            {137, u"AG"_s},     {139, u"T2"_s},   {140, u"T3"_s},      {182, u"4711"_s},
            {223, u"PT9"_s}};
}

// Builds the inputs for one call of campiRistampa: the piece's fields go in behind the campo
// callback, and what does not belong to the piece is set member by member. Both tests start from
// these values, so a change here moves expected texts in the full fixture test and in the cases.
labels::IngressiEtichetta ristIngressi(const QHash<int, QString> &campi)
{
    labels::IngressiEtichetta in;
    // The lambda holds its own copy of the hash, because the caller may pass a temporary, as the
    // full fixture test does with ristPezza(). A number the piece does not have yields a null
    // QString, so campiRistampa sees a missing field and an emptied one alike.
    in.campo = [campi](int i) { return campi.value(i); };
    // Fields 135 and 136 are built from this date and not from field 130, though both read
    // 05/03/2024: the last-day case changes this one and the two codes follow. Field 922 goes by
    // 130, and is left out when 130 holds no date.
    in.dataDispo = u"05/03/2024"_s;
    // A fixed day keeps field 82 at 05/03/2026 whatever the clock says. Its year differs from that
    // of the other dates, so a mix-up between them would show.
    in.oggi = QDate(2026, 3, 5);
    // Written with a decimal point, while the piece's own weight in field 35 has a comma. Both
    // must be understood for field 92: 25,5 plus 1.2 gives 26,7.
    in.pesoTubo = u"1.2"_s;
    // A base to which the global number in field 41 is added: 2000000 + 1234 = 2001234. With codTG
    // 12 this gives 2001234/12 in field 98 and, zero-filled to twelve digits, the barcode of field
    // 101.
    in.codPZ = u"2000000"_s;
    in.codTG = u"12"_s;
    in.codOP = u"OPX"_s;
    in.ragioneSociale2 = u"Seconda riga"_s;
    in.ragioneSocialeEx = u"Nome esteso S.p.A."_s;
    // Field 109 is four characters wide: the grade, then this figure filled with blanks, so grade
    // 2 and figure 12 give 212 and one blank. Trailing blanks in the expected texts count.
    in.difettoPrevalente = u"12"_s;
    // The result is dereferenced at once, so the text must be one that parses. The amounts set
    // here reach fields 705 and 707 and the counts 708 and 710; nothing set here feeds 706 and
    // 709, which are expected as 0,00 and 0.
    in.bonificoT = *Amount::fromDecimalString(u"3.5");
    in.bonificoF = *Amount::fromDecimalString(u"1.25");
    in.numeroT = 2;
    in.numeroF = 1;
    // The filler puts the roll code at index 105. Field 173 must come out as AB12345, without the
    // three padding blanks and without the tail after them, so a shift in the offset or the width
    // shows at once.
    in.origine = QString(105, u'x') + u"AB12345   "_s + u"coda"_s;
    return in;
}


// Checks the result in both directions: each expected field must be there with its exact text, and
// no field outside the expected ones may appear. A new label field therefore fails here until it
// is added to the table.
TEST(RistampaCampiTest, EveryLabelFieldOfTheFixturePiece)
{
    const QHash<int, QString> out = campiRistampa(ristIngressi(ristPezza()), true);
    // Some texts are cut from longer ones. Field 103 joins the first seven and the last five
    // characters of ORD1234567890, dropping the 5 between them; with an order of only five
    // characters the two parts overlap and give 12345/12345. The date code 05C40307 is day 05, C
    // for March, 4 for 2024, then fields 94 and 20 as 03 and 07.
    const QMap<int, QString> attesi = {
        // piece, work order and codes
        {189, u"OP1"_s}, {190, u"1234"_s}, {191, u"25,5"_s}, {192, u"TESSUTO1234567"_s}, {193, u"nota"_s},
        {194, u"0"_s}, {63, u"155/160"_s}, {64, u"148/162"_s}, {65, u"240012305B07"_s},
        {66, u"*240012305B07*"_s}, {90, u"*000001234*"_s}, {126, u"*000001234*"_s}, {162, u"*012345678*"_s},
        {225, u"000001234"_s}, {236, u"Seconda riga"_s}, {92, u"26,7"_s}, {67, u"123 - 5"_s},
        {68, u"100,00"_s}, {69, u"2400123 / 05"_s}, {70, u"240012305"_s}, {71, u"*240012305*"_s},
        {238, u"ROSSO"_s}, {240, u"123 - 5"_s}, {72, u"12345678"_s}, {73, u"*12345678*"_s},
        {74, u"*12345678*"_s}, {82, u"05/03/2026"_s}, {332, u"*PT9*"_s}, {226, u"010000/R000004711"_s},
        {227, u"*R000004711*"_s}, {331, u"R000004711"_s}, {83, u"TESSUTO123"_s}, {84, u"4567"_s},
        {98, u"2001234/12"_s}, {99, u"OPX"_s}, {100, u"109,36"_s}, {103, u"ORD1234/67890"_s},
        {106, u"A123456782b"_s}, {107, u"12345678 2"_s}, {109, u"212 "_s}, {132, u"WJ0001234"_s},
        {170, u"WJ0001234"_s}, {133, u"4"_s}, {134, u"100D4"_s},
        // dates, defect totals, origin roll and customer
        {135, u"05C40307"_s}, {136, u"05C40307"_s}, {143, u"RIF1"_s}, {144, u"DIS9"_s}, {145, u"ROSSO"_s},
        {146, u"100"_s}, {147, u"97,5"_s}, {148, u"2"_s}, {149, u"OC55"_s}, {157, u"7"_s}, {158, u"AG"_s},
        {159, u"T2"_s}, {160, u"T3"_s}, {237, u"148"_s}, {330, u"TESSUTO1234567 ROSSO"_s},
        {705, u"3,50"_s}, {706, u"0,00"_s}, {707, u"1,25"_s}, {708, u"2"_s}, {709, u"0"_s}, {710, u"1"_s},
        {163, u"*2345678*"_s}, {173, u"AB12345"_s}, {172, u"TESSUTO1234562"_s}, {174, u"007"_s},
        {333, u"10000225372400123005"_s}, {334, u"*10000225372400123005*"_s}, {335, QString()},
        {336, u"CA100B10975"_s}, {337, u"*CA100B10975*"_s}, {338, u"2,50"_s}, {231, u"*1234*"_s},
        {232, u"*1234*"_s}, {904, u"3"_s}, {905, u"X1"_s}, {906, u"Z"_s}, {907, u"RIF1"_s}, {908, u"RIF2"_s},
        {200, u"CA100/R8"_s}, {918, u"OC55/5678"_s}, {198, u"109,41"_s}, {199, u"0"_s}, {239, u"109,41"_s},
        {233, u"Nome esteso S.p.A."_s}, {922, u"05/03/2024"_s},
        // the piece's own bound field, rounded
        {16, u"152,46"_s},
    };
    for (auto it = attesi.begin(); it != attesi.end(); ++it) {
        // Asking for presence first matters: value() on a missing key gives an empty string, so an
        // expected empty text such as field 335 would pass even if the field had never been
        // written. A missing field ends the test here, while a wrong text lets the loop go on.
        ASSERT_TRUE(out.contains(it.key())) << "field " << it.key();
        EXPECT_EQ(out.value(it.key()).toStdString(), it.value().toStdString()) << "field " << it.key();
    }
    // The barcode texts carry the digits the customers scan.
    EXPECT_EQ(ristEan(out.value(101)), u"0002001234125"_s);
    // The last digit is the EAN-13 check digit. For 000000001234 the weights 1 and 3 alternate
    // from the left: 1 + 2×3 + 3 + 4×3 = 22, and 8 more reach 30.
    EXPECT_EQ(ristEan(out.value(113)), u"0000000012348"_s);
    EXPECT_EQ(ristEan(out.value(141)), u"0001200012343"_s);
    EXPECT_EQ(out.value(142), out.value(141));
    // Interleaved 2 of 5 encodes digits in pairs, so the eight digits of the customer number need
    // no leading zero.
    EXPECT_EQ(ristI25(out.value(205)), u"12345678"_s);
    // Nothing beyond the label fields and field 16 (219, the last of the 95,
    // stays as it was: the customer number is too short; see the cases).
    QList<int> estranei;
    // The five barcode fields are left out because they are not in the table; they were checked
    // above in decoded form.
    for (auto it = out.begin(); it != out.end(); ++it)
        if (!attesi.contains(it.key()) && it.key() != 101 && it.key() != 113 && it.key() != 141 && it.key() != 142
            && it.key() != 205)
            estranei << it.key();
    EXPECT_TRUE(estranei.isEmpty()) << estranei.size();
}

// One variation on the fixture piece. The cases fill it by position, so the order of the members
// matters; assenti comes last and has a default, so most cases can omit it.
struct CasoRistampa {
    // Also becomes the test's name through the lambda at the end of the suite, so it must be
    // unique and made of characters GoogleTest accepts in a name, with no blanks or hyphens.
    const char *nome;
    QHash<int, QString> cambi;                      // piece values changed from the fixture
    // Changes inputs that are not fields of the piece, such as codTG or origine. Left as {} it is
    // an empty function, which is why the test checks it before calling.
    std::function<void(labels::IngressiEtichetta &)> extra;
    // Passed on as the second argument of campiRistampa. With false, field 922 is not written at
    // all, whereas with true and an empty field 902 it is written empty.
    bool qvd = true;
    // Only the fields the case is about; others may differ from the fixture without being noticed.
    // A QString() here means the field must be present and empty.
    QHash<int, QString> attesi;
    // These must be missing from the result, which is not the same as empty: a missing field keeps
    // its earlier text, an empty one clears it.
    QList<int> assenti = {};                        // fields left as they were
};

class RistampaCasiTest : public testing::TestWithParam<CasoRistampa> {};

TEST_P(RistampaCasiTest, LabelTexts)
{
    const CasoRistampa &c = GetParam();
    QHash<int, QString> campi = ristPezza();
    // An empty value in cambi overwrites the fixture's text, which is how a case takes a field
    // away from the piece.
    for (auto it = c.cambi.begin(); it != c.cambi.end(); ++it)
        campi[it.key()] = it.value();
    // Must follow the loop above, since the inputs take a copy of the hash and later changes to
    // campi would not reach them.
    labels::IngressiEtichetta in = ristIngressi(campi);
    if (c.extra)
        c.extra(in);
    const QHash<int, QString> out = campiRistampa(in, c.qvd);
    for (auto it = c.attesi.begin(); it != c.attesi.end(); ++it) {
        ASSERT_TRUE(out.contains(it.key())) << "field " << it.key();
        EXPECT_EQ(out.value(it.key()).toStdString(), it.value().toStdString()) << "field " << it.key();
    }
    for (int i : c.assenti)
        EXPECT_FALSE(out.contains(i)) << "field " << i;
}

// Several cases pin down ties in rounding. In field 336 the commercial metres become tenths in
// four digits: 52,35 is 523,5 tenths and gives 0524, while 52,25 is 522,5 and gives 0522, so a tie
// goes to the even digit. At 1000 metres the tenths need five digits and the length is left out.
// The last-day case expects N for December, the twelfth letter when J and K are skipped, as in the
// Italian alphabet.
INSTANTIATE_TEST_SUITE_P(
    Casi, RistampaCasiTest,
    testing::Values(
        // The office keeps 84 and 219 when their condition fails.
        CasoRistampa{
            "ShortArticleAndCustomerNumberKeepTheirFields",
            {{4, u"ART5B"_s}, {24, u"45"_s}},
            {},
            true,
            {{83, u"ART5B"_s}, {172, u"ART52"_s}, {336, u"CA10010975"_s}, {163, u"*0000045*"_s}, {918, u"OC55/45"_s}},
            {84, 219}},
        CasoRistampa{"LongCustomerNumberInParts",
                     {{24, u"A0012300045"_s}},
                     {},
                     true,
                     {{219, u"A 123/45"_s},
                      {162, u"*012300045*"_s},
                      {72, u"A0012300045"_s},
                      {205, QString()},
                      {918, u"OC55/45"_s}}},
        CasoRistampa{"ScrapPieceHasNoBarcode",
                     {{10, u"9003"_s}},
                     {},
                     true,
                     {{333, u"10000225372400123003"_s}, {334, QString()}, {335, u"SCARTO"_s}}},
        CasoRistampa{"ProgressiveBelowScrap", {{10, u"8999"_s}}, {}, true, {{335, QString()}}},
        CasoRistampa{"GradesOfTheCustomerArticle", {{17, u"7"_s}}, {}, true, {{200, u"CA100/S7"_s}, {109, u"712 "_s}}},
        CasoRistampa{"OtherGradeAndBlankGrade", {{17, u" 1"_s}}, {}, true, {{200, u"CA100/R1"_s}}},
        CasoRistampa{
            "WiderMeasuredWidthGivesTheDeclared", {{18, u"148"_s}, {28, u"150"_s}}, {}, true, {{237, u"148"_s}}},
        CasoRistampa{"NoDefectFigureAndNoOriginRow",
                     {},
                     [](labels::IngressiEtichetta &in) {
                         // Without a figure a 0 takes its place, so field 109 reads 20 and two
                         // blanks.
                         in.difettoPrevalente.clear();
                         in.origine.clear();
                         // A single digit still prints in field 98 but leaves 101 without a
                         // barcode.
                         in.codTG = u"1"_s;
                     },
                     true,
                     {{109, u"20  "_s}, {173, QString()}, {101, QString()}, {98, u"2001234/1"_s}}},
        CasoRistampa{"QvdWithoutMeasure2EmptiesTheDate", {{902, QString()}}, {}, true, {{922, QString()}}},
        CasoRistampa{"OutsideQvdTheDateFieldIsLeft", {}, {}, false, {}, {922}},
        CasoRistampa{"QvdInspectionDateNotADate", {{130, u"mai"_s}}, {}, true, {}, {922}},
        CasoRistampa{
            "EightCharacterWorkOrder", {{0, u"2400123A"_s}}, {}, true, {{67, u"123A - 5"_s}, {240, u"123A - 5"_s}}},
        CasoRistampa{"FourDigitProgressive",
                     {{10, u"7012"_s}},
                     {},
                     true,
                     {{69, u"2400123 / 12"_s}, {70, u"24001237012"_s}, {71, u"*240012312*"_s}}},
        CasoRistampa{"EmptyWorkOrderKeepsTheShortReference", {{0, QString()}}, {}, true, {}, {67, 240}},
        CasoRistampa{"TenDigitGlobalNumber", {{41, u"1234567890"_s}}, {}, true, {{225, u"234567890"_s}}},
        CasoRistampa{"EmptyCustomerNumber",
                     {{24, QString()}},
                     {},
                     true,
                     {{72, QString()},
                      {73, u"**"_s},
                      {74, u"**"_s},
                      {162, u"*000000000*"_s},
                      {205, QString()},
                      {106, u"A0b"_s},
                      {107, u" 0"_s}}},
        CasoRistampa{"NineCharacterCustomerNumber", {{24, u"123456789"_s}}, {}, true, {{163, u"*3456789*"_s}}},
        CasoRistampa{"CustomerNumberEndingInLetters", {{24, u"XX12AB"_s}}, {}, true, {{918, u"OC55/0"_s}}},
        CasoRistampa{"FiveCharacterOrder", {{44, u"12345"_s}}, {}, true, {{103, u"12345/12345"_s}}},
        // A piece stored without its weight per square metre has none on
        // the label: the 0 the station writes for an empty field is a weight.
        CasoRistampa{"NoWeightPerSquareMetrePrintsNone", {{16, QString()}}, {}, true, {{16, QString()}}},
        CasoRistampa{
            "NoTubeWeight", {}, [](labels::IngressiEtichetta &in) { in.pesoTubo.clear(); }, true, {{92, u"25,5"_s}}},
        CasoRistampa{"NetLengthWithThousands", {{11, u"1234,5"_s}, {13, u"0"_s}}, {}, true, {{68, u"1.234,50"_s}}},
        // A piece stored without gross metres has no length: its label
        // prints none, never 0 less its allowance or 0 yards.
        CasoRistampa{"NoGrossMetres",
                     {{11, QString()}, {13, u"1,5"_s}},
                     {},
                     true,
                     {{68, QString()}, {239, QString()}, {198, QString()}, {100, QString()}}},
        // Nor without commercial metres: the difference would be the whole
        // gross length, and the article code carries no length.
        CasoRistampa{"NoCommercialMetres",
                     {{114, QString()}},
                     {},
                     true,
                     {{338, QString()}, {336, u"CA100B1"_s}, {147, QString()}}},
        CasoRistampa{"WeightPerSquareMetreHalfToEven", {{16, u"152,445"_s}}, {}, true, {{16, u"152,44"_s}}},
        CasoRistampa{"LastDayOfTheYearWithoutMeasure1",
                     {{94, QString()}, {20, u"12"_s}},
                     [](labels::IngressiEtichetta &in) { in.dataDispo = u"31/12/2019"_s; },
                     true,
                     {{135, u"31N90012"_s}, {136, u"31N90012"_s}}},
        CasoRistampa{"EmptyMeasuredWidth", {{18, u"150"_s}, {28, QString()}}, {}, true, {{237, QString()}}},
        CasoRistampa{
            "CommercialMetresRoundHalfUp", {{4, u"ART5B"_s}, {114, u"52,35"_s}}, {}, true, {{336, u"CA10010524"_s}}},
        CasoRistampa{
            "CommercialMetresRoundHalfDown", {{4, u"ART5B"_s}, {114, u"52,25"_s}}, {}, true, {{336, u"CA10010522"_s}}},
        CasoRistampa{
            "ArticleWithoutTrailingB", {{4, u"ART5"_s}, {114, u"52,35"_s}}, {}, true, {{336, u"CA100B10524"_s}}},
        CasoRistampa{"CommercialMetresOfFiveDigits", {{114, u"1000"_s}}, {}, true, {{336, u"CA100B1"_s}}},
        CasoRistampa{"EmptyGrade", {{17, QString()}}, {}, true, {{200, u"CA100/R"_s}}},
        // The customer's piece code past the 32-bit range has no barcode: the
        // field is emptied, never left with one a previous piece put there;
        // without CodTG or CodOP their parts are empty.
        CasoRistampa{"CustomerPieceCodePastTheRange",
                     {},
                     [](labels::IngressiEtichetta &in) { in.codPZ = u"3000000000"_s; },
                     true,
                     {{98, u"3000001234/12"_s}, {101, QString()}}},
        CasoRistampa{"NoCodTGNorCodOP",
                     {},
                     [](labels::IngressiEtichetta &in) {
                         // Field 98 keeps its slash with nothing after it.
                         in.codTG.clear();
                         in.codOP.clear();
                     },
                     true,
                     {{98, u"2001234/"_s}, {101, QString()}, {99, QString()}}},
        CasoRistampa{"CodTGNotDigits",
                     {},
                     [](labels::IngressiEtichetta &in) { in.codTG = u"1A"_s; },
                     true,
                     {{98, u"2001234/1A"_s}, {101, QString()}}},
        CasoRistampa{"GlobalNumberNotDigits", {{41, u"12A"_s}}, {}, true, {{113, QString()}}}),
    [](const testing::TestParamInfo<CasoRistampa> &i) { return std::string(i.param.nome); });

} // namespace
} // namespace tz::pieces
