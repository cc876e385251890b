// The piece maintenance form's label engine: captions, fields, the defect
// table and the label's own map.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "pieces/manutpezza.h"
#include "pieces/piecesarea.h"
#include "pieces/ristampaetichette.h"
#include "platform/canvas/canvas.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/printers.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/defects/riep1_difetti.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tz::pieces {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

// ------------------------------------------------------------ the engine

// A defect-list row as the list writes it (code 1-7, from 8-17, to 18-27).
QString manutRiga(const QString &codice, const QString &da, const QString &a)
{
    // Padding before cutting holds the code to exactly seven characters. The metres are padded but
    // not cut, so more than ten characters would shift the columns after them. "BUCP", "10" and
    // "30" give 27 characters, the 10 ending at column 17 and the 30 at column 27.
    return codice.leftJustified(7).left(7) + da.rightJustified(10) + a.rightJustified(10);
}

// Draws one label in its constructor and keeps everything the checks look at. The printer refers
// to canvas and is declared after it, so it is destroyed first; the layout file stays open to
// further drawing by the test.
struct ManutDisegno {
    test::ScratchFolder folder;
    std::unique_ptr<labels::LayoutFile> file;
    draw::RecordingCanvas canvas;
    std::unique_ptr<labels::PrinterObject> printer;
    labels::EsitoEtichetta esito{};

    // Asserts nothing itself: the outcome is left in esito, which a test has to check before it
    // reads the items.
    ManutDisegno(const QByteArray &ini, int etNum, const labels::LabelData &data,
                 const labels::EngineProfile &profilo = labels::EngineProfile::maintenance())
    {
        // The file is written, opened and refreshed before layout is asked for a section, and the
        // label is drawn at origin 0, 0 on a canvas that no other label has touched.
        folder.write(u"QzMagaEtic.ini"_s, ini);
        file = std::make_unique<labels::LayoutFile>(folder.file(u"QzMagaEtic.ini"_s));
        file->refresh();
        printer = std::make_unique<labels::PrinterObject>(canvas);
        esito = labels::LabelEngine(profilo).draw(file->layout(etNum), etNum, 0, 0, data, *printer);
    }
    // The items of a phase: "x,y:text" and "L x,y,w,h".
    QStringList voci(const QString &fase) const
    {
        // Texts keep their padding blanks, so comparing them also checks how a column is aligned.
        // Items of other kinds, such as images, leave no entry and have to be read from the
        // canvas.
        QStringList out;
        for (const auto &pg : canvas.pages())
            for (const Item &it : pg.items) {
                // The engine puts the name of the drawing phase in control, such as campi or
                // mappa, which lets a test look at one phase alone.
                if (it.control != fase)
                    continue;
                if (it.kind == Item::Kind::Text)
                    out << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
                else if (it.kind == Item::Kind::Line)
                    out << u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            }
        return out;
    }
};

// Section 2 fills captions, fields and the defect table, section 3 prints descriptions and section
// 4 draws the map. Sections 2 and 4 also carry keys such as NumMaxDif, BonNoDec, RapAlt and
// LungPagMap, which the tests expect to have no effect under the maintenance profile; without them
// in the layout those checks would prove nothing.
const QByteArray kManutLayout = "[Etichetta2]\r\n"
                                "FontName=Arial\r\n"
                                "Label01=10B00100 00200 Titolo\r\n"
                                "Label02=10 00000 00000 Nascosto\r\n"
                                "Label12=10 00100 00900 Dodici\r\n"
                                "DimFontLabe=8\r\nDimFontCamp=10\r\nTabulatorCX=500\r\n"
                                "CampoP_XX07=100\r\nCampoPers07=Art\r\n"
                                "CampoP_XX36=100\r\nCampoP_YY36=400\r\nCampoPers36=Alt\r\n"
                                "CampoP_XX54=100\r\nCampoP_YY54=600\r\nCampoPers54=Bon\r\n"
                                "CampoP_XX21=100\r\nCampoP_YY21=800\r\nCampoPers21=Note\r\n"
                                "CampoPLup21=8\r\nCampoPLus21=10\r\n"
                                "CampoP_XX11=100\r\nCampoP_YY11=1500\r\nCampoPers11=Metri [UML]\r\n"
                                "CampoP_XX18=100\r\nCampoP_YY18=1700\r\nCampoPers18=Peso [UMP]\r\n"
                                "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\n"
                                "DifDiXX=100\r\nDifDaXX=1000\r\nDif_AXX=2000\r\nDifLuXX=3000\r\n"
                                "DifGRXX=3800\r\nDifBOXX=4200\r\nDifPTXX=4800\r\n"
                                "IntDif=Cod\r\nIntDa=Da\r\nInt_A=A\r\nIntLu=Lu\r\nIntGra=G\r\nIntBon=Bon\r\n"
                                "Intpnt=Pnt\r\nIntDiff=Code\r\nNumMaxDif=1\r\nMaxDifCol=1\r\nBonNoDec=S\r\n"
                                "DescDif=SI+\r\nRapAlt=SI\r\nLegY=5000\r\n"
                                "[Etichetta3]\r\n"
                                "FontName=Arial\r\n"
                                "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDifDiXX=100\r\n"
                                "DescDif=SI\r\n"
                                "[Etichetta4]\r\n"
                                "MappaDif=SI\r\nMappaX1=1000\r\nMappaY1=1000\r\nMappaX2=3000\r\nMappaY2=11000\r\n"
                                "MappaInt=100\r\nMappaSca=50\r\nMappaDivDL=2\r\nMappaLnEst=150\r\n"
                                "MappaLnInt=3\r\nMappaLnP=5\r\nMappaDescAlt=h=\r\n"
                                "MappScMin=3000\r\nLungPagMap=1\r\n";

