// The copies of the label engine: the office piece module's and those of
// the simplified stations, each a profile of the one engine. Every profile
// draws the same fixture label; a case names only the phases where its
// drawing differs from the station's, and every other phase must match the
// station's item for item.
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
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

QString lblprofRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
                   const QString &x2 = {}, const QString &tail = {})
{
    return code.leftJustified(7).left(7) + u' ' + da.rightJustified(10) + u' ' + a.rightJustified(10)
           + x1.rightJustified(10) + x2.rightJustified(10) + tail;
}

// The fixture layout: a little of every phase where the copies differ.
QByteArray lblprofLayout(const QStringList &extra = {})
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

LabelData lblprofData()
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

LblprofDump lblprofDraw(const EngineProfile &profile, const QStringList &extra = {},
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

const EngineProfile &lblprofByName(const QString &name)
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
QMap<QString, QStringList> lblprofRows(const LblprofDump &d)
{
    QMap<QString, QStringList> rows = d.phases;
    rows[u"@order"_s] = {d.order.join(u' ')};
    rows[u"@ended"_s] = {d.ended ? u"1"_s : u"0"_s};
    return rows;
}

TEST(LabelProfiles, EachProfileDiffersFromTheStationOnlyWhereItShould)
{
    // A row is an item of a phase the profile draws (true) or leaves out
    // (false) where the station does the opposite. Phases not named match
    // the station's item for item.
    struct Row {
        const char *phase;
        QString item;
        bool drawn;
    };
    struct Case {
        QString profile;
        std::vector<Row> rows;
    };
    const std::vector<Row> simplifiedCaptions = {
        {"didascalie", u"100,100:Intestazione"_s, true}, // no KQ11_CFLAG10 heading rule
        {"didascalie", u"200,300:Testo"_s, true},        // no language keys
        {"didascalie", u"200,300:Text"_s, false},
        {"didascalie", u"200,700:Legata"_s, true},       // no TxLbl tie
        {"didascalie", u"200,1200:Dodici"_s, false},     // eleven captions
    };
    const std::vector<Row> simplifiedTable = {
        {"tabella", u"4800,6000:Pnt"_s, true},      // points heading as it stands
        {"tabella", u"4800,6000:   Pnt"_s, false},
        {"tabella", u"100,6200:BUC"_s, true},       // no "SI++"
        {"tabella", u"100,6200:BUCP - hole"_s, false},
        {"tabella", u"2000,6400:   30,00"_s, true}, // no back-side mark
        {"tabella", u"2000,6400:R  30,00"_s, false},
        {"tabella", u"4200,6200:0  1,50"_s, false}, // no allowance
        {"tabella", u"100,6600:ST"_s, true},        // STF is a defect here
        {"tabella", u"3800,6600:F"_s, true},
    };
    const std::vector<Row> simplifiedMap = {
        {"mappa", u"L 6000,6400,2000,0"_s, true}, // width from field 55 alone: none, so across the map
        {"mappa", u"L 6250,6400,500,0"_s, false},
        {"mappa", u"8100,7200:30"_s, true},       // no back-side mark: the metre alone
        {"mappa", u"8100,7200:30 R"_s, false},
        {"mappa", u"6100,7600:skew"_s, true},     // STF drawn as a defect
        {"mappa", u"6100,7600:3"_s, false},
    };
    const std::vector<Row> simplifiedCare = {
        {"lavaggio", u"2200,3500:\\  /"_s, true},
        {"lavaggio", u"4000,3800: ***"_s, true},
        {"lavaggio", u"4500,3500:\\  /"_s, true}, // care "3": not to be dry-cleaned
        {"lavaggio", u"2750,3700:\\  /"_s, false},
    };
    const std::vector<Row> noInfoNoCounts = {
        {"infopezza", u"200,5300:Dispo"_s, false},
        {"contadifetti", u"100,11000:BUC 1"_s, false},
    };
    auto join = [](std::initializer_list<std::vector<Row>> parts) {
        std::vector<Row> all;
        for (const auto &p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    std::vector<Case> cases = {
        {u"Office"_s,
         {
             {"campi", u"3000,2000:Note"_s, false}, // a comment in brackets is internal
             {"campi", u"3000,2000:nota descritta"_s, false},
             // Both placeholders by the length flag of field 128.
             {"campi", u"3000,1500:Scelta Kg"_s, true},
             {"campi", u"3000,1500:Scelta Lbs"_s, false},
             {"tabella", u"4200,6000:     Bon"_s, true}, // allowance heading in eight
             {"tabella", u"4200,6000:   Bon"_s, false},
             {"tabella", u"4800,6000:Pnt"_s, true},
             {"tabella", u"100,6600:BUCG - hole"_s, false}, // a hidden defect
             {"mappa", u"L 8000,6000,-250,2400"_s, true},   // width profile by the reference width
             {"mappa", u"L 8000,6000,-133,2400"_s, false},
             {"lavaggio", u"2750,3904: \\/ "_s, true},   // after the counts, in their size
             {"@order", u"didascalie box infopezza campi tabella mappa contadifetti lavaggio"_s, true},
             {"@ended", u"0"_s, true}, // the print command ends the document
         }},
        {u"SimplifiedMini"_s,
         join({simplifiedCaptions, simplifiedTable, simplifiedMap, simplifiedCare, noInfoNoCounts,
               {
                   {"campi", u"1000,1500:Lunghezza [UML]"_s, true}, // captions as written
                   {"campi", u"1000,1500:Length Yds"_s, false},
                   {"campi", u"3000,1500:Scelta [UMP]"_s, true},
                   {"campi", u"3000,1500:Scelta Lbs"_s, false},
                   {"campi", u"1000,1500:100"_s, true},  // values as they stand ...
                   {"campi", u"1000,2023:100"_s, true},  // ... and repeated
                   {"campi", u"1000,2000:Peso"_s, true}, // no norm flags
                   {"campi", u"3000,1500:1"_s, true},    // the grade as written
                   {"campi", u"3000,2000:(X) nota"_s, true},
                   {"campi", u"1000,3000:Due50"_s, false}, // fields up to 200
                   {"@order", u"didascalie box campi tabella mappa lavaggio"_s, true},
               }})},
        {u"SimplifiedFitt"_s,
         join({simplifiedTable, simplifiedMap, simplifiedCare, noInfoNoCounts,
               {
                   {"didascalie", u"200,300:Text"_s, false}, // no captions at all
                   {"didascalie", u"200,1200:Dodici"_s, false},
                   {"campi", u"1000,1500:Lunghezza Mt"_s, true}, // always metres and kilograms
                   {"campi", u"1000,1500:Length Yds"_s, false},
                   {"campi", u"3000,1500:Scelta Kg"_s, true},
                   {"campi", u"3000,1500:Scelta Lbs"_s, false},
                   {"campi", u"1000,2023:100"_s, true},
                   {"campi", u"1000,2000:Peso"_s, true},
                   {"campi", u"1000,3000:Due50"_s, false},
                   {"@order", u"box campi tabella mappa lavaggio"_s, true},
               }})},
        {u"UncalledMini"_s,
         join({simplifiedCaptions, simplifiedTable, simplifiedMap, noInfoNoCounts,
               {
                   {"campi", u"1000,1500:Lunghezza [UML]"_s, true},
                   // A field not placed prints where the print position
                   // stands: field 0 at the end of the last box line, field 2
                   // a line under field 1's empty one; a placed field has no
                   // repeats.
                   {"campi", u"5000,1400:2600001"_s, true},
                   {"campi", u"0,1758:160"_s, true},
                   {"campi", u"3000,2500:alfa beta"_s, true},    // no wrapping
                   {"lavaggio", u"2750,3700:\\  /"_s, false},      // no care symbols at all
                   {"lavaggio", u"4200,4100: ***"_s, false},
                   {"campi", u"3000,2723: beta"_s, false},
                   {"campi", u"3000,2000:Note"_s, false},        // fields up to 20
                   {"campi", u"1000,2500:Cento50"_s, false},
                   {"@order", u"didascalie box campi tabella mappa"_s, true},
               }})},
        {u"UncalledFitt"_s,
         join({simplifiedCaptions, noInfoNoCounts,
               {
                   {"campi", u"1000,1500:Lunghezza Yds"_s, true}, // the customer's units, no language
                   {"campi", u"1000,1500:Length Yds"_s, false},
                   {"campi", u"3000,1500:Scelta Kg"_s, true}, // both by the length flag of field 128
                   {"campi", u"3000,1500:Scelta Lbs"_s, false},
                   {"campi", u"1000,2000:Peso"_s, true},
                   {"campi", u"1000,3000:Due50"_s, false},
                   {"tabella", u"4800,6000:Pnt"_s, true},
                   {"tabella", u"2000,6400:   30,00"_s, true},
                   {"tabella", u"4200,6200:0  1,50"_s, false}, // allowance of measures only
                   {"mappa", u"L 6000,6400,2000,0"_s, true},
                   {"mappa", u"8100,7200:30"_s, true},
                   {"@order", u"didascalie box campi tabella mappa lavaggio"_s, true},
               }})},
    };
    // The older engine of the laboratory and processing forms: none of the
    // later keys, no norm look-up, only width readings as measures.
    const std::vector<Row> labCommon = {
        {"didascalie", u"100,100:Intestazione"_s, true}, // no KQ11_CFLAG10 heading rule
        {"didascalie", u"200,700:Legata"_s, true},       // no TxLbl tie
        {"didascalie", u"200,1200:Dodici"_s, false},     // eleven captions
        {"tabella", u"100,6200:BUC"_s, true},            // no "SI++"
        {"tabella", u"100,6200:BUCP - hole"_s, false},
        {"tabella", u"100,6600:ST"_s, true},             // STF is a defect here
        {"tabella", u"3800,6600:F"_s, true},
        {"mappa", u"L 8000,6000,0,4000"_s, false},       // a frame of three sides
        {"mappa", u"6100,7600:skew (F)"_s, true},         // MappaStGr read the other way round
        {"mappa", u"6100,7600:3"_s, false},
        {"mappa", u"6100,8000:hole (G - 5)"_s, true},
        {"mappa", u"8100,7200:30 R"_s, false},          // no back-side mark: the metre alone,
        {"mappa", u"8100,7200:30"_s, true},             // and XMAC no code of the table
        {"mappa", u"6100,7200:stain"_s, false},
        {"tabella", u"2000,6400:R  30,00"_s, false},
        {"tabella", u"2000,6400:   30,00"_s, true},
        {"mappa", u"L 6250,6400,500,0"_s, false},       // no field 55: bands across the whole map
        {"mappa", u"L 6000,6400,2000,0"_s, true},
        {"tabella", u"4800,6000:   Pnt"_s, false},      // the points heading as it stands
        {"tabella", u"4800,6000:Pnt"_s, true},
        {"tabella", u"4200,6200:0  1,50"_s, false},     // the host's allowance, blank when it has none
        {"tabella", u"4200,6200:  0,00"_s, true},
        {"lavaggio", u"2750,3700:\\  /"_s, false},       // no care symbols
    };
    cases.push_back({u"Lab"_s,
                     join({labCommon, noInfoNoCounts,
                           {
                               {"campi", u"1000,2000:Peso"_s, true},          // no norm flags
                               {"campi", u"3000,1500:1"_s, true},             // the grade as stored
                               {"campi", u"3000,1500:1a"_s, false},
                               {"campi", u"3000,2000:(X) nota"_s, true},      // the notes as stored
                               {"campi", u"3000,2000:nota descritta"_s, false},
                               {"campi", u"1000,2500:Cento50"_s, false},      // the form's 40 fields
                               {"@order", u"didascalie box campi tabella mappa"_s, true},
                           }})});
    cases.push_back({u"Processing"_s,
                     join({labCommon, noInfoNoCounts,
                           {
                               {"campi", u"1000,1500:100,00"_s, false}, // fields 0 to 7 only
                               {"campi", u"3000,2000:Note"_s, false},
                               {"campi", u"1000,2500:Cento50"_s, false},
                               {"@order", u"didascalie box tabella mappa"_s, true},
                           }})});
    const QMap<QString, QStringList> station = lblprofRows(lblprofDraw(EngineProfile::station()));
    for (const Case &c : cases) {
        const QMap<QString, QStringList> got = lblprofRows(lblprofDraw(lblprofByName(c.profile)));
        QSet<QString> named;
        for (const Row &r : c.rows) {
            const QString phase = QString::fromLatin1(r.phase);
            named.insert(phase);
            EXPECT_EQ(got.value(phase).contains(r.item), r.drawn)
                << c.profile.toStdString() << " " << r.phase << " [" << r.item.toStdString() << "]";
            EXPECT_EQ(station.value(phase).contains(r.item), !r.drawn)
                << "station " << r.phase << " [" << r.item.toStdString() << "]";
        }
        QSet<QString> phases(station.keyBegin(), station.keyEnd());
        for (const QString &k : got.keys())
            phases.insert(k);
        for (const QString &phase : phases)
            if (!named.contains(phase)) {
                EXPECT_EQ(got.value(phase), station.value(phase)) << c.profile.toStdString() << " " << phase.toStdString();
            }
    }
}

TEST(LabelProfiles, OlderEngineTakesTheMeasuredWidthInYards)
{
    const QStringList campo28 = {u"CampoP_XX28=1000"_s, u"CampoP_YY28=4000"_s, u"CampoPers28=Alt"_s};
    auto inYarde = [](LabelData &d) {
        d.yarde = true;
        d.campi[28] = u"100"_s;
    };
    struct Caso {
        const EngineProfile *profilo;
        QString valore;
    };
    // The station gives the width in inches, the older engine in yards
    // like the lengths.
    const Caso casi[] = {{&EngineProfile::station(), CmInPollici(u"100"_s).value_or(QString())},
                         {&EngineProfile::lab(), MetriInYarde(DbValue(u"100"_s))},
                         {&EngineProfile::processing(), QString()}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.profilo->nome.toStdString());
        const QStringList campi = lblprofDraw(*k.profilo, campo28, inYarde).phases.value(u"campi"_s);
        QStringList a4000;
        for (const QString &i : campi)
            if (i.startsWith(u"1000,4000:"_s))
                a4000 << i;
        if (k.valore.isEmpty()) {
            EXPECT_TRUE(a4000.isEmpty()) << a4000.join(u'|').toStdString(); // beyond the form's 8 fields
        } else {
            ASSERT_FALSE(a4000.isEmpty());
            EXPECT_TRUE(campi.join(u'|').contains(k.valore)) << campi.join(u'|').toStdString();
        }
    }
}

TEST(LabelProfiles, CareThreeCrossesOutDryCleaningWhereTheProfileHasIt)
{
    struct Case {
        QString profile;
        QString crossAt;
    };
    const std::vector<Case> cases = {
        {u"Station"_s, QString()},             {u"Office"_s, u"4800,3700"_s},
        {u"SimplifiedMini"_s, u"4500,3500"_s}, {u"SimplifiedFitt"_s, u"4500,3500"_s},
        {u"UncalledMini"_s, QString()},        {u"UncalledFitt"_s, u"4800,3700"_s},
    };
    for (const Case &c : cases) {
        const LblprofDump d = lblprofDraw(lblprofByName(c.profile), {},
                                          [](LabelData &data) { data.campi[139] = u"003"_s; });
        // The station's labels have no dry-cleaning symbol, the basic
        // station's uncalled copy no care symbols at all.
        if (c.crossAt.isEmpty()) {
            EXPECT_TRUE(d.phases.value(u"lavaggio"_s).isEmpty()) << c.profile.toStdString();
            continue;
        }
        EXPECT_EQ(d.phases.value(u"lavaggio"_s).value(0), c.crossAt + u":\\  /"_s) << c.profile.toStdString();
        EXPECT_EQ(d.phases.value(u"lavaggio"_s).size(), 4) << c.profile.toStdString();
    }
}

TEST(LabelProfiles, MapWordsNormAndSecondCopy)
{
    struct Case {
        QString profile;
        QStringList keys;
        bool normFound;
        EsitoEtichetta esito;
        QString hook;    // the hook that drew, or empty
        bool labelDrawn; // the captions phase was drawn
    };
    const std::vector<Case> cases = {
        {u"Station"_s, {u"Mappa=MAPPA"_s}, true, EsitoEtichetta::SoloMappa, u"mappa"_s, false},
        {u"Station"_s, {u"Mappa=MAPPAA4"_s}, true, EsitoEtichetta::Stampata, {}, true},
        {u"Office"_s, {u"Mappa=MAPPAA4"_s}, true, EsitoEtichetta::Stampata, u"mappaa4"_s, true},
        {u"Office"_s, {u"Mappa=MAPPAOK"_s}, true, EsitoEtichetta::Stampata, u"mappaok"_s, true},
        {u"Office"_s, {u"Mappa=mappaa4"_s}, true, EsitoEtichetta::Stampata, {}, true},
        {u"Office"_s, {u"Mappa=MAPPA"_s}, true, EsitoEtichetta::SoloMappa, u"mappa"_s, false},
        // The simplified stations have no map: "MAPPA" stops the label.
        {u"SimplifiedMini"_s, {u"Mappa=MAPPA"_s}, true, EsitoEtichetta::SoloMappa, {}, false},
        {u"SimplifiedFitt"_s, {u"Mappa=MAPPAOK"_s}, true, EsitoEtichetta::Stampata, {}, true},
        {u"UncalledFitt"_s, {u"Mappa=MAPPA"_s}, true, EsitoEtichetta::SoloMappa, {}, false},
        {u"UncalledMini"_s, {u"Mappa=MAPPA"_s}, true, EsitoEtichetta::Stampata, {}, true},
        // Only the station and the office need the norm.
        {u"Station"_s, {}, false, EsitoEtichetta::NormaMancante, {}, false},
        {u"Office"_s, {}, false, EsitoEtichetta::NormaMancante, {}, false},
        {u"SimplifiedMini"_s, {}, false, EsitoEtichetta::Stampata, {}, true},
        {u"UncalledFitt"_s, {}, false, EsitoEtichetta::Stampata, {}, true},
        // The second copy: the station's and the office's; the others read no Doppia.
        {u"Station"_s, {u"Doppia=2000"_s}, true, EsitoEtichetta::Stampata, u"doppia"_s, true},
        {u"Office"_s, {u"Doppia=2000"_s}, true, EsitoEtichetta::Stampata, u"doppia"_s, true},
        {u"SimplifiedFitt"_s, {u"Doppia=2000"_s}, true, EsitoEtichetta::Stampata, {}, true},
        {u"UncalledFitt"_s, {u"Doppia=2000"_s}, true, EsitoEtichetta::Stampata, {}, true},
    };
    for (const Case &c : cases) {
        test::ScratchFolder folder;
        folder.write(u"QzMagaEtic.ini"_s, lblprofLayout(c.keys));
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        file.refresh();
        LabelData d = lblprofData();
        d.normaTrovata = c.normFound;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        LabelEngine engine(lblprofByName(c.profile));
        QStringList hooks;
        engine.mappaDifetti = [&](PrinterObject &) { hooks << u"mappa"_s; };
        engine.mappaDifettiOK = [&](PrinterObject &) { hooks << u"mappaok"_s; };
        engine.mappaDifettiA4 = [&](PrinterObject &) { hooks << u"mappaa4"_s; };
        engine.secondaCopia = [&](int, int, int y, PrinterObject &) { hooks << u"doppia"_s + QString::number(y); };
        const std::string what = (c.profile + u" "_s + c.keys.join(u' ')).toStdString();
        EXPECT_EQ(engine.draw(file.layout(2), 2, 10, 10, d, p), c.esito) << what;
        EXPECT_EQ(hooks, c.hook.isEmpty() ? QStringList() : QStringList{c.hook == u"doppia" ? u"doppia2010"_s : c.hook})
            << what;
        bool captions = false;
        for (const auto &pg : canvas.pages())
            for (const Item &it : pg.items)
                captions = captions || it.control == u"box";
        EXPECT_EQ(captions, c.labelDrawn) << what;
        if (!c.labelDrawn && c.esito != EsitoEtichetta::NormaMancante) {
            EXPECT_FALSE(p.ended()) << what;
        }
    }
}

// The office label's layout keys as they are written: the orientation
// trimmed but in upper case, the counts only for a capital "S", the legend
// and the map without the defect list and without a page of their own.
TEST(LabelProfiles, OfficeEntryKeysAsWritten)
{
    struct Case {
        const char *what;
        QStringList keys;
        bool landscape, table, legend, map, counts;
    };
    const Case cases[] = {
        {"landscape between blanks", {u"POrient=\" O \""_s}, true, true, false, true, true},
        {"lower-case o", {u"POrient=o"_s}, false, true, false, true, true},
        {"counts in lower case", {u"ContaDif=s"_s}, false, true, false, true, false},
        {"no list, legend and map", {u"StampaDif=NO"_s, u"LegY=100"_s, u"NumMaxDif=1"_s}, false, false, true, true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys,
                                          [](LabelData &l) { l.legenda = {u"BUC - buco"_s}; });
        EXPECT_EQ(d.esito, EsitoEtichetta::Stampata);
        EXPECT_EQ(d.landscape, c.landscape);
        EXPECT_EQ(d.phases.contains(u"tabella"_s), c.table);
        EXPECT_EQ(d.phases.contains(u"legenda"_s), c.legend);
        EXPECT_EQ(d.phases.contains(u"mappa"_s), c.map);
        EXPECT_EQ(d.phases.contains(u"contadifetti"_s), c.counts);
        EXPECT_EQ(d.pages, 1);
        // The office's print command ends the document, not the engine.
        EXPECT_FALSE(d.ended);
    }
}

// The office label's defect list: which rows the first pass and the second
// column print, on which line, by the from column (DifDaXX 2000, the second
// column's plus TabCol 7000).
TEST(LabelProfiles, OfficeDefectListRowsAndSecondColumn)
{
    const QString celato = lblprofRow(u"MACM"_s, u"25"_s, u"26"_s, u"0"_s, u"0"_s, u"  0,25*****"_s);
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows; // "ALT", "HID" (a hidden defect from 25) or a from metre
        QStringList first, second;
    };
    const Case cases[] = {
        {"a measure row takes no line", {u"StampaDifYY=3000"_s}, {u"10"_s, u"ALT"_s, u"30"_s},
         {u"2000,3200:   10,00"_s, u"2000,3400:   30,00"_s}, {}},
        {"a hidden defect left out", {}, {u"10"_s, u"HID"_s, u"30"_s},
         {u"2000,6200:   10,00"_s, u"2000,6400:   30,00"_s}, {}},
        {"a hidden defect with RapAlt", {u"RapAlt=SI"_s}, {u"10"_s, u"HID"_s},
         {u"2000,6200:   10,00"_s, u"2000,6400:   25,00"_s}, {}},
        {"an empty list: the titles only", {}, {}, {}, {}},
        {"second column past MaxDifCol",
         {u"MaxDifCol=5"_s, u"TabCol=7000"_s},
         {u"0"_s, u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"ALT"_s, u"70"_s},
         {u"2000,6200:    0,00"_s, u"2000,6400:   10,00"_s, u"2000,6600:   20,00"_s, u"2000,6800:   30,00"_s,
          u"2000,7000:   40,00"_s},
         {u"9000,6200:   50,00"_s, u"9000,6400:   70,00"_s}},
        {"the second column prints a hidden defect",
         {u"MaxDifCol=1"_s, u"TabCol=7000"_s}, {u"10"_s, u"HID"_s}, {u"2000,6200:   10,00"_s},
         {u"9000,6200:   25,00"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys, [&](LabelData &l) {
            l.righeDifetti.clear();
            for (const QString &r : c.rows)
                l.righeDifetti << (r == u"ALT" ? lblprofRow(u"ALT"_s, u"5"_s, u"150"_s)
                                   : r == u"HID" ? celato
                                                 : lblprofRow(u"BUCP"_s, r, QString::number(r.toInt() + 1)));
        });
        const auto cells = [&](const QString &phase, const QString &x) {
            QStringList out;
            for (const QString &t : d.phases.value(phase))
                if (t.startsWith(x + u',') && !t.startsWith(x + u",6000:"_s) && !t.startsWith(x + u",3000:"_s))
                    out << t;
            return out;
        };
        EXPECT_EQ(cells(u"tabella"_s, u"2000"_s), c.first);
        EXPECT_EQ(cells(u"tabella-colonna2"_s, u"9000"_s), c.second);
        // The titles always, and no page of the list's own.
        const QString titolo = c.keys.contains(u"StampaDifYY=3000"_s) ? u"100,3000:Difetto"_s : u"100,6000:Difetto"_s;
        EXPECT_TRUE(d.phases.value(u"tabella"_s).contains(titolo));
        EXPECT_EQ(d.pages, 1);
    }
}

// The office label's defect map: frame 6000,6000 to 8000,10000 over 100
// metres, no MappaInt, MappScMin 100. What the map draws ("L x,y,w,h" for
// lines, "x,y:text") and what it must not.
TEST(LabelProfiles, OfficeMapFrameScaleAndRows)
{
    const auto riga = [](const char *da, const char *a, const char *x1 = "0", const char *x2 = "0",
                         const char *codice = "BUCP") {
        return lblprofRow(QString::fromLatin1(codice), QString::fromLatin1(da), QString::fromLatin1(a),
                          QString::fromLatin1(x1), QString::fromLatin1(x2));
    };
    const QString destro = u"L 8000,6000,0,4000"_s;
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows;
        QStringList drawn, notDrawn;
        QString campo2 = {};
        int lingua = 1;
    };
    const Case cases[] = {
        {"MappaDif in lower case", {u"MappaDif=si"_s}, {riga("10", "11")}, {}, {u"8100,6000:0"_s, destro}},
        {"an empty list: frame, references and the profile's close",
         {},
         {},
         {u"L 6000,6000,0,4000"_s, destro, u"L 6000,6000,2000,0"_s, u"L 6000,10000,2000,0"_s, u"8100,6000:0"_s,
          u"8100,10000:100"_s},
         {}},
        {"MappaX1 1000.5 rounds to the even 1000", {u"MappaX1=1000.5"_s}, {}, {u"L 1000,6000,0,4000"_s}, {}},
        {"MappaX1 1001.5 rounds to the even 1002", {u"MappaX1=1001.5"_s}, {}, {u"L 1002,6000,0,4000"_s}, {}},
        {"two rows at one metre: the second MappScMin lower",
         {},
         {riga("10", "11"), riga("10", "10", "0", "0", "MACM")},
         {u"8100,6400:10 "_s, u"8100,6500:10 "_s, u"L 6000,6500,2000,0"_s},
         {u"L 6000,6501,2000,0"_s}},
        {"LungPagMap: a row drawn while the last text line is above it",
         {u"LungPagMap=6500"_s},
         {riga("10", "11"), riga("20", "21"), riga("30", "31")},
         {u"8100,6400:10 "_s, u"8100,6800:20 "_s},
         {u"8100,7200:30 "_s}},
        {"LungPagMap 0: no row, the frame all the same",
         {u"LungPagMap=0"_s},
         {riga("10", "11")},
         {destro, u"8100,10000:100"_s},
         {u"8100,6400:10 "_s}},
        {"a defect two metres long over MappaDivDL 2",
         {u"MappaDivDL=2"_s},
         {riga("10", "12")},
         {u"L 6000,6400,2000,0"_s, u"L 6000,6440,2000,0"_s},
         {u"L 6000,6441,2000,0"_s}},
        {"across by the work order's width", {}, {riga("10", "10", "0", "75")}, {u"L 6000,6400,1000,0"_s}, {},
         u"150"_s},
        {"across by 140 without any width", {}, {riga("10", "10", "0", "70")}, {u"L 6000,6400,1000,0"_s}, {},
         u"0"_s},
        {"German description", {}, {riga("10", "11")}, {u"6100,6400:Loch"_s}, {}, {}, 3},
        {"across from 20 to 10", {}, {riga("10", "10", "20", "10")}, {u"L 6000,6400,2000,0"_s}, {}},
        {"a band past the gross metres, not clipped", {}, {riga("95", "110")}, {u"L 6000,10400,2000,0"_s}, {}},
        {"a back-side defect: its mark after the metre", {}, {riga("10", "11", "0", "0", "RBUCP")},
         {u"8100,6400:10 R"_s, u"6100,6400:hole"_s}, {}},
        {"a back-side defect left of the map", {u"MappaNumer=sx"_s, u"MappaIntSx=500"_s},
         {riga("10", "11", "0", "0", "RBUCP")}, {u"5500,6400:R 10"_s}, {}},
        {"a measure row: its caption and value only", {u"MappaDescRap=Rap:"_s}, {riga("10", "3", "0", "0", "STF")},
         {u"6100,6400:Rap:3"_s}, {u"8100,6400:10 "_s}},
        {"size and extent", {u"MappaStGr=SI"_s}, {riga("10", "11")}, {u"6100,6400:hole (P - 1)"_s}, {}},
        {"size of a point defect", {u"MappaStGr=SI"_s}, {riga("10", "10")}, {u"6100,6400:hole (P)"_s}, {}},
        // The width profile by the reference width 150: 150 at 10 m, 147 at
        // 20 m, then down to the frame's foot.
        {"the width profile",
         {u"MappaDescAlt=H "_s},
         {riga("10", "150", "0", "0", "ALT"), riga("20", "147", "0", "0", "ALT")},
         {u"L 8000,6000,0,400"_s, u"L 8000,6400,-40,400"_s, u"L 7960,6800,0,3200"_s, u"6100,6400:H150"_s,
          u"8100,6800:20 "_s},
         {},
         u"150"_s},
        {"no Spanish column on the office's map", {}, {riga("10", "11")}, {u"8100,6400:10 "_s},
         {u"6100,6400:hole"_s, u"6100,6400:buco"_s, u"6100,6400:"_s}, {}, 4},
        // The last text line starts at 0: a row at the frame's top, raised
        // by MappaInt above it, is pushed down to MappScMin.
        {"the first row's text line at least MappScMin",
         {u"MappaY1=0"_s, u"MappaY2=4000"_s, u"MappaInt=50"_s},
         {riga("0", "1")},
         {u"8100,100:0 "_s, u"L 6000,150,2000,0"_s},
         {u"8100,-50:0 "_s}},
        // Nothing holds the text lines inside the frame without LungPagMap.
        {"a run of close defects below the frame's foot",
         {},
         {riga("99", "99"), riga("99", "99"), riga("99", "99")},
         {u"8100,9960:99 "_s, u"8100,10060:99 "_s, u"8100,10160:99 "_s},
         {}},
        // A later source of the reference width counts whenever it is not
        // 0: a negative one is taken, not 140, and the band runs across.
        {"a negative work-order width is taken", {}, {riga("10", "10", "0", "75")}, {u"L 6000,6400,2000,0"_s}, {},
         u"-150"_s},
        // A description the language's column leaves empty is printed
        // empty, not taken from another column: its bracket part stays.
        {"an empty French description with the size and extent", {u"MappaStGr=SI"_s},
         {riga("10", "12", "0", "0", "MACM")}, {u"6100,6400: (M - 2)"_s}, {u"6100,6400:macchia (M - 2)"_s}, {}, 2},
        {"MappaNumer sx: the references stay right of the map", {u"MappaNumer=sx"_s, u"MappaIntSx=500"_s},
         {riga("10", "11")}, {u"5500,6400:10"_s, u"8100,6000:0"_s, u"8100,10000:100"_s}, {u"8100,6400:10 "_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys, [&](LabelData &l) {
            l.righeDifetti = c.rows;
            l.lingua = c.lingua;
            if (!c.campo2.isNull()) {
                l.campi[2] = c.campo2;
                l.campi[36] = u"0"_s;
            }
        });
        const QStringList mappa = d.phases.value(u"mappa"_s);
        for (const QString &s : c.drawn)
            EXPECT_TRUE(mappa.contains(s)) << s.toStdString() << " in " << mappa.mid(0, 12).join(u'|').toStdString();
        for (const QString &s : c.notDrawn)
            EXPECT_FALSE(mappa.contains(s)) << s.toStdString();
        if (c.rows.isEmpty() && c.keys.isEmpty()) {
            // The right edge, then the profile closed over it.
            EXPECT_EQ(mappa.count(destro), 2);
        }
    }
}

// The office label's fields that the norm's flags leave out; every other
// field prints whatever the flags say.
TEST(LabelProfiles, OfficeFieldsLeftOutByTheNormFlags)
{
    struct Case {
        int flag; // 17: KQ11_flag17
        int campo;
        bool printed;
    };
    const Case cases[] = {
        {13, 17, false}, {13, 164, true}, {2, 28, false}, {2, 59, false}, {2, 64, false}, {12, 21, false},
        {17, 48, false}, {5, 63, false}, {8, 68, false},  {9, 62, false}, {11, 35, false}, {13, 300, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.campo));
        const QString nn = c.campo < 100 ? u"%1"_s.arg(c.campo, 2, 10, QChar(u'0')) : QString::number(c.campo);
        const LblprofDump d = lblprofDraw(EngineProfile::office(),
                                          {u"CampoP_XX"_s + nn + u"=7000"_s, u"CampoP_YY"_s + nn + u"=7000"_s,
                                           u"CampoPers"_s + nn + u"=C"_s},
                                          [&](LabelData &l) {
                                              l.campi[c.campo] = u"v"_s;
                                              if (c.flag == 17)
                                                  l.flag17 = u"0"_s;
                                              else
                                                  l.cflag[size_t(c.flag)] = u"0"_s;
                                          });
        EXPECT_EQ(d.phases.value(u"campi"_s).contains(u"7000,7000:v"_s), c.printed);
    }
}

// The first column of the office label's defect list by DescDif and the
// print language: a numeric code right-aligned in three where the
// description is Italian (or English that the table has), the language's
// description or the Italian in its place.
TEST(LabelProfiles, OfficeDefectListFirstColumn)
{
    struct Case {
        const char *descDif;
        int lingua;
        const char *codice;
        const char *cella;
    };
    const Case cases[] = {
        {"SI+", 0, "12P", " 12 - dodici"},   {"SI++", 0, "12P", " 12P - dodici"}, {"SI+", 2, "12P", "12 - douze"},
        {"SI++", 2, "12P", "12P - douze"},   {"SI+", 1, "12P", " 12 - twelve"},   {"SI+", 1, "13P", "13 - tredici"},
        {"SI+", 0, "1234P", "234 - mille"},  {"SI", 2, "13P", "tredici"},         {"SI", 3, "12P", "zwoelf"},
        {"", 0, "12P", "12"},                {"NO", 2, "1234P", "1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.descDif) + " " + std::to_string(c.lingua) + " " + c.codice);
        const LblprofDump d =
            lblprofDraw(EngineProfile::office(), {u"DescDif="_s + QString::fromLatin1(c.descDif)}, [&](LabelData &l) {
                l.lingua = c.lingua;
                l.tabellaDifetti.insert(u"12"_s, {u"dodici"_s, u"twelve"_s, u"douze"_s, u"zwoelf"_s});
                l.tabellaDifetti.insert(u"13"_s, {u"tredici"_s, QString(), QString(), QString()});
                l.tabellaDifetti.insert(u"1234"_s, {u"mille"_s, QString(), QString(), QString()});
                l.righeDifetti = {lblprofRow(QString::fromLatin1(c.codice), u"10"_s, u"11"_s)};
            });
        QStringList cella;
        for (const QString &t : d.phases.value(u"tabella"_s))
            if (t.startsWith(u"100,6200:"_s))
                cella << t.mid(9);
        EXPECT_EQ(cella, QStringList{QString::fromLatin1(c.cella)});
    }
}

TEST(LabelProfiles, OverflowRowsAndMapContinuationInEveryProfile)
{
    // Rows past NumMaxDif go to a new page and rows past the map's length
    // to its continuation; the office's label draws the map's rows on its
    // own page only.
    for (const QString &n : {u"Station"_s, u"Office"_s, u"SimplifiedMini"_s, u"SimplifiedFitt"_s, u"UncalledMini"_s,
                             u"UncalledFitt"_s, u"Lab"_s}) {
        const LblprofDump d = lblprofDraw(lblprofByName(n), {u"NumMaxDif=1"_s, u"LungPagMap=6500"_s});
        EXPECT_EQ(d.pages, 2) << n.toStdString();
        // The basic station's uncalled copy prints the rows past the limit
        // nowhere: its second page is the map's continuation alone.
        EXPECT_EQ(d.phases.value(u"tabella-seguito"_s).contains(u"2000,400:   30,00"_s)
                      || d.phases.value(u"tabella-seguito"_s).contains(u"2000,400:R    30,00"_s),
                  n != u"UncalledMini"_s)
            << n.toStdString() << " " << d.phases.value(u"tabella-seguito"_s).join(u'|').toStdString();
        EXPECT_EQ(d.phases.value(u"mappa-seguito"_s).isEmpty(), n == u"Office") << n.toStdString();
    }
    // The map's length alone: a continuation page on the station's label,
    // none on the office's.
    EXPECT_EQ(lblprofDraw(EngineProfile::station(), {u"LungPagMap=6500"_s}).pages, 2);
    EXPECT_EQ(lblprofDraw(EngineProfile::office(), {u"LungPagMap=6500"_s}).pages, 1);
    // NumMaxDifBis 1 begins a page before every overflow row, save on the
    // laboratory's older engine, which knows no such key.
    EXPECT_GT(lblprofDraw(EngineProfile::station(), {u"NumMaxDif=1"_s, u"NumMaxDifBis=1"_s}).pages, 2);
    EXPECT_EQ(lblprofDraw(EngineProfile::lab(), {u"NumMaxDif=1"_s, u"NumMaxDifBis=1"_s}).pages, 2);
    // Without a map (MappaDif in lower case) the laboratory's rows past the
    // limit still get their page, and no map is drawn on either.
    const LblprofDump senzaMappa = lblprofDraw(EngineProfile::lab(), {u"NumMaxDif=1"_s, u"MappaDif=si"_s});
    EXPECT_EQ(senzaMappa.pages, 2);
    EXPECT_TRUE(senzaMappa.phases.value(u"tabella-seguito"_s).contains(u"2000,400:   30,00"_s))
        << senzaMappa.phases.value(u"tabella-seguito"_s).join(u'|').toStdString();
    EXPECT_TRUE(senzaMappa.phases.value(u"mappa"_s).isEmpty()) << senzaMappa.phases.value(u"mappa"_s).join(u'|').toStdString();
    EXPECT_TRUE(senzaMappa.phases.value(u"mappa-seguito"_s).isEmpty());
}

TEST(LabelProfiles, OlderEngineMapContinuationWidthRowAtItsPoint)
{
    // Nine rows from metre 10 to 90 on 100 m, the seventh a width reading:
    // rows 5 to 9 go on the continuation page, one slot of MappScMin each;
    // the width reading's metre stands where its point is (70 m of the
    // map's 4000), its slot stays empty.
    for (const EngineProfile *prof : {&EngineProfile::lab(), &EngineProfile::processing()}) {
        SCOPED_TRACE(prof->nome.toStdString());
        const LblprofDump d = lblprofDraw(*prof, {u"LungPagMap=7600"_s}, [](LabelData &l) {
            l.righeDifetti.clear();
            for (int i = 1; i <= 9; ++i)
                l.righeDifetti << (i == 7 ? lblprofRow(u"ALT"_s, u"70"_s, u"140"_s)
                                          : lblprofRow(u"BUCP"_s, QString::number(i * 10),
                                                       QString::number(i * 10 + 1)));
        });
        EXPECT_EQ(d.phases.value(u"mappa-seguito"_s).filter(QRegularExpression(u"^8100,\\d+:"_s)),
                  (QStringList{u"8100,100:50"_s, u"8100,200:60"_s, u"8100,8800:70"_s, u"8100,400:80"_s,
                               u"8100,500:90"_s}))
            << d.phases.value(u"mappa-seguito"_s).join(u'|').toStdString();

        // Without a reference width (field 18 empty) a width reading has no
        // point, but it still takes the width line's width: the band of a
        // size the map has no width for (Z), at 20 m, is drawn in it.
        test::ScratchFolder folder;
        folder.write(u"QzMagaEtic.ini"_s, lblprofLayout({u"MappaLnEst=2"_s, u"MappaLnInt=5"_s}));
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        file.refresh();
        LabelData l = lblprofData();
        l.campi[18] = QString();
        l.righeDifetti = {lblprofRow(u"ALT"_s, u"10"_s, u"140"_s), lblprofRow(u"BUCZ"_s, u"20"_s, u"21"_s)};
        draw::RecordingCanvas canvas;
        PrinterObject pr(canvas);
        LabelEngine(*prof).draw(file.layout(2), 2, 0, 0, l, pr);
        const Item *banda = nullptr;
        for (const Item &it : canvas.pages().at(0).items)
            if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box.top == 6800 && it.box.width == 2000)
                banda = &it;
        ASSERT_NE(banda, nullptr);
        EXPECT_NEAR(banda->penWidth, 5 * 96.0 / PrinterObject::DefaultDotsPerInch * draw::TwipsPerPenPixel, 1e-9);
    }
}

TEST(LabelProfiles, RowsPastTheLimitGoOnNewPages)
{
    // Ten defects, entry i from metre i x 10, NumMaxDif 4: entries 4 to 9
    // follow on a new page at line i + 1 - 4 (line 1 left empty), pitch 200.
    // After a NumMaxDifBis break the office copy starts again at line 1, the
    // manual-pieces copy goes on by entry number.
    struct Case {
        const char *what;
        const EngineProfile *profile;
        QStringList keys;
        int altEntry; // a width record in place of this entry (-1: none)
        std::vector<QStringList> pages; // from the label's page on
    };
    const EngineProfile *fitt = &EngineProfile::uncalledFitt(), *office = &EngineProfile::office(),
                        *lab = &EngineProfile::lab(), *mini = &EngineProfile::uncalledMini();
    const QStringList unaPagina{u"40,00@400"_s, u"50,00@600"_s, u"60,00@800"_s,
                                u"70,00@1000"_s, u"80,00@1200"_s, u"90,00@1400"_s};
    const std::vector<QStringList> treRighe{
        {}, {u"40,00@400"_s, u"50,00@600"_s}, {u"60,00@200"_s, u"70,00@400"_s, u"80,00@600"_s}, {u"90,00@200"_s}};
    const std::vector<Case> cases = {
        {"one page", fitt, {u"NumMaxDif=4"_s}, -1, {{}, unaPagina}},
        {"one page", office, {u"NumMaxDif=4"_s}, -1, {{}, unaPagina}},
        {"three lines a page", fitt, {u"NumMaxDif=4"_s, u"NumMaxDifC=3"_s}, -1, treRighe},
        {"three lines a page", office, {u"NumMaxDif=4"_s, u"NumMaxDifC=3"_s}, -1, treRighe},
        {"a page every third entry", fitt, {u"NumMaxDif=4"_s, u"NumMaxDifBis=3"_s}, -1,
         {{}, {u"40,00@400"_s, u"50,00@600"_s}, {u"60,00@800"_s, u"70,00@1000"_s, u"80,00@1200"_s}, {u"90,00@1400"_s}}},
        {"a page every third entry", office, {u"NumMaxDif=4"_s, u"NumMaxDifBis=3"_s}, -1, treRighe},
        // A count never reaches a fraction: no page of its own.
        {"NumMaxDifBis 2.5", fitt, {u"NumMaxDif=4"_s, u"NumMaxDifBis=2.5"_s}, -1, {{}, unaPagina}},
        {"NumMaxDifBis 2.5", office, {u"NumMaxDif=4"_s, u"NumMaxDifBis=2.5"_s}, -1, {{}, unaPagina}},
        // The width record keeps its line empty.
        {"width record left out", fitt, {u"NumMaxDif=4"_s}, 6,
         {{}, {u"40,00@400"_s, u"50,00@600"_s, u"70,00@1000"_s, u"80,00@1200"_s, u"90,00@1400"_s}}},
        {"width record left out", office, {u"NumMaxDif=4"_s}, 6,
         {{}, {u"40,00@400"_s, u"50,00@600"_s, u"70,00@1000"_s, u"80,00@1200"_s, u"90,00@1400"_s}}},
        // ... and still counts towards NumMaxDifBis.
        {"width record and a page every third entry", office, {u"NumMaxDif=4"_s, u"NumMaxDifBis=3"_s}, 5,
         {{}, {u"40,00@400"_s}, {u"60,00@200"_s, u"70,00@400"_s, u"80,00@600"_s}, {u"90,00@200"_s}}},
        // The laboratory forms' older engine: the same lines, and a limit of
        // 0 sends every entry to the next page.
        {"one page", lab, {u"NumMaxDif=4"_s}, -1, {{}, unaPagina}},
        {"width record left out", lab, {u"NumMaxDif=4"_s}, 6,
         {{}, {u"40,00@400"_s, u"50,00@600"_s, u"70,00@1000"_s, u"80,00@1200"_s, u"90,00@1400"_s}}},
        {"no entry on the label", lab, {u"NumMaxDif=0"_s}, -1,
         {{}, {u"0,00@400"_s, u"10,00@600"_s, u"20,00@800"_s, u"30,00@1000"_s, u"40,00@1200"_s, u"50,00@1400"_s,
               u"60,00@1600"_s, u"70,00@1800"_s, u"80,00@2000"_s, u"90,00@2200"_s}}},
        // A limit of one line a page or one entry a page begins no empty sheet.
        {"one line a page", fitt, {u"NumMaxDif=4"_s, u"NumMaxDifC=1"_s}, -1,
         {{}, {u"40,00@200"_s}, {u"50,00@200"_s}, {u"60,00@200"_s}, {u"70,00@200"_s}, {u"80,00@200"_s}, {u"90,00@200"_s}}},
        {"a page every entry", fitt, {u"NumMaxDif=4"_s, u"NumMaxDifBis=1"_s}, -1,
         {{}, {u"40,00@400"_s}, {u"50,00@600"_s}, {u"60,00@800"_s}, {u"70,00@1000"_s}, {u"80,00@1200"_s},
          {u"90,00@1400"_s}}},
        // A MaxDifCol beyond the list leaves the rows past NumMaxDif to the
        // new page: none is printed twice.
        {"MaxDifCol beyond the list", fitt, {u"NumMaxDif=4"_s, u"MaxDifCol=20"_s}, -1, {{}, unaPagina}},
        {"list within the limit", fitt, {u"NumMaxDif=10"_s}, -1, {{}}},
        {"list within the limit", office, {u"NumMaxDif=10"_s}, -1, {{}}},
        // A second column takes the rows past its limit: no new page.
        {"second column", office, {u"NumMaxDif=4"_s, u"MaxDifCol=6"_s}, -1, {{}}},
        // The basic station's uncalled copy begins no page: the rows past
        // the limit are printed nowhere, whatever the keys of the pages.
        {"one page", mini, {u"NumMaxDif=4"_s}, -1, {{}}},
        {"a page every third entry", mini, {u"NumMaxDif=4"_s, u"NumMaxDifBis=3"_s, u"NumMaxDifC=3"_s}, -1, {{}}},
    };
    for (const Case &c : cases) {
        const LblprofDump d = lblprofDraw(*c.profile, c.keys, [&](LabelData &l) {
            l.righeDifetti.clear();
            for (int i = 0; i < 10; ++i)
                l.righeDifetti << (i == c.altEntry
                                       ? lblprofRow(u"ALT"_s, QString::number(i * 10), u"150"_s)
                                       : lblprofRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10 + 1)));
        });
        const std::string what = c.profile->nome.toStdString() + " " + c.what;
        ASSERT_EQ(d.seguito.size(), c.pages.size()) << what;
        for (size_t pg = 0; pg < c.pages.size(); ++pg)
            EXPECT_EQ(d.seguito[pg], c.pages[pg]) << what << " page " << pg;
    }
}

