#include "portalepl.h"

#include "platform/ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace tz::reports::packinglist {

namespace {

EsitoPortalePL portalePlErrore(const QString &testo)
{
    msgBox(testo, Buttons::Ok, Icon::Warning, QStringLiteral("Portale"));
    return {false, testo};
}

} // namespace

EsitoPortalePL scriviCopiaPortalePL(const rpt::Document &doc, rpt::OutputSink &uscita, const QString &nome)
{
    if (nome.trimmed().isEmpty())
        return portalePlErrore(QStringLiteral("Nome del PDF per il portale mancante."));
    const QFileInfo info(nome);
    const QString cartella = info.absolutePath();
    const QFileInfo infoCartella(cartella);
    if (!infoCartella.isDir())
        return portalePlErrore(QStringLiteral("Cartella del portale inesistente: ") + QDir::toNativeSeparators(cartella));
    if (!infoCartella.isWritable())
        return portalePlErrore(QStringLiteral("Cartella del portale non scrivibile: ") +
                               QDir::toNativeSeparators(cartella));

    // A unique name beside the target, so the rename stays on one file system.
    // Not through ScritturaFile: the temporary file only reserves the name;
    // the PDF itself is written to it through the house writer (uscita.pdf).
    QString temporaneo;
    {
        QTemporaryFile t(QDir(cartella).filePath(info.fileName() + QStringLiteral(".XXXXXX")));
        t.setAutoRemove(false);
        if (!t.open())
            return portalePlErrore(QStringLiteral("Cartella del portale non scrivibile: ") +
                                   QDir::toNativeSeparators(cartella));
        temporaneo = t.fileName();
    }
    QString errore;
    if (!uscita.pdf(doc, temporaneo, &errore)) {
        QFile::remove(temporaneo);
        return portalePlErrore(QStringLiteral("PDF per il portale non scritto (") + QDir::toNativeSeparators(nome) +
                               QStringLiteral("): ") + errore);
    }
    // Renamed over an older copy in one step (the portal sees the old file or
    // the new one, never none).
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporaneo.toStdString()),
                            std::filesystem::path(nome.toStdString()), ec);
    if (ec) {
        QFile::remove(temporaneo);
        return portalePlErrore(QStringLiteral("PDF per il portale non scritto: ") + QDir::toNativeSeparators(nome));
    }
    return {true, {}};
}

} // namespace tz::reports::packinglist