labels::LabelData manutDati()
{
    labels::LabelData d;
    // Layout 2 places field 36, which has no value here, and field 54, whose value must stay off
    // the label.
    d.campi = {{7, u"ART-7"_s}, {11, u"100"_s}, {18, u"150"_s}, {21, u"AAAA BBBB CCCC DDDD"_s}, {54, u"2,5"_s}};
    // The descriptions stand in the order Italian, English, French, German, Spanish, matching the
    // customer languages 0 to 4. MAC has no French or Spanish text, so a fallback to another
    // language would show up.
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s, QString()}}};
    return d;
}

TEST(ManutEtichetta, CaptionsAndFieldsAsTheFormHoldsThem)
{
    ManutDisegno d(kManutLayout, 2, manutDati());
    ASSERT_EQ(d.esito, labels::EsitoEtichetta::Stampata);
    EXPECT_TRUE(d.printer->ended()) << "every label is a document of its own";
    // Eleven captions; one placed at X 0 and Y 0 is not drawn.
    EXPECT_EQ(d.voci(u"didascalie"_s), QStringList{u"100,200:Titolo"_s});
    const QStringList campi = d.voci(u"campi"_s);
    // Field 7 with no Y: caption at the origin's height, value after the tab.
    EXPECT_TRUE(campi.contains(u"100,0:Art"_s));
    // The caption's X 100 plus TabulatorCX 500 puts the value at 600.
    EXPECT_TRUE(campi.contains(u"600,0:ART-7"_s));
    // The form has no field 36: its caption alone; field 54 is past the
    // form's numbered fields for labels.
    EXPECT_TRUE(campi.contains(u"100,400:Alt"_s));
    // The items are joined first, so the text is found at whatever position it might have been
    // drawn.
    EXPECT_FALSE(campi.join(u' ').contains(u"Bon"_s));
    EXPECT_FALSE(campi.join(u' ').contains(u"2,5"_s));
    // The form's figures are metres and kilograms as stored: so are the
    // units the captions name, never the placeholders themselves.
    EXPECT_TRUE(campi.contains(u"100,1500:Metri Mt"_s)) << campi.join(u' ').toStdString();
    EXPECT_TRUE(campi.contains(u"100,1700:Peso Kg"_s)) << campi.join(u' ').toStdString();
    // Wrapped at the last blank of the first 8, then of each 10 after it.
    QStringList note;
    // Picks the three pieces of field 21 and keeps only X and text: the part before the first
    // comma and the part after the first colon. The height is left out of the comparison.
    for (const QString &v : campi)
        if (v.contains(u"AAAA"_s) || v.contains(u"BBBB"_s) || v.contains(u"DDDD"_s))
            note << v.section(u',', 0, 0) + u":"_s + v.section(u':', 1);
    // The first piece stands after the caption at 100 + 500; the later ones go back to X 100 and
    // begin with a blank. The first eight characters are "AAAA BBB", so the cut falls behind AAAA.
    EXPECT_EQ(note, (QStringList{u"600:AAAA "_s, u"100: BBBB CCCC"_s, u"100: DDDD"_s}));
}

// Draws one row of each kind: a defect with an allowance, a width reading, a defect whose size
// earns nothing and one whose allowance is missing.
TEST(ManutEtichetta, DefectTableEveryRowWithTheNormsAllowance)
{
    labels::LabelData dati = manutDati();
    // French is set, yet the table must print BUC and not trou, because DescDif holds SI+ in this
    // layout and not SI.
    dati.lingua = 2;
    // The size is the last letter of the code part: BUCP is BUC of size P, RAPK is RAP of size K.
    dati.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s), manutRiga(u"ALT"_s, u"50"_s, u"135"_s),
                         manutRiga(u"RAPK"_s, u"60"_s, u"61"_s), manutRiga(u"MACM"_s, u"100"_s, u"120"_s)};
    // Runs parallel to righeDifetti, the ALT row included: 1,5 for BUC, zero for ALT and RAP, 3
    // for MAC. Leaving out the ALT entry would shift the allowances after it.
    dati.bonificiRiga = {*Amount::fromDecimalString(u"1.5"), Amount(), Amount(), Amount(3)};
    // Index 3 is the MAC row. Its allowance of 3 must not be printed, nor may its cell read 0,00
    // as the RAP row's does.
    dati.bonificiMancanti = {3};
    ManutDisegno d(kManutLayout, 2, dati);
    ASSERT_EQ(d.esito, labels::EsitoEtichetta::Stampata);
    EXPECT_EQ(d.canvas.pages().size(), 1u) << "NumMaxDif and MaxDifCol are not read";
    // Lines go down from 6000 by StampaDifInt 200, so the three printed rows stand at 6200, 6400
    // and 6600. Metres and their headings are padded to eight characters, the allowance to six.
    // The length is the end less the start: 30 - 10 gives 20,00.
    const QStringList attese = {
        // Headings as written (no language keys), the points column left out.
        u"100,6000:Cod"_s, u"1000,6000:      Da"_s, u"2000,6000:       A"_s, u"3000,6000:      Lu"_s,
        u"3800,6000:G"_s, u"4200,6000:   Bon"_s,
        // "SI+" is no mode here: codes; the allowance with two decimals
        // whatever BonNoDec says.
        u"100,6200:BUC"_s, u"1000,6200:   10,00"_s, u"2000,6200:   30,00"_s, u"3000,6200:   20,00"_s,
        u"3800,6200:P"_s, u"4200,6200:  1,50"_s,
        // The width reading is left out and takes no line, RapAlt or not;
        // a RAP row is a defect like any other, with a size K: 0,00.
        u"100,6400:RAP"_s, u"1000,6400:   60,00"_s, u"2000,6400:   61,00"_s, u"3000,6400:    1,00"_s,
        u"3800,6400:K"_s, u"4200,6400:  0,00"_s,
        // An allowance the norm cannot give: a blank cell.
        u"100,6600:MAC"_s, u"1000,6600:  100,00"_s, u"2000,6600:  120,00"_s, u"3000,6600:   20,00"_s,
        u"3800,6600:M"_s};
    // The whole list is compared, in drawing order, so an extra item such as the Pnt heading at X
    // 4800 fails as well.
    EXPECT_EQ(d.voci(u"tabella"_s), attese);
    // The layout sets LegY to 5000, but no legend is drawn.
    EXPECT_TRUE(d.voci(u"legenda"_s).isEmpty());
}

