/*
 * Checks the texts that a fabric piece's label derives from its station fields, then the small
 * rules around printing: the printer's key, the failure message, the next cut suffix, and the lot
 * and width of a twin piece. The derived fields share one parameterized test: a case supplies
 * numbered fields, deriveLabelFields turns them into a map from field number to text, and the
 * expected entries are looked up there. The remaining tests call one function each over a short
 * table. Nothing here needs a database or a printer, and no state passes from one case to the
 * next.
 */
#include "core/codicibarre.h"
#include "labels/campietichetta.h"
#include "labels/gemelle.h"
#include "labels/stampacartellino.h"
#include "labels/suffissotaglio.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;

// One run of the derivation. The numbers are the label's field numbers, and the texts use the
// decimal comma, as 123,45. Only the fields listed in attesi are compared; others that the pass
// writes are not looked at, so a case can stay with one rule.
struct CasoCampi {
    const char *nome;
    QHash<int, QString> campi;          // station fields
    // Sets the inputs that are not station fields, such as the tube's weight or the customer's
    // codes. It may be empty, and calling an empty std::function would throw, hence the test
    // before the call.
    std::function<void(IngressiEtichetta &)> extra;
    QHash<int, QString> attesi;         // fields and the texts they must get
    QList<int> assenti = {};            // fields the pass must leave alone
};

class DerivedFieldsTest : public testing::TestWithParam<CasoCampi> {};

TEST_P(DerivedFieldsTest, FieldsGetTheirTexts)
{
    const CasoCampi &c = GetParam();
    IngressiEtichetta in;
    // A field that the case doesn't list reads as an empty text, so a missing field and a blank
    // one are the same input to the derivation. The reference to the parameter stays good for the
    // whole test.
    in.campo = [&](int i) { return c.campi.value(i); };
    // A fixed day, so that the date in field 82 can be compared as 05/03/2026.
    in.oggi = QDate(2026, 3, 5);
    if (c.extra)
        c.extra(in);
    const QHash<int, QString> out = deriveLabelFields(in);
    for (auto it = c.attesi.begin(); it != c.attesi.end(); ++it) {
        // Being present with an empty text differs from being absent: an emptied field must be in
        // the map, so that the earlier text is overwritten. The cases that start with OLD in a
        // field rely on this. The assertion also keeps a missing entry from passing as an empty
        // text below.
        ASSERT_TRUE(out.contains(it.key())) << "field " << it.key();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(out.value(it.key()).toStdString(), it.value().toStdString()) << "field " << it.key();
    }
    for (int i : c.assenti)
        EXPECT_FALSE(out.contains(i)) << "field " << i;
}

const QString kStar = u"*"_s;

