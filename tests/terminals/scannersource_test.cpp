/*
 * Checks the path from a scanned text to a usable code: the parsing of nine-digit texts into a
 * piece number or a document's year and number, the two rules by which a line edit hands over its
 * content, and the sounds asked for. The parsing tests call plain functions, while the scanner
 * tests listen to the signal a source emits for its field. Neither needs a database or a visible
 * window.
 */
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tz::terminals;
using namespace Qt::StringLiterals;

// A read is nine ASCII digits or no piece at all: nothing cuts, signs or
// converts a text into another piece's number or another document.
TEST(LetturaPalmare, NineAsciiDigitsOrNoPiece)
{
    const QChar nul(u'\0');
    // The first two digits give the year and the other seven the number: 260000123 is 2026 and
    // 123, 000012345 is 2000 and 12345. Year and number are filled or left empty together.
    struct Caso {
        QString testo;
        std::optional<qint64> pezza;
        std::optional<int> anno, numero;
    };
    const Caso casi[] = {
        {u"000012345"_qs, 12345, 2000, 12345},
        {u" 000012345 "_qs, 12345, 2000, 12345},
        {u"260000123"_qs, 260000123, 2026, 123},
        {u"00001234"_qs, {}, {}, {}},
        {u"0000123456"_qs, {}, {}, {}},
        {u""_qs, {}, {}, {}},
        {u"ABCDEFGHI"_qs, {}, {}, {}},
        {u"26000012A"_qs, {}, {}, {}},
        {u"+26000001"_qs, {}, {}, {}},
        {u"-26000001"_qs, {}, {}, {}},
        {u"2600 0001"_qs, {}, {}, {}},
        {u"26000"_qs + nul + u"001"_qs, {}, {}, {}},
        {u"26000"_qs + nul + nul + nul + u"1"_qs, {}, {}, {}},
        {u"260000001"_qs.left(8) + nul, {}, {}, {}},
        {u"２６００００１２３"_qs, {}, {}, {}},   // full-width digits
        {u"٢٦٠٠٠٠١٢٣"_qs, {}, {}, {}},           // Arabic-Indic digits
        {u"26000012٣"_qs, {}, {}, {}},
        {u"0x0000123"_qs, {}, {}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(letturaPalmare(c.testo), c.pezza);
        const std::optional<CodiceDocumento> d = codiceDocumento(c.testo);
        // Stops the test on a mismatch, so the optionals below are dereferenced only when both
        // sides hold a value.
        ASSERT_EQ(d.has_value(), c.anno.has_value());
        if (d) {
            EXPECT_EQ(d->anno, *c.anno);
            EXPECT_EQ(d->numero, *c.numero);
        }
    }
}

TEST(ScannerSource, HandheldRuleTakesTheNinthCharacterAndStartsAgain)
{
    QLineEdit campo;
    ScannerSource s(&campo, RegolaLettura::Palmare9);
    QStringList letti;
    QObject::connect(&s, &ScannerSource::codice, [&](const QString &c) { letti << c; });
    // Thirteen characters: the first nine go out as one code, and 1234 stays to be completed by
    // the next five.
    s.immetti(QStringLiteral("0000000011234"));
    EXPECT_EQ(letti, QStringList{QStringLiteral("000000001")});
    EXPECT_EQ(campo.text(), QStringLiteral("1234"));
    s.immetti(QStringLiteral("56789"));
    EXPECT_EQ(letti.size(), 2);
    EXPECT_EQ(letti.last(), QStringLiteral("123456789"));
    EXPECT_TRUE(campo.text().isEmpty());
}

TEST(ScannerSource, DeskRuleWaitsForEnter)
{
    QLineEdit campo;
    ScannerSource s(&campo, RegolaLettura::Invio);
    QStringList letti;
    QObject::connect(&s, &ScannerSource::codice, [&](const QString &c) { letti << c; });
    campo.setText(QStringLiteral(" 260000123"));
    EXPECT_TRUE(letti.isEmpty());
    emit campo.returnPressed();
    EXPECT_EQ(letti, QStringList{QStringLiteral("260000123")});
    // The code goes out trimmed, while the text as it was read keeps its leading blank.
    EXPECT_EQ(s.ultimoTesto(), QStringLiteral(" 260000123"));
    EXPECT_TRUE(campo.text().isEmpty());
    emit campo.returnPressed(); // an empty Enter is no read
    EXPECT_EQ(letti.size(), 1);
}

TEST(Suoni, RecordedInTests)
{
    SuoniRegistrati r;
    suona(QStringLiteral("OK"));
    suona(QStringLiteral("NO"));
    EXPECT_EQ(r.suonati, (QStringList{QStringLiteral("OK"), QStringLiteral("NO")}));
    EXPECT_TRUE(Suoni::percorso(QStringLiteral("OK")).endsWith(QStringLiteral("SUONI/OK.wav")));
}
