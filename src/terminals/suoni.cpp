#include "terminals/suoni.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace tz::terminals {

namespace {
Suoni *g_suoni = nullptr;
}

QString Suoni::percorso(const QString &nome)
{
    return QDir(programFolder()).filePath(QStringLiteral("SUONI/") + nome + QStringLiteral(".wav"));
}

Suoni &Suoni::current()
{
    static SuoniScheda scheda;
    return g_suoni ? *g_suoni : scheda;
}

void Suoni::setCurrent(Suoni *s) { g_suoni = s; }

void SuoniScheda::suona(const QString &nome)
{
    const QString f = percorso(nome);
    if (!QFileInfo::exists(f))
        return;
    // One effect per name, kept: a new read plays while the last one ends.
    static QHash<QString, QSoundEffect *> effetti;
    QSoundEffect *&e = effetti[f];
    if (!e) {
        e = new QSoundEffect;
        e->setSource(QUrl::fromLocalFile(f));
    }
    e->play();
}

} // namespace tz::terminals
