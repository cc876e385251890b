/*
 * Builds what a label test needs in memory and in a scratch folder, then draws it and lets the
 * test query the result. Key lists become an INI section through lblTestSection(), LblTestLayout
 * writes and loads it, and LblTestRun draws the loaded section with a LabelData onto a recording
 * canvas. The queries then pick recorded items by kind and by control, the name of the phase that
 * drew them. The shared data and key lists are returned by value, so a test can alter its copy
 * freely.
 */
#pragma once
// The label engine without a database: layout files written to a scratch
// folder, a recording print surface, one piece's label data with its defect
// table, and the table and map keys a layout section draws them with.
#include "core/settings.h"
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/labeloutput.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "support/discopieno.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <gtest/gtest.h>

namespace tz::labels::labelenginetest {

using namespace Qt::StringLiterals;
using draw::Item;

inline QByteArray lblTestSection(int n, const QStringList &lines)
{
    QByteArray f = "[Etichetta" + QByteArray::number(n) + "]\r\n";
    // Characters outside Latin-1 would turn into question marks here.
    for (const QString &l : lines)
        f += l.toLatin1() + "\r\n";
    return f;
}

// A defect-list row by its character positions.
inline QString lblTestRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
                          const QString &x2 = {}, const QString &bon = {})
{
    // The code is padded or cut to 7 characters and four right-aligned columns of 10 follow, 47 in
    // all: a da of "9" lands at index 16. The numbers are not cut, so one longer than 10
    // characters shifts everything after it.
    QString r = code.leftJustified(7).left(7) + da.rightJustified(10) + a.rightJustified(10)
                + x1.rightJustified(10) + x2.rightJustified(10);
    // Without bon the row ends at 47 characters; with it, at 54.
    if (!bon.isEmpty())
        r += bon.rightJustified(7);
    return r;
}

// Keeps the folder and the loaded file together. The folder is declared first, so it is destroyed
// last and outlives the LayoutFile reading from it.
struct LblTestLayout {
    test::ScratchFolder folder;
    std::unique_ptr<LayoutFile> file;

    explicit LblTestLayout(const QByteArray &content)
    {
        folder.write(u"QzMagaEtic.ini"_s, content);
        file = std::make_unique<LayoutFile>(folder.file(u"QzMagaEtic.ini"_s));
        file->refresh();
    }
    LayoutSection section(int n) const { return file->layout(n); }
};

// Draws once, in the constructor; the methods only read what was recorded. The canvas is declared
// before the printer that is built on it, so it outlives it.
struct LblTestRun {
    draw::RecordingCanvas canvas;
    std::unique_ptr<PrinterObject> printer;
    EsitoEtichetta esito{};

    LblTestRun(const LayoutSection &lay, const LabelData &data, int px1 = 0, int py1 = 0,
               LabelEngine engine = LabelEngine())
    {
        printer = std::make_unique<PrinterObject>(canvas);
        // The layout number is 2 whichever section lay was taken from.
        esito = engine.draw(lay, 2, px1, py1, data, *printer);
    }
    const std::vector<draw::Page> &pages() const { return canvas.pages(); }
    // Texts of a phase, "x,y:text" in order.
    QStringList texts(const QString &control, int page = -1) const
    {
        // Pages count from 0, and -1 takes them all. An empty control takes the texts of every
        // phase.
        QStringList out;
        for (size_t p = 0; p < pages().size(); ++p) {
            if (page >= 0 && size_t(page) != p)
                continue;
            for (const Item &it : pages()[p].items)
                if (it.kind == Item::Kind::Text && (control.isEmpty() || it.control == control))
                    out << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
        }
        return out;
    }
    QStringList justTexts(const QString &control) const
    {
        QStringList out;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.control == control)
                    out << it.text;
        return out;
    }
    // Here, as in justTexts(), an empty control is no wildcard: it matches only items whose own
    // control is empty.
    int count(Item::Kind kind, const QString &control) const
    {
        int n = 0;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                n += it.kind == kind && it.control == control;
        return n;
    }
};

inline LabelData lblTestData()
{
    // The defect rows stay empty, so each test adds its own. The loop sets flags 1 to 13 and
    // leaves index 0 alone.
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.flag17 = u"1"_s;
    // Fields 128, 129 and 139 are present but empty, which is not the same as missing from the
    // map.
    d.campi = {{0, u"2600001"_s}, {7, u"ART-7"_s}, {10, u"3"_s}, {11, u"100"_s}, {12, u"98"_s}, {13, u"2,5"_s},
               {17, u"1"_s},      {18, u"150"_s},  {21, u"nota"_s}, {28, u"148"_s}, {35, u"20"_s}, {41, u"1234"_s},
               {55, u"140"_s},    {128, QString()}, {129, QString()}, {139, QString()}};
    // Each code has four texts, one per language; MAC lacks the third, which gives tests a missing
    // translation.
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s}},
                        {u"017"_s, {u"diciassette"_s, u"seventeen"_s, u"dix-sept"_s, u"siebzehn"_s}},
                        {u"RIG"_s, {u"rigatura"_s, u"streak"_s, u"raie"_s, u"Streifen"_s}},
                        {u"AL"_s, {u"altezza"_s, u"width"_s, u"largeur"_s, u"Breite"_s}}};
    return d;
}

inline QStringList lblTableKeys()
{
    // The order counts: lblLayoutTwo() takes the first two entries by position.
    return {u"StampaDif=SI"_s,  u"StampaDifFon=Courier New"_s, u"StampaDifDim=8"_s, u"StampaDifYY=5000"_s,
            u"StampaDifInt=200"_s, u"DifDiXX=100"_s, u"DifDaXX=2000"_s, u"Dif_AXX=3000"_s, u"DifLuXX=4000"_s,
            u"DifGRXX=5000"_s, u"DifBOXX=5500"_s, u"DifPTXX=6000"_s, u"IntDif=Difetto"_s, u"IntDa=Da"_s,
            u"IntBon=Bonifico"_s};
}

inline QStringList lblMapKeys()
{
    // The switch has to stay first, because lblLayoutTwo() takes that entry alone.
    return {u"MappaDif=SI"_s, u"MappaX1=1000"_s, u"MappaY1=1000"_s, u"MappaX2=3000"_s, u"MappaY2=6000"_s,
            u"MappaSca=100"_s, u"MappaInt=0"_s, u"MappScMin=150"_s, u"MappaLnP=2"_s, u"MappaLnEst=125"_s,
            u"MappaStGr=SI"_s, u"MappaDescAlt=H "_s};
}

} // namespace tz::labels::labelenginetest
