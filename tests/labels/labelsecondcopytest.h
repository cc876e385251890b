/*
 * Turns lists of "key=value" strings into a real layout section on disk, has the label engine draw
 * it, and answers questions about what was recorded. The key lists stay plain string lists until
 * LscLayout writes and parses them, so a test can join them or alter them with lscWith first.
 * LscRun draws once, in its constructor, and its query methods then read the recorded pages. The
 * layout number 2 is fixed in lscSection, in LscLayout::section and in LscRun, and the three have
 * to change together.
 */
#pragma once
// The station's and the office's second copy of a label, without a database:
// layout sections in a scratch folder, a recording surface, one piece's label
// data, the full layout and the three engine profiles side by side.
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

namespace tz::labels::secondcopytest {

using namespace Qt::StringLiterals;
using draw::Item;

// An empty list still gives a section that exists, with no keys. The text goes out as Latin-1, so
// a character outside that set does not survive the trip.
inline QByteArray lscSection(const QStringList &lines)
{
    QByteArray f = "[Etichetta2]\r\n";
    for (const QString &l : lines)
        f += l.toLatin1() + "\r\n";
    return f;
}

// A defect-list row by its character positions.
inline QString lscRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
                      const QString &x2 = {}, const QString &bon = {})
{
    // Columns end at characters 7, 17, 27, 37 and 47. The code is padded and cut to 7, so "BUCP"
    // takes three blanks after it. The numbers are padded but not cut: one longer than 10
    // characters would push the later columns to the right. An empty x1 or x2 still takes its ten
    // blanks, which keeps the columns in place.
    QString r = code.leftJustified(7).left(7) + da.rightJustified(10) + a.rightJustified(10)
                + x1.rightJustified(10) + x2.rightJustified(10);
    // Without a bon the row ends at character 47; with one it ends at 54.
    if (!bon.isEmpty())
        r += bon.rightJustified(7);
    return r;
}

// Keys with some of them given other values (the first of duplicate keys
// would win) or added.
inline QStringList lscWith(QStringList keys, const QStringList &changes)
{
    // Changes apply in turn, so of two changes to one key the later one stays. The list is taken
    // by value and the caller's own is left as it was.
    for (const QString &c : changes) {
        // The equals sign belongs to the name compared: a change to "StampaDif=" must not also
        // remove "StampaDifFon=" or "StampaDifYY=". The comparison minds case, so a change has to
        // spell the key as the list does.
        const QString name = c.section(u'=', 0, 0) + u'=';
        keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const QString &k) { return k.startsWith(name); }),
                   keys.end());
        keys << c;
    }
    return keys;
}

// Holds the folder and the parsed file together. The folder is declared first, so it is there
// before the file is written and outlives the LayoutFile.
struct LscLayout {
    test::ScratchFolder folder;
    std::unique_ptr<LayoutFile> file;

    explicit LscLayout(const QStringList &keys)
    {
        folder.write(u"QzMagaEtic.ini"_s, lscSection(keys));
        file = std::make_unique<LayoutFile>(folder.file(u"QzMagaEtic.ini"_s));
        // The section has to be on disk by now: a refresh on a missing file leaves empty values.
        file->refresh();
    }
    LayoutSection section() const { return file->layout(2); }
};

// One label drawn by the engine with a profile on a recording surface.
struct LscRun {
    // Declared before the printer that is built on it, so the printer is destroyed first.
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
        // Pages count from 0 and -1 takes them all. The sign is tested before the cast, so -1 is
        // not turned into a huge page number. A page past the last gives an empty list.
        QStringList out;
        for (size_t p = 0; p < pages().size(); ++p)
            if (page < 0 || size_t(page) == p)
                for (const Item &it : pages()[p].items)
                    if (it.kind == Item::Kind::Text && it.control == control)
                        out << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
        return out;
    }
    // For checks on wording and order that should hold wherever the texts are placed.
    QStringList justTexts(const QString &control) const
    {
        QStringList out;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.control == control)
                    out << it.text;
        return out;
    }
    // Gives the first match in drawing order, or null. The pointer leads into the canvas's own
    // pages, so it must not be used after the LscRun is gone.
    const Item *findText(const QString &control, const QString &text) const
    {
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.control == control && it.text == text)
                    return &it;
        return nullptr;
    }
    // Counts items of whatever kind, lines as well as texts; each comparison adds 0 or 1.
    int count(const QString &control) const
    {
        int n = 0;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                n += it.control == control;
        return n;
    }
    // The whole box has to be equal, and an item of another kind with the same box does not count.
    bool hasLine(const QString &control, const draw::TwRect &box) const
    {
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line && it.control == control && it.box == box)
                    return true;
        return false;
    }
};

