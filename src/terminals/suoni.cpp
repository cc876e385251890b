/*
 * Finds and plays a sound file by name, and also builds the four sounds as WAV data. A request
 * goes to the service current() returns: the one installed with setCurrent(), else a built-in
 * SuoniScheda. The data side stands apart from playback: toniSuono() turns a name into tones and
 * wavToni() turns tones into the bytes of a file.
 */
#include "terminals/suoni.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>
#include <cmath>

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
    // The reference points into the hash: a path not seen before gets a null entry, which the
    // lines below fill in place.
    QSoundEffect *&e = effetti[f];
    if (!e) {
        e = new QSoundEffect;
        e->setSource(QUrl::fromLocalFile(f));
    }
    e->play();
}

QByteArray wavToni(const QList<Tono> &toni)
{
    constexpr int frequenza = 22050;
    QByteArray campioni;
    for (const Tono &t : toni) {
        const int n = frequenza * t.millisecondi / 1000;
        // A 120 ms tone has 2646 samples and fades over min(661, 110) = 110 of them; very short
        // tones fade over a quarter of their length.
        const int sfuma = std::min(n / 4, frequenza / 200); // 5 ms
        for (int i = 0; i < n; ++i) {
            double v = 0;
            // A pause still writes its samples, all zero, so it keeps its length: 70 ms is 1543
            // samples.
            if (t.hz > 0) {
                const double inviluppo = sfuma > 0 ? std::min({1.0, double(i) / sfuma, double(n - 1 - i) / sfuma}) : 1.0;
                v = 0.6 * inviluppo * std::sin(2 * M_PI * t.hz * i / frequenza);
            }
            const qint16 c = qint16(std::lround(v * 32767));
            char b[2];
            qToLittleEndian<qint16>(c, b);
            campioni.append(b, 2);
        }
    }
    QByteArray w;
    auto u32 = [&w](quint32 x) {
        char b[4];
        qToLittleEndian<quint32>(x, b);
        w.append(b, 4);
    };
    auto u16 = [&w](quint16 x) {
        char b[2];
        qToLittleEndian<quint16>(x, b);
        w.append(b, 2);
    };
    w.append("RIFF");
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    u32(quint32(36 + campioni.size()));
    w.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(frequenza);
    u32(frequenza * 2);
    u16(2);
    u16(16);
    w.append("data");
    u32(quint32(campioni.size()));
    w.append(campioni);
    return w;
}

QList<Tono> toniSuono(const QString &nome)
{
    if (nome == u"OK")
        return {{1760, 120}};
    if (nome == u"NO")
        return {{220, 450}};
    if (nome == u"RILETTO")
        return {{988, 90}, {0, 70}, {988, 90}};
    if (nome == u"ERRORE")
        return {{1319, 150}, {988, 150}, {659, 300}};
    return {};
}

} // namespace tz::terminals
