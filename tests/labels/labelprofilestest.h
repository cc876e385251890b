#pragma once
// The label profiles' fixture: a layout with a little of every phase where
// the copies differ, the label data, and one drawing of it by a profile,
// grouped by phase.
#include "core/dialoghiscriptati.h"
#include "core/formattazione.h"
#include "labels/engineprofile.h"
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QImage>
#include <QRegularExpression>
#include <QMap>
#include <functional>

namespace tz::labels {

using namespace Qt::StringLiterals;
using draw::Item;

inline QString lblprofRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
                          const QString &x2 = {}, const QString &tail = {})
{
    return code.leftJustified(7).left(7) + da.rightJustified(10) + a.rightJustified(10)
           + x1.rightJustified(10) + x2.rightJustified(10) + tail;
}

// The fixture layout: a little of every phase where the copies differ.
inline QByteArray lblprofLayout(const QStringList &extra = {})
{
    const QStringList keys = {
        u"FontName=Arial"_s,
        // captions: a heading under KQ11_CFLAG10, a caption in English, one
        // tied to an empty field, and one past the eleventh
        u"Label01=10B00100 00100 Intestazione"_s,
        u"Label03=08 00200 00300 Testo"_s,
        u"Label03i=08 00200 00300 Text"_s,
        u"Label07=08 00200 00700 Legata"_s,
        u"TxLbl07=30"_s,
        u"Label12=08 00200 01200 Dodici"_s,
        u"BoxLn01=02 00100 00100 05000 01400"_s,
        // fields
        u"DimFontCamp=10"_s,
        u"DimFontLabe=8"_s,
        u"CampoP_XX11=1000"_s,
        u"CampoP_YY11=1500"_s,
        u"CampoPers11=Lunghezza [UML]"_s,
        u"CampoPers11i=Length [UML]"_s,
        u"RipNCampo11=1"_s,
        u"RipDCampo11=300"_s,
        u"CampoP_XX12=1000"_s,
        u"CampoP_YY12=2000"_s,
        u"CampoPers12=Peso"_s,
        u"CampoP_XX17=3000"_s,
        u"CampoP_YY17=1500"_s,
        u"CampoPers17=Scelta [UMP]"_s,
        u"CampoP_XX21=3000"_s,
        u"CampoP_YY21=2000"_s,
        u"CampoPers21=Note"_s,
        u"CampoP_XX19=3000"_s,
        u"CampoP_YY19=2500"_s,
        u"CampoPers19=Testo"_s,
        u"CampoPLup19=5"_s,
        u"CampoPLus19=5"_s,
        u"CampoP_XX150=1000"_s,
        u"CampoP_YY150=2500"_s,
        u"CampoPers150=Cento50"_s,
        u"CampoP_XX250=1000"_s,
        u"CampoP_YY250=3000"_s,
        u"CampoPers250=Due50"_s,
        // the defect table
        u"StampaDif=SI"_s,
        u"StampaDifYY=6000"_s,
        u"StampaDifInt=200"_s,
        u"DescDif=SI++"_s,
        u"DifDiXX=100"_s,
        u"DifDaXX=2000"_s,
        u"Dif_AXX=2600"_s,
        u"DifLuXX=3200"_s,
        u"DifGRXX=3800"_s,
        u"DifBOXX=4200"_s,
        u"DifPTXX=4800"_s,
        u"IntDif=Difetto"_s,
        u"IntBon=Bon"_s,
        u"Intpnt=Pnt"_s,
        // the map
        u"MappaDif=SI"_s,
        u"MappaX1=6000"_s,
        u"MappaY1=6000"_s,
        u"MappaX2=8000"_s,
        u"MappaY2=10000"_s,
        u"MappaSca=100"_s,
        u"MappScMin=100"_s,
        // closing
        u"SimbLav=Plumeri"_s,
        u"ContaDif=S"_s,
    };
    // A key the case gives in place of the fixture's: the file's first
    // occurrence is the one read.
    QStringList tutte = extra;
    for (const QString &l : keys)
        if (std::none_of(extra.begin(), extra.end(),
                         [&](const QString &e) { return e.section(u'=', 0, 0) == l.section(u'=', 0, 0); }))
            tutte << l;
    QByteArray f = "[Etichetta2]\r\n";
    for (const QString &l : tutte)
        f += l.toLatin1() + "\r\n";
    return f;
}

