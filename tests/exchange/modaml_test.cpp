/*
 * Checks the MODA-ML reader by comparing the orders it builds, from fixture files and from small
 * inline documents, with the exact column values expected. A despatch advice completes an order
 * when its TAitem ends, a disposition file at a quantity inside fabricProd, and both kinds fill
 * columns of KQ01_SCHEDE. Two tables, one of values and one of errors, each feed a single
 * parameterised body through leggiModaMl, while the fixtures go through leggiFileModaMl. The
 * column widths must be registered before a document is read, which the fixture class does in
 * SetUp. The last suite inserts the fixture orders in a database and reads some of them back.
 */
#include "exchange/modaml/modaml.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The macro is joined to the literals beside it at compile time, so it must expand to a string
// literal. The path is not checked for existence, and UnreadableFileIsNamed relies on that to get
// the path of a file that is not there.
QString modamlFixture(const QString &nome)
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/modaml/") + nome;
}

// The columns of an order as "COLUMN=value" lines, sorted, for readable diffs.
QStringList modamlColonne(const OrdineModaMl &o)
{
    // Sorting makes the comparison independent of the order in which the reader fills the columns.
    // Nothing is merged or dropped: a column written twice gives two lines, and one column too
    // many or too few makes the lists differ.
    QStringList l;
    for (const auto &[colonna, valore] : o.colonne)
        l << colonna + u'=' + valore.debugString();
    l.sort();
    return l;
}

// Sorts the expected lines by the same rule as modamlColonne, so a test can list its columns in
// whatever order reads best. The list is taken by value, which leaves the caller's own untouched.
QStringList modamlOrdinate(QStringList l)
{
    l.sort();
    return l;
}

// SetUp runs before each test, so a test can also be run alone. The parameterised classes below
// inherit it, and their rows about values that are too long depend on it.
class ModaMlTest : public testing::Test {
protected:
    // The work-order table's widths are what refuses a value too long.
    void SetUp() override { registerCoreArea(); }
};

// Compares complete column lists, so a column the reader starts or stops writing shows up here.
// The buyer's name ends at "Divisio" because it is cut to forty characters, and each fibre of the
// composition adds its code, percentage, percent sign and a blank, hence the blank that ends
// "CO98% EA2% ".
TEST_F(ModaMlTest, DespatchAdviceGivesOneOrderPerItemWithTheHeaderInEach)
{
    const LetturaModaMl l =
        leggiFileModaMl(modamlFixture(u"esempio/input.txt"_s), TipoModaMl::AvvisoSpedizione);
    // Both checks are ASSERT because the lines below index the list: going on after a failed read
    // would go past its end. The reader's own message is printed to tell why it failed.
    ASSERT_TRUE(l.ok()) << l.messaggio().toStdString();
    ASSERT_EQ(l.ordini.size(), 2);

    // The header (message, delivery note, date, the buyer's name and not
    // the supplier's) reaches both items; the last piece's values stand;
    // an element spread over two lines reads as one text.
    EXPECT_EQ(modamlColonne(l.ordini[0]), modamlOrdinate({
        u"KQ01_DISPOCLI=\"AS-2026-0042\""_s,
        u"KQ01_ORDINE=\"AS-2026-0042\""_s,
        u"KQ01_BOLLAN=\"DDT/1187\""_s,
        u"KQ01_BOLLAD=2024-02-29T00:00:00"_s,
        u"KQ01_FORNITORE=\"Stamperia Kessalo & Figli S.p.A. Divisio\""_s,
        u"KQ01_ARTICOLO=\"K-TWILL 40\""_s,
        u"KQ01_DISEGNO=\"Fiori blu\""_s,
        u"KQ01_COLORE=\"2000\""_s,
        u"KQ01_TXT2=\"\""_s,
        u"KQ01_COMMITT=\"\""_s,
        u"KQ01_CLI_ARTIC=\"Twill di cotone stampato\""_s,
        u"KQ01_COMPOSIZ=\"CO98% EA2% \""_s,
        u"KQ01_MT_CARICO=250.75@"_s,
        u"KQ01_PESOMTL=95@"_s,
        u"KQ01_PESMINMAX=\"095/095\""_s,
        u"KQ01_RD1=\"TPC-501\""_s,
        u"KQ01_RD2=\"LT-77\""_s,
        u"KQ01_RD3=\"P-002\""_s,
        u"KQ01_ALTEZZAUT=\"134\""_s,
        u"KQ01_ALTEZZA=\"141\""_s,
    }));
    // The second item says no design, batch, piece: it has none, rather
    // than the first item's. Entities and UTF-8 accents come back decoded.
    EXPECT_EQ(modamlColonne(l.ordini[1]), modamlOrdinate({
        u"KQ01_DISPOCLI=\"AS-2026-0042\""_s,
        u"KQ01_ORDINE=\"AS-2026-0042\""_s,
        u"KQ01_BOLLAN=\"DDT/1187\""_s,
        u"KQ01_BOLLAD=2024-02-29T00:00:00"_s,
        u"KQ01_FORNITORE=\"Stamperia Kessalo & Figli S.p.A. Divisio\""_s,
        u"KQ01_ARTICOLO=\"K-RASO 12\""_s,
        u"KQ01_DISEGNO=\"\""_s,
        u"KQ01_COLORE=\"Écru\""_s,
        u"KQ01_TXT2=\"\""_s,
        u"KQ01_COMMITT=\"\""_s,
        u"KQ01_CLI_ARTIC=\"Raso \"Più\" leggero – écru\""_s,
        u"KQ01_COMPOSIZ=\"SE100% \""_s,
        u"KQ01_MT_CARICO=1250.5@"_s,
        u"KQ01_PESOMTL=0@"_s,
        u"KQ01_PESMINMAX=\"000/000\""_s,
        u"KQ01_RD1=\"TPC-502\""_s,
        u"KQ01_RD2=\"\""_s,
        u"KQ01_RD3=\"\""_s,
        u"KQ01_ALTEZZAUT=\"0\""_s,
        u"KQ01_ALTEZZA=\"0\""_s,
    }));
    // Metres for the log line, and the line that completed each order (a
    // closing tag: nothing at positions 32 to 36).
    EXPECT_EQ(l.ordini[0].metri, test::amt("250.75"));
    // Lines are counted from 1 in the file, as OrderLineAndLogText shows with short documents.
    EXPECT_EQ(l.ordini[0].riga, 44);
    // QString compares a null and an empty string as equal, so this holds for either one.
    EXPECT_EQ(l.ordini[0].testoLog, QString());
    EXPECT_EQ(l.ordini[1].riga, 54);
}

