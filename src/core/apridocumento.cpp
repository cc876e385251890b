/*
 * Offers to open a document that has just been saved, and words the box shown when an export
 * fails. A Yes goes through the same opening routine that callers can use directly, so an opener
 * set beforehand replaces the shell service on both routes.
 */
#include "apridocumento.h"

#include "platform/shell.h"
#include "platform/ui/prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tz {

namespace {

// Built at the first call, so it can be set from any point of start-up.
ApriDocumentoFn &hookApri()
{
    static ApriDocumentoFn fn;
    return fn;
}

} // namespace

bool chiediAperturaDocumento(const QString &percorso)
{
    const QString completo = QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath());
    // The carriage return puts the path on a line of its own.
    if (msgBox(u"Si desidera aprire il documento salvato ? \r("_s + completo + u")"_s, Buttons::YesNo, Icon::None,
               u"APRE DOCUMENTO"_s)
        != Answer::Yes)
        return false;
    apriDocumentoSalvato(completo);
    return true;
}

void esportazioneNonRiuscita(const QString &errore, const QString &titolo)
{
    msgBox(u"Attenzione! Verificate le operazioni effettuate. \r(ListXls:"_s + errore + u")"_s, Buttons::Ok,
           Icon::Critical, titolo);
}

void apriDocumentoSalvato(const QString &path)
{
    // An empty function tests false here: setting one brings the shell service back.
    if (const auto &h = hookApri())
        h(path);
    else
        ShellService::current().openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)));
}

void impostaApriDocumento(ApriDocumentoFn fn)
{
    hookApri() = std::move(fn);
}

} // namespace tz