// Traces of the less obvious cases: order 2500123 with progressive 5 and lot 3 gives 250012305B03,
// both numbers padded to two digits. Progressive 123 stays whole in field 70 but keeps only 23 in
// fields 69 and 71. Commercial metres 123,45 become 1234 decimetres, cut and not rounded; 1000
// metres would need five digits, so the length is dropped. The date 05/03/2026 with 7 and 12 gives
// 05C60712: day, C for March, last digit of the year, then the two numbers. The case name becomes
// part of the test name, so it must be unique and use letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedFieldsTest,
    testing::Values(
        CasoCampi{"OrderProgressiveAndLot",
                  {{0, u"2500123"_s}, {10, u"5"_s}, {20, u"3"_s}},
                  {},
                  {{65, u"250012305B03"_s},
                   {66, u"*250012305B03*"_s},
                   {67, u"123 - 5"_s},
                   {240, u"123 - 5"_s},
                   {69, u"2500123 / 05"_s},
                   {70, u"250012305"_s},
                   {71, u"*250012305*"_s},
                   {82, u"05/03/2026"_s}}},
        CasoCampi{"EightCharacterOrder", {{0, u"2500123A"_s}, {10, u"12"_s}}, {}, {{67, u"123A - 12"_s}}},
        // A step that cannot be carried out empties its field: the earlier
        // piece's work order, article and grade or date-and-lot code never
        // reach this piece's label.
        CasoCampi{"ShortOrderEmptiesField67",
                  {{0, u"2"_s}, {10, u"12"_s}, {67, u"OLD"_s}, {240, u"OLD"_s}},
                  {},
                  {{67, u""_s}, {240, u""_s}}},
        CasoCampi{"ThreeDigitProgressive",
                  {{0, u"2500123"_s}, {10, u"123"_s}},
                  {},
                  {{70, u"2500123123"_s}, {69, u"2500123 / 23"_s}, {71, u"*250012323*"_s}}},
        CasoCampi{"ScrapProgressive", {{0, u"2500123"_s}, {10, u"9001"_s}}, {}, {{334, u""_s}, {335, u"SCARTO"_s}}},
        CasoCampi{"FinishedProgressive",
                  {{0, u"2500123"_s}, {10, u"5"_s}},
                  {},
                  {{333, u"47193058262500123005"_s}, {334, u"*47193058262500123005*"_s}, {335, u""_s}}},
        CasoCampi{"PieceNumber",
                  {{41, u"1234567"_s}},
                  {},
                  {{90, u"*001234567*"_s},
                   {126, u"*001234567*"_s},
                   {225, u"001234567"_s},
                   {132, u"WJ1234567"_s},
                   {170, u"WJ1234567"_s},
                   {113, CodiceEan13(u"000001234567"_s)},
                   {141, CodiceEan13(u"000121234567"_s)},
                   {231, u"*1234567*"_s},
                   {232, u"*1234567*"_s},
                   {98, u"1234567/"_s},
                   {101, u""_s}}},
        CasoCampi{"EightDigitPieceNumber", {{41, u"12345678"_s}}, {}, {{132, u"WJ2345678"_s}}},
        CasoCampi{"LongArticle",
                  {{4, u"ABCDEFGHIJKL"_s}, {17, u"1"_s}},
                  {},
                  {{83, u"ABCDEFGHIJ"_s}, {84, u"KL"_s}, {172, u"ABCDEFGHIJK1"_s}}},
        // The earlier piece's rest of article never reaches this label.
        CasoCampi{"ShortArticleEmptiesField84",
                  {{4, u"ABC"_s}, {17, u"2"_s}, {84, u"OLD"_s}},
                  {},
                  {{84, u""_s}, {172, u"AB2"_s}}},
        CasoCampi{"EmptyArticleEmptiesField172", {{17, u"2"_s}, {172, u"OLD1"_s}}, {}, {{172, u""_s}}},
        CasoCampi{"CommercialMetresArticleEndingInB",
                  {{7, u"X1"_s}, {4, u"ARTB"_s}, {114, u"123,45"_s}},
                  {},
                  {{336, u"X111234"_s}, {337, u"*X111234*"_s}}},
        CasoCampi{"CommercialMetresOtherArticle",
                  {{7, u"X1"_s}, {4, u"ART"_s}, {114, u"123,45"_s}},
                  {},
                  {{336, u"X1B11234"_s}}},
        CasoCampi{"CommercialMetresTooLong", {{7, u"X1"_s}, {4, u"ART"_s}, {114, u"1000"_s}}, {}, {{336, u"X1B1"_s}}},
        // A piece without commercial metres has no commercial length: 0000
        // decimetres would be one it does not hold.
        CasoCampi{"NoCommercialMetres", {{7, u"X1"_s}, {4, u"ART"_s}}, {}, {{336, u"X1B1"_s}, {337, u"*X1B1*"_s}}},
        CasoCampi{"CustomerNumberInParts", {{24, u"A0012300045"_s}}, {}, {{219, u"A 123/45"_s}}},
        // Emptied rather than left with the earlier piece's text.
        CasoCampi{"ShortCustomerNumberEmptiesField219", {{24, u"A001230004"_s}, {219, u"OLD"_s}}, {}, {{219, u""_s}}},
        CasoCampi{"LuhnDigit",
                  {{24, u"12345678"_s}},
                  {},
                  {{106, u"A123456782b"_s}, {107, u"12345678 2"_s}, {163, u"*2345678*"_s}}},
        CasoCampi{"GradeSevenTwoOne", {{7, u"CA"_s}, {17, u"7"_s}}, {}, {{200, u"CA/S7"_s}}},
        CasoCampi{"GradeTwo", {{7, u"CA"_s}, {17, u"2"_s}}, {}, {{200, u"CA/R8"_s}}},
        CasoCampi{"GradeOne", {{7, u"CA"_s}, {17, u"1"_s}}, {}, {{200, u"CA/R1"_s}}},
        CasoCampi{"SmallerWidthMeasured", {{18, u"150"_s}, {28, u"148"_s}}, {}, {{237, u"148"_s}}},
        CasoCampi{"SmallerWidthTie", {{18, u"150"_s}, {28, u"150"_s}}, {}, {{237, u"150"_s}}},
        CasoCampi{"SmallerWidthEmptyDeclared", {{28, u"148"_s}}, {}, {{237, u""_s}}},
        CasoCampi{"NoDefects",
                  {{17, u"1"_s}},
                  {},
                  {{705, u"0,00"_s}, {706, u"0,00"_s}, {707, u"0,00"_s}, {708, u"0"_s}, {709, u"0"_s},
                   {710, u"0"_s}, {109, u"10 "_s}}},
        CasoCampi{"DefectsByNature",
                  {{17, u"2"_s}},
                  [](IngressiEtichetta &in) {
                      // Amounts are read with a decimal point and printed in the Italian way:
                      // 1234.5 becomes 1.234,50 in field 705, and the count 1200 below becomes
                      // 1.200 in field 708.
                      in.bonificoT = *Amount::fromDecimalString(u"1234.5");
                      in.numeroT = 1200;
                      // Field 109 is the grade followed by the first two characters of the
                      // prevailing defect: grade 2 and 123 give 212. With no defect, grade 1 gives
                      // 10 and a space, so the code keeps its three characters.
                      in.difettoPrevalente = u"123"_s;
                  },
                  {{705, u"1.234,50"_s}, {708, u"1.200"_s}, {109, u"212"_s}}},
        // Without gross metres the piece has no length less its commercial
        // metres: 0 less them would be a figure it does not hold.
        CasoCampi{"CommercialMetresWithoutGrossMetres", {{114, u"97,5"_s}}, {}, {{338, u""_s}}},
        // Nor a gross length in centimetres, nor metres before its defect
        // count: "000000" or "0D3" would be lengths it does not have.
        CasoCampi{"GrossLengthCodesWithoutGrossMetres",
                  {{182, u"4711"_s}, {30, u"2"_s}, {31, u"1"_s}},
                  {},
                  {{226, u""_s}, {134, u""_s}, {133, u"3"_s}, {227, u"*R000004711*"_s}}},
        CasoCampi{"GrossLengthCodes",
                  {{11, u"100,5"_s}, {182, u"4711"_s}, {30, u"2"_s}, {31, u"1"_s}},
                  {},
                  {{226, u"010050/R000004711"_s}, {134, u"100,5D3"_s}}},
        CasoCampi{"NoTubeWeight", {{35, u"12,5"_s}}, {}, {{92, u"12,5"_s}}},
        CasoCampi{"NoWeightAtAll", {}, {}, {{92, u"0"_s}}},
        // A piece not weighed weighs no tube: the tube alone is no weight of it.
        CasoCampi{"TubeWeightWithoutNetWeight", {}, [](IngressiEtichetta &in) { in.pesoTubo = u"1,5"_s; },
                  {{92, u"0"_s}}},
        CasoCampi{"TubeWeight",
                  {{35, u"12,5"_s}},
                  [](IngressiEtichetta &in) { in.pesoTubo = u"1,5"_s; },
                  {{92, u"14"_s}}},
        CasoCampi{"WeightPerSquareMetreRounded", {{16, u"123,456"_s}}, {}, {{16, u"123,46"_s}}},
        CasoCampi{"WeightPerSquareMetreHalfToEven", {{16, u"0,125"_s}}, {}, {{16, u"0,12"_s}}},
        CasoCampi{"WeightPerSquareMetreEmpty", {}, {}, {{16, u"0"_s}}},
        CasoCampi{"DateAndLotCode",
                  {{94, u"7"_s}, {20, u"12"_s}},
                  [](IngressiEtichetta &in) { in.dataDispo = u"05/03/2026"_s; },
                  {{135, u"05C60712"_s}, {136, u"05C60712"_s}}},
        CasoCampi{"NoDateEmptiesTheCode",
                  {{94, u"7"_s}, {135, u"OLD"_s}, {136, u"OLD"_s}},
                  {},
                  {{135, u""_s}, {136, u""_s}}},
        CasoCampi{"BessoniCodes",
                  {{41, u"1234567"_s}},
                  [](IngressiEtichetta &in) {
                      // The customer's piece code is added as a number to the global number in
                      // field 41 and not joined to it: 1234567 plus 1000000 is 2234567, which
                      // field 98 shows before the slash.
                      in.codPZ = u"1000000"_s;
                      // The cut code follows the piece code, so the bar code's twelve digits are
                      // 000, 2234567 and 07. The expected text comes from CodiceEan13 itself: the
                      // case checks which digits are passed on, not how the bar code is built.
                      in.codTG = u"07"_s;
                      in.codOP = u"OP"_s;
                  },
                  {{98, u"2234567/07"_s}, {101, CodiceEan13(u"000223456707"_s)}, {99, u"OP"_s}}},
        // A piece without a global number has no piece code of the customer:
        // CodPZ alone would name a piece that is not this one.
        CasoCampi{"BessoniCodesWithoutGlobalNumber",
                  {},
                  [](IngressiEtichetta &in) {
                      // Field 41 is missing here, so the sum has nothing to start from, and both
                      // the readable code and the bar code must come out empty.
                      in.codPZ = u"1000000"_s;
                      in.codTG = u"07"_s;
                  },
                  {{98, u""_s}, {101, u""_s}}},
        CasoCampi{"OriginRecordLong",
                  {},
                  [](IngressiEtichetta &in) { in.origine = QString(105, u'x') + u"ABCDEFGHIJ"_s + QString(15, u'y'); },
                  {{173, u"ABCDEFGHIJ"_s}}},
        CasoCampi{"OriginRecordShort",
                  {},
                  [](IngressiEtichetta &in) { in.origine = QString(90, u'x') + u"0123456789"_s; },
                  {{173, u"0123456789"_s}}},
        CasoCampi{"NoOriginRecord", {}, {}, {{173, u""_s}}},
        CasoCampi{"OrderReferenceAndCustomerNumber",
                  {{53, u"ABC"_s}, {24, u"00012345"_s}},
                  {},
                  {{918, u"ABC/2345"_s}}},
        CasoCampi{"OrderReferenceShortNumber", {{53, u"ABC"_s}, {24, u"00120045"_s}}, {}, {{918, u"ABC/45"_s}}},
        CasoCampi{"CopiesOfMeasures",
                  {{901, u"m1"_s}, {902, u"m2"_s}, {903, u"m3"_s}, {104, u"r1"_s}, {102, u"r2"_s}},
                  {},
                  {{904, u"m1"_s}, {905, u"m2"_s}, {906, u"m3"_s}, {907, u"r1"_s}, {908, u"r2"_s}}},
        CasoCampi{"YardsTwoWays",
                  {{11, u"100"_s}, {13, u"10"_s}},
                  {},
                  {{100, u"109,36"_s}, {198, u"109,41"_s}, {68, u"90,00"_s}, {239, u"98,47"_s}}},
        // Net metres past a thousand print with their separator ("1.190,00"):
        // their yards are of the whole length, not of the "1" before it.
        CasoCampi{"YardsOfALongPiece",
                  {{11, u"1200"_s}, {13, u"10"_s}},
                  {},
                  {{68, u"1.190,00"_s}, {239, u"1301,97"_s}}},
        // A piece without an allowance has none in yards either; one of 0
        // has 0.
        CasoCampi{"NoAllowanceNoYards", {{11, u"100"_s}}, {}, {{199, u""_s}}},
        CasoCampi{"NoAllowanceIsNotAZeroAllowance", {{11, u"100"_s}, {13, u"0"_s}}, {}, {{199, u"0"_s}}},
        // 4,965004 yards: rounded once, not 4,9650 and then 4,96.
        CasoCampi{"YardsRoundedOnce", {{11, u"4,54"_s}}, {}, {{100, u"4,97"_s}}}),
    [](const testing::TestParamInfo<CasoCampi> &i) { return std::string(i.param.nome); });