// Here the lower end of the weight range is also the weight per metre: 120 and 135 give
// KQ01_PESOMTL 120 and KQ01_PESMINMAX "120/135". The delivery note is written as an empty text,
// while the date, buyer, batch and serial number columns are not written at all; the list keeps
// the two cases apart.
TEST_F(ModaMlTest, DispositionFileGivesOneOrderPerQuantityOfTheProductionBlock)
{
    const LetturaModaMl l = leggiFileModaMl(modamlFixture(u"disposizione/input.txt"_s),
                                            TipoModaMl::Disposizione);
    ASSERT_TRUE(l.ok()) << l.messaggio().toStdString();
    // The quantity outside <fabricProd> makes no order.
    ASSERT_EQ(l.ordini.size(), 1);
    // Widths and weights by the characteristic named before each value; the
    // weight per square metre that follows the range is not a weight per
    // metre. No delivery note, date, buyer, batch or serial number.
    EXPECT_EQ(modamlColonne(l.ordini[0]), modamlOrdinate({
        u"KQ01_DISPOCLI=\"DISP-2026-118\""_s,
        u"KQ01_ORDINE=\"DISP-2026-118\""_s,
        u"KQ01_BOLLAN=\"\""_s,
        u"KQ01_ARTICOLO=\"K-POPELINE\""_s,
        u"KQ01_DISEGNO=\"Righe\""_s,
        u"KQ01_COLORE=\"Blu notte\""_s,
        u"KQ01_TXT2=\"\""_s,
        u"KQ01_COMMITT=\"\""_s,
        u"KQ01_CLI_ARTIC=\"Popeline mercerizzata\""_s,
        u"KQ01_COMPOSIZ=\"CO98% EA2% \""_s,
        u"KQ01_MT_CARICO=1250.5@"_s,
        u"KQ01_PESOMTL=120@"_s,
        u"KQ01_PESMINMAX=\"120/135\""_s,
        u"KQ01_RD1=\"ORD 4471/B\""_s,
        u"KQ01_ALTEZZAUT=\"148\""_s,
        u"KQ01_ALTEZZA=\"152\""_s,
    }));
    EXPECT_EQ(l.ordini[0].metri, test::amt("1250.5"));
}

