#include "labels/engineprofile.h"
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/labelsecondcopy.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

// ---- fixtures ---------------------------------------------------------------

QByteArray lscSection(const QStringList &lines)
{
    QByteArray f = "[Etichetta2]\r\n";
    for (const QString &l : lines)
        f += l.toLatin1() + "\r\n";
    return f;
}

// A defect-list row by its character positions.
QString lscRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
               const QString &x2 = {}, const QString &bon = {})
{
    QString r = code.leftJustified(7).left(7) + u' ' + da.rightJustified(10) + u' ' + a.rightJustified(10)
                + x1.rightJustified(10) + x2.rightJustified(10);
    if (!bon.isEmpty())
        r += bon.rightJustified(7);
    return r;
}

// Keys with some of them given other values (the first of duplicate keys
// would win) or added.
QStringList lscWith(QStringList keys, const QStringList &changes)
{
    for (const QString &c : changes) {
        const QString name = c.section(u'=', 0, 0) + u'=';
        keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const QString &k) { return k.startsWith(name); }),
                   keys.end());
        keys << c;
    }
    return keys;
}

struct LscLayout {
    test::ScratchFolder folder;
    std::unique_ptr<LayoutFile> file;

    explicit LscLayout(const QStringList &keys)
    {
        folder.write(u"QzMagaEtic.ini"_s, lscSection(keys));
        file = std::make_unique<LayoutFile>(folder.file(u"QzMagaEtic.ini"_s));
        file->refresh();
    }
    LayoutSection section() const { return file->layout(2); }
};

// One label drawn by the engine with a profile on a recording surface.
struct LscRun {
    draw::RecordingCanvas canvas;
    std::unique_ptr<PrinterObject> printer;
    EsitoEtichetta esito{};

    LscRun(const EngineProfile &profile, const LayoutSection &lay, const LabelData &data, int px1 = 0, int py1 = 0)
    {
        printer = std::make_unique<PrinterObject>(canvas);
        esito = LabelEngine(profile).draw(lay, 2, px1, py1, data, *printer);
    }
    const std::vector<draw::Page> &pages() const { return canvas.pages(); }
    // "x,y:text" of a phase's texts, on one page or all.
    QStringList texts(const QString &control, int page = -1) const
    {
        QStringList out;
        for (size_t p = 0; p < pages().size(); ++p)
            if (page < 0 || size_t(page) == p)
                for (const Item &it : pages()[p].items)
                    if (it.kind == Item::Kind::Text && it.control == control)
                        out << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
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
    const Item *findText(const QString &control, const QString &text) const
    {
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.control == control && it.text == text)
                    return &it;
        return nullptr;
    }
    int count(const QString &control) const
    {
        int n = 0;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                n += it.control == control;
        return n;
    }
    bool hasLine(const QString &control, const draw::TwRect &box) const
    {
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line && it.control == control && it.box == box)
                    return true;
        return false;
    }
};

LabelData lscData()
{
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.flag17 = u"1"_s;
    d.campi = {{0, u"2600001"_s}, {11, u"100"_s}, {17, u"1"_s},    {18, u"150"_s}, {21, u"nota"_s},
               {41, u"1234"_s},   {55, u"140"_s}, {128, QString()}, {129, QString()}};
    d.sceltaNorma = u"A"_s;
    d.commentoDescritto = u"nota"_s;
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s}},
                        {u"017"_s, {u"diciassette"_s, u"seventeen"_s, u"dix-sept"_s, u"siebzehn"_s}},
                        {u"RIG"_s, {u"rigatura"_s, u"streak"_s, u"raie"_s, u"Streifen"_s}}};
    return d;
}

QStringList lscTableKeys()
{
    return {u"StampaDif=SI"_s,   u"StampaDifFon=Courier New"_s, u"StampaDifDim=8"_s, u"StampaDifYY=5000"_s,
            u"StampaDifInt=200"_s, u"DifDiXX=100"_s,            u"DifDaXX=2000"_s,   u"Dif_AXX=3000"_s,
            u"DifLuXX=4000"_s,   u"DifGRXX=5000"_s,             u"DifBOXX=5500"_s,   u"DifPTXX=6000"_s,
            u"IntDif=Difetto"_s, u"IntDa=Da"_s,                 u"IntBon=Bonifico"_s};
}

QStringList lscMapKeys()
{
    return {u"MappaDif=SI"_s,  u"MappaX1=8000"_s, u"MappaY1=1000"_s,  u"MappaX2=10000"_s,  u"MappaY2=6000"_s,
            u"MappaSca=100"_s, u"MappaInt=0"_s,   u"MappScMin=150"_s, u"MappaLnEst=125"_s, u"MappaLnInt=3"_s,
            u"MappaLnP=2"_s,   u"MappaStGr=SI"_s, u"MappaDescAlt=H"_s, u"MappaDescRap=R"_s};
}

// A layout that has every item of the station's label, Doppia included.
QStringList lscFullLayout()
{
    QStringList keys = {u"FontName=Arial"_s,
                        u"Doppia=3000"_s,
                        u"Label01=12B00200 00100 INTESTAZIONE"_s,
                        u"Label04=08 00200 00500 Legata"_s,
                        u"TxLbl04=99"_s,
                        u"Label12=08 00200 00400 Dodici"_s,
                        u"BoxLn01=02 00100 00100 05600 02000"_s,
                        u"CampoP_XX00=200"_s,
                        u"CampoP_YY00=800"_s,
                        u"CampoPers00=Dispo"_s,
                        u"CampoP_XX41=2000"_s,
                        u"CampoP_YY41=800"_s,
                        u"CampoPers41=Pezza"_s,
                        u"RipNCampo41=1"_s,
                        u"RipDCampo41=300"_s,
                        u"CampoP_XX17=3000"_s,
                        u"CampoP_YY17=800"_s,
                        u"CampoPers17=Scelta"_s,
                        u"CampoP_XX21=200"_s,
                        u"CampoP_YY21=1300"_s,
                        u"CampoPers21=Note"_s,
                        u"CampoP_XX48=3000"_s,
                        u"CampoP_YY48=1300"_s,
                        u"CampoPers48=Composizione"_s,
                        u"TabulatorCX=600"_s,
                        u"DimFontLabe=7"_s,
                        u"DimFontCamp=9"_s,
                        u"DescDif=SI+"_s,
                        u"RapAlt=SI"_s,
                        u"MaxDifCol=3"_s,
                        u"TabCol=7000"_s,
                        u"LegY=9000"_s,
                        u"LegX=200"_s,
                        u"LegInt=100"_s,
                        u"SimbLav=Plumeri"_s,
                        u"ContaDif=S"_s};
    return keys + lscTableKeys() + lscMapKeys();
}

LabelData lscFullData()
{
    LabelData d = lscData();
    d.righeDifetti = {lscRow(u"BUCP"_s, u"10"_s, u"10"_s), lscRow(u"ALT"_s, u"20"_s, u"150"_s),
                      lscRow(u"RBUCP"_s, u"30"_s, u"31"_s), lscRow(u"RAP"_s, u"40"_s, u"3,5"_s),
                      lscRow(u"017M"_s, u"50"_s, u"52"_s)};
    d.bonificiRiga = {Amount::fromDouble(0.5).value(), Amount(), Amount::fromDouble(1.25).value(), Amount(),
                      Amount::fromDouble(2.5).value()};
    d.legenda = {u"BUC - buco"_s};
    d.campi[139] = u"213"_s;
    d.contaDifetti = ContaDifettiEtichetta{u"Courier New"_s, 9, {{u"BUC: 2"_s, 200, 8000}}};
    d.infoPezzaY = u"7000"_s;
    return d;
}

struct LscProfile {
    const char *name;
    const EngineProfile &(*profile)();
};
const LscProfile lscProfiles[] = {{"Station", &EngineProfile::station},
                                  {"StationSecondCopy", &EngineProfile::stationSecondCopy},
                                  {"OfficeSecondCopy", &EngineProfile::officeSecondCopy}};

// ---- what each copy draws against the station's label ------------------------

TEST(LabelSecondCopy, EachProfileOnTheFullLayoutWhereItDiffers)
{
    LscLayout l(lscFullLayout());
    const LabelData d = lscFullData();
    struct Row {
        const char *item;
        std::function<bool(const LscRun &)> drawn;
        std::array<bool, 3> expected; // Station, StationSecondCopy, OfficeSecondCopy
    };
    const std::vector<Row> rows = {
        {"caption 12", [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"Dodici"_s); },
         {true, false, false}},
        {"caption 04 tied to an empty field",
         [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"Legata"_s); }, {false, true, true}},
        {"heading caption 01", [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"INTESTAZIONE"_s); },
         {true, true, true}},
        {"box", [](const LscRun &r) { return r.count(u"box"_s) == 4; }, {true, true, true}},
        {"order-and-piece line", [](const LscRun &r) { return r.count(u"infopezza"_s) > 0; }, {true, false, false}},
        {"repeat of field 41", [](const LscRun &r) { return r.justTexts(u"campi"_s).count(u"1234"_s) == 2; },
         {true, false, false}},
        {"grade in the norm's notation", [](const LscRun &r) { return r.justTexts(u"campi"_s).contains(u"A"_s); },
         {true, false, false}},
        {"grade as stored", [](const LscRun &r) { return r.justTexts(u"campi"_s).contains(u"1"_s); },
         {false, true, true}},
        {"measure rows in the table",
         [](const LscRun &r) { return r.justTexts(u"tabella"_s).contains(u"ALT"_s); }, {true, false, false}},
        {"back-side R before the from metre",
         [](const LscRun &r) { return r.justTexts(u"tabella"_s).contains(u"R  30,00"_s); }, {true, false, false}},
        {"second column", [](const LscRun &r) { return r.count(u"tabella-colonna2"_s) > 0; }, {true, false, false}},
        {"legend", [](const LscRun &r) { return r.count(u"legenda"_s) > 0; }, {true, false, false}},
        {"right side of the map frame",
         [](const LscRun &r) { return r.hasLine(u"mappa"_s, {10000, 1000, 0, 5000}); }, {true, false, false}},
        {"RAP as a caption of its own",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"R3,5"_s); }, {true, false, false}},
        {"RAP as a point of the measure line",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"H3,5"_s); }, {false, true, true}},
        {"back-side mark beside the metre",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"30 R"_s); }, {true, false, false}},
        {"care symbols", [](const LscRun &r) { return r.count(u"lavaggio"_s) > 0; }, {true, false, false}},
        {"defect counts", [](const LscRun &r) { return r.count(u"contadifetti"_s) > 0; }, {true, false, false}},
    };
    for (size_t p = 0; p < std::size(lscProfiles); ++p) {
        LscRun r(lscProfiles[p].profile(), l.section(), d);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
        EXPECT_TRUE(r.printer->ended()) << lscProfiles[p].name;
        for (const Row &row : rows)
            EXPECT_EQ(row.drawn(r), row.expected[p]) << lscProfiles[p].name << ": " << row.item;
    }
}

