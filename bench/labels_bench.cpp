// The label engine against bare painting: 100 labels of a full layout (40
// defect rows with an overflow page, the map, six barcodes, legend, care
// symbols), one print job each, through the engine and the print-surface
// adapter to a printer in PDF mode, against the same recorded items painted
// straight onto a QPdfWriter, one file per label. The layout file is parsed
// once for all 100 labels (its parse counter says so). Before timing, one
// label of each side is written and the two files' streams (page contents,
// fonts) must be the same: the bare side paints what the job paints. Then a
// warm-up of both sides and seven rounds, the sides taking turns label by
// label; the ratio is the median of the rounds' ratios.
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labeloutput.h"
#include "labels/layoutfile.h"
#include "platform/canvas/canvas.h"
#include "platform/filewrite.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace tz;
using namespace tz::labels;
using namespace Qt::StringLiterals;

namespace {

QTemporaryDir &lblbenchDir()
{
    static QTemporaryDir d;
    return d;
}

QString lblbenchLayout()
{
    const QString path = lblbenchDir().filePath(u"QzMagaEtic.ini"_s);
    if (QFile::exists(path))
        return path;
    QStringList k = {u"[Etichetta2]"_s, u"FontName=Arial"_s, u"Label03=12B00200 00200 TESSITURA"_s,
                     u"BoxLn01=02 00100 00100 05600 07000"_s, u"StampaDif=SI"_s, u"StampaDifFon=Courier New"_s,
                     u"StampaDifDim=7"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=160"_s, u"DifDiXX=200"_s,
                     u"DifDaXX=1500"_s, u"Dif_AXX=2300"_s, u"DifLuXX=3000"_s, u"DifGRXX=3700"_s, u"DifBOXX=4000"_s,
                     u"DifPTXX=4600"_s, u"DescDif=SI"_s, u"NumMaxDif=25"_s, u"LegY=7500"_s, u"LegX=200"_s,
                     u"LegInt=150"_s, u"MappaDif=SI"_s, u"MappaX1=6000"_s, u"MappaY1=500"_s, u"MappaX2=7500"_s,
                     u"MappaY2=6500"_s, u"MappaSca=80"_s, u"MappScMin=120"_s, u"SimbLav=Plumeri"_s,
                     u"DimFontCamp=10"_s, u"DimFontLabe=7"_s, u"TabulatorCY=200"_s};
    for (int i = 0; i < 6; ++i) {
        const int f = 200 + i;
        k << u"CampoP_XX%1=%2"_s.arg(f).arg(200 + (i % 2) * 2800) << u"CampoP_YY%1=%2"_s.arg(f).arg(800 + (i / 2) * 700)
          << u"NamFontCm%1=Code 39"_s.arg(f) << u"DimFontCm%1=20"_s.arg(f);
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(k.join(u"\r\n"_s).toLatin1());
    return path;
}

LabelData lblbenchData()
{
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.campi = {{0, u"2600001"_s}, {11, u"320"_s}, {41, u"1234"_s}, {55, u"160"_s}, {139, u"213"_s}};
    for (int i = 0; i < 6; ++i)
        d.campi[200 + i] = u"*2300%1*"_s.arg(1000 + i);
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, {}, {}, {}}}, {u"MAC"_s, {u"macchia"_s, {}, {}, {}}}};
    for (int i = 0; i < 40; ++i) {
        const QString code = i % 2 ? u"BUCP"_s : u"MACG"_s;
        d.righeDifetti << code.leftJustified(7) + u' ' + QString::number(i * 8 + 1).rightJustified(10) + u' '
                              + QString::number(i * 8 + 1 + i % 3).rightJustified(10);
        d.descrizioniIt << (i % 2 ? u"buco"_s : u"macchia"_s);
    }
    d.descrizioniLingua = d.descrizioniIt;
    d.costruisciLegende();
    return d;
}

constexpr int Labels = 100;

// The engine: one printer job (PDF mode) per label.
int lblbenchEngine(LayoutFile &file, const LabelData &data, const BarcodeFontMap &map, int labels)
{
    int jobs = 0;
    for (int i = 0; i < labels; ++i) {
        file.refresh();
        LabelOutput out = LabelOutput::stampanteSuFile(lblbenchDir().filePath(u"engine.pdf"_s));
        out.setBarcodeFonts(&map);
        jobs += out.esegui([&](PrinterObject &p) { LabelEngine().draw(file.layout(2), 2, 10, 10, data, p); });
    }
    return jobs;
}

