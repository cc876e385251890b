#include "demosemplificate.h"

#include "core/settings.h"
#include "platform/programfolder.h"

#include <QDir>

namespace tz::semplificate {

bool preparaStazioniSemplificateDemo(const QString &cartella, QString *errore)
{
    const QString file = findFileNoCase(cartella, QStringLiteral("tarnobasic.ini"));
    const std::pair<const char *, const char *> chiavi[] = {
        {"0", "Dispo"}, {"1", "Articolo"}, {"2", "Colore"}, {"3", "Peso Kg"}, {"18", "Note"}, {"Peso", "3"},
    };
    for (const auto &[chiave, valore] : chiavi) {
        const QString k = QString::fromLatin1(chiave);
        if (!LeggiIni(file, QStringLiteral("Intestazioni"), k).isEmpty())
            continue;
        if (!ScriviIni(file, QStringLiteral("Intestazioni"), k, QString::fromLatin1(valore))) {
            if (errore)
                *errore = QStringLiteral("%1 non scritto").arg(QDir::toNativeSeparators(file));
            return false;
        }
    }
    return true;
}

} // namespace tz::semplificate