TEST(LabelProfiles, SimplifiedStationsFieldsWrapRepeatAndCaption)
{
    // One field placed at 2000,4000 with the caption "W"; what the band of
    // Y 4000 to 4999 draws. Values are in 10 points, a line about 223.5 twips.
    struct Case {
        const char *what;
        const EngineProfile *profile;
        QStringList keys;
        int field;
        QString value;
        QStringList drawn;
    };
    const EngineProfile *mini = &EngineProfile::simplifiedMini(), *fitt = &EngineProfile::simplifiedFitt();
    auto placed = [](int n, const QString &caption = u"W"_s) {
        const QString nn = u"%1"_s.arg(n, n < 100 ? 2 : 3, 10, QChar(u'0'));
        return QStringList{u"CampoP_XX"_s + nn + u"=2000"_s, u"CampoP_YY"_s + nn + u"=4000"_s,
                           u"CampoPers"_s + nn + u"="_s + caption};
    };
    const QStringList wrap{u"CampoPLup30=5"_s, u"CampoPLus30=4"_s};
    const EngineProfile *office = &EngineProfile::office(), *fitt2 = &EngineProfile::uncalledFitt();
    const QStringList amountWrap{u"CampoPLup13=2"_s, u"CampoPLus13=3"_s};
    const QStringList amountWrap68{u"CampoPLup68=2"_s, u"CampoPLus68=3"_s};
    const QStringList amountWrap13{u"CampoPLup13=3"_s, u"CampoPLus13=3"_s};
    const QStringList wrapped{u"2000,4000:W"_s, u"2000,4000:abc "_s, u"2000,4223: def"_s, u"2000,4447: ghi"_s};
    const std::vector<Case> cases = {
        {"wrapped at the caption's column", mini, placed(30) + wrap, 30, u"abc def ghi"_s, wrapped},
        {"shorter than the first line", mini, placed(30) + wrap, 30, u"ab"_s, {u"2000,4000:W"_s, u"2000,4000:ab"_s}},
        {"a wrapped value is not repeated", mini, placed(30) + wrap + QStringList{u"RipNCampo30=2"_s}, 30,
         u"abc def ghi"_s, wrapped},
        {"two repeats, 50 twips apart", mini, placed(30) + QStringList{u"RipNCampo30=2"_s, u"RipDCampo30=50"_s}, 30,
         u"xy"_s, {u"2000,4000:W"_s, u"2000,4000:xy"_s, u"2000,4273:xy"_s, u"2000,4547:xy"_s}},
        // The repeat keys take the field number as it stands.
        {"field 7 repeated by RipNCampo7", mini, placed(7) + QStringList{u"RipNCampo7=1"_s, u"RipDCampo7=50"_s}, 7,
         u"k"_s, {u"2000,4000:W"_s, u"2000,4000:k"_s, u"2000,4273:k"_s}},
        {"RipNCampo07 is no key of field 7", mini, placed(7) + QStringList{u"RipNCampo07=1"_s}, 7, u"k"_s,
         {u"2000,4000:W"_s, u"2000,4000:k"_s}},
        {"field 120", mini, placed(120) + QStringList{u"RipNCampo120=1"_s}, 120, u"h"_s,
         {u"2000,4000:W"_s, u"2000,4000:h"_s, u"2000,4223:h"_s}},
        // Placed by its Y alone: at the origin's X.
        {"no X", mini, {u"CampoP_YY05=4000"_s, u"CampoPers05=W"_s}, 5, u"v"_s, {u"0,4000:W"_s, u"0,4000:v"_s}},
        // The manual-pieces copy names the first unit placeholder only.
        {"first placeholder only", fitt, placed(30, u"Peso [UMP] / [UML]"_s), 30, u"1"_s,
         {u"2000,4000:Peso Kg / [UML]"_s, u"2000,4000:1"_s}},
        {"placeholders as written", mini, placed(30, u"Peso [UMP] / [UML]"_s), 30, u"1"_s,
         {u"2000,4000:Peso [UMP] / [UML]"_s, u"2000,4000:1"_s}},
        // A wrapped amount: its first line from the text, the further ones
        // from the amount in seven characters with two decimals.
        {"wrapped amount", office, placed(13) + amountWrap, 13, u"12,5"_s,
         {u"2000,4000:W"_s, u"2000,4000:12"_s, u"2000,4223:,50"_s}},
        {"wrapped amount, manual pieces", fitt2, placed(68) + amountWrap68, 68, u"12,5"_s,
         {u"2000,4000:W"_s, u"2000,4000:12"_s, u"2000,4223:,50"_s}},
        {"wrapped amount too wide for seven", office, placed(68) + amountWrap68, 68, u"1234,5"_s,
         {u"2000,4000:W"_s, u"2000,4000:12"_s, u"2000,4223:***"_s, u"2000,4447:**"_s}},
        {"wrapped amount that is no number", office, placed(13) + amountWrap13, 13, u"ab cd"_s,
         {u"2000,4000:W"_s, u"2000,4000:ab "_s}},
        // The gross metres with two decimals and grouping; a text that is no
        // number leaves the caption alone, never a 0,00 of its own (the
        // fixture's English caption of field 11 in the customer's unit).
        {"gross metres grouped", office, placed(11), 11, u"1234,5"_s,
         {u"2000,4000:Length Yds"_s, u"2000,4000:1.234,50"_s}},
        {"gross metres that are no number", office, placed(11), 11, u"abc"_s, {u"2000,4000:Length Yds"_s}},
        // The laboratory form's copy wraps the text as it stands: a line
        // break is no blank there, and the line it stands in goes on from the
        // left edge below.
        {"laboratory: a line break wrapped as it stands", &EngineProfile::lab(),
         placed(30) + QStringList{u"CampoPLup30=5"_s, u"CampoPLus30=10"_s}, 30, u"ab c\r\ndef"_s,
         {u"2000,4000:W"_s, u"2000,4000:ab "_s, u"2000,4223: c"_s, u"0,4447:def"_s}},
    };
    for (const Case &c : cases) {
        const LblprofDump d = lblprofDraw(*c.profile, c.keys, [&](LabelData &l) { l.campi[c.field] = c.value; });
        QStringList band;
        for (const QString &it : d.phases.value(u"campi"_s)) {
            const int y = it.section(u',', 1).section(u':', 0, 0).toInt();
            if (y >= 4000 && y < 5000)
                band << it;
        }
        EXPECT_EQ(band, c.drawn) << c.profile->nome.toStdString() << " " << c.what;
    }
}

