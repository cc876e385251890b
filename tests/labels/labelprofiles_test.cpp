// The copies of the label engine: the office piece module's and those of
// the simplified stations, each a profile of the one engine. Every profile
// draws the same fixture label; a case names only the phases where its
// drawing differs from the station's, and every other phase must match the
// station's item for item.
#include "labels/labelprofilestest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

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
        {"tabella", u"4200,6200:   1,50"_s, false}, // no allowance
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
                   {"tabella", u"4200,6200:   1,50"_s, false}, // allowance of measures only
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
        {"tabella", u"4200,6200:   1,50"_s, false},     // the host's allowance, blank when it has none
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
    // As the office list writes a hidden defect stored without an
    // allowance: its blank column, then the mark.
    const QString celatoSenzaBonifico = lblprofRow(u"MACM"_s, u"25"_s, u"26"_s, u"0"_s, u"0"_s, u"       *****"_s);
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows; // "ALT", "HID" (a hidden defect from 25) or a from metre
        QStringList first, second;
        // The second column's allowance cells (at DifBOXX plus TabCol),
        // checked when given: a hidden defect's mark is no allowance.
        QStringList allowances = {};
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
         {u"9000,6200:   25,00"_s}, {u"11200,6200:   0,25"_s}},
        {"a hidden defect without a stored allowance",
         {u"MaxDifCol=1"_s, u"TabCol=7000"_s}, {u"10"_s, u"HIDN"_s}, {u"2000,6200:   10,00"_s},
         {u"9000,6200:   25,00"_s}, {u"11200,6200:       "_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys, [&](LabelData &l) {
            l.righeDifetti.clear();
            for (const QString &r : c.rows)
                l.righeDifetti << (r == u"ALT"    ? lblprofRow(u"ALT"_s, u"5"_s, u"150"_s)
                                   : r == u"HID"  ? celato
                                   : r == u"HIDN" ? celatoSenzaBonifico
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
        if (!c.allowances.isEmpty()) {
            EXPECT_EQ(cells(u"tabella-colonna2"_s, u"11200"_s), c.allowances);
        }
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
        // A component mark keeps its number where a defect keeps its
        // to-metres: marked at 10 m, component 30 is no band down to 30 m,
        // and no size or extent beside its description.
        {"a component mark: its metre, no band to its number", {u"MappaStGr=SI"_s},
         {riga("10", "30", "", "", "COM")}, {u"8100,6400:10 "_s, u"L 6000,6400,2000,0"_s, u"6100,6400:component"_s},
         {u"L 6000,6401,2000,0"_s, u"6100,6400:component ( - 20)"_s}},
        // On the back its row is headed by the back's R, as any defect's.
        {"a component mark on the back: its metre, no band to its number", {u"MappaStGr=SI"_s},
         {riga("10", "30", "", "", "RCOM")}, {u"8100,6400:10 R"_s, u"L 6000,6400,2000,0"_s, u"6100,6400:component"_s},
         {u"L 6000,6401,2000,0"_s, u"6100,6400:component ( - 20)"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LblprofDump d = lblprofDraw(EngineProfile::office(), c.keys, [&](LabelData &l) {
            l.righeDifetti = c.rows;
            l.lingua = c.lingua;
            l.tabellaDifetti.insert(u"COM"_s, {u"componente"_s, u"component"_s, u"composant"_s, u"Komponente"_s});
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

// In yards, a length or weight the piece does not hold (no gross metres,
// so no net either) prints no value, never the 0 its conversion makes of
// an empty text; its caption stays.
TEST(LabelProfiles, OfficeEmptyLengthsInYardsPrintNoValue)
{
    for (int campo : {11, 13, 18, 52, 68, 35}) {
        SCOPED_TRACE(campo);
        const QString nn = QString::number(campo);
        const LblprofDump d = lblprofDraw(EngineProfile::office(),
                                          {u"CampoP_XX"_s + nn + u"=7000"_s, u"CampoP_YY"_s + nn + u"=7000"_s,
                                           u"CampoPers"_s + nn + u"=C"_s},
                                          [&](LabelData &l) {
                                              l.yarde = true;
                                              l.campi[campo] = QString();
                                          });
        const QStringList campi = d.phases.value(u"campi"_s);
        const QStringList qui = campi.filter(QRegularExpression(u"^7000,7000:"_s));
        ASSERT_EQ(qui.size(), 1) << campi.join(u'|').toStdString(); // the caption alone
        EXPECT_NE(qui.front(), u"7000,7000:0"_s);
    }
}

// The first column of the office label's defect list by DescDif and the
// print language: a numeric code right-aligned in three where the
// description is Italian (or English that the table has), a longer one
// whole, the language's description or the Italian in its place.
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
        {"SI+", 0, "1234P", "1234 - mille"}, {"SI", 2, "13P", "tredici"},         {"SI", 3, "12P", "zwoelf"},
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

} // namespace
} // namespace tz::labels
