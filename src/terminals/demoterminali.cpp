#include "terminals/demoterminali.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "terminals/mobile/pezzepalmare.h"

#include <QDateTime>
#include <QDir>

namespace tz::terminals {

using namespace Qt::StringLiterals;

bool preparaTerminaliDemo(const QString &cartella, const QString &connessione, QString *errore)
{
    const QString tarno = QDir(cartella).filePath(u"TarnoZT.ini"_s);
    QString lettore = LeggiIni(tarno, u"Varie"_s, u"PercoPL"_s).trimmed();
    if (lettore.isEmpty()) {
        // The handhelds join the folder and the file name with nothing between them.
        lettore = QDir(cartella).filePath(u"lettore"_s) + u'/';
        if (!ScriviIni(tarno, u"Varie"_s, u"PercoPL"_s, lettore)) {
            if (errore)
                *errore = u"impossibile scrivere [Varie] PercoPL in "_s + tarno;
            return false;
        }
    }
    QDir dir(lettore);
    if (!dir.exists() && !QDir().mkpath(lettore)) {
        if (errore)
            *errore = u"impossibile creare la cartella "_s + lettore;
        return false;
    }
    if (!dir.entryList({u"*.txt"_s}, QDir::Files).isEmpty())
        return true;
    Query q(connessione);
    if (!q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ01_CLIENTE, KQ02_BAGNO FROM KQ02_PEZZE "
                "LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                "ORDER BY KQ02_NUM_PEZZA LIMIT 6"_s)) {
        if (errore)
            *errore = q.lastError();
        return false;
    }
    QStringList righe;
    while (q.next())
        righe << mobile::rigaPezza(NullInTesto(q.value(0)), NullInTesto(q.value(1)), NullInTesto(q.value(2)),
                                   NullInTesto(q.value(3)));
    const mobile::EsitoFileLettore e =
        mobile::scriviFileLettore(lettore, righe, QDateTime(QDate::currentDate(), QTime(8, 0)));
    if (!e.ok && errore)
        *errore = e.errore;
    return e.ok;
}

} // namespace tz::terminals