// Small documents, one value each.
struct ModaMlCaso {
    // Becomes part of the test's name, so it must be unique in the table and made only of ASCII
    // letters and digits.
    const char *nome;
    TipoModaMl tipo;
    // The document as raw bytes, ended by the first zero byte. Rows with accents rely on this
    // source being UTF-8, except the one that declares windows-1252 and spells its bytes as
    // hexadecimal escapes.
    const char *xml;
    const char *colonna;
    // Quotes are part of the expected text and tell a text from a number: "\"95\"" would be a
    // text, "95@" an amount. An empty text is "\"\"", which differs from "-".
    const char *atteso; // debugString of the value; "-" when the column is not written
};

// Takes the column widths from ModaMlTest and adds the row under test as its parameter.
class ModaMlValori : public ModaMlTest, public testing::WithParamInterface<ModaMlCaso> {};

// Short names that keep the table rows on few lines.
constexpr TipoModaMl kModaMlSped = TipoModaMl::AvvisoSpedizione;
constexpr TipoModaMl kModaMlDisp = TipoModaMl::Disposizione;

// Each row must yield exactly one order, so even those about the header carry an empty TAitem or a
// production quantity. Weights are padded to three digits but never cut: 95 gives "095/095" and
// 1200 gives "1200/1200". Half widths go to the even neighbour, 135.5 to 136 and 134.5 to 134. A
// repeated element replaces the earlier value, unless its unit is another: 10 then 12.5 metres
// gives 12.5, while 10 metres then 3 pieces stays 10. Composition restarts at each block in a
// despatch advice but accumulates in a disposition file.
const ModaMlCaso kModaMlCasi[] = {
    {"WeightOfThreeDigits", kModaMlSped, "<d><TAitem><piece><pieceWeightM um=\"KGM\">350</pieceWeightM></piece></TAitem></d>",
     "KQ01_PESMINMAX", "\"350/350\""},
    {"WeightOfTwoDigitsPadded", kModaMlSped, "<d><TAitem><pieceWeightM um=\"KGM\">95</pieceWeightM></TAitem></d>",
     "KQ01_PESMINMAX", "\"095/095\""},
    {"WeightOfFourDigitsInFull", kModaMlSped, "<d><TAitem><pieceWeightM um=\"KGM\">1200</pieceWeightM></TAitem></d>",
     "KQ01_PESMINMAX", "\"1200/1200\""},
    {"WeightOfFourDigitsPerMetre", kModaMlSped, "<d><TAitem><pieceWeightM um=\"KGM\">1200</pieceWeightM></TAitem></d>",
     "KQ01_PESOMTL", "1200@"},
    {"MaximumWeightInFull", kModaMlDisp,
     "<d><fabricCharText>Peso Gr/Mtl Da</fabricCharText><specValue um=\"CMT\">980</specValue>"
     "<fabricCharText>Peso Gr/Mtl A</fabricCharText><specValue um=\"CMT\">1020</specValue>"
     "<fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>",
     "KQ01_PESMINMAX", "\"980/1020\""},
    {"WeightInAnotherUnitIgnored", kModaMlSped, "<d><TAitem><pieceWeightM um=\"GRM\">350</pieceWeightM></TAitem></d>",
     "KQ01_PESOMTL", "0@"},
    {"HalfWidthUpToEven", kModaMlSped, "<d><TAitem><pieceCutWidth um=\"CMT\">135.5</pieceCutWidth></TAitem></d>",
     "KQ01_ALTEZZAUT", "\"136\""},
    {"HalfWidthDownToEven", kModaMlSped, "<d><TAitem><pieceCutWidth um=\"CMT\">134.5</pieceCutWidth></TAitem></d>",
     "KQ01_ALTEZZAUT", "\"134\""},
    {"EmptyWidthIsZero", kModaMlSped, "<d><TAitem><pieceWidth um=\"CMT\"> </pieceWidth></TAitem></d>",
     "KQ01_ALTEZZA", "\"0\""},
    {"WidthOutsideCompositionBlockIgnored", kModaMlDisp,
     "<d><fabricSpecs><fabricWidth um=\"CMT\">150</fabricWidth></fabricSpecs>"
     "<fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>",
     "KQ01_ALTEZZAUT", "\"0\""},
    {"WidthAfterCompositionBlockEnds", kModaMlDisp,
     "<d><fabricCompos/><fabricWidth um=\"CMT\">150</fabricWidth>"
     "<fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>",
     "KQ01_ALTEZZAUT", "\"150\""},
    {"DecimalMetres", kModaMlSped, "<d><TAitem><qty um=\"MTR\">250.75</qty></TAitem></d>", "KQ01_MT_CARICO",
     "250.75@"},
    {"LastQuantityOfTheItem", kModaMlSped,
     "<d><TAitem><qty um=\"MTR\">10</qty><qty um=\"MTR\">12.5</qty></TAitem></d>", "KQ01_MT_CARICO", "12.5@"},
    {"QuantityInPiecesIgnored", kModaMlSped,
     "<d><TAitem><qty um=\"MTR\">10</qty><qty um=\"PCE\">3</qty></TAitem></d>", "KQ01_MT_CARICO", "10@"},
    {"BuyerNameCutToForty", kModaMlSped,
     "<d><buyer><legalName>123456789012345678901234567890123456789012345</legalName></buyer><TAitem/></d>",
     "KQ01_FORNITORE", "\"1234567890123456789012345678901234567890\""},
    {"SupplierNameNotRead", kModaMlSped,
     "<d><supplier><legalName>Noi</legalName></supplier><TAitem/></d>", "KQ01_FORNITORE", "\"\""},
    {"NameAfterBuyerBlockNotRead", kModaMlSped,
     "<d><buyer><partyID>7</partyID></buyer><legalName>Fuori</legalName><TAitem/></d>", "KQ01_FORNITORE", "\"\""},
    {"DeliveryNoteOnlyFromDdtReference", kModaMlSped,
     "<d><refDoc docType=\"TPC\"><docID numberingOrg=\"CL\">T1</docID></refDoc><TAitem/></d>", "KQ01_BOLLAN",
     "\"\""},
    {"ReferenceIsTheLastDocId", kModaMlSped,
     "<d><refDoc docType=\"DDT\"><docID numberingOrg=\"CL\">B9</docID></refDoc><TAitem/></d>", "KQ01_RD1",
     "\"B9\""},
    {"LeapDay", kModaMlSped, "<d><msgDate dateForm=\"D\">2024-02-29</msgDate><TAitem/></d>", "KQ01_BOLLAD",
     "2024-02-29T00:00:00"},
    {"NoMessageDate", kModaMlSped, "<d><TAitem/></d>", "KQ01_BOLLAD", "1900-01-01T00:00:00"},
    {"DispositionWritesNoDate", kModaMlDisp, "<d><msgDate dateForm=\"D\">2024-02-29</msgDate>"
     "<fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>", "KQ01_BOLLAD", "-"},
    {"ColourOfDigits", kModaMlSped, "<d><TAitem><color>2000</color></TAitem></d>", "KQ01_COLORE", "\"2000\""},
    {"DesignCutToTwenty", kModaMlSped, "<d><TAitem><pattern>abcdefghijklmnopqrstuvwxyz</pattern></TAitem></d>",
     "KQ01_DISEGNO", "\"abcdefghijklmnopqrst\""},
    {"ArticleNotWipedByOtherElements", kModaMlSped,
     "<d><TAitem><art>A1</art><startDate>2026</startDate><party>x</party></TAitem></d>", "KQ01_ARTICOLO",
     "\"A1\""},
    {"DesignCutByCharactersNotBytes", kModaMlSped,
     "<d><TAitem><pattern>àèìòùàèìòùàèìòùàèìòùX</pattern></TAitem></d>", "KQ01_DISEGNO",
     "\"àèìòùàèìòùàèìòùàèìòù\""},
    {"AccentedTextFillsItsColumn", kModaMlSped,
     "<d><TAitem><description>ààààààààààèèèèèèèèèèììììììììììòòòòòòòòòòùùùùùùùùùù</description></TAitem></d>",
     "KQ01_CLI_ARTIC", "\"ààààààààààèèèèèèèèèèììììììììììòòòòòòòòòòùùùùùùùùùù\""},
    {"OutsideDocumentTypeNotFetched", kModaMlSped,
     "<!DOCTYPE d SYSTEM \"file:///nessuno/moda-ml.dtd\"><d><TAitem><art>A&amp;B</art></TAitem></d>",
     "KQ01_ARTICOLO", "\"A&B\""},
    {"Windows1252Declared", kModaMlSped,
     "<?xml version=\"1.0\" encoding=\"windows-1252\"?><d><TAitem><art>Pi\xf9 \x80</art></TAitem></d>",
     "KQ01_ARTICOLO", "\"Più €\""},
    {"CharacterReference", kModaMlSped, "<d><TAitem><art>Pi&#249; &amp; meno</art></TAitem></d>", "KQ01_ARTICOLO",
     "\"Più & meno\""},
    {"CdataSection", kModaMlSped, "<d><TAitem><art><![CDATA[A<B>]]></art></TAitem></d>", "KQ01_ARTICOLO",
     "\"A<B>\""},
    {"NamespacePrefix", kModaMlSped, "<m:d xmlns:m=\"urn:x\"><m:TAitem><m:art>N1</m:art></m:TAitem></m:d>",
     "KQ01_ARTICOLO", "\"N1\""},
    {"CompositionStartsAfreshInEachBlock", kModaMlSped,
     "<d><TAitem><fabricCompos><percCompos fibre=\"WO\">100</percCompos></fabricCompos>"
     "<fabricCompos><percCompos fibre=\"CO\">98</percCompos><percCompos fibre=\"EA\">2</percCompos>"
     "</fabricCompos></TAitem></d>",
     "KQ01_COMPOSIZ", "\"CO98% EA2% \""},
    {"DispositionCompositionAddsUp", kModaMlDisp,
     "<d><fabricCompos><percCompos fibre=\"WO\">100</percCompos></fabricCompos>"
     "<fabricCompos><percCompos fibre=\"CO\">98</percCompos></fabricCompos>"
     "<fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>",
     "KQ01_COMPOSIZ", "\"WO100% CO98% \""},
    {"DispositionDeliveryNoteEmpty", kModaMlDisp, "<d><fabricProd><qty um=\"MTR\">1</qty></fabricProd></d>",
     "KQ01_BOLLAN", "\"\""},
};