TEST(LabelProfiles, LegendLinesByTheirPitch)
{
    // One line per legend entry from LegY down by LegInt, at LegX; no LegY
    // above 0, no legend.
    struct Case {
        QStringList keys;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {{u"LegY=5000"_s, u"LegX=300"_s, u"LegInt=200"_s},
         {u"300,5000:BUC - buco"_s, u"300,5200:MAC - macchia"_s, u"300,5400:RIG - rigatura"_s}},
        {{u"LegY=0"_s, u"LegX=300"_s, u"LegInt=200"_s}, {}},
        {{u"LegY=-5"_s, u"LegX=300"_s, u"LegInt=200"_s}, {}},
        {{u"LegX=300"_s, u"LegInt=200"_s}, {}},
        {{u"LegY="_s, u"LegX=300"_s, u"LegInt=200"_s}, {}},
        // Without a pitch every line lands on the first.
        {{u"LegY=5000"_s, u"LegX=300"_s},
         {u"300,5000:BUC - buco"_s, u"300,5000:MAC - macchia"_s, u"300,5000:RIG - rigatura"_s}},
        {{u"LegY=5000"_s, u"LegX=300"_s, u"LegInt=0"_s},
         {u"300,5000:BUC - buco"_s, u"300,5000:MAC - macchia"_s, u"300,5000:RIG - rigatura"_s}},
    };
    for (const Case &c : cases) {
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys, [](LabelData &l) {
            l.legenda = {u"BUC - buco"_s, u"MAC - macchia"_s, u"RIG - rigatura"_s};
        });
        EXPECT_EQ(d.phases.value(u"legenda"_s), c.lines) << c.keys.join(u' ').toStdString();
    }
}

