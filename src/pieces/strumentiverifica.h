#pragma once
// "Report pezze di verifica taratura": for the inspection stations named 1
// to 99, the day and the metres of the last calibration check piece each
// recorded in the shared testzerirad.ini (its folder in zerirad.ini
// [Zerirad] Verifica). Read only.
#include <QStringList>

namespace tz {

// The list's lines: the header, then one line per station with a day. A
// file that is there and cannot be read gives the header alone and a
// message (prompt service) that says so.
QStringList righePezzeVerifica();

} // namespace tz
