/*
 * Seals short secrets for settings files with a per-user key and opens them again. Both directions
 * meet in the key file: sealing creates it when absent, while opening only reads it, so looking at
 * a value never leaves a new key behind. One internal function tries to open a stored value, and
 * the public questions about that value are answered from its result. The folder override is
 * shared, changeable state and is kept under a mutex.
 */
#include "segreto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace tz::mail {

namespace {

// Marks the sealed form. With another prefix, values already stored would no longer be recognised,
// and svela would hand back their sealed text as the password.
constexpr auto Prefisso = "tzs1:";
// A settings value reads back cut to 255 characters.
constexpr int MaxMemorizzato = 255;

QMutex &mutexCartella()
{
    static QMutex m;
    return m;
}

// Returned by reference, so callers hold mutexCartella() while they use it.
QString &cartellaImposta()
{
    static QString c;
    return c;
}

// sodium_init() gives 1 when already initialised and a negative number on failure. The result is
// kept for the life of the process, so a failure is not retried.
bool segretoSodioPronto()
{
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

std::optional<QByteArray> leggiChiaveDa(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray k = f.readAll();
    // A file of another length counts as no key, which also covers one cut short.
    if (k.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return k;
}

// The key, made when there is none. The new key is written to a private
// temporary file and then linked under its final name, which fails when
// another process made one meanwhile: that one wins, and every process
// ends up with the same key.
std::optional<QByteArray> chiave(QString *errore)
{
    const QString percorso = percorsoChiave();
    // With 25 ms after each failed read, a broken key file ends in an error after about half a
    // second. It is not replaced: a new key would make everything sealed with the old one
    // unreadable.
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        if (QFile::exists(percorso)) {
            ::chmod(QFile::encodeName(percorso).constData(), 0600);
            if (auto k = leggiChiaveDa(percorso))
                return k;
            // Another process may be between its link and our read; a
            // file that stays short is broken.
            QThread::msleep(25);
            continue;
        }
        const QString cartella = QFileInfo(percorso).absolutePath();
        if (!QDir().mkpath(cartella)) {
            if (errore)
                *errore = QStringLiteral("Impossibile creare la cartella %1").arg(cartella);
            return std::nullopt;
        }
        ::chmod(QFile::encodeName(cartella).constData(), 0700);
        QByteArray k(crypto_secretbox_KEYBYTES, '\0');
        randombytes_buf(k.data(), size_t(k.size()));
        // The temporary file sits in the same folder because a hard link cannot cross file
        // systems. mkstemp() writes the real name into tmpl, which link() and unlink() then use.
        QByteArray tmpl = QFile::encodeName(percorso) + ".XXXXXX";
        const int fd = ::mkstemp(tmpl.data());
        if (fd < 0)
            break;
        ::fchmod(fd, 0600);
        const bool scritto = ::write(fd, k.constData(), size_t(k.size())) == k.size() && ::fsync(fd) == 0;
        ::close(fd);
        // Linked only after a full write and flush, so the final name does not appear on a partial
        // key. When link() loses the race, the next round reads the winner's key.
        const bool collegato = scritto && ::link(tmpl.constData(), QFile::encodeName(percorso).constData()) == 0;
        ::unlink(tmpl.constData());
        if (collegato)
            return k;
    }
    if (errore)
        *errore = QStringLiteral("Chiave di installazione non leggibile: %1").arg(percorso);
    return std::nullopt;
}

std::optional<QString> apri(const QString &memorizzato)
{
    if (!memorizzato.startsWith(QLatin1String(Prefisso)) || !segretoSodioPronto())
        return std::nullopt;
    const auto dec = QByteArray::fromBase64Encoding(memorizzato.mid(int(strlen(Prefisso))).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // A nonce of 24 bytes and a tag of 16 are the least a sealed value holds; the subtraction
    // below would go negative without this check.
    if (!dec || dec.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const std::optional<QByteArray> k = leggiChiaveDa(percorsoChiave());
    if (!k)
        return std::nullopt;
    const QByteArray &d = *dec;
    QByteArray chiaro(d.size() - qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES), '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(d.constData());
    const auto *box = nonce + crypto_secretbox_NONCEBYTES;
    // The tag is verified as part of opening, so a wrong key or a changed byte fails instead of
    // giving garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(chiaro.data()), box,
                                   (unsigned long long)(d.size() - qsizetype(crypto_secretbox_NONCEBYTES)), nonce,
                                   reinterpret_cast<const unsigned char *>(k->constData()))
        != 0)
        return std::nullopt;
    const QString r = QString::fromUtf8(chiaro);
    sodium_memzero(chiaro.data(), size_t(chiaro.size()));
    return r;
}

} // namespace

// The mutex is not recursive: calling this, or percorsoChiave(), while holding it would deadlock.
QString cartellaUtente()
{
    {
        QMutexLocker l(&mutexCartella());
        if (!cartellaImposta().isEmpty())
            return cartellaImposta();
    }
    const QString env = qEnvironmentVariable("TARNOZT_CONFIG_DIR");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tarnozt");
}

void setCartellaUtente(const QString &dir)
{
    QMutexLocker l(&mutexCartella());
    cartellaImposta() = dir;
}

QString percorsoChiave()
{
    return cartellaUtente() + QStringLiteral("/installazione.key");
}

QString proteggi(const QString &chiaro, QString *errore)
{
    if (chiaro.isEmpty())
        return {};
    if (!segretoSodioPronto()) {
        if (errore)
            *errore = QStringLiteral("Libreria di cifratura non disponibile");
        return {};
    }
    const std::optional<QByteArray> k = chiave(errore);
    if (!k)
        return {};
    QByteArray testo = chiaro.toUtf8();
    // Laid out as nonce, tag, sealed text. An 8-byte password gives 48 bytes, so 64 characters of
    // base64 and 69 with the prefix.
    QByteArray out(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + testo.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    // The cipher needs a new nonce for each text under one key; sealing the same text twice
    // therefore gives different values.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(testo.constData()),
                          (unsigned long long)testo.size(), nonce,
                          reinterpret_cast<const unsigned char *>(k->constData()));
    sodium_memzero(testo.data(), size_t(testo.size()));
    const QString r = QLatin1String(Prefisso) + QString::fromLatin1(out.toBase64());
    // A value cut on reading back would no longer open, so it is refused here. The longest text
    // that fits is 146 bytes of UTF-8: 186 bytes sealed, 248 characters, 253 with the prefix.
    if (r.size() > MaxMemorizzato) {
        if (errore)
            *errore = QStringLiteral("Password troppo lunga per essere memorizzata");
        return {};
    }
    return r;
}

QString svela(const QString &memorizzato)
{
    if (auto r = apri(memorizzato))
        return *r;
    // Another installation's secret is no password of ours, and its sealed
    // text must never go to a server as one.
    if (sigillatoAltrove(memorizzato))
        return {};
    // A clear password that merely begins with the prefix, such as "tzs1:abc", is too short to be
    // a sealed value and comes back as it stands.
    return memorizzato;
}

bool sigillatoAltrove(const QString &memorizzato)
{
    if (!memorizzato.startsWith(QLatin1String(Prefisso)))
        return false;
    const auto dec = QByteArray::fromBase64Encoding(memorizzato.mid(int(strlen(Prefisso))).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!dec || dec.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    // Also true when the key file is missing or unreadable: the value has the sealed shape and
    // cannot be opened.
    return !apri(memorizzato).has_value();
}

bool protetto(const QString &memorizzato)
{
    return apri(memorizzato).has_value();
}

} // namespace tz::mail
