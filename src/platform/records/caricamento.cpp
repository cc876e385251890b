#include "platform/records/caricamento.h"

#include "platform/cp1252.h"
#include "platform/db/filedatabase.h"
#include "platform/filewrite.h"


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
    const char *dati = contenuto.data();
    const qsizetype n = contenuto.size();
    auto aggiungi = [&](QByteArray riga) {
        RigaCaricata r;
        r.numero = int(out.size()) + 1;
        r.testo = profilo == ProfiloCaricamento::Xml ? carTrim(riga) : std::move(riga);
        out.append(std::move(r));
    };
    // The bytes of a line: those the profile keeps.
    auto taglia = [&](qsizetype da, qsizetype a) {
        bool tutti = true;
        for (qsizetype i = da; i < a && tutti; ++i)
            tutti = soloCr ? dati[i] != '\n' : static_cast<unsigned char>(dati[i]) < 177;
        if (tutti)
            return QByteArray(dati + da, a - da);
        QByteArray riga;
        riga.reserve(a - da);
        for (qsizetype i = da; i < a; ++i) {
            const unsigned char b = static_cast<unsigned char>(dati[i]);
            if (soloCr ? b != '\n' : b < 177)
                riga.append(char(b));
        }
        return riga;
    };
    qsizetype inizio = 0;
    qsizetype i = 0;
    while (i < n) {
        const char b = dati[i];
        const bool fine = b == '\r' || (b == '\n' && lfFinisce);
        if (!fine) {
            ++i;
            continue;
        }
        aggiungi(taglia(inizio, i));
        ++i;
        // In the text profiles the other byte of a CR LF or LF CR pair
        // belongs to the same line end (in the carriage-return profile a
        // line feed is ignored anyway).
        if (!soloCr && i < n && (dati[i] == '\r' || dati[i] == '\n') && dati[i] != b)
            ++i;
        inizio = i;
    }
    if (inizio < n) {
        // A last line without line end; in the carriage-return profile
        // line feeds alone after the last line end open no line.
        QByteArray ultima = taglia(inizio, n);
        if (!soloCr || !ultima.isEmpty())
            aggiungi(std::move(ultima));
    }
    // Only a last line that no line end follows can end with the file's last byte.
    if (n > 0 && dati[n - 1] == '\x1a' && !out.isEmpty() && out.last().testo.endsWith('\x1a'))
        out.last().fineDos = true;
    return out;
}

std::optional<QList<RigaCaricata>> caricaFile(const QString &percorso, ProfiloCaricamento profilo,
                                              QString *errore)
{
    // Opening it would drop the database's locks (platform/db/filedatabase.h).
    if (eFileDatabase(percorso)) {
        if (errore)
            *errore = u"Impossibile leggere il file: "_s + testoFileDatabase(percorso);
        return std::nullopt;
    }
    QString motivo;
    bool aperto = false;
    const std::optional<QByteArray> dati = leggiFileIntero(percorso, &motivo, &aperto);
    if (!dati) {
        if (errore)
            *errore = (aperto ? u"Errore nella lettura del file %1: %2"_s : u"Impossibile leggere il file %1: %2"_s)
                          .arg(percorso, motivo);
        return std::nullopt;
    }
    return dividiRighe(*dati, profilo);
}

} // namespace tz::records
