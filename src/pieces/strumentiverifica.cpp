#include "strumentiverifica.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QDir>

namespace tz {

using namespace Qt::StringLiterals;

QStringList righePezzeVerifica()
{
    QStringList righe{u"zerirad     data                metri"_s};
    // A file that is there and cannot be read is said, zerirad.ini that
    // names the folder or the file itself: the header alone would tell that
    // no station ever recorded a check.
    bool illeggibile = false;
    auto nonLetto = [&](const QString &file) {
        msgBox(u"Pezze di verifica non lette: impossibile leggere "_s
                   + QDir::toNativeSeparators(QString(file).replace(u'\\', u'/')),
               Buttons::Ok, Icon::Warning);
        return righe;
    };
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
    if (illeggibile)
        return nonLetto(pathZeriradIni());
    // The folder is put in front of the name as written (it ends with a separator).
    const QString file = zerirad.value(u"Zerirad"_s, u"Verifica"_s) + u"testzerirad.ini"_s;
    const ProfileFile::Parsed verifiche = LeggiIniTutto(file, &illeggibile);
    if (illeggibile)
        return nonLetto(file);
    for (int n = 1; n <= 99; ++n) {
        const QString sezione = QString::number(n);
        const QString data = verifiche.value(sezione, u"data"_s);
        const QString metri = verifiche.value(sezione, u"metri"_s);
        if (trimBlanks(data).isEmpty())
            continue;
        const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(data));
        const QString giorno = d && d->isValid() ? regional::dateText(d->date()) : data;
        righe << sezione.leftJustified(12, u' ') + giorno + QString(10, u' ') + metri;
    }
    return righe;
}

} // namespace tz