inline LabelData lblprofData()
{
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.cflag[1] = u"0"_s;  // field 12 hidden by the norm
    d.cflag[10] = u"0"_s; // no heading captions
    d.flag17 = u"1"_s;
    d.lingua = 1;
    d.campi = {{0, u"2600001"_s}, {2, u"160"_s},   {7, u"ART"_s},   {11, u"100"_s},        {12, u"35"_s},
               {17, u"1"_s},      {18, u"150"_s},  {21, u"(X) nota"_s}, {19, u"alfa beta"_s}, {30, QString()},
               {41, u"1234"_s},   {55, QString()}, {128, u"Y"_s},   {129, u"L"_s},      {139, u"333"_s},
               {150, u"c50"_s},   {250, u"d50"_s}};
    d.sceltaNorma = u"1a"_s;
    d.commentoDescritto = u"nota descritta"_s;
    d.infoPezzaY = u"5000"_s;
    d.righeDifetti = {lblprofRow(u"BUCP"_s, u"10"_s, u"20"_s, u"20"_s, u"60"_s, u"  1,50"_s),
                      lblprofRow(u"XMACM"_s, u"30"_s, u"32"_s, u"0"_s, u"0"_s, u"  0,25"_s),
                      lblprofRow(u"STF"_s, u"40"_s, u"3"_s),
                      lblprofRow(u"BUCG"_s, u"50"_s, u"55"_s, u"0"_s, u"0"_s, u"  *****"_s),
                      lblprofRow(u"ALT"_s, u"60"_s, u"140"_s)};
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s}},
                        {u"RIG"_s, {u"rigatura"_s, u"streak"_s, u"raie"_s, u"Streifen"_s}},
                        {u"ST"_s, {u"storto"_s, u"skew"_s, u"biais"_s, u"Schief"_s}}};
    ContaDifettiEtichetta c;
    c.font = u"Courier New"_s;
    c.voci = {{u"BUC 1"_s, 100, 11000}};
    d.contaDifetti = c;
    return d;
}

// What one profile drew: the items of each phase in order ("x,y:text" for
// texts, "L x,y,w,h" for lines), the order the phases came in, and whether
// the document was ended.
struct LblprofDump {
    QMap<QString, QStringList> phases;
    QStringList order;
    bool ended = false;
    bool landscape = false;
    int pages = 0;
    EsitoEtichetta esito{};
    // Per page, the from-metre cells of the overflow rows ("from@y").
    std::vector<QStringList> seguito;
};

inline LblprofDump lblprofDraw(const EngineProfile &profile, const QStringList &extra = {},
                               const std::function<void(LabelData &)> &change = {})
{
    test::ScratchFolder folder;
    folder.write(u"QzMagaEtic.ini"_s, lblprofLayout(extra));
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    file.refresh();
    LabelData d = lblprofData();
    if (change)
        change(d);
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    LabelEngine engine(profile);
    engine.mappaDifettiOK = [](PrinterObject &pr) { pr.line(0, 0, 10, 10); };
    engine.mappaDifettiA4 = [](PrinterObject &pr) { pr.line(0, 0, 20, 20); };
    engine.secondaCopia = [](int, int x, int y, PrinterObject &pr) {
        pr.CurrentX = x;
        pr.CurrentY = y;
        pr.print(u"copia"_s);
    };
    LblprofDump out;
    out.esito = engine.draw(file.layout(2), 2, 0, 0, d, p);
    out.ended = p.ended();
    out.landscape = p.landscape();
    out.pages = int(canvas.pages().size());
    for (const auto &pg : canvas.pages()) {
        QStringList from;
        for (const Item &it : pg.items)
            if (it.control == u"tabella-seguito" && it.kind == Item::Kind::Text && it.box.left == 2000)
                from << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
        out.seguito.push_back(from);
    }
    for (const auto &pg : canvas.pages())
        for (const Item &it : pg.items) {
            QString s;
            if (it.kind == Item::Kind::Text)
                s = u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
            else if (it.kind == Item::Kind::Line)
                s = u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            else
                continue;
            out.phases[it.control] << s;
            if (out.order.isEmpty() || out.order.last() != it.control)
                out.order << it.control;
        }
    return out;
}

inline const EngineProfile &lblprofByName(const QString &name)
{
    static const QMap<QString, const EngineProfile *> all = {
        {u"Office"_s, &EngineProfile::office()},
        {u"SimplifiedMini"_s, &EngineProfile::simplifiedMini()},
        {u"SimplifiedFitt"_s, &EngineProfile::simplifiedFitt()},
        {u"UncalledMini"_s, &EngineProfile::uncalledMini()},
        {u"UncalledFitt"_s, &EngineProfile::uncalledFitt()},
        {u"Lab"_s, &EngineProfile::lab()},
        {u"Processing"_s, &EngineProfile::processing()},
    };
    return *all.value(name, &EngineProfile::station());
}

// The phases of a dump with two more rows: "@order" (the phases in the
// order drawn) and "@ended" (1 when the engine ended the document).
inline QMap<QString, QStringList> lblprofRows(const LblprofDump &d)
{
    QMap<QString, QStringList> rows = d.phases;
    rows[u"@order"_s] = {d.order.join(u' ')};
    rows[u"@ended"_s] = {d.ended ? u"1"_s : u"0"_s};
    return rows;
}


} // namespace tz::labels
