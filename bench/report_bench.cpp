// The report engine against bare painting: a list of 10,000 rows (about 250
// A4 pages) rendered to PDF through the band engine and its document, and
// the same texts and rules painted straight onto a QPdfWriter with QPainter
// in the same run. Prints the engine's overhead over bare painting and the
// pages per second. The same for a packing list of 2,000 pieces through the
// standard packing-list layout, against painting its items bare.
#include "platform/canvas/canvas.h"
#include "platform/report/backends.h"
#include "platform/report/report.h"
#include "reports/packinglist/actpldorvadorva.h"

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

// ---- the standard packing list -------------------------------------------
constexpr int PlPieces = 2000;

std::unique_ptr<RowSource> plRows()
{
    const QStringList cols{"KQ02_NUM_PACKL_KQ04", "KQ01_COD_NUMERO_KQ02", "KQ02_COD_NUMERO_KQ01", "bagno",
                           "KQ02_BAGNO", "KQ02_COD_PROG", "KQ02_NUM_PEZZA", "KQ02_SCELTA", "KQ02_MT_DICHIAR",
                           "KQ02_MT_LORDI", "KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS",
                           "KQ02_N_DIFETTI", "KQ02_BONIFICO", "KQ02_MT_NETTI", "KQ02_PESO_NETTO", "KQ02_PESOMTQ",
                           "KQ02_PESOMTL", "KQ04_NUMERO", "KQ04_DATA", "KQ01_cliente", "KQ01_FLAG2"};
    std::vector<std::vector<DbValue>> rows;
    rows.reserve(PlPieces);
    for (int i = 0; i < PlPieces; ++i) {
        const QString dispo = QStringLiteral("23%1").arg(45 + i / 400, 5, 10, QChar(u'0'));
        const QString bagno = QStringLiteral("B%1").arg(i / 100);
        rows.push_back({qint64(7), dispo, dispo, bagno, bagno, qint64(1 + i % 400), qint64(1000 + i),
                        qint64(1 + i % 3), Amount(100), *Amount::fromDouble(95.5 + i % 7), qint64(i % 2),
                        qint64(i % 3), qint64(0), qint64(0), qint64(i % 4), *Amount::fromDouble(0.5),
                        *Amount::fromDouble(95 + i % 7), *Amount::fromDouble(20 + i % 9), qint64(150), qint64(200),
                        QStringLiteral("45"), QDateTime(QDate(2023, 3, 14), QTime()), QStringLiteral("C01"),
                        QStringLiteral("M")});
    }
    return memoryRows(cols, std::move(rows));
}

reports::packinglist::ServiziPL plServices()
{
    reports::packinglist::ServiziPL s;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    s.somma = [](const reports::packinglist::SommaPL &) { return Amount(100); };
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    return s;
}

Document plDocument(qint64 *runNs = nullptr)
{
    reports::packinglist::ParametriPL par;
    par.tabSele = 2;
    reports::packinglist::ActPLDorvaDorva r;
    r.imposta(&par, plServices());
    auto rows = plRows();
    QElapsedTimer t;
    t.start();
    r.run(std::move(rows));
    if (runNs)
        *runNs = t.nsecsElapsed();
    return r.document();
}

int plEngineToPdf(const QString &path)
{
    const Document doc = plDocument();
    exportPdf(doc, path);
    return doc.pageCount();
}

// The items of the list's pages painted straight with QPainter: the texts,
// rules and frames the layout places, without the engine or its painter.
int plBareToPdf(const Document &doc, const QString &path)
{
    QPdfWriter w(path);
    w.setResolution(1440);
    draw::setDevicePaper(w, doc.pages.front().paper);
    QPainter p(&w);
    bool first = true;
    for (const auto &page : doc.pages) {
        if (!first)
            w.newPage();
        first = false;
        for (const auto &it : page.items) {
            switch (it.kind) {
            case draw::Item::Kind::Text:
                p.setFont(draw::qtFont(it.font));
                p.drawText(QRectF(it.box.left, it.box.top, it.box.width, it.box.height), it.text);
                break;
            case draw::Item::Kind::Line:
                p.setPen(QPen(Qt::black, 15));
                p.drawLine(QPointF(it.box.left, it.box.top),
                           QPointF(it.box.left + it.box.width, it.box.top + it.box.height));
                break;
            case draw::Item::Kind::Rect:
            case draw::Item::Kind::RoundRect:
                p.setPen(QPen(Qt::black, 15));
                p.drawRect(QRectF(it.box.left, it.box.top, it.box.width, it.box.height));
                break;
            default:
                break;
            }
        }
    }
    p.end();
    return doc.pageCount();
}

void BM_PackingListToPdf(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state)
        pages = plEngineToPdf(dir().filePath(QStringLiteral("pl.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PackingListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BarePainterPackingListToPdf(benchmark::State &state)
{
    const Document doc = plDocument();
    int pages = 0;
    for (auto _ : state)
        pages = plBareToPdf(doc, dir().filePath(QStringLiteral("plbare.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BarePainterPackingListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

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

    // The packing list: the layout run and its PDF against its items painted bare.
    qint64 plRunNs = 0;
    const Document plDoc = plDocument(&plRunNs);
    qint64 plBest[2] = {INT64_MAX, INT64_MAX};
    int plPages = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        plPages = plEngineToPdf(dir().filePath(QStringLiteral("pl.pdf")));
        plBest[0] = std::min(plBest[0], t.nsecsElapsed());
        t.restart();
        plBareToPdf(plDoc, dir().filePath(QStringLiteral("plbare.pdf")));
        plBest[1] = std::min(plBest[1], t.nsecsElapsed());
    }
    std::printf("packing list of %d pieces: %d pages, layout %.3f s (the band run alone %.3f s), bare painting "
                "%.3f s: %.2fx (target 1.5x)\n",
                PlPieces, plPages, plBest[0] / 1e9, plRunNs / 1e9, plBest[1] / 1e9,
                double(plBest[0]) / double(plBest[1]));
    return 0;
}
