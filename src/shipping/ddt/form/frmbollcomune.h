#pragma once
// What the files of the delivery-note form (FrmBoll: frmboll.cpp and the
// files of its jobs beside it) share: the settings it reads as it goes
// (Zerirad.ini, TarnoZT.ini) and whether destinations come from their own
// register.
#include "core/settings.h"

#include <QString>

namespace tz {

inline QString fbZerirad(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathZeriradIni(), sezione, chiave);
}
inline QString fbTarno(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathTarnoIni(), sezione, chiave);
}
inline bool fbRegistroDestinazioni()
{
    return !fbZerirad(QStringLiteral("Varie"), QStringLiteral("Destina")).trimmed().isEmpty();
}

} // namespace tz
