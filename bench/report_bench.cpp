// The report engine against bare painting: a list of 10,000 rows (about 250
// A4 pages) rendered to PDF through the band engine and its document, and
// the same texts and rules painted straight onto a QPdfWriter with QPainter
// in the same run. Prints the engine's overhead over bare painting and the
// pages per second. The same for packing lists of 2,000 pieces read from
// SQLite through the standard layout, the family's layouts with their
// own groups and the compact list, against painting their items bare; and
// 20,000 pieces against 2,000.
#include "benchsupport.h"
#include "platform/canvas/canvas.h"
#include "platform/filewrite.h"
#include "platform/report/backends.h"
#include "platform/report/report.h"
#include "core/formregistry.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/registrazionepl.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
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
    if (!exportPdf(r.document(), path))
        std::abort();
    return r.document().pageCount();
}

// The same items painted straight with QPainter.
int bareToPdf(const QString &path)
{
    const auto rows = makeRows();
    // Into memory, then through the house writer: what the engine's PDF does.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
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
    if (!scriviFile(path, bytes))
        std::abort();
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

// ---- the packing lists ----------------------------------------------------
// Lists of 2,000 and 20,000 pieces read from SQLite through the layouts'
// own data path (the data control's query), for the standard list and the
// layouts of the family with their own groups and columns.
constexpr int PlPieces = 2000;
constexpr int PlPiecesLarge = 20000;
const char *const PlLayouts[] = {"actPLDorvaDorva", "actPLDorvaLiscio", "actPLStabiB", "actPLDorvaN", "actPLSVN",
                                 "actPLDorvaP", "actPLk7d"};

// The pieces' table in a scratch SQLite file, written once.
QString plConnection()
{
    static const QString conn = [] {
        const QString file = dir().filePath(QStringLiteral("pl.db"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plbench"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "CREATE TABLE pl (n INTEGER, KQ02_NUM_PACKL_KQ04 INTEGER, KQ01_COD_NUMERO_KQ02 TEXT, "
            "KQ02_COD_NUMERO_KQ01 TEXT, bagno TEXT, KQ02_BAGNO TEXT, KQ02_COD_PROG INTEGER, KQ02_NUM_PEZZA INTEGER, "
            "KQ02_SCELTA INTEGER, KQ02_MT_DICHIAR NUMERIC, KQ02_MT_LORDI NUMERIC, KQ02_NUMDIFP INTEGER, "
            "KQ02_NUMDIFM INTEGER, KQ02_NUMDIFG INTEGER, KQ02_NUMDIFS INTEGER, KQ02_N_DIFETTI INTEGER, "
            "KQ02_BONIFICO NUMERIC, KQ02_MT_NETTI NUMERIC, KQ02_PESO_NETTO NUMERIC, KQ02_PESOMTQ INTEGER, "
            "KQ02_PESOMTL INTEGER, KQ04_NUMERO TEXT, KQ04_DATA TEXT, KQ01_cliente TEXT, KQ01_FLAG2 TEXT, "
            "KQ01_ARTICOLO TEXT, KQ01_ORDINE TEXT, KQ01_DISPOCLI TEXT, KQ02_Data_LAV TEXT, KQ02_HOFFTC TEXT, "
            "KQ02_HOFFTT TEXT, KQ02_TEST1 TEXT, KQ02_TEST2 TEXT, KQ02_COMMENTO TEXT)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO pl VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < PlPiecesLarge; ++i) {
            // 400 pieces a work order, 100 a dye lot, a working date a day.
            const QString dispo = QStringLiteral("23%1").arg(45 + i / 400, 5, 10, QChar(u'0'));
            const QString bagno = QStringLiteral("B%1").arg(i / 100);
            const QVariantList v{i, 7, dispo, dispo, bagno, bagno, 1 + i % 400, 1000 + i, 1 + i % 3, 100,
                                 95.5 + i % 7, i % 2, i % 3, 0, 0, i % 4, 0.5, 95 + i % 7, 20 + i % 9, 150, 200,
                                 QStringLiteral("45"), QStringLiteral("2023-03-14"), QStringLiteral("C01"),
                                 QStringLiteral("M"), QStringLiteral("ART%1").arg(i / 4000),
                                 QStringLiteral("ORD%1").arg(i / 800), QStringLiteral("%1").arg(500000 + i / 400),
                                 QStringLiteral("2023-03-%1").arg(1 + (i / 200) % 28, 2, 10, QChar(u'0')),
                                 QStringLiteral("-1,5"), QStringLiteral("+0,5"), QStringLiteral("-2"),
                                 QStringLiteral("1"), (i % 10 == 0) ? QStringLiteral("Cimosa lenta") : QString()};
            for (int k = 0; k < v.size(); ++k)
                q.bindValue(k, v[k]);
            q.exec();
        }
        db.commit();
        db.close();
        return QStringLiteral("Driver=QSQLITE;Database=") + file;
    }();
    return conn;
}

reports::packinglist::ServiziPL plServices()
{
    reports::packinglist::ServiziPL s;
    s.impostazione = [](const QString &, const QString &) { return QString(); };
    s.somma = [](const reports::packinglist::SommaPL &) { return Amount(100); };
    s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(Amount(100)); };
    s.totaliPezzeLista = [](qint64) {
        return reports::packinglist::TotaliPezzeListaPL{PlPieces, Amount(190000), Amount(1000), Amount(), Amount(40000),
                                                        Amount(200000)};
    };
    s.saldoDispoLista = [](qint64) { return reports::packinglist::SaldoDispoListaPL{Amount(200000), Amount(190000)}; };
    s.piedeStampa = QStringLiteral("Stampato da TarnoZT");
    return s;
}

// The layout run over the first `pieces` rows of the table; nothing when
// the layout is not registered. The document stays with the layout: a copy
// of a long list's pages would be timed as the engine's.
struct PlRun {
    // The layout keeps a pointer to its options: they stay where they are.
    std::unique_ptr<reports::packinglist::ParametriPL> par = std::make_unique<reports::packinglist::ParametriPL>();
    std::unique_ptr<Report> layout;
    Report *operator->() const { return layout.get(); }
    explicit operator bool() const { return bool(layout); }
};

PlRun plRun(const char *layout, int pieces, qint64 *runNs = nullptr)
{
    PlRun run;
    run.layout = FormRegistry::instance().createLayout(QString::fromLatin1(layout));
    auto *r = dynamic_cast<reports::packinglist::LayoutPL *>(run.layout.get());
    if (!r)
        return {};
    run.par->tabSele = 2;
    r->imposta(run.par.get(), plServices());
    DataControl data;
    data.connectionString = plConnection();
    // The K7 list reads one row per defect: three for every piece.
    data.source = qstrcmp(layout, "actPLk7d") == 0
                      ? QStringLiteral("SELECT pl.*, d.* FROM pl CROSS JOIN (SELECT 'P' AS KQ03_DIMENSIONE, 'Buco' AS "
                                       "KQ08_DESC_DIF, 1 AS KQ03_DA_METRI, 2 AS KQ03_A_METRI UNION ALL SELECT 'M', "
                                       "'Macchia', 10, 12 UNION ALL SELECT 'G', 'Nodo', 50, 51) d WHERE n < ? "
                                       "ORDER BY n, KQ03_DA_METRI")
                      : QStringLiteral("SELECT * FROM pl WHERE n < ? ORDER BY n");
    data.params = {DbValue(qint64(pieces))};
    QElapsedTimer t;
    t.start();
    r->run(sqlRows(data));
    if (runNs)
        *runNs = t.nsecsElapsed();
    return run;
}

int plEngineToPdf(const char *layout, int pieces, const QString &path, qint64 *runNs = nullptr)
{
    const auto r = plRun(layout, pieces, runNs);
    if (!r)
        return 0;
    if (!exportPdf(r->document(), path))
        std::abort();
    return r->document().pageCount();
}

// The items of the list's pages painted straight with QPainter: the texts,
// rules and frames the layout places, without the engine or its painter.
int plBareToPdf(const Document &doc, const QString &path)
{
    if (doc.pages.empty())
        return 0;
    // Into memory, then through the house writer: what the engine's PDF does.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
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
    if (!scriviFile(path, bytes))
        std::abort();
    return doc.pageCount();
}

void BM_PackingListToPdf(benchmark::State &state)
{
    const char *layout = PlLayouts[state.range(0)];
    state.SetLabel(layout);
    int pages = 0;
    for (auto _ : state)
        pages = plEngineToPdf(layout, PlPieces, dir().filePath(QStringLiteral("pl.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PackingListToPdf)->DenseRange(0, std::size(PlLayouts) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BarePainterPackingListToPdf(benchmark::State &state)
{
    const char *layout = PlLayouts[state.range(0)];
    state.SetLabel(layout);
    const auto r = plRun(layout, PlPieces);
    int pages = 0;
    for (auto _ : state)
        pages = r ? plBareToPdf(r->document(), dir().filePath(QStringLiteral("plbare.pdf"))) : 0;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_BarePainterPackingListToPdf)->DenseRange(0, std::size(PlLayouts) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// The report engine's and the packing lists' ratios against bare painting,
// each the median of rounds in which the two sides take turns. A benchmark
// of its own, so that it runs only when chosen (listing the benchmarks or
// choosing another one does none of this work).
void RapportiReport(benchmark::State &state)
{
    for (auto _ : state) {
        int pages[2] = {0, 0};
        qint64 bestRun = INT64_MAX;
        const bench::Turni r = bench::aTurni(
            5,
            [&] {
                qint64 runNs = 0;
                pages[0] = engineToPdf(dir().filePath(QStringLiteral("engine.pdf")), &runNs);
                bestRun = std::min(bestRun, runNs);
                return pages[0] > 0;
            },
            [&] { return (pages[1] = bareToPdf(dir().filePath(QStringLiteral("bare.pdf")))) > 0; });
        std::printf("report engine: %d pages in %.3f s (%.0f pages/s; the band run alone %.3f s)\n", pages[0],
                    r.msA / 1e3, pages[0] / (r.msA / 1e3), bestRun / 1e9);
        std::printf("bare QPainter: %d pages in %.3f s (%.0f pages/s)\n", pages[1], r.msB / 1e3,
                    pages[1] / (r.msB / 1e3));
        std::printf("engine / bare painting: %.2fx (rounds %.2f-%.2fx)\n", r.rapporto, r.rapportoMin, r.rapportoMax);

        // The packing lists: each layout's run and PDF against its items painted
        // bare, and the long list against the short one.
        for (const char *layout : PlLayouts) {
            qint64 runNs = 0;
            const auto run = plRun(layout, PlPieces, &runNs);
            if (!run) {
                std::printf("packing list %s: not registered\n", layout);
                continue;
            }
            const Document &doc = run->document();
            const bench::Turni t = bench::aTurni(
                5, [&] { return plEngineToPdf(layout, PlPieces, dir().filePath(QStringLiteral("pl.pdf"))) > 0; },
                [&] { return plBareToPdf(doc, dir().filePath(QStringLiteral("plbare.pdf"))) > 0; });
            std::printf("packing list %s, %d pieces: %d pages, layout %.3f s (the band run alone %.3f s), bare painting "
                        "%.3f s (medians): %.2fx (rounds %.2f-%.2fx; target 1.5x)\n",
                        layout, PlPieces, doc.pageCount(), t.msA / 1e3, runNs / 1e9, t.msB / 1e3, t.rapporto,
                        t.rapportoMin, t.rapportoMax);
        }
        int longPages = 0;
        // The band runs alone, the fastest of the rounds: whether a long
        // list's extra time is the engine's or the PDF's.
        qint64 runLong = INT64_MAX, runShort = INT64_MAX;
        const bench::Turni l = bench::aTurni(
            3,
            [&] {
                qint64 ns = 0;
                longPages =
                    plEngineToPdf(PlLayouts[0], PlPiecesLarge, dir().filePath(QStringLiteral("pllong.pdf")), &ns);
                runLong = std::min(runLong, ns);
                return longPages > 0;
            },
            [&] {
                qint64 ns = 0;
                const bool ok = plEngineToPdf(PlLayouts[0], PlPieces, dir().filePath(QStringLiteral("pl.pdf")), &ns) > 0;
                runShort = std::min(runShort, ns);
                return ok;
            });
        std::printf("packing list %s, %d pieces: %d pages in %.3f s, %.2fx the %d pieces (rounds %.2f-%.2fx; "
                    "target 11x; the band runs alone %.3f s against %.3f s, %.2fx)\n",
                    PlLayouts[0], PlPiecesLarge, longPages, l.msA / 1e3, l.rapporto, PlPieces, l.rapportoMin,
                    l.rapportoMax, runLong / 1e9, runShort / 1e9, double(runLong) / double(runShort));
    }
}
BENCHMARK(RapportiReport)->Name("Report/RapportiPittura")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