// One body for all the rows: it reads the document, requires a single order and looks at the one
// column the row names. Other columns are not compared, so a row fails only for its own subject.
TEST_P(ModaMlValori, ValueOfTheOrder)
{
    const ModaMlCaso &c = GetParam();
    // The bytes are handed over undecoded, because the encoding is the document's own to declare.
    // The name "t.xml" only labels the messages and no such file is opened.
    const LetturaModaMl l = leggiModaMl(QByteArray(c.xml), c.tipo, u"t.xml"_s);
    ASSERT_TRUE(l.ok()) << l.messaggio().toStdString();
    ASSERT_EQ(l.ordini.size(), 1);
    const QString colonna = QString::fromLatin1(c.colonna);
    // Presence is looked up by name in the pairs themselves, so that a column left out is told
    // from one written with an empty value.
    bool scritta = false;
    for (const auto &[col, v] : l.ordini[0].colonne)
        scritta = scritta || col == colonna;
    // Wrapped in QByteArray to compare the characters; with two plain pointers the == would
    // compare addresses.
    if (QByteArray(c.atteso) == "-")
        EXPECT_FALSE(scritta);
    else
        EXPECT_EQ(recordValue(l.ordini[0].colonne, colonna).debugString(), QString::fromUtf8(c.atteso));
}