// The same items, recorded once, painted straight onto a PDF writer per label.
int lblbenchBare(const std::vector<draw::Page> &pages, int labels)
{
    for (int i = 0; i < labels; ++i) {
        // Into memory, then through the house writer, as the engine's job.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter w(&buffer);
            w.setResolution(draw::TwipsPerInch);
            draw::setDevicePaper(w, pages.front().paper);
            QPainter painter(&w);
            for (size_t p = 0; p < pages.size(); ++p) {
                if (p > 0)
                    w.newPage();
                draw::paintPage(painter, pages[p]);
            }
        }
        if (!scriviFile(lblbenchDir().filePath(u"bare.pdf"_s), bytes))
            return 0;
    }
    return labels;
}

// The dots per inch of the engine's job (its line widths count in them), so
// that the recording the bare side paints draws the same lines.
int lblbenchJobDots()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.resolution();
}

// The streams of a PDF (page contents, font programs, character maps), the
// compressed ones inflated: what differs between two writers of the same
// pages (the date) is not in them.
std::vector<QByteArray> lblbenchStreams(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    std::vector<QByteArray> out;
    qsizetype at = 0;
    while ((at = pdf.indexOf(">>\nstream\n", at)) >= 0) {
        const qsizetype start = at + 10;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray raw = pdf.mid(start, end - start);
        const qsizetype obj = pdf.lastIndexOf(" obj", at);
        if (obj >= 0 && pdf.mid(obj, at - obj).contains("/FlateDecode")) {
            // qUncompress wants the expected size in front; it grows past it.
            QByteArray framed("\0\0\x10\0", 4);
            out.push_back(qUncompress(framed + raw));
        } else {
            out.push_back(raw);
        }
        at = end;
    }
    return out;
}

qint64 lblbenchMedian(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LabelEngineVsBarePdf(benchmark::State &state)
{
    LayoutFile file(lblbenchLayout());
    const LabelData data = lblbenchData();
    const BarcodeFontMap map = BarcodeFontMap::standard();
    draw::RecordingCanvas rec;
    {
        file.refresh();
        PrinterObject p(rec, draw::A4Portrait, lblbenchJobDots());
        p.setBarcodeFonts(&map);
        LabelEngine().draw(file.layout(2), 2, 10, 10, data, p);
    }
    // The same pages on both sides, or the figures compare nothing.
    lblbenchEngine(file, data, map, 1);
    lblbenchBare(rec.pages(), 1);
    const auto engineStreams = lblbenchStreams(lblbenchDir().filePath(u"engine.pdf"_s));
    const auto bareStreams = lblbenchStreams(lblbenchDir().filePath(u"bare.pdf"_s));
    if (engineStreams.empty() || engineStreams != bareStreams) {
        state.SkipWithError("the engine's PDF and the bare one differ");
        return;
    }
    double ratio = 0;
    for (auto _ : state) {
        // A warm-up of both sides, then rounds of 100 labels a side, the
        // sides taking turns label by label (which goes first alternating):
        // a passing load on the machine weighs on both alike, and the median
        // of the rounds' ratios leaves out a round it still tipped.
        constexpr int Rounds = 7;
        lblbenchEngine(file, data, map, 10);
        lblbenchBare(rec.pages(), 10);
        std::vector<qint64> engineNs, bareNs;
        std::vector<double> ratios;
        QElapsedTimer t;
        for (int round = 0; round < Rounds; ++round) {
            qint64 e = 0, b = 0;
            for (int i = 0; i < Labels; ++i) {
                for (int side = 0; side < 2; ++side) {
                    const bool engineNow = (side == 0) == (i % 2 == 0);
                    t.start();
                    if (engineNow)
                        lblbenchEngine(file, data, map, 1);
                    else
                        lblbenchBare(rec.pages(), 1);
                    (engineNow ? e : b) += t.nsecsElapsed();
                }
            }
            engineNs.push_back(e);
            bareNs.push_back(b);
            ratios.push_back(double(e) / double(b));
        }
        std::sort(ratios.begin(), ratios.end());
        ratio = ratios[ratios.size() / 2];
        t.restart();
        for (int i = 0; i < Labels; ++i) {
            draw::RecordingCanvas r;
            PrinterObject p(r);
            p.setBarcodeFonts(&map);
            LabelEngine().draw(file.layout(2), 2, 10, 10, data, p);
        }
        std::printf("labels: the engine alone (recorded) %.3f s\n", t.nsecsElapsed() / 1e9);
        std::printf("labels: %d through the engine to a PDF printer in %.3f s, bare QPdfWriter %.3f s (medians), "
                    "engine / bare %.2fx (rounds %.2f-%.2fx); layout parsed %d time(s)\n",
                    Labels, lblbenchMedian(engineNs) / 1e9, lblbenchMedian(bareNs) / 1e9, ratio, ratios.front(),
                    ratios.back(), file.parseCount());
    }
    state.counters["ratio"] = ratio;
    state.counters["parses"] = file.parseCount();
}
BENCHMARK(BM_LabelEngineVsBarePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