// Each case draws the same two defects, BUC and MAC, for one customer language.
TEST(ManutEtichetta, DescriptionsInTheCustomersLanguageWithoutFallback)
{
    struct Caso {
        int lingua;
        QString buc, mac;
        bool numerica = true; // the customer's code was stored as a number
    };
    // 0 and -1 both give Italian, 1 to 4 the languages after it, and 7 leaves the cells empty. A
    // code that was no number leaves them empty too, even with lingua 0, so the flag must be
    // passed along with the value.
    const Caso casi[] = {
        {0, u"buco"_s, u"macchia"_s}, {-1, u"buco"_s, u"macchia"_s}, {1, u"hole"_s, u"stain"_s},
        {2, u"trou"_s, QString()},    {3, u"Loch"_s, u"Fleck"_s},    {4, u"agujero"_s, QString()},
        {7, QString(), QString()},    {0, QString(), QString(), false}, {-2, QString(), QString(), false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + (c.numerica ? "" : " not a number"));
        labels::LabelData dati = manutDati();
        dati.lingua = c.lingua;
        dati.linguaNumerica = c.numerica;
        dati.righeDifetti = {manutRiga(u"BUCP"_s, u"1"_s, u"2"_s), manutRiga(u"MACM"_s, u"3"_s, u"4"_s)};
        // Layout 3 has DescDif=SI, so descriptions stand where layout 2 prints codes.
        ManutDisegno d(kManutLayout, 3, dati);
        // Blank headings and cells draw nothing.
        QStringList voci;
        for (const QString &v : d.voci(u"tabella"_s))
            if (!v.section(u':', 1).trimmed().isEmpty())
                voci << v;
        QStringList attese;
        if (!c.buc.isEmpty())
            attese << u"100,6200:"_s + c.buc;
        if (!c.mac.isEmpty())
            attese << u"100,6400:"_s + c.mac;
        EXPECT_EQ(voci, attese);
    }
}

// Draws layout 4 at origin 0, 0, checks the frame, two bands and the width profile, then draws it
// again at another origin and expects the same items.
TEST(ManutEtichetta, MapRowsAtTheirOwnMetresOnOnePage)
{
    labels::LabelData dati = manutDati();
    // Out of metre order on purpose: nothing pushes a row down.
    dati.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s), manutRiga(u"MACM"_s, u"5"_s, u"6"_s),
                         manutRiga(u"ALT"_s, u"50"_s, u"135"_s)};
    // The map is 10000 high for 100 m, so a metre takes 100 units: 10 m lies at 1000 + 1000 =
    // 2000, 5 m at 1500 and 50 m at 6000.
    ManutDisegno d(kManutLayout, 4, dati);
    ASSERT_EQ(d.esito, labels::EsitoEtichetta::Stampata);
    EXPECT_EQ(d.canvas.pages().size(), 1u) << "LungPagMap is not read";
    const QStringList v = d.voci(u"mappa"_s);
    // Counts the full-width lines at each whole height from y0 to y1, both ends included. A height
    // drawn twice counts twice, so doubled lines raise the number.
    auto linee = [&](int y0, int y1) {
        int n = 0;
        for (const QString &s : v)
            for (int y = y0; y <= y1; ++y)
                n += s == u"L 1000,%1,2000,0"_s.arg(y);
        return n;
    };
    // Three sides of the frame; the scale ends right of it.
    EXPECT_TRUE(v.contains(u"L 1000,1000,0,10000"_s));
    EXPECT_TRUE(v.contains(u"L 1000,11000,2000,0"_s));
    EXPECT_FALSE(v.contains(u"L 3000,1000,0,10000"_s)) << "no fourth side: the width profile closes it";
    // The numbers stand 50 to the right of the map and 100 above their metre: 0 at 1000 - 100 and
    // 100 at 11000 - 100.
    EXPECT_TRUE(v.contains(u"3050,900:0"_s));
    EXPECT_TRUE(v.contains(u"3050,10900:100"_s));
    // 10 to 30 m, divisor 2: S 1000, E 2000, one line per unit.
    EXPECT_TRUE(v.contains(u"1050,1900:buco"_s));
    EXPECT_TRUE(v.contains(u"3050,1900:10"_s));
    // 20 m are 2000 units, halved by the divisor to 1000. Heights 2000 to 3000, both ends drawn,
    // make 1001 lines.
    EXPECT_EQ(linee(2000, 3000), 1001 + 0);
    // 5 to 6 m stands at its own metre, not below the row before.
    EXPECT_TRUE(v.contains(u"1050,1400:macchia"_s));
    EXPECT_TRUE(v.contains(u"3050,1400:5"_s));
    // 1 m is 100 units, halved to 50, so heights 1500 to 1550 make 51 lines.
    EXPECT_EQ(linee(1500, 1550), 51);
    // The width reading at 50 m, 135 of 150: the profile from the top right
    // corner, then down to the gross length.
    EXPECT_TRUE(v.contains(u"1050,6000:h=135"_s));
    EXPECT_TRUE(v.contains(u"3050,6000:50"_s));
    // 135 of 150 is 0.9, and 0.9 of the map's width of 2000 is 1800, hence X 1000 + 1800 = 2800.
    // From 6000 the line runs 5000 down to the map's end at 11000.
    EXPECT_TRUE(v.contains(u"L 2800,6000,0,5000"_s));

    // The reprint draws at the origin 10, 10: the map takes none of it.
    draw::RecordingCanvas spostata;
    // Uses a printer and canvas of its own, because the one in d has already ended. Layout and
    // data are the same, so the origin is the only difference between the two drawings.
    labels::PrinterObject p(spostata);
    ASSERT_EQ(labels::LabelEngine(labels::EngineProfile::maintenance()).draw(d.file->layout(4), 4, 10, 10, dati, p),
              labels::EsitoEtichetta::Stampata);
    // Built in the same form and order as voci, so that the two lists can be compared directly.
    QStringList w;
    for (const auto &pg : spostata.pages())
        for (const Item &it : pg.items)
            if (it.control == u"mappa"_s) {
                if (it.kind == Item::Kind::Text)
                    w << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
                else if (it.kind == Item::Kind::Line)
                    w << u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            }
    EXPECT_EQ(w, v);
}