TEST(LabelSecondCopy, FieldGatesPerProfile)
{
    struct Case {
        const char *what;
        int field;
        std::function<void(LabelData &)> set;
        std::array<bool, 3> shown; // Station, StationSecondCopy, OfficeSecondCopy
    };
    const std::vector<Case> cases = {
        {"notes without KQ11_CFLAG12", 21, [](LabelData &d) { d.cflag[12] = u"0"_s; }, {false, true, true}},
        {"composition without KQ11_flag17", 48, [](LabelData &d) { d.flag17.clear(); }, {false, false, true}},
        {"notes in brackets", 21,
         [](LabelData &d) {
             d.campi[21] = u" (interna) nota"_s;
             d.commentoDescritto = u"nota"_s;
         },
         {true, true, false}},
        {"grade without KQ11_CFLAG13", 17, [](LabelData &d) { d.cflag[13] = u"0"_s; }, {false, true, true}},
        {"field 164 without KQ11_CFLAG13", 164, [](LabelData &d) { d.cflag[13].clear(); }, {false, true, true}},
        {"measured width without KQ11_CFLAG2", 28, [](LabelData &d) { d.cflag[2] = u"0"_s; }, {false, false, false}},
        {"total width with KQ11_CFLAG2 Null", 59, [](LabelData &d) { d.cflag[2].clear(); }, {false, false, false}},
        {"widths without KQ11_CFLAG2", 64, [](LabelData &d) { d.cflag[2] = u"0"_s; }, {false, false, false}},
        {"measured width with KQ11_CFLAG2", 28, [](LabelData &) {}, {true, true, true}},
        {"widths with KQ11_CFLAG2", 64, [](LabelData &) {}, {true, true, true}},
        {"allowance without KQ11_CFLAG8", 68, [](LabelData &d) { d.cflag[8] = u"0"_s; }, {false, false, false}},
        {"weight without KQ11_CFLAG11", 35, [](LabelData &d) { d.cflag[11] = u"0"_s; }, {false, false, false}},
        {"customer without KQ11_CFLAG9", 62, [](LabelData &d) { d.cflag[9].clear(); }, {false, false, false}},
        {"declared width without KQ11_CFLAG5", 63, [](LabelData &d) { d.cflag[5] = u"0"_s; }, {false, false, false}},
        {"notes with a bracket later", 21, [](LabelData &d) { d.campi[21] = u"nota (interna)"_s; }, {true, true, true}},
        {"field 99", 99, [](LabelData &) {}, {true, true, true}},
        {"field 100", 100, [](LabelData &) {}, {true, true, true}},
        {"notes hidden", 21, [](LabelData &d) { d.noNote = true; }, {false, false, false}},
        {"field 7 blank", 7, [](LabelData &d) { d.campi[7] = u"  "_s; }, {false, false, false}},
        {"field 12 without KQ11_CFLAG1", 12, [](LabelData &d) { d.cflag[1] = u"0"_s; }, {false, false, false}},
        {"field 12 with KQ11_CFLAG1 Null", 12, [](LabelData &d) { d.cflag[1].clear(); }, {false, false, false}},
        {"field 12 with KQ11_CFLAG1", 12, [](LabelData &) {}, {true, true, true}},
        {"composition with its flag", 48, [](LabelData &) {}, {true, true, true}},
        {"allowance 13 without KQ11_CFLAG8", 13, [](LabelData &d) { d.cflag[8] = u"0"_s; }, {false, false, false}},
        {"weight per metre without KQ11_CFLAG3", 15, [](LabelData &d) { d.cflag[3].clear(); }, {false, false, false}},
        {"weight per square metre without KQ11_CFLAG4", 16, [](LabelData &d) { d.cflag[4] = u"0"_s; },
         {false, false, false}},
        {"weight per square metre with KQ11_CFLAG4", 16, [](LabelData &) {}, {true, true, true}},
    };
    for (const Case &c : cases) {
        const QString nn = c.field < 100 ? u"%1"_s.arg(c.field, 2, 10, QChar(u'0')) : QString::number(c.field);
        LscLayout l({u"CampoP_XX%1=1000"_s.arg(nn), u"CampoP_YY%1=1000"_s.arg(nn), u"CampoPers%1=Cap"_s.arg(nn)});
        LabelData d = lscData();
        if (!d.haCampo(c.field))
            d.campi[c.field] = u"val"_s;
        c.set(d);
        for (size_t p = 0; p < std::size(lscProfiles); ++p) {
            LscRun r(lscProfiles[p].profile(), l.section(), d);
            EXPECT_EQ(r.justTexts(u"campi"_s).contains(u"Cap"_s), c.shown[p]) << lscProfiles[p].name << ": " << c.what;
        }
    }
}

// A field is placed when either of its two numbers is above 0.
TEST(LabelSecondCopy, FieldPlacedByEitherPosition)
{
    const struct {
        const char *xx, *yy;
        bool shown;
    } casi[] = {
        {"00000", "", false}, {"", "", false}, {"0", "0", false}, {"500", "", true}, {"", "500", true},
        {"-5", "0", false},   {"abc", "", false},
    };
    for (const auto &c : casi) {
        LscLayout l({u"CampoP_XX05="_s + QString::fromLatin1(c.xx), u"CampoP_YY05="_s + QString::fromLatin1(c.yy),
                     u"CampoPers05=Cap"_s});
        LabelData d = lscData();
        d.campi[5] = u"val"_s;
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d);
            EXPECT_EQ(r.justTexts(u"campi"_s).contains(u"Cap"_s), c.shown)
                << p->nome.toStdString() << " X '" << c.xx << "' Y '" << c.yy << "'";
        }
    }
}

TEST(LabelSecondCopy, FieldValuesAndFacesOfTheCopies)
{
    LscLayout l({u"FontName=Arial"_s, u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s,
                 u"NamFontCm11=Courier New"_s, u"CampoP_XX21=200"_s, u"CampoP_YY21=1200"_s, u"CampoPers21=Note"_s,
                 u"CampoP_XX11=200"_s, u"CampoP_YY11=1600"_s, u"CampoPers11=Metri [UML]"_s,
                 u"TabulatorCX=1000"_s});
    LabelData d = lscData();
    d.campi[21] = u"#12 da rifinire"_s;
    d.commentoDescritto = u"Cimosa rotta da rifinire"_s;
    d.campi[128] = u"Y"_s;
    d.yarde = true;
    struct Case {
        const char *profile;
        const EngineProfile &(*get)();
        QString notesFace; // the face of the caption after a Courier New value (field 11)
    };
    const std::vector<Case> cases = {{"Station", &EngineProfile::station, u"Arial"_s},
                                     {"StationSecondCopy", &EngineProfile::stationSecondCopy, u"Courier New"_s},
                                     {"OfficeSecondCopy", &EngineProfile::officeSecondCopy, u"Courier New"_s}};
    for (const Case &c : cases) {
        LscRun r(c.get(), l.section(), d, 10, 3010);
        const Item *notes = r.findText(u"campi"_s, u"Note"_s);
        ASSERT_NE(notes, nullptr) << c.profile;
        EXPECT_EQ(notes->font.family, c.notesFace) << c.profile;
        EXPECT_EQ(notes->box.left, 210) << c.profile;
        EXPECT_EQ(notes->box.top, 4210) << c.profile;
        // The notes described, unwrapped as wrapped, in every copy.
        EXPECT_TRUE(r.justTexts(u"campi"_s).contains(u"Cimosa rotta da rifinire"_s)) << c.profile;
        EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1210,4610:109,41"_s)) << c.profile;
        EXPECT_TRUE(r.justTexts(u"campi"_s).contains(u"Metri Yds"_s)) << c.profile;
    }
}

