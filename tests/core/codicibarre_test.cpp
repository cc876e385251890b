#include "core/codicibarre.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {

// The characters of the given Windows-1252 (here: Latin-1) codes.
QString codes(std::initializer_list<int> list)
{
    QString s;
    for (int c : list)
        s += QChar(char16_t(c));
    return s;
}

} // namespace

TEST(CodiciBarre, TestoInEsadecimale)
{
    EXPECT_EQ(TestoInEsadecimale(u"Ab-1z"_qs), u"414200315A"_qs);
    EXPECT_EQ(TestoInEsadecimale(u"09 à"_qs), u"30390000"_qs);
    EXPECT_EQ(TestoInEsadecimale(u""_qs), u""_qs);
}

TEST(CodiciBarre, CodiceEan13)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"400638133393", "4absjzeGlllDlfF"},   // check digit 1; pattern A B A A B B
        {"8001234567890", "8abdhkmGruxADxF"},  // the given 0 is replaced by the computed 7
        {"000000000000", "0aaaaaaGccccccF"},   // first digit 0: all six from set A
        {"500000000000", "5abbaabGcccccrF"},   // first digit 5: A B B A A B, check 5
        {"12345678901", ""},                   // 11 digits
        {"12345678901X", ""},                  // not a number
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodiceEan13(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(CodiciBarre, CodiceCoppie)
{
    struct Case { const char *in; int16_t flag; QString out; const char *after; };
    const Case cases[] = {
        {"1234", 0, codes({201, 45, 67, 202}), "1234"},
        {"9495", 0, codes({201, 195, 196, 202}), "9495"},
        {"0099", 0, codes({201, 33, 200, 202}), "0099"},
        {"123", 1, codes({201, 45, 69, 202}), "1236"},
        {"1234", 1, QString(), "12348"},        // check digit added, then odd
        {"12345", 0, QString(), "12345"},
        {"1A", 0, QString(), "1A"},
        {"1A", 1, QString(), "1A"},             // refused before the check digit
        {"", 1, QString(), ""},
    };
    for (const Case &c : cases) {
        QString digits = QString::fromLatin1(c.in);
        EXPECT_EQ(CodiceCoppie(digits, c.flag), c.out) << c.in;
        EXPECT_EQ(digits, QString::fromLatin1(c.after)) << c.in;
    }
    // Start and stop are the Windows-1252 characters 201 "É" and 202 "Ê".
    QString d = u"00"_qs;
    EXPECT_EQ(CodiceCoppie(d, 0), u"É!Ê"_qs);
}