TEST(LabelProfiles, EntriesDrawWithTheirProfilesAndTellWhatStopsThem)
{
    using Entry = std::function<EsitoEtichetta(int, const LabelData &, PrinterObject &, LayoutFile *)>;
    struct Case {
        QString profile;
        Entry entry;
    };
    const std::vector<Case> cases = {
        {u"Office"_s,
         [](int n, const LabelData &d, PrinterObject &p, LayoutFile *f) {
             return ufficio::PrintEtichetta(n, 0, 0, d, p, {}, f);
         }},
        {u"SimplifiedMini"_s,
         [](int n, const LabelData &d, PrinterObject &p, LayoutFile *f) { return mini::PrintEtichetta(n, 0, 0, d, p, f); }},
        {u"UncalledMini"_s,
         [](int n, const LabelData &d, PrinterObject &p, LayoutFile *f) { return mini::PrintEtichetta2(n, 0, 0, d, p, f); }},
        {u"SimplifiedFitt"_s,
         [](int n, const LabelData &d, PrinterObject &p, LayoutFile *f) { return fitt::PrintEtichetta(n, 0, 0, d, p, f); }},
        {u"UncalledFitt"_s,
         [](int n, const LabelData &d, PrinterObject &p, LayoutFile *f) { return fitt::PrintEtichetta3(n, 0, 0, d, p, f); }},
    };
    test::ScratchFolder folder;
    folder.write(u"QzMagaEtic.ini"_s, lblprofLayout());
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    for (const Case &c : cases) {
        const std::string what = c.profile.toStdString();
        ScriptedPromptService prompts;
        {
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            EXPECT_EQ(c.entry(2, lblprofData(), p, &file), EsitoEtichetta::Stampata) << what;
            QStringList got;
            for (const Item &it : canvas.pages().at(0).items)
                got << it.control + u":"_s + it.text;
            draw::RecordingCanvas ref;
            PrinterObject rp(ref);
            file.refresh();
            LabelEngine(lblprofByName(c.profile)).draw(file.layout(2), 2, 0, 0, lblprofData(), rp);
            QStringList want;
            for (const Item &it : ref.pages().at(0).items)
                want << it.control + u":"_s + it.text;
            EXPECT_EQ(got, want) << what;
        }
        {
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            EXPECT_EQ(c.entry(12, lblprofData(), p, &file), EsitoEtichetta::LayoutMancante) << what;
            EXPECT_TRUE(canvas.pages().empty()) << what;
            EXPECT_EQ(prompts.lastMessage(), messaggioLayoutAssente(12)) << what;
        }
        {
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            LabelData d = lblprofData();
            d.normaTrovata = false;
            const bool needsNorm = lblprofByName(c.profile).controlloNorma;
            const int before = int(prompts.messages().size());
            EXPECT_EQ(c.entry(2, d, p, &file), needsNorm ? EsitoEtichetta::NormaMancante : EsitoEtichetta::Stampata)
                << what;
            EXPECT_EQ(prompts.messages().size() > before, needsNorm) << what;
            if (needsNorm) {
                EXPECT_EQ(prompts.lastMessage(), messaggioNormaAssente()) << what;
            }
        }
    }
    EXPECT_EQ(datiEtichettaSemplificata({{11, u"50"_s}}).campo(11), u"50"_s);
}

TEST(LabelProfiles, AllowanceColumnByProfile)
{
    // RapAlt = "SI" prints the measure rows where the profile reads the key.
    struct Case {
        QString profile;
        QStringList allowances; // the DifBOXX column under its heading, top down
    };
    const std::vector<Case> cases = {
        {u"Station"_s, {u"0  1,50"_s, u"0  0,25"_s, u"      3"_s, u"  *****"_s, u"  140"_s}},
        {u"Office"_s, {u"0  1,50"_s, u"0  0,25"_s, u"      3"_s, u"  *****"_s, u"  140"_s}},
        {u"SimplifiedMini"_s, {}},
        {u"UncalledMini"_s, {}},
        // Only a width or repeat row's measured value.
        {u"UncalledFitt"_s, {u"  140"_s}},
    };
    for (const Case &c : cases) {
        const LblprofDump d = lblprofDraw(lblprofByName(c.profile), {u"RapAlt=SI"_s});
        QStringList got;
        for (const QString &item : d.phases.value(u"tabella"_s))
            if (item.startsWith(u"4200,"_s) && !item.startsWith(u"4200,6000:"_s))
                got << item.section(u':', 1);
        EXPECT_EQ(got, c.allowances) << c.profile.toStdString() << " " << got.join(u'|').toStdString();
    }
}

TEST(LabelProfiles, GradeFieldsFollowTheNormFlagWhereThereIsANorm)
{
    // KQ11_CFLAG13 off hides the grade (17) wherever the profile has a
    // norm, and field 164 with it on the station's label; the office's
    // label prints field 164, the simplified stations print both.
    struct Case {
        QString profile;
        bool shown;
        bool shown164;
    };
    const std::vector<Case> cases = {{u"Station"_s, false, false},      {u"Office"_s, false, true},
                                     {u"SimplifiedMini"_s, true, true}, {u"SimplifiedFitt"_s, true, true},
                                     {u"UncalledFitt"_s, true, true}};
    for (const Case &c : cases) {
        const LblprofDump d =
            lblprofDraw(lblprofByName(c.profile),
                        {u"CampoP_XX164=4000"_s, u"CampoP_YY164=3000"_s, u"CampoPers164=Classe"_s},
                        [](LabelData &data) {
                            data.cflag[13] = u"0"_s;
                            data.campi[164] = u"A"_s;
                        });
        const QStringList campi = d.phases.value(u"campi"_s);
        EXPECT_EQ(campi.contains(u"4000,3000:Classe"_s), c.shown164) << c.profile.toStdString();
        EXPECT_EQ(campi.contains(u"3000,1500:1a"_s) || campi.contains(u"3000,1500:1"_s), c.shown)
            << c.profile.toStdString();
    }
}

TEST(LabelProfiles, AMissingLogoIsSkippedInEveryProfile)
{
    test::ScratchFolder pictures;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(pictures.file(u"a.png"_s)));
    // C after the missing B is painted all the same.
    const QStringList keys = {u"LogoA="_s + pictures.file(u"a.png"_s), u"LogAX=100"_s, u"LogAY=100"_s,
                              u"LogoB="_s + pictures.file(u"manca.png"_s), u"LogBX=200"_s, u"LogBY=200"_s,
                              u"LogoC="_s + pictures.file(u"a.png"_s), u"LogCX=300"_s, u"LogCY=300"_s};
    for (const QString &n : {u"Station"_s, u"Office"_s, u"SimplifiedMini"_s, u"SimplifiedFitt"_s, u"UncalledMini"_s,
                             u"UncalledFitt"_s, u"Lab"_s}) {
        test::ScratchFolder folder;
        folder.write(u"QzMagaEtic.ini"_s, lblprofLayout(keys));
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        file.refresh();
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        LabelEngine engine(lblprofByName(n));
        ContenitoreLogo holder; // the older engine's logos pass through the form's picture box
        engine.contenitoreLogo = &holder;
        engine.draw(file.layout(2), 2, 0, 0, lblprofData(), p);
        QStringList images;
        for (const Item &it : canvas.pages().at(0).items)
            if (it.kind == Item::Kind::Image)
                images << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        EXPECT_EQ(images, (QStringList{u"100,100"_s, u"300,300"_s}))
            << n.toStdString() << ": the second logo paints nothing, not the first again";
    }
}


// A logo of the uncalled simplified copies is painted only where its x or
// its y is above 0, at the picture's own size.
TEST(LabelProfiles, UncalledCopiesLogoPositions)
{
    test::ScratchFolder pictures;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(pictures.file(u"a.png"_s)));
    const QString a = pictures.file(u"a.png"_s);
    const struct {
        const char *what;
        QStringList keys;
        QStringList painted;
    } cases[] = {
        {"no position: not painted", {u"LogoA="_s + a}, {}},
        {"x 0 and y 300: painted", {u"LogoA="_s + a, u"LogAY=300"_s}, {u"0,300"_s}},
        {"x -100 and y 0: not painted", {u"LogoA="_s + a, u"LogAX=-100"_s}, {}},
        {"C without a position after A: A alone", {u"LogoA="_s + a, u"LogAX=100"_s, u"LogoC="_s + a}, {u"100,0"_s}},
    };
    for (const QString &n : {u"UncalledMini"_s, u"UncalledFitt"_s})
        for (const auto &c : cases) {
            SCOPED_TRACE(n.toStdString() + ": " + c.what);
            test::ScratchFolder folder;
            folder.write(u"QzMagaEtic.ini"_s, lblprofLayout(c.keys));
            LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
            file.refresh();
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            LabelEngine(lblprofByName(n)).draw(file.layout(2), 2, 0, 0, lblprofData(), p);
            QStringList images;
            for (const Item &it : canvas.pages().at(0).items)
                if (it.kind == Item::Kind::Image)
                    images << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
            EXPECT_EQ(images, c.painted);
        }
}


// The laboratory and processing forms' engine drawn on a picture box: the
// orientation, the new page and the end of the document are refused and
// passed over, everything else drawn; the logos go through the form's one
// holder; the field loop ends at the form's field count; the allowance is
// the host routine's.
TEST(LabelProfiles, OlderEngineOnAPictureBox)
{
    test::ScratchFolder folder;
    QImage a(10, 10, QImage::Format_RGB32), c(20, 20, QImage::Format_RGB32);
    a.fill(Qt::red);
    c.fill(Qt::blue);
    for (QImage *im : {&a, &c}) {
        im->setDotsPerMeterX(int(std::lround(96 / 0.0254)));
        im->setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    }
    ASSERT_TRUE(a.save(folder.file(u"a.png"_s)));
    ASSERT_TRUE(c.save(folder.file(u"c.png"_s)));
    struct Caso {
        const char *nome;
        QString logoB;          // LogoB, at (200, 200)
        bool contenitore;       // the form has the holder
        QList<int> larghezze;   // the widths (twips) painted, in order
        int tenuto;             // the holder afterwards: 0 empty, 1 a, 2 c
    };
    const QString fa = folder.file(u"a.png"_s), fc = folder.file(u"c.png"_s);
    const Caso casi[] = {
        {"B empty", QString(), true, {150, 300}, 2},
        // B's file cannot be read: the holder keeps A, which is not painted
        // again in B's place.
        {"B unreadable", folder.file(u"manca.png"_s), true, {150, 300}, 2},
        {"no holder", QString(), false, {}, 0},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        QStringList keys = {u"POrient=O"_s,
                            u"FontName=Arial"_s,
                            u"Label01=10 00100 00100 Testo"_s,
                            u"LogoA="_s + fa,
                            u"LogAX=100"_s,
                            u"LogAY=100"_s,
                            u"LogoB="_s + k.logoB,
                            u"LogBX=200"_s,
                            u"LogBY=200"_s,
                            u"LogoC="_s + fc,
                            u"LogCX=300"_s,
                            u"LogCY=300"_s,
                            u"DimFontCamp=10"_s,
                            u"DimFontLabe=8"_s,
                            u"StampaDif=SI"_s,
                            u"StampaDifYY=6000"_s,
                            u"StampaDifInt=200"_s,
                            u"NumMaxDif=2"_s,
                            u"BonNoDec=S"_s,
                            u"DifDiXX=100"_s,
                            u"DifBOXX=4200"_s};
        for (int n : {8, 9, 40, 41})
            keys << u"CampoP_XX%1=1000"_s.arg(n, 2, 10, QLatin1Char('0'))
                 << u"CampoP_YY%1=%2"_s.arg(n, 2, 10, QLatin1Char('0')).arg(3000 + n * 10)
                 << u"CampoPers%1=C%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        QByteArray f = "[Etichetta4]\r\n";
        for (const QString &l : keys)
            f += l.toLocal8Bit() + "\r\n";
        folder.write(u"QzMagaEtic.ini"_s, f);
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        file.refresh();
        LabelData d;
        d.righeDifetti = {lblprofRow(u"BUCP"_s, u"10"_s, u"20"_s), lblprofRow(u"MACM"_s, u"30"_s, u"32"_s),
                          lblprofRow(u"BUCG"_s, u"50"_s, u"55"_s)};
        d.bonificiRiga = {Amount::fromDouble(2.5).value(), Amount::fromDouble(3.5).value(),
                          *Amount::fromDecimalString(u"2.505")};
        d.bonificiMancanti = {1};
        for (const EngineProfile *prof : {&EngineProfile::lab(), &EngineProfile::processing()}) {
            SCOPED_TRACE(prof->nome.toStdString());
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas, {draw::Tw(6000), draw::Tw(9000)}, 300, PrinterObject::Surface::PictureBox);
            ContenitoreLogo holder;
            LabelEngine engine(*prof);
            if (k.contenitore)
                engine.contenitoreLogo = &holder;
            EXPECT_EQ(engine.draw(file.layout(4), 4, 0, 0, d, p), EsitoEtichetta::Stampata);
            // The overflow row asks for a page: refused, as are the
            // orientation and the end of the document.
            EXPECT_EQ(p.refused(), (QStringList{u"Orientation"_s, u"NewPage"_s, u"EndDoc"_s}));
            EXPECT_FALSE(p.landscape());
            EXPECT_FALSE(p.ended());
            ASSERT_EQ(canvas.pages().size(), size_t(1));
            QList<int> widths;
            QStringList texts;
            for (const Item &it : canvas.pages()[0].items) {
                if (it.kind == Item::Kind::Image)
                    widths << int(it.box.width);
                if (it.kind == Item::Kind::Text)
                    texts << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
            }
            EXPECT_EQ(widths, k.larghezze);
            EXPECT_EQ(holder.file, k.tenuto == 2 ? fc : QString());
            EXPECT_TRUE(texts.contains(u"100,100:Testo"_s)) << texts.join(u'|').toStdString();
            // Fields: up to the form's count, that number included.
            const bool lab = prof == &EngineProfile::lab();
            EXPECT_TRUE(texts.contains(u"1000,3080:C08"_s));
            EXPECT_EQ(texts.contains(u"1000,3090:C09"_s), lab);
            EXPECT_EQ(texts.contains(u"1000,3400:C40"_s), lab);
            EXPECT_FALSE(texts.contains(u"1000,3410:C41"_s));
            // The host's allowance, whole under BonNoDec; none for the row
            // the routine could not give.
            EXPECT_TRUE(texts.contains(u"4200,6200:     2"_s)) << texts.join(u'|').toStdString();
            EXPECT_FALSE(texts.join(u'|').contains(u"4200,6400:"_s));
            // The third row is the overflow page's, drawn on the same picture
            // on that page's second line; its whole allowance is taken from
            // all four decimals, halves to even only at the unit.
            EXPECT_TRUE(texts.contains(u"4200,400:     3"_s)) << texts.join(u'|').toStdString();
        }
    }
}

TEST(LabelProfiles, BasicStationsUncalledCopyPrintsTheFieldsItDoesNotPlace)
{
    // Field 5 not placed, with two repeats; field 11 placed, with one.
    const LblprofDump d = lblprofDraw(EngineProfile::uncalledMini(), {u"RipNCampo5=2"_s, u"TabulatorCX=40"_s},
                                      [](LabelData &l) { l.campi[5] = u"cinque"_s; });
    const QStringList campi = d.phases.value(u"campi"_s);
    EXPECT_EQ(campi.filter(u":cinque"_s), (QStringList{u"0,2294:cinque"_s, u"40,2473:cinque"_s, u"40,2651:cinque"_s}))
        << campi.join(u'|').toStdString();
    EXPECT_EQ(campi.filter(u":100"_s), QStringList{u"1040,1500:100"_s}) << "a placed field is not repeated";
    // The manual-pieces copy prints nothing for a field it does not place.
    EXPECT_TRUE(lblprofDraw(EngineProfile::uncalledFitt(), {u"RipNCampo5=2"_s}, [](LabelData &l) {
                    l.campi[5] = u"cinque"_s;
                }).phases.value(u"campi"_s).filter(u"cinque"_s).isEmpty());
}

} // namespace
} // namespace tz::labels

