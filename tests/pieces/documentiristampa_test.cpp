#include "labels/printerobject.h"
#include "pieces/documentiristampa.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tz::pieces {
namespace {

using namespace Qt::StringLiterals;

// The page count of a PDF's page tree.
int paginePdf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(u"/Count (\\d+)"_s).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The walk of the maps: one document of a page per piece, and each page
// reaches the PDF as a page of its own (not drawn over the first).
TEST(DocumentiRistampa, AWalkOfPagesIsOneDocumentAndEachPageStaysAPageOfThePdf)
{
    test::ScratchFolder folder;
    setProgramFolder(folder.path());
    CurrentPrinter::setInstalledForTest(QStringList{}); // no printer: the job goes to a PDF

    for (int pezze : {1, 3}) {
        QStringList chiavi;
        std::vector<draw::Page> pagine;
        DocumentiRistampa documenti([&](const QString &chiave, const std::vector<draw::Page> &p) {
            chiavi << chiave;
            pagine = p;
        });
        for (int i = 0; i < pezze; ++i) {
            documenti.superficie(QString())->line(100.0 * i, 100, 100.0 * i + 500, 600);
            if (i < pezze - 1)
                documenti.nuovaPagina(QString());
        }
        documenti.fine();
        EXPECT_EQ(chiavi, QStringList{QString()}) << pezze;
        ASSERT_EQ(pagine.size(), size_t(pezze));

        const EsitoInvioStampante e = inviaStampante(QString(), pagine);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        ASSERT_FALSE(e.filePdf.isEmpty());
        EXPECT_EQ(paginePdf(e.filePdf), pezze) << pezze;
    }
    CurrentPrinter::setInstalledForTest(std::nullopt);
    setProgramFolder(QString());
}

// The documents go in the order they were opened, whatever their keys: a
// document of the current printer ("") goes after the keyed ones opened
// before it, whose sending made their printer current. An ended document
// goes as soon as its key is asked again.
TEST(DocumentiRistampa, DocumentsGoInTheOrderTheyWereOpened)
{
    struct Passo {
        const char *chiave;
        bool fineDocumento; // the run ends the document after drawing
    };
    const struct {
        const char *nome;
        std::vector<Passo> passi;
        QStringList primaDellaFine; // sent while drawing
        QStringList inviati;        // sent in all
    } casi[] = {
        {"keys and the current printer", {{"Stamp002", false}, {"", false}, {"Stamp001", false}}, {},
         {u"Stamp002"_s, u""_s, u"Stamp001"_s}},
        {"a key asked again keeps its document", {{"Stamp001", false}, {"", false}, {"Stamp001", false}}, {},
         {u"Stamp001"_s, u""_s}},
        {"an ended document goes when its key is asked again",
         {{"Stamp001", true}, {"Stamp002", false}, {"Stamp001", false}}, {u"Stamp001"_s},
         {u"Stamp001"_s, u"Stamp002"_s, u"Stamp001"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList inviati;
        DocumentiRistampa documenti([&](const QString &chiave, const std::vector<draw::Page> &) { inviati << chiave; });
        for (const Passo &p : c.passi) {
            labels::PrinterObject *s = documenti.superficie(QString::fromLatin1(p.chiave));
            s->line(100, 100, 500, 600);
            if (p.fineDocumento)
                s->endDoc();
        }
        EXPECT_EQ(inviati, c.primaDellaFine);
        documenti.fine();
        EXPECT_EQ(inviati, c.inviati);
    }
}

} // namespace
} // namespace tz::pieces
