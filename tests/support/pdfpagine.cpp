/*
 * Counts pages by searching the raw bytes of a PDF for page objects, without parsing it; a
 * document is first exported to a file and then counted the same way.
 */
#include "pdfpagine.h"

#include "platform/report/backends.h"
#include "platform/report/document.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tz::test {

int paginePdf(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Each page object is "/Type /Page"; the page tree is "/Type /Pages".
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

int paginePdfDi(const rpt::Document &doc)
{
    // The folder goes when the function returns, so the pages are counted before that.
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("out.pdf"));
    QString errore;
    if (!rpt::exportPdf(doc, percorso, &errore)) {
        ADD_FAILURE() << errore.toStdString();
        return -1;
    }
    return paginePdf(percorso);
}

} // namespace tz::test