// One field of the second copy, the station's and the office's, at
// (1000, 1000) with its value 300 to the right, at the copy's origin
// (10, 3010): "x:text" of the value's lines and the face of its first line.
TEST(LabelSecondCopy, FieldValuesOfTheOfficeCopy)
{
    struct Case {
        const char *what;
        int field;
        QString value;
        bool yards;
        QStringList keys;
        QStringList lines;
        bool bold = true;
    };
    const std::vector<Case> cases = {
        {"allowance in yards", 13, u"100"_s, true, {}, {u"1310:109,41"_s}},
        {"allowance in metres", 13, u"1234,5"_s, false, {}, {u"1310:1.234,50"_s}},
        {"declared height in yards", 18, u"150"_s, true, {}, {u"1310:164,11"_s}},
        {"length in metres", 11, u"1234,5"_s, false, {}, {u"1310:1.234,50"_s}},
        {"length in yards", 11, u"100"_s, true, {}, {u"1310:109,41"_s}},
        {"length empty", 11, u""_s, false, {}, {}},
        {"length not a number", 11, u"circa"_s, false, {}, {}},
        // In yards an empty length reads 0 and prints so.
        {"length empty in yards", 11, u""_s, true, {}, {u"1310:0"_s}},
        {"measured width in inches", 28, u"150"_s, true, {}, {u"1310:59,06"_s}},
        {"total width in inches", 59, u"100"_s, true, {}, {u"1310:39,37"_s}},
        {"net weight in pounds", 35, u"20"_s, true, {}, {u"1310:44,1"_s}},
        // What the conversions give a text that is no number: inches none,
        // pounds and yards 0.
        {"measured width in inches, no number", 28, u"circa"_s, true, {}, {}},
        {"net weight in pounds, no number", 35, u"circa"_s, true, {}, {u"1310:0"_s}},
        {"declared height in yards, no number", 18, u"circa"_s, true, {}, {u"1310:0"_s}},
        {"net length in yards", 52, u"91,4"_s, true, {}, {u"1310:100"_s}},
        {"net length in metres", 52, u"91,4"_s, false, {}, {u"1310:91,40"_s}},
        {"allowance amount in yards", 68, u"9,14"_s, true, {}, {u"1310:10"_s}},
        {"allowance amount in metres, as the form set it", 68, u"1.234,50"_s, false, {}, {u"1310:1.234,50"_s}},
        {"face without BldFontCm", 5, u"val"_s, false, {}, {u"1310:val"_s}},
        {"face S", 5, u"val"_s, false, {u"BldFontCm05=S"_s}, {u"1310:val"_s}},
        {"face of another letter", 5, u"val"_s, false, {u"BldFontCm05=X"_s}, {u"1310:val"_s}},
        {"face N", 5, u"val"_s, false, {u"BldFontCm05=N"_s}, {u"1310:val"_s}, false},
        {"face N among blanks", 5, u"val"_s, false, {u"BldFontCm05=\" N \""_s}, {u"1310:val"_s}, false},
        {"wrapped in three lines", 5, u"aaaa bbbb cccc dddd eeee"_s, false,
         {u"CampoPLup05=10"_s, u"CampoPLus05=10"_s},
         {u"1310:aaaa bbbb "_s, u"1010: cccc dddd"_s, u"1010: eeee"_s}},
        {"wrapped, nine letters", 5, u"abcdefghi"_s, false, {u"CampoPLup05=10"_s, u"CampoPLus05=10"_s},
         {u"1310:abcdefghi"_s}},
        {"wrapped without further lines", 5, u"aaaa bbbb cccc"_s, false, {u"CampoPLup05=5"_s}, {u"1310:aaaa "_s}},
        // A field the form does not have: its caption alone.
        {"no such field", 5, QString(), false, {u"CampoPLup05=5"_s, u"CampoPLus05=5"_s}, {}},
    };
    for (const Case &c : cases) {
        const QString nn = u"%1"_s.arg(c.field, 2, 10, QChar(u'0'));
        LscLayout l(QStringList{u"FontName=Arial"_s, u"TabulatorCX=300"_s, u"CampoP_XX%1=1000"_s.arg(nn),
                                u"CampoP_YY%1=1000"_s.arg(nn), u"CampoPers%1=Cap"_s.arg(nn)}
                    + c.keys);
        LabelData d = lscData();
        if (c.value.isNull())
            d.campi.remove(c.field);
        else
            d.campi[c.field] = c.value;
        d.yarde = c.yards;
        for (const EngineProfile *profile : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            SCOPED_TRACE(profile == &EngineProfile::officeSecondCopy() ? "office" : "station");
            LscRun r(*profile, l.section(), d, 10, 3010);
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1010,4010:Cap"_s)) << c.what;
            QStringList lines;
            const Item *first = nullptr;
            for (const auto &pg : r.pages())
                for (const Item &it : pg.items)
                    if (it.kind == Item::Kind::Text && it.control == u"campi" && it.text != u"Cap") {
                        lines << u"%1:%2"_s.arg(it.box.left).arg(it.text);
                        if (!first)
                            first = &it;
                    }
            EXPECT_EQ(lines, c.lines) << c.what;
            if (first) {
                EXPECT_EQ(first->font.bold, c.bold) << c.what;
            }
        }
    }
}

// A field's caption in the work order's language, a key of blanks falling
// back to the plain key, on both copies at the copy's origin (10, 3010).
TEST(LabelSecondCopy, FieldCaptionInTheWorkOrdersLanguage)
{
    const struct {
        const char *what;
        int lingua;
        QStringList keys;
        QString caption;
    } casi[] = {
        {"German", 3, {u"CampoPers05=Peso"_s, u"CampoPers05t=Gewicht"_s, u"CampoPers05f=Poids"_s}, u"Gewicht"_s},
        {"German of blanks", 3, {u"CampoPers05=Peso"_s, u"CampoPers05t=\"   \""_s}, u"Peso"_s},
        {"French", 2, {u"CampoPers05=Peso"_s, u"CampoPers05f=Poids"_s, u"CampoPers05i=Weight"_s}, u"Poids"_s},
        {"English without its key", 1, {u"CampoPers05=Peso"_s, u"CampoPers05f=Poids"_s}, u"Peso"_s},
        {"Italian reads the plain key", 0, {u"CampoPers05=Peso"_s, u"CampoPers05i=Weight"_s}, u"Peso"_s},
        {"no work order", -1, {u"CampoPers05=Peso"_s, u"CampoPers05t=Gewicht"_s}, u"Peso"_s},
        {"English with the unit", 1, {u"CampoPers05=Peso [UMP]"_s, u"CampoPers05i=Weight [UMP]"_s}, u"Weight Lbs"_s},
    };
    for (const auto &c : casi) {
        LscLayout l(QStringList{u"CampoP_XX05=1000"_s, u"CampoP_YY05=1000"_s, u"TabulatorCX=300"_s} + c.keys);
        LabelData d = lscData();
        d.campi[5] = u"val"_s;
        d.campi[129] = u" L "_s;
        d.lingua = c.lingua;
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d, 10, 3010);
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1010,4010:"_s + c.caption))
                << p->nome.toStdString() << " " << c.what << ": " << r.texts(u"campi"_s).join(u'|').toStdString();
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1310,4010:val"_s)) << p->nome.toStdString() << " " << c.what;
        }
    }
}

TEST(LabelSecondCopy, EachWrappedFieldStartsAfreshAndLongWordsAreCut)
{
    // Two fields whose breaks fall at the same place both print whole; a
    // stretch with no blank is cut at the width and its rest printed.
    LscLayout l({u"CampoP_XX05=200"_s, u"CampoP_YY05=800"_s, u"CampoPLup05=5"_s, u"CampoPLus05=5"_s,
                 u"CampoP_XX06=200"_s, u"CampoP_YY06=2000"_s, u"CampoPLup06=5"_s, u"CampoPLus06=5"_s,
                 u"CampoP_XX08=200"_s, u"CampoP_YY08=3000"_s, u"CampoPLup08=5"_s, u"CampoPLus08=5"_s});
    LabelData d = lscData();
    d.campi[5] = u"aaaa bbbb"_s;
    d.campi[6] = u"cccc dddd"_s;
    d.campi[8] = u"abcdefghijkl"_s;
    for (const auto &p : lscProfiles) {
        LscRun r(p.profile(), l.section(), d);
        QStringList values;
        for (const QString &t : r.justTexts(u"campi"_s))
            if (!t.isEmpty())
                values << t.trimmed();
        EXPECT_EQ(values, (QStringList{u"aaaa"_s, u"bbbb"_s, u"cccc"_s, u"dddd"_s, u"abcde"_s, u"fghij"_s, u"kl"_s}))
            << p.name;
    }
}

// ---- the defect table of the copies --------------------------------------

