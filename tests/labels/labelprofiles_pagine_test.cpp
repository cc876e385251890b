// The copies of the label engine past the first page and around it: rows
// past the limit, map continuations, the simplified stations' fields, legend,
// entries, allowance, grade fields and logos, each profile against the
// station's.
#include "labels/labelprofilestest.h"

#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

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
        // The allowance as its column holds it: neither the last digit of
        // the position across before it nor a hidden defect's mark.
        {u"Station"_s, {u"   1,50"_s, u"   0,25"_s, u"      3"_s, u"       "_s, u"  140"_s}},
        {u"Office"_s, {u"   1,50"_s, u"   0,25"_s, u"      3"_s, u"       "_s, u"  140"_s}},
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

TEST(LabelProfiles, SecondEnginesPrintAnEmptyValueForAPlacedFieldTheFormLacks)
{
    // Field 12 is placed; field 14 is not, so the basic station's copy
    // prints it where the print position stands. A field the form lacks is
    // read as an empty one: its value line is printed all the same, and
    // what follows stands where it would under an empty field.
    struct Caso {
        const char *nome;
        bool campo12;
    };
    const Caso casi[] = {{"field 12 held empty", true}, {"field 12 lacking", false}};
    QStringList dove;
    for (const Caso &c : casi) {
        const LblprofDump d =
            lblprofDraw(EngineProfile::uncalledMini(), {u"TabulatorCY=400"_s, u"DimFontCamp=20"_s}, [&](LabelData &l) {
                if (c.campo12)
                    l.campi[12] = QString();
                else
                    l.campi.remove(12);
                l.campi[14] = u"quattordici"_s;
            });
        const QStringList campi = d.phases.value(u"campi"_s).filter(u":quattordici"_s);
        ASSERT_EQ(campi.size(), 1) << c.nome;
        dove << campi.first();
    }
    EXPECT_EQ(dove[1], dove[0]);
}


} // namespace
} // namespace tz::labels
