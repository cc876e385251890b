#include "portalepl.h"

#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>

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

    // The document goes through the house writer, which writes it beside
    // the name and renames it over an older copy only once it is whole: the
    // portal sees the old file or the new one, never half of one.
    QString errore;
    if (!uscita.pdf(doc, nome, &errore))
        return portalePlErrore(QStringLiteral("PDF per il portale non scritto (") + QDir::toNativeSeparators(nome) +
                               QStringLiteral("): ") + errore);
    return {true, {}};
}

} // namespace tz::reports::packinglist