// What the maintenance label draws for single layout keys: one section per
// case, drawn on a fresh document.
TEST(ManutEtichetta, LayoutKeysAtTheirEdges)
{
    using Controllo = std::function<void(const ManutDisegno &)>;
    // One set of layout keys with the check on what it draws. The last two fields have defaults
    // and stand at the end, so a case that draws section 5 and expects a printed label can leave
    // them out.
    struct Caso {
        const char *nome;
        QByteArray chiavi; // the lines of section Etichetta5
        // Changes the common data before the label is drawn; left empty when a case needs no
        // change.
        std::function<void(labels::LabelData &)> dati;
        Controllo controllo;
        int etNum = 5; // the layout drawn: 5 is the section of the case
        labels::EsitoEtichetta esito = labels::EsitoEtichetta::Stampata;
    };
    // The pointers lead into d.canvas, so they are valid only as long as d.
    auto testi = [](const ManutDisegno &d) {
        QList<const Item *> out;
        for (const auto &pg : d.canvas.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text)
                    out << &it;
        return out;
    };
    // Finds the first text that matches exactly, blanks included, and gives null when there is
    // none, so callers assert the result before they read its font.
    auto testo = [testi](const ManutDisegno &d, const QString &t) -> const Item * {
        for (const Item *it : testi(d))
            if (it->text == t)
                return it;
        return nullptr;
    };
    // Takes an entry in the form voci writes and returns the item behind it, because the entry
    // itself does not carry the pen width.
    auto linea = [](const ManutDisegno &d, const QString &voce) -> const Item * {
        for (const auto &pg : d.canvas.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line
                    && u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height) == voce)
                    return &it;
        return nullptr;
    };
    // The band lines across the map at heights y0 .. y1.
    auto banda = [](const ManutDisegno &d, int y0, int y1) {
        int n = 0;
        for (const QString &s : d.voci(u"mappa"_s))
            for (int y = y0; y <= y1; ++y)
                n += s == u"L 1000,%1,2000,0"_s.arg(y);
        return n;
    };
    // The same geometry as layout 4, with 100 units to a metre. Cases add a key at the end or
    // replace a single one, so each differs from this map in one respect.
    const QByteArray mappa = "MappaDif=SI\r\nMappaX1=1000\r\nMappaY1=1000\r\nMappaX2=3000\r\nMappaY2=11000\r\n"
                             "MappaInt=100\r\nMappaSca=50\r\nMappaDivDL=2\r\nMappaLnEst=150\r\nMappaLnInt=3\r\n"
                             "MappaLnP=5\r\n";
    // Pen widths are recorded in twips, 1440 to the inch, while the checks count in printer dots;
    // this factor converts one into the other.
    const double twipsPerDot = 1440.0 / labels::PrinterObject::DefaultDotsPerInch;
    // Characters 16 to 215 of the value: two blanks and 198 letters; the rest is cut.
    const QByteArray lungo = "  " + QByteArray(198, 'L') + QByteArray(40, 'Z');
    // One picture for the logo keys, named by its full path.
    QTemporaryDir immagini;
    // The directory is removed when immagini goes out of scope, so it has to live in this function
    // until the last case is drawn.
    const QString logo = immagini.filePath(u"logo.png"_s);
    {
        QImage im(4, 4, QImage::Format_RGB32);
        im.fill(Qt::red);
        im.save(logo);
    }
    QByteArray treLoghi;
    // The three logos share Y 100 and lie 10 apart in X, so each painting can be told by its
    // position.
    for (const auto &[l, x] : {std::pair{"A", "410"}, std::pair{"B", "420"}, std::pair{"C", "430"}})
        treLoghi += "Logo" + QByteArray(l) + "=" + logo.toUtf8() + "\r\nLog" + l + "X=" + x + "\r\nLog" + l
                    + "Y=100\r\n";
    const Caso casi[] = {
        // The same file at three positions: painted three times.
        {"SameLogoThreeTimes",
         treLoghi,
         {},
         [](const ManutDisegno &d) {
             // Images have no entry in voci, so their positions are collected from the canvas
             // itself.
             QStringList immagini;
             for (const auto &pg : d.canvas.pages())
                 for (const Item &it : pg.items)
                     if (it.kind == Item::Kind::Image)
                         immagini << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
             EXPECT_EQ(immagini, (QStringList{u"410,100"_s, u"420,100"_s, u"430,100"_s}));
         }},
        {"OrientationO",
         "POrient=O\r\nLabel01=10 00100 00100 T\r\n",
         {},
         [](const ManutDisegno &d) { EXPECT_TRUE(d.printer->landscape()); }},
        {"OrientationLowerCaseO",
         "POrient=o\r\nLabel01=10 00100 00100 T\r\n",
         {},
         [](const ManutDisegno &d) { EXPECT_FALSE(d.printer->landscape()); }},
        {"FixedTextsOnAnAxisOrLeftOfIt",
         "Label01=10 00000 00250 Zero\r\nLabel02=10 -0100 00250 Meno\r\n",
         {},
         [](const ManutDisegno &d) {
             // A text is left out only when X and Y are both zero: X 0 with Y 250 is drawn, and
             // -0100 is read as -100.
             EXPECT_EQ(d.voci(u"didascalie"_s), (QStringList{u"0,250:Zero"_s, u"-100,250:Meno"_s}));
         }},
        {"LowerCaseBIsNotBold",
         "Label01=10b00100 00100 Piano\r\nLabel02=12B00100 00300 Grassetto\r\n",
         {},
         [testo](const ManutDisegno &d) {
             // The small b leaves the columns after it where they are, so the text is still found
             // whole.
             ASSERT_TRUE(testo(d, u"Piano"_s));
             EXPECT_FALSE(testo(d, u"Piano"_s)->font.bold);
             ASSERT_TRUE(testo(d, u"Grassetto"_s));
             EXPECT_TRUE(testo(d, u"Grassetto"_s)->font.bold);
             EXPECT_EQ(testo(d, u"Grassetto"_s)->font.size, 12);
         }},
        // A value kept in quotes with blanks before it is trimmed before
        // its columns are cut: the size, bold, X and Y stay where written.
        {"FixedTextTrimmedBeforeItsColumns",
         "Label01=\"  12B00100 00300 Titolo  \"\r\n",
         {},
         [testo](const ManutDisegno &d) {
             // The blanks after the text are gone as well; this exact comparison would show them.
             EXPECT_EQ(d.voci(u"didascalie"_s), QStringList{u"100,300:Titolo"_s});
             ASSERT_TRUE(testo(d, u"Titolo"_s));
             EXPECT_TRUE(testo(d, u"Titolo"_s)->font.bold);
             EXPECT_EQ(testo(d, u"Titolo"_s)->font.size, 12);
         }},
        {"FixedTextCutAfter215",
         "Label01=10 00100 00100 " + lungo + "\r\n",
         {},
         [](const ManutDisegno &d) {
             // The two leading blanks count towards the cut and are trimmed after it. Trimmed
             // first, they would let two Z into the text.
             EXPECT_EQ(d.voci(u"didascalie"_s), QStringList{u"100,100:"_s + QString(198, u'L')});
         }},
        // A layout the file has no section for: no blank label sent as if
        // printed; the reprint tells it before it stores anything.
        {"LayoutWithoutItsSection",
         "POrient=O\r\nLabel01=10 00100 00100 T\r\nBoxLn01=02 00100 00100 00500 00500\r\n",
         {},
         [](const ManutDisegno &d) {
             // The keys are written to section 5 while layout 9 is asked for. The canvas may hold
             // a page, but nothing stands on it, and the document is not ended.
             for (const auto &pg : d.canvas.pages())
                 EXPECT_TRUE(pg.items.empty());
             EXPECT_FALSE(d.printer->ended());
         },
         9,
         labels::EsitoEtichetta::LayoutMancante},
        // Top, left, right and bottom, in the box's own width.
        {"BoxFourSidesInItsWidth",
         "BoxLn01=04 00100 00200 00500 00900\r\n",
         {},
         [twipsPerDot](const ManutDisegno &d) {
             QStringList v;
             double larghezza = 0;
             for (const auto &pg : d.canvas.pages())
                 for (const Item &it : pg.items)
                     if (it.kind == Item::Kind::Line) {
                         v << u"L %1,%2,%3,%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
                         larghezza = it.penWidth;
                     }
             // From 100, 200 to 500, 900 the sides measure 400 across and 700 down. The list is in
             // drawing order, so the order of the sides is checked too.
             EXPECT_EQ(v, (QStringList{u"L 100,200,400,0"_s, u"L 100,200,0,700"_s, u"L 500,200,0,700"_s,
                                       u"L 100,900,400,0"_s}));
             EXPECT_DOUBLE_EQ(larghezza, 4 * twipsPerDot);
         }},
        // The last box's width stays for a map frame whose width key is missing.
        {"MapFrameWithoutItsWidthKeepsTheBoxes",
         "BoxLn01=04 00100 00200 00500 00900\r\n" + QByteArray(mappa).replace("MappaLnEst=150\r\n", ""),
         {},
         [linea, twipsPerDot](const ManutDisegno &d) {
             ASSERT_TRUE(linea(d, u"L 1000,1000,0,10000"_s));
             // 4 dots come from BoxLn01. With MappaLnEst in place the same line is 15 dots wide,
             // as the case with an empty defect list shows.
             EXPECT_DOUBLE_EQ(linea(d, u"L 1000,1000,0,10000"_s)->penWidth, 4 * twipsPerDot);
         }},
        // The list in a face and size of its own; without a size of its own
        // it keeps the size of the last text drawn before it.
        {"DefectListFontOfItsOwn",
         "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDifDiXX=100\r\n"
         "StampaDifFon=Courier New\r\nStampaDifDim=7\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"1"_s, u"2"_s)}; },
         [testo](const ManutDisegno &d) {
             // The layout has no DescDif, so the cell holds the code BUC itself and can be looked
             // up by it.
             ASSERT_TRUE(testo(d, u"BUC"_s));
             EXPECT_EQ(testo(d, u"BUC"_s)->font.family, u"Courier New"_s);
             EXPECT_EQ(testo(d, u"BUC"_s)->font.size, 7);
             EXPECT_FALSE(testo(d, u"BUC"_s)->font.bold);
         }},
        {"DefectListSizeLeftByTheTextBefore",
         "Label01=12B00100 00100 Titolo\r\nStampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\n"
         "DifDiXX=100\r\nStampaDifDim=0\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"1"_s, u"2"_s)}; },
         [testo](const ManutDisegno &d) {
             ASSERT_TRUE(testo(d, u"BUC"_s));
             EXPECT_EQ(testo(d, u"BUC"_s)->font.family, u"Arial"_s);
             // The 12 is left from Titolo, because StampaDifDim=0 sets no size. Its bold does not
             // carry over in the same way.
             EXPECT_EQ(testo(d, u"BUC"_s)->font.size, 12);
             EXPECT_FALSE(testo(d, u"BUC"_s)->font.bold);
         }},
        // A code the defect table lacks: the description cell stays empty,
        // the metres are printed.
        {"TableCodeWithoutDescription",
         "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDifDiXX=100\r\nDifDaXX=1000\r\nDescDif=SI\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"XYZP"_s, u"7"_s, u"9"_s)}; },
         [](const ManutDisegno &d) {
             QStringList v;
             for (const QString &s : d.voci(u"tabella"_s))
                 if (!s.section(u':', 1).trimmed().isEmpty())
                     v << s;
             // The end metre 9 and the length 2 are missing because the layout gives their columns
             // no X.
             EXPECT_EQ(v, QStringList{u"1000,6200:    7,00"_s});
         }},
        {"BoxFromTheOriginNotDrawn",
         "BoxLn01=02 00000 00000 00500 00500\r\nBoxLn02=02 00100 00100 00500 00500\r\n",
         {},
         [linea](const ManutDisegno &d) {
             // This would be the top side of the first box. The second starts away from the origin
             // and is drawn, 500 - 100 = 400 wide.
             EXPECT_FALSE(linea(d, u"L 0,0,500,0"_s));
             EXPECT_TRUE(linea(d, u"L 100,100,400,0"_s));
         }},
        {"ValueOfExactlyTheFirstWidth",
         "TabulatorCX=500\r\nCampoP_XX21=100\r\nCampoP_YY21=800\r\nCampoPers21=Note\r\n"
         "CampoPLup21=8\r\nCampoPLus21=10\r\n",
         [](labels::LabelData &x) { x.campi[21] = u"AAAA BBB"_s; },
         [](const ManutDisegno &d) {
             QStringList v;
             for (const QString &s : d.voci(u"campi"_s))
                 if (s.contains(u"AAAA"_s) || s.contains(u"BBB"_s))
                     v << s.section(u',', 0, 0) + u":"_s + s.section(u':', 1);
             // "AAAA BBB" has eight characters, exactly CampoPLup21, and is cut all the same.
             // "AAAA BB" with seven stays on one line in the case after this.
             EXPECT_EQ(v, (QStringList{u"600:AAAA "_s, u"100: BBB"_s}));
         }},
        {"ValueShorterThanTheFirstWidth",
         "TabulatorCX=500\r\nCampoP_XX21=100\r\nCampoP_YY21=800\r\nCampoPers21=Note\r\n"
         "CampoPLup21=8\r\nCampoPLus21=10\r\n",
         [](labels::LabelData &x) { x.campi[21] = u"AAAA BB"_s; },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"campi"_s).contains(u"600,800:AAAA BB"_s)); }},
        {"FieldFontSizeOfItsOwnOrTheCommonOne",
         "DimFontCamp=10\r\nCampoP_XX12=100\r\nCampoP_YY12=100\r\nDimFontCm12=9.5\r\n"
         "CampoP_XX13=100\r\nCampoP_YY13=300\r\nDimFontCm13=   \r\n",
         [](labels::LabelData &x) {
             // Field 12 has a size of its own, 9.5. The key for field 13 holds only blanks, which
             // counts as no size, so DimFontCamp 10 applies.
             x.campi[12] = u"Dodici"_s;
             x.campi[13] = u"Tredici"_s;
         },
         [testo](const ManutDisegno &d) {
             ASSERT_TRUE(testo(d, u"Dodici"_s));
             EXPECT_EQ(testo(d, u"Dodici"_s)->font.size, 9.5);
             ASSERT_TRUE(testo(d, u"Tredici"_s));
             EXPECT_EQ(testo(d, u"Tredici"_s)->font.size, 10);
         }},
        // Captions italic under "I" in DimFontLabe, values bold in DimFontCamp,
        // both in FontName whatever font the last fixed text took.
        {"CaptionAndValueFonts",
         "Label01=10 00100 00100 Titolo\r\nFontLb01=Courier New\r\nDimFontLabe=7\r\nDimFontCamp=11\r\n"
         "ItFontLabel=I\r\nTabulatorCX=500\r\nCampoP_XX12=100\r\nCampoP_YY12=300\r\nCampoPers12= Dodici \r\n",
         [](labels::LabelData &x) { x.campi[12] = u"valore"_s; },
         [testo](const ManutDisegno &d) {
             ASSERT_TRUE(testo(d, u"Titolo"_s));
             EXPECT_EQ(testo(d, u"Titolo"_s)->font.family, u"Courier New"_s);
             const Item *didascalia = nullptr;
             // How many of the blanks around the caption survive is not what this case checks, so
             // each of the three forms is accepted.
             for (const QString &t : {u" Dodici "_s, u"Dodici"_s, u" Dodici"_s})
                 if (!didascalia)
                     didascalia = testo(d, t);
             ASSERT_TRUE(didascalia);
             EXPECT_TRUE(didascalia->font.italic);
             EXPECT_FALSE(didascalia->font.bold);
             EXPECT_EQ(didascalia->font.size, 7);
             // FontLb01 applies to Label01 alone; the field's caption, drawn after it, is in
             // FontName's Arial.
             EXPECT_EQ(didascalia->font.family, u"Arial"_s);
             ASSERT_TRUE(testo(d, u"valore"_s));
             EXPECT_TRUE(testo(d, u"valore"_s)->font.bold);
             EXPECT_FALSE(testo(d, u"valore"_s)->font.italic);
             EXPECT_EQ(testo(d, u"valore"_s)->font.size, 11);
             EXPECT_EQ(testo(d, u"valore"_s)->font.family, u"Arial"_s);
         }},
        {"LowerCaseSizeLetterAsWritten",
         "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDifDiXX=100\r\nDifGRXX=3800\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCm"_s, u"1"_s, u"2"_s)}; },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"tabella"_s).contains(u"3800,6200:m"_s)); }},
        {"NoAllowanceColumnItsHeadingAtZero",
         "StampaDif=SI\r\nStampaDifYY=6000\r\nStampaDifInt=200\r\nDifDiXX=100\r\nIntBon=Bon\r\n",
         [](labels::LabelData &x) {
             x.righeDifetti = {manutRiga(u"BUCP"_s, u"1"_s, u"2"_s)};
             // There is an allowance to print, so when 3,00 does not appear the missing DifBOXX is
             // the reason.
             x.bonificiRiga = {Amount(3)};
         },
         [](const ManutDisegno &d) {
             // Without an X the heading is still drawn, at 0, while the values under it are held
             // back.
             EXPECT_TRUE(d.voci(u"tabella"_s).contains(u"0,6000:   Bon"_s));
             EXPECT_FALSE(d.voci(u"tabella"_s).join(u' ').contains(u"3,00"_s));
         }},
        {"LongHeadingKeepsItsLastCharacters",
         "StampaDif=SI\r\nStampaDifYY=6000\r\nDifDiXX=100\r\nDifDaXX=1000\r\nIntDa=ABCDEFGHIJ\r\n",
         {},
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"tabella"_s).contains(u"1000,6000:CDEFGHIJ"_s)); }},
        {"LowerCaseStampaDif", "StampaDif=si\r\nStampaDifYY=6000\r\nDifDiXX=100\r\nIntDif=Cod\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"1"_s, u"2"_s)}; },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"tabella"_s).isEmpty()); }},
        {"LowerCaseMappaDif", "Label01=10 00100 00100 T\r\n" + QByteArray(mappa).replace("MappaDif=SI", "MappaDif=si"),
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)}; },
         [](const ManutDisegno &d) {
             // Only upper-case SI switches the map on. The label itself is still printed and its
             // document closed.
             EXPECT_TRUE(d.voci(u"mappa"_s).isEmpty());
             EXPECT_TRUE(d.printer->ended());
         }},
        {"EmptyDefectListClosesTheFrame",
         mappa,
         {},
         [linea, twipsPerDot](const ManutDisegno &d) {
             // Listed in drawing order: left, top and bottom of the frame, both ends of the scale,
             // then the right side. With no width reading to follow, that last line runs straight
             // down.
             EXPECT_EQ(d.voci(u"mappa"_s),
                       (QStringList{u"L 1000,1000,0,10000"_s, u"L 1000,1000,2000,0"_s, u"L 1000,11000,2000,0"_s,
                                    u"3050,900:0"_s, u"3050,10900:100"_s, u"L 3000,1000,0,10000"_s}));
             ASSERT_TRUE(linea(d, u"L 1000,1000,0,10000"_s));
             EXPECT_DOUBLE_EQ(linea(d, u"L 1000,1000,0,10000"_s)->penWidth, 15 * twipsPerDot);
             ASSERT_TRUE(linea(d, u"L 3000,1000,0,10000"_s));
             // The closing side has 3 dots against the frame's 15, so it is drawn with the thin
             // pen of the width profile and not as part of the frame.
             EXPECT_DOUBLE_EQ(linea(d, u"L 3000,1000,0,10000"_s)->penWidth, 3 * twipsPerDot);
         }},
        {"WholeLengthBandWithDivisorOne", QByteArray(mappa).replace("MappaDivDL=2", "MappaDivDL=1"),
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)}; },
         [banda](const ManutDisegno &d) {
             // Undivided, 20 m are 2000 units. Heights 2000 to 4000, both ends drawn, make 2001
             // lines, and none follows below them.
             EXPECT_EQ(banda(d, 2000, 4000), 2001);
             EXPECT_EQ(banda(d, 4001, 4100), 0);
         }},
        {"DefectPastTheGrossLengthNotClipped", mappa,
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"120"_s, u"122"_s)}; },
         [banda](const ManutDisegno &d) {
             // 120 m lies at 1000 + 12000 = 13000, beyond the map's end at 11000, and its number
             // 100 above that. 2 m are 200 units, halved to 100, so 13000 to 13100 makes 101
             // lines.
             EXPECT_TRUE(d.voci(u"mappa"_s).contains(u"3050,12900:120"_s));
             EXPECT_EQ(banda(d, 13000, 13100), 101);
         }},
        {"OtherSizeLetterTakesTheWidthInEffect", mappa,
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCZ"_s, u"10"_s, u"10"_s)}; },
         [linea, twipsPerDot](const ManutDisegno &d) {
             // From 10 to 10 m there is no length, yet one line is drawn at 2000. The letter Z
             // brings no width of its own, so the 15 dots of the frame stay in effect.
             ASSERT_TRUE(linea(d, u"L 1000,2000,2000,0"_s));
             EXPECT_DOUBLE_EQ(linea(d, u"L 1000,2000,2000,0"_s)->penWidth, 15 * twipsPerDot);
         }},
        {"UpperCaseSxLeavesTheNumbersRight", mappa + "MappaNumer=SX\r\nMappaIntSx=400\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)}; },
         [](const ManutDisegno &d) {
             // To the left of the map the number would stand at 1000 - 400 = 600. Upper-case SX
             // does not move it there.
             EXPECT_TRUE(d.voci(u"mappa"_s).contains(u"3050,1900:10"_s));
             EXPECT_FALSE(d.voci(u"mappa"_s).contains(u"600,1900:10"_s));
         }},
        {"LowerCaseSxPutsThemLeft", mappa + "MappaNumer=sx\r\nMappaIntSx=400\r\n",
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)}; },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"mappa"_s).contains(u"600,1900:10"_s)); }},
        {"MapDescriptionInFrench", mappa,
         [](labels::LabelData &x) {
             x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)};
             // Language 2 picks the third description. The map needs no DescDif key for this,
             // unlike the defect table.
             x.lingua = 2;
         },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"mappa"_s).contains(u"1050,1900:trou"_s)); }},
        // A customer language of letters or empty text is Italian on the map.
        {"MapDescriptionOfALanguageThatIsNoNumber", mappa,
         [](labels::LabelData &x) {
             x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)};
             x.lingua = 0;
             // For the same customer language the defect table leaves its description cell empty,
             // so the two phases must not share one rule.
             x.linguaNumerica = false;
         },
         [](const ManutDisegno &d) { EXPECT_TRUE(d.voci(u"mappa"_s).contains(u"1050,1900:buco"_s)); }},
        {"MapSizeAndLengthAfterTheDescription", mappa + "MappaStGr=SI\r\nMappaFont=Courier New\r\nMappaFontDim=6\r\n",
         [](labels::LabelData &x) {
             // The metres may carry a decimal comma: 12,5 - 10 gives 2,5. The second row has no
             // length, so only its size appears in the brackets.
             x.righeDifetti = {manutRiga(u"BUCm"_s, u"10"_s, u"12,5"_s), manutRiga(u"BUCP"_s, u"40"_s, u"40"_s)};
         },
         [testo](const ManutDisegno &d) {
             const QStringList v = d.voci(u"mappa"_s);
             EXPECT_TRUE(v.contains(u"1050,1900:buco (m - 2,5)"_s));
             // 40 m lies at 1000 + 4000 = 5000, and the description stands 100 above it.
             EXPECT_TRUE(v.contains(u"1050,4900:buco (P)"_s));
             ASSERT_TRUE(testo(d, u"buco (P)"_s));
             EXPECT_EQ(testo(d, u"buco (P)"_s)->font.family, u"Courier New"_s);
             EXPECT_EQ(testo(d, u"buco (P)"_s)->font.size, 6);
         }},
        // A code the defect table lacks: its number and band, no description.
        {"MapCodeWithoutDescription", mappa,
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"XYZP"_s, u"10"_s, u"30"_s)}; },
         [banda](const ManutDisegno &d) {
             const QStringList v = d.voci(u"mappa"_s);
             EXPECT_TRUE(v.contains(u"3050,1900:10"_s));
             // The band depends on the metres alone, so an unknown code has the same 1001 lines as
             // a known one.
             EXPECT_EQ(banda(d, 2000, 3000), 1001);
             for (const QString &s : v)
                 EXPECT_FALSE(s.startsWith(u"1050,1900:"_s)) << s.toStdString();
         }},
        // A width of 90 % at metre 50: the profile from the top right corner
        // to its point, then down to the gross length.
        {"MapWidthProfile", mappa,
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"ALT"_s, u"50"_s, u"135"_s)}; },
         [linea, twipsPerDot](const ManutDisegno &d) {
             // A line item keeps signed distances: from 3000, 1000 it runs 200 to the left and
             // 5000 down, which ends at 2800, 6000.
             ASSERT_TRUE(linea(d, u"L 3000,1000,-200,5000"_s)) << d.voci(u"mappa"_s).join(u' ').toStdString();
             EXPECT_DOUBLE_EQ(linea(d, u"L 3000,1000,-200,5000"_s)->penWidth, 3 * twipsPerDot);
             EXPECT_TRUE(linea(d, u"L 2800,6000,0,5000"_s));
             // The straight right side belongs to a map without a width reading; here the two
             // lines of the profile take its place.
             EXPECT_FALSE(linea(d, u"L 3000,1000,0,10000"_s));
         }},
        {"MapRunningUpward", QByteArray(mappa).replace("MappaY2=11000", "MappaY2=500"),
         [](labels::LabelData &x) { x.righeDifetti = {manutRiga(u"BUCP"_s, u"10"_s, u"30"_s)}; },
         [](const ManutDisegno &d) {
             const QStringList v = d.voci(u"mappa"_s);
             // The map runs from 1000 up to 500, so a metre takes 5 units: 10 m lies at 1000 - 50
             // = 950 and 100 m at 500. The numbers still stand 100 above their metre.
             EXPECT_TRUE(v.contains(u"3050,850:10"_s));
             EXPECT_TRUE(v.contains(u"3050,400:100"_s));
             // S and E fall at 950 and 900: floor(E) below floor(S), no band.
             int bande = 0;
             // Counts full-width lines at whatever height, leaving out the two that belong to the
             // frame, at 1000 and 500.
             for (const QString &s : v)
                 bande += s.startsWith(u"L 1000,"_s) && s.endsWith(u",2000,0"_s) && s != u"L 1000,1000,2000,0"_s
                          && s != u"L 1000,500,2000,0"_s;
             EXPECT_EQ(bande, 0);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Built anew for each case, so a change made by one does not reach the next.
        labels::LabelData dati;
        dati.campi = {{11, u"100"_s}, {18, u"150"_s}};
        // BUC is the only code described here; the cases that need an unknown one use XYZ.
        dati.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}}};
        // Calling an empty std::function would throw, and many cases leave this one empty.
        if (c.dati)
            c.dati(dati);
        // The keys of the case go to section 5 whatever etNum says, so a case with another number
        // asks for a section this file does not have.
        ManutDisegno d("[Etichetta5]\r\nFontName=Arial\r\n" + c.chiavi, c.etNum, dati);
        // A wrong outcome ends the whole test here, before the check reads a drawing that may not
        // exist; the cases after it are then not run.
        ASSERT_EQ(d.esito, c.esito);
        c.controllo(d);
    }
}

} // namespace
} // namespace tz::pieces