inline LabelData lscData()
{
    LabelData d;
    // Flags are numbered from 1 to 13; element 0 keeps its default.
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.flag17 = u"1"_s;
    // Fields 128 and 129 are present but empty, which is not the same as being left out.
    d.campi = {{0, u"2600001"_s}, {11, u"100"_s}, {17, u"1"_s},    {18, u"150"_s}, {21, u"nota"_s},
               {41, u"1234"_s},   {55, u"140"_s}, {128, QString()}, {129, QString()}};
    d.sceltaNorma = u"A"_s;
    d.commentoDescritto = u"nota"_s;
    // Each code has its texts in the order Italian, English, French, German. MAC has no French
    // text, so that a missing translation is covered too.
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s}},
                        {u"017"_s, {u"diciassette"_s, u"seventeen"_s, u"dix-sept"_s, u"siebzehn"_s}},
                        {u"RIG"_s, {u"rigatura"_s, u"streak"_s, u"raie"_s, u"Streifen"_s}}};
    return d;
}

inline QStringList lscTableKeys()
{
    return {u"StampaDif=SI"_s,   u"StampaDifFon=Courier New"_s, u"StampaDifDim=8"_s, u"StampaDifYY=5000"_s,
            u"StampaDifInt=200"_s, u"DifDiXX=100"_s,            u"DifDaXX=2000"_s,   u"Dif_AXX=3000"_s,
            u"DifLuXX=4000"_s,   u"DifGRXX=5000"_s,             u"DifBOXX=5500"_s,   u"DifPTXX=6000"_s,
            u"IntDif=Difetto"_s, u"IntDa=Da"_s,                 u"IntBon=Bonifico"_s};
}

// Shares no key with lscTableKeys, and its X values, 8000 to 10000, lie beyond the table's
// highest, 6000, so one layout can take both.
inline QStringList lscMapKeys()
{
    return {u"MappaDif=SI"_s,  u"MappaX1=8000"_s, u"MappaY1=1000"_s,  u"MappaX2=10000"_s,  u"MappaY2=6000"_s,
            u"MappaSca=100"_s, u"MappaInt=0"_s,   u"MappScMin=150"_s, u"MappaLnEst=125"_s, u"MappaLnInt=3"_s,
            u"MappaLnP=2"_s,   u"MappaStGr=SI"_s, u"MappaDescAlt=H"_s, u"MappaDescRap=R"_s};
}

// A layout that has every item of the station's label, Doppia included.
inline QStringList lscFullLayout()
{
    // A caption line is cut by character position: "12B00200 00100 INTESTAZIONE" is size 12, bold,
    // x 200, y 100. "08 00200 00500 Legata" has a blank where the B would be, so it is not bold.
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
    // The three lists have no key in common. Keep it so when adding one, since the first of two
    // equal keys would win unnoticed.
    return keys + lscTableKeys() + lscMapKeys();
}

inline LabelData lscFullData()
{
    LabelData d = lscData();
    // The rows leave the bon column out; the amounts come from bonificiRiga. "3,5" has a decimal
    // comma.
    d.righeDifetti = {lscRow(u"BUCP"_s, u"10"_s, u"10"_s), lscRow(u"ALT"_s, u"20"_s, u"150"_s),
                      lscRow(u"RBUCP"_s, u"30"_s, u"31"_s), lscRow(u"RAP"_s, u"40"_s, u"3,5"_s),
                      lscRow(u"017M"_s, u"50"_s, u"52"_s)};
    // One amount for each of the five rows, in the same order, the second and fourth left at the
    // default. The values are exact in binary, so no rounding enters the comparison.
    d.bonificiRiga = {Amount::fromDouble(0.5).value(), Amount(), Amount::fromDouble(1.25).value(), Amount(),
                      Amount::fromDouble(2.5).value()};
    d.legenda = {u"BUC - buco"_s};
    d.campi[139] = u"213"_s;
    d.contaDifetti = ContaDifettiEtichetta{u"Courier New"_s, 9, {{u"BUC: 2"_s, 200, 8000}}};
    d.infoPezzaY = u"7000"_s;
    return d;
}

// Holds a function and not a profile, so the profile is fetched when a test asks for it and not
// while static data is being set up.
struct LscProfile {
    const char *name;
    const EngineProfile &(*profile)();
};
inline const LscProfile lscProfiles[] = {{"Station", &EngineProfile::station},
                                  {"StationSecondCopy", &EngineProfile::stationSecondCopy},
                                  {"OfficeSecondCopy", &EngineProfile::officeSecondCopy}};

} // namespace tz::labels::secondcopytest
