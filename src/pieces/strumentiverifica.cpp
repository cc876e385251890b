#include "strumentiverifica.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

QStringList righePezzeVerifica()
{
    QStringList righe{u"zerirad     data                metri"_s};
    for (int n = 1; n <= 99; ++n) {
        // The folder is put in front of the name as written (it ends with a separator).
        const QString sezione = QString::number(n);
        const QString data = LeggiIni(LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"Verifica"_s) + u"testzerirad.ini"_s,
                                      sezione, u"data"_s);
        const QString metri = LeggiIni(LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"Verifica"_s) + u"testzerirad.ini"_s,
                                       sezione, u"metri"_s);
        if (trimBlanks(data).isEmpty())
            continue;
        const std::optional<QDateTime> d = regional::parseDateTime(trimBlanks(data));
        const QString giorno = d && d->isValid() ? regional::dateText(d->date()) : data;
        righe << sezione.leftJustified(12, u' ') + giorno + QString(10, u' ') + metri;
    }
    return righe;
}

} // namespace tz