TEST(LabelSecondCopy, TableRowsOfTheCopies)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString row;
        double bonifico;
        QStringList cells; // "x:text" of the row at its line (5200)
        int lingua = 0;
        QStringList absent = {}; // cells the row must not have
    };
    const std::vector<Case> cases = {
        // The back-side row finds its description; its code stays as listed
        // and no "R" stands before the from metre.
        {"back side", {u"DescDif=SI+"_s}, lscRow(u"RBUCP"_s, u"12,5"_s, u"14"_s), 0.5,
         {u"100:RBUC - buco"_s, u"2000:   12,50"_s, u"3000:   14,00"_s, u"4000:    1,50"_s, u"5000:P"_s,
          u"5500:  0,50"_s, u"6000:1"_s}},
        // A code of its own that begins with R.
        {"RIG", {u"DescDif=SI"_s}, lscRow(u"RIGM"_s, u"1"_s, u"2"_s), 1.25, {u"100:rigatura"_s, u"5500:  1,25"_s}},
        {"X class", {u"DescDif=SI"_s}, lscRow(u"XMACG"_s, u"1"_s, u"1"_s), 0, {u"100:macchia"_s, u"6000:3"_s}},
        {"X class with its code", {u"DescDif=SI+"_s}, lscRow(u"XMACP"_s, u"1"_s, u"1"_s), 0,
         {u"100:XMAC - macchia"_s, u"5000:P"_s}},
        {"size in lower case", {}, lscRow(u"BUCm"_s, u"1"_s, u"1"_s), 0, {u"5000:m"_s, u"6000:2"_s}},
        {"size K has no points", {}, lscRow(u"BUCK"_s, u"1"_s, u"1"_s), 0, {u"5000:K"_s}, 0,
         {u"6000:"_s, u"6000:1"_s, u"6000:0"_s}},
        // No numeric form of the code.
        {"numeric code", {u"DescDif=SI+"_s}, lscRow(u"017M"_s, u"1"_s, u"1"_s), 0, {u"100:017 - diciassette"_s}},
        // "SI++" reads as any other word: the code.
        {"SI++", {u"DescDif=SI++"_s}, lscRow(u"BUCG"_s, u"1"_s, u"1"_s), 0, {u"100:BUC"_s}},
        {"unknown code", {u"DescDif=SI+"_s}, lscRow(u"ZZZP"_s, u"1"_s, u"1"_s), 0, {u"2000:    1,00"_s}},
        // The allowance always from the norm, never the stored one.
        {"whole allowance", {u"BonNoDec=S"_s}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s, {}, {}, u"9,99"_s), 2.5,
         {u"100:BUC"_s, u"5500:     2"_s}},
        {"whole allowance, odd", {u"BonNoDec=S"_s}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s), 3.5, {u"5500:     4"_s}},
        {"two decimals", {}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s, {}, {}, u"9,99"_s), 3.5, {u"5500:  3,50"_s}},
        {"yards", {u"DescDif=SI"_s}, lscRow(u"BUCP"_s, u"100"_s, u"100"_s), 0, {u"2000:  109,41"_s}},
        // The length is taken in metres, then turned into yards.
        {"yards, 0 to 91,4", {}, lscRow(u"BUCP"_s, u"0"_s, u"91,4"_s), 0,
         {u"2000:    0,00"_s, u"3000:  100,00"_s, u"4000:  100,00"_s}},
        // A hidden defect's allowance is 0 (BonificoDifetto), its row drawn
        // like the others.
        {"hidden defect", {u"DescDif=SI"_s}, lscRow(u"BUCP"_s, u"5"_s, u"6"_s) + u"*****"_s, 0,
         {u"100:buco"_s, u"2000:    5,00"_s, u"5000:P"_s, u"5500:  0,00"_s, u"6000:1"_s}},
        {"hidden defect, whole", {u"BonNoDec=S"_s}, lscRow(u"BUCP"_s, u"5"_s, u"6"_s) + u"*****"_s, 0,
         {u"5500:     0"_s}},
        {"German description", {u"DescDif=SI"_s}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s), 0, {u"100:Loch"_s}, 3},
        {"French description missing", {u"DescDif=SI"_s}, lscRow(u"MACP"_s, u"1"_s, u"1"_s), 0, {u"100:macchia"_s},
         2},
        {"no points column", {u"DifPTXX="_s}, lscRow(u"BUCG"_s, u"1"_s, u"1"_s), 0, {u"100:BUC"_s, u"5000:G"_s}, 0,
         {u"0:3"_s}},
        {"points of the sizes", {}, lscRow(u"BUC+"_s, u"1"_s, u"1"_s), 0, {u"6000:4"_s}},
        // The defect table matches codes without regard to case, as the
        // database does.
        {"code in lower case", {u"DescDif=SI+"_s}, lscRow(u"bucP"_s, u"1"_s, u"1"_s), 0, {u"100:buc - buco"_s}},
        {"back-side code in lower case", {u"DescDif=SI"_s}, lscRow(u"RmacG"_s, u"1"_s, u"1"_s), 0,
         {u"100:macchia"_s}},
        {"points of another size", {}, lscRow(u"BUCZ"_s, u"1"_s, u"1"_s), 0, {u"5000:Z"_s}, 0,
         {u"6000:"_s, u"6000:1"_s}},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscTableKeys(), c.keys));
        LabelData d = lscData();
        d.righeDifetti = {c.row};
        d.bonificiRiga = {Amount::fromDouble(c.bonifico).value()};
        d.yarde = QString::fromLatin1(c.what).startsWith(u"yards"_s);
        d.lingua = c.lingua;
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d);
            QStringList line;
            for (const QString &t : r.texts(u"tabella"_s))
                if (t.contains(u",5200:"_s))
                    line << QString(t).remove(u",5200"_s);
            for (const QString &cell : c.cells)
                EXPECT_TRUE(line.contains(cell)) << p->nome.toStdString() << " " << c.what << ": " << cell.toStdString()
                                                 << " in " << line.join(u'|').toStdString();
            for (const QString &cell : c.absent)
                EXPECT_FALSE(line.contains(cell)) << p->nome.toStdString() << " " << c.what << ": "
                                                  << cell.toStdString();
            if (QString::fromLatin1(c.what) == u"unknown code") {
                for (const QString &cell : line)
                    EXPECT_FALSE(cell.startsWith(u"100:"_s)) << "no description, no code";
            }
        }
    }
}

TEST(LabelSecondCopy, TableHeadingsBudgetAndTheOfficeSwitch)
{
    LscLayout l(lscWith(lscTableKeys(), {u"Intpnt=Puntini"_s, u"RapAlt=SI"_s, u"NumMaxDif=3"_s, u"MaxDifCol=1"_s,
                                         u"IntDaf=De"_s, u"IntBonf=  "_s}));
    LabelData d = lscData();
    d.lingua = 2;
    d.righeDifetti = {lscRow(u"BUCP"_s, u"1"_s, u"1"_s), lscRow(u"ALT"_s, u"2"_s, u"150"_s),
                      lscRow(u"MACG"_s, u"3"_s, u"3"_s), lscRow(u"BUCM"_s, u"4"_s, u"4"_s)};
    for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
        LscRun r(*p, l.section(), d);
        const QStringList t = r.texts(u"tabella"_s);
        // Points heading: its last six characters; allowance right in six.
        EXPECT_TRUE(t.contains(u"6000,5000:untini"_s)) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"5500,5000:nifico"_s));
        EXPECT_TRUE(t.contains(u"2000,5000:      De"_s));
        // NumMaxDif 3 with the ALT row among them: two lines; MaxDifCol not read.
        EXPECT_TRUE(t.contains(u"2000,5200:    1,00"_s));
        EXPECT_TRUE(t.contains(u"2000,5400:    3,00"_s));
        EXPECT_FALSE(t.contains(u"2000,5600:    4,00"_s));
        ASSERT_EQ(r.pages().size(), 2u) << p->nome.toStdString();
        // The first overflow row on line 2 of its page.
        EXPECT_EQ(r.texts(u"tabella-seguito"_s, 1).filter(u"2000,"_s), QStringList{u"2000,400:    4,00"_s});
        EXPECT_EQ(r.count(u"tabella-colonna2"_s), 0);
    }
    // "Mappatura senza difetti" takes the office copy's table away, and its
    // overflow page with it; the station's copy has no such choice.
    d.mappaturaSenzaDifetti = true;
    LscRun office(EngineProfile::officeSecondCopy(), l.section(), d);
    EXPECT_EQ(office.count(u"tabella"_s) + office.count(u"tabella-seguito"_s), 0);
    EXPECT_EQ(office.pages().size(), 0u);
    LscRun station(EngineProfile::stationSecondCopy(), l.section(), d);
    EXPECT_GT(station.count(u"tabella"_s), 0);
}

// The office copy's caption line and where its first rows stand: "x,y:text"
// of the table on the label's page.
TEST(LabelSecondCopy, TableCaptionsAndLinesOfTheOfficeCopy)
{
    struct Case {
        const char *what;
        QStringList keys;
        int rows; // defect rows "BUCP" from i to i
        int lingua;
        QStringList present;
        QStringList absent;
        int pages = -1; // pages drawn, where the case tells
    };
    const std::vector<Case> cases = {
        {"lower-case switch", {u"StampaDif=si"_s}, 2, 0, {}, {u"100,5000:Difetto"_s, u"2000,5200:    1,00"_s}},
        {"empty list", {}, 0, 0, {u"100,5000:Difetto"_s, u"2000,5000:      Da"_s, u"5500,5000:nifico"_s}, {}},
        {"German caption missing", {u"IntDift=  "_s}, 1, 3, {u"100,5000:Difetto"_s}, {}},
        {"German caption", {u"IntDift=Fehler"_s}, 1, 3, {u"100,5000:Fehler"_s}, {u"100,5000:Difetto"_s}},
        {"long from caption", {u"IntDa=Da metro iniziale"_s}, 1, 0, {u"2000,5000:iniziale"_s}, {}},
        {"short points caption", {u"Intpnt=Pt"_s}, 1, 0, {u"6000,5000:Pt"_s}, {}},
        {"points caption without its column", {u"Intpnt=Punti"_s, u"DifPTXX="_s}, 1, 0, {u"0,5000:Punti"_s},
         {u"0,5200:1"_s}},
        {"no pitch", {u"StampaDifInt="_s}, 2, 0, {u"2000,5000:    1,00"_s, u"2000,5000:    2,00"_s}, {}},
        {"NumMaxDif empty", {}, 3, 0, {u"2000,5600:    3,00"_s}, {}, 1},
        {"NumMaxDif 3 of 3", {u"NumMaxDif=3"_s}, 3, 0, {u"2000,5600:    3,00"_s}, {}, 1},
        {"NumMaxDif 3 of 10", {u"NumMaxDif=3"_s}, 10, 0, {u"2000,5600:    3,00"_s}, {u"2000,5800:    4,00"_s}, 2},
        {"NumMaxDif 0", {u"NumMaxDif=0"_s}, 5, 0, {u"100,5000:Difetto"_s}, {u"2000,5200:    1,00"_s}, 2},
        {"NumMaxDif no number", {u"NumMaxDif=abc"_s}, 5, 0, {u"100,5000:Difetto"_s}, {u"2000,5200:    1,00"_s}, 2},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscTableKeys(), c.keys));
        LabelData d = lscData();
        d.lingua = c.lingua;
        for (int i = 1; i <= c.rows; ++i)
            d.righeDifetti << lscRow(u"BUCP"_s, QString::number(i), QString::number(i));
        d.bonificiRiga.assign(size_t(c.rows), Amount());
        LscRun r(EngineProfile::officeSecondCopy(), l.section(), d);
        const QStringList t = r.texts(u"tabella"_s, 0);
        for (const QString &e : c.present)
            EXPECT_TRUE(t.contains(e)) << c.what << ": " << e.toStdString() << " in " << t.join(u'|').toStdString();
        for (const QString &e : c.absent)
            EXPECT_FALSE(t.contains(e)) << c.what << ": " << e.toStdString();
        if (c.pages >= 0) {
            EXPECT_EQ(int(r.pages().size()), c.pages) << c.what;
        }
    }
}

