// Reading customers' records: every field kind with a valid, a blank and an
// invalid text; record kinds told by their line tests; a fixed-width layout
// of generic work-order lines; delimited lines; the error that names the
// file, line, positions, field and text.
#include "platform/records/caricamento.h"
#include "platform/records/lettura.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using records::CampoLettura;
using records::Lettura;
using records::Rifila;
using records::SeVuoto;
using records::Tracciato;

// ---- Field kinds -----------------------------------------------------------

struct CasoGenere {
    // Used as the suffix of the test's name, so letters and digits only and no repeats.
    const char *nome;
    Lettura lettura;
    QByteArray testo;
    DbValue atteso;           // when it reads
    QString motivo;           // part of the message when it does not
    // The defaults from here on let a case name only the settings it is about: a blank field gives
    // null, nothing is divided and nothing is trimmed.
    SeVuoto seVuoto = SeVuoto::Nullo;
    int divisore = 1;
    Rifila rifila = Rifila::No;
};

// Carries one case at a time; the field layout is built inside the test from the case's values.
class GeneriCampo : public testing::TestWithParam<CasoGenere> {};

TEST_P(GeneriCampo, ReadsOrRefusesTheField)
{
    const CasoGenere &c = GetParam();
    Tracciato t;
    t.nome = u"prova"_s;
    CampoLettura campo;
    campo.nome = u"valore"_s;
    // Positions count from 1, so 3 skips the two bytes "XX" put in front of the text.
    campo.inizio = 3;
    // The width is the length of the case's text, so blanks written in a case are part of the
    // field.
    campo.larghezza = int(c.testo.size());
    campo.lettura = c.lettura;
    campo.seVuoto = c.seVuoto;
    campo.divisore = c.divisore;
    campo.rifila = c.rifila;
    // Set for each case, though only the Costante cases compare the field with it.
    campo.costante = u"TEST"_s;
    t.campi = {campo};
    // The field stands after two bytes and before a tail that must not leak in.
    const QByteArray riga = "XX" + c.testo + "|ZZ";
    records::ErroreLettura errore;
    const auto v = records::leggiRecord(t, riga, 7, u"f.txt"_s, &errore);
    // An empty motivo marks a case that must read. A refused case leaves atteso null, and it is
    // not looked at.
    if (c.motivo.isEmpty()) {
        ASSERT_TRUE(v) << errore.messaggio().toStdString();
        if (c.lettura != Lettura::Costante)
            EXPECT_EQ(v->valore(u"valore"_s), c.atteso);
        else
            EXPECT_TRUE(v->valori().isEmpty());   // a literal is checked, not handed on
    } else {
        ASSERT_FALSE(v);
        EXPECT_EQ(errore.riga, 7);
        EXPECT_EQ(errore.campo, u"valore"_s);
        EXPECT_EQ(errore.da, 3);
        // The last position is included: a text of four bytes starting at 3 ends at 6, which is 2
        // + 4.
        EXPECT_EQ(errore.a, 2 + int(c.testo.size()));
        // Only a part of the reason is compared here; the whole messages are pinned down by the
        // layout tests further on.
        EXPECT_TRUE(errore.motivo.contains(c.motivo)) << errore.motivo.toStdString();
    }
}

// Wraps the date in a DbValue, the type of the expected value; the order is year, month, day.
DbValue rrGiorno(int a, int m, int g)
{
    return DbValue(QDate(a, m, g));
}

// Builds an amount from hundredths. Raw amounts count ten-thousandths, hence the factor 100: 12345
// becomes raw 1234500, which is 123.45.
Amount rrCentesimi(long long n)
{
    return Amount::fromRaw(n * 100);
}

