#include "terminals/rfid/lettorerfid.h"

#include "core/convert.h"
#include "core/settings.h"
#include "core/sqlzt.h"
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

QStringList comandoLettore()
{
    const QString comando = LeggiIni(pathTarnoIni(), u"RFID"_s, u"Lettore"_s).trimmed();
    if (!comando.isEmpty())
        return QProcess::splitCommand(comando);
    return {programFile(u"RFID_TSSHUR120_Reader/HUR120-Reader.exe"_s)};
}

QString fileLettureRFID()
{
    return programFile(u"RFID-LETTURE.ini"_s);
}

namespace {

std::optional<QString> rfidCampo(const QString &colonna, const QString &tabella, const QString &chiave,
                                 const DbValue &valore, const QString &conn)
{
    const auto v = RitornoChecked(u"SELECT "_s + colonna + u" AS Ritorno FROM "_s + tabella + u" WHERE "_s + chiave +
                                      u" = ?"_s,
                                  {valore}, conn);
    if (!v)
        return std::nullopt;
    return NullInTesto(*v).trimmed();
}

} // namespace

LetturaRFID leggiRFID(const QString &connessione)
{
    LetturaRFID l;
    const QString risultato = fileLettureRFID();
    if (QFile::exists(risultato) && !QFile::remove(risultato)) {
        l.messaggio = u"Impossibile eliminare la lettura precedente "_s + risultato;
        return l;
    }
    QStringList comando = comandoLettore();
    const QString programma = comando.isEmpty() ? QString() : comando.takeFirst();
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
    l.epc = LeggiIni(risultato, u"RFID"_s, u"EPC"_s);
    l.usr = LeggiIni(risultato, u"RFID"_s, u"USR"_s);
    if (const qint64 n = numeroPezzaRFID(l.epc))
        l.pezza = n;
    if (const qint64 n = numeroPezzaRFID(l.usr))
        l.pezza = n;
    if (l.pezza == 0) {
        l.ok = true;
        return l;
    }
    const auto errore = [&] {
        l.messaggio = u"Errore nella lettura della pezza letta"_s;
        return l;
    };
    const auto dispo = rfidCampo(u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, l.pezza, connessione);
    if (!dispo)
        return errore();
    l.ok = true;
    if (dispo->isEmpty())
        return l;
    const auto bagno = rfidCampo(u"KQ02_BAGNO"_s, u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, l.pezza, connessione);
    // The work order by its code as the piece's row holds it, blanks
    // included (an importer may leave one after it, on the work order and
    // its pieces alike): the shown code is trimmed, and a trimmed column
    // would read the whole work-order table at every read.
    const auto registrata = RitornoChecked(u"SELECT KQ02_COD_NUMERO_KQ01 AS Ritorno FROM KQ02_PEZZE "
                                           "WHERE KQ02_NUM_PEZZA = ?"_s,
                                           {l.pezza}, connessione);
    if (!registrata) {
        l.ok = false;
        return errore();
    }
    const QString chiaveDispo = u"KQ01_COD_NUMERO_KQ02"_s;
    const auto art = rfidCampo(u"KQ01_ARTICOLO"_s, u"KQ01_SCHEDE"_s, chiaveDispo, *registrata, connessione);
    const auto dis = rfidCampo(u"KQ01_DISEGNO"_s, u"KQ01_SCHEDE"_s, chiaveDispo, *registrata, connessione);
    const auto col = rfidCampo(u"KQ01_COLORE"_s, u"KQ01_SCHEDE"_s, chiaveDispo, *registrata, connessione);
    if (!bagno || !art || !dis || !col) {
        l.ok = false;
        return errore();
    }
    l.dispo = *dispo;
    l.bagno = *bagno;
    l.articolo = *art;
    l.disegno = *dis;
    l.variante = *col;
    return l;
}

} // namespace tz::terminals::rfid