// The lambda names each test after its row, so a failure reads as ValueOfTheOrder/LeapDay rather
// than as a row number.
INSTANTIATE_TEST_SUITE_P(Casi, ModaMlValori, testing::ValuesIn(kModaMlCasi),
                         [](const testing::TestParamInfo<ModaMlCaso> &i) { return std::string(i.param.nome); });

// Documents that do not read: nothing comes out, and the message says
// where and why.
struct ModaMlErrore {
    // Subject to the same rule as in ModaMlCaso: unique, letters and digits only, since it ends up
    // in the test's name.
    const char *nome;
    TipoModaMl tipo;
    const char *xml;
    // The complete message in UTF-8: file name, line, position, field in brackets, offending text
    // in quotes and reason. A change to the reader's wording has to be repeated here.
    const char *messaggio;
};

// A class of its own, because a parameterised class carries one type of row and this table has a
// message where the other has a column and a value.
class ModaMlErrori : public ModaMlTest, public testing::WithParamInterface<ModaMlErrore> {};

// For a bad value the position is that of its first character: "<d><msgID>" takes ten, so the
// identifier is at 11. For XML errors it is the one just past what was read: "<qty um=\"MTR\">25"
// has sixteen characters, hence 17. The quoted line loses its leading blanks, yet the position
// still counts them. A weight of 2000000000 is within range, but written twice with a slash it
// makes 21 characters for a column of 20; as the text is composed, its position is 1.
const ModaMlErrore kModaMlErrori[] = {
    {"DecimalCommaMetres", kModaMlSped,
     "<d>\n<TAitem><qty um=\"MTR\">1</qty></TAitem>\n<TAitem>\n  <qty um=\"MTR\">250,75</qty>\n</TAitem></d>",
     "t.xml: riga 4, posizione 17 (metri): \"250,75\" non è un numero"},
    {"EmptyMetres", kModaMlDisp, "<d><fabricProd><qty um=\"MTR\"></qty></fabricProd></d>",
     "t.xml: riga 1, posizione 30 (metri): \"\" campo vuoto"},
    {"WidthOfLetters", kModaMlSped, "<d><TAitem><pieceWidth um=\"CMT\">n.d.</pieceWidth></TAitem></d>",
     "t.xml: riga 1, posizione 33 (altezza totale): \"n.d.\" non è un numero"},
    {"NegativeWeight", kModaMlDisp,
     "<d><fabricCharText>Peso Gr/Mtl Da</fabricCharText><specValue um=\"CMT\">-5</specValue></d>",
     "t.xml: riga 1, posizione 71 (peso): \"-5\" non può essere negativo"},
    {"WeightBeyondRange", kModaMlSped, "<d><TAitem><pieceWeightM um=\"KGM\">3000000000</pieceWeightM></TAitem></d>",
     "t.xml: riga 1, posizione 35 (peso): \"3000000000\" è fuori misura"},
    {"WeightTooLongForTheRange", kModaMlSped,
     "<d><TAitem><pieceWeightM um=\"KGM\">2000000000</pieceWeightM></TAitem></d>",
     "t.xml: riga 1, posizione 1 (peso minimo/massimo): \"2000000000/2000000000\" è più lungo dei 20 "
     "caratteri di KQ01_PESMINMAX"},
    {"ImpossibleDate", kModaMlSped, "<d><msgDate dateForm=\"D\">2025-02-29</msgDate><TAitem/></d>",
     "t.xml: riga 1, posizione 26 (data messaggio): \"2025-02-29\" non è una data valida"},
    {"DateInAnotherForm", kModaMlSped, "<d><msgDate dateForm=\"D\">29/02/2024</msgDate><TAitem/></d>",
     "t.xml: riga 1, posizione 26 (data messaggio): \"29/02/2024\" non è una data valida (aaaa-mm-gg)"},
    {"MessageIdTooLong", kModaMlSped, "<d><msgID>1234567890123456789012345678901</msgID><TAitem/></d>",
     "t.xml: riga 1, posizione 11 (identificativo messaggio): \"1234567890123456789012345678901\" è più lungo "
     "dei 30 caratteri di KQ01_DISPOCLI"},
    {"TruncatedDocument", kModaMlSped, "<d>\n<TAitem>\n<qty um=\"MTR\">25",
     "t.xml: riga 3, posizione 17 (XML): \"<qty um=\"MTR\">25\" non è XML ben formato: Premature end of "
     "document."},
    {"MismatchedTag", kModaMlSped, "<d>\n  <TAitem><art>A</color></TAitem>\n</d>",
     "t.xml: riga 2, posizione 25 (XML): \"<TAitem><art>A</color></TAitem>\" non è XML ben formato: Opening "
     "and ending tag mismatch."},
    {"UndeclaredEntity", kModaMlSped, "<d><TAitem><art>Pi&ugrave;</art></TAitem></d>",
     "t.xml: riga 1, posizione 27 (XML): \"<d><TAitem><art>Pi&ugrave;</art></TAitem></d>\" non è XML ben "
     "formato: Entity 'ugrave' not declared."},
    {"DeclaredEntities", kModaMlSped,
     "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n<d><TAitem><art>&b;</art></TAitem></d>",
     "t.xml: riga 1, posizione 69 (XML): \"<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
     "\"&a;&a;&a;&a;&a;\">]>\" dichiara entità: non è ammesso in un file da importare"},
    {"ExternalEntity", kModaMlSped,
     "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<d><TAitem><art>&x;</art></TAitem></d>",
     "t.xml: riga 1, posizione 55 (XML): \"<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\" dichiara "
     "entità: non è ammesso in un file da importare"},
    {"EntityOfAnOutsideDocumentType", kModaMlSped,
     "<!DOCTYPE d SYSTEM \"moda-ml.dtd\">\n<d><TAitem><art>Pi&ugrave;</art></TAitem></d>",
     "t.xml: riga 2, posizione 27 (XML): \"<d><TAitem><art>Pi&ugrave;</art></TAitem></d>\" usa l'entità "
     "&ugrave; che il file non dichiara"},
    {"EmptyFile", kModaMlSped, "",
     "t.xml: riga 1, posizione 1 (XML): \"\" non è XML ben formato: Premature end of document."},
};

