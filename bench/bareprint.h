#pragma once
// The bare baseline of the layout benchmarks: the document's items painted
// straight onto a PDF writer with QPainter, nothing in between (no report,
// no layout of the texts, no measuring), A4 portrait at 1440 dpi, the file
// written through the house writer as the program's PDF is.
#include "platform/canvas/barcode.h"
#include "platform/canvas/canvas.h"
#include "platform/report/document.h"
#include "benchsupport.h"
#include "platform/filewrite.h"

#include <QBuffer>

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tz::bench {

// The pages painted; the page count.
inline int dipingiNudo(const QString &path, const rpt::Document &doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
    QPdfWriter w(&buffer);
    w.setResolution(1440);
    draw::setDevicePaper(w, draw::A4Portrait);
    QPainter p(&w);
    bool primo = true;
    for (const draw::Page &pg : doc.pages) {
        if (!primo)
            w.newPage();
        primo = false;
        for (const draw::Item &it : pg.items) {
            const QRectF box(it.box.left, it.box.top, it.box.width, it.box.height);
            p.setPen(it.penStyle == Qt::NoPen || it.penWidth <= 0 ? QPen(Qt::NoPen) : QPen(it.color, it.penWidth));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            switch (it.kind) {
            case draw::Item::Kind::Text:
            case draw::Item::Kind::CheckBox:
                if (it.fill.isValid())
                    p.fillRect(box, it.fill);
                p.setPen(it.color);
                p.setFont(draw::qtFont(it.font));
                p.drawText(box, (it.align == draw::Align::Right ? Qt::AlignRight : it.align == draw::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft)
                                    | Qt::TextWordWrap,
                           it.text);
                break;
            case draw::Item::Kind::Line:
                p.drawLine(QPointF(it.box.left, it.box.top),
                           QPointF(it.box.left + it.box.width, it.box.top + it.box.height));
                break;
            case draw::Item::Kind::Rect: p.drawRect(box); break;
            case draw::Item::Kind::RoundRect: p.drawRoundedRect(box, it.cornerX / 2.0, it.cornerY / 2.0); break;
            case draw::Item::Kind::Ellipse: p.drawEllipse(box); break;
            case draw::Item::Kind::Image: p.drawImage(box, it.image); break;
            case draw::Item::Kind::Barcode: {
                const draw::BarcodeBars bars = draw::encodeBarcode(it.symbology, it.text);
                const double m = bars.totalWidth > 0 ? box.width() / bars.totalWidth : 0;
                for (const draw::Bar &b : bars.bars)
                    p.fillRect(QRectF(box.left() + b.x * m, box.top(), b.width * m, box.height()), Qt::black);
                break;
            }
            }
        }
    }
    p.end();
    }
    if (!scriviFile(path, bytes))
        return -1;
    return doc.pageCount();
}

// A layout to PDF against its own items painted bare, rounds taken in turns
// (the side going first alternating), the medians kept. `motore` prints to
// the path given and hands its document over when asked (the first,
// untimed run); it gives the page count. The counters "pagine" and
// "rapporto" are set.
struct ConfrontoPdf {
    double msMotore = 0, msNudo = 0; // medians
    int pagine = 0;
    double rapporto = 0, rapportoMin = 0, rapportoMax = 0; // the rounds' ratios
};

inline ConfrontoPdf confrontaConNudo(benchmark::State &state,
                                     const std::function<int(const QString &, rpt::Document *)> &motore,
                                     int giri = 7)
{
    QTemporaryDir dir;
    rpt::Document doc;
    motore(dir.filePath(QStringLiteral("prova.pdf")), &doc);
    ConfrontoPdf c;
    Turni t;
    for (auto _ : state)
        t = aTurni(
            giri, [&] { return (c.pagine = motore(dir.filePath(QStringLiteral("motore.pdf")), nullptr)) > 0; },
            [&] { return dipingiNudo(dir.filePath(QStringLiteral("nudo.pdf")), doc) > 0; });
    if (!t.ok)
        state.SkipWithError("a side did not write its PDF");
    c.msMotore = t.msA;
    c.msNudo = t.msB;
    c.rapporto = t.rapporto;
    c.rapportoMin = t.rapportoMin;
    c.rapportoMax = t.rapportoMax;
    state.counters["pagine"] = c.pagine;
    state.counters["rapporto"] = c.rapporto;
    return c;
}

} // namespace tz::bench
