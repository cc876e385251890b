#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tz::terminals;

TEST(LetturaPalmare, NineTrimmedCharactersMakeAPieceNumber)
{
    struct Caso { const char *testo; std::optional<qint64> atteso; } casi[] = {
        {"000012345", 12345}, {" 000012345 ", 12345}, {"00001234", std::nullopt},
        {"0000123456", std::nullopt}, {"ABCDEFGHI", 0}, {"", std::nullopt},
    };
    for (const auto &c : casi)
        EXPECT_EQ(letturaPalmare(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST(CodiceDocumento, TwoYearDigitsAndSevenDigits)
{
    auto c = codiceDocumento(QStringLiteral("260000123"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->anno, 2026);
    EXPECT_EQ(c->numero, 123);
    for (const char *t : {"26000012", "2600001234", "26000012A", ""})
        EXPECT_FALSE(codiceDocumento(QString::fromLatin1(t))) << t;
}

TEST(ScannerSource, HandheldRuleTakesTheNinthCharacterAndStartsAgain)
{
    QLineEdit campo;
    ScannerSource s(&campo, RegolaLettura::Palmare9);
    QStringList letti;
    QObject::connect(&s, &ScannerSource::codice, [&](const QString &c) { letti << c; });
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