// Reading is all or nothing. In DecimalCommaMetres the first item is good and the second is not,
// and still no order may come out, so an import cannot store half a document.
TEST_P(ModaMlErrori, NothingComesOut)
{
    const ModaMlErrore &c = GetParam();
    const LetturaModaMl l = leggiModaMl(QByteArray(c.xml), c.tipo, u"t.xml"_s);
    EXPECT_FALSE(l.ok());
    EXPECT_TRUE(l.ordini.isEmpty());
    // Compared whole rather than by its beginning, so that line, position and field name are held
    // as firmly as the reason.
    EXPECT_EQ(l.messaggio(), QString::fromUtf8(c.messaggio));
}

// The prefix is the same as for the value table; the class name that follows it keeps the two sets
// of tests apart.
INSTANTIATE_TEST_SUITE_P(Casi, ModaMlErrori, testing::ValuesIn(kModaMlErrori),
                         [](const testing::TestParamInfo<ModaMlErrore> &i) { return std::string(i.param.nome); });

// The same quantity does make an order once it stands inside TAitem or fabricProd, as
// LastQuantityOfTheItem and DispositionDeliveryNoteEmpty show. What is missing here is only the
// element that completes the order.
TEST_F(ModaMlTest, ItemsWithoutEndAddNothing)
{
    // No closing item (despatch advice) or no production quantity
    // (disposition file): no order, no error.
    EXPECT_TRUE(leggiModaMl("<d><art>A</art><qty um=\"MTR\">5</qty></d>", kModaMlSped, u"t.xml"_s).ordini.isEmpty());
    EXPECT_TRUE(leggiModaMl("<d><qty um=\"MTR\">5</qty></d>", kModaMlDisp, u"t.xml"_s).ordini.isEmpty());
}

