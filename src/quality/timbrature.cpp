#include "timbrature.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QLockFile>

namespace tz {

using namespace Qt::StringLiterals;

QString BadgeOperatore(const QString &operatore, const QString &connection)
{
    const QString badge = NullInTesto(Ritorno(
        u"SELECT KQ06_BADGE AS Ritorno FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {operatore}, connection));
    return (u"000000"_s + badge.trimmed()).right(5);
}

QString RecordTimbratura(const QString &verso, const QString &badge, const QDateTime &quando)
{
    const QString b = badge.trimmed();
    return u"ABC"_s + (b.size() >= 10 ? b.right(10) : b.rightJustified(10, u'0')) + verso.trimmed() + u"0000"_s
           + quando.toString(u"ddMMyyHHmm"_s) + u"\r\n"_s;
}

bool ScriviTimbratura(const QString &verso, const QString &, const QString &badge, const QString &percorso,
                      QString *errore, const QDateTime &quando)
{
    const QByteArray riga = cp1252::encode(RecordTimbratura(verso, badge, quando));
    // Two stations clocking in at once on a shared folder: each append
    // waits for the other, so records never interleave and a cut-back
    // after a failed write never removes the other's record.
    QLockFile blocco(percorso + u".lock"_s);
    blocco.setStaleLockTime(30000);
    if (!blocco.tryLock(5000)) {
        if (errore)
            *errore = u"file delle presenze occupato da un'altra postazione"_s;
        return false;
    }
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    const qint64 prima = f.size();
    if (f.write(riga) != riga.size() || !f.flush()) {
        if (errore)
            *errore = f.errorString();
        f.resize(prima); // no half record for the reader to trip over
        return false;
    }
    return true;
}

} // namespace tz
