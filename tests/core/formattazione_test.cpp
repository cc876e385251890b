/*
 * Checks the formatting helpers behind fixed-width lines, exports and printed figures: cleaning
 * text, padding and cutting fields, writing amounts, converting units and searching in text. Most
 * tests compare a table of calls with the exact characters expected, blanks included, since the
 * width of a field matters as much as its content. Decimals are written with a comma, and text
 * positions count from 1. Several helpers cap the padding or the text they handle, and those
 * limits are tested too. ImportoVirgola and AccodaCampoFisso change the caller's variable, so
 * their tests look at it after the call.
 */
#include "core/formattazione.h"

#include "support/qtprint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace tz;

namespace {

using tz::test::amt;

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// PulisciTesto puts a blank in place of each character it refuses, then trims: in "Città & Co"
// both "à" and "&" become blanks, which with the two already there makes four. Of the neighbouring
// codes, "(" and "}" pass while "'" and "~" do not. PulisciTestoTilde marks refused characters
// with "~" but keeps accents and the euro sign.
TEST(Formattazione, CleaningAndReplacing)
{
    using Fn = std::function<QString(const QString &)>;
    // One function type lets a single table drive all these helpers.
    struct Case { const char *name; Fn fn; QString in; QString out; };
    // In AcapoInSpazi a carriage return takes the next character with it, whatever it is, and
    // three blanks replace the pair; that is why "A\rB" loses its B. AcapoInBlank gives one blank
    // for each of the two characters instead. PulisciPerCsv keeps apostrophes, and
    // PulisciPerCsvSql blanks them too. TogliDoppioni splits at blanks and semicolons, keeps the
    // first of equal words and joins them with single blanks.
    const Case cases[] = {
        {"PulisciTesto accents and &", PulisciTesto, u"  Città & Co  "_qs, u"Citt    Co"_qs},
        {"PulisciTesto limits", PulisciTesto, u"(}~!'"_qs, u"(}"_qs},
        {"PulisciTesto outside code page", PulisciTesto, u"a\u4e2db"_qs, u"a b"_qs},
        {"PulisciTestoTilde tab", PulisciTestoTilde, u" a\tb "_qs, u"a~b"_qs},
        {"PulisciTestoTilde keeps accents and euro", PulisciTestoTilde, u"Città €"_qs, u"Città €"_qs},
        {"PulisciTestoTilde 255 and outside", PulisciTestoTilde, u"\u00ff\u4e2d"_qs, u"~~"_qs},
        {"TogliSpazi", TogliSpazi, u" a b  c "_qs, u"abc"_qs},
        {"TogliApici", TogliApici, u"l'a'"_qs, u"la"_qs},
        {"RaddoppiaApici", RaddoppiaApici, u"l'anno"_qs, u"l''anno"_qs},
        {"RaddoppiaApici only apostrophes", RaddoppiaApici, u"''"_qs, u"''''"_qs},
        {"ApiciInInterrogativi", ApiciInInterrogativi, u"l'a'"_qs, u"l?a?"_qs},
        {"AcapoInSpazi CRLF", AcapoInSpazi, u"A"_qs + CRLF + u"B"_qs, u"A   B"_qs},
        {"AcapoInSpazi CR eats next", AcapoInSpazi, u"A\rB"_qs, u"A   "_qs},
        {"AcapoInSpazi CR at end", AcapoInSpazi, u"A\r"_qs, u"A   "_qs},
        {"AcapoInSpazi lone LF, a multi-line box's line end", AcapoInSpazi, u"A\nB"_qs, u"A   B"_qs},
        {"AcapoInBlank", AcapoInBlank, u"A"_qs + CRLF + u"B"_qs, u"A  B"_qs},
        {"PulisciPerCsv", PulisciPerCsv, u"a;b\r\nc'"_qs, u"a b  c'"_qs},
        {"PulisciPerCsvSql", PulisciPerCsvSql, u"a;b\r\nc'"_qs, u"a b  c "_qs},
        {"TogliDoppioni", TogliDoppioni, u"12 34;12  56 34"_qs, u"12 34 56"_qs},
        {"TogliDoppioni case counts", TogliDoppioni, u";a A a;"_qs, u"a A"_qs},
        {"TogliDoppioni empty", TogliDoppioni, u" ; "_qs, u""_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.name;
}

TEST(Formattazione, TogliDoppioniHasNoWordLimit)
{
    QStringList words;
    // The words run from 0 to 599 and then from 0 to 99 again, so exactly the last hundred are
    // repeats.
    for (int i = 0; i < 700; ++i)
        words << QString::number(i % 600);
    QStringList expected = words.mid(0, 600);
    EXPECT_EQ(TogliDoppioni(words.join(u' ')), expected.join(u' '));
}

TEST(Formattazione, AnsiCodes)
{
    EXPECT_EQ(codiceAnsi(u'A'), 65);
    EXPECT_EQ(codiceAnsi(QChar(0x20AC)), 128); // euro
    EXPECT_EQ(codiceAnsi(QChar(0x00E0)), 224); // à
    EXPECT_EQ(codiceAnsi(QChar(0x4E2D)), -1);
    EXPECT_EQ(carattereAnsi(128), QChar(0x20AC));
    // Windows-1252 assigns no character to 0x81, so the code maps to the character of the same
    // number.
    EXPECT_EQ(carattereAnsi(0x81), QChar(0x81));
    // Every byte must survive the way there and back; two codes sharing one character would fail
    // here.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(codiceAnsi(carattereAnsi(code)), code) << code;
}

// Text that is too long is cut at its right end, but a zero-filled number that is too long gives
// empty text, so no wrong figure is written. The sign is dropped: -42 in five places is 00042. The
// comma takes a place, so 12,5 in six gets two zeros. The lowest int gives empty text even at
// width 20, as its absolute value does not fit 32 bits. At most 119 zeros are added.
TEST(Formattazione, FixedWidthFields)
{
    // The rows hold finished results, so functions with different parameters can share one table.
    struct Case { const char *name; QString got; QString want; };
    const Case cases[] = {
        {"CampoFisso pads", CampoFisso(u" abc "_qs, 5), u"abc  "_qs},
        {"CampoFisso cuts", CampoFisso(u"abcdef"_qs, 3), u"abc"_qs},
        {"CampoFisso width 0", CampoFisso(u"abc"_qs, 0), u""_qs},
        {"CampoFisso negative width", CampoFisso(u"abc"_qs, -1), u""_qs},
        {"CampoFissoPulito", CampoFissoPulito(u" a\tb "_qs, 4), u"a~b "_qs},
        {"AllineaDestra pads", AllineaDestra(u"abc"_qs, 5), u"  abc"_qs},
        {"AllineaDestra cuts", AllineaDestra(u"abcdef"_qs, 4), u"abcd"_qs},
        {"AllineaDestra trims", AllineaDestra(u" ab "_qs, 3), u" ab"_qs},
        {"ZeriSinistra", ZeriSinistra(42, 5), u"00042"_qs},
        {"ZeriSinistra negative", ZeriSinistra(-42, 5), u"00042"_qs},
        {"ZeriSinistra too long", ZeriSinistra(123456, 5), u""_qs},
        {"ZeriSinistra exact", ZeriSinistra(42, 2), u"42"_qs},
        {"ZeriSinistra min int", ZeriSinistra(INT32_MIN, 20), u""_qs},
        {"ZeriSinistra 119 zeros", ZeriSinistra(7, 200), QString(119, u'0') + u"7"_qs},
        {"ZeriSinistraTesto", ZeriSinistraTesto(DbValue(u" 12 "_qs), 5), u"00012"_qs},
        {"ZeriSinistraTesto number", ZeriSinistraTesto(DbValue(12), 4), u"0012"_qs},
        {"ZeriSinistraTesto null", ZeriSinistraTesto(DbValue(), 3), u"000"_qs},
        {"ZeriSinistraTesto too long", ZeriSinistraTesto(DbValue(u"abcd"_qs), 3), u""_qs},
        {"ZeriSinistraValuta", ZeriSinistraValuta(amt("12.5"), 6), u"0012,5"_qs},
        {"ZeriSinistraValuta negative", ZeriSinistraValuta(amt("-3"), 3), u"003"_qs},
        {"ZeriSinistraValuta too long", ZeriSinistraValuta(amt("1234.5"), 5), u""_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;

    // The cap is on the blanks added, 250, and not on the length: one letter gives 251 characters,
    // while a text of 300 stays whole.
    QString wide = CampoFisso(u"x"_qs, 300);
    EXPECT_EQ(wide.size(), 251);
    EXPECT_EQ(wide, u"x"_qs + QString(250, u' '));
    EXPECT_EQ(CampoFisso(QString(300, u'y'), 300).size(), 300);
}

// Appending a fixed field gives what CampoFisso gives, after what the line
// already holds, for cut, padded, blank-only and capped fields.
TEST(Formattazione, AccodaCampoFissoComeCampoFisso)
{
    const struct {
        QString testo;
        int larghezza;
    } casi[] = {
        {u" abc "_qs, 5}, {u"abcdef"_qs, 3}, {u"abc"_qs, 0}, {u"abc"_qs, -1}, {u""_qs, 4}, {u"    "_qs, 2},
        {u"\ta b\t"_qs, 6}, {u"àè"_qs, 1}, {u"x"_qs, 300}, {QString(260, u'y'), 300},
    };
    for (const auto &c : casi) {
        // The text already in the line shows that the field is appended and replaces nothing.
        QString riga = u"AB"_qs;
        AccodaCampoFisso(riga, c.testo, c.larghezza);
        EXPECT_EQ(riga, u"AB"_qs + CampoFisso(c.testo, c.larghezza)) << c.testo.toStdString() << " " << c.larghezza;
    }
}

// NumeroFormattato writes thousands points and NumeroDecimali does not, so the same width can suit
// only one of them: 1.234,50 takes eight places and turns into asterisks in seven, where 1234,50
// just fits. With no decimals 1234.5 becomes 1235, since halves go away from zero.
TEST(Formattazione, Numbers)
{
    struct Case { const char *value; int width; int decimals; const char *formatted; const char *plain; };
    const Case cases[] = {
        {"1234.5", 10, 2, "  1.234,50", "   1234,50"},
        {"1234.5", 5, 2, "*****", "*****"},
        {"1234.5", 7, 2, "*******", "1234,50"},
        {"1234.5", 12, 7, "  1.234,5000", "   1234,5000"}, // four decimals for 4 and above
        {"1234.5", 12, -1, "  1.234,5000", "   1234,5000"}, // and for negatives
        {"1234.5", 8, 0, "   1.235", "    1235"},
        {"0.125", 6, 2, "  0,13", "  0,13"},    // a pattern rounds halves away from zero
        {"-0.125", 6, 2, " -0,13", " -0,13"},
        {"-1234567", 10, 0, "-1.234.567", "  -1234567"},
        {"0.4", 3, 0, "  0", "  0"},
        {"123", 0, 0, "", ""},
        {"-1", 1, 0, "*", "*"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NumeroFormattato(amt(c.value), c.width, c.decimals), QString::fromLatin1(c.formatted))
            << c.value << " " << c.width << " " << c.decimals;
        EXPECT_EQ(NumeroDecimali(amt(c.value), c.width, c.decimals), QString::fromLatin1(c.plain).rightJustified(std::min(c.width, 50)))
            << c.value << " " << c.width << " " << c.decimals;
    }
    EXPECT_EQ(NumeroFormattato(amt("1"), 60, 0), QString(50, u' ') + u"1"_qs); // 50 blanks at most
}

// The width covers only the whole part; the comma and two decimals come on top, so width 5 gives
// eight characters. A longer number keeps its right end: 123456,78 at width 2 leaves 56,78. Unlike
// the pattern formats above, halves go to the even cent, and the rounded amount is written back to
// the caller.
TEST(Formattazione, ImportoVirgolaRoundsTheCallersAmount)
{
    struct Case { const char *in; int width; const char *out; const char *after; };
    const Case cases[] = {
        {"12.345", 5, "   12,34", "12.34"},  // half to even
        {"12.355", 5, "   12,36", "12.36"},
        {"7", 3, "  7,00", "7"},
        {"12.5", 3, " 12,50", "12.5"},
        {"0.25", 2, " 0,25", "0.25"},
        {"-5", 3, " -5,00", "-5"},
        {"123456.78", 2, "56,78", "123456.78"},
        {"1", 20, "          1,00", "1"},    // ten blanks at most
    };
    for (const Case &c : cases) {
        // Needs to be a variable of its own, as the call rounds it in place.
        Amount v = amt(c.in);
        EXPECT_EQ(ImportoVirgola(v, c.width), QString::fromLatin1(c.out)) << c.in;
        EXPECT_EQ(v, amt(c.after)) << c.in;
    }
}

TEST(Formattazione, CountsHoursAndMonths)
{
    EXPECT_EQ(PuntiMigliaia(1234567), u"1.234.567"_qs);
    EXPECT_EQ(PuntiMigliaia(123), u"123"_qs);
    EXPECT_EQ(PuntiMigliaia(0), u"0"_qs);
    EXPECT_EQ(PuntiMigliaia(-123), u"-.123"_qs);
    EXPECT_EQ(PuntiMigliaia(-1234), u"-1.234"_qs);

    struct Case { int32_t minutes; const char *text; };
    // Negative minutes count as none. 125 is 2 hours and 5 minutes, and the hours carry thousands
    // points: 60000 / 60 = 1000.
    const Case hours[] = {{0, "0:00"}, {-5, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {60000, "1.000:00"}};
    for (const Case &c : hours)
        EXPECT_EQ(MinutiInOre(c.minutes), QString::fromLatin1(c.text)) << c.minutes;

    // The letters follow the Italian alphabet, which has no J or K, so month 10 is L. A month
    // outside 1 to 12, or one with decimals, gives empty text.
    const QString letters = u"ABCDEFGHILMN"_qs;
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(LetteraMese(Amount(m)), QString(letters[m - 1])) << m;
    EXPECT_EQ(LetteraMese(Amount(10)), u"L"_qs);
    EXPECT_EQ(LetteraMese(Amount(13)), u""_qs);
    EXPECT_EQ(LetteraMese(Amount(0)), u""_qs);
    EXPECT_EQ(LetteraMese(amt("1.5")), u""_qs);
}

// CmInPollici reports unreadable text as no value, while the other two conversions turn it into
// "0". Trailing zeros are not written: 2,54 cm gives "1".
TEST(Formattazione, Units)
{
    EXPECT_EQ(CmInPollici(u"100"_qs), std::optional<QString>(u"39,37"_qs));
    EXPECT_EQ(CmInPollici(u"2,54"_qs), std::optional<QString>(u"1"_qs));
    EXPECT_EQ(CmInPollici(u"abc"_qs), std::nullopt);
    EXPECT_EQ(CmInPollici(u""_qs), std::nullopt);

    struct Case { DbValue in; const char *yards; const char *pounds; };
    // The expected yards come from dividing by 0.914, so 91.4 m is exactly 100; pounds come from
    // multiplying by 2.205.
    const Case cases[] = {
        {DbValue(u"100"_qs), "109,41", "220,5"},
        {DbValue(u"10"_qs), "10,94", "22,05"},
        {DbValue(u"abc"_qs), "0", "0"},
        {DbValue(), "0", "0"},
        {DbValue(amt("91.4")), "100", "201,54"}, // 201.537 -> 201.54
        {DbValue(u"1,5"_qs), "1,64", "3,31"},    // 1.6411 and 3.3075 -> 3.31
        {DbValue(amt("-10")), "-10,94", "-22,05"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MetriInYarde(c.in), QString::fromUtf8(c.yards)) << c.in.debugString().toStdString();
        EXPECT_EQ(KgInLibbre(c.in), QString::fromUtf8(c.pounds)) << c.in.debugString().toStdString();
    }
    // Rounded once: 0.0137 m is 0.014989 yd, which a first rounding to four
    // decimals would turn into the half 0.0150 and then into 0.02.
    EXPECT_EQ(MetriInYarde(DbValue(amt("0.0137"))), u"0,01"_qs);
}

TEST(Formattazione, Searching)
{
    const QString line = u"AAAA BBBB CCCC"_qs;
    // The search runs backwards from start + width to start and gives the last blank in that
    // stretch. From 1 with width 8 it goes from 9 down to the blank at 5.
    EXPECT_EQ(PosizioneSpazio(line, 1, 8), 5);
    // The text ends before position 21, so nothing has to be broken and start + width itself is
    // returned.
    EXPECT_EQ(PosizioneSpazio(line, 1, 20), 21);
    EXPECT_EQ(PosizioneSpazio(line, 1, 13), 10);
    EXPECT_EQ(PosizioneSpazio(line, 6, 4), 10);
    EXPECT_EQ(PosizioneSpazio(line, 6, 3), 5);   // no blank in 6..9
    // Without a blank the result is start - 1, here 0.
    EXPECT_EQ(PosizioneSpazio(u"AAAAAAAAAA"_qs, 1, 5), 0);
    EXPECT_EQ(PosizioneSpazio(u"AAAAAAAAAA"_qs, -3, 5), -4); // never reads before position 1

    const QString conn = u"Provider=SQLOLEDB;DATABASE=Prod;UID=x"_qs;
    // The value begins after the equals sign, without leading blanks, and must end with the given
    // terminator; a key at the very end with no ";" gives empty text. The key's case counts.
    // Values of up to 99 characters are returned, longer ones are not.
    EXPECT_EQ(ValoreDopoChiave(conn, u"DATABASE"_qs, u";"_qs), u"Prod"_qs);
    EXPECT_EQ(ValoreDopoChiave(conn, u"Database"_qs, u";"_qs), u""_qs);
    EXPECT_EQ(ValoreDopoChiave(u"Provider=X;DATABASE=Prod"_qs, u"DATABASE"_qs, u";"_qs), u""_qs);
    EXPECT_EQ(ValoreDopoChiave(u"K= v ;"_qs, u"K"_qs, u";"_qs), u"v "_qs);
    EXPECT_EQ(ValoreDopoChiave(u"K="_qs + QString(100, u'x') + u";"_qs, u"K"_qs, u";"_qs), u""_qs);
    EXPECT_EQ(ValoreDopoChiave(u"K="_qs + QString(99, u'x') + u";"_qs, u"K"_qs, u";"_qs), QString(99, u'x'));

    EXPECT_EQ(RimpiazzaPrima(u"A-B-C"_qs, u"-"_qs, u"+"_qs), u"A+B-C"_qs);
    // When nothing matches the result is empty, not the original text, so a caller must keep its
    // own copy.
    EXPECT_EQ(RimpiazzaPrima(u"A-B-C"_qs, u"x"_qs, u"+"_qs), u""_qs);
    // Trailing blanks are dropped from the result.
    EXPECT_EQ(RimpiazzaPrima(u"aXb  "_qs, u"X"_qs, u""_qs), u"ab"_qs);
    // At most 300 characters after the replaced part are kept.
    EXPECT_EQ(RimpiazzaPrima(u"a-"_qs + QString(400, u'z'), u"-"_qs, u"+"_qs), u"a+"_qs + QString(300, u'z'));
}

TEST(Formattazione, EsisteFile)
{
    QTemporaryDir dir;
    QString file = dir.filePath(u"a.txt"_qs);
    QFile f(file);
    // Opening for writing creates the empty file that the checks below need; the temporary folder
    // removes it at the end.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(EsisteFile(file));
    // A folder counts as existing too, not just a file.
    EXPECT_TRUE(EsisteFile(dir.path()));
    EXPECT_FALSE(EsisteFile(dir.filePath(u"missing.txt"_qs)));
    EXPECT_FALSE(EsisteFile(u""_qs));
}
