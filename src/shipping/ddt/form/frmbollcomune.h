#pragma once
// What the files of the delivery-note form (FrmBoll: frmboll.cpp and the
// files of its jobs beside it) share: the settings it reads as it goes
// (Zerirad.ini, TarnoZT.ini) and whether destinations come from their own
// register.
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/form/gestionebolle.h"

#include <QString>
#include <optional>

namespace tz {

inline QString fbZerirad(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathZeriradIni(), sezione, chiave);
}
inline QString fbTarno(const QString &sezione, const QString &chiave)
{
    return LeggiIni(pathTarnoIni(), sezione, chiave);
}
// The folder and name prefix of the notes' portal copies ([Portale] DDT);
// nullopt when zerirad.ini stands but cannot be read: no prefix is then
// known, and the copy is named nowhere, never in the program folder, where
// a file of that name would be offered, attached and mailed as the note's.
inline std::optional<QString> fbPrefissoPortale()
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return zerirad.value(QStringLiteral("Portale"), QStringLiteral("DDT"));
}
// The portal copy of a note deleted or renumbered goes with it. A
// zerirad.ini that stands but cannot be read names no copy: it stays, and
// would be offered for the next note given that number, so it is said.
inline void fbScartaPdfPortale(const QString &numero, const QString &anno)
{
    const std::optional<QString> prefisso = fbPrefissoPortale();
    if (!prefisso) {
        msgBox(QStringLiteral("Impossibile leggere zerirad.ini ([Portale] DDT): il PDF per il portale della bolla "
                              "%1/%2 non è stato eliminato.")
                   .arg(numero.trimmed(), anno.trimmed()),
               Buttons::Ok, Icon::Warning);
        return;
    }
    bolle::scartaPdfPortale(*prefisso, numero, anno);
}
// Whether destinations come from their own register ([Varie] Destina not
// blank); nullopt when zerirad.ini stands but cannot be read:
// taken as no register, a register's code would be read as a customer of
// the accounting package.
inline QString fbRegistroIlleggibile()
{
    return QStringLiteral("Impossibile leggere zerirad.ini ([Varie] Destina): non si sa se la destinazione è un "
                          "codice del registro delle destinazioni o un cliente.");
}
inline std::optional<bool> fbRegistroDestinazioniLetto()
{
    bool illeggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return std::nullopt;
    return !zerirad.value(QStringLiteral("Varie"), QStringLiteral("Destina")).trimmed().isEmpty();
}

} // namespace tz
