// The document of a run and its outputs: the golden text dump, PDF, printer,
// spreadsheet, preview and the output seam.
#include "platform/report/backends.h"
#include "platform/report/outputsink.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include "support/pdfpagine.h"
#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;

namespace {

// A small list: frame and title on every page, one row per item, a page
// footer "Pagina n di N".
class SmallList : public Report {
public:
    int activations = 0;
    SmallList()
    {
        caption = QStringLiteral("Elenco prova");
        // In twips. The header takes 700 and the footer 400, which leaves a body from 700 to 3600:
        // nine rows of 300, as a tenth would end at 3700. The row counts in the tests below build
        // on this.
        page.paper = {8000, 4000};
        // Counts how often the layout really runs. The lambda holds this, so the object must stay
        // where it was built.
        onActivate = [this] { ++activations; };
        Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 700);
        ph.addLabel(QStringLiteral("lblTitolo"), {500, 300, 4000, 300}, QStringLiteral("Elenco di prova")).font.bold = true;
        ph.addLine(QStringLiteral("Line1"), 500, 650, 7500, 650);
        ph.onFormat = [this] {
            // Width 2 comes out as pen=30 in the dump, 15 twips to the unit. Line1 still has
            // pen=15 there, so the width set here must not reach the section's controls.
            canvas().setPenWidth(2);
            canvas().roundRect({200, 200, page.paperWidth() - 400, page.paperHeight() - 400}, 300, 300);
        };
        Section &d = addSection(SectionKind::Detail, QStringLiteral("Detail"), 300);
        d.addField(QStringLiteral("Codice"), {500, 0, 1500, 300}, QStringLiteral("codice"));
        Field &mt = d.addField(QStringLiteral("Metri"), {2500, 0, 1500, 300}, QStringLiteral("metri"), QStringLiteral("#,##0.00"));
        mt.align = Align::Right;
        Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 400);
        pf.addLabel(QStringLiteral("lblPagina"), {500, 50, 700, 300}, QStringLiteral("Pagina"));
        pf.addField(QStringLiteral("txtPage"), {1200, 50, 400, 300}).summary = Summary::PageNumber;
        pf.addLabel(QStringLiteral("lblDi"), {1600, 50, 300, 300}, QStringLiteral("di"));
        // The total is settled only when the last page exists, so this text cannot be final while
        // the first pages are being laid out.
        pf.addField(QStringLiteral("txtPages"), {1900, 50, 400, 300}).summary = Summary::PageCount;
    }
};

std::unique_ptr<RowSource> smallRows(int n)
{
    std::vector<std::vector<DbValue>> rows;
    // Values go by position, in the order of the column names below. Row 11 gives the text
    // 11005.5, which the field's format prints as 11.005,50.
    for (int i = 1; i <= n; ++i)
        rows.push_back({QStringLiteral("C%1").arg(i), DbValue(*Amount::fromDecimalString(QString::number(i * 1000.5, 'f', 1)))});
    return memoryRows({QStringLiteral("codice"), QStringLiteral("metri")}, std::move(rows));
}

TEST(ReportDocument, GoldenDumpOfASmallTwoPageList)
{
    SmallList r;
    ASSERT_TRUE(r.run(smallRows(11)).ok);
    // Eleven rows split into nine and two. The count has to hold before the dump is cut, because
    // the text from "page 2" to the end is a single page only if page 2 is the last.
    ASSERT_EQ(r.document().pageCount(), 2);
    const QString dump = rpt::dump(r.document());
    const QString page2 = dump.mid(dump.indexOf(QStringLiteral("page 2")));
    // The frame comes before the header's own controls, though the handler draws it and the
    // controls are declared. Row 10 starts again at 700, right below the repeated header, and the
    // footer's controls stand at 3600 plus their own top of 50.
    EXPECT_EQ(page2, QStringLiteral(
        "page 2 8000x4000\n"
        "  RoundRect 200,200 7600x3600 corner=300x300 pen=30 [PageHeader.]\n"
        "  Text 500,300 4000x300 Arial 10 b \"Elenco di prova\" [PageHeader.lblTitolo]\n"
        "  Line 500,650 7000x0 pen=15 [PageHeader.Line1]\n"
        "  Text 500,700 1500x300 Arial 10 \"C10\" [Detail.Codice]\n"
        "  Text 2500,700 1500x300 Arial 10 right \"10.005,00\" [Detail.Metri]\n"
        "  Text 500,1000 1500x300 Arial 10 \"C11\" [Detail.Codice]\n"
        "  Text 2500,1000 1500x300 Arial 10 right \"11.005,50\" [Detail.Metri]\n"
        "  Text 500,3650 700x300 Arial 10 \"Pagina\" [PageFooter.lblPagina]\n"
        "  Text 1200,3650 400x300 Arial 10 \"2\" [PageFooter.txtPage]\n"
        "  Text 1600,3650 300x300 Arial 10 \"di\" [PageFooter.lblDi]\n"
        "  Text 1900,3650 400x300 Arial 10 \"2\" [PageFooter.txtPages]\n"));
    EXPECT_EQ(texts(r.document(), QStringLiteral("Codice")).size(), 11);
}