// Without its blanks, the first item has "<TAitem>" at 1 to 8, "<art>" at 9 to 13, the article at
// 14 to 23 and "</art>" at 24 to 29. "<qty um" then starts at 30, so 32 to 36 is "ty um". The tab
// kept before the second item shifts everything by one, and the same positions give "qty u".
TEST_F(ModaMlTest, OrderLineAndLogText)
{
    // The whole item on one line: the log shows characters 32 to 36 of it,
    // counted once the blanks at both ends are off (a tab stays). Lines are
    // counted alike whatever ends them.
    for (const char *fine : {"\n", "\r\n", "\r"}) {
        const QByteArray f(fine);
        const LetturaModaMl l =
            leggiModaMl("<d>" + f + "    <TAitem><art>ARTICOLO-1</art><qty um=\"MTR\">7</qty></TAitem>" + f +
                            "\t<TAitem><art>ARTICOLO-1</art><qty um=\"MTR\">7</qty></TAitem>" + f + "</d>",
                        kModaMlSped, u"t.xml"_s);
        ASSERT_EQ(l.ordini.size(), 2) << fine;
        EXPECT_EQ(l.ordini[0].riga, 2) << fine;
        EXPECT_EQ(l.ordini[0].testoLog, u"ty um"_s) << fine;
        EXPECT_EQ(l.ordini[1].riga, 3) << fine;
        EXPECT_EQ(l.ordini[1].testoLog, u"qty u"_s) << fine;
    }
}

