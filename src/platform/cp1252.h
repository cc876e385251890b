#pragma once
// Windows-1252, the 8-bit code page of the settings files and of the text
// files the workstations exchange. Our own table, so the result does not
// depend on which codecs the platform happens to ship.
//
// Decoding never fails: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as Windows itself decodes them, so every byte sequence survives a
// decode and encode unchanged. Encoding turns every character the code page
// cannot hold into "?" (one per character, a surrogate pair included).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tz::cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// The character a byte stands for.
char16_t toUnicode(unsigned char byte);
// True when the character has a byte of its own in the code page.
bool canEncode(char32_t ch);

} // namespace tz::cp1252
