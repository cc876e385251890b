#include "platform/filewrite.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tz {

using namespace Qt::StringLiterals;

ScritturaFile::ScritturaFile(QString percorso) : m_percorso(std::move(percorso)) {}

ScritturaFile::~ScritturaFile()
{
    if (!m_concluso)
        annulla();
}

bool ScritturaFile::fallito(const QString &motivo)
{
    if (m_motivo.isEmpty())
        m_motivo = motivo.isEmpty() ? u"errore sconosciuto"_s : motivo;
    annulla();
    return false;
}

bool ScritturaFile::apri()
{
    m_motivo.clear();
    m_concluso = false;
    m_file = std::make_unique<QSaveFile>(m_percorso);
    // Never written in place: a failed run must leave the old file.
    m_file->setDirectWriteFallback(false);
    // Unbuffered: each write reaches the file system at once and reports its
    // own failure, instead of a flush at commit time whose failure QSaveFile
    // lets through.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fallito(m_file->errorString());
    return true;
}

bool ScritturaFile::scrivi(QByteArrayView dati)
{
    if (!m_file || !m_file->isOpen())
        return fallito(m_motivo.isEmpty() ? u"file non aperto"_s : m_motivo);
    // A write cut short (the limit reached half way) reports no error of its
    // own: the rest is written again, and that write gives the reason.
    while (!dati.isEmpty()) {
        const qint64 n = m_file->write(dati.data(), dati.size());
        if (n <= 0)
            return fallito(m_file->errorString());
        dati = dati.sliced(n);
    }
    return true;
}

bool ScritturaFile::concludi(const std::function<bool()> &primaDellaSostituzione)
{
    if (!m_file || !m_file->isOpen())
        return fallito(m_motivo.isEmpty() ? u"file non aperto"_s : m_motivo);
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        return fallito(m_file->errorString());
    // The data on the disk before the name moves: a power cut after the
    // rename must not find an empty file under the old name, and a network
    // share reports a full disk here at the latest.
    const int fd = m_file->handle();
#ifdef Q_OS_WIN
    if (fd >= 0 && ::_commit(fd) != 0)
        return fallito(QString::fromLocal8Bit(std::strerror(errno)));
#else
    // Files that cannot be synced (a device, some network file systems) say so.
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fallito(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (primaDellaSostituzione && !primaDellaSostituzione())
        return fallito(u"scrittura interrotta"_s);
    if (!m_file->commit()) {
        m_concluso = true; // commit() has removed the temporary file
        if (m_motivo.isEmpty())
            m_motivo = m_file->errorString();
        return false;
    }
    m_concluso = true;
    return true;
}

void ScritturaFile::annulla()
{
    if (m_file && m_file->isOpen()) {
        // commit() after cancelWriting() removes the temporary file and
        // leaves the target alone.
        m_file->cancelWriting();
        m_file->commit();
    }
    m_concluso = true;
}

QString ScritturaFile::errore() const
{
    if (m_motivo.isEmpty())
        return {};
    return u"Impossibile scrivere %1: %2"_s.arg(QDir::toNativeSeparators(m_percorso), m_motivo);
}

bool scriviFile(const QString &percorso, QByteArrayView dati, QString *errore)
{
    ScritturaFile f(percorso);
    if (f.apri() && f.scrivi(dati) && f.concludi())
        return true;
    if (errore)
        *errore = f.errore();
    return false;
}

bool scriviImmagine(const QString &percorso, const QImage &immagine, const char *formato, QString *errore)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    if (!buffer.open(QIODevice::WriteOnly) || !immagine.save(&buffer, formato)) {
        if (errore)
            *errore = u"Impossibile scrivere %1: immagine non codificata"_s.arg(QDir::toNativeSeparators(percorso));
        return false;
    }
    return scriviFile(percorso, dati, errore);
}

std::optional<QByteArray> leggiFileIntero(const QString &percorso, QString *motivo, bool *aperto)
{
    QFile f(percorso);
    const bool apertoOra = f.open(QIODevice::ReadOnly);
    if (aperto)
        *aperto = apertoOra;
    if (!apertoOra) {
        if (motivo)
            *motivo = f.errorString();
        return std::nullopt;
    }
    QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (motivo)
            *motivo = f.errorString();
        return std::nullopt;
    }
    return dati;
}

bool copiaFile(const QString &sorgente, const QString &percorso, QString *errore)
{
    QString motivo;
    const std::optional<QByteArray> dati = leggiFileIntero(sorgente, &motivo);
    if (!dati) {
        if (errore)
            *errore = u"Impossibile leggere %1: %2"_s.arg(QDir::toNativeSeparators(sorgente), motivo);
        return false;
    }
    return scriviFile(percorso, *dati, errore);
}

bool scriviDaProvvisorio(const QString &percorso, const std::function<bool(const QString &provvisorio)> &produci,
                         QString *errore)
{
    auto fallito = [&](const QString &motivo) {
        if (errore)
            *errore = u"Impossibile scrivere %1: %2"_s.arg(QDir::toNativeSeparators(percorso), motivo);
        return false;
    };
    const QTemporaryDir cartella;
    if (!cartella.isValid())
        return fallito(cartella.errorString());
    const QString provvisorio = cartella.filePath(QFileInfo(percorso).fileName());
    if (!produci(provvisorio) || !QFileInfo(provvisorio).isFile())
        return fallito(u"file non prodotto"_s);
    return copiaFile(provvisorio, percorso, errore);
}

} // namespace tz