TEST(LabelSecondCopy, OverflowRowsIgnoreNumMaxDifCAndBreakAtThePageFoot)
{
    struct Case {
        const char *what;
        QStringList keys;
        int rows;    // defect rows "BUCP" from i to i, i = 1 .. rows
        int altRow;  // a width record in place of this row (0: none)
        std::vector<QStringList> station, office; // from cells of the overflow pages
    };
    // NumMaxDifC 2 is no page size of the copies. Both copies stand the
    // first overflow row on line 2; across the pages NumMaxDifBis starts the
    // station's copy goes on by row number, the office's starts each at line
    // 1. A pitch of 5000 twips fits three lines on an A4 page (16838 twips):
    // a row past the foot starts a page of its own.
    const std::vector<Case> cases = {
        {"small pitch", {u"NumMaxDif=1"_s, u"NumMaxDifC=2"_s, u"StampaDifInt=200"_s}, 6, 0,
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s, u"5,00@1000"_s, u"6,00@1200"_s}},
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s, u"5,00@1000"_s, u"6,00@1200"_s}}},
        {"large pitch", {u"NumMaxDif=1"_s, u"NumMaxDifC=2"_s, u"StampaDifInt=5000"_s}, 6, 0,
         {{u"2,00@10000"_s, u"3,00@15000"_s}, {u"4,00@5000"_s, u"5,00@10000"_s, u"6,00@15000"_s}},
         {{u"2,00@10000"_s, u"3,00@15000"_s}, {u"4,00@5000"_s, u"5,00@10000"_s, u"6,00@15000"_s}}},
        {"no row on the label", {u"NumMaxDif=0"_s, u"StampaDifInt=200"_s}, 2, 0,
         {{u"1,00@400"_s, u"2,00@600"_s}},
         {{u"1,00@400"_s, u"2,00@600"_s}}},
        // The width record counts against NumMaxDif but takes no line.
        {"width record on the label", {u"NumMaxDif=5"_s, u"StampaDifInt=200"_s}, 8, 3,
         {{u"6,00@400"_s, u"7,00@600"_s, u"8,00@800"_s}},
         {{u"6,00@400"_s, u"7,00@600"_s, u"8,00@800"_s}}},
        {"NumMaxDifBis 3", {u"NumMaxDif=1"_s, u"NumMaxDifBis=3"_s, u"StampaDifInt=200"_s}, 8, 0,
         {{u"2,00@400"_s, u"3,00@600"_s}, {u"4,00@800"_s, u"5,00@1000"_s, u"6,00@1200"_s},
          {u"7,00@1400"_s, u"8,00@1600"_s}},
         {{u"2,00@400"_s, u"3,00@600"_s}, {u"4,00@200"_s, u"5,00@400"_s, u"6,00@600"_s},
          {u"7,00@200"_s, u"8,00@400"_s}}},
        // Among the overflow rows a width record keeps its line, empty.
        {"width record among the overflow rows", {u"NumMaxDif=1"_s, u"StampaDifInt=200"_s}, 4, 3,
         {{u"2,00@400"_s, u"4,00@800"_s}},
         {{u"2,00@400"_s, u"4,00@800"_s}}},
        {"width record opens the page", {u"NumMaxDif=1"_s, u"NumMaxDifBis=2"_s, u"StampaDifInt=200"_s}, 4, 3,
         {{u"2,00@400"_s}, {u"4,00@800"_s}},
         {{u"2,00@400"_s}, {u"4,00@400"_s}}},
        {"NumMaxDifBis 2.5", {u"NumMaxDif=1"_s, u"NumMaxDifBis=2.5"_s, u"StampaDifInt=200"_s}, 5, 0,
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s, u"5,00@1000"_s}},
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s, u"5,00@1000"_s}}},
        {"NumMaxDifBis 0", {u"NumMaxDif=1"_s, u"NumMaxDifBis=0"_s, u"StampaDifInt=200"_s}, 4, 0,
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s}},
         {{u"2,00@400"_s, u"3,00@600"_s, u"4,00@800"_s}}},
        // Every row opens a page; a page left with nothing on it is no
        // sheet of paper.
        {"NumMaxDifBis 1", {u"NumMaxDif=1"_s, u"NumMaxDifBis=1"_s, u"StampaDifInt=200"_s}, 3, 0,
         {{u"2,00@400"_s}, {u"3,00@600"_s}},
         {{u"2,00@200"_s}, {u"3,00@200"_s}}},
        // The last row is a width record that reaches the count: no page
        // follows for it.
        {"width record ends the list at the count", {u"NumMaxDif=1"_s, u"NumMaxDifBis=2"_s, u"StampaDifInt=200"_s},
         3, 3, {{u"2,00@400"_s}}, {{u"2,00@400"_s}}},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscTableKeys(), c.keys + QStringList{u"StampaDifYY=100"_s}));
        LabelData d = lscData();
        for (int i = 1; i <= c.rows; ++i)
            d.righeDifetti << (i == c.altRow ? lscRow(u"ALT"_s, QString::number(i), u"150"_s)
                                             : lscRow(u"BUCP"_s, QString::number(i), QString::number(i)));
        for (const auto &[p, attese] : {std::pair{&EngineProfile::stationSecondCopy(), &c.station},
                                        std::pair{&EngineProfile::officeSecondCopy(), &c.office}}) {
            LscRun r(*p, l.section(), d);
            ASSERT_EQ(r.pages().size(), attese->size() + 1) << p->nome.toStdString() << " " << c.what;
            for (size_t pg = 0; pg < attese->size(); ++pg) {
                QStringList from;
                for (const Item &it : r.pages()[pg + 1].items)
                    if (it.kind == Item::Kind::Text && it.box.left == 2000) {
                        from << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
                        EXPECT_EQ(it.font.family, u"Courier New"_s) << "the table's font";
                    }
                EXPECT_EQ(from, (*attese)[pg]) << p->nome.toStdString() << " " << c.what << " page " << pg + 2;
            }
        }
    }
}

// The columns of the office copy's overflow rows: "x,y:text" on the page
// after the label.
TEST(LabelSecondCopy, OverflowColumnsOfTheOfficeCopy)
{
    struct Case {
        const char *what;
        QStringList keys;
        QStringList present;
        QStringList absent;
        int py1 = 0;
    };
    const std::vector<Case> cases = {
        {"every column", {}, {u"100,400:BUC"_s, u"2000,400:    1,00"_s, u"3000,400:    2,00"_s,
                              u"4000,400:    1,00"_s, u"5000,400:P"_s, u"5500,400:  0,50"_s},
         {u"6000,400:1"_s}},
        {"defect column at X 0", {u"DifDiXX="_s}, {u"0,400:BUC"_s}, {}},
        {"no from column", {u"DifDaXX="_s}, {u"3000,400:    2,00"_s}, {u"0,400:    1,00"_s, u"2000,400:    1,00"_s}},
        {"moved by Doppia", {}, {u"100,400:BUC"_s, u"2000,400:    1,00"_s}, {}, 3000},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscTableKeys(), c.keys + QStringList{u"NumMaxDif=0"_s, u"StampaDifInt=200"_s}));
        LabelData d = lscData();
        d.righeDifetti = {lscRow(u"BUCP"_s, u"1"_s, u"2"_s)};
        d.bonificiRiga = {Amount::fromDouble(0.5).value()};
        LscRun r(EngineProfile::officeSecondCopy(), l.section(), d, 10, c.py1);
        ASSERT_EQ(r.pages().size(), 2u) << c.what;
        const QStringList t = r.texts(u"tabella-seguito"_s, 1);
        for (const QString &e : c.present)
            EXPECT_TRUE(t.contains(e)) << c.what << ": " << e.toStdString() << " in " << t.join(u'|').toStdString();
        for (const QString &e : c.absent)
            EXPECT_FALSE(t.contains(e)) << c.what << ": " << e.toStdString();
    }
}

// After a map in its own face, both copies print the overflow rows in that
// face: the overflow chooses none.
TEST(LabelSecondCopy, OverflowRowsAfterTheMapInItsFace)
{
    LscLayout l(lscWith(lscTableKeys() + lscMapKeys(), {u"NumMaxDif=1"_s, u"MappaFont=Arial"_s}));
    LabelData d = lscData();
    d.righeDifetti = {lscRow(u"BUCP"_s, u"1"_s, u"1"_s), lscRow(u"BUCP"_s, u"2"_s, u"2"_s)};
    for (const auto &[p, face] : {std::pair{&EngineProfile::stationSecondCopy(), u"Arial"_s},
                                  std::pair{&EngineProfile::officeSecondCopy(), u"Arial"_s}}) {
        LscRun r(*p, l.section(), d);
        ASSERT_EQ(r.pages().size(), 2u) << p->nome.toStdString();
        QStringList faces;
        for (const Item &it : r.pages()[1].items)
            if (it.kind == Item::Kind::Text && it.control == u"tabella-seguito")
                faces << it.font.family;
        ASSERT_FALSE(faces.isEmpty()) << p->nome.toStdString();
        faces.removeDuplicates();
        EXPECT_EQ(faces, QStringList{face}) << p->nome.toStdString();
    }
}

// ---- the defect map of the copies --------------------------------------------

TEST(LabelSecondCopy, MapMeasureRowsArePointsAtTheirMetre)
{
    LscLayout l(lscMapKeys());
    LabelData d = lscData();
    // L 100 m over 5000 twips, declared width 150, W 140.
    d.righeDifetti = {lscRow(u"BUCP"_s, u"10"_s, u"10"_s), lscRow(u"ALT"_s, u"40"_s, u"150"_s),
                      lscRow(u"RBUCP"_s, u"11"_s, u"12"_s, u"70"_s, u"140"_s), lscRow(u"STF"_s, u"50"_s, u"75"_s)};
    for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
        const std::string name = p->nome.toStdString();
        LscRun r(*p, l.section(), d);
        const QStringList t = r.texts(u"mappa"_s);
        // Frame: left, top, bottom; the right side is the measure line.
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {8000, 1000, 0, 5000})) << name;
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {8000, 1000, 2000, 0})) << name;
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {8000, 6000, 2000, 0})) << name;
        EXPECT_FALSE(r.hasLine(u"mappa"_s, {10000, 1000, 0, 5000})) << name;
        EXPECT_TRUE(t.contains(u"10100,1000:0"_s));
        EXPECT_TRUE(t.contains(u"10100,6000:100"_s));
        // The ALT row: a point at 40 m scaled by the declared width.
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {10000, 1000, 0, 2000})) << name;
        EXPECT_TRUE(t.contains(u"8100,3000:H150"_s)) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"10100,3000:40"_s));
        // STF continues the line to 75 of 150 at 50 m; the closing segment
        // runs down from there.
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {10000, 3000, -1000, 500})) << name;
        EXPECT_TRUE(t.contains(u"8100,3500:H75"_s));
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {9000, 3500, 0, 2500})) << name;
        // Defects: the first at 10 m; the back-side one pushed 150 below it,
        // not by the ALT row, its metre without a mark, its description found.
        EXPECT_TRUE(t.contains(u"10100,1500:10"_s)) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"8100,1500:buco (P)"_s));
        EXPECT_TRUE(t.contains(u"10100,1650:11"_s)) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"8100,1650:buco (P - 1)"_s));
        // Its band across 70..140 of W 140, moved down with its label.
        EXPECT_TRUE(r.hasLine(u"mappa"_s, {9000, 1650, 1000, 0})) << name;
        EXPECT_EQ(r.pages().size(), 1u);
    }
}