// The key is Stamp and three digits, padded with zeros on the left: 3 gives Stamp003. A longer
// number loses its front, so 1234 and 234 share the key Stamp234. Spaces around the number don't
// count, 5x is read as 5, and an empty text gives the same key as 0.
TEST(LabelPrinterKeyTest, KeysTakeTheLastThreeDigits)
{
    const struct {
        const char *numero, *chiave;
    } casi[] = {{"3", "Stamp003"}, {"1234", "Stamp234"}, {"", "Stamp000"}, {"0", "Stamp000"}, {" 12 ", "Stamp012"},
                {"5x", "Stamp005"}};
    for (const auto &c : casi)
        EXPECT_EQ(chiaveStampante(QString::fromUtf8(c.numero)).toStdString(), c.chiave) << c.numero;
}

TEST(LabelPrintFailureTest, TextNamesTheStep)
{
    // The whole message is compared, because it is shown to the operator as it stands; the number
    // passed in is the one that appears after riga.
    EXPECT_EQ(testoErroreStampa(4),
              u"Si è verificato un problema (Errore nella riga: 4 durante la stampa del cartellino. Si consiglia di "
              "richiamare nuovamente la pezza corrente e provare a rieffettuare la stampa."_s);
}

// A suffix is the series letter and one more character, which moves on by one: 8 to 9, A to B.
// After 9 comes A, so the punctuation that lies between the digits and the letters in the
// character table is skipped. There is no wrap to a second character: VZ is followed by the next
// character in the table, the square bracket.
TEST(CutSuffixTest, SeriesRunThroughDigitsThenLetters)
{
    const struct {
        char16_t serie;
        // The current suffix and the one expected after it, both with the series letter in front.
        const char *da, *a;
    } casi[] = {{u'W', "W5", "W6"}, {u'W', "W9", "WA"}, {u'W', "WA", "WB"}, {u'W', "WY", "WZ"},
                {u'V', "V9", "VA"}, {u'V', "VZ", "V["}, {u'P', "P0", "P1"}, {u'R', "R8", "R9"}};
    for (const auto &c : casi)
        EXPECT_EQ(prossimoSuffisso(QChar(c.serie), QString::fromUtf8(c.da)).toStdString(), c.a) << c.da;
}

