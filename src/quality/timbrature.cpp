#include "timbrature.h"

#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tz {

using namespace Qt::StringLiterals;

std::optional<QString> BadgeOperatoreLetto(const QString &operatore, const QString &connection)
{
    // The operator as the login found him: the code without the blanks
    // typed after it, as stored or with the one blank an importer leaves.
    const QString codice = codiceDigitato(operatore);
    const std::optional<DbValue> badge =
        RitornoChecked(u"SELECT KQ06_BADGE AS Ritorno FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 IN (?, ?) "
                       "ORDER BY KQ06_OPERATORE_KQ02"_s,
                       {codice, codice + u' '}, connection);
    if (!badge)
        return std::nullopt;
    return (u"000000"_s + NullInTesto(*badge).trimmed()).right(5);
}

QString BadgeOperatore(const QString &operatore, const QString &connection)
{
    return BadgeOperatoreLetto(operatore, connection).value_or(u"00000"_s);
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
        // Only a lock another station holds is "busy": one that cannot be
        // made (a full disk, a folder without rights) says so.
        if (errore)
            *errore = blocco.error() == QLockFile::LockFailedError
                          ? u"file delle presenze occupato da un'altra postazione"_s
                          : u"impossibile creare il file di blocco %1"_s.arg(percorso + u".lock"_s);
        return false;
    }
    // Not through ScritturaFile: the attendance file is appended to where it
    // lies. An outside program reads it (and may empty it after reading); a
    // new file renamed over it would drop what that program did meanwhile.
    // Whole records or none instead: every step below is checked, and a
    // record cut short is cut back off before the refusal is reported.
    QFile f(percorso);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    auto rifiuta = [&](const QString &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    qint64 prima = f.size();
    // A record left cut by a power failure or an older version ends without
    // its line end: it is taken off, so this record starts its own line.
    // Only a tail shorter than a record is taken for one; a longer one is
    // someone else's line and is closed with a line end instead.
    QByteArray davanti;
    if (prima > 0) {
        const qint64 coda = std::min<qint64>(prima, riga.size());
        QByteArray fine;
        if (f.seek(prima - coda))
            fine = f.read(coda);
        if (fine.size() != coda)
            return rifiuta(f.errorString());
        if (!fine.endsWith('\n')) {
            const qsizetype a = fine.lastIndexOf('\n');
            if (a >= 0 || coda == prima) {
                const qint64 taglio = a >= 0 ? prima - coda + a + 1 : 0;
                if (!f.resize(taglio))
                    return rifiuta(u"record incompleto in fondo al file non tolto ("_s + f.errorString() + u")"_s);
                prima = taglio;
            } else {
                davanti = "\r\n";
            }
        }
    }
    const QByteArray dati = davanti + riga;
    // Unbuffered: each write reports its own failure; one cut short (the
    // disk full half way) is written on, and the next write gives the reason.
    qsizetype scritti = 0;
    QString motivo;
    while (scritti < dati.size()) {
        const qint64 n = f.write(dati.constData() + scritti, dati.size() - scritti);
        if (n <= 0) {
            motivo = f.errorString();
            break;
        }
        scritti += n;
    }
    // On the disk, and the file as long as it should be: a share reports a
    // full disk here at the latest.
    if (motivo.isEmpty() && ::fsync(f.handle()) != 0 && errno != EINVAL && errno != EROFS)
        motivo = QString::fromLocal8Bit(std::strerror(errno));
    if (motivo.isEmpty() && f.size() != prima + dati.size())
        motivo = u"lunghezza del file dopo la scrittura errata"_s;
    if (motivo.isEmpty())
        return true;
    // No half record for the reader to trip over, nor for the next record
    // to be glued to.
    if (!f.resize(prima) || f.size() != prima)
        return rifiuta(motivo + u"; record incompleto non tolto dal file ("_s + f.errorString() + u")"_s);
    return rifiuta(motivo);
}

} // namespace tz