// Two-digit years from 00 to 69 fall in 2000 to 2069 and those from 70 to 99 in 1970 to 1999, so
// "311269" is 2069 and "010170" is 1970. A date of zeros reads as null, like a blank one. The same
// text can pass one kind and fail another: "250,75" is a number for Valuta but not for Val,
// "20260315" read as ddmmyyyy has month 26, and "1 24" is refused by Intero although Val ignores
// inner blanks.
INSTANTIATE_TEST_SUITE_P(
    Casi, GeneriCampo,
    testing::Values(
        // Text: as it stands unless trimmed.
        CasoGenere{"TextAsItStands", Lettura::Testo, " AB  ", u" AB  "_s, {}},
        CasoGenere{"TextTrimmedRight", Lettura::Testo, " AB  ", u" AB"_s, {}, SeVuoto::Nullo, 1, Rifila::Destra},
        CasoGenere{"TextTrimmedBothEnds", Lettura::Testo, " AB  ", u"AB"_s, {}, SeVuoto::Nullo, 1, Rifila::Entrambi},
        CasoGenere{"TextFromWindows1252", Lettura::Testo, "\x80 5 citt\xE0", u"€ 5 città"_s, {}},
        CasoGenere{"TextBlank", Lettura::Testo, "   ", u"   "_s, {}},
        CasoGenere{"TextBlankRequired", Lettura::Testo, "   ", {}, u"vuoto"_s, SeVuoto::Errore},
        // Whole numbers.
        CasoGenere{"WholeLeadingZeros", Lettura::Intero, "0042", 42, {}},
        CasoGenere{"WholeSignAndBlanks", Lettura::Intero, " -7 ", -7, {}},
        CasoGenere{"WholeBlankIsNull", Lettura::Intero, "    ", DbValue(), {}},
        CasoGenere{"WholeBlankIsZeroWhereSaid", Lettura::Intero, "    ", 0, {}, SeVuoto::Zero},
        CasoGenere{"WholeBlankRequired", Lettura::Intero, "    ", {}, u"vuoto"_s, SeVuoto::Errore},
        CasoGenere{"WholeWithLetter", Lettura::Intero, "12a4", {}, u"intero"_s},
        CasoGenere{"WholeWithInnerBlank", Lettura::Intero, "1 24", {}, u"intero"_s},
        CasoGenere{"WholeWithDecimals", Lettura::Intero, "12.5", {}, u"intero"_s},
        // Val: "." is the decimal point, blanks ignored, the whole field a number.
        CasoGenere{"ValHundredths", Lettura::Val, "0012345", rrCentesimi(12345), {}, SeVuoto::Zero, 100},
        CasoGenere{"ValPoint", Lettura::Val, "  12.5", Amount::fromRaw(125000), {}},
        CasoGenere{"ValInnerBlanks", Lettura::Val, "1 234", Amount(1234), {}},
        CasoGenere{"ValNegative", Lettura::Val, "-0000500", rrCentesimi(-500), {}, SeVuoto::Nullo, 100},
        CasoGenere{"ValCommaIsNotADecimal", Lettura::Val, "250,75", {}, u"numero"_s},
        CasoGenere{"ValTrailingLetters", Lettura::Val, "12ab", {}, u"numero"_s},
        CasoGenere{"ValSignOnly", Lettura::Val, "-  ", {}, u"numero"_s},
        CasoGenere{"ValBlankIsZeroWhereSaid", Lettura::Val, "       ", Amount(0), {}, SeVuoto::Zero, 100},
        CasoGenere{"ValBlankIsNull", Lettura::Val, "       ", DbValue(), {}},
        CasoGenere{"ValBlankRequired", Lettura::Val, "       ", {}, u"vuoto"_s, SeVuoto::Errore, 100},
        // Valuta: the Italian reading.
        CasoGenere{"ValutaDecimalComma", Lettura::Valuta, "250,75", Amount::fromRaw(2507500), {}},
        CasoGenere{"ValutaLeadingZeros", Lettura::Valuta, "0150000", Amount(150000), {}},
        CasoGenere{"ValutaThousands", Lettura::Valuta, "1.234,5", Amount::fromRaw(12345000), {}},
        CasoGenere{"ValutaHundredths", Lettura::Valuta, "0012345", rrCentesimi(12345), {}, SeVuoto::Nullo, 100},
        CasoGenere{"ValutaNotANumber", Lettura::Valuta, "08O", {}, u"numero"_s},
        CasoGenere{"ValutaBlankIsZeroWhereSaid", Lettura::Valuta, "   ", Amount(0), {}, SeVuoto::Zero},
        // ddmmyy, with the two-digit window at its edges.
        CasoGenere{"DdMmYy", Lettura::DataGgMmAa, "150324", rrGiorno(2024, 3, 15), {}},
        CasoGenere{"DdMmYyWindowLastOfNextCentury", Lettura::DataGgMmAa, "311269", rrGiorno(2069, 12, 31), {}},
        CasoGenere{"DdMmYyWindowFirst", Lettura::DataGgMmAa, "010170", rrGiorno(1970, 1, 1), {}},
        CasoGenere{"DdMmYyYear00", Lettura::DataGgMmAa, "290200", rrGiorno(2000, 2, 29), {}},
        CasoGenere{"DdMmYyYear99", Lettura::DataGgMmAa, "311299", rrGiorno(1999, 12, 31), {}},
        CasoGenere{"DdMmYy31February", Lettura::DataGgMmAa, "310224", {}, u"data"_s},
        CasoGenere{"DdMmYyMonth13", Lettura::DataGgMmAa, "011324", {}, u"data"_s},
        CasoGenere{"DdMmYyLetter", Lettura::DataGgMmAa, "15O324", {}, u"data"_s},
        CasoGenere{"DdMmYyShort", Lettura::DataGgMmAa, "15032 ", {}, u"data"_s},
        CasoGenere{"DdMmYyBlankIsNull", Lettura::DataGgMmAa, "      ", DbValue(), {}},
        CasoGenere{"DdMmYyZerosAreNoDate", Lettura::DataGgMmAa, "000000", DbValue(), {}},
        CasoGenere{"DdMmYyBlankRequired", Lettura::DataGgMmAa, "      ", {}, u"vuoto"_s, SeVuoto::Errore},
        // yyyymmdd.
        CasoGenere{"YyyyMmDd", Lettura::DataAaaaMmGg, "20240401", rrGiorno(2024, 4, 1), {}},
        CasoGenere{"YyyyMmDdLeapDay", Lettura::DataAaaaMmGg, "20240229", rrGiorno(2024, 2, 29), {}},
        CasoGenere{"YyyyMmDdNotLeap", Lettura::DataAaaaMmGg, "20250229", {}, u"data"_s},
        CasoGenere{"YyyyMmDdMonth13", Lettura::DataAaaaMmGg, "20261315", {}, u"data"_s},
        CasoGenere{"YyyyMmDdBlank", Lettura::DataAaaaMmGg, "        ", DbValue(), {}},
        // yymmdd: the year first, through the window.
        CasoGenere{"YyMmDd", Lettura::DataAaMmGg, "240229", rrGiorno(2024, 2, 29), {}},
        CasoGenere{"YyMmDdWindowFirst", Lettura::DataAaMmGg, "700101", rrGiorno(1970, 1, 1), {}},
        CasoGenere{"YyMmDdReadAsDdMmYyIsWrong", Lettura::DataAaMmGg, "150345", {}, u"data"_s},
        CasoGenere{"YyMmDdNotLeap", Lettura::DataAaMmGg, "250229", {}, u"data"_s},
        CasoGenere{"YyMmDdZerosAreNoDate", Lettura::DataAaMmGg, "000000", DbValue(), {}},
        CasoGenere{"YyMmDdBlank", Lettura::DataAaMmGg, "      ", DbValue(), {}},
        // ddmmyyyy.
        CasoGenere{"DdMmYyyy", Lettura::DataGgMmAaaa, "15032026", rrGiorno(2026, 3, 15), {}},
        CasoGenere{"DdMmYyyyLeapDay", Lettura::DataGgMmAaaa, "29022024", rrGiorno(2024, 2, 29), {}},
        CasoGenere{"DdMmYyyyIsNotYyyyMmDd", Lettura::DataGgMmAaaa, "20260315", {}, u"data"_s},
        CasoGenere{"DdMmYyyy31April", Lettura::DataGgMmAaaa, "31042026", {}, u"data"_s},
        CasoGenere{"DdMmYyyySixDigits", Lettura::DataGgMmAaaa, "150326  ", {}, u"data"_s},
        CasoGenere{"DdMmYyyyZerosAreNoDate", Lettura::DataGgMmAaaa, "00000000", DbValue(), {}},
        CasoGenere{"DdMmYyyyBlank", Lettura::DataGgMmAaaa, "        ", DbValue(), {}},
        // dd/mm/yyyy.
        CasoGenere{"Slashes", Lettura::DataBarre, "15/03/2024", rrGiorno(2024, 3, 15), {}},
        CasoGenere{"SlashesShortParts", Lettura::DataBarre, "1/3/2024  ", rrGiorno(2024, 3, 1), {}},
        CasoGenere{"SlashesTwoDigitYear", Lettura::DataBarre, "15/03/70  ", rrGiorno(1970, 3, 15), {}},
        CasoGenere{"Slashes31February", Lettura::DataBarre, "31/02/2024", {}, u"data"_s},
        CasoGenere{"SlashesWrongSeparator", Lettura::DataBarre, "15-03-2024", {}, u"data"_s},
        CasoGenere{"SlashesBlank", Lettura::DataBarre, "          ", DbValue(), {}},
        // Two-digit years alone.
        CasoGenere{"Year69", Lettura::AnnoDueCifre, "69", 2069, {}},
        CasoGenere{"Year70", Lettura::AnnoDueCifre, "70", 1970, {}},
        CasoGenere{"YearNotDigits", Lettura::AnnoDueCifre, "2A", {}, u"anno"_s},
        // Literals.
        CasoGenere{"LiteralMatches", Lettura::Costante, "TEST", {}, {}},
        CasoGenere{"LiteralDiffers", Lettura::Costante, "TEXT", {}, u"\"TEST\""_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// ---- A generic work-order layout ------------------------------------------

// A line with each text placed at its 1-based column, blanks elsewhere.
// Built by hand so that it shares nothing with the reader it checks.
QByteArray rrLinea(std::initializer_list<std::pair<int, const char *>> pezzi)
{
    QByteArray out;
    for (const auto &[col, testo] : pezzi) {
        // The length the line needs to hold this piece: for column 5 and "LOT001" it is 4 + 6 =
        // 10.
        const int fine = col - 1 + int(qstrlen(testo));
        // Pads with blanks only when the line is too short, so pieces may also be given out of
        // order.
        if (out.size() < fine)
            out.append(QByteArray(fine - out.size(), ' '));
        // As many bytes are taken out as are put in, so pieces already placed do not move.
        out.replace(col - 1, int(qstrlen(testo)), testo);
    }
    return out;
}

// For fixed-width layouts inizio is a position counted from 1; the delimited layout below passes a
// field number instead, with width 0. Without a colonna the field can be read by name but is left
// out of colonne().
CampoLettura rrCampo(const char *nome, int inizio, int larghezza, Lettura l = Lettura::Testo,
                     const char *colonna = "")
{
    CampoLettura c;
    c.nome = QString::fromUtf8(nome);
    c.inizio = inizio;
    c.larghezza = larghezza;
    c.lettura = l;
    c.colonna = QString::fromUtf8(colonna);
    return c;
}

// The layout that the TracciatoOrdini tests share. Fields may overlap: finissaggio covers
// positions 19 to 33, and disegno (24 to 27) and colore (28 to 32) are cut out of the same bytes.
Tracciato rrOrdini()
{
    Tracciato t;
    t.nome = u"ordine"_s;
    CampoLettura metri = rrCampo("metri", 48, 7, Lettura::Val, "KQ01_MT_CARICO");
    // The file holds metres in hundredths without a decimal point: "0012345" divided by 100 is
    // 123.45.
    metri.divisore = 100;
    metri.seVuoto = SeVuoto::Zero;
    CampoLettura articolo = rrCampo("articolo", 104, 25, Lettura::Testo, "KQ01_ARTICOLO");
    // The field is 25 bytes wide and mostly padding; without trimming, the blanks would be part of
    // the text.
    articolo.rifila = Rifila::Entrambi;
    t.campi = {rrCampo("bagno", 5, 6, Lettura::Testo, "KQ01_BAGNO"),
               rrCampo("finissaggio", 19, 15, Lettura::Testo, "KQ01_FINISSAG"),
               rrCampo("disegno", 24, 4, Lettura::Testo, "KQ01_DISEGNO"),
               rrCampo("colore", 28, 5, Lettura::Testo, "KQ01_COLORE"),
               metri,
               rrCampo("numero bolla", 59, 6, Lettura::Testo, "KQ01_BOLLAN"),
               rrCampo("data bolla", 65, 6, Lettura::DataGgMmAa, "KQ01_BOLLAD"),
               rrCampo("ordine 1", 71, 6),
               rrCampo("ordine 2", 79, 2),
               rrCampo("peso minimo", 95, 3, Lettura::Valuta, "KQ01_PESO_B"),
               rrCampo("peso massimo", 98, 3, Lettura::Valuta),
               articolo,
               rrCampo("data consegna", 154, 8, Lettura::DataAaaaMmGg, "KQ01_CONSEGNA")};
    return t;
}

// A valid line for rrOrdini. Only metres and delivery date can be changed, and a replacement must
// keep the width of 7 or 8 bytes to fill its field exactly.
QByteArray rrRigaOrdine(const char *metri = "0012345", const char *consegna = "20240401")
{
    // The piece at 162 belongs to no field of the layout: it stands right after the delivery date,
    // which ends at 161, and must not be read into it.
    return rrLinea({{5, "LOT001"}, {19, "FIN12D123C4567Z"}, {48, metri}, {59, "B00042"}, {65, "150324"},
                    {71, "ORD001"}, {79, "AB"}, {95, "080"}, {98, "090"}, {104, "ART1"},
                    {154, consegna}, {162, "COT 50"}});
}

TEST(TracciatoOrdini, ReadsEachFieldAtItsBytes)
{
    const QByteArray riga = rrRigaOrdine();
    // Guards the helper before the reader is judged: the last piece starts at 162 and has six
    // bytes, so the line ends at 167.
    ASSERT_EQ(riga.size(), 167);
    records::ErroreLettura errore;
    const auto v = records::leggiRecord(rrOrdini(), riga, 1, u"ordini.txt"_s, &errore);
    ASSERT_TRUE(v) << errore.messaggio().toStdString();
    EXPECT_EQ(v->valore(u"bagno"_s), DbValue(u"LOT001"_s));
    EXPECT_EQ(v->valore(u"finissaggio"_s), DbValue(u"FIN12D123C4567Z"_s));
    // Position 24 is the sixth byte of "FIN12D123C4567Z", where "D123" begins; "C4567" follows it
    // directly.
    EXPECT_EQ(v->valore(u"disegno"_s), DbValue(u"D123"_s));
    EXPECT_EQ(v->valore(u"colore"_s), DbValue(u"C4567"_s));
    // 123.45 in ten-thousandths.
    EXPECT_EQ(v->valore(u"metri"_s), DbValue(Amount::fromRaw(1234500)));
    EXPECT_EQ(v->valore(u"data bolla"_s), DbValue(QDate(2024, 3, 15)));
    // The order number is kept in two separate places of the line and is whole only when the two
    // texts are joined.
    EXPECT_EQ(v->valore(u"ordine 1"_s).text() + v->valore(u"ordine 2"_s).text(), u"ORD001AB"_s);
    EXPECT_EQ(v->valore(u"peso minimo"_s), DbValue(Amount(80)));
    EXPECT_EQ(v->valore(u"articolo"_s), DbValue(u"ART1"_s));
    EXPECT_EQ(v->valore(u"data consegna"_s), DbValue(QDate(2024, 4, 1)));

    // By target column, for the record writer; fields without one left out.
    const RecordValues colonne = v->colonne();
    EXPECT_EQ(recordValue(colonne, u"KQ01_MT_CARICO"_s), DbValue(Amount::fromRaw(1234500)));
    EXPECT_EQ(recordValue(colonne, u"KQ01_ARTICOLO"_s), DbValue(u"ART1"_s));
    // Ten of the thirteen fields name a column; "ordine 1", "ordine 2" and "peso massimo" do not.
    EXPECT_EQ(colonne.size(), 10);
    // By name, the fields without column too.
    const records::Valori valori = v->valori();
    EXPECT_EQ(valori.size(), 13);
    EXPECT_EQ(valori.value(u"peso massimo"_s), DbValue(Amount(90)));
    // Asking for a name that the layout lacks gives a null value and not a failure.
    EXPECT_TRUE(v->valore(u"nessun campo"_s).isNull());
}

TEST(TracciatoOrdini, AShortLineReadsTheMissingFieldsAsBlank)
{
    // Position 100 is the last byte of "peso massimo", so that field is still whole, while the two
    // fields after it are entirely missing.
    const QByteArray riga = rrRigaOrdine().left(100);
    records::ErroreLettura errore;
    const auto v = records::leggiRecord(rrOrdini(), riga, 1, u"ordini.txt"_s, &errore);
    ASSERT_TRUE(v) << errore.messaggio().toStdString();
    // A missing text field is an empty text, since its blanks are trimmed, whereas a missing date
    // is null.
    EXPECT_EQ(v->valore(u"articolo"_s), DbValue(u""_s));
    EXPECT_TRUE(v->valore(u"data consegna"_s).isNull());
    EXPECT_EQ(v->valore(u"peso massimo"_s), DbValue(Amount(90)));
}

struct CasoGuasto {
    const char *nome;
    // Column counted from 1, as in the layout; the test subtracts 1 for the byte offset.
    int col;
    const char *testo;
    QString messaggio;   // the whole message
};

// Each case spoils one field of an otherwise valid line.
class TracciatoOrdiniGuasto : public testing::TestWithParam<CasoGuasto> {};

TEST_P(TracciatoOrdiniGuasto, NamesFileLinePositionsFieldAndText)
{
    const CasoGuasto &c = GetParam();
    QByteArray riga = rrRigaOrdine();
    // The new text overwrites as many bytes as it has, so the other fields stay in place and the
    // error can only come from this one.
    riga.replace(c.col - 1, int(qstrlen(c.testo)), c.testo);
    records::ErroreLettura errore;
    EXPECT_FALSE(records::leggiRecord(rrOrdini(), riga, 4, u"ordini.txt"_s, &errore));
    // The message is compared as a whole, so a change in its wording, its punctuation or the way
    // positions are shown breaks these cases.
    EXPECT_EQ(errore.messaggio(), c.messaggio);
}

// Each text fills its field to the last byte, including the blank in "8O ", which the message must
// quote as it stands. "0123,45" fails because metres are read with Val, where a comma is not a
// decimal sign.
INSTANTIATE_TEST_SUITE_P(
    Casi, TracciatoOrdiniGuasto,
    testing::Values(
        CasoGuasto{"DeliveryDate", 154, "20261315",
                   uR"(ordini.txt: riga 4, posizioni 154-161 (data consegna): "20261315" non è una data valida)"_s},
        CasoGuasto{"Metres", 48, "12A4567",
                   uR"(ordini.txt: riga 4, posizioni 48-54 (metri): "12A4567" non è un numero)"_s},
        CasoGuasto{"MetresWithComma", 48, "0123,45",
                   uR"(ordini.txt: riga 4, posizioni 48-54 (metri): "0123,45" non è un numero)"_s},
        CasoGuasto{"DeliveryNoteDate", 65, "310224",
                   uR"(ordini.txt: riga 4, posizioni 65-70 (data bolla): "310224" non è una data valida)"_s},
        CasoGuasto{"Weight", 95, "8O ",
                   uR"(ordini.txt: riga 4, posizioni 95-97 (peso minimo): "8O " non è un numero)"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(TracciatoOrdini, TheLoadedLineNumberReachesTheError)
{
    // Four lines with mixed line ends: a good one, a blank one, a good one with 1.00 metres, and
    // one with month 13 in its delivery date.
    const QByteArray file = rrRigaOrdine() + "\r\n\r\n" + rrRigaOrdine("0000100") + "\n" +
                            rrRigaOrdine("0000200", "20261315");   // no line end after the last
    const auto righe = records::dividiRighe(file, records::ProfiloCaricamento::Testo);
    ASSERT_EQ(righe.size(), 4);
    QList<DbValue> metri;  // of the lines read before the error
    records::ErroreLettura errore;
    for (const records::RigaCaricata &r : righe) {
        // Blank lines are skipped by the caller, yet they keep their number. Counting only the
        // lines that were read would call the faulty one 3 instead of 4.
        if (r.testo.isEmpty())
            continue;
        // This call passes the loaded line itself, which brings its own number, so no separate
        // count is needed here.
        const auto v = records::leggiRecord(rrOrdini(), r, u"ordini.txt"_s, &errore);
        // Reading stops at the first error, which keeps errore as that line left it.
        if (!v)
            break;
        metri << v->valore(u"metri"_s);
    }
    // "0012345" and "0000100" in hundredths are 123.45 and 1; the third order adds nothing because
    // it fails.
    EXPECT_EQ(metri, (QList<DbValue>{Amount::fromRaw(1234500), Amount(1)}));
    EXPECT_EQ(errore.messaggio(),
              uR"(ordini.txt: riga 4, posizioni 154-161 (data consegna): "20261315" non è una data valida)"_s);
}

TEST(TracciatoOrdini, AFieldOutsideTheLayoutIsAnError)
{
    Tracciato t = rrOrdini();
    // Positions start at 1, so 0 lies outside any line. The layout's mistake must come back as an
    // error naming the field, even though the line itself is valid.
    t.campi.append(rrCampo("senza posto", 0, 3));
    records::ErroreLettura errore;
    EXPECT_FALSE(records::leggiRecord(t, rrRigaOrdine(), 1, u"ordini.txt"_s, &errore));
    EXPECT_EQ(errore.campo, u"senza posto"_s);
}

TEST(TracciatoOrdini, FieldsAreCutByBytesBeforeDecoding)
{
    // Accented letters are one byte each in the file: the fields after them
    // stay at their positions.
    QByteArray riga = rrRigaOrdine();
    // Overwrites "FIN" with three single bytes that decode to È, à and €. In UTF-8 they would take
    // seven bytes, so cutting after such a conversion would shift the later fields by four.
    riga.replace(19 - 1, 3, "\xC8\xE0\x80");
    records::ErroreLettura errore;
    // The line goes straight to the reader, because the Testo profile of the loader would already
    // have dropped the \xE0.
    const auto v = records::leggiRecord(rrOrdini(), riga, 1, u"ordini.txt"_s, &errore);
    ASSERT_TRUE(v) << errore.messaggio().toStdString();
    EXPECT_EQ(v->valore(u"finissaggio"_s), DbValue(u"Èà€12D123C4567Z"_s));
    EXPECT_EQ(v->valore(u"disegno"_s), DbValue(u"D123"_s));
}

// ---- Record kinds ------------------------------------------------------------

TEST(TipiRecord, EachLineGoesToTheFirstKindWhoseTestItPasses)
{
    Tracciato note;
    note.nome = u"nota"_s;
    // Either prefix is enough for the line to be accepted.
    note.prefissi = {"O", "N"};
    Tracciato testata;
    testata.nome = u"testata"_s;
    testata.prefissi = {"A"};
    // The limit is strict and comes on top of the prefix: "A12345678" has nine bytes and passes,
    // "A1234567" has eight and does not.
    testata.piuLungaDi = 8;
    Tracciato chiusura;
    chiusura.nome = u"chiusura"_s;
    chiusura.prefissi = {"*"};
    Tracciato pezza;
    pezza.nome = u"pezza"_s;
    pezza.prefissi = {"B", "D", "P"};
    // The prefix is looked for at the third byte: "12B456" passes, while "B2" fails because its B
    // stands first and the line ends before position 3.
    pezza.posizione = 3;
    const QList<Tracciato> tipi = {note, testata, chiusura, pezza};

    // The number is the index in tipi, or -1 when no kind accepts the line, as with an empty one.
    struct {
        QByteArray riga;
        int tipo;
    } casi[] = {{"O nota", 0},       {"Nnota", 0},  {"A12345678", 1}, {"A1234567", -1},
                {"*", 2},            {"**fine", 2}, {"12B456", 3},    {"12P", 3},
                {"B2", -1},          {"", -1},      {"X", -1}};
    for (const auto &c : casi)
        EXPECT_EQ(records::riconosci(tipi, c.riga), c.tipo) << c.riga.constData();

    Tracciato lunghi;
    // With no prefixes set, length alone decides: 30 bytes are refused and 31 accepted.
    lunghi.piuLungaDi = 30;
    EXPECT_FALSE(lunghi.accetta(QByteArray(30, 'x')));
    EXPECT_TRUE(lunghi.accetta(QByteArray(31, 'x')));
}

// ---- Delimited records ---------------------------------------------------------

Tracciato rrDelimitato(bool resto)
{
    Tracciato t;
    t.nome = u"riga csv"_s;
    t.separatore = ';';
    // The number of fields a line must have; a line that differs is refused as a whole, before it
    // comes to a single field.
    t.numeroCampi = 4;
    // When true, the last field also takes any further separators, so "a;b" stays one note instead
    // of counting as two fields.
    t.ultimoPrendeResto = resto;
    // Here 3 is the number of the field and the width is 0, since the separators decide where the
    // field ends.
    CampoLettura metri = rrCampo("metri", 3, 0, Lettura::Valuta);
    t.campi = {rrCampo("pezza", 1, 0), rrCampo("articolo", 2, 0), metri, rrCampo("note", 4, 0)};
    return t;
}

struct CasoLetturaDelimitata {
    const char *nome;
    QByteArray riga;
    // Passed to rrDelimitato, so the same line can be tried with and without a last field that
    // takes the rest.
    bool resto;
    QString note;       // the last field when it reads
    QString messaggio;  // the whole message when it does not
};

// The good and the bad lines share one test; an empty messaggio tells them apart.
class Delimitati : public testing::TestWithParam<CasoLetturaDelimitata> {};

TEST_P(Delimitati, SplitsAtTheSeparatorOrNamesWhatIsMissing)
{
    const CasoLetturaDelimitata &c = GetParam();
    records::ErroreLettura errore;
    const auto v = records::leggiRecord(rrDelimitato(c.resto), c.riga, 2, u"d.csv"_s, &errore);
    if (c.messaggio.isEmpty()) {
        ASSERT_TRUE(v) << errore.messaggio().toStdString();
        EXPECT_EQ(v->valore(u"note"_s), DbValue(c.note));
        // Each line that reads has 125 as its third field, so one expected amount serves them all:
        // 125 with four decimals is raw 1250000.
        EXPECT_EQ(v->valore(u"metri"_s), DbValue(Amount::fromRaw(1250000)));
    } else {
        EXPECT_FALSE(v);
        EXPECT_EQ(errore.messaggio(), c.messaggio);
    }
}

// Only too few fields bring the hint about a missing separator; a fifth field gives just the two
// counts. A bad value is located by its bytes in the line, not by field number: in "P1;ART;12x;ok"
// the text "12x" stands at 8 to 10.
INSTANTIATE_TEST_SUITE_P(
    Casi, Delimitati,
    testing::Values(
        CasoLetturaDelimitata{"FourFields", "P1;ART;125;ok", false, u"ok"_s, {}},
        CasoLetturaDelimitata{"EmptyLastField", "P1;ART;125;", false, u""_s, {}},
        CasoLetturaDelimitata{"LastTakesTheRest", "P1;ART;125;a;b", true, u"a;b"_s, {}},
        CasoLetturaDelimitata{"MissingSeparator", "P1;ART;125", false, {},
                       uR"(d.csv: riga 2 (riga csv): "P1;ART;125" ha 3 campi invece di 4: manca il separatore ";")"_s},
        CasoLetturaDelimitata{"MissingSeparatorLastTakesRest", "P1;ART125", true, {},
                       uR"(d.csv: riga 2 (riga csv): "P1;ART125" ha 2 campi invece di 4: manca il separatore ";")"_s},
        CasoLetturaDelimitata{"ExtraField", "P1;ART;125;a;b", false, {},
                       uR"(d.csv: riga 2 (riga csv): "P1;ART;125;a;b" ha 5 campi invece di 4)"_s},
        CasoLetturaDelimitata{"BadNumber", "P1;ART;12x;ok", false, {},
                       uR"(d.csv: riga 2, posizioni 8-10 (metri): "12x" non è un numero)"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(DelimitatiInFondo, ATrailingSeparatorIsDroppedWhereTheFormatSaysSo)
{
    Tracciato t = rrDelimitato(false);
    records::ErroreLettura errore;
    // Without the flag, the closing ";" opens a fifth, empty field, and the line is refused.
    EXPECT_FALSE(records::leggiRecord(t, "P1;ART;125;ok;", 1, u"d.csv"_s, &errore));
    t.separatoreInFondo = true;
    // The same line now counts four fields, and the note is "ok" without the separator.
    const auto v = records::leggiRecord(t, "P1;ART;125;ok;", 1, u"d.csv"_s, &errore);
    ASSERT_TRUE(v) << errore.messaggio().toStdString();
    EXPECT_EQ(v->valore(u"note"_s), DbValue(u"ok"_s));
}

TEST(DelimitatiInFondo, AMissingTabIsNamed)
{
    Tracciato t = rrDelimitato(false);
    t.separatore = '\t';
    records::ErroreLettura errore;
    // Proves first that the tab works as a separator, so the refusal below is due to the blank
    // between ART and 125 and not to the setup.
    ASSERT_TRUE(records::leggiRecord(t, "P1\tART\t125\tok", 1, {}, &errore)) << errore.messaggio().toStdString();
    EXPECT_FALSE(records::leggiRecord(t, "P1\tART 125\tok", 3, {}, &errore));
    // With an empty file name the message starts at "riga 3". The tab is spelled out as a word in
    // the hint, where the character itself could not be seen, but stays as it is in the quoted
    // line.
    EXPECT_EQ(errore.messaggio(),
              u"riga 3 (riga csv): \"P1\tART 125\tok\" ha 3 campi invece di 4: manca il separatore (tabulazione)"_s);
}

} // namespace
} // namespace tz::test