namespace tz::labels {
namespace {

// The second engines of the simplified forms (frmTarnoMini.PrintEtichetta2
// and frmTarnoFitt.PrintEtichetta3), drawn through their entries from a
// layout of the case's keys alone and the data of a simplified form (fields
// 11 = 100 m and 18 = 150 cm) with the rows and the language the case gives.
// A case names the items a phase must and must not draw; "@pagina" holds
// "landscape" or "portrait" and "ended" or "open".
// A case of the simplified forms' engines: the layout keys of the label's
// section, what the form's data change, and the items of one phase that
// must be drawn or left out ("@pagina": the page's orientation and whether
// the document was ended; "@pagine": the pages begun; "@font",
// "@grassetto", "@corsivo" and "@penna" the faces and line widths).
enum LblprofCopia { Mini, Fitt, MiniChiamata, FittChiamata };
struct LblprofSempliceCaso {
    const char *what;
    LblprofCopia copia;
    QStringList keys;
    std::function<void(LabelData &)> change;
    const char *phase;
    QStringList present;
    QStringList absent = {};
    int etNum = 3;
    int px1 = 0, py1 = 0;
    bool pictureBox = false;
    // The phase must hold exactly `present`, in its order.
    bool esatto = false;
};

// Draws each case with its form's engine on the data that form hands it
// (its fields 11 and 18, no defect list) and checks the phase named.
void lblprofSempliceVerifica(const std::vector<LblprofSempliceCaso> &cases)
{
    using Case = LblprofSempliceCaso;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        QByteArray f = c.keys.isEmpty() && c.etNum == 3 ? QByteArray("[Etichetta9]\r\nFontName=Arial\r\n")
                                                        : "[" + layoutSectionName(c.etNum).toLatin1() + "]\r\n";
        for (const QString &k : c.keys)
            f += k.toLatin1() + "\r\n";
        folder.write(u"QzMagaEtic.ini"_s, f);
        LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
        LabelData d = datiEtichettaSemplificata({{11, u"100"_s}, {18, u"150"_s}});
        d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}},
                            {u"AB"_s, {u"ab"_s}},
                            {u"AL"_s, {u"altezza"_s}},
                            {u"ABC"_s, {u"abc"_s, u"abc-en"_s, u"  "_s}}};
        if (c.change)
            c.change(d);
        if (c.phase == std::string("campi")) {
            const bool yarde = d.yarde;
            d = datiEtichettaSemplificata(d.campi);
            d.yarde = yarde;
        }
        ScriptedPromptService prompts;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas, draw::A4Portrait, PrinterObject::DefaultDotsPerInch,
                        c.pictureBox ? PrinterObject::Surface::PictureBox : PrinterObject::Surface::Printer);
        EsitoEtichetta esito{};
        switch (c.copia) {
        case Mini:
            esito = mini::PrintEtichetta2(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case Fitt:
            esito = fitt::PrintEtichetta3(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case MiniChiamata:
            esito = mini::PrintEtichetta(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        case FittChiamata:
            esito = fitt::PrintEtichetta(c.etNum, c.px1, c.py1, d, p, &file);
            break;
        }
        QMap<QString, QStringList> got;
        got[u"@pagina"_s] = {p.landscape() ? u"landscape"_s : u"portrait"_s, p.ended() ? u"ended"_s : u"open"_s};
        if (esito == EsitoEtichetta::LayoutMancante) {
            got[u"@pagina"_s] = {u"missing"_s};
        }
        got[u"@pagine"_s] = {QString::number(canvas.pages().size())};
        for (size_t pagina = 0; pagina < canvas.pages().size(); ++pagina)
            for (const Item &it : canvas.pages().at(pagina).items) {
                // "@sulla-pagina": each phase with the pages it drew on, from 0.
                got[u"@sulla-pagina"_s] << it.control + u"@"_s + QString::number(pagina);
                if (it.kind == Item::Kind::Text) {
                    const QString t = u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
                    got[it.control] << t;
                    // The face of every text: "@font" (family and size),
                    // "@grassetto" and "@corsivo" (the bold and italic ones).
                    got[u"@font"_s] << t + u"="_s + it.font.family + u" "_s + QString::number(it.font.size);
                    if (it.font.bold)
                        got[u"@grassetto"_s] << t;
                    if (it.font.italic)
                        got[u"@corsivo"_s] << t;
                } else if (it.kind == Item::Kind::Line) {
                    const QString l = u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(
                        it.box.height);
                    got[it.control] << l;
                    // "@penna": every line with its width in the printer's dots.
                    const double dots = it.penWidth * PrinterObject::DefaultDotsPerInch / 96.0 / draw::TwipsPerPenPixel;
                    got[u"@penna"_s] << l + u"="_s + QString::number(std::lround(dots));
                }
            }
        const QStringList drawn = got.value(QString::fromLatin1(c.phase));
        // The texts of the phase and its first lines: a band is a line a twip.
        const std::string seen = (drawn.filter(QRegularExpression(u"^-?\\d"_s))
                                  + drawn.filter(QRegularExpression(u"^L "_s)).mid(0, 6))
                                     .join(u'|')
                                     .toStdString();
        for (const QString &item : c.present)
            EXPECT_TRUE(drawn.contains(item)) << "[" << item.toStdString() << "] in " << seen;
        for (const QString &item : c.absent)
            EXPECT_FALSE(drawn.contains(item)) << "[" << item.toStdString() << "] in " << seen;
        if (c.esatto) {
            EXPECT_EQ(drawn, c.present) << drawn.join(u'|').toStdString();
        }
    }
}

TEST(LabelProfiles, SecondEnginesOfTheSimplifiedFormsEdgeCases)
{
    using Case = LblprofSempliceCaso;
    const QStringList mappa = {u"MappaDif=SI"_s,  u"MappaX1=1000"_s, u"MappaY1=1000"_s, u"MappaX2=3000"_s,
                               u"MappaY2=5000"_s, u"MappaSca=100"_s, u"MappScMin=100"_s, u"MappaDivDL=1"_s,
                               u"MappaDescAlt=Alt"_s, u"MappaDescRap=Rap"_s};
    const QStringList tabella = {u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"DifDiXX=100"_s,
                                 u"DifDaXX=1200"_s, u"Dif_AXX=2000"_s,     u"DifLuXX=2800"_s,     u"DifGRXX=3600"_s,
                                 u"DifBOXX=4200"_s, u"DifPTXX=4800"_s};
    auto righe = [](QStringList r, int lingua = 0) {
        return [r, lingua](LabelData &d) {
            d.righeDifetti = r;
            d.lingua = lingua;
        };
    };
    auto campi = [](QHash<int, QString> c) {
        return [c](LabelData &d) {
            for (auto it = c.begin(); it != c.end(); ++it)
                d.campi[it.key()] = it.value();
        };
    };
    const QString buc = lblprofRow(u"BUCP"_s, u"10"_s, u"20"_s);
    const QStringList cura = {u"SimbLav=Plumeri"_s};
    const std::vector<Case> cases = {
        // ---- frame and page set-up
        {"no section: nothing drawn, the layout is told missing", Fitt, {}, {}, "@pagina", {u"missing"_s}, {}, 3},
        // No layout prints no stray field values either: the label is told
        // missing, as in every other copy.
        {"no section on the basic copy: no field printed, the layout told missing", Mini, {},
         campi({{0, u"zero"_s}}), "@pagina", {u"missing"_s}, {}, 3},
        {"label -2 reads Etichetta-2", Mini, {u"Label01=10 00100 00200 Meno2"_s}, {}, "didascalie",
         {u"100,200:Meno2"_s}, {}, -2},
        {"POrient with blanks: landscape", Fitt, {u"POrient=\" O \""_s}, {}, "@pagina", {u"landscape"_s, u"ended"_s}},
        {"POrient lower case: portrait", Fitt, {u"POrient=o"_s}, {}, "@pagina", {u"portrait"_s}},
        {"Mappa word in another case draws the label", Fitt, {u"Mappa=Mappa"_s, u"Label01=10 00100 00200 T"_s}, {},
         "didascalie", {u"100,200:T"_s}},
        {"Mappa with a blank before draws the label", Fitt, {u"Mappa=\" MAPPA\""_s}, {}, "@pagina", {u"ended"_s}},
        {"MAPPA: nothing drawn, no end of document", Fitt, {u"Mappa=MAPPA"_s, u"Label01=10 00100 00200 T"_s}, {},
         "@pagina", {u"open"_s}, {u"ended"_s}},
        {"the basic copy reads no Mappa", Mini, {u"Mappa=MAPPA"_s}, {}, "@pagina", {u"ended"_s}},
        {"a picture box: no orientation and no end of document, the rest drawn", Fitt,
         {u"POrient=O"_s, u"Label01=10 00100 00200 T"_s}, {}, "didascalie", {u"100,200:T"_s}, {}, 3, 0, 0, true},
        {"a picture box keeps portrait and stays open", Mini, {u"POrient=O"_s}, {}, "@pagina", {u"portrait"_s, u"open"_s},
         {}, 3, 0, 0, true},
        // The origin moves captions, boxes and fields, not the table.
        {"origin moves the captions", Fitt, {u"Label01=10 00100 00200 T"_s}, {}, "didascalie", {u"1100,700:T"_s}, {},
         3, 1000, 500},
        {"origin moves the boxes", Mini, {u"BoxLn01=02 00100 00100 05000 01400"_s}, {}, "box",
         {u"L 1100,600,4900,0"_s, u"L 1100,600,0,1300"_s}, {}, 3, 1000, 500},
        {"origin moves a field's text and value", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=C"_s, u"TabulatorCX=300"_s}, campi({{5, u"v"_s}}),
         "campi", {u"2000,2500:C"_s, u"2300,2500:v"_s}, {}, 3, 1000, 500},
        {"origin leaves the map", Fitt, mappa, {}, "mappa", {u"3100,1000:0"_s, u"L 1000,1000,0,4000"_s}, {}, 3, 1000,
         500},
        {"origin leaves the headings", Fitt, tabella + QStringList{u"IntDif=Dif"_s}, {}, "tabella",
         {u"100,3000:Dif"_s}, {}, 3, 1000, 500},
        {"origin -200: a caption at x 100 stands at -100", Mini, {u"Label01=10 00100 00200 T"_s}, {}, "didascalie",
         {u"-100,200:T"_s}, {}, 3, -200, 0},
        // ---- captions and boxes
        {"caption 3 empty, 4 drawn", Fitt, {u"Label04=10 00100 00400 Quattro"_s, u"Label12=10 00100 01200 D"_s}, {},
         "didascalie", {u"100,400:Quattro"_s}, {u"100,1200:D"_s}},
        {"a caption key with a leading blank shifts its fields", Fitt, {u"Label01=\" 10 00100 00200 Testo\""_s}, {},
         "didascalie", {u"10,20:Testo"_s}},
        {"a box at 0, 0 draws nothing", Mini, {u"BoxLn01=02 00000 00000 05000 01400"_s}, {}, "box", {},
         {u"L 0,0,5000,0"_s}},
        {"a box with a leading blank", Mini, {u"BoxLn01=\" 02 00100 00100 05000 01400\""_s}, {}, "box",
         {u"L 100,100,4900,0"_s, u"L 100,100,0,1300"_s}},
        {"caption B: bold", Mini, {u"Label01=10B00100 00200 T"_s}, {}, "@grassetto", {u"100,200:T"_s}},
        {"a caption of fourteen characters prints an empty line: the basic copy's first free field below it", Mini,
         {u"Label01=10 00100 00200"_s}, campi({{0, u"zero"_s}}), "campi", {u"0,423:zero"_s}},
        {"a caption at y 0 and x 300 is drawn", Fitt, {u"Label01=10 00300 00000 T"_s}, {}, "didascalie",
         {u"300,0:T"_s}},
        {"a box at y 0 and x 300 is drawn", Fitt, {u"BoxLn01=02 00300 00000 05000 01400"_s}, {}, "box",
         {u"L 300,0,4700,0"_s}},
        {"a box with its corners swapped draws the same rectangle", Mini, {u"BoxLn01=02 05000 01400 00100 00100"_s},
         {}, "box",
         {u"L 5000,1400,-4900,0"_s, u"L 5000,1400,0,-1300"_s, u"L 100,1400,0,-1300"_s, u"L 5000,100,-4900,0"_s}, {}, 3, 0,
         0, false, true},
        {"caption b: not bold", Mini, {u"Label01=10b00100 00200 T"_s}, {}, "@grassetto", {}, {u"100,200:T"_s}},
        // A size or a line width the surface cannot use leaves the one in force.
        {"a caption of size 00 prints in the size of the caption before", Fitt,
         {u"FontName=Arial"_s, u"Label01=12 00100 00200 A"_s, u"Label02=00 00100 00400 B"_s}, {}, "@font",
         {u"100,400:B=Arial 12"_s}},
        {"a box of width 00 is drawn in the width of the box before", Mini,
         {u"BoxLn01=04 00100 00100 00200 00200"_s, u"BoxLn02=00 00300 00300 00400 00400"_s}, {}, "@penna",
         {u"L 300,300,100,0=4"_s, u"L 300,400,100,0=4"_s}},
        {"caption in its FontLb face and size", Fitt,
         {u"FontName=Arial"_s, u"Label01=12 00100 00200 T"_s, u"FontLb01=Courier New"_s}, {}, "@font",
         {u"100,200:T=Courier New 12"_s}},
        // ---- data fields (manual-pieces copy)
        {"field 21: the note without its bracketed part", Fitt,
         {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPers21=Note"_s}, campi({{21, u"nota (interna) fine"_s}}),
         "campi", {u"1000,2000:nota  fine"_s}},
        {"field 21 wrapped at the blanks of the note", Fitt,
         {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPers21=Note"_s, u"CampoPLup21=10"_s,
          u"CampoPLus21=10"_s},
         campi({{21, u"abcdefg hijklmno pqrstuvw"_s}}), "campi", {u"1000,2000:abcdefg "_s, u"1000,2223: hijklmno"_s,
                                                           u"1000,2447: pqrstuvw"_s},
         {u"1000,2000:"_s}},
        {"a further width missing: the first line, one empty line, the rest left out", Fitt,
         {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPLup21=10"_s},
         campi({{21, u"abcdefg hijklmno pqrstuvw"_s}}), "campi", {u"1000,2000:abcdefg "_s},
         {u"1000,2223: hijklmno"_s, u"1000,2223:hijklmno"_s}},
        // A word longer than a further line is cut at the width rather than
        // drop the rest of the value from the label.
        {"a further line's word longer than its width: cut at the width, the rest still printed", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPLup05=10"_s, u"CampoPLus05=5"_s},
         campi({{5, u"abcdefg hijklmnopqrs"_s}}), "campi",
         {u"1000,2000:abcdefg "_s, u"1000,2223: hijk"_s, u"1000,2447:lmnop"_s, u"1000,2670:qrs"_s}},
        {"the basic copy placing fields 0 and 1 prints 2 to 19 below field 1 at the left edge, a line each", Mini,
         {u"CampoP_XX00=1000"_s, u"CampoP_YY00=2000"_s, u"CampoP_XX01=1000"_s, u"CampoP_YY01=2500"_s},
         campi({{0, u"zero"_s}, {1, u"uno"_s}, {2, u"due"_s}, {19, u"diciannove"_s}}), "campi",
         {u"1000,2000:zero"_s, u"1000,2500:uno"_s, u"0,2723:due"_s, u"0,4735:100"_s, u"0,6522:diciannove"_s}},
        {"field 17 placed: no norm to write the grade in, nothing printed", Fitt,
         {u"CampoP_XX17=1000"_s, u"CampoP_YY17=2000"_s, u"CampoPers17=Scelta"_s}, campi({{17, u"1"_s}}), "campi",
         {u"1000,2000:Scelta"_s}, {u"1000,2000:1"_s}},
        // The lines are cut on the note as printed, so no letter is printed
        // twice across a line's end.
        {"a wrapped note beginning with a bracketed part: its lines cut on the note without it", Fitt,
         {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPLup21=10"_s, u"CampoPLus21=10"_s},
         campi({{21, u"(x) abcdefg hijk"_s}}), "campi", {u"1000,2000: abcdefg "_s, u"1000,2223: hijk"_s}, {}, 3, 0, 0,
         false, true},
        {"yards: fields 28 in yards, 35 in pounds, 59 and 68 as they stand", Fitt,
         {u"CampoP_XX28=1000"_s, u"CampoP_YY28=2000"_s, u"CampoP_XX35=1000"_s, u"CampoP_YY35=2500"_s,
          u"CampoP_XX59=1000"_s, u"CampoP_YY59=3000"_s, u"CampoP_XX68=1000"_s, u"CampoP_YY68=3500"_s},
         [](LabelData &d) {
             d.campi[28] = u"150"_s;
             d.campi[35] = u"10"_s;
             d.campi[59] = u"100"_s;
             d.campi[68] = u"100"_s;
             d.yarde = true;
         },
         "campi", {u"1000,2000:164,11"_s, u"1000,2500:22,05"_s, u"1000,3000:100"_s, u"1000,3500:100"_s}},
        {"field 13 with two decimals and grouping", Fitt, {u"CampoP_XX13=1000"_s, u"CampoP_YY13=2000"_s},
         campi({{13, u"1234,5"_s}}), "campi", {u"1000,2000:1.234,50"_s}},
        {"field 13 that is no number prints nothing", Fitt, {u"CampoP_XX13=1000"_s, u"CampoP_YY13=2000"_s},
         campi({{13, u"abc"_s}}), "campi", {}, {u"1000,2000:abc"_s}},
        {"[UML] with field 128 Y", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=Lung [UML]"_s}, campi({{128, u"Y"_s}}), "campi",
         {u"1000,2000:Lung Yds"_s}},
        {"the basic copy prints a custom text as written", Mini,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=Lung [UML]"_s}, campi({{128, u"Y"_s}}), "campi",
         {u"1000,2000:Lung [UML]"_s}},
        {"[UMP] with field 128 L: pounds", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=Peso [UMP]"_s}, campi({{128, u"L"_s}}), "campi",
         {u"1000,2000:Peso Lbs"_s}},
        {"a field at x 0, y 250 is placed", Fitt, {u"CampoP_YY05=250"_s, u"CampoPers05=C"_s},
         campi({{5, u"v"_s}}), "campi", {u"0,250:C"_s, u"0,250:v"_s}},
        {"a field at x -100, y 0 is not", Fitt, {u"CampoP_XX05=-100"_s, u"CampoPers05=C"_s}, campi({{5, u"v"_s}}),
         "campi", {}, {u"-100,0:C"_s}},
        {"a placed plain value and its repeats, a line and RipDCampo apart", Fitt,
         {u"DimFontCamp=10"_s, u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"RipNCampo5=2"_s, u"RipDCampo5=100"_s},
         campi({{5, u"v"_s}}), "campi", {u"1000,2000:v"_s, u"1000,2323:v"_s, u"1000,2647:v"_s}},
        {"a layout value reads back at most 255 characters", Mini,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05="_s + QString(300, u'A')}, {}, "campi",
         {u"1000,2000:"_s + QString(255, u'A')}},
        {"a value is bold, its custom text italic under ItFontLabel I", Fitt,
         {u"ItFontLabel=I"_s, u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=C"_s, u"TabulatorCX=500"_s},
         campi({{5, u"v"_s}}), "@grassetto", {u"1500,2000:v"_s}, {u"1000,2000:C"_s}},
        {"ItFontLabel I: the custom text in italics, not the value", Mini,
         {u"ItFontLabel=I"_s, u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=C"_s, u"TabulatorCX=500"_s},
         campi({{5, u"v"_s}}), "@corsivo", {u"1000,2000:C"_s}, {u"1500,2000:v"_s}},
        {"BldFontCm N: the value not bold", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"BldFontCm05=N"_s}, campi({{5, u"v"_s}}), "@grassetto", {},
         {u"1000,2000:v"_s}},
        {"BldFontCm n: the value stays bold", Mini,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"BldFontCm05=n"_s}, campi({{5, u"v"_s}}), "@grassetto",
         {u"1000,2000:v"_s}},
        {"TabulatorCX and TabulatorCY: the value at that offset from its custom text", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPers05=C"_s, u"TabulatorCX=300"_s,
          u"TabulatorCY=100"_s},
         campi({{5, u"v"_s}}), "campi", {u"1000,2000:C"_s, u"1300,2100:v"_s}, {}, 3, 0, 0, false, true},
        // Only a value printed as it stands is repeated.
        {"a formatted amount is not repeated", Fitt,
         {u"CampoP_XX13=1000"_s, u"CampoP_YY13=2000"_s, u"RipNCampo13=2"_s}, campi({{13, u"5"_s}}), "campi",
         {u"1000,2000:5,00"_s}, {}, 3, 0, 0, false, true},
        {"a wrapped value is not repeated", Fitt,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"CampoPLup05=10"_s, u"CampoPLus05=10"_s,
          u"RipNCampo5=2"_s},
         campi({{5, u"abc"_s}}), "campi", {u"1000,2000:abc"_s}, {}, 3, 0, 0, false, true},
        {"DimFontCm of blanks: DimFontCamp; NamFontCm: the value's face", Fitt,
         {u"DimFontCamp=9"_s, u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"DimFontCm05=\"  \""_s,
          u"NamFontCm05=Courier New"_s},
         campi({{5, u"v"_s}}), "@font", {u"1000,2000:v=Courier New 9"_s}},
        // ---- defect table headings
        {"StampaDif lower case: no headings", Fitt, QStringList{u"StampaDif=si"_s, u"IntDif=Dif"_s}, {}, "tabella", {},
         {u"0,0:Dif"_s}},
        {"heading widths", Mini,
         tabella + QStringList{u"IntDif=\"Dif  \""_s, u"IntDa=Dalla"_s, u"IntLu=Lunghezza"_s, u"IntBon=Bonifico"_s,
                               u"Intpnt=Pt"_s},
         {}, "tabella",
         {u"100,3000:Dif  "_s, u"1200,3000:   Dalla"_s, u"2800,3000:unghezza"_s, u"4200,3000:nifico"_s,
          u"4800,3000:Pt"_s}},
        {"a nine-letter points heading loses three", Fitt, tabella + QStringList{u"Intpnt=Punteggio"_s}, {}, "tabella",
         {u"4800,3000:teggio"_s}},
        {"only the German headings: none visible", Fitt, tabella + QStringList{u"IntDift=Fehler"_s}, {}, "tabella", {},
         {u"100,3000:Fehler"_s}},
        {"headings in the label's language: all seven on the basic copy", Mini,
         tabella + QStringList{u"IntDif=Difetto"_s, u"IntDifi=Defect"_s, u"IntDa=Da"_s, u"IntDai=From"_s},
         righe({}, 1), "tabella", {u"100,3000:Defect"_s, u"1200,3000:    From"_s}},
        {"headings in the label's language: the description always Italian on the manual-pieces copy", Fitt,
         tabella + QStringList{u"IntDif=Difetto"_s, u"IntDifi=Defect"_s, u"IntDa=Da"_s, u"IntDai=From"_s},
         righe({}, 1), "tabella", {u"100,3000:Difetto"_s, u"1200,3000:    From"_s}, {u"100,3000:Defect"_s}},
        // ---- defect table rows
        {"no StampaDifInt: every row on the heading line", Fitt,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"DifDaXX=1200"_s}, righe({buc}), "tabella",
         {u"1200,3000:   10,00"_s}, {u"1200,3250:   10,00"_s}},
        {"no DifDaXX nor DifDiXX: the code at x 0, no from item, the to printed", Fitt,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"Dif_AXX=2000"_s},
         righe({buc}), "tabella", {u"0,3250:BUC"_s, u"2000,3250:   20,00"_s}, {u"0,3250:   10,00"_s}},
        {"rows one pitch apart below the headings", Fitt, tabella,
         righe({buc, lblprofRow(u"MACM"_s, u"12,5"_s, u"123456,78"_s)}), "tabella",
         {u"1200,3250:   10,00"_s, u"1200,3500:   12,50"_s, u"2000,3500:23456,78"_s}},
        {"a to below the from: negative length", Mini, tabella, righe({lblprofRow(u"BUCP"_s, u"15"_s, u"10"_s)}),
         "tabella", {u"2800,3250:   -5,00"_s}},
        {"size p scores 1, size K nothing", Mini, tabella,
         righe({lblprofRow(u"BUCp"_s, u"1"_s, u"2"_s), lblprofRow(u"BUCK"_s, u"3"_s, u"4"_s)}), "tabella",
         {u"3600,3250:p"_s, u"4800,3250:1"_s, u"3600,3500:K"_s}, {u"4800,3500:"_s}},
        {"the basic copy leaves ALT out without a gap", Mini, tabella,
         righe({buc, lblprofRow(u"ALT"_s, u"20"_s, u"140"_s), lblprofRow(u"MACM"_s, u"30"_s, u"31"_s)}), "tabella",
         {u"1200,3500:   30,00"_s}, {u"1200,3750:   30,00"_s}},
        {"DescDif lower case: the code alone", Fitt, tabella + QStringList{u"DescDif=si"_s}, righe({buc}), "tabella",
         {u"100,3250:BUC"_s}},
        {"SI+ with a leading X", Fitt, tabella + QStringList{u"DescDif=SI+"_s},
         righe({lblprofRow(u"XAB M"_s, u"1"_s, u"2"_s)}), "tabella", {u"100,3250:XAB  - ab"_s}},
        {"SI++: code, size and description", Fitt, tabella + QStringList{u"DescDif=SI++"_s},
         righe({lblprofRow(u"ABCG"_s, u"1"_s, u"2"_s)}), "tabella", {u"100,3250:ABCG - abc"_s}},
        {"SI and French without a French text: the Italian one", Fitt, tabella + QStringList{u"DescDif=SI"_s},
         righe({lblprofRow(u"ABCG"_s, u"1"_s, u"2"_s)}, 2), "tabella", {u"100,3250:abc"_s}},
        {"RapAlt SI and SI+: an ALT record by its name, its value as allowance", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s, u"RapAlt=SI"_s}, righe({lblprofRow(u"ALT"_s, u"20"_s, u"140"_s)}),
         "tabella", {u"100,3250:ALT"_s, u"4200,3250:  140"_s}, {u"3600,3250:T"_s, u"4800,3250:"_s}},
        {"RapAlt si: measure records left out", Fitt, tabella + QStringList{u"RapAlt=si"_s},
         righe({lblprofRow(u"STF"_s, u"20"_s, u"3"_s), buc}), "tabella", {u"1200,3250:   10,00"_s},
         {u"1200,3250:   20,00"_s}},
        {"the basic copy's row: every item but the allowance", Mini, tabella, righe({buc}), "tabella",
         {u"1200,3000:        "_s, u"2000,3000:        "_s, u"2800,3000:        "_s, u"4200,3000:      "_s,
          u"100,3250:BUC"_s, u"1200,3250:   10,00"_s, u"2000,3250:   20,00"_s, u"2800,3250:   10,00"_s, u"3600,3250:P"_s,
          u"4800,3250:1"_s},
         {}, 3, 0, 0, false, true},
        {"a from that is no number prints 0,00", Mini, tabella, righe({lblprofRow(u"BUCP"_s, u"abc"_s, u"20"_s)}),
         "tabella", {u"1200,3250:    0,00"_s, u"2800,3250:   20,00"_s}},
        {"BonNoDec S: no allowance for a width record", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s, u"RapAlt=SI"_s, u"BonNoDec=S"_s},
         righe({lblprofRow(u"ALT"_s, u"20"_s, u"140"_s)}), "tabella", {u"100,3250:ALT"_s}, {u"4200,3250:  140"_s}},
        {"a width of more than five characters keeps its last five", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s, u"RapAlt=SI"_s}, righe({lblprofRow(u"ALT"_s, u"20"_s, u"1234567"_s)}),
         "tabella", {u"4200,3250:34567"_s}},
        {"SI+: the measure records by the code field after their tag", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s, u"RapAlt=SI"_s},
         righe({lblprofRow(u"STF"_s, u"1"_s, u"2"_s), lblprofRow(u"STFM"_s, u"3"_s, u"4"_s),
                lblprofRow(u"STSM"_s, u"5"_s, u"6"_s), lblprofRow(u"RAP"_s, u"7"_s, u"8"_s)}),
         "tabella",
         {u"100,3250:STF"_s, u"100,3500:STF"_s, u"100,3750:STS"_s, u"100,4000:RAP"_s, u"4200,4000:    8"_s,
          u"3600,3500:M"_s},
         {u"3600,4000:P"_s}},
        {"SI+ and a code the defect table lacks: neither code nor description", Mini,
         tabella + QStringList{u"DescDif=SI+"_s}, righe({lblprofRow(u"ZZZP"_s, u"10"_s, u"20"_s)}), "tabella",
         {u"1200,3250:   10,00"_s}, {u"100,3250:ZZZ"_s, u"100,3250:ZZZ - "_s}},
        {"no row pitch: every row on the heading line", Mini,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"DifDaXX=1200"_s}, righe({buc, buc}), "tabella",
         {u"1200,3000:   10,00"_s}},
        {"no description x: the code at the left edge; no from x: no from", Fitt,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"Dif_AXX=2000"_s}, righe({buc}),
         "tabella", {u"0,3250:BUC"_s, u"2000,3250:   20,00"_s}, {u"0,3250:   10,00"_s}},
        {"yards: 100 m print 109,41", Fitt, tabella, [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"100"_s, u"200"_s)};
             d.yarde = true;
         },
         "tabella", {u"1200,3250:  109,41"_s, u"2800,3250:  109,41"_s}},
        {"a language beyond Spanish: no description", Fitt, tabella + QStringList{u"DescDif=SI"_s}, righe({buc}, 5),
         "tabella", {u"1200,3250:   10,00"_s}, {u"100,3250:buco"_s, u"100,3250:hole"_s}},
        {"SI: the description as stored, blanks kept", Fitt, tabella + QStringList{u"DescDif=SI"_s},
         [&](LabelData &d) {
             d.tabellaDifetti[u"SPZ"_s] = {u" spazio "_s};
             d.righeDifetti = {lblprofRow(u"SPZP"_s, u"1"_s, u"2"_s)};
         },
         "tabella", {u"100,3250: spazio "_s}},
        {"a defect coded AL...: its size and points, no allowance", Fitt, tabella,
         righe({lblprofRow(u"ALOP"_s, u"1"_s, u"20"_s)}), "tabella", {u"3600,3250:P"_s, u"4800,3250:1"_s},
         {u"4200,3250:   20"_s}},
        {"SI+ and a defect coded ST...: its code and description", Fitt, tabella + QStringList{u"DescDif=SI+"_s},
         [&](LabelData &d) {
             d.tabellaDifetti[u"STR"_s] = {u"strappo"_s};
             d.righeDifetti = {lblprofRow(u"STRP"_s, u"1"_s, u"2"_s)};
         },
         "tabella", {u"100,3250:STR - strappo"_s}},
        {"SI: a measure record looked up under its code field less the size letter", Fitt,
         tabella + QStringList{u"DescDif=SI"_s, u"RapAlt=SI"_s}, [&](LabelData &d) {
             d.tabellaDifetti[u"ST"_s] = {u"stiro"_s};
             d.tabellaDifetti[u"STF"_s] = {u"stoffa"_s};
             d.righeDifetti = {lblprofRow(u"STFM"_s, u"1"_s, u"2"_s), lblprofRow(u"STF"_s, u"3"_s, u"4"_s)};
         },
         "tabella", {u"100,3250:stoffa"_s, u"100,3500:stiro"_s}, {u"100,3250:stiro"_s}},
        {"SI: an ALT record looked up under AL", Fitt, tabella + QStringList{u"DescDif=SI"_s, u"RapAlt=SI"_s},
         righe({lblprofRow(u"ALT"_s, u"20"_s, u"140"_s)}), "tabella", {u"100,3250:altezza"_s}},
        // ---- second column
        {"MaxDifCol 0: every row in the second column", Mini,
         tabella + QStringList{u"MaxDifCol=0"_s, u"TabCol=4000"_s}, righe({buc, buc}), "tabella-colonna2",
         {u"5200,3250:   10,00"_s, u"5200,3500:   10,00"_s}},
        {"MaxDifCol 0: the first column empty under its headings", Fitt,
         tabella + QStringList{u"MaxDifCol=0"_s, u"TabCol=4000"_s, u"IntDa=Da"_s}, righe({buc, buc}), "tabella",
         {u"1200,3000:      Da"_s}, {u"1200,3250:   10,00"_s, u"100,3250:BUC"_s}},
        {"no MaxDifCol: no second column", Mini, tabella + QStringList{u"TabCol=4000"_s}, righe({buc, buc}),
         "tabella-colonna2", {}, {u"5200,3250:   10,00"_s, u"5200,3500:   10,00"_s}},
        {"MaxDifCol empty: no second column", Fitt, tabella + QStringList{u"MaxDifCol="_s, u"TabCol=4000"_s},
         righe({buc, buc}), "tabella-colonna2", {}, {u"5200,3250:   10,00"_s, u"5200,3500:   10,00"_s}},
        {"no TabCol: the second column over the first", Fitt, tabella + QStringList{u"MaxDifCol=1"_s},
         righe({buc, lblprofRow(u"MACM"_s, u"30"_s, u"31"_s)}), "tabella-colonna2", {u"1200,3250:   30,00"_s}},
        {"as many rows as MaxDifCol: no second column", Mini, tabella + QStringList{u"MaxDifCol=2"_s, u"TabCol=4000"_s},
         righe({buc, buc}), "tabella-colonna2", {}, {u"5200,3250:   10,00"_s, u"5200,3500:   10,00"_s}},
        {"the basic copy's second column prints an STF record as a defect", Mini,
         tabella + QStringList{u"MaxDifCol=0"_s, u"TabCol=4000"_s}, righe({lblprofRow(u"STFM"_s, u"5"_s, u"6"_s)}),
         "tabella-colonna2", {u"5200,3250:    5,00"_s, u"7600,3250:M"_s}},
        {"second column: a from at x 0 is left out, the to moved", Fitt,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"Dif_AXX=2000"_s,
                     u"MaxDifCol=0"_s, u"TabCol=4000"_s},
         righe({buc}), "tabella-colonna2", {u"4000,3250:BUC"_s, u"6000,3250:   20,00"_s}, {u"4000,3250:   10,00"_s}},
        {"second column leaves measure records out whatever RapAlt", Fitt,
         tabella + QStringList{u"MaxDifCol=0"_s, u"TabCol=4000"_s, u"RapAlt=SI"_s},
         righe({lblprofRow(u"ALT"_s, u"5"_s, u"140"_s), buc}), "tabella-colonna2", {u"5200,3250:   10,00"_s},
         {u"5200,3250:    5,00"_s}},
        {"second column of ten from entry 6, the ALT entry 7 left out without a gap", Mini,
         tabella + QStringList{u"MaxDifCol=6"_s, u"TabCol=4000"_s}, [&](LabelData &d) {
             for (int i = 0; i < 10; ++i)
                 d.righeDifetti << (i == 7 ? lblprofRow(u"ALT"_s, u"70"_s, u"140"_s)
                                           : lblprofRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10 + 1)));
         },
         "tabella-colonna2", {u"5200,3250:   60,00"_s, u"5200,3500:   80,00"_s, u"5200,3750:   90,00"_s},
         {u"5200,4000:   90,00"_s}},
        {"SI++ in the second column: the shown code alone", Fitt,
         tabella + QStringList{u"DescDif=SI++"_s, u"MaxDifCol=0"_s, u"TabCol=4000"_s},
         righe({lblprofRow(u"ABCG"_s, u"1"_s, u"2"_s)}), "tabella-colonna2", {u"4100,3250:ABC"_s}},
        {"rows on a new page: from row position 2, no points, SI++ the code alone", Fitt,
         tabella + QStringList{u"NumMaxDif=0"_s, u"DescDif=SI++"_s}, righe({lblprofRow(u"ABCG"_s, u"10"_s, u"20"_s)}),
         "tabella-seguito", {u"100,500:ABC"_s, u"1200,500:   10,00"_s, u"3600,500:G"_s}, {u"4800,500:3"_s}},
        {"a picture box: the rows past the limit on the picture itself", Fitt, tabella + QStringList{u"NumMaxDif=0"_s},
         righe({buc}), "tabella-seguito", {u"1200,500:   10,00"_s}, {}, 3, 0, 0, true},
        {"as many rows as NumMaxDif: no new page", Fitt, tabella + QStringList{u"NumMaxDif=2"_s}, righe({buc, buc}),
         "@pagine", {u"1"_s}},
        {"as many rows as NumMaxDif: nothing past the limit", Fitt, tabella + QStringList{u"NumMaxDif=2"_s},
         righe({buc, buc}), "tabella-seguito", {}, {u"1200,500:   10,00"_s}},
        {"a picture box begins no page", Fitt, tabella + QStringList{u"NumMaxDif=0"_s}, righe({buc}), "@pagine",
         {u"1"_s}, {}, 3, 0, 0, true},
        // A measure record is named as in the first column: it is no defect
        // code to look up.
        {"rows on a new page: SI+ names the measure records as the first column does", Fitt,
         tabella + QStringList{u"NumMaxDif=0"_s, u"DescDif=SI+"_s, u"RapAlt=SI"_s},
         righe({lblprofRow(u"ALT"_s, u"20"_s, u"140"_s), lblprofRow(u"STFM"_s, u"1"_s, u"2"_s)}), "tabella-seguito",
         {u"100,500:ALT"_s, u"4200,500:  140"_s, u"100,750:STF"_s, u"3600,750:M"_s}, {u"3600,500:T"_s}},
        {"the basic copy prints no row past the limit", Mini, tabella + QStringList{u"NumMaxDif=1"_s},
         righe({buc, lblprofRow(u"MACM"_s, u"30"_s, u"31"_s)}), "tabella-seguito", {}, {u"1200,500:   30,00"_s}},
        // ---- map
        {"MappaDif lower case: no map", Fitt, QStringList{u"MappaDif=si"_s, u"MappaX2=3000"_s}, righe({buc}), "mappa",
         {}, {u"3000,0:0"_s}},
        {"no rows: frame, scale and the closing line", Fitt, mappa, {}, "mappa",
         {u"3100,1000:0"_s, u"3100,5000:100"_s, u"L 3000,1000,0,4000"_s}},
        {"the start metre and the description in German", Fitt, mappa, righe({buc}, 3), "mappa",
         {u"3100,1400:10"_s, u"1100,1400:Loch"_s}},
        {"language 4: no description on the map", Fitt, mappa, righe({buc}, 4), "mappa", {u"3100,1400:10"_s},
         {u"1100,1400:agujero"_s}},
        {"language 4: none on the basic copy either", Mini, mappa, righe({buc}, 4), "mappa", {u"3100,1400:10"_s},
         {u"1100,1400:agujero"_s}},
        {"two defects at one metre: the second a gap lower", Fitt, mappa,
         righe({buc, lblprofRow(u"MACM"_s, u"10"_s, u"12"_s)}), "mappa", {u"3100,1400:10"_s, u"3100,1500:10"_s}},
        {"a leading X is dropped for the look-up", Fitt, mappa, righe({lblprofRow(u"XBUCP"_s, u"10"_s, u"20"_s)}),
         "mappa", {u"1100,1400:buco"_s}},
        {"MappaStGr SI: size and length, none for a length 0", Fitt, mappa + QStringList{u"MappaStGr=SI"_s},
         righe({buc, lblprofRow(u"BUCp"_s, u"30"_s, u"30"_s)}), "mappa",
         {u"1100,1400:buco (P - 10)"_s, u"1100,2200:buco (p)"_s}},
        {"MappaNumer SX: metres right of the frame", Fitt, mappa + QStringList{u"MappaNumer=SX"_s, u"MappaIntSx=300"_s},
         righe({buc}), "mappa", {u"3100,1400:10"_s}, {u"700,1400:10"_s}},
        {"MappaNumer sx: metres left of the frame", Fitt, mappa + QStringList{u"MappaNumer=sx"_s, u"MappaIntSx=300"_s},
         righe({buc}), "mappa", {u"700,1400:10"_s}},
        {"the manual-pieces copy notes an STF record", Fitt, mappa, righe({lblprofRow(u"STF"_s, u"10"_s, u"3"_s)}),
         "mappa", {u"1100,1400:Rap3"_s}, {u"3100,1400:10"_s}},
        {"LungPagMap 3000: rows at 2800 and 3200 drawn, the next passed over", Fitt,
         mappa + QStringList{u"LungPagMap=3000"_s},
         righe({lblprofRow(u"BUCP"_s, u"45"_s, u"46"_s), lblprofRow(u"BUCP"_s, u"55"_s, u"56"_s),
                lblprofRow(u"BUCP"_s, u"60"_s, u"61"_s)}),
         "mappa", {u"3100,2800:45"_s, u"3100,3200:55"_s}, {u"3100,3400:60"_s}},
        {"LungPagMap 3000: after the first row passed over, no later one, even one higher up", Fitt,
         mappa + QStringList{u"LungPagMap=3000"_s},
         righe({lblprofRow(u"BUCP"_s, u"45"_s, u"46"_s), lblprofRow(u"BUCP"_s, u"55"_s, u"56"_s),
                lblprofRow(u"BUCP"_s, u"60"_s, u"61"_s), lblprofRow(u"MACM"_s, u"5"_s, u"6"_s)}),
         "mappa", {u"3100,2800:45"_s, u"3100,3200:55"_s}, {u"3100,3400:60"_s, u"3100,3500:5"_s, u"3100,1200:5"_s}},
        {"LungPagMap -5: no row on the map", Mini, mappa + QStringList{u"LungPagMap=-5"_s}, righe({buc}), "mappa",
         {u"3100,1000:0"_s, u"L 3000,1000,0,4000"_s}, {u"3100,1400:10"_s}},
        {"LungPagMap not a number: no row on the map", Fitt, mappa + QStringList{u"LungPagMap=abc"_s}, righe({buc}),
         "mappa", {u"3100,1000:0"_s}, {u"3100,1400:10"_s}},
        {"MappaDif with a blank after: no map", Fitt, QStringList{u"MappaDif=\"SI \""_s, u"MappaX2=3000"_s}, righe({buc}),
         "mappa", {}, {u"3100,0:0"_s}},
        // Without the piece's metres the map has no scale: the row's metre
        // and description stand at its top, and no band is drawn anywhere.
        {"no metres in field 11: the row at the top, no band", Fitt, mappa, [&](LabelData &d) {
             d.righeDifetti = {buc};
             d.campi[11] = QString();
         },
         "mappa", {u"3100,1000:10"_s, u"1100,1000:buco"_s}, {u"L 1000,1001,2000,0"_s, u"L 1000,1010,2000,0"_s}},
        // A missing divisor divides by one: the band keeps the defect's length.
        {"no MappaDivDL: the band from the defect's start to its end", Fitt,
         mappa.mid(0, 7) + QStringList{u"MappaDescAlt=Alt"_s}, righe({buc}), "mappa",
         {u"L 1000,1400,2000,0"_s, u"L 1000,1800,2000,0"_s}, {u"L 1000,1801,2000,0"_s}},
        // A width reading with no declared width to scale it by has no point:
        // the trace stays on the right edge rather than fall to the left one.
        {"no declared width: the reading's text and metre, no point of the trace", Fitt, mappa, [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"ALT"_s, u"10"_s, u"150"_s)};
             d.campi[18] = QString();
         },
         "mappa", {u"1100,1400:Alt150"_s, u"3100,1400:10"_s, u"L 3000,1000,0,4000"_s}, {u"L 3000,1000,-2000,400"_s}},
        {"LungPagMap 0: no row on the map", Fitt, mappa + QStringList{u"LungPagMap=0"_s}, righe({buc}), "mappa",
         {u"3100,1000:0"_s}, {u"3100,1400:10"_s}},
        {"a defect from equal to its to: a band of one line", Fitt, mappa,
         righe({lblprofRow(u"BUCP"_s, u"10"_s, u"10"_s)}), "mappa", {u"L 1000,1400,2000,0"_s},
         {u"L 1000,1401,2000,0"_s}},
        {"width readings equal to the declared width run down the right edge", Fitt, mappa,
         righe({lblprofRow(u"ALT"_s, u"10"_s, u"150"_s)}), "mappa",
         {u"L 3000,1000,0,400"_s, u"1100,1400:Alt150"_s, u"3100,1400:10"_s, u"L 3000,1400,0,3600"_s}},
        {"the basic copy draws an STF record as a defect", Mini, mappa,
         righe({lblprofRow(u"STF"_s, u"10"_s, u"20"_s)}), "mappa", {u"3100,1400:10"_s, u"L 1000,1400,2000,0"_s},
         {u"1100,1400:Rap20"_s}},
        {"MappaLnEst 100: the frame 10 wide", Fitt, mappa + QStringList{u"MappaLnEst=100"_s}, {}, "@penna",
         {u"L 1000,1000,0,4000=10"_s}},
        {"MappaLnEst 150: 15 wide", Fitt, mappa + QStringList{u"MappaLnEst=150"_s}, {}, "@penna",
         {u"L 1000,1000,0,4000=15"_s}},
        {"MappaLnEst 0.5: the width in force", Mini,
         mappa + QStringList{u"MappaLnEst=0.5"_s, u"BoxLn01=04 00100 00100 00200 00200"_s}, {}, "@penna",
         {u"L 1000,1000,0,4000=4"_s}},
        {"a band of size p in MappaLnP's width, the closing line in MappaLnInt's two characters", Fitt,
         mappa + QStringList{u"MappaLnP=3"_s, u"MappaLnInt=125"_s}, righe({lblprofRow(u"BUCp"_s, u"10"_s, u"10"_s)}),
         "@penna", {u"L 1000,1400,2000,0=3"_s, u"L 3000,1000,0,4000=12"_s}},
        // ---- map continuation
        {"a RAP record on the continuation: a width point at its metre", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"RAP"_s, u"50"_s, u"7"_s)}), "mappa-seguito",
         {u"1100,3000:Alt7"_s}, {u"1100,100:Rap7"_s}},
        {"an STS record on the continuation, as a width point", Fitt, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"STS"_s, u"50"_s, u"7"_s)}), "mappa-seguito",
         {u"1100,3000:Alt7"_s}, {u"1100,100:Rap7"_s}},
        {"the basic copy's RAP record on the continuation", Mini, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"RAP"_s, u"50"_s, u"7"_s)}), "mappa-seguito",
         {u"1100,3000:Alt7"_s}, {u"1100,100:Rap7"_s}},
        // Its slots count from the top of the sheet: on the label's own page
        // they would print over its captions.
        {"the basic copy's continuation on a page of its own", Mini, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "@pagine", {u"2"_s}},
        {"the manual-pieces copy's continuation on a new page", Fitt, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "@pagine", {u"2"_s}},
        {"no gap: the continuation's texts at the top edge", Fitt,
         mappa.mid(0, 6) + QStringList{u"MappaDivDL=1"_s, u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc, lblprofRow(u"MACM"_s, u"30"_s, u"31"_s)}),
         "mappa-seguito", {u"3100,0:10"_s, u"3100,0:30"_s}},
        {"MappaNumer SX on the continuation: metres right of the frame", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s, u"MappaNumer=SX"_s, u"MappaIntSx=300"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "mappa-seguito", {u"3100,100:10"_s},
         {u"700,100:10"_s}},
        {"MappaNumer sx on the continuation: metres left of the frame", Mini,
         mappa + QStringList{u"LungPagMap=1500"_s, u"MappaNumer=sx"_s, u"MappaIntSx=300"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "mappa-seguito", {u"700,100:10"_s},
         {u"3100,100:10"_s}},
        // Neither form has the usable width of field 55 to place a defect
        // across by: its mark spans the frame.
        {"a defect across part of the width on the continuation: the mark spans the frame", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"BUCP"_s, u"10"_s, u"20"_s, u"30"_s, u"90"_s)}),
         "mappa-seguito", {u"3100,100:10"_s, u"L 1000,100,2000,0"_s}},
        {"defects on the continuation: one slot each", Fitt, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc, buc}), "mappa-seguito",
         {u"3100,100:10"_s, u"3100,200:10"_s, u"L 1000,100,2000,0"_s}},
        {"a size p on the continuation: the mark in MappaLnP's width", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s, u"MappaLnP=3"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"BUCp"_s, u"10"_s, u"20"_s)}), "@penna",
         {u"L 1000,100,2000,0=3"_s}},
        {"MappaLnInt 125: the continuation's width point 12 wide", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s, u"MappaLnInt=125"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"ALT"_s, u"50"_s, u"150"_s)}), "@penna",
         {u"L 3000,1000,0,2000=12"_s}},
        {"MappaStGr SI and a length 0 on the continuation", Fitt, mappa + QStringList{u"LungPagMap=1500"_s, u"MappaStGr=SI"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"BUCp"_s, u"10"_s, u"10"_s)}), "mappa-seguito",
         {u"1100,100:buco (p)"_s}},
        {"language 4 on the continuation: the metre and the mark, no description", Mini,
         mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}, 4), "mappa-seguito",
         {u"3100,100:10"_s, u"L 1000,100,2000,0"_s}, {u"1100,100:agujero"_s}},
        {"a measure record's slot on the continuation stays taken", Fitt, mappa + QStringList{u"LungPagMap=1500"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc, lblprofRow(u"RAP"_s, u"50"_s, u"7"_s),
                lblprofRow(u"BUCP"_s, u"30"_s, u"31"_s)}),
         "mappa-seguito", {u"3100,100:10"_s, u"3100,300:30"_s}},
        // The continuation of the map is a sheet of its own: what the label
        // draws after it stays on the label.
        {"a map continued: the second column stays on the label's page", Mini,
         mappa + tabella + QStringList{u"LungPagMap=1500"_s, u"MaxDifCol=0"_s, u"TabCol=4000"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "@sulla-pagina",
         {u"tabella-colonna2@0"_s, u"mappa-seguito@1"_s}, {u"tabella-colonna2@1"_s}},
        {"a map continued: the manual-pieces copy's second column stays on the label's page", Fitt,
         mappa + tabella + QStringList{u"LungPagMap=1500"_s, u"MaxDifCol=0"_s, u"TabCol=4000"_s},
         righe({lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc}), "@sulla-pagina",
         {u"tabella-colonna2@0"_s, u"mappa-seguito@1"_s}, {u"tabella-colonna2@1"_s}},
        {"a map continued: the care symbols stay on the label's page", Fitt,
         mappa + cura + QStringList{u"LungPagMap=1500"_s}, [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"lavaggio@0"_s, u"mappa-seguito@1"_s}, {u"lavaggio@1"_s}},
        {"a map continued after the care symbols: in the map's face, not theirs", Fitt,
         mappa + cura + QStringList{u"LungPagMap=1500"_s, u"MappaFont=Times New Roman"_s, u"MappaFontDim=9"_s},
         [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             d.campi[139] = u"111"_s;
         },
         "@font", {u"3100,100:10=Times New Roman 9"_s}},
        {"a map continued after the care symbols: not in their bold", Fitt,
         mappa + cura + QStringList{u"LungPagMap=1500"_s}, [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             d.campi[139] = u"111"_s;
         },
         "@grassetto", {u"2750,3920: 40 "_s}, {u"3100,100:10"_s}},
        {"rows past the limit: the care symbols on their page", Fitt,
         tabella + cura + QStringList{u"NumMaxDif=0"_s}, [&](LabelData &d) {
             d.righeDifetti = {buc};
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"tabella-seguito@1"_s, u"lavaggio@1"_s}, {u"lavaggio@0"_s}},
        {"rows past the limit and a map continued: one page for both, the care symbols on it", Fitt,
         mappa + tabella + cura + QStringList{u"NumMaxDif=0"_s, u"LungPagMap=1500"_s}, [&](LabelData &d) {
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"tabella-seguito@1"_s, u"mappa-seguito@1"_s, u"lavaggio@1"_s},
         {u"lavaggio@0"_s, u"mappa-seguito@2"_s}},
        // ---- care symbols
        {"care 111", Fitt, cura, campi({{139, u"111"_s}}), "lavaggio",
         {u"2750,3920: 40 "_s, u"4200,4100: *"_s, u"4900,4000: P"_s}},
        {"care 111: each symbol's lines, one under the other", Fitt, cura, campi({{139, u"111"_s}}), "lavaggio",
         {u"2750,3920: 40 "_s, u"2750,4147:----"_s, u"4200,4100: *"_s, u"4900,4000: P"_s}, {}, 3, 0, 0, false, true},
        {"care 222", Fitt, cura, campi({{139, u"222"_s}}), "lavaggio",
         {u"2500,3900:Hand-Wash"_s, u"2500,4127:   UUUU"_s, u"4200,4100: **"_s, u"4900,3900: P"_s, u"4900,4127:---"_s}, {},
         3, 0, 0, false, true},
        {"Doppia given: one label all the same", Fitt, {u"Doppia=3000"_s, u"Label01=10 00100 00200 T"_s}, {},
         "didascalie", {u"100,200:T"_s}, {}, 3, 0, 0, false, true},
        {"Doppia given: one page, ended", Fitt, {u"Doppia=3000"_s, u"Label01=10 00100 00200 T"_s}, {}, "@pagine",
         {u"1"_s}},
        {"care symbols in Courier New bold", Fitt, cura, campi({{139, u"1"_s}}), "@grassetto", {u"2750,3920: 40 "_s}},
        {"care 23", Fitt, cura, campi({{139, u"23"_s}}), "lavaggio", {u"2500,3900:Hand-Wash"_s, u"4200,4100: ***"_s},
         {u"4900,4000: P"_s}},
        {"care 313", Fitt, cura, campi({{139, u"313"_s}}), "lavaggio",
         {u"2750,3700:\\  /"_s, u"4200,4100: *"_s, u"4800,3700:\\  /"_s}},
        {"care 1, blank, 2", Fitt, cura, campi({{139, u"1 2"_s}}), "lavaggio",
         {u"2750,3920: 40 "_s, u"4900,3900: P"_s}, {u"4200,4100: *"_s}},
        {"care 9x", Fitt, cura, campi({{139, u"9x"_s}}), "lavaggio", {}, {u"2750,3920: 40 "_s}},
        {"care with an origin: the symbols stay", Fitt, cura, campi({{139, u"1"_s}}), "lavaggio",
         {u"2750,3920: 40 "_s}, {}, 3, 1000, 500},
        {"SimbLav in another case", Fitt, {u"SimbLav=plumeri"_s}, campi({{139, u"111"_s}}), "lavaggio", {},
         {u"2750,3920: 40 "_s}},
        {"SimbLav with a blank after", Fitt, {u"SimbLav=\"Plumeri \""_s}, campi({{139, u"111"_s}}), "lavaggio", {},
         {u"2750,3920: 40 "_s}},
        {"the basic copy draws no care symbols", Mini, cura, campi({{139, u"111"_s}}), "lavaggio", {},
         {u"2750,3920: 40 "_s}},
        {"the manual-pieces form has no field 139", Fitt, cura, {}, "lavaggio", {}, {u"2750,3920: 40 "_s}},
    };
    lblprofSempliceVerifica(cases);
}