// The map band of both second copies (lscMapKeys: 8000..10000 across, 1000..6000
// down, 100 m): "x,y:text" of its texts and the lines it must draw.
TEST(LabelSecondCopy, MapBandOfTheOfficeCopy)
{
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows;
        int lingua;
        QStringList present;
        QStringList absent = {};
        std::vector<draw::TwRect> lines = {};
        int px1 = 0, py1 = 0;
        std::function<void(LabelData &)> set = {};
        std::vector<draw::TwRect> noLines = {};
    };
    const QString buc10 = lscRow(u"BUCP"_s, u"10"_s, u"10"_s);
    // 70 to 140 across: the band's right half for a height of 140.
    const QString across = lscRow(u"BUCP"_s, u"10"_s, u"10"_s, u"70"_s, u"140"_s);
    const std::vector<Case> cases = {
        {"empty list", {}, {}, 0, {u"10100,1000:0"_s, u"10100,6000:100"_s}, {},
         {{8000, 1000, 0, 5000}, {8000, 1000, 2000, 0}, {8000, 6000, 2000, 0}, {10000, 1000, 0, 5000}}},
        // The first caption too keeps MappScMin from the top of the page.
        {"no page depth", {u"MappScMin=3000"_s},
         {buc10, lscRow(u"BUCP"_s, u"20"_s, u"20"_s), lscRow(u"BUCP"_s, u"30"_s, u"30"_s)}, 0,
         {u"10100,3000:10"_s, u"10100,6000:20"_s, u"10100,9000:30"_s}},
        {"X class", {}, {lscRow(u"XMACP"_s, u"10"_s, u"10"_s)}, 0, {u"8100,1500:macchia (P)"_s}},
        {"x class", {}, {lscRow(u"xMACP"_s, u"10"_s, u"10"_s)}, 0, {u"8100,1500:macchia (P)"_s}},
        {"hidden defect", {}, {buc10 + u"*****"_s}, 0, {u"10100,1500:10"_s, u"8100,1500:buco (P)"_s}, {},
         {{8000, 1500, 2000, 0}}},
        // The second of two defects at one metre: label and mark MappScMin below.
        {"two defects at one metre", {}, {buc10, buc10}, 0, {u"8100,1500:buco (P)"_s, u"8100,1650:buco (P)"_s}, {},
         {{8000, 1500, 2000, 0}, {8000, 1650, 2000, 0}}},
        {"German", {}, {buc10}, 3, {u"8100,1500:Loch (P)"_s}},
        {"no language", {}, {buc10}, -1, {u"8100,1500:buco (P)"_s}},
        // The band prints the chosen language as it stands, blank included.
        {"French blank", {}, {lscRow(u"MACP"_s, u"10"_s, u"10"_s)}, 2, {u"8100,1500: (P)"_s}},
        {"length in brackets", {}, {lscRow(u"BUCG"_s, u"10"_s, u"12,5"_s)}, 0, {u"8100,1500:buco (G - 2,5)"_s}},
        {"description alone", {u"MappaStGr=si"_s}, {lscRow(u"BUCG"_s, u"10"_s, u"12,5"_s)}, 0,
         {u"8100,1500:buco"_s}},
        {"ruler on the left", {u"MappaNumer=sx"_s, u"MappaIntSx=500"_s}, {buc10}, 0,
         {u"7500,1500:10"_s, u"10100,1000:0"_s, u"10100,6000:100"_s}, {u"10100,1500:10"_s}},
        {"ruler on the right for Sx", {u"MappaNumer=Sx"_s, u"MappaIntSx=500"_s}, {buc10}, 0,
         {u"10100,1500:10"_s}, {u"7500,1500:10"_s}},
        {"the copy's origin moves no band", {}, {buc10}, 0, {u"10100,1500:10"_s, u"8100,1500:buco (P)"_s}, {},
         {{8000, 1000, 0, 5000}, {8000, 1500, 2000, 0}}, 500, 3000},
        // The height that scales the positions across: field 55, the
        // piece's first width record, field 2, field 36, else 140.
        {"height of field 55", {}, {across}, 0, {}, {}, {{9000, 1500, 1000, 0}}},
        {"height of the first width record", {}, {across}, 0, {}, {}, {{8500, 1500, 500, 0}}, 0, 0,
         [](LabelData &d) {
             d.campi[55] = u"0"_s;
             d.primaLarghezza = 280;
             d.campi[2] = u"70"_s;
         }},
        {"height of field 2", {}, {across}, 0, {}, {}, {{10000, 1500, 2000, 0}}, 0, 0,
         [](LabelData &d) {
             d.campi[55].clear();
             d.campi[2] = u"70"_s;
             d.campi[36] = u"280"_s;
         }},
        {"height of field 36", {}, {across}, 0, {}, {}, {{8500, 1500, 500, 0}}, 0, 0,
         [](LabelData &d) {
             d.campi[55].clear();
             d.campi[36] = u"280"_s;
         }},
        {"height 140", {}, {across}, 0, {}, {}, {{9000, 1500, 1000, 0}}, 0, 0, [](LabelData &d) { d.campi[55].clear(); }},
        // A running defect's band is its length divided by MappaDivDL: 10 to
        // 14 m of 100 m over 5000 twips, halved, is every twip of 500 to 600.
        {"band length divided", {u"MappaDivDL=2"_s}, {lscRow(u"BUCG"_s, u"10"_s, u"14"_s)}, 0, {}, {},
         {{8000, 1500, 2000, 0}, {8000, 1550, 2000, 0}, {8000, 1600, 2000, 0}}, 0, 0, {},
         {{8000, 1499, 2000, 0}, {8000, 1601, 2000, 0}, {8000, 1700, 2000, 0}}},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscMapKeys(), c.keys));
        LabelData d = lscData();
        d.lingua = c.lingua;
        d.righeDifetti = c.rows;
        d.bonificiRiga.assign(size_t(c.rows.size()), Amount());
        if (c.set)
            c.set(d);
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            SCOPED_TRACE(p->nome.toStdString());
            LscRun r(*p, l.section(), d, c.px1, c.py1);
            const QStringList t = r.texts(u"mappa"_s);
            for (const QString &e : c.present)
                EXPECT_TRUE(t.contains(e)) << c.what << ": " << e.toStdString() << " in " << t.join(u'|').toStdString();
            for (const QString &e : c.absent)
                EXPECT_FALSE(t.contains(e)) << c.what << ": " << e.toStdString();
            for (const draw::TwRect &line : c.lines)
                EXPECT_TRUE(r.hasLine(u"mappa"_s, line)) << c.what << " " << line.left << "," << line.top;
            for (const draw::TwRect &line : c.noLines)
                EXPECT_FALSE(r.hasLine(u"mappa"_s, line)) << c.what << " " << line.left << "," << line.top;
            EXPECT_EQ(r.pages().size(), 1u) << c.what;
        }
    }
}

TEST(LabelSecondCopy, MapBandWidthOfTheSizeLetter)
{
    // The band of a size P defect takes MappaLnP as a whole pixel, a half
    // going to the even neighbour; a width that rounds below 1 leaves the
    // frame's width (MappaLnEst 125 reads 12) in force.
    struct Case {
        const char *lnP;
        double pixels;
    };
    for (const Case &c : std::vector<Case>{{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"0.7", 1}, {"0.4", 12}}) {
        LscLayout l(lscWith(lscMapKeys(), {u"MappaLnP=%1"_s.arg(QLatin1String(c.lnP))}));
        LabelData d = lscData();
        d.righeDifetti = {lscRow(u"BUCP"_s, u"10"_s, u"10"_s)};
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d);
            const Item *band = nullptr;
            for (const Item &it : r.pages().at(0).items)
                if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box == draw::TwRect{8000, 1500, 2000, 0})
                    band = &it;
            ASSERT_NE(band, nullptr) << c.lnP;
            EXPECT_NEAR(band->penWidth, c.pixels * 96.0 / PrinterObject::DefaultDotsPerInch * draw::TwipsPerPenPixel,
                        1e-9)
                << p->nome.toStdString() << " MappaLnP=" << c.lnP;
        }
    }
}
TEST(LabelSecondCopy, MapContinuationAndItsPageFoot)
{
    struct Case {
        const char *what;
        QStringList keys;
        int rows; // BUCP rows at 10, 20, ...
        std::vector<QStringList> metres; // metre labels per continuation page
    };
    const std::vector<Case> cases = {
        // Labels at 1500, 2000 and 2500: the rows after the one that reached
        // 2400 are listed on the next page, one slot of 150 each.
        {"page depth", {u"LungPagMap=2400"_s}, 5, {{u"10100,150:40"_s, u"10100,300:50"_s}}},
        // Every row deferred; slots of 3000 twips: five fit on a page.
        {"page foot", {u"LungPagMap=0"_s, u"MappScMin=3000"_s}, 7,
         {{u"10100,3000:10"_s, u"10100,6000:20"_s, u"10100,9000:30"_s, u"10100,12000:40"_s, u"10100,15000:50"_s},
          {u"10100,3000:60"_s, u"10100,6000:70"_s}}},
        {"the last row left out", {u"LungPagMap=1500"_s}, 2, {{u"10100,150:20"_s}}},
        // "sx" alone moves the metres left of the map.
        {"metres on the left", {u"LungPagMap=2400"_s, u"MappaNumer=sx"_s, u"MappaIntSx=500"_s}, 5,
         {{u"7500,150:40"_s, u"7500,300:50"_s}}},
        {"Sx is no left", {u"LungPagMap=2400"_s, u"MappaNumer=Sx"_s, u"MappaIntSx=500"_s}, 5,
         {{u"10100,150:40"_s, u"10100,300:50"_s}}},
        // Overflow rows and the map's rest share the page after the label.
        {"with overflow rows",
         {u"LungPagMap=2400"_s, u"StampaDif=SI"_s, u"NumMaxDif=1"_s, u"StampaDifInt=200"_s, u"DifDaXX=2000"_s}, 5,
         {{u"10100,150:40"_s, u"10100,300:50"_s}}},
    };
    // The metre labels: every text but the descriptions at 8100.
    auto metres = [](QStringList t) {
        t.removeIf([](const QString &s) { return s.startsWith(u"8100,"_s); });
        return t;
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscMapKeys(), c.keys));
        LabelData d = lscData();
        for (int i = 1; i <= c.rows; ++i)
            d.righeDifetti << lscRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10));
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d);
            ASSERT_EQ(r.pages().size(), c.metres.size() + 1) << c.what;
            for (size_t pg = 0; pg < c.metres.size(); ++pg)
                EXPECT_EQ(metres(r.texts(u"mappa-seguito"_s, int(pg) + 1)), c.metres[pg])
                    << p->nome.toStdString() << " " << c.what;
        }
    }
}