// Accepted lots are a single digit or capital letter up to M, a digit followed by a capital
// letter, or a number of two or three digits. The refused rows sit just outside: N is the letter
// after M, the colon is the character after 9, 01 and 012 start with a zero, 12A has a letter in
// third place and 1234 is too long. Small letters and an empty lot are refused too.
TEST(TwinLotRuleTest, LotsPassOrAreRefused)
{
    const struct {
        const char *bagno;
        bool valido;
    } casi[] = {{"7", true},   {"M", true},   {"1A", true},  {"12", true},   {"123", true},
                {"N", false},  {"a", false},  {":", false},  {"01", false},  {"1a", false},
                {"12A", false}, {"012", false}, {"1234", false}, {"", false}};
    for (const auto &c : casi)
        EXPECT_EQ(bagnoGemellaValido(QString::fromUtf8(c.bagno)), c.valido) << c.bagno;
}

// The widths are tried in the order of the columns, and the first one above zero wins, even when a
// later one is larger: 150 is taken before 160 and 170. An empty text and 0 are both passed over,
// and with no usable width the roll gets 140.
TEST(TwinWidthTest, FirstWidthAboveZero)
{
    const struct {
        const char *altfit, *altezzaUt, *altezza;
        int w;
    } casi[] = {{"", "", "", 140}, {"0", "160", "", 160}, {"150", "160", "170", 150}, {"", "0", "180", 180}};
    for (const auto &c : casi) {
        // Puts the three widths under fields 116, 55 and 2, which are tried in this order; the
        // order in the hash itself plays no part.
        const QHash<int, QString> f = {{116, QString::fromUtf8(c.altfit)},
                                       {55, QString::fromUtf8(c.altezzaUt)},
                                       {2, QString::fromUtf8(c.altezza)}};
        // The function reads the fields through a callback, as the derivation does, so a plain map
        // can stand for the station's form. The result is an Amount, hence the conversion of the
        // expected whole number.
        EXPECT_EQ(larghezzaRotolo([&](int i) { return f.value(i); }), Amount(c.w));
    }
}

} // namespace
} // namespace tz::labels
