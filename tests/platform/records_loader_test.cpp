// The loader of customers' files: line ends of every kind, blank lines, a
// last line without line end, the bytes the text profiles drop, the
// carriage-return profile.
#include "platform/records/caricamento.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using records::ProfiloCaricamento;

// A file's bytes, the profile to split them with and the lines expected. The name becomes the
// test's suffix, so it has to be unique and made of letters and digits.
struct CasoCaricamento {
    const char *nome;
    QByteArray contenuto;
    ProfiloCaricamento profilo;
    QList<QByteArray> righe;
};

class Caricamento : public testing::TestWithParam<CasoCaricamento> {};

TEST_P(Caricamento, SplitsTheFileIntoNumberedLines)
{
    const CasoCaricamento &c = GetParam();
    const auto righe = records::dividiRighe(c.contenuto, c.profilo);
    QList<QByteArray> testi;
    for (int i = 0; i < righe.size(); ++i) {
        testi << righe[i].testo;
        // Numbers start at 1 and follow the position in the result, so blank lines take a number
        // too.
        EXPECT_EQ(righe[i].numero, i + 1);
    }
    EXPECT_EQ(testi, c.righe);
}

constexpr auto rlTxt = ProfiloCaricamento::Testo;
constexpr auto rlXml = ProfiloCaricamento::Xml;
constexpr auto rlCr = ProfiloCaricamento::SoloCr;

// "\n\r" ends one line, but in "a1\r\n\rb2" the pair "\r\n" is taken first and the last "\r" ends
// a blank line. In SoloCr a "\n" inside a line is dropped when the file has carriage returns
// ("a\nb\rc\r" gives "ab" and "c"), while a file with none is split at "\n". Xml trims blanks
// after dropping bytes but keeps a leading tab. Literals such as "a\xB0" "b" are split because a
// hex escape would otherwise swallow the following b.
INSTANTIATE_TEST_SUITE_P(
    Casi, Caricamento,
    testing::Values(
        CasoCaricamento{"CrLf", "a1\r\nb2\r\n", rlTxt, {"a1", "b2"}},
        CasoCaricamento{"Lf", "a1\nb2\n", rlTxt, {"a1", "b2"}},
        CasoCaricamento{"rlCr", "a1\rb2\r", rlTxt, {"a1", "b2"}},
        CasoCaricamento{"LfCr", "a1\n\rb2\n\r", rlTxt, {"a1", "b2"}},
        CasoCaricamento{"BlankLineCrLf", "a1\r\n\r\nb2\r\n", rlTxt, {"a1", "", "b2"}},
        CasoCaricamento{"BlankLineLf", "a1\n\nb2\n", rlTxt, {"a1", "", "b2"}},
        CasoCaricamento{"CrLfThenCr", "a1\r\n\rb2", rlTxt, {"a1", "", "b2"}},
        CasoCaricamento{"NoLastLineEnd", "a1\r\nb2", rlTxt, {"a1", "b2"}},
        CasoCaricamento{"OneLineNoLineEnd", "a1", rlTxt, {"a1"}},
        CasoCaricamento{"EmptyFile", "", rlTxt, {}},
        CasoCaricamento{"OnlyALineEnd", "\r\n", rlTxt, {""}},
        CasoCaricamento{"TextDropsHighBytes", "a\xB0" "b\xB1" "c\xE0" "d\xFF" "e\r\n", rlTxt, {"a\xB0" "bcde"}},
        CasoCaricamento{"LineOfDroppedBytesOnly", "a\r\n\xE0", rlTxt, {"a", ""}},
        CasoCaricamento{"TextKeepsBlanks", "  a  \r\n", rlTxt, {"  a  "}},
        CasoCaricamento{"XmlTrimsAfterDropping", "  <a>\xE0 x</a> \xE8 \n\t<b/>\n", rlXml, {"<a> x</a>", "\t<b/>"}},
        CasoCaricamento{"XmlNoLastLineEnd", "<a/>\r\n  <b/>  ", rlXml, {"<a/>", "<b/>"}},
        CasoCaricamento{"CrProfileKeepsHighBytes", "a\xE0" "b\rc\xFF\r", rlCr, {"a\xE0" "b", "c\xFF"}},
        CasoCaricamento{"CrProfileCrLf", "a1\r\nb2\r\n", rlCr, {"a1", "b2"}},
        CasoCaricamento{"CrProfileIgnoresStrayLf", "a\nb\rc\r", rlCr, {"ab", "c"}},
        CasoCaricamento{"CrProfileLfCrIsOneLineEnd", "a\n\rb\n\r", rlCr, {"a", "b"}},
        CasoCaricamento{"CrProfileBlankLine", "a\r\rb\r", rlCr, {"a", "", "b"}},
        CasoCaricamento{"CrProfileNoLastLineEnd", "a\rb", rlCr, {"a", "b"}},
        CasoCaricamento{"CrProfileDoesNotTrim", "  a  \r", rlCr, {"  a  "}},
        CasoCaricamento{"CrProfileReadsLfFiles", "a1\nb2\n\nc3", rlCr, {"a1", "b2", "", "c3"}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(CaricamentoFile, ReadsTheFileAndNumbersItsRowsWithSevenDigits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString percorso = dir.filePath(u"ordini.txt"_s);
    // Twelve lines with a line end and one without make thirteen rows.
    QByteArray dati;
    for (int i = 1; i <= 12; ++i)
        dati += "riga " + QByteArray::number(i) + "\r\n";
    dati += "ultima senza a capo";
    {
        // The inner block destroys the QFile, which flushes and closes it, before caricaFile opens
        // the same path.
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QString errore;
    const auto righe = records::caricaFile(percorso, ProfiloCaricamento::Testo, &errore);
    ASSERT_TRUE(righe) << errore.toStdString();
    ASSERT_EQ(righe->size(), 13);
    EXPECT_EQ(righe->at(0).numeroTesto(), u"0000001"_s);
    // Index 11 is the twelfth row: the number counts from 1 and is padded with zeros to seven
    // digits.
    EXPECT_EQ(righe->at(11).numeroTesto(), u"0000012"_s);
    EXPECT_EQ(righe->at(11).testo, QByteArray("riga 12"));
    EXPECT_EQ(righe->at(12).testo, QByteArray("ultima senza a capo"));
}

TEST(CaricamentoFile, AnUnreadableFileIsNamed)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"manca.txt"_s);
    QString errore;
    // The file was never created in the new directory. The result must be empty, and the message
    // must contain the full path.
    EXPECT_FALSE(records::caricaFile(percorso, ProfiloCaricamento::Testo, &errore));
    EXPECT_TRUE(errore.contains(percorso)) << errore.toStdString();
}

TEST(CaricamentoFile, DecodesLinesFromWindows1252)
{
    // The profile matters here: SoloCr keeps high bytes, whereas Testo would drop the \xE0 of the
    // second line before it could be decoded.
    const auto righe = records::dividiRighe("\x80 prezzo\r\ncitt\xE0", ProfiloCaricamento::SoloCr);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].decodificata(), u"€ prezzo"_s);
    EXPECT_EQ(righe[1].decodificata(), u"città"_s);
}

} // namespace
} // namespace tz::test