// The kind comes from the name alone, so none of these files needs to exist. Case does not matter,
// neither in the name nor in the extension. The shortened "dispo" is not enough, and a name that
// is not recognised falls back to the despatch advice.
TEST_F(ModaMlTest, KindByFileName)
{
    EXPECT_EQ(tipoModaMlDaNome(u"/in/DisposizioneStampatessuti_118.xml"_s), kModaMlDisp);
    EXPECT_EQ(tipoModaMlDaNome(u"/in/disposizione.XML"_s), kModaMlDisp);
    EXPECT_EQ(tipoModaMlDaNome(u"/in/AvvisoSpedizioneTessuti_0042.xml"_s), kModaMlSped);
    EXPECT_EQ(tipoModaMlDaNome(u"/in/dispo.xml"_s), kModaMlSped);
}

// The message names the file without its folder. Only its beginning is compared, which leaves the
// text after it free.
TEST_F(ModaMlTest, UnreadableFileIsNamed)
{
    const LetturaModaMl l = leggiFileModaMl(modamlFixture(u"manca.xml"_s), kModaMlSped);
    EXPECT_FALSE(l.ok());
    EXPECT_TRUE(l.messaggio().startsWith(u"manca.xml: non si può leggere"_s)) << l.messaggio().toStdString();
}

// The orders as the import stores them: every column and value is one the
// work-order table takes, on both engines.
class ModaMlDbTest : public test::DbTest {};

// Goes from file to table and back, to show that what the reader produces fits the real columns.
// Three rows are stored, then a text, an amount, a date and a missing date are read again.
TEST_P(ModaMlDbTest, OrdersOfBothKindsAreStored)
{
    useCoreDatabase();
    const RecordWriter schede(u"KQ01_SCHEDE"_s);
    // The order of the list matters: the two despatch advice items come first and the disposition
    // order last, so they get the numbers 2600001, 2600002 and 2600003 used in the queries below.
    QList<OrdineModaMl> ordini =
        leggiFileModaMl(modamlFixture(u"esempio/input.txt"_s), kModaMlSped).ordini;
    ordini += leggiFileModaMl(modamlFixture(u"disposizione/input.txt"_s), kModaMlDisp).ordini;
    ASSERT_EQ(ordini.size(), 3);
    Transaction tx(conn());
    int n = 0;
    for (const OrdineModaMl &o : ordini) {
        // A copy, because the order is const here and two columns must be added that the reader
        // does not supply: the work order's number and its state.
        RecordValues v = o.colonne;
        // The counter is appended to a fixed text, so the number keeps its seven digits only up to
        // nine orders.
        setRecordValue(v, u"KQ01_COD_NUMERO_KQ02"_s, u"260000%1"_s.arg(++n));
        setRecordValue(v, u"KQ01_STATO"_s, u"A"_s);
        const RecordResult r = schede.insert(tx, v);
        // EXPECT rather than ASSERT lets the loop go on and report the error of each order that is
        // refused.
        EXPECT_TRUE(r.ok) << r.error.toStdString();
    }
    ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    // Opened after the commit, so the checks read stored rows. It only reads and therefore needs
    // no commit of its own.
    Transaction db(conn());
    // This text has double quotes, accents and a long dash, the characters most likely to suffer
    // on the way through a driver.
    EXPECT_EQ(db.scalar(u"SELECT KQ01_CLI_ARTIC FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                        {u"2600002"_s}),
              DbValue(u"Raso \"Più\" leggero – écru"_s));
    EXPECT_EQ(db.scalar(u"SELECT KQ01_MT_CARICO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                        {u"2600001"_s}),
              DbValue(test::amt("250.75")));
    // The reader gives the date as midnight of the day, and it must compare equal to the plain
    // date when read back.
    EXPECT_EQ(db.scalar(u"SELECT KQ01_BOLLAD FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                        {u"2600001"_s}),
              DbValue(QDate(2024, 2, 29)));
    // The disposition order writes no date column, so the table holds a null. A despatch advice
    // without a date would instead store 1900-01-01, as the NoMessageDate row shows.
    EXPECT_EQ(db.scalar(u"SELECT KQ01_BOLLAD FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                        {u"2600003"_s}),
              DbValue());
}

// A TEST_P does not run until its suite is instantiated, so without this line the test above would
// not be executed.
TZ_INSTANTIATE_DB_TEST(ModaMlDbTest);

} // namespace
} // namespace tz
