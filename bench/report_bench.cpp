// The report engine against bare painting: a list of 10,000 rows (about 250
// A4 pages) rendered to PDF through the band engine and its document, and
// the same texts and rules painted straight onto a QPdfWriter with QPainter
// in the same run. Prints the engine's overhead over bare painting and the
// pages per second.
#include "platform/canvas/canvas.h"
#include "platform/report/backends.h"
#include "platform/report/report.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace tz;
using namespace tz::rpt;

namespace {

constexpr int Rows = 10000;
constexpr Tw RowHeight = 360;
constexpr Tw HeaderHeight = 1300;
constexpr Tw FooterHeight = 1000;

struct Col {
    const char *name;
    Tw left;
    Tw width;
    const char *format;
    bool right;
};
const Col Cols[] = {
    {"Codice", 800, 1100, "", false},   {"Data", 1900, 1100, "dd/mm/yyyy", false}, {"Cliente", 3000, 2600, "", false},
    {"Articolo", 5600, 1800, "", false}, {"Colore", 7400, 1500, "", false},        {"Metri", 8900, 1200, "#,##0.00", true},
};

std::vector<std::vector<DbValue>> makeRows()
{
    std::vector<std::vector<DbValue>> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        rows.push_back({QStringLiteral("24%1").arg(i, 5, 10, QChar(u'0')), QDate(2024, 1, 1).addDays(i % 365),
                        QStringLiteral("Cliente di prova %1").arg(i % 97), QStringLiteral("RASO %1").arg(i % 13),
                        QStringLiteral("BLU %1").arg(i % 7),
                        *Amount::fromDecimalString(QString::number(100 + (i % 1000) * 1.25, 'f', 2))});
    return rows;
}

class Lista : public Report {
public:
    Lista()
    {
        caption = QStringLiteral("Elenco prova");
        Section &ph = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), HeaderHeight);
        Label &t = ph.addLabel(QStringLiteral("lblTitolo"), {800, 700, 8000, 400}, QStringLiteral("Elenco di prova"));
        t.font.size = 14;
        t.font.bold = true;
        ph.addLine(QStringLiteral("LineTitolo"), 800, 1250, 11100, 1250);
        ph.onFormat = [this] {
            canvas().setPenWidth(2);
            canvas().roundRect({500, 500, page.paperWidth() - 1000, page.paperHeight() - 1000}, 300, 300);
        };
        Section &d = addSection(SectionKind::Detail, QStringLiteral("Detail"), RowHeight);
        for (const Col &c : Cols) {
            Field &f = d.addField(QString::fromLatin1(c.name), {c.left, 60, c.width - 60, 240}, QString::fromLatin1(c.name),
                                  QString::fromLatin1(c.format));
            f.font.size = 8;
            if (c.right)
                f.align = Align::Right;
        }
        Section &pf = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), FooterHeight);
        pf.addLabel(QStringLiteral("lblPagina"), {8700, 150, 700, 240}, QStringLiteral("Pagina"));
        pf.addField(QStringLiteral("txtPage"), {9400, 150, 500, 240}).summary = Summary::PageNumber;
        pf.addLabel(QStringLiteral("lblDi"), {9900, 150, 300, 240}, QStringLiteral("di"));
        pf.addField(QStringLiteral("txtPages"), {10200, 150, 500, 240}).summary = Summary::PageCount;
    }
};

