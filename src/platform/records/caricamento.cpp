#include "platform/records/caricamento.h"

#include "platform/cp1252.h"

#include <QFile>

namespace tz::records {

using namespace Qt::StringLiterals;

QString RigaCaricata::numeroTesto() const
{
    return u"%1"_s.arg(numero, 7, 10, QChar(u'0'));
}

QString RigaCaricata::decodificata() const
{
    return cp1252::decode(testo);
}

namespace {

QByteArray carTrim(const QByteArray &t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == ' ')
        ++b;
    while (e > b && t[e - 1] == ' ')
        --e;
    return t.mid(b, e - b);
}

} // namespace

QList<RigaCaricata> dividiRighe(QByteArrayView contenuto, ProfiloCaricamento profilo)
{
    QList<RigaCaricata> out;
    const bool soloCr = profilo == ProfiloCaricamento::SoloCr;
    // A file without carriage returns is a line-feed file even in the
    // carriage-return profile.
    const bool lfFinisce = !soloCr || !contenuto.contains('\r');
    QByteArray riga;
    bool aperta = false;   // bytes (or nothing) since the last line end
    auto chiudi = [&] {
        RigaCaricata r;
        r.numero = int(out.size()) + 1;
        r.testo = profilo == ProfiloCaricamento::Xml ? carTrim(riga) : riga;
        out.append(r);
        riga.clear();
        aperta = false;
    };
    const qsizetype n = contenuto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(contenuto[i]);
        if (soloCr) {
            if (b == '\r') {
                chiudi();
            } else if (b == '\n') {
                if (lfFinisce)
                    chiudi();
            } else {
                riga += char(b);
                aperta = true;
            }
            continue;
        }
        if (b == '\r' || b == '\n') {
            chiudi();
            const char altro = b == '\r' ? '\n' : '\r';
            if (i + 1 < n && contenuto[i + 1] == altro)
                ++i;
        } else if (b < 177) {
            riga += char(b);
            aperta = true;
        } else {
            aperta = true;   // a dropped byte still makes the line exist
        }
    }
    if (aperta)
        chiudi();
    return out;
}

std::optional<QList<RigaCaricata>> caricaFile(const QString &percorso, ProfiloCaricamento profilo,
                                              QString *errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = u"Impossibile leggere il file %1: %2"_s.arg(percorso, f.errorString());
        return std::nullopt;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (errore)
            *errore = u"Errore nella lettura del file %1: %2"_s.arg(percorso, f.errorString());
        return std::nullopt;
    }
    return dividiRighe(dati, profilo);
}

} // namespace tz::records
