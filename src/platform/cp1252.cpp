#include "cp1252.h"

#include <array>

namespace tz::cp1252 {

namespace {

// Characters of the bytes 0x80..0x9F; an undefined byte maps to itself.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char kReplacement = '?';

// The byte of a character, or -1 when the code page has none.
int byteOf(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return char16_t(byte);
}

bool canEncode(char32_t ch)
{
    return byteOf(ch) >= 0;
}

QString decode(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray encode(QStringView text)
{
    // Written through the buffer, not appended a byte at a time: the
    // station encodes its whole recovery file at every Enter.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            d[n++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c)) {
            // A character beyond the basic plane is never in the code page;
            // it still takes a single "?".
            if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
                ++i;
            d[n++] = kReplacement;
            continue;
        }
        const int b = QChar::isLowSurrogate(c) ? -1 : byteOf(c);
        d[n++] = b >= 0 ? char(b) : kReplacement;
    }
    out.truncate(n);
    return out;
}

} // namespace tz::cp1252
