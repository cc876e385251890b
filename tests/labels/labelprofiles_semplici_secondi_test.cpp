// The simplified forms' second engines (frmTarnoMini.PrintEtichetta2 and
// frmTarnoFitt.PrintEtichetta3), each a profile of the one label engine,
// case by case.
#include "labels/labelprofilesemplicitest.h"
#include "quality/rigadifetto.h"

#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

// Each case gives one engine a layout of Key=value lines and some label data, then names a part of
// the drawing and the strings that must or must not appear there. Texts read x,y:text and lines
// read L x,y,dx,dy, with the extent and not the end point: a box 02 00100 00100 05000 01400 has
// the top edge L 100,100,4900,0. Caption and box values are cut by character position, so one
// leading blank turns a caption at 100,200 into one at 10,20. The cases follow the order of the
// label: frame, captions, fields, table, legend, map, care symbols.
TEST(LabelProfiles, SecondEnginesOfTheSimplifiedFormsEdgeCases)
{
    using Case = LblprofSempliceCaso;
    // The shared map frame is 2000 wide and 4000 high. The sample piece measures 100 metres, so
    // one metre is 40 units: metre 10 falls at 1000 + 10 * 40 = 1400 and metre 30 at 2200.
    // MappaSca sets the texts 100 inside the left edge (1100) and the metres 100 beyond the right
    // one (3100); MappScMin is the gap that pushes a second row at the same metre from 1400 to
    // 1500. Keep the order of the entries: cases cut the list with mid(0, 6), which drops the gap,
    // and mid(0, 7), which drops the divisor and the two descriptions.
    const QStringList mappa = {u"MappaDif=SI"_s,  u"MappaX1=1000"_s, u"MappaY1=1000"_s, u"MappaX2=3000"_s,
                               u"MappaY2=5000"_s, u"MappaSca=100"_s, u"MappScMin=100"_s, u"MappaDivDL=1"_s,
                               u"MappaDescAlt=Alt"_s, u"MappaDescRap=Rap"_s};
    // Headings stand at y 3000 and row n, counted from 1, at 3000 + n * 250, so the first rows are
    // at 3250 and 3500. From left to right the columns are description 100, from 1200, to 2000,
    // length 2800, size 3600, allowance 4200 and points 4800. A second column adds TabCol to each
    // x, so with 4000 the from moves to 5200. StampaDif has to stay first, because one case
    // removes it with mid(1) and puts its own spelling in its place.
    const QStringList tabella = {u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"DifDiXX=100"_s,
                                 u"DifDaXX=1200"_s, u"Dif_AXX=2000"_s,     u"DifLuXX=2800"_s,     u"DifGRXX=3600"_s,
                                 u"DifBOXX=4200"_s, u"DifPTXX=4800"_s};
    // Builds the data step of a case that needs defect rows and perhaps a language, and nothing
    // else. The language defaults to 0, Italian; the cases also use 1 for English, 2 for French, 3
    // for German and 4 for Spanish, and 5 as a number past the last language. Cases that also
    // change the defect table, a field or the yards flag write their own function instead.
    auto righe = [](QStringList r, int lingua = 0) {
        // The rows and the language are captured by value because the returned function runs long
        // after this call has ended. A reference to r or lingua would dangle by the time the cases
        // are run at the end of the test.
        return [r, lingua](LabelData &d) {
            // This assignment replaces the whole list, so the row positions a case expects count
            // from its own first row. The functions that append with << rely instead on the list
            // being empty when they start.
            d.righeDifetti = r;
            // The language is set even when the case gives none, so a case built with righe states
            // its language in full. It matters to headings as well as descriptions: with language
            // 1 the basic copy prints Defect for Difetto, while the manual-pieces copy keeps
            // Difetto and changes the other headings.
            d.lingua = lingua;
        };
    };
    // Builds the data step of a case that needs field values by number. The number is the one in
    // the layout keys: the value under 5 goes with CampoP_XX05, CampoPers05 and RipNCampo5, the
    // repeat keys having no leading zero.
    auto campi = [](QHash<int, QString> c) {
        // The hash is captured by value for the same reason as the rows above. Inside this
        // non-mutable function the copy is const, so begin() and end() give const iterators and
        // the loop does not detach the shared data.
        return [c](LabelData &d) {
            // Fields are written one by one instead of assigning the whole table, so those a case
            // does not name keep their sample values. Cases depend on this: the 100 printed for
            // field 11 on the basic copy, and the map's scale, come from fields that no campi call
            // sets. QHash has no fixed order, which does no harm here because each key is written
            // once.
            for (auto it = c.begin(); it != c.end(); ++it)
                d.campi[it.key()] = it.value();
        };
    };
    // The usual defect: code BUC, size letter P as the last character, from metre 10 to metre 20.
    // In the table it gives 10,00 and 20,00, a length of 10,00 and one point. On the map it gives
    // the metre 10 at y 1400 and a band from 1400 to 1800. The cases that need a from or to left
    // blank, a position across the width or another size build their own row.
    const QString buc = lblprofRow(u"BUCP"_s, u"10"_s, u"20"_s);
    // Turns the care symbols on. The value is matched exactly: plumeri in lower case, or Plumeri
    // with a blank after it, draws none. Which symbols appear depends on field 139, one character
    // for each of three places across the label, so a case needs both this line and that field.
    const QStringList cura = {u"SimbLav=Plumeri"_s};
    // The places of a case are its name, the engine, the layout, the data step, the part looked
    // at, the strings that must be there and those that must not. Then come the label number, the
    // origin in x and y, the picture box flag and a flag for an exact match. The 3 written in many
    // cases just fills the label number so that a later place can be reached. The exact flag is
    // what catches an extra print, such as a formatted amount repeated, when the case lists
    // nothing forbidden. Parts whose names begin with @ look at page, font, pen or style instead
    // of one section.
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
        // Every print ends its line; a box's last line leaves the print
        // position at its end: there the basic copy's first free field stands.
        {"after a box moved by the origin, the basic copy's first free field where the box ends", Mini,
         {u"BoxLn01=02 00100 00100 05000 01400"_s}, campi({{0, u"zero"_s}}), "campi", {u"6000,1900:zero"_s}, {}, 3,
         1000, 500},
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
        // The form's note box ends its lines with a line feed alone: a
        // wrapped note flows in its column, no part of it at the page's edge.
        {"a wrapped note typed on two lines: its line break three blanks, every line in the field's column", Fitt,
         {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPLup21=12"_s, u"CampoPLus21=12"_s},
         campi({{21, u"riga uno\nriga due"_s}}), "campi", {u"1000,2000:riga uno   "_s, u"1000,2223: riga due"_s}, {}, 3,
         0, 0, false, true},
        {"yards: fields 28 in yards, 35 in pounds, 59 and 68 as they stand", Fitt,
         {u"CampoP_XX28=1000"_s, u"CampoP_YY28=2000"_s, u"CampoP_XX35=1000"_s, u"CampoP_YY35=2500"_s,
          u"CampoP_XX59=1000"_s, u"CampoP_YY59=3000"_s, u"CampoP_XX68=1000"_s, u"CampoP_YY68=3500"_s},
         [](LabelData &d) {
             // A length: 150 metres become 164,11 yards, which agrees with 0,914 metres to the
             // yard (150 / 0,914 = 164,11). The same ratio gives the 109,41 expected for 100
             // metres in the defect table.
             d.campi[28] = u"150"_s;
             // A weight is converted by another factor under the same flag: 10 comes out as 22,05
             // pounds, that is 10 * 2,2046 rounded to two decimals.
             d.campi[35] = u"10"_s;
             // Converted as a length this field would read 109,41, so the 100 expected shows that
             // it is printed as it stands. It also comes out without decimals, which a converted
             // amount would carry.
             d.campi[59] = u"100"_s;
             // The second field left alone under yards. It holds the same 100 as field 59, but its
             // own y (3500 against 3000) keeps the two expected strings apart, so a conversion of
             // either one shows up by itself.
             d.campi[68] = u"100"_s;
             // One flag governs both the yards of field 28 and the pounds of field 35. It belongs
             // to the label data and not to the fields, so campi cannot set it and this case
             // writes its own function.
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
        {"an unplaced field's repeat distance beyond the page: the layout refused, nothing drawn", Mini,
         {u"Label01=10 00100 00200 T"_s, u"RipNCampo5=2"_s, u"RipDCampo5=1E20"_s}, campi({{5, u"v"_s}}), "@pagine",
         {u"0"_s}},
        // A repeat distance the engine never reads stops no label of its.
        {"an unplaced field's repeat distance beyond the page: the manual-pieces copy repeats it not, the label prints",
         Fitt, {u"Label01=10 00100 00200 T"_s, u"RipNCampo5=2"_s, u"RipDCampo5=1E20"_s}, campi({{5, u"v"_s}}),
         "@pagine", {u"1"_s}},
        {"a placed field's repeat distance beyond the page: the basic copy repeats it not, the label prints", Mini,
         {u"CampoP_XX05=1000"_s, u"CampoP_YY05=2000"_s, u"RipNCampo5=2"_s, u"RipDCampo5=1E20"_s},
         campi({{5, u"v"_s}}), "@pagine", {u"1"_s}},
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
        {"StampaDif with a blank before: no headings", Mini, tabella.mid(1) + QStringList{u"StampaDif=\" SI\""_s,
         u"IntDif=Dif"_s}, {}, "tabella", {}, {u"100,3000:Dif"_s}},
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
        // A blank column is a value the defect does not have (rigadifetto.h):
        // no 0,00 of its own, and no length worked out from it.
        {"a row without its to-metre: the from alone, no to and no length", Mini, tabella,
         righe({lblprofRow(u"BUCP"_s, u"10"_s, {})}), "tabella", {u"100,3250:BUC"_s, u"1200,3250:   10,00"_s},
         {u"2000,3250:    0,00"_s, u"2800,3250:  -10,00"_s}},
        {"a row without its from-metre: the to alone, no from and no length", Fitt, tabella,
         righe({lblprofRow(u"BUCP"_s, {}, u"20"_s)}), "tabella", {u"2000,3250:   20,00"_s, u"3600,3250:P"_s},
         {u"1200,3250:    0,00"_s, u"2800,3250:   20,00"_s}},
        {"a row as the list writes it: a to of nine characters whole", Mini, tabella,
         [](LabelData &d) {
             // The row is composed by the routine that writes the defect list, not by lblprofRow,
             // so the columns have their real widths. The to-metre 1234.5678 fills nine
             // characters; were its last ones lost, the printed figures would change. The to
             // prints as 1234,57 after rounding, and the length is 1234,5678 - 10 = 1224,5678,
             // printed 1224,57. The star takes the row out of the returned optional.
             d.righeDifetti = {*scriviRigaDifetto(u"BUCP"_s, Amount(10), *Amount::fromDouble(1234.5678))};
         },
         "tabella", {u"1200,3250:   10,00"_s, u"2000,3250: 1234,57"_s, u"2800,3250: 1224,57"_s}},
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
             // The from and the length are both 100 metres, so each must print 109,41. The length
             // shows that the difference is converted once: converting it a second time would give
             // 119,70.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"100"_s, u"200"_s)};
             // The table follows the same flag as the data fields. The rows themselves stay in
             // metres in the label data; only what is printed changes.
             d.yarde = true;
         },
         "tabella", {u"1200,3250:  109,41"_s, u"2800,3250:  109,41"_s}},
        {"a language beyond Spanish: no description", Fitt, tabella + QStringList{u"DescDif=SI"_s}, righe({buc}, 5),
         "tabella", {u"1200,3250:   10,00"_s}, {u"100,3250:buco"_s, u"100,3250:hole"_s}},
        {"SI: the description as stored, blanks kept", Fitt, tabella + QStringList{u"DescDif=SI"_s},
         [&](LabelData &d) {
             // The stored text has a blank at each end, and the expected string keeps both. A trim
             // anywhere between the defect table and the print would shift the word to the left
             // edge of the column and fail the case.
             d.tabellaDifetti[u"SPZ"_s] = {u" spazio "_s};
             // The last character P is the size, so the look-up key is SPZ. Under DescDif=SI the
             // description stands alone, without the code or the " - " that SI+ puts before it,
             // which leaves the leading blank as the first thing printed at x 100.
             d.righeDifetti = {lblprofRow(u"SPZP"_s, u"1"_s, u"2"_s)};
         },
         "tabella", {u"100,3250: spazio "_s}},
        {"a defect coded AL...: its size and points, no allowance", Fitt, tabella,
         righe({lblprofRow(u"ALOP"_s, u"1"_s, u"20"_s)}), "tabella", {u"3600,3250:P"_s, u"4800,3250:1"_s},
         {u"4200,3250:   20"_s}},
        {"SI+ and a defect coded ST...: its code and description", Fitt, tabella + QStringList{u"DescDif=SI+"_s},
         [&](LabelData &d) {
             // STR begins like the measure tags STF and STS but is an ordinary defect. It needs
             // its own entry in the table because SI+ prints neither code nor description for a
             // code it cannot find.
             d.tabellaDifetti[u"STR"_s] = {u"strappo"_s};
             // RapAlt is not set here, and the manual-pieces copy leaves measure records out
             // unless it is SI. Recognising measure records by ST alone would therefore drop this
             // row altogether; the whole tag has to be compared.
             d.righeDifetti = {lblprofRow(u"STRP"_s, u"1"_s, u"2"_s)};
         },
         "tabella", {u"100,3250:STR - strappo"_s}},
        // A code kept under both spellings in the table ("K1" and "K1 ", the
        // one blank an importer leaves) is two codes: each row its own; a
        // code the table keeps only under the other spelling, that one. The
        // code is written as the row writes it, as a marked one is.
        {"SI+: a code kept under both spellings, each row its own description", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s},
         [&](LabelData &d) {
             // The entry without the blank. Both entries have to exist at once for the case to
             // mean anything: with one of them alone, the look-up would fall back to it for both
             // rows and the two descriptions could not differ.
             d.tabellaDifetti[u"K1"_s] = {u"uno"_s};
             // The key ends in a blank, which makes it a separate entry from K1. Trimming the keys
             // on the way in would merge the two, and the later text would replace the earlier
             // one.
             d.tabellaDifetti[u"K1 "_s] = {u"uno importato"_s};
             // Taking off the last character as the size leaves "K1 " from the first row and "K1"
             // from the second, so each finds its own entry. The code is printed with its blank,
             // which is why the first expected text has two blanks before the dash: K1, its own
             // blank, then " - ".
             d.righeDifetti = {lblprofRow(u"K1 P"_s, u"1"_s, u"2"_s), lblprofRow(u"K1P"_s, u"3"_s, u"4"_s)};
         },
         "tabella", {u"100,3250:K1  - uno importato"_s, u"100,3500:K1 - uno"_s}},
        {"SI+: a code the table keeps under the other spelling only", Fitt, tabella + QStringList{u"DescDif=SI+"_s},
         [&](LabelData &d) {
             // Stored with the blank only. The row below asks for K2 without it, so the exact
             // look-up finds nothing and the entry is reached through the other spelling.
             d.tabellaDifetti[u"K2 "_s] = {u"due importato"_s};
             // The opposite direction: stored without the blank and asked for with it. Having both
             // in one case shows that the fallback adds a blank as well as takes one away.
             d.tabellaDifetti[u"K3"_s] = {u"tre"_s};
             // The fallback affects the description but not the code shown. K2 prints without a
             // blank although its entry has one, and "K3 " keeps the blank its entry lacks, giving
             // K3, two blanks and the dash.
             d.righeDifetti = {lblprofRow(u"K2P"_s, u"1"_s, u"2"_s), lblprofRow(u"K3 P"_s, u"3"_s, u"4"_s)};
         },
         "tabella", {u"100,3250:K2 - due importato"_s, u"100,3500:K3  - tre"_s}},
        {"SI: a measure record looked up under its code field less the size letter", Fitt,
         tabella + QStringList{u"DescDif=SI"_s, u"RapAlt=SI"_s}, [&](LabelData &d) {
             // This entry is what a plain STF record reaches under SI: the code field loses its
             // last letter as though it were a size, and ST is left. The SI+ setting does not go
             // this way; there the record is named by its tag.
             d.tabellaDifetti[u"ST"_s] = {u"stiro"_s};
             // This entry is reached by STFM, whose last letter M is taken off to leave STF. With
             // two different texts the case can tell which of the two keys was used for each row.
             d.tabellaDifetti[u"STF"_s] = {u"stoffa"_s};
             // STFM gives STF and prints stoffa; STF gives ST and prints stiro. The forbidden
             // stiro at the first row's y guards against cutting the record to a fixed two
             // letters, which would give both rows the same text. RapAlt=SI is needed for the two
             // records to be printed at all.
             d.righeDifetti = {lblprofRow(u"STFM"_s, u"1"_s, u"2"_s), lblprofRow(u"STF"_s, u"3"_s, u"4"_s)};
         },
         "tabella", {u"100,3250:stoffa"_s, u"100,3500:stiro"_s}, {u"100,3250:stiro"_s}},
        {"SI: an ALT record looked up under AL", Fitt, tabella + QStringList{u"DescDif=SI"_s, u"RapAlt=SI"_s},
         righe({lblprofRow(u"ALT"_s, u"20"_s, u"140"_s)}), "tabella", {u"100,3250:altezza"_s}},
        {"the basic copy prints an STF record as a row of its own", Mini, tabella,
         righe({buc, lblprofRow(u"STFM"_s, u"20"_s, u"3"_s), lblprofRow(u"ALT"_s, u"30"_s, u"140"_s),
                lblprofRow(u"MACM"_s, u"40"_s, u"41"_s)}),
         "tabella", {u"1200,3250:   10,00"_s, u"1200,3500:   20,00"_s, u"1200,3750:   40,00"_s}},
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
             // The from of each row is ten times its index, so a printed metre tells which entry
             // it came from. With MaxDifCol=6 the second column begins at entry 6. Entry 7 is the
             // ALT record and takes no line, so 60, 80 and 90 stand at 3250, 3500 and 3750; if the
             // record held its place, 90 would fall at 4000, which the case forbids.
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
        {"second column: no DifDiXX, the code at TabCol", Fitt,
         QStringList{u"StampaDif=SI"_s, u"StampaDifYY=3000"_s, u"StampaDifInt=250"_s, u"MaxDifCol=0"_s,
                     u"TabCol=4000"_s},
         righe({buc}), "tabella-colonna2", {u"4000,3250:BUC"_s}},
        {"second column: a code kept under both spellings, each row its own description", Mini,
         tabella + QStringList{u"DescDif=SI+"_s, u"MaxDifCol=0"_s, u"TabCol=4000"_s},
         [&](LabelData &d) {
             // The same pair of spellings as in the first column, set up again because each case
             // starts from its own label data. The second column, the new page, the map and its
             // continuation each have a case of their own, so a look-up that differs in one of
             // them is found there.
             d.tabellaDifetti[u"K1"_s] = {u"uno"_s};
             // The entry with the blank must answer for the row coded "K1 " here too. Under
             // DescDif=SI+ both code and description are printed, so a wrong entry shows in the
             // text while the code still looks right.
             d.tabellaDifetti[u"K1 "_s] = {u"uno importato"_s};
             // With MaxDifCol=0 both rows go to the second column and none to the first. They are
             // printed at x 100 + 4000 = 4100 and keep the usual rows, 3250 and 3500.
             d.righeDifetti = {lblprofRow(u"K1 P"_s, u"1"_s, u"2"_s), lblprofRow(u"K1P"_s, u"3"_s, u"4"_s)};
         },
         "tabella-colonna2", {u"4100,3250:K1  - uno importato"_s, u"4100,3500:K1 - uno"_s}},
        {"ten rows, NumMaxDif 4 and MaxDifCol 6: the second column takes 6 to 9, no new page", Fitt,
         tabella + QStringList{u"NumMaxDif=4"_s, u"MaxDifCol=6"_s, u"TabCol=4000"_s}, [&](LabelData &d) {
             // MaxDifCol=6 sends entries 6 to 9 to the second column: 60 at 3250 and 90 three rows
             // of 250 lower, at 4000. NumMaxDif=4 is lower than the number of rows and would by
             // itself carry rows to a new page, so the case fixes which of the two limits decides
             // when both are given.
             for (int i = 0; i < 10; ++i)
                 d.righeDifetti << lblprofRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10 + 1));
         },
         "tabella-colonna2", {u"5200,3250:   60,00"_s, u"5200,4000:   90,00"_s}},
        {"ten rows, NumMaxDif 4 and MaxDifCol 6: one page", Fitt,
         tabella + QStringList{u"NumMaxDif=4"_s, u"MaxDifCol=6"_s, u"TabCol=4000"_s}, [&](LabelData &d) {
             // The same ten rows and limits as the case before, this time counting pages. Two
             // cases are needed because each looks at one part of the drawing: the rows could be
             // right in the second column and still be printed again on a page of their own.
             for (int i = 0; i < 10; ++i)
                 d.righeDifetti << lblprofRow(u"BUCP"_s, QString::number(i * 10), QString::number(i * 10 + 1));
         },
         "@pagine", {u"1"_s}},
        {"rows on a new page: a code kept under both spellings, each row its own description", Fitt,
         tabella + QStringList{u"DescDif=SI+"_s, u"NumMaxDif=0"_s},
         [&](LabelData &d) {
             // On a new page, too, the description must come from the entry spelled like the row.
             // With both spellings present, a look-up that trims the code would print this text
             // for both rows.
             d.tabellaDifetti[u"K1"_s] = {u"uno"_s};
             // The text expected on the first line of the new page. It differs from the other
             // entry's by a whole word, so the comparison does not hang on a blank alone.
             d.tabellaDifetti[u"K1 "_s] = {u"uno importato"_s};
             // NumMaxDif=0 puts every row past the limit. The new page starts at row position 2
             // and keeps the pitch of 250, so the rows stand at 2 * 250 = 500 and 3 * 250 = 750,
             // not below the y 3000 of the headings.
             d.righeDifetti = {lblprofRow(u"K1 P"_s, u"1"_s, u"2"_s), lblprofRow(u"K1P"_s, u"3"_s, u"4"_s)};
         },
         "tabella-seguito", {u"100,500:K1  - uno importato"_s, u"100,750:K1 - uno"_s}},
        // ---- legend
        {"a legend without LegInt: every line at LegY", Fitt,
         {u"LegY=5000"_s, u"LegX=300"_s, u"LegFon=Courier New"_s, u"LegDim=8"_s},
         [](LabelData &d) { d.legenda = {u"BUC buco"_s, u"MAC macchia"_s}; }, "legenda",
         {u"300,5000:BUC buco"_s, u"300,5000:MAC macchia"_s}, {}, 3, 0, 0, false, true},
        {"a legend's lines LegInt apart, in LegFon and LegDim", Mini,
         {u"LegY=5000"_s, u"LegX=300"_s, u"LegInt=200"_s, u"LegFon=Courier New"_s, u"LegDim=8"_s},
         [](LabelData &d) { d.legenda = {u"BUC buco"_s, u"MAC macchia"_s}; }, "@font",
         {u"300,5000:BUC buco=Courier New 8"_s, u"300,5200:MAC macchia=Courier New 8"_s}},
        {"LegY 0: no legend", Fitt, {u"LegY=0"_s, u"LegX=300"_s},
         [](LabelData &d) { d.legenda = {u"BUC buco"_s}; }, "legenda", {}, {u"300,0:BUC buco"_s}},
        {"LegY negative: no legend", Mini, {u"LegY=-5"_s, u"LegX=300"_s},
         [](LabelData &d) { d.legenda = {u"BUC buco"_s}; }, "legenda", {}, {u"300,-5:BUC buco"_s}},
        {"a legend without the table", Fitt, {u"StampaDif=si"_s, u"LegY=5000"_s, u"LegX=300"_s},
         [](LabelData &d) { d.legenda = {u"BUC buco"_s}; }, "legenda", {u"300,5000:BUC buco"_s}},
        {"the form as it stands: a legend laid out prints nothing, the map in the font before it", Mini,
         mappa + QStringList{u"FontName=Arial"_s, u"DimFontCamp=10"_s, u"CampoP_XX11=100"_s, u"CampoP_YY11=100"_s,
                             u"LegY=1000"_s, u"LegFon=Courier New"_s, u"LegDim=8"_s},
         {}, "@font", {u"3100,1000:0=Arial 10"_s}},
        // ---- map
        {"MappaDif lower case: no map", Fitt, QStringList{u"MappaDif=si"_s, u"MappaX2=3000"_s}, righe({buc}), "mappa",
         {}, {u"3000,0:0"_s}},
        {"no rows: frame, scale and the closing line", Fitt, mappa, {}, "mappa",
         {u"3100,1000:0"_s, u"3100,5000:100"_s, u"L 3000,1000,0,4000"_s}},
        // A blank column is a metre the row does not have: drawn at metre 0
        // or at width 0 it would show what nobody measured.
        {"a defect without its from-metre has no place on the map", Fitt, mappa,
         righe({lblprofRow(u"BUCP"_s, {}, u"20"_s)}), "mappa", {u"L 3000,1000,0,4000"_s},
         {u"1100,1000:buco"_s, u"L 1000,1001,2000,0"_s}},
        {"a defect without its from-metre on the continuation: listed with no length worked out", Fitt,
         mappa + QStringList{u"LungPagMap=1"_s, u"MappaStGr=SI"_s},
         righe({buc, lblprofRow(u"BUCP"_s, {}, u"20"_s)}), "mappa-seguito", {u"1100,100:buco (P)"_s},
         {u"1100,100:buco (P - 20)"_s}},
        {"a width reading without its value: its note and metre, no point of the trace", Mini, mappa,
         righe({lblprofRow(u"ALT"_s, u"50"_s, {})}), "mappa", {u"1100,3000:Alt"_s, u"3100,3000:50"_s},
         {u"L 3000,1000,-2000,2000"_s}},
        {"a width reading without its metre has no place on the map", Fitt, mappa,
         righe({lblprofRow(u"ALT"_s, {}, u"140"_s)}), "mappa", {u"L 3000,1000,0,4000"_s},
         {u"1100,1000:Alt140"_s, u"L 3000,1000,-133,0"_s}},
        // A row as the station's list writes it: every value read from the
        // column it stands in, none taking characters of the next one.
        {"a row as the list writes it: the band across the positions it holds, not into its allowance", Fitt, mappa,
         [](LabelData &d) {
             // The width against which positions across the piece are measured. The case has to
             // set it: the continuation case that gives positions without it expects a mark across
             // the whole frame, 2000 wide.
             d.campi[55] = u"100"_s;
             // The positions 20 and 60 out of a width of 100 fall on a frame 2000 wide: the band
             // starts at 1000 + 400 = 1400 and is 40 / 100 * 2000 = 800 long, at y 1400 for metre
             // 10. The allowance 12.3456 fills the next column with digits on purpose; reading
             // past the end of the second position would take some of them in and change the
             // length of the band.
             d.righeDifetti = {*scriviRigaDifetto(u"BUCP"_s, Amount(10), Amount(20), Amount(20), Amount(60),
                                                  Amount::fromDouble(12.3456))};
         },
         "mappa", {u"3100,1400:10"_s, u"L 1400,1400,800,0"_s}},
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
             // Metre 10 would stand at 1400 if the map had a scale. Without one the metre and the
             // description are expected at 1000, the top of the frame, so the row is still
             // reported even though it cannot be placed.
             d.righeDifetti = {buc};
             // The field is emptied here because the sample data gives it a value, the 100 metres
             // the other map cases count on. The forbidden lines at 1001 and 1010 stand for a band
             // drawn from the top without a scale, where each metre would count as one unit.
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
             // The reading equals the sample width of 150, so with that width given its point
             // would lie on the right edge anyway. What is under test is the missing width: the
             // note Alt150 and the metre 10 are still printed at 1400, because they need only the
             // scale along the piece.
             d.righeDifetti = {lblprofRow(u"ALT"_s, u"10"_s, u"150"_s)};
             // The declared width divides each reading: with 150, a reading of 75 stands 1000
             // units in from the right edge of a 2000 wide frame. Emptied, it must add no point,
             // so the trace is one line of 4000 down the right edge. The forbidden line ends 2000
             // to the left at y 1400, as if the reading were zero.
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
        {"the map: a code kept under both spellings, each row its own description", Fitt, mappa,
         [&](LabelData &d) {
             // The map prints the description without the code, so here the text is the sole sign
             // of which entry was used. Both spellings have to be in the table, or the fallback
             // would hide a wrong choice.
             d.tabellaDifetti[u"K1"_s] = {u"uno"_s};
             // The description expected at metre 10. The row reaches it by keeping the blank in
             // its code; the map drops a leading X before the look-up, but a trailing blank must
             // survive.
             d.tabellaDifetti[u"K1 "_s] = {u"uno importato"_s};
             // Metres 10 and 30 place the texts at 1400 and 2200, further apart than the gap of
             // 100, so neither row is pushed down and each text can be checked at its true metre.
             d.righeDifetti = {lblprofRow(u"K1 P"_s, u"10"_s, u"11"_s), lblprofRow(u"K1P"_s, u"30"_s, u"31"_s)};
         },
         "mappa", {u"1100,1400:uno importato"_s, u"1100,2200:uno"_s}},
        {"the form as it stands, exactly: frame, 0, field 11 and the closing edge", Mini, mappa, {}, "mappa",
         {u"L 1000,1000,0,4000"_s, u"L 3000,1000,0,4000"_s, u"L 1000,1000,2000,0"_s, u"L 1000,5000,2000,0"_s,
          u"3100,1000:0"_s, u"3100,5000:100"_s, u"L 3000,1000,0,4000"_s},
         {}, 3, 0, 0, false, true},
        // A row pushed down by the one before takes its band with it.
        {"a defect pushed a gap lower: its band a gap lower, as long", Fitt, mappa,
         righe({lblprofRow(u"BUCP"_s, u"10"_s, u"10"_s), lblprofRow(u"MACM"_s, u"10"_s, u"12"_s)}), "mappa",
         {u"L 1000,1500,2000,0"_s, u"L 1000,1580,2000,0"_s}, {u"L 1000,1499,2000,0"_s, u"L 1000,1581,2000,0"_s}},
        {"MappaDivDL 2: the band half the defect's length", Mini, mappa.mid(0, 7) + QStringList{u"MappaDivDL=2"_s},
         righe({buc}), "mappa", {u"L 1000,1400,2000,0"_s, u"L 1000,1600,2000,0"_s}, {u"L 1000,1601,2000,0"_s}},
        {"a width reading pushed a gap lower: its point at its text, not at its metre", Fitt, mappa,
         righe({buc, lblprofRow(u"ALT"_s, u"10"_s, u"75"_s)}), "mappa",
         {u"L 3000,1000,-1000,500"_s, u"1100,1500:Alt75"_s, u"3100,1500:10"_s}},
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
             // The order of the rows matters. Metre 20 stands at 1800, past the LungPagMap of
             // 1500; that row is still drawn, but the rows after it go to the continuation. So buc
             // is passed over although its own place, 1400, is within the limit. With the two rows
             // the other way round nothing would be left to continue and there would be no second
             // page.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             // Pages are counted from 0 in these strings, so the label is page 0 and the map's
             // continuation page 1. The symbols need this field as well as the SimbLav line;
             // without a value no symbol would be drawn and the case would not show where they
             // land.
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"lavaggio@0"_s, u"mappa-seguito@1"_s}, {u"lavaggio@1"_s}},
        {"a map continued after the care symbols: in the map's face, not theirs", Fitt,
         mappa + cura + QStringList{u"LungPagMap=1500"_s, u"MappaFont=Times New Roman"_s, u"MappaFontDim=9"_s},
         [&](LabelData &d) {
             // The second row is the one that opens the continuation, where its metre takes the
             // first slot, at y 100. Its font is compared there: the layout asks for Times New
             // Roman 9 for the map, while the care symbols are drawn in Courier New.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             // The symbols are what changes the font between the map on the label and its
             // continuation. Without them the map's face would simply still be in force and the
             // case would pass without proving that it is set again.
             d.campi[139] = u"111"_s;
         },
         "@font", {u"3100,100:10=Times New Roman 9"_s}},
        {"a map continued after the care symbols: not in their bold", Fitt,
         mappa + cura + QStringList{u"LungPagMap=1500"_s}, [&](LabelData &d) {
             // Here no map font is given, so the case is about bold alone. The same two rows are
             // used to carry the metre 10 to the continuation, where it must not appear among the
             // bold texts.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             // The bold 40 of the first symbol is expected as well as the plain metre forbidden.
             // The case therefore cannot pass just because the symbols were not drawn or were
             // drawn without bold.
             d.campi[139] = u"111"_s;
         },
         "@grassetto", {u"2750,3920: 40 "_s}, {u"3100,100:10"_s}},
        {"rows past the limit: the care symbols on their page", Fitt,
         tabella + cura + QStringList{u"NumMaxDif=0"_s}, [&](LabelData &d) {
             // One row is enough, since NumMaxDif=0 puts it past the limit and so starts page 1.
             // Here the symbols follow the rows onto the new page, unlike the cases where just the
             // map is continued and the symbols stay on page 0.
             d.righeDifetti = {buc};
             // Both pages are checked for the symbols: present on page 1 and absent from page 0.
             // Finding them on page 1 alone would not rule out a second copy on the label itself.
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"tabella-seguito@1"_s, u"lavaggio@1"_s}, {u"lavaggio@0"_s}},
        {"rows past the limit and a map continued: one page for both, the care symbols on it", Fitt,
         mappa + tabella + cura + QStringList{u"NumMaxDif=0"_s, u"LungPagMap=1500"_s}, [&](LabelData &d) {
             // These two rows overrun both limits. NumMaxDif=0 sends both of them past the table,
             // and metre 20, drawn at 1800 beyond 1500, sends buc to the map's continuation. Both
             // parts are expected on page 1; the forbidden mappa-seguito@2 would mean that the map
             // had opened another page after the one begun by the rows.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), buc};
             // With a shared page the rule for rows past the limit prevails: the symbols go to
             // page 1. Had the map alone been continued, they would have stayed on page 0.
             d.campi[139] = u"111"_s;
         },
         "@sulla-pagina", {u"tabella-seguito@1"_s, u"mappa-seguito@1"_s, u"lavaggio@1"_s},
         {u"lavaggio@0"_s, u"mappa-seguito@2"_s}},
        {"the continuation: a code kept under both spellings, each row its own description", Fitt,
         mappa + QStringList{u"LungPagMap=1500"_s},
         [&](LabelData &d) {
             // The continuation writes the description without a code, as the map itself does, so
             // a wrong entry can be seen in nothing but this text.
             d.tabellaDifetti[u"K1"_s] = {u"uno"_s};
             // The blank at the end of the key must be matched by the code of the row once its
             // size letter is gone. This is the text expected in the first slot of the
             // continuation.
             d.tabellaDifetti[u"K1 "_s] = {u"uno importato"_s};
             // The first row is there to pass the limit: at metre 20 it stands at 1800 against
             // 1500 and is itself drawn on the label. The two K1 rows then go to the continuation,
             // where y comes from the slot and not from the metre: 100 for the first and 200 for
             // the second, one gap of MappScMin each, although their metres are 10 and 30.
             d.righeDifetti = {lblprofRow(u"BUCP"_s, u"20"_s, u"21"_s), lblprofRow(u"K1 P"_s, u"10"_s, u"11"_s),
                               lblprofRow(u"K1P"_s, u"30"_s, u"31"_s)};
         },
         "mappa-seguito", {u"1100,100:uno importato"_s, u"1100,200:uno"_s}},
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
    // Until this call the table is only data: the functions that fill the label run from here. It
    // has to stay inside the test body, since several of them capture by reference and use buc,
    // which must still exist when they are called. A new case needs only an entry in the table
    // above.
    lblprofSempliceVerifica(cases);
}

} // namespace
} // namespace tz::labels
