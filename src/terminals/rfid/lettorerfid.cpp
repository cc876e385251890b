#include "terminals/rfid/lettorerfid.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tz::terminals::rfid {

using namespace Qt::StringLiterals;

qint64 numeroPezzaRFID(const QString &valore)
{
    int i = 0;
    while (i < valore.size() && (valore[i] == u' ' || valore[i] == u'\t'))
        ++i;
    qint64 n = 0;
    int cifre = 0;
    for (; i < valore.size() && valore[i] >= u'0' && valore[i] <= u'9'; ++i) {
        n = n * 10 + (valore[i].unicode() - u'0');
        if (++cifre > 12 && n > 100000000)
            return 0; // far beyond the range: stop before it overflows
    }
    return n > 1000000 && n < 100000000 ? n : 0;
}

QStringList comandoLettore(QString *errore)
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        if (errore)
            *errore = u"Impossibile leggere "_s + pathTarnoIni() + u", che indica il lettore RFID"_s;
        return {};
    }
    const QString comando = tarno.value(u"RFID"_s, u"Lettore"_s).trimmed();
    if (!comando.isEmpty())
        return QProcess::splitCommand(comando);
    return {programFile(u"RFID_TSSHUR120_Reader/HUR120-Reader.exe"_s)};
}

QString fileLettureRFID()
{
    return programFile(u"RFID-LETTURE.ini"_s);
}

LetturaRFID leggiRFID(const QString &connessione)
{
    LetturaRFID l;
    const QString risultato = fileLettureRFID();
    if (QFile::exists(risultato) && !QFile::remove(risultato)) {
        l.messaggio = u"Impossibile eliminare la lettura precedente "_s + risultato;
        return l;
    }
    QStringList comando = comandoLettore(&l.messaggio);
    if (comando.isEmpty()) {
        if (l.messaggio.isEmpty())
            l.messaggio = u"Lettore RFID non indicato ([RFID] Lettore di TarnoZT.ini)"_s;
        return l;
    }
    const QString programma = comando.takeFirst();
    const ProgramRun run =
        ShellService::current().runProgram(programma, comando, programFolder(), kAttesaLettoreMs);
    if (run.outcome == ProgramRun::NotStarted) {
        l.messaggio = u"Lettore RFID non avviato ("_s + run.error + u")"_s;
        return l;
    }
    if (run.outcome == ProgramRun::TimedOut) {
        l.messaggio = u"Il lettore RFID non ha risposto ("_s + run.error + u")"_s;
        return l;
    }
    if (!QFile::exists(risultato)) {
        l.messaggio = u"Nessun tag letto"_s;
        return l;
    }
    // A result the station cannot read (no right to it, a folder of that
    // name) is no reading: taken for empty keys it would show a tag that
    // holds no piece.
    bool illeggibile = false;
    const ProfileFile::Parsed letture = LeggiIniTutto(risultato, &illeggibile);
    if (illeggibile) {
        l.messaggio = u"Impossibile leggere il risultato del lettore RFID "_s + risultato;
        return l;
    }
    l.epc = letture.value(u"RFID"_s, u"EPC"_s);
    l.usr = letture.value(u"RFID"_s, u"USR"_s);
    if (const qint64 n = numeroPezzaRFID(l.epc))
        l.pezza = n;
    if (const qint64 n = numeroPezzaRFID(l.usr))
        l.pezza = n;
    if (l.pezza == 0) {
        l.ok = true;
        return l;
    }
    // The piece and its work order in one read, so that a piece moved
    // meanwhile never shows one work order's code with another's article.
    // The work order found by either spelling of the code, the piece's or
    // with the blank an importer leaves after it (on the work order, on
    // its pieces, or on one of the two); of one kept under both spellings
    // (two work orders) the one the piece's code names, never the twin's
    // article.
    Query q(connessione);
    if (!q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_BAGNO, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE "
                "FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                    + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" WHERE KQ02_NUM_PEZZA = ? ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                {DbValue(l.pezza)})) {
        l.messaggio = u"Errore nella lettura della pezza letta"_s;
        return l;
    }
    l.ok = true;
    if (!q.next())
        return l;
    l.dispo = NullInTesto(q.value(0)).trimmed();
    if (l.dispo.isEmpty())
        return l;
    l.bagno = NullInTesto(q.value(1)).trimmed();
    l.articolo = NullInTesto(q.value(2)).trimmed();
    l.disegno = NullInTesto(q.value(3)).trimmed();
    l.variante = NullInTesto(q.value(4)).trimmed();
    return l;
}

} // namespace tz::terminals::rfid
