// The import samples of the demo folder: for every customer layout an
// option of the form reads, its sample case (the test case named
// "esempio", else its first case) becomes a file under import/<layout>/,
// with the files the layout finds beside it; the settings keys the samples
// need are added to the demo's zerirad.ini when it lacks them.
#include "app/demoimport.h"

#include "core/settings.h"
#include "exchange/coppie.h"
#include "exchange/import/registro.h"
#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

QByteArray demoImportLeggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QString> demoImportParametri(const QString &percorso)
{
    QMap<QString, QString> p;
    for (const QByteArray &riga : demoImportLeggi(percorso).split('\n')) {
        const QString r = QString::fromUtf8(riga).remove(u'\r');
        const qsizetype uguale = r.indexOf(u'=');
        if (uguale > 0)
            p.insert(r.left(uguale).trimmed(), r.mid(uguale + 1));
    }
    return p;
}

QByteArray demoImportInput(const QString &dir, const QMap<QString, QString> &p)
{
    if (QFile::exists(dir + u"/input.txt"_s))
        return demoImportLeggi(dir + u"/input.txt"_s);
    const QByteArray fine = p.value(u"fine"_s) == u"LF"_s ? QByteArray("\n") : QByteArray("\r\n");
    QByteArray coppie = demoImportLeggi(dir + u"/input.coppie"_s);
    if (coppie.endsWith('\n'))
        coppie.chop(1);
    QByteArray contenuto;
    for (QByteArray riga : coppie.split('\n')) {
        if (riga.endsWith('\r'))
            riga.chop(1);
        contenuto += test::rigaDaTesto(riga) + fine;
    }
    return contenuto;
}

// The keys of a case's settings file added to the demo's, where missing.
void demoImportImpostazioni(const QString &ini, const QString &destinazione)
{
    if (!QFile::exists(ini))
        return;
    QString sezione;
    for (const QByteArray &riga : demoImportLeggi(ini).split('\n')) {
        const QString r = QString::fromUtf8(riga).trimmed();
        if (r.startsWith(u'[') && r.endsWith(u']')) {
            sezione = r.mid(1, r.size() - 2);
            continue;
        }
        const qsizetype uguale = r.indexOf(u'=');
        if (uguale <= 0 || sezione.isEmpty())
            continue;
        const QString chiave = r.left(uguale).trimmed();
        if (LeggiIni(destinazione, sezione, chiave).isEmpty())
            ScriviIni(destinazione, sezione, chiave, r.mid(uguale + 1).trimmed());
    }
}

// One case's input file under import/<formato>/, with its files beside it
// and the settings it needs; 1 when written.
int demoImportCaso(const QString &cartella, const QString &formato, const QString &dir)
{
    const QMap<QString, QString> p = demoImportParametri(dir + u"/params.ini"_s);
    if (p.contains(u"base"_s) || (!QFile::exists(dir + u"/input.txt"_s) && !QFile::exists(dir + u"/input.coppie"_s)))
        return 0;
    const QString uscita = cartella + u"/import/"_s + formato;
    QDir().mkpath(uscita);
    if (!scriviFile(uscita + u'/' + p.value(u"nomefile"_s, u"ordini.txt"_s), demoImportInput(dir, p)))
        return 0;
    const QDir accanto(dir + u"/accanto"_s);
    for (const QString &f : accanto.entryList(QDir::Files))
        if (!copiaFile(accanto.filePath(f), uscita + u'/' + f))
            return 0;
    demoImportImpostazioni(dir + u"/zerirad.ini"_s, cartella + u"/zerirad.ini"_s);
    demoImportImpostazioni(dir + u"/TarnoZT.ini"_s, cartella + u"/TarnoZT.ini"_s);
    // A code table the layout reads from the program folder.
    if (QFile::exists(dir + u"/pelvanto.ini"_s) && !QFile::exists(cartella + u"/pelvanto.ini"_s))
        copiaFile(dir + u"/pelvanto.ini"_s, cartella + u"/pelvanto.ini"_s);
    return 1;
}

// Whether one of the form's options reads the layout: the older layouts
// kept for the tests (no option of their own) get no sample folder, so
// that every folder under import/ names a layout the form can import.
bool demoImportOfferto(const QString &formato)
{
    for (const importazione::VoceFormato &v : importazione::registroFormati())
        if (formato == QLatin1StringView(v.chiave))
            return v.opzione >= 0;
    return false;
}

} // namespace

int preparaImportDemo(const QString &cartella, const QString &radiceCasi)
{
    const QDir radice(radiceCasi);
    int scritti = 0;
    for (const QString &formato : radice.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!demoImportOfferto(formato))
            continue;
        const QDir dirFormato(radice.filePath(formato));
        QStringList casi = dirFormato.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (casi.isEmpty())
            continue;
        // The sample case, and the cases marked "demo=S" (another kind of
        // file of the same layout).
        QStringList scelti = {casi.contains(u"esempio"_s) ? u"esempio"_s : casi.first()};
        for (const QString &caso : std::as_const(casi))
            if (!scelti.contains(caso)
                && demoImportParametri(dirFormato.filePath(caso) + u"/params.ini"_s).value(u"demo"_s) == u"S"_s)
                scelti.append(caso);
        for (const QString &caso : std::as_const(scelti))
            scritti += demoImportCaso(cartella, formato, dirFormato.filePath(caso));
    }
    // The customer databases are not part of the demo: their keys stand
    // empty, to be pointed at a database through ODBC (see the README).
    const QString zerirad = cartella + u"/zerirad.ini"_s;
    for (const char *chiave : {"Vantora", "Conn20"})
        if (LeggiIni(zerirad, u"EXP"_s, QString::fromLatin1(chiave)).isEmpty())
            ScriviIni(zerirad, u"EXP"_s, QString::fromLatin1(chiave), QString());
    return scritti;
}

} // namespace tz