// The office's copy lists the rows the map left out on a page of its own;
// the office's label draws them nowhere.
TEST(LabelSecondCopy, TheOfficeMapGetsItsContinuationPage)
{
    LscLayout l(lscWith(lscMapKeys(), {u"LungPagMap=2400"_s}));
    LabelData d = lscData();
    for (int i = 1; i <= 5; ++i)
        d.righeDifetti << lscRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10));
    LscRun copia(EngineProfile::officeSecondCopy(), l.section(), d);
    ASSERT_EQ(copia.pages().size(), 2u);
    EXPECT_EQ(copia.texts(u"mappa-seguito"_s, 1),
              (QStringList{u"10100,150:40"_s, u"8100,150:buco (P)"_s, u"10100,300:50"_s, u"8100,300:buco (P)"_s}));
    // A defect with no extent across is struck across the whole map.
    EXPECT_TRUE(copia.hasLine(u"mappa-seguito"_s, {8000, 150, 2000, 0}));
    LscRun etichetta(EngineProfile::office(), l.section(), d);
    EXPECT_EQ(etichetta.pages().size(), 1u);
    EXPECT_TRUE(etichetta.texts(u"mappa-seguito"_s).isEmpty());
}

TEST(LabelSecondCopy, MapContinuationMeasureRowsKeepTheBandsGeometry)
{
    LscLayout l(lscWith(lscMapKeys(), {u"LungPagMap=1400"_s, u"MappaInt=20"_s}));
    LabelData d = lscData();
    d.righeDifetti = {lscRow(u"BUCP"_s, u"10"_s, u"10"_s), lscRow(u"ALT"_s, u"50"_s, u"75"_s),
                      lscRow(u"MACG"_s, u"60"_s, u"61"_s, u"70"_s, u"140"_s), lscRow(u"RAP"_s, u"70"_s, u"150"_s)};
    LscRun r(EngineProfile::stationSecondCopy(), l.section(), d);
    ASSERT_EQ(r.pages().size(), 2u);
    const QStringList t = r.texts(u"mappa-seguito"_s, 1);
    // The ALT row: its point where the band would put it, its metre where
    // the map left its last defect (10 m: 500 below the map's top), as a
    // height on this page; it still takes the first slot.
    EXPECT_TRUE(r.hasLine(u"mappa-seguito"_s, {10000, 1000, -1000, 2500}));
    EXPECT_TRUE(t.contains(u"8100,3500:H75"_s)) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"10100,500:50"_s));
    // The defect in the next slot with its stroke MappaInt below.
    EXPECT_TRUE(t.contains(u"10100,300:60"_s));
    EXPECT_TRUE(t.contains(u"8100,300:macchia (G - 1)"_s));
    EXPECT_TRUE(r.hasLine(u"mappa-seguito"_s, {9000, 320, 1000, 0}));
    // RAP continues the same line; its metre at the height of the defect
    // before it.
    EXPECT_TRUE(r.hasLine(u"mappa-seguito"_s, {9000, 3500, 1000, 1000}));
    EXPECT_TRUE(t.contains(u"10100,300:70"_s));
    // The office's copy draws the same segments and notes; a measure row's
    // metre stands in its own slot.
    LscRun office(EngineProfile::officeSecondCopy(), l.section(), d);
    ASSERT_EQ(office.pages().size(), 2u);
    const QStringList o = office.texts(u"mappa-seguito"_s, 1);
    EXPECT_TRUE(office.hasLine(u"mappa-seguito"_s, {10000, 1000, -1000, 2500}));
    EXPECT_TRUE(office.hasLine(u"mappa-seguito"_s, {9000, 3500, 1000, 1000}));
    EXPECT_TRUE(o.contains(u"8100,3500:H75"_s)) << o.join(u'|').toStdString();
    EXPECT_TRUE(o.contains(u"10100,150:50"_s)) << o.join(u'|').toStdString();
    EXPECT_TRUE(o.contains(u"10100,300:60"_s));
    EXPECT_TRUE(o.contains(u"8100,300:macchia (G - 1)"_s));
    EXPECT_TRUE(office.hasLine(u"mappa-seguito"_s, {9000, 320, 1000, 0}));
}

// ---- logos, the caller's surface and the end of the document -------------

TEST(LabelSecondCopy, AFailedLogoIsLeftOut)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    LscLayout l({u"LogoA="_s + folder.file(u"a.png"_s), u"LogAX=100"_s, u"LogAY=100"_s,
                 u"LogoB="_s + folder.file(u"manca.png"_s), u"LogBX=200"_s, u"LogBY=200"_s});
    for (const auto &p : lscProfiles) {
        LscRun r(p.profile(), l.section(), lscData(), 10, 3010);
        std::vector<draw::TwRect> boxes;
        for (const Item &it : r.pages().at(0).items)
            if (it.kind == Item::Kind::Image)
                boxes.push_back(it.box);
        ASSERT_EQ(boxes.size(), 1u) << p.name;
        EXPECT_EQ(boxes[0].left, 110);
        EXPECT_EQ(boxes[0].top, 3110);
    }
}

// The office copy's captions, boxes and logos at the copy's origin (10, 3010).
TEST(LabelSecondCopy, FixedElementsOfTheOfficeCopy)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    const QString png = folder.file(u"a.png"_s);
    struct Case {
        const char *what;
        QStringList keys;
        int lingua;
        QString cflag10;
        QStringList captions;             // "x,y:text" of the captions drawn
        std::vector<draw::TwRect> lines;  // box lines that must be drawn
        int boxLines;
        int logos;
    };
    const std::vector<Case> cases = {
        {"caption at X 0", {u"Label03=08 00000 00100 Zero"_s}, 0, u"1"_s, {u"10,3110:Zero"_s}, {}, 0, 0},
        {"caption at X 0 and Y 0", {u"Label05=08 00000 00000 Nulla"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"French key, plain key empty", {u"Label03f=08 00200 00300 Francais"_s}, 2, u"1"_s,
         {u"210,3310:Francais"_s}, {}, 0, 0},
        {"French key of blanks", {u"Label03=08 00200 00300 Italiano"_s, u"Label03f=\"   \""_s}, 2, u"1"_s,
         {u"210,3310:Italiano"_s}, {}, 0, 0},
        {"Italian reads the plain key",
         {u"Label03=08 00200 00300 Italiano"_s, u"Label03f=08 00200 00300 Francais"_s,
          u"Label03t=08 00200 00300 Deutsch"_s, u"Label03i=08 00200 00300 English"_s},
         0, u"1"_s, {u"210,3310:Italiano"_s}, {}, 0, 0},
        {"headings without the flag",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s, u"Label03=08 00200 00300 Tre"_s}, 0,
         u"0"_s, {u"210,3310:Tre"_s}, {}, 0, 0},
        {"headings with the flag Null",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s, u"Label11=08 00200 01100 Undici"_s}, 0,
         QString(), {u"210,4110:Undici"_s}, {}, 0, 0},
        {"headings with the flag",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s}, 0, u"1"_s,
         {u"210,3110:Uno"_s, u"210,3210:Due"_s}, {}, 0, 0},
        // A box value that stops after its right edge has its bottom at the
        // copy's origin.
        {"box without a bottom edge", {u"BoxLn01=02 00100 00100 02000"_s}, 0, u"1"_s, {},
         {{110, 3010, 1900, 0}, {110, 3110, 1900, 0}}, 4, 0},
        {"box at X1 0 and Y1 0", {u"BoxLn01=02 00000 00000 02000 00800"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo without a file", {u"LogoB="_s, u"LogBX=500"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo at X 0 and Y 0", {u"LogoA="_s + png}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo at Y 0", {u"LogoA="_s + png, u"LogAX=500"_s}, 0, u"1"_s, {}, {}, 0, 1},
    };
    for (const Case &c : cases) {
        LscLayout l(c.keys);
        LabelData d = lscData();
        d.lingua = c.lingua;
        d.cflag[10] = c.cflag10;
        LscRun r(EngineProfile::officeSecondCopy(), l.section(), d, 10, 3010);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata) << c.what;
        EXPECT_EQ(r.texts(u"didascalie"_s), c.captions) << c.what;
        for (const draw::TwRect &line : c.lines)
            EXPECT_TRUE(r.hasLine(u"box"_s, line)) << c.what << " " << line.left << "," << line.top;
        EXPECT_EQ(r.count(u"box"_s), c.boxLines) << c.what;
        int logos = 0;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                logos += it.kind == Item::Kind::Image;
        EXPECT_EQ(logos, c.logos) << c.what;
    }
}