TEST(ReportBackends, PdfAndPrinterPaintEveryPage)
{
    QTemporaryDir dir;
    SmallList r;
    ASSERT_TRUE(r.run(smallRows(25)).ok);
    const int pages = r.document().pageCount();
    // At nine rows a page, 25 rows fill 9, 9 and 7. The file must be longer than the one that
    // replaces it below, or the replacement could not be told from the page count.
    ASSERT_GE(pages, 3);

    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QString error;
    ASSERT_TRUE(exportPdf(r.document(), pdf, &error)) << error.toStdString();
    EXPECT_EQ(tz::test::paginePdf(pdf), pages);

    // The folder is not created for the caller.
    EXPECT_FALSE(exportPdf(r.document(), dir.filePath(QStringLiteral("manca/lista.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());

    // A file already there is replaced whole, and nothing else is left in the folder.
    SmallList corta;
    ASSERT_TRUE(corta.run(smallRows(2)).ok);
    ASSERT_TRUE(exportPdf(corta.document(), pdf, &error)) << error.toStdString();
    EXPECT_EQ(tz::test::paginePdf(pdf), 1);
    // Has to come before the printer part, which writes stampa.pdf into the same folder and would
    // add a second name to the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.pdf")});

    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF needs no real printer and lets the pages be counted like those of the
    // export.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("stampa.pdf")));
    ASSERT_TRUE(printDocument(r.document(), printer, &error));
    EXPECT_EQ(tz::test::paginePdf(dir.filePath(QStringLiteral("stampa.pdf"))), pages);
}

TEST(ReportBackends, SpreadsheetPutsTextsIntoCellsByPosition)
{
    Document doc;
    draw::RecordingCanvas c;
    c.newPage(draw::A4Portrait);
    c.text({1000, 1000, 1000, 200}, QStringLiteral("Codice"));
    // Ten twips lower than Codice and still expected in row 0; in the same way x 1020 below
    // belongs to column 0 at 1000. Small offsets must not open a row or column of their own.
    c.text({3000, 1010, 1000, 200}, QStringLiteral("Metri"));
    // The leading zeros must survive: the cell's text is expected as 0012, not 12.
    c.text({1020, 1300, 1000, 200}, QStringLiteral("0012"));
    c.text({3000, 1300, 1000, 200}, QStringLiteral("1.234,50"));
    c.setTextAngle(900);
    c.text({100, 5000, 200, 3000}, QStringLiteral("laterale")); // turned: left out
    // Back to upright before the next text, which is meant to reach a cell.
    c.setTextAngle(0);
    // The second page goes on at row 2, after the two rows of the first. Its text at x 3000 falls
    // into column 1 under Metri even though nothing on that page stands in column 0, so columns
    // are worked out over the whole document.
    c.newPage(draw::A4Portrait);
    c.text({3000, 500, 1000, 200}, QStringLiteral("seconda"));
    doc.pages = c.takePages();

    QStringList cells;
    for (const SheetCell &cell : spreadsheetCells(doc))
        cells << QStringLiteral("%1,%2=%3").arg(cell.row).arg(cell.column).arg(cell.text);
    EXPECT_EQ(cells, (QStringList{QStringLiteral("0,0=Codice"), QStringLiteral("0,1=Metri"),
                                  QStringLiteral("1,0=0012"), QStringLiteral("1,1=1.234,50"),
                                  QStringLiteral("2,1=seconda")}));

    QTemporaryDir dir;
    QString error, written;
    // The name asks for .xls, but the file is written as .xlsx. The caller learns the real path
    // from the last argument and has to use that one to open it.
    ASSERT_TRUE(exportSpreadsheet(doc, dir.filePath(QStringLiteral("lista.xls")), &error, &written))
        << error.toStdString();
    EXPECT_EQ(written, dir.filePath(QStringLiteral("lista.xlsx")));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP package, and those begin with the letters PK.
    EXPECT_EQ(f.read(2), QByteArray("PK"));
}

TEST(ReportBackends, OneRunServesExportAndPreviewAlike)
{
    QTemporaryDir dir;
    SmallList r;
    RecordingSink sink(true);
    ASSERT_TRUE(r.run(smallRows(3)).ok);
    QString error;
    ASSERT_TRUE(sink.pdf(r.document(), dir.filePath(QStringLiteral("a.pdf")), &error));
    const RunResult again = runAndPreview(r, sink); // does not run the layout again
    EXPECT_TRUE(again.ok);
    // Still one after an export and a preview: runAndPreview found a report that had already run
    // and took its document.
    EXPECT_EQ(r.activations, 1);
    EXPECT_EQ(sink.kinds(), (QStringList{QStringLiteral("pdf"), QStringLiteral("preview")}));
    // Both outputs must have been handed the same pages; comparing the dumps covers each item's
    // place, font and text.
    EXPECT_EQ(dump(*sink.last(QStringLiteral("pdf"))), dump(*sink.last(QStringLiteral("preview"))));
    EXPECT_EQ(sink.last(QStringLiteral("preview"))->caption, QStringLiteral("Elenco prova"));

    // A failed run shows nothing.
    SmallList broken;
    broken.sectionNamed(QStringLiteral("Detail")).onFormat = [] { throw std::runtime_error("guasto"); };
    RecordingSink none;
    EXPECT_FALSE(broken.run(smallRows(2)).ok);
    // The report has already failed; runAndPreview must pass that failure on and leave the sink
    // uncalled.
    EXPECT_FALSE(runAndPreview(broken, none).ok);
    EXPECT_TRUE(none.calls.empty());
}

TEST(ReportBackends, PreviewWindowShowsTheDocumentPageByPage)
{
    SmallList r;
    ASSERT_TRUE(r.run(smallRows(25)).ok);
    PreviewDialog dlg(r.document());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Elenco prova"));
    // Pages count from 1, and a number out of range is brought to the nearest page: 99 to the
    // last, 0 to the first.
    dlg.showPage(99);
    EXPECT_EQ(dlg.currentPage(), r.document().pageCount());
    dlg.showPage(0);
    EXPECT_EQ(dlg.currentPage(), 1);
    // grab paints the dialog into a pixmap without showing it, which is enough to run the page
    // painting.
    QImage shot = dlg.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

// The preview opens without a horizontal scroll bar: a landscape page at
// 100 % where the screen is wide enough, smaller where it is not.
TEST(Preview, OpensToThePagesWidthOnTheScreen)
{
    const struct {
        const char *nome;
        draw::TwSize carta;
        QRect area;
        double zoom;
        // The expected window is the scaled page plus the 40 pixels kept beside it. Portrait:
        // 11906 twips are 793.7 px, plus one 794.7, rounded up 795. On the 800 px area 760 are
        // left for a page needing 1123.5, so the zoom is about 0.676 and the window takes the full
        // width.
        QSize finestra;
    } casi[] = {
        // 16838 twips at 96 dpi: 1122.5 px, plus one, rounded up.
        {"landscape on 1280x1024", draw::A4Landscape, QRect(0, 0, 1280, 984), 1.0, QSize(1124 + 40, 984)},
        {"portrait on 1280x1024", draw::A4Portrait, QRect(0, 0, 1280, 984), 1.0, QSize(795 + 40, 984)},
        {"landscape on 800x600", draw::A4Landscape, QRect(0, 0, 800, 600), 760 / (16838 * 96 / 1440.0 + 1), QSize(800, 600)},
    };
    for (const auto &c : casi) {
        const AperturaAnteprima a = aperturaAnteprima(c.carta, 96, c.area, 40);
        EXPECT_NEAR(a.zoom, c.zoom, 1e-6) << c.nome;
        EXPECT_EQ(a.finestra, c.finestra) << c.nome;
        EXPECT_LE(a.finestra.width(), c.area.width()) << c.nome;
    }
    // The dialog itself, on this test's screen.
    Document doc;
    doc.pages.resize(1);
    doc.pages[0].paper = draw::A4Landscape;
    PreviewDialog dlg(doc);
    // A child of a hidden window never counts as visible, so without show the scroll bar check
    // below would pass whatever the layout did.
    dlg.show();
    QScrollArea *scroll = dlg.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_LE(dlg.width(), dlg.screen()->availableGeometry().width());
}

} // namespace
