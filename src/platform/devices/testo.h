#pragma once
// Small text rules shared by the devices: the classic Trim (blanks only, a
// CR stays and counts), the value of a reading, and framing of what a port
// has received.
#include "platform/amount.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QSerialPort;

namespace tz::devices {

// Blanks (and only blanks) dropped at both ends, as the station's length
// tests of device answers count control characters.
QString taglioSpazi(const QString &s);

// The value of a text with "." or "," as the decimal mark, four decimals:
// digits, at most one decimal mark and a sign before them, blanks at the
// ends only. nullopt for anything else (an exponent as in "6e5", blanks or
// letters inside), when it is longer than LunghezzaMassimaValore or beyond
// the amount's range. Empty text is nullopt too.
std::optional<Amount> valoreLettura(const QString &s);
// The same, 0 for anything that is not a number (the value of a settings or
// form text).
Amount valoreOZero(const QString &s);
// Plain text with a decimal comma, no thousands, no trailing zeros (12,5; 12).
QString testoSemplice(Amount v);

// The longest frame a counter or a scale sends (their answers are a few
// tens of characters); a longer one is line noise or a device gone wrong.
inline constexpr qsizetype LunghezzaMassimaFrame = 64;
// The longest text a reading's value can be.
inline constexpr qsizetype LunghezzaMassimaValore = 32;

// From what has arrived: the last complete frame ending in CR (CR included),
// and the bytes after it, the start of a frame still arriving. Earlier
// complete frames are dropped: only the newest reading counts. A last frame
// longer than LunghezzaMassimaFrame is no frame: `frame` is empty and
// `troppoLungo` says why, so the reader counts it as an answer it refused.
struct Taglio {
    std::optional<QByteArray> frame;
    QByteArray resto;
    bool troppoLungo = false;
};
Taglio ultimoFrame(const QByteArray &ricevuto);

// Applies "baud,parity,data,stop" (for example "9600,n,8,1") to a port.
// Every setting the port refuses is skipped: a pseudo-terminal refuses some,
// and a real device works with what it accepts.
void applicaImpostazioniPorta(QSerialPort &porta, const QString &impostazioni);

inline constexpr char STX = '\x02';
inline constexpr char ETX = '\x03';
inline constexpr char CR = '\r';
inline constexpr char LF = '\n';

} // namespace tz::devices