// A caption's size and face from its first three characters, its place
// from the two numbers after them, on both second copies at (10, 3010).
TEST(LabelSecondCopy, CaptionSizeAndFaceFromItsValue)
{
    const struct {
        const char *valore;
        double size;
        bool bold;
        int x, y;
    } casi[] = {
        {"12B00150 00080 Lotto", 12, true, 160, 3090},
        {"10 00150 00080 Lotto", 10, false, 160, 3090},
        {"08b00150 00080 Lotto", 8, false, 160, 3090},
        // A fractional X goes to the even twip.
        {"08 100.5 00080 Lotto", 8, false, 110, 3090},
        {"08 101.5 00080 Lotto", 8, false, 112, 3090},
    };
    for (const auto &c : casi) {
        LscLayout l({u"FontName=Arial"_s, u"Label04="_s + QString::fromLatin1(c.valore)});
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            SCOPED_TRACE(p->nome.toStdString() + " " + c.valore);
            LscRun r(*p, l.section(), lscData(), 10, 3010);
            const Item *t = r.findText(u"didascalie"_s, u"Lotto"_s);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->font.size, c.size);
            EXPECT_EQ(t->font.bold, c.bold);
            EXPECT_EQ(t->box.left, c.x);
            EXPECT_EQ(t->box.top, c.y);
        }
    }
}

// Each box draws its four lines in the width of its own value; a box not
// drawn sets no width.
TEST(LabelSecondCopy, EachBoxInItsOwnLineWidth)
{
    const auto penna = [](int pixel) { return pixel * 96.0 / PrinterObject::DefaultDotsPerInch * draw::TwipsPerPenPixel; };
    LscLayout l({u"BoxLn01=03 00100 00100 02000 00800"_s, u"BoxLn02=09 00000 00000 02000 00800"_s,
                 u"BoxLn03=01 00100 01000 02000 01500"_s});
    for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
        SCOPED_TRACE(p->nome.toStdString());
        LscRun r(*p, l.section(), lscData(), 10, 3010);
        QList<double> larghezze;
        QList<int> cime;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line && it.control == u"box") {
                    larghezze << it.penWidth;
                    cime << it.box.top;
                }
        ASSERT_EQ(larghezze.size(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(larghezze[i], penna(i < 4 ? 3 : 1), 1e-9) << "line " << i << " at " << cime[i];
        }
        EXPECT_EQ(cime.first(), 3110);
        EXPECT_EQ(cime[4], 4010);
    }
}

// Landscape for "O" alone, as trimmed; any other value, "o" included, portrait.
TEST(LabelSecondCopy, OrientationByPOrient)
{
    const struct {
        const char *valore;
        bool orizzontale;
    } casi[] = {{"O", true}, {" O ", true}, {"o", false}, {"", false}, {"Orizzontale", false}};
    for (const auto &c : casi) {
        LscLayout l({u"POrient="_s + QString::fromLatin1(c.valore), u"Label03=08 00200 00300 Pezza"_s});
        for (const auto &p : lscProfiles) {
            LscRun r(p.profile(), l.section(), lscData());
            EXPECT_EQ(r.printer->landscape(), c.orizzontale) << p.name << " '" << c.valore << "'";
        }
    }
}

TEST(LabelSecondCopy, DrawnOnTheCallersSurfaceAtDoppia)
{
    struct Case {
        const char *doppia;
        int copyY; // the copy's caption; 0 = no copy
    };
    const std::vector<Case> cases = {{"1500", 1810}, {"2880.5", 3190}, {"0", 310}, {"", 0}, {"abc", 310}};
    for (const Case &c : cases) {
        LscLayout l({u"Doppia="_s + QString::fromLatin1(c.doppia), u"Label03=08 00200 00300 Pezza"_s,
                     u"Label12=08 00200 00400 Dodici"_s});
        const LayoutSection lay = l.section();
        const LabelData d = lscData();
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        LabelEngine engine(EngineProfile::station());
        agganciaSecondaCopia(engine, lay, d);
        ASSERT_TRUE(static_cast<bool>(engine.secondaCopia));
        EXPECT_EQ(engine.draw(lay, 2, 10, 10, d, p), EsitoEtichetta::Stampata);
        EXPECT_TRUE(p.ended());
        // One sheet: the label and its copy on the same page.
        ASSERT_EQ(canvas.pages().size(), 1u) << c.doppia;
        QStringList captions;
        for (const Item &it : canvas.pages()[0].items)
            if (it.kind == Item::Kind::Text && it.text == u"Pezza")
                captions << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        QStringList expected{u"210,310"_s};
        if (c.copyY > 0)
            expected << u"210,%1"_s.arg(c.copyY);
        EXPECT_EQ(captions, expected) << c.doppia;
        int twelves = 0;
        for (const Item &it : canvas.pages()[0].items)
            twelves += it.text == u"Dodici";
        EXPECT_EQ(twelves, 1) << "caption 12 is the label's alone";
    }
    // The office's entry hooks the office copy: the composition shows
    // without its flag, the label's own field hides it; the office's print
    // command ends no document, its copy does.
    {
        LscLayout l({u"Doppia=3000"_s, u"CampoP_XX48=200"_s, u"CampoP_YY48=300"_s, u"CampoPers48=Comp"_s});
        LabelData d = lscData();
        d.flag17.clear();
        d.campi[48] = u"cotone"_s;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        EXPECT_EQ(ufficio::PrintEtichetta(2, 10, 10, d, p, {}, l.file.get()), EsitoEtichetta::Stampata);
        EXPECT_TRUE(p.ended());
        QStringList captions;
        for (const auto &pg : canvas.pages())
            for (const Item &it : pg.items)
                if (it.text == u"Comp")
                    captions << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        EXPECT_EQ(captions, QStringList{u"210,3310"_s});
    }
    // A copy has no copy of its own to hook.
    LscLayout l({u"Doppia=1500"_s});
    const LayoutSection lay = l.section();
    const LabelData d = lscData();
    LabelEngine copy(EngineProfile::stationSecondCopy());
    agganciaSecondaCopia(copy, lay, d);
    EXPECT_FALSE(static_cast<bool>(copy.secondaCopia));
}

TEST(LabelSecondCopy, EntriesEndTheDocumentOnEveryPath)
{
    LscLayout l({u"Label03=08 00200 00300 Pezza"_s});
    const LabelData d = lscData();
    using Entry = EsitoEtichetta (*)(const LayoutSection &, int, int, const LabelData &, PrinterObject &);
    for (Entry entry : {Entry(&PrintEtichettaDoppiaStazione), Entry(&PrintEtichettaDoppiaUfficio)}) {
        {
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            EXPECT_EQ(entry(l.section(), 0, 100, d, p), EsitoEtichetta::Stampata);
            EXPECT_TRUE(p.ended());
            EXPECT_EQ(canvas.pages().size(), 1u);
        }
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        EXPECT_EQ(entry(l.file->layout(7), 0, 100, d, p), EsitoEtichetta::LayoutMancante);
        EXPECT_TRUE(p.ended()) << "a layout the file lacks: nothing drawn, the document still ended";
        EXPECT_TRUE(canvas.pages().empty());
    }
}

// ---- golden op dumps of the copies -------------------------------------------

QString lscDump(const std::vector<draw::Page> &pages)
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(pages[p].paper.width).arg(pages[p].paper.height);
        for (const Item &it : pages[p].items) {
            const QString at = u"%1,%2 %3x%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            switch (it.kind) {
            case Item::Kind::Text:
                out += u"T %1,%2 [%3 %4%5%6] \"%7\" %8\n"_s.arg(it.box.left)
                           .arg(it.box.top)
                           .arg(it.font.family)
                           .arg(it.font.size)
                           .arg(it.font.bold ? u" b"_s : QString(), it.font.italic ? u" i"_s : QString(), it.text,
                                it.control);
                break;
            case Item::Kind::Line: out += u"L %1 w%2 %3\n"_s.arg(at).arg(it.penWidth).arg(it.control); break;
            case Item::Kind::Image: out += u"I %1 %2\n"_s.arg(at, it.control); break;
            default: out += u"? %1 %2\n"_s.arg(at, it.control); break;
            }
        }
    }
    return out;
}

TEST(LabelSecondCopyGolden, CopiesOfTheFullLayout)
{
    LscLayout l(lscWith(lscFullLayout(), {u"NumMaxDif=3"_s, u"LungPagMap=1600"_s, u"BonNoDec=S"_s}));
    LabelData d = lscFullData();
    d.righeDifetti << lscRow(u"MACG"_s, u"60"_s, u"62"_s, u"20"_s, u"70"_s) << lscRow(u"STS"_s, u"70"_s, u"140"_s)
                   << lscRow(u"RIGM"_s, u"80"_s, u"80"_s);
    for (const double b : {0.75, 1.5, 0.0})
        d.bonificiRiga.push_back(Amount::fromDouble(b).value());
    // The office copy shows the composition without its flag and hides notes
    // that begin with "(": the two dumps differ there.
    d.campi[48] = u"100% cotone"_s;
    d.flag17.clear();
    d.campi[21] = u"(lotto 4) da rifinire"_s;
    d.commentoDescritto = u"da rifinire"_s;
    const struct {
        const EngineProfile &(*profile)();
        const char *file;
    } goldens[] = {{&EngineProfile::stationSecondCopy, "seconda_copia_stazione.txt"},
                   {&EngineProfile::officeSecondCopy, "seconda_copia_ufficio.txt"}};
    for (const auto &g : goldens) {
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        PrintEtichettaDoppia(g.profile(), l.section(), 10, 3010, d, p);
        const QString dump = lscDump(canvas.pages());
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, QString::fromLatin1(g.file)), dump));
        for (const char *phase : {"didascalie", "box", "campi", "tabella", "tabella-seguito", "mappa", "mappa-seguito"})
            EXPECT_TRUE(dump.contains(QString::fromLatin1(phase) + u"\n"_s)) << g.file << " " << phase;
    }
}

} // namespace
} // namespace tz::labels