// The engines the two simplified forms' print commands run, on the data
// those forms hand them: their numbered fields and no defect list, legend,
// language or care code.
TEST(LabelProfiles, CalledEnginesOfTheSimplifiedFormsEdgeCases)
{
    using Case = LblprofSempliceCaso;
    const QStringList mappa = {u"MappaDif=SI"_s, u"MappaX1=1000"_s, u"MappaY1=1000"_s, u"MappaX2=3000"_s,
                               u"MappaY2=5000"_s, u"MappaSca=100"_s, u"MappScMin=100"_s, u"MappaDivDL=1"_s};
    const QStringList tabella = {u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"DifDiXX=100"_s,
                                 u"DifDaXX=1200"_s, u"Dif_AXX=2000"_s,     u"DifLuXX=2800"_s,     u"DifGRXX=3600"_s,
                                 u"DifBOXX=4200"_s, u"DifPTXX=4800"_s};
    // Field 11 printed in Arial 10: the face the later sections inherit.
    const QStringList campo11 = {u"FontName=Arial"_s, u"DimFontCamp=10"_s, u"CampoP_XX11=100"_s,
                                 u"CampoP_YY11=100"_s, u"CampoPers11=Mt"_s};
    auto campi = [](QHash<int, QString> c) {
        return [c](LabelData &d) {
            for (auto it = c.begin(); it != c.end(); ++it)
                d.campi[it.key()] = it.value();
        };
    };
    const QStringList campo1 = {u"CampoP_XX01=100"_s, u"CampoP_YY01=100"_s, u"CampoPers01=A"_s};
    const std::vector<Case> cases = {
        // ---- page, captions, boxes
        {"MAPPA stops the basic station's label undrawn and unended", MiniChiamata,
         {u"Mappa=MAPPA"_s, u"Label01=10 00100 00200 T"_s}, {}, "@pagina", {u"open"_s}, {u"ended"_s}},
        {"MAPPA draws no caption", MiniChiamata, {u"Mappa=MAPPA"_s, u"Label01=10 00100 00200 T"_s}, {}, "didascalie",
         {}, {u"100,200:T"_s}},
        {"MAPPA stops the manual-pieces label", FittChiamata, {u"Mappa=MAPPA"_s}, {}, "@pagina", {u"open"_s},
         {u"ended"_s}},
        {"Mappa in small letters draws the label", MiniChiamata, {u"Mappa=mappa"_s, u"Label01=10 00100 00200 T"_s}, {},
         "didascalie", {u"100,200:T"_s}},
        {"MAPPA and a blank draws the label", FittChiamata, {u"Mappa=\"MAPPA \""_s}, {}, "@pagina", {u"ended"_s}},
        {"POrient with blanks: landscape", MiniChiamata, {u"POrient=\" O \""_s}, {}, "@pagina",
         {u"landscape"_s, u"ended"_s}},
        {"POrient in small letters: portrait", FittChiamata, {u"POrient=o"_s}, {}, "@pagina", {u"portrait"_s}},
        {"a free text at 0, 0 is not drawn", MiniChiamata, {u"Label01=10 00000 00000 T"_s}, {}, "didascalie", {},
         {u"10,10:T"_s}, 3, 10, 10},
        {"a free text by its Y alone stands at the origin's X", MiniChiamata, {u"Label01=10 00000 00200 T"_s}, {},
         "didascalie", {u"10,210:T"_s}, {}, 3, 10, 10},
        {"a free text's X of 12.5 is 12", MiniChiamata, {u"Label01=10 012.5 00200 T"_s}, {}, "didascalie",
         {u"12,200:T"_s}},
        {"a free text's X of 13.5 is 14", MiniChiamata, {u"Label01=10 013.5 00200 T"_s}, {}, "didascalie",
         {u"14,200:T"_s}},
        {"the manual-pieces copy has no free texts", FittChiamata, {u"Label01=10 00100 00200 T"_s}, {}, "didascalie",
         {}, {u"100,200:T"_s}},
        {"a box's X of 12.5 is 12", FittChiamata, {u"BoxLn01=02 012.5 00100 05000 01400"_s}, {}, "box",
         {u"L 12,100,4988,0"_s}},
        {"a box at 0, 0 is not drawn", FittChiamata, {u"BoxLn01=02 00000 00000 05000 01400"_s}, {}, "box", {},
         {u"L 0,0,5000,0"_s}},
        {"a box by its Y alone starts at the origin's X", MiniChiamata, {u"BoxLn01=02 00000 00100 05000 01400"_s}, {},
         "box", {u"L 10,110,5000,0"_s, u"L 10,110,0,1300"_s}, {}, 3, 10, 10},
        {"a box's width stays for the map's frame", MiniChiamata,
         mappa + QStringList{u"BoxLn01=03 00100 00100 00200 00200"_s}, {}, "@penna", {u"L 1000,1000,0,4000=3"_s}},
        // ---- fields
        {"BldFontCm N: the value regular", MiniChiamata, campo1 + QStringList{u"BldFontCm01=N"_s},
         campi({{1, u"v"_s}}), "@grassetto", {}, {u"100,100:v"_s}},
        {"BldFontCm S: bold", MiniChiamata, campo1 + QStringList{u"BldFontCm01=S"_s}, campi({{1, u"v"_s}}),
         "@grassetto", {u"100,100:v"_s}},
        {"BldFontCm n: still bold", FittChiamata, campo1 + QStringList{u"BldFontCm01=n"_s}, campi({{1, u"v"_s}}),
         "@grassetto", {u"100,100:v"_s}},
        {"no BldFontCm: bold", FittChiamata, campo1, campi({{1, u"v"_s}}), "@grassetto", {u"100,100:v"_s}},
        {"DimFontCm blank: the values' size", MiniChiamata,
         campo1 + QStringList{u"FontName=Arial"_s, u"DimFontCamp=10"_s, u"DimFontCm01=\" \""_s}, campi({{1, u"v"_s}}),
         "@font", {u"100,100:v=Arial 10"_s}},
        {"DimFontCm and NamFontCm of the field, trimmed", FittChiamata,
         campo1 + QStringList{u"FontName=Arial"_s, u"DimFontCamp=10"_s, u"DimFontCm01=14"_s,
                              u"NamFontCm01=\" Courier New \""_s},
         campi({{1, u"v"_s}}), "@font", {u"100,100:v=Courier New 14"_s}},
        {"captions italic by ItFontLabel, values upright", MiniChiamata,
         campo1 + QStringList{u"ItFontLabel=\" I \""_s}, campi({{1, u"v"_s}}), "@corsivo", {u"100,100:A"_s},
         {u"100,100:v"_s}},
        {"captions' size rounded, a half to the even", FittChiamata,
         campo1 + QStringList{u"FontName=Arial"_s, u"DimFontLabe=8.5"_s}, campi({{1, u"v"_s}}), "@font",
         {u"100,100:A=Arial 8"_s}},
        {"TabulatorCY rounded, a half to the even", MiniChiamata,
         campo1 + QStringList{u"TabulatorCY=10.5"_s, u"TabulatorCX=300"_s}, campi({{1, u"v"_s}}), "campi",
         {u"100,100:A"_s, u"400,110:v"_s}, {}, 3, 0, 0, false, true},
        // A multi-line box's text: each line of it printed, the next ones
        // from the left edge as every text that ends its line.
        {"a note of two lines prints both", MiniChiamata,
         {u"DimFontCamp=10"_s, u"DimFontLabe=10"_s, u"CampoP_XX18=2000"_s, u"CampoP_YY18=4000"_s, u"CampoPers18=N"_s},
         campi({{18, u"riga1\nriga2"_s}}), "campi", {u"2000,4000:N"_s, u"2000,4000:riga1"_s, u"0,4223:riga2"_s}, {},
         3, 0, 0, false, true},
        {"a note with Windows line ends", FittChiamata,
         {u"DimFontCamp=10"_s, u"DimFontLabe=10"_s, u"CampoP_XX21=2000"_s, u"CampoP_YY21=4000"_s, u"CampoPers21=N"_s},
         campi({{21, u"a\r\nb\rc"_s}}), "campi",
         {u"2000,4000:N"_s, u"2000,4000:a"_s, u"0,4223:b"_s, u"0,4447:c"_s}, {}, 3, 0, 0, false, true},
        {"a field the basic station lacks: its caption alone", MiniChiamata,
         {u"CampoP_XX41=100"_s, u"CampoP_YY41=100"_s, u"CampoPers41=Prog"_s}, {}, "campi", {u"100,100:Prog"_s}, {},
         3, 0, 0, false, true},
        // ---- defect-list section
        {"StampaDif in small letters: no heading", MiniChiamata, {u"StampaDif=si"_s, u"IntDif=Dif"_s}, {}, "tabella",
         {}, {u"0,0:Dif"_s}},
        {"StampaDif with a blank after: no heading", FittChiamata, {u"StampaDif=\"SI \""_s, u"IntDif=Dif"_s}, {},
         "tabella", {}, {u"0,0:Dif"_s}},
        {"StampaDif in small letters leaves the font as the fields left it", FittChiamata,
         campo11 + mappa + QStringList{u"StampaDif=si"_s, u"StampaDifDim=20"_s}, {}, "@font",
         {u"3100,1000:0=Arial 10"_s}},
        // An empty heading only ends its line: nothing shows.
        {"StampaDif alone: seven empty headings at 0, 0", MiniChiamata, {u"StampaDif=SI"_s}, {}, "tabella",
         {u"0,0:        "_s, u"0,0:        "_s, u"0,0:        "_s, u"0,0:      "_s}, {}, 3, 0, 0, false, true},
        {"no language on these forms: the plain description heading", FittChiamata,
         tabella + QStringList{u"IntDif=Difetto"_s, u"IntDift=Fehler"_s}, {}, "tabella", {u"100,3000:Difetto"_s},
         {u"100,3000:Fehler"_s}},
        {"only the German description heading: an empty one", MiniChiamata, tabella + QStringList{u"IntDift=Fehler"_s},
         {}, "tabella", {u"1200,3000:        "_s}, {u"100,3000:Fehler"_s}},
        {"heading widths", FittChiamata,
         tabella + QStringList{u"IntDa=ab"_s, u"Int_A=Dallaxxxx"_s, u"IntBon=Bonifico"_s, u"Intpnt=Pt"_s}, {},
         "tabella", {u"1200,3000:      ab"_s, u"2000,3000:allaxxxx"_s, u"4200,3000:nifico"_s, u"4800,3000:Pt"_s}},
        {"a nine-letter points heading keeps its last six", MiniChiamata, tabella + QStringList{u"Intpnt=Punteggio"_s},
         {}, "tabella", {u"4800,3000:teggio"_s}},
        {"StampaDifDim 0 leaves the size", MiniChiamata,
         campo11 + tabella + QStringList{u"IntDif=Dif"_s, u"StampaDifDim=0"_s}, {}, "@font",
         {u"100,3000:Dif=Arial 10"_s}},
        {"StampaDifDim negative leaves the size", FittChiamata,
         campo11 + tabella + QStringList{u"IntDif=Dif"_s, u"StampaDifDim=-3"_s}, {}, "@font",
         {u"100,3000:Dif=Arial 10"_s}},
        {"StampaDifDim no number leaves the size", MiniChiamata,
         campo11 + tabella + QStringList{u"IntDif=Dif"_s, u"StampaDifDim=abc"_s}, {}, "@font",
         {u"100,3000:Dif=Arial 10"_s}},
        {"StampaDifDim 9.5", FittChiamata, campo11 + tabella + QStringList{u"IntDif=Dif"_s, u"StampaDifDim=9.5"_s}, {},
         "@font", {u"100,3000:Dif=Arial 9.5"_s}},
        {"StampaDifDim 9,5 is 9", MiniChiamata, campo11 + tabella + QStringList{u"IntDif=Dif"_s, u"StampaDifDim=9,5"_s},
         {}, "@font", {u"100,3000:Dif=Arial 9"_s}},
        {"row limits of any size: one page", FittChiamata,
         tabella + QStringList{u"NumMaxDif=0"_s, u"NumMaxDifBis=1"_s, u"NumMaxDifC=1"_s, u"MaxDifCol=0"_s}, {},
         "@pagine", {u"1"_s}},
        {"negative row limits: one page", MiniChiamata,
         tabella + mappa + QStringList{u"NumMaxDif=-2"_s, u"MaxDifCol=-1"_s}, {}, "@pagine", {u"1"_s}},
        {"a second column asked for: nothing past the headings", FittChiamata,
         tabella + QStringList{u"MaxDifCol=0"_s, u"TabCol=3000"_s, u"DescDif=SI"_s, u"IntDif=Dif"_s}, {}, "tabella",
         {u"100,3000:Dif"_s, u"1200,3000:        "_s, u"2000,3000:        "_s, u"2800,3000:        "_s,
          u"4200,3000:      "_s},
         {}, 3, 0, 0, false, true},
        // ---- legend and map
        {"a legend laid out: nothing, the font as the fields left it", FittChiamata,
         campo11 + tabella + mappa
             + QStringList{u"LegY=1000"_s, u"LegInt=200"_s, u"LegX=300"_s, u"LegFon=Courier New"_s, u"LegDim=8"_s},
         {}, "@font", {u"3100,1000:0=Arial 10"_s}, {u"3100,1000:0=Courier New 8"_s}},
        {"the map: frame, 0, field 11 and the closing edge", MiniChiamata, mappa, {}, "mappa",
         {u"L 1000,1000,0,4000"_s, u"L 3000,1000,0,4000"_s, u"L 1000,1000,2000,0"_s, u"L 1000,5000,2000,0"_s,
          u"3100,1000:0"_s, u"3100,5000:100"_s, u"L 3000,1000,0,4000"_s},
         {}, 3, 0, 0, false, true},
        {"the map above its lines by MappaInt", FittChiamata, mappa + QStringList{u"MappaInt=150"_s},
         campi({{11, u" 12,5 "_s}}), "mappa", {u"3100,850:0"_s, u"3100,4850: 12,5 "_s}},
        {"the map on one page", FittChiamata, mappa + tabella, {}, "@pagine", {u"1"_s}},
        {"the map's texts in MappaFont and MappaFontDim", MiniChiamata,
         campo11 + mappa + QStringList{u"MappaFont=Courier New"_s, u"MappaFontDim=7"_s}, {}, "@font",
         {u"3100,1000:0=Courier New 7"_s, u"3100,5000:100=Courier New 7"_s}},
        {"MappaDif in small letters: no map", MiniChiamata, QStringList{u"MappaDif=si"_s} + mappa, {}, "mappa", {},
         {u"3100,1000:0"_s}},
        {"MappaLnEst 150: the frame 15 wide", MiniChiamata, mappa + QStringList{u"MappaLnEst=150"_s}, {}, "@penna",
         {u"L 1000,1000,0,4000=15"_s}},
        {"MappaLnInt 2.5: the closing edge 2 wide", FittChiamata,
         mappa + QStringList{u"MappaLnEst=4"_s, u"MappaLnInt=2.5"_s}, {}, "@penna",
         {u"L 1000,1000,0,4000=4"_s, u"L 3000,1000,0,4000=2"_s}},
        // ---- care symbols and end of job
        {"Plumeri without a care code: nothing, and the job ends", MiniChiamata, {u"SimbLav=Plumeri"_s}, {},
         "@pagina", {u"ended"_s}},
        {"Plumeri on the manual-pieces form: no symbol", FittChiamata, {u"SimbLav=Plumeri"_s, u"Doppia=S"_s}, {},
         "lavaggio", {}, {}, 3, 0, 0, false, true},
        // ---- the origin: added to the fields, not to the list or the map
        {"a field's X of 12.5 is 12", MiniChiamata, {u"CampoP_XX01=12.5"_s, u"CampoP_YY01=100"_s, u"CampoPers01=A"_s},
         {}, "campi", {u"12,100:A"_s}},
        {"a field's X of 13.5 is 14", FittChiamata, {u"CampoP_XX01=13.5"_s, u"CampoP_YY01=100"_s, u"CampoPers01=A"_s},
         {}, "campi", {u"14,100:A"_s}},
        {"a field by its Y alone: its caption at the origin's X", FittChiamata,
         {u"CampoP_YY05=300"_s, u"CampoPers05=A"_s}, {}, "campi", {u"10,310:A"_s}, {}, 0, 10, 10},
        {"the map's frame takes no origin", MiniChiamata, mappa, {}, "mappa", {u"L 1000,1000,0,4000"_s}, {}, 3, 50, 50},
        {"the list's headings take no origin", FittChiamata, tabella + QStringList{u"IntDif=Dif"_s}, {}, "tabella",
         {u"100,3000:Dif"_s}, {}, 0, 50, 50},
        {"a negative label number reads its section with the sign", MiniChiamata,
         {u"CampoP_XX01=100"_s, u"CampoP_YY01=100"_s, u"CampoPers01=neg"_s}, {}, "campi", {u"100,100:neg"_s}, {}, -1},
    };
    lblprofSempliceVerifica(cases);
}

} // namespace
} // namespace tz::labels
