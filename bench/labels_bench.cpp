// The label engine against bare painting: 100 labels of a full layout (40
// defect rows with an overflow page, the map, six barcodes, legend, care
// symbols), one print job each, through the engine and the print-surface
// adapter to a printer in PDF mode, against the same recorded items painted
// straight onto a QPdfWriter. The layout file is parsed once for all 100
// labels (its parse counter says so). Prints the ratio of the best of three
// alternating rounds.
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labeloutput.h"
#include "labels/layoutfile.h"
#include "platform/canvas/canvas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>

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
int lblbenchEngine(LayoutFile &file, const LabelData &data, const BarcodeFontMap &map)
{
    int jobs = 0;
    for (int i = 0; i < Labels; ++i) {
        file.refresh();
        LabelOutput out = LabelOutput::stampanteSuFile(lblbenchDir().filePath(u"engine.pdf"_s));
        out.setBarcodeFonts(&map);
        jobs += out.esegui([&](PrinterObject &p) { LabelEngine().draw(file.layout(2), 2, 10, 10, data, p); });
    }
    return jobs;
}

// The same items, recorded once, painted straight onto a PDF writer per label.
int lblbenchBare(const std::vector<draw::Page> &pages)
{
    for (int i = 0; i < Labels; ++i) {
        QPdfWriter w(lblbenchDir().filePath(u"bare.pdf"_s));
        w.setResolution(draw::TwipsPerInch);
        draw::setDevicePaper(w, pages.front().paper);
        QPainter painter(&w);
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                w.newPage();
            draw::paintPage(painter, pages[p]);
        }
    }
    return Labels;
}

void BM_LabelEngineVsBarePdf(benchmark::State &state)
{
    LayoutFile file(lblbenchLayout());
    const LabelData data = lblbenchData();
    const BarcodeFontMap map = BarcodeFontMap::standard();
    draw::RecordingCanvas rec;
    {
        file.refresh();
        PrinterObject p(rec);
        p.setBarcodeFonts(&map);
        LabelEngine().draw(file.layout(2), 2, 10, 10, data, p);
    }
    double ratio = 0;
    for (auto _ : state) {
        // The best of three alternating rounds of each side: one round alone
        // would weigh a passing load on the machine against the other side.
        qint64 engineNs = INT64_MAX, bareNs = INT64_MAX;
        QElapsedTimer t;
        for (int round = 0; round < 3; ++round) {
            t.start();
            lblbenchEngine(file, data, map);
            engineNs = std::min(engineNs, t.nsecsElapsed());
            t.restart();
            lblbenchBare(rec.pages());
            bareNs = std::min(bareNs, t.nsecsElapsed());
        }
        ratio = double(engineNs) / double(bareNs);
        t.restart();
        for (int i = 0; i < Labels; ++i) {
            draw::RecordingCanvas r;
            PrinterObject p(r);
            p.setBarcodeFonts(&map);
            LabelEngine().draw(file.layout(2), 2, 10, 10, data, p);
        }
        std::printf("labels: the engine alone (recorded) %.3f s\n", t.nsecsElapsed() / 1e9);
        std::printf("labels: %d through the engine to a PDF printer in %.3f s, bare QPdfWriter %.3f s, "
                    "engine / bare %.2fx; layout parsed %d time(s)\n",
                    Labels, engineNs / 1e9, bareNs / 1e9, ratio, file.parseCount());
    }
    state.counters["ratio"] = ratio;
    state.counters["parses"] = file.parseCount();
}
BENCHMARK(BM_LabelEngineVsBarePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