// Through the engine: run, then the PDF of its document. The time of the
// run alone goes to *runNs.
int engineToPdf(const QString &path, qint64 *runNs = nullptr)
{
    Lista r;
    auto rows = memoryRows({QStringLiteral("Codice"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                            QStringLiteral("Articolo"), QStringLiteral("Colore"), QStringLiteral("Metri")},
                           makeRows());
    QElapsedTimer t;
    t.start();
    r.run(std::move(rows));
    if (runNs)
        *runNs = t.nsecsElapsed();
    exportPdf(r.document(), path);
    return r.document().pageCount();
}

// The same items painted straight with QPainter.
int bareToPdf(const QString &path)
{
    const auto rows = makeRows();
    QPdfWriter w(path);
    w.setResolution(1440);
    draw::setDevicePaper(w, draw::A4Portrait);
    QPainter p(&w);
    const int perPage = (draw::A4Portrait.height - HeaderHeight - FooterHeight) / RowHeight;
    const int pages = (Rows + perPage - 1) / perPage;
    QFont title = draw::qtFont({QStringLiteral("Arial"), 14, true});
    QFont body = draw::qtFont({QStringLiteral("Arial"), 8});
    QFont foot = draw::qtFont({QStringLiteral("Arial"), 10});
    const QFontMetricsF fm(body);
    int row = 0;
    for (int pg = 1; pg <= pages; ++pg) {
        if (pg > 1)
            w.newPage();
        p.setPen(QPen(Qt::black, 30));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(500, 500, draw::A4Portrait.width - 1000, draw::A4Portrait.height - 1000), 150, 150);
        p.setFont(title);
        p.drawText(QPointF(800, 700 + QFontMetricsF(title).ascent()), QStringLiteral("Elenco di prova"));
        p.setPen(QPen(Qt::black, 15));
        p.drawLine(QPointF(800, 1250), QPointF(11100, 1250));
        p.setFont(body);
        for (int i = 0; i < perPage && row < Rows; ++i, ++row) {
            const double y = HeaderHeight + i * RowHeight + 60 + fm.ascent();
            const auto &r = rows[size_t(row)];
            for (size_t c = 0; c < std::size(Cols); ++c) {
                QString text = formatValue(r[c], QString::fromLatin1(Cols[c].format));
                double x = Cols[c].left;
                if (Cols[c].right)
                    x += Cols[c].width - 60 - fm.horizontalAdvance(text);
                p.drawText(QPointF(x, y), text);
            }
        }
        p.setFont(foot);
        const double fy = draw::A4Portrait.height - FooterHeight + 150 + QFontMetricsF(foot).ascent();
        p.drawText(QPointF(8700, fy), QStringLiteral("Pagina"));
        p.drawText(QPointF(9400, fy), QString::number(pg));
        p.drawText(QPointF(9900, fy), QStringLiteral("di"));
        p.drawText(QPointF(10200, fy), QString::number(pages));
    }
    p.end();
    return pages;
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

void BM_EngineToPdf(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state)
        pages = engineToPdf(dir().filePath(QStringLiteral("engine.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_EngineToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BarePainterToPdf(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state)
        pages = bareToPdf(dir().filePath(QStringLiteral("bare.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BarePainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets too: the station benchmarks type into line edits.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The ratio, best of five alternating runs of each.
    qint64 best[2] = {INT64_MAX, INT64_MAX};
    qint64 bestRun = INT64_MAX;
    int pages[2] = {0, 0};
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        qint64 runNs = 0;
        pages[0] = engineToPdf(dir().filePath(QStringLiteral("engine.pdf")), &runNs);
        best[0] = std::min(best[0], t.nsecsElapsed());
        bestRun = std::min(bestRun, runNs);
        t.restart();
        pages[1] = bareToPdf(dir().filePath(QStringLiteral("bare.pdf")));
        best[1] = std::min(best[1], t.nsecsElapsed());
    }
    const double engineS = best[0] / 1e9, bareS = best[1] / 1e9;
    std::printf("report engine: %d pages in %.3f s (%.0f pages/s; the band run alone %.3f s)\n", pages[0], engineS,
                pages[0] / engineS, bestRun / 1e9);
    std::printf("bare QPainter: %d pages in %.3f s (%.0f pages/s)\n", pages[1], bareS, pages[1] / bareS);
    std::printf("engine / bare painting: %.2fx\n", engineS / bareS);
    return 0;
}
