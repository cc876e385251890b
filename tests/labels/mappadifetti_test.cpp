// The defect map's geometry and its drawing: outlines, width profiles, notes,
// legends, variants, continuation pages and the golden maps.
#include "labels/mappadifettitest.h"

using namespace tz;
using namespace tz::labels;
using namespace Qt::StringLiterals;
using tz::draw::Item;
using tz::draw::RecordingCanvas;
using tz::labels::mappatest::MappaCanvas;
using tz::labels::mappatest::mdTesto;

namespace {

// Builds one map row from numbers. The display texts are derived from the same values with a comma
// for the decimal point, so 12.5 is shown as "12,5" and 10 as "10". What the second number means
// depends on the code: for a defect it is the end metre, for ALT the measured width, for RAP, STF,
// STS or SPA the value of the note, for COM the number of the component.
RigaMappa mdRiga(const char *codice, double da, double a, const char *dim = "", double daOrd = 0, double aOrd = 0,
               int tipo = 0)
{
    RigaMappa r;
    r.codice = QString::fromLatin1(codice);
    r.daMetri = da;
    r.aMetri = a;
    r.daTesto = QString::number(da).replace(u'.', u',');
    r.aTesto = QString::number(a).replace(u'.', u',');
    r.dimensione = QString::fromLatin1(dim);
    r.difOrda = daOrd;
    r.difOra = aOrd;
    r.tipo = tipo;
    return r;
}

// A 100-metre piece 150 wide, usable width 140.
DatiMappa mdPezza(std::vector<RigaMappa> righe = {}, QStringList legenda = {})
{
    // The piece is 150 wide but only 140 usable, so a test can tell which of the two a position is
    // measured against. The round numbers keep the scales simple: a band 3000 wide gives 20 units
    // per unit of width, and a band 6700 long gives 67 per metre. Metres and widths are kept both
    // as numbers and as texts, and the two must agree.
    DatiMappa d;
    d.progressivo = 3;
    d.metriLordi = 100;
    d.metriLordiTesto = u"100"_s;
    d.larghezza = 150;
    d.larghezzaTesto = u"150"_s;
    d.larghezzaUtile1 = 140;
    d.larghezzaUtile2 = 140;
    d.articolo = u"ART-9"_s;
    d.pezza = u"P-17"_s;
    d.legenda = legenda;
    d.righe = std::move(righe);
    return d;
}

// Picks the items drawn under one control name, in drawing order. Many tests index into the
// result, so that order matters to them. A page that was not drawn gives an empty list, so a
// missing page shows up as a failed size check. The pointers lead into the canvas, which must
// outlive them and must not be drawn on while they are in use.
std::vector<const Item *> mdItems(const RecordingCanvas &c, const QString &control, int page = 0)
{
    std::vector<const Item *> out;
    if (page >= int(c.pages().size()))
        return out;
    for (const Item &it : c.pages()[page].items)
        if (it.control == control)
            out.push_back(&it);
    return out;
}

// Writes all pages as plain text for comparison with the golden files. Any change to the wording
// or order here changes the expected text of both golden tests, even when the drawing itself is
// the same.
QString mdDump(const RecordingCanvas &c)
{
    QString out;
    QTextStream s(&out);
    int n = 0;
    for (const auto &p : c.pages()) {
        s << "page " << ++n << ' ' << p.paper.width << 'x' << p.paper.height << '\n';
        for (const Item &it : p.items) {
            // Indexed by the numeric value of the item's kind, so the names must stay in the order
            // of that enum and a new kind needs its entry here.
            static const char *kinds[] = {"text", "line", "rect", "roundrect", "ellipse", "image", "barcode", "check"};
            s << kinds[int(it.kind)] << ' ' << it.control << ' ' << it.box.left << ',' << it.box.top << ' '
              << it.box.width << 'x' << it.box.height << " col=" << it.color.name();
            // An item without a fill gets no fill entry at all, which keeps a hollow box
            // distinguishable from one filled with some colour.
            if (it.fill.isValid())
                s << " fill=" << it.fill.name();
            if (it.kind == Item::Kind::Text)
                s << " font=" << it.font.family << '/' << it.font.size << (it.font.bold ? "b" : "") << " angle="
                  << it.angle << " \"" << it.text << '"';
            s << '\n';
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- geometry

TEST(MappaDifettiGeometria, BoxOfADefectAcrossAndAlong)
{
    // Station band: 3000 wide for W 150 (kx 20), 6700 long for 100 m (ky 67).
    const double kx = 20, ky = 67;
    // x, larghezza, y1 and y2 are relative to the band's corner, not to the page; the drawing
    // tests further down add the band's 500 and 300.
    struct Case {
        const char *nome;
        const ProfiloMappa *profilo;
        RigaMappa r;
        double x, larghezza, y1, y2;
    };
    // Positions across are counted from the right edge on the full width: 20 lies at (150 - 20) *
    // 20 = 2600. Kind 0 at 20 to 21 would be 20 wide, so it grows leftwards to 30 and starts at
    // 2570. The kind 2 row 20 to 23 is 60 wide and collapses to 1 at 2599. An end at the usable
    // width 140 reaches 0 instead of (150 - 140) * 20 = 200. At 149.95 the thin line would land on
    // 0 and is moved to 50. The reduced map counts from the left: 20 * 20 = 400.
    const Case cases[] = {
        {"point across, kind 0: 30 wide ending at the position", &profili::stazione(), mdRiga("BUC", 10, 10, "P", 20, 20, 0),
         2570, 30, 670, 670},
        {"both positions 0: the whole width", &profili::stazione(), mdRiga("BUC", 10, 12, "P", 0, 0, 0), 0, 3000, 670,
         804},
        {"to = usable width: reaches the left edge", &profili::stazione(), mdRiga("BAR", 10, 12, "G", 10, 140, 0), 0, 2800,
         670, 804},
        {"narrow kind 0 widened to 30", &profili::stazione(), mdRiga("BUC", 10, 12, "P", 20, 21, 0), 2570, 30, 670, 804},
        {"point across, other kind: a line at the position", &profili::stazione(), mdRiga("RIG", 10, 12, "M", 20, 20, 2),
         2600, 0, 670, 804},
        {"narrow other kind drawn 1 wide", &profili::stazione(), mdRiga("RIG", 10, 12, "M", 20, 23, 2), 2599, 1, 670, 804},
        {"1-wide line on the left edge moved to 50", &profili::stazione(), mdRiga("RIG", 10, 12, "M", 149.95, 152.95, 2),
         50, 1, 670, 804},
        {"kind 1 point along lengthened by 80", &profili::stazione(), mdRiga("NOD", 10, 10, "P", 20, 40, 1), 2200, 400, 670,
         750},
        {"kind 0 point along stays flat", &profili::stazione(), mdRiga("NOD", 10, 10, "P", 20, 40, 0), 2200, 400, 670, 670},
        {"reduced map counts across from the left edge", &profili::stazioneRidotta(), mdRiga("BUC", 10, 12, "P", 20, 40, 0),
         400, 400, 670, 804},
        {"reduced map, both positions 0: the whole width from the left edge", &profili::stazioneRidotta(),
         mdRiga("BUC", 10, 12, "P", 0, 0, 0), 0, 3000, 670, 804},
        {"both positions 0, other kind: the whole width", &profili::stazione(), mdRiga("RIG", 10, 12, "M", 0, 0, 2), 0,
         3000, 670, 804},
    };
    // The rows under test are passed separately, so the piece only supplies its length and widths.
    const DatiMappa d = mdPezza();
    for (const Case &c : cases) {
        const SegnoDifetto m = segnoDifetto(*c.profilo, d, c.r, kx, ky);
        EXPECT_DOUBLE_EQ(m.x, c.x) << c.nome;
        EXPECT_DOUBLE_EQ(m.larghezza, c.larghezza) << c.nome;
        EXPECT_DOUBLE_EQ(m.y1, c.y1) << c.nome;
        EXPECT_DOUBLE_EQ(m.y2, c.y2) << c.nome;
    }
}

TEST(MappaDifettiGeometria, CodeLabels)
{
    // tagliaX asks for the leading X to be dropped, and colonna selects the column of the size
    // dictionary that translates the size letter.
    struct Case {
        const char *codice, *dim;
        bool tagliaX;
        int colonna;
        const char *atteso;
    };
    // The code part holds three characters at most once the X is cut: X1234 becomes 1234, then
    // 123, and with its size 123M. Only a capital X is cut, so x12 stays whole. The size is
    // trimmed before it is looked up, and a letter the dictionary does not have passes through
    // unchanged. P reads P in columns 1 and 3, L in column 2 and K in column 4.
    const Case cases[] = {
        {"X12", "P", false, 1, "X12P"}, {"X12", "P", true, 1, "12P"},   {"X1234", "M", true, 1, "123M"},
        {"X12", "+", true, 1, "12C"},   {"BUC", "Z", false, 1, "BUCZ"}, {"x12", "P", true, 1, "x12P"},
        {"X12", "P", false, 2, "X12L"}, {"X12", "G", false, 2, "X12B"}, {"X12", "P", false, 4, "X12K"},
        {"X12", "+", true, 4, "12D"},   {"X12", "+", false, 3, "X12C"}, {"X12", "Z", false, 4, "X12Z"},
        {"BUC", " P ", false, 1, "BUCP"},
        // "+" reads C but in German; Z is no size letter of the dictionary.
        {"X12", "+", true, 2, "12C"},   {"X12", "+", false, 1, "X12C"}, {"X12", "Z", true, 2, "12Z"},
        {"X12", "Z", false, 3, "X12Z"}, {"X12", "P", true, 3, "12P"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(etichettaCodice(mdRiga(c.codice, 0, 0, c.dim), c.tagliaX, c.colonna), QString::fromLatin1(c.atteso))
            << c.codice << c.dim << c.colonna;
}

TEST(MappaDifettiGeometria, LegendLines)
{
    // Sixty characters make the last case overflow: 9 for the caption, 60 for the entry and 5 for
    // the rest give 74, so the first line takes 65 and the second the remaining 9. The cut is made
    // by character count and may fall inside an entry.
    const QString lunga = QString(60, u'a');
    struct Case {
        const char *nome;
        QStringList voci;
        int perRiga, caratteri;
        bool ancheVuota;
        QStringList attese;
    };
    // A perRiga of 0 puts all entries on one line and a caratteri of 0 means no length limit. The
    // caption stands on the first line only, and every entry, the last one too, is followed by ";
    // ". ancheVuota decides whether an empty list still yields the caption.
    const Case cases[] = {
        {"one entry", {u"A"_s}, 2, 0, false, {u"Legenda: A; "_s}},
        {"three entries", {u"A"_s, u"B"_s, u"C"_s}, 2, 0, false, {u"Legenda: A; B; "_s, u"C; "_s}},
        {"five entries", {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, 2, 0, false,
         {u"Legenda: A; B; "_s, u"C; D; "_s, u"E; "_s}},
        {"empty list writes nothing", {}, 2, 0, false, {}},
        {"empty list, caption alone", {}, 0, 0, true, {u"Legenda: "_s}},
        {"every entry on one line", {u"A"_s, u"B"_s, u"C"_s}, 0, 0, true, {u"Legenda: A; B; C; "_s}},
        {"a line past 65 goes on, nothing lost", {lunga, u"B"_s}, 2, 65, false,
         {(u"Legenda: "_s + lunga + u"; B; "_s).left(65), (u"Legenda: "_s + lunga + u"; B; "_s).mid(65)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(righeLegenda(u"Legenda: "_s, c.voci, c.perRiga, c.caratteri, c.ancheVuota), c.attese) << c.nome;
}

TEST(MappaDifettiGeometria, LabelMapRowScaleAndItsDivisor)
{
    // Frame 5000 high and 2000 wide, a 100 m piece 150 wide, a defect 10-20 m
    // from 15 to 75 across.
    struct Case {
        double lm, w, div;
        bool valida;
        double s, e, xa, xb;
    };
    // Along, 5000 / 100 = 50 per metre, so 10 to 20 m runs from 500 to 1000. Across, 2000 / 150
    // turns 15 and 75 into 200 and 1000. The divisor shortens the mark but leaves its start alone:
    // with 2 the end is 500 + 500 / 2 = 750. A missing width zeroes only the across values and the
    // result stays valid, while a missing length makes it invalid.
    const Case cases[] = {
        {100, 150, 1, true, 500, 1000, 200, 1000},
        {100, 150, 2, true, 500, 750, 200, 1000},
        {100, 150, 0, true, 500, 1000, 200, 1000},  // missing divisor reads 1
        {100, 150, -3, true, 500, 1000, 200, 1000}, // so does a negative one
        {0, 150, 1, false, 0, 0, 0, 0},             // no length: no scale
        {100, 0, 1, true, 500, 1000, 0, 0},         // no width: along only
    };
    for (const Case &c : cases) {
        const ScalaRigaEtichetta r = scalaRigaMappaEtichetta(5000, 2000, c.lm, c.w, c.div, 10, 20, 15, 75);
        EXPECT_EQ(r.valida, c.valida) << c.lm << " " << c.w << " " << c.div;
        // The defect's own length, 20 - 10, is filled in even when there is no scale, so it is
        // checked before the invalid case is skipped.
        EXPECT_DOUBLE_EQ(r.lunghezza, 10);
        if (!c.valida)
            continue;
        EXPECT_DOUBLE_EQ(r.s, c.s);
        EXPECT_DOUBLE_EQ(r.e, c.e) << c.div;
        EXPECT_DOUBLE_EQ(r.xa, c.xa);
        EXPECT_DOUBLE_EQ(r.xb, c.xb);
    }
    // The first value shows that the fourth decimal is rounded and not cut, the second that a
    // repeating fraction ends after four places.
    EXPECT_DOUBLE_EQ(quattroDecimali(1.23456), 1.2346);
    EXPECT_DOUBLE_EQ(quattroDecimali(6700.0 / 3), 2233.3333);
}

TEST(MappaDifettiGeometria, LayoutKeyChoosesTheMap)
{
    // The key must match exactly: letter case counts, and a leading blank is not trimmed away.
    // Anything else selects no map and does not fall back to a default one.
    const struct {
        const char *valore;
        MappaDelLayout attesa;
    } cases[] = {
        {"MAPPA", MappaDelLayout::Mappa},     {"MAPPAOK", MappaDelLayout::MappaOK},
        {"MAPPAA4", MappaDelLayout::MappaA4}, {"mappa", MappaDelLayout::Nessuna},
        {" MAPPA", MappaDelLayout::Nessuna},  {"", MappaDelLayout::Nessuna},
        {"MAPPAok", MappaDelLayout::Nessuna},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mappaDelLayout(QString::fromLatin1(c.valore)), c.attesa) << c.valore;
}

// ---------------------------------------------------------------- drawing

TEST(MappaDifettiDisegno, PlainOutlineOfEveryMap)
{
    // Edges are page coordinates. chiude tells whether the map ends the document itself; the maps
    // that leave it open share their page with a label, and ending it there would cut the label
    // off.
    struct Case {
        const ProfiloMappa *profilo;
        int left, top, right, foot;
        bool chiude;
    };
    // The size of the band sets each map's scale for the 100 m piece: 6700 long gives 67 per
    // metre, the reduced map's 7000 gives 70, the MAPPAOK maps' 5150 gives 51.5 and the A4 map's
    // 11000 gives 110. The expected positions in the later tests are built on these.
    const Case cases[] = {
        {&profili::stazione(), 500, 300, 3500, 7000, true},
        {&profili::stazioneItaliana(), 500, 300, 3500, 7000, true},
        {&profili::stazioneTradotta(), 500, 300, 3500, 7000, true},
        {&profili::stazioneRidotta(), 510, 110, 3510, 7110, true},
        {&profili::stazioneOK(), 500, 2700, 4600, 7850, false},
        {&profili::ufficio(), 500, 300, 3500, 7000, true},
        {&profili::ufficioOK(), 500, 2700, 4600, 7850, false},
        {&profili::ufficioA4(), 5400, 1000, 10000, 12000, false},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        const MappaEsito e = disegnaMappa(canvas, mdPezza(), *c.profilo);
        const std::string n = c.profilo->nome.toStdString();
        ASSERT_TRUE(e.drawn()) << n;
        EXPECT_EQ(canvas.documentiChiusi, c.chiude ? 1 : 0) << n;
        ASSERT_EQ(canvas.pages().size(), 1u) << n;
        // The outline is split over two controls because only the right edge and the foot follow
        // the measured width. With no reading each part is exactly two lines, and later tests
        // count extra profile lines from there.
        const auto cornice = mdItems(canvas, u"cornice"_s);
        const auto profilo = mdItems(canvas, u"profilo"_s);
        ASSERT_EQ(cornice.size(), 2u) << n;
        ASSERT_EQ(profilo.size(), 2u) << n;
        // Left and top edge, then the right edge down and the foot back.
        EXPECT_EQ(cornice[0]->box, (tz::draw::TwRect{c.left, c.top, 0, c.foot - c.top})) << n;
        EXPECT_EQ(cornice[1]->box, (tz::draw::TwRect{c.left, c.top, c.right - c.left, 0})) << n;
        EXPECT_EQ(profilo[0]->box, (tz::draw::TwRect{c.right, c.top, 0, c.foot - c.top})) << n;
        EXPECT_EQ(profilo[1]->box, (tz::draw::TwRect{c.left, c.foot, c.right - c.left, 0})) << n;
        for (const Item *it : profilo)
            EXPECT_EQ(it->color, QColor(Qt::black)) << n;
        ASSERT_NE(mdTesto(canvas, u"0 mt"_s), nullptr) << n;
        ASSERT_NE(mdTesto(canvas, u"100"_s), nullptr) << n;
        // A metre text starts 50 above the line it belongs to. The same 50 is subtracted in the
        // expected tops of notes, codes and readings below.
        EXPECT_EQ(mdTesto(canvas, u"0 mt"_s)->box.top, c.top - 50) << n;
        EXPECT_EQ(mdTesto(canvas, u"100"_s)->box.top, c.foot - 50) << n;
        // Without entries no legend, unless the map writes its caption alone;
        // the header where the map has one.
        EXPECT_EQ(mdItems(canvas, u"legenda"_s).empty(), !c.profilo->legendaVuota) << n;
        EXPECT_EQ(mdTesto(canvas, u"ART-9"_s) != nullptr, c.profilo->intestazione) << n;
        EXPECT_EQ(mdTesto(canvas, u"P-17"_s) != nullptr, c.profilo->intestazione) << n;
        // The picture is opaque white under the map.
        const auto sfondo = mdItems(canvas, u"sfondo"_s);
        ASSERT_EQ(sfondo.size(), 1u) << n;
        EXPECT_EQ(sfondo[0]->box.width, c.profilo->fotoLarghezza) << n;
        EXPECT_EQ(sfondo[0]->box.height, c.profilo->fotoAltezza) << n;
    }
}

TEST(MappaDifettiDisegno, TheLabelAfterTheMapKeepsItsFont)
{
    // These two maps leave the document open, so whatever drawing state they change would carry
    // over into the label printed next.
    for (const ProfiloMappa *p : {&profili::stazioneOK(), &profili::ufficioA4()}) {
        MappaCanvas canvas;
        const tz::draw::FontSpec etichetta{u"Arial"_s, 12, true};
        canvas.setFont(etichetta);
        canvas.setTextAngle(0);
        // The width reading and the legend are there to make the map change things: the reading
        // turns the pen grey, and the legend is written turned and in another font. With an empty
        // piece the checks below would prove little.
        disegnaMappa(canvas, mdPezza({mdRiga("ALT", 10, 140)}, {u"A"_s}), *p);
        canvas.text({100, 100, 2000, 300}, u"Etichetta"_s);
        const Item *it = mdTesto(canvas, u"Etichetta"_s);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->font, etichetta) << p->nome.toStdString();
        EXPECT_EQ(it->angle, 0);
        EXPECT_EQ(it->color, QColor(Qt::black));
        // The control name must be cleared too, or the label's text would be counted among the
        // map's own items.
        EXPECT_TRUE(it->control.isEmpty());
    }
}

TEST(MappaDifettiDisegno, NoMapWithoutPieceWidthOrLength)
{
    struct Case {
        const char *nome;
        int progressivo;
        double larghezza, lunghezza;
        StatoMappa stato;
        bool messaggio;
    };
    // Each row breaks one value and leaves the others good, so the status can only come from that
    // one. A missing progressive gives no message because there is no piece to speak of; the other
    // cases carry one for the caller.
    const Case cases[] = {
        {"no progressive: silent", 0, 150, 100, StatoMappa::NessunaPezza, false},
        {"width 0: said, no division by zero", 3, 0, 100, StatoMappa::SenzaLarghezza, true},
        {"negative width", 3, -5, 100, StatoMappa::SenzaLarghezza, true},
        {"gross metres 0", 3, 150, 0, StatoMappa::SenzaLunghezza, true},
    };
    for (const ProfiloMappa *p : {&profili::stazione(), &profili::stazioneOK(), &profili::ufficioA4()}) {
        for (const Case &c : cases) {
            DatiMappa d = mdPezza({mdRiga("BUC", 10, 12, "P")}, {u"BUC - buco"_s});
            d.progressivo = c.progressivo;
            d.larghezza = c.larghezza;
            d.metriLordi = c.lunghezza;
            MappaCanvas canvas;
            const MappaEsito e = disegnaMappa(canvas, d, *p);
            EXPECT_EQ(e.stato, c.stato) << c.nome;
            EXPECT_EQ(!e.messaggio.isEmpty(), c.messaggio) << c.nome;
            // A refused map must leave no trace: no page is opened and no document is ended, so
            // the caller can still print on the same canvas.
            EXPECT_TRUE(canvas.pages().empty()) << c.nome;
            EXPECT_EQ(canvas.documentiChiusi, 0) << c.nome;
        }
    }
}

TEST(MappaDifettiDisegno, OfficeButtonTellsWhyNoMap)
{
    struct Caso {
        const char *nome;
        QString metri, larghezza;
        StatoMappa stato;
        QString messaggio; // told; empty: nothing said
    };
    // The same missing width for which disegnaMappa returns a message stays unannounced here. The
    // command filters what the user gets to hear, while the returned status still names the
    // reason.
    const Caso casi[] = {
        {"no width: silent", u"100"_s, u"0"_s, StatoMappa::SenzaLarghezza, QString()},
        {"no gross metres: told", u"0"_s, u"150"_s, StatoMappa::SenzaLunghezza,
         u"Mappa difetti non stampata: la pezza non ha metri lordi"_s},
    };
    for (const Caso &c : casi) {
        // The prompt service is not handed to the command, yet it collects what the command says,
        // so it has to be alive before the click. A new one per case keeps earlier messages out of
        // the comparison.
        ScriptedPromptService prompt;
        MappaCanvas canvas;
        SorgenteMappa s;
        // The source holds texts, as a form does, so this test also covers their conversion to
        // numbers before the map is asked for.
        s.progressivo = u"3"_s;
        s.metriLordi = c.metri;
        s.altezzaPezza = c.larghezza;
        s.altezzaTotale = u""_s;
        const MappaEsito e = cmdMappaClick(canvas, s, true);
        EXPECT_EQ(e.stato, c.stato) << c.nome;
        EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.nome;
        EXPECT_TRUE(canvas.pages().empty()) << c.nome;
    }
}

TEST(MappaDifettiDisegno, WidthProfileTurnsTheOutlineGrey)
{
    MappaCanvas canvas;
    // The reading sits between the two defects on purpose. The grey starts when the reading is
    // drawn, so the defect at metre 5 stays black and the one at metre 40 comes out grey with a
    // light fill.
    disegnaMappa(canvas,
                 mdPezza({mdRiga("BUC", 5, 8, "P", 20, 20), mdRiga("ALT", 20, 148), mdRiga("BUC", 40, 45, "M", 20, 20)}),
                 profili::stazione());
    const auto boxes = mdItems(canvas, u"difetto"_s);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->color, QColor(Qt::black));
    EXPECT_EQ(boxes[1]->color, QColor(30, 30, 30));
    EXPECT_EQ(boxes[1]->fill, QColor(240, 240, 240));
    const auto profilo = mdItems(canvas, u"profilo"_s);
    // Three lines: down to the reading, on to the foot, and the foot back to the left. Each
    // further reading adds one more.
    ASSERT_EQ(profilo.size(), 3u);
    // From the top-right corner to the measured width at metre 20.
    EXPECT_EQ(profilo[0]->box, (tz::draw::TwRect{3500, 300, 2960 - 3000, 1340}));
    for (const Item *it : profilo)
        EXPECT_EQ(it->color, QColor(30, 30, 30));
    for (const Item *it : mdItems(canvas, u"cornice"_s))
        EXPECT_EQ(it->color, QColor(Qt::black));
    // The text carries the measured width itself and stands inside the band, which runs from 500
    // to 3500.
    ASSERT_NE(mdTesto(canvas, u"<------------------H:148------------------->"_s), nullptr);
    EXPECT_EQ(mdTesto(canvas, u"<------------------H:148------------------->"_s)->box.left, 900);
}

TEST(MappaDifettiDisegno, WidthProfileRunsPointToPointAndKeepsItsGap)
{
    // 100 m on 6700 (ky 67), W 150 on 3000 (kx 20).
    struct Case {
        const char *nome;
        std::vector<RigaMappa> righe;
        std::vector<tz::draw::TwRect> linee; // every profile line, closing ones included
        const char *metro;                   // the last reading's metre text
        int yMetro;                          // and the top of it on the page
    };
    // Metre 11 lies at 737, only 67 below the reading at 670, so it moves to 770: the line ends at
    // 300 + 770 = 1070 and its metre text starts at 1020. The closing edge takes up the rest, 7000
    // - 1070 = 5930. In the last case the first reading lies at 0, which counts as no mark before
    // it, so metre 1 keeps its 67 and ends at 367.
    const Case cases[] = {
        {"a reading at metre 0 starts at the top right corner",
         {mdRiga("ALT", 0, 148)},
         {{3500, 300, -40, 0}, {3460, 300, 0, 6700}, {500, 7000, 2960, 0}},
         "0",
         250},
        {"a second reading 67 below the first moves to 100 below",
         {mdRiga("ALT", 10, 148), mdRiga("ALT", 11, 146)},
         {{3500, 300, -40, 670}, {3460, 970, -40, 100}, {3420, 1070, 0, 5930}, {500, 7000, 2920, 0}},
         "11",
         1020},
        {"after a reading at metre 0 nothing moves",
         {mdRiga("ALT", 0, 148), mdRiga("ALT", 1, 146)},
         {{3500, 300, -40, 0}, {3460, 300, -40, 67}, {3420, 367, 0, 6633}, {500, 7000, 2920, 0}},
         "1",
         317},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        disegnaMappa(canvas, mdPezza(c.righe), profili::stazione());
        const auto profilo = mdItems(canvas, u"profilo"_s);
        // The count is asserted first because the loop below indexes both lists together and would
        // otherwise read past the shorter one.
        ASSERT_EQ(profilo.size(), c.linee.size()) << c.nome;
        for (size_t i = 0; i < c.linee.size(); ++i)
            EXPECT_EQ(profilo[i]->box, c.linee[i]) << c.nome << " line " << i;
        const auto metri = mdItems(canvas, u"metri"_s);
        // The last match wins, so when the same metre is written more than once the later text is
        // the one whose position is checked.
        const Item *ultimo = nullptr;
        for (const Item *it : metri)
            if (it->text == QString::fromLatin1(c.metro))
                ultimo = it;
        ASSERT_NE(ultimo, nullptr) << c.nome;
        EXPECT_EQ(ultimo->box.top, c.yMetro) << c.nome;
        EXPECT_EQ(ultimo->box.left, 0) << c.nome;
    }
}

TEST(MappaDifettiDisegno, NotesKeepTheirGapAndStandAtTheBand)
{
    // 100 m on 6700: metre 10 is 670, metre 10.5 is 703.5 (less than 100 below).
    struct Case {
        const char *nome;
        const ProfiloMappa *profilo;
        std::vector<RigaMappa> righe;
        const char *nota;
        int y; // top of the last note's text on the page
    };
    // A note stands at least 100 below the end of the mark before it, not below its start. The
    // defect from 5 to 20 m ends at 1340, so the note at 10.5 m goes to 1440, although its own
    // place would be 703.5. In a chain the gap is measured from where the previous note was put:
    // 670, 770, then 870, even though 10.4 m lies at about 697. After a note at metre 0 the next
    // one stays at 33.5, rounded to 34.
    const Case cases[] = {
        {"note alone at its metre", &profili::stazione(), {mdRiga("RAP", 10, 32)}, "Rap:32", 300 + 670 - 50},
        {"second note 100 below the first", &profili::stazione(), {mdRiga("RAP", 10, 32), mdRiga("STF", 10.5, 2)},
         "STF:2 %", 300 + 770 - 50},
        {"note after a defect's end", &profili::stazione(), {mdRiga("BUC", 5, 10, "P"), mdRiga("SPA", 10.5, 1)}, "SPA:1 %",
         300 + 770 - 50},
        {"note inside a defect that ends below it", &profili::ufficio(),
         {mdRiga("BUC", 5, 20, "P"), mdRiga("SPA", 10.5, 1)}, "SPA:1 %", 300 + 1440 - 50},
        {"MAPPAOK note inside a defect", &profili::ufficioOK(), {mdRiga("BUC", 5, 20, "P"), mdRiga("STS", 10, 3)},
         "STS:3 %", 2700 + 1130 - 50},
        {"a note at metre 0 pushes nothing", &profili::stazione(), {mdRiga("RAP", 0, 1), mdRiga("RAP", 0.5, 2)}, "Rap:2",
         300 + 34 - 50},
        {"MAPPAOK scale", &profili::stazioneOK(), {mdRiga("STS", 10, 3)}, "STS:3 %", 2700 + 515 - 50},
        {"A4 scale", &profili::ufficioA4(), {mdRiga("RAP", 10, 32)}, "Rap:32", 1000 + 1100 - 50},
        {"A4 skew note at its metre", &profili::ufficioA4(), {mdRiga("STF", 10, 2)}, "STF:2 %", 1000 + 1100 - 50},
        {"a chain of close notes steps down by 100 each", &profili::ufficio(),
         {mdRiga("RAP", 10, 1), mdRiga("RAP", 10.2, 2), mdRiga("STS", 10.4, 3)}, "STS:3 %", 300 + 870 - 50},
        {"a chain of close width records steps down too", &profili::ufficioOK(),
         {mdRiga("ALT", 10, 150), mdRiga("ALT", 10.3, 149)}, "<------------------H:149------------------->",
         2700 + 615 - 50},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        disegnaMappa(canvas, mdPezza(c.righe), *c.profilo);
        const Item *it = mdTesto(canvas, QString::fromLatin1(c.nota));
        ASSERT_NE(it, nullptr) << c.nome;
        EXPECT_EQ(it->box.top, c.y) << c.nome;
        // Width readings stand in a column of their own, apart from the other notes. Their text
        // starts with an arrow, which is enough to choose the expected column.
        const bool larghezza = QString::fromLatin1(c.nota).startsWith(u'<');
        EXPECT_EQ(it->box.left, larghezza ? c.profilo->xNotaAltezza : c.profilo->xNota) << c.nome;
    }
}

// A metre or a value the row was stored without (Null) is none: drawn at
// metre 0 or at width 0 it would show what nobody found or measured.
TEST(MappaDifettiDisegno, RowsStoredWithoutAMetreOrValueDrawNothingInventedFromIt)
{
    // The metre is set to 0 as well as flagged. A row at a real metre 0 holds the same number, so
    // only the flag can tell them apart, and code that looks at the number alone would draw the
    // row at the top.
    const auto senzaDa = [](RigaMappa r) {
        r.daMetri = 0;
        r.daTesto.clear();
        r.senzaDa = true;
        return r;
    };
    // Same idea for the second value, which for ALT is the measured width: read as a plain 0 it
    // would pull the outline in to the left edge.
    const auto senzaA = [](RigaMappa r) {
        r.aMetri = 0;
        r.aTesto.clear();
        r.senzaA = true;
        return r;
    };
    // 100 m on 6700 (ky 67), W 150 on 3000 (kx 20); the band at 500, 300.
    const std::vector<tz::draw::TwRect> chiusura = {{3500, 300, 0, 6700}, {500, 7000, 3000, 0}};
    struct Case {
        const char *nome;
        std::vector<RigaMappa> righe;
        std::vector<tz::draw::TwRect> difetti;
        std::vector<tz::draw::TwRect> profilo;
        std::vector<const char *> assenti;
    };
    // A missing start removes the row altogether, texts included, because there is nowhere to put
    // it. A missing end keeps the defect as a point: metre 10 gives 300 + 670 = 970, and position
    // 20 gives 500 + 2570 = 3070, 30 wide and 0 high. The component mark takes the same shape,
    // since its 30 is not a metre.
    const Case cases[] = {
        {"a defect without its from-metre has no place", {senzaDa(mdRiga("BUC", 0, 20, "P", 20, 20))}, {}, chiusura,
         {"20", "BUCP"}},
        {"a defect without its to-metre stands at its from-metre", {senzaA(mdRiga("BUC", 10, 0, "P", 20, 20))},
         {{3070, 970, 30, 0}}, chiusura, {}},
        {"a width reading without its metre has no place", {senzaDa(mdRiga("ALT", 0, 148))}, {}, chiusura,
         {"<------------------H:148------------------->"}},
        {"a width reading without its value draws no point of the outline", {senzaA(mdRiga("ALT", 20, 0))}, {},
         chiusura, {}},
        {"a note without its metre has no place and pushes no later note",
         {senzaDa(mdRiga("RAP", 0, 32)), mdRiga("BUC", 1, 1, "P", 20, 20)}, {{3070, 367, 30, 0}}, chiusura,
         {"Rap:32"}},
        // A component mark keeps its number where a defect keeps its
        // to-metres: component 30 marked at 10 m is no mark down to 30 m.
        {"a component mark stands at its metre, not down to its number", {mdRiga("COM", 10, 30, "", 20, 20)},
         {{3070, 970, 30, 0}}, chiusura, {"30"}},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        disegnaMappa(canvas, mdPezza(c.righe), profili::stazione());
        const auto difetti = mdItems(canvas, u"difetto"_s);
        ASSERT_EQ(difetti.size(), c.difetti.size()) << c.nome;
        for (size_t i = 0; i < c.difetti.size(); ++i)
            EXPECT_EQ(difetti[i]->box, c.difetti[i]) << c.nome;
        const auto profilo = mdItems(canvas, u"profilo"_s);
        ASSERT_EQ(profilo.size(), c.profilo.size()) << c.nome;
        for (size_t i = 0; i < c.profilo.size(); ++i)
            EXPECT_EQ(profilo[i]->box, c.profilo[i]) << c.nome << " line " << i;
        for (const char *t : c.assenti)
            EXPECT_EQ(mdTesto(canvas, QString::fromLatin1(t)), nullptr) << c.nome << ": " << t;
    }
}

TEST(MappaDifettiDisegno, StationLegendLinesStartWhereTheyShould)
{
    struct Case {
        int lingua;
        QStringList testi;
    };
    // Only the caption follows the language; the entries are printed as they were given. Three
    // entries at two per line make two lines, and the second has no caption.
    const Case cases[] = {
        {0, {u"Legenda: A; B; "_s, u"C; "_s}},
        {1, {u"Legend: A; B; "_s, u"C; "_s}},
        {3, {u"Legende: A; B; "_s, u"C; "_s}},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        DatiMappa d = mdPezza({}, {u"A"_s, u"B"_s, u"C"_s});
        d.lingua = c.lingua;
        disegnaMappa(canvas, d, profili::stazione());
        const auto legenda = mdItems(canvas, u"legenda"_s);
        ASSERT_EQ(legenda.size(), 2u) << c.lingua;
        // Turned text starts at the bottom of its box, so the bottom edge is what gets checked.
        // Lines stand 150 apart, and a line after the first starts 500 higher, past the caption.
        const int xs[] = {3920, 4070}, ys[] = {7000, 6500};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(legenda[size_t(i)]->text, c.testi[i]) << c.lingua;
            EXPECT_EQ(legenda[size_t(i)]->box.left, xs[i]) << c.lingua;
            EXPECT_EQ(legenda[size_t(i)]->box.bottom(), ys[i]) << c.lingua;
            EXPECT_EQ(legenda[size_t(i)]->angle, 900) << c.lingua;
        }
    }
}

TEST(MappaDifettiDisegno, DefectsStayAtTheirMetresAfterAnyMark)
{
    // Metre 11 is 737 on 6700/100, 67 below the mark at metre 10.
    struct Case {
        const char *nome;
        RigaMappa prima;
    };
    // Each first mark ends at 670, close enough to push a note down to 770. A defect is drawn to
    // scale instead and keeps its 737, so its place can be read off the map.
    const Case cases[] = {
        {"after a note", mdRiga("RAP", 10, 32)},
        {"after a width reading", mdRiga("ALT", 10, 148)},
        {"after a defect ending above it", mdRiga("MAC", 9, 10, "P", 20, 30)},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        disegnaMappa(canvas, mdPezza({c.prima, mdRiga("BUC", 11, 11, "P", 20, 30)}), profili::stazione());
        // The last box is the defect under test; in the third case another defect's box comes
        // before it.
        const auto boxes = mdItems(canvas, u"difetto"_s);
        ASSERT_FALSE(boxes.empty()) << c.nome;
        // The code text has to stay level with the box, 50 above its start like the other texts,
        // so both are compared with the same 737.
        EXPECT_EQ(boxes.back()->box.top, 300 + 737) << c.nome;
        const Item *codice = mdTesto(canvas, u"BUCP"_s);
        ASSERT_NE(codice, nullptr) << c.nome;
        EXPECT_EQ(codice->box.top, 300 + 737 - 50) << c.nome;
    }
}

TEST(MappaDifettiDisegno, DefectTextsAndLegend)
{
    MappaCanvas canvas;
    // The first defect is 10 m long and has room for texts at both ends, the second is 1 m long
    // and has not. Its size "+" is printed as C.
    const DatiMappa d = mdPezza({mdRiga("X12", 10, 20, "M", 20, 30), mdRiga("BUC", 30, 31, "+", 20, 30)},
                              {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s});
    disegnaMappa(canvas, d, profili::ufficioOK());
    // Long enough for the end texts: start 670, end 1340 on 5150/100.
    const Item *inizio = mdTesto(canvas, u"X12M"_s);
    const Item *fine = mdTesto(canvas, u"12M"_s);
    ASSERT_TRUE(inizio && fine);
    // Here the scale is 51.5 per metre: 10 m lies at 515 and 20 m at 1030, counted from the band's
    // top at 2700. The label stands 30 to the right of the band's edge at 4600. The label at the
    // end drops the X, which is how the two are told apart.
    EXPECT_EQ(inizio->box.left, 4630);
    EXPECT_EQ(inizio->box.top, 2700 + 515 - 50);
    EXPECT_EQ(fine->box.top, 2700 + 1030 - 50);
    // 51.5 twips long: start texts only.
    EXPECT_NE(mdTesto(canvas, u"BUCC"_s), nullptr);
    EXPECT_EQ(mdTesto(canvas, u"31"_s), nullptr);
    const auto legenda = mdItems(canvas, u"legenda"_s);
    ASSERT_EQ(legenda.size(), 3u);
    // Five entries at two per line make three lines. The first starts at the band's foot, 7850,
    // and the others 500 higher.
    const int xs[] = {5020, 5170, 5320}, ys[] = {7850, 7350, 7350};
    const char *testi[] = {"Legenda: A; B; ", "C; D; ", "E; "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(legenda[i]->text, QString::fromLatin1(testi[i]));
        EXPECT_EQ(legenda[i]->angle, 900);
        EXPECT_EQ(legenda[i]->font.family, u"Tahoma"_s);
        EXPECT_EQ(legenda[i]->font.size, 7);
        EXPECT_EQ(legenda[i]->box.left, xs[i]);
        EXPECT_EQ(legenda[i]->box.bottom(), ys[i]);
    }
}

// Each map drawn once on the same piece: only where it differs from the
// station's "MAPPA".
TEST(MappaDifettiDisegno, VariantsDifferWhereTheyShould)
{
    // The second X12 begins at the metre where the first one ends and across the same positions,
    // which is what the reduced map treats as one defect going on. STF is a note on most maps and
    // a box on the reduced one.
    const std::vector<RigaMappa> righe = {mdRiga("X12", 10, 20, "P", 20, 30), mdRiga("X12", 20, 25, "P", 20, 30),
                                          mdRiga("STF", 30, 2)};
    DatiMappa d = mdPezza(righe, {u"BUC - hole"_s});
    // Language and size column are set away from Italian so that a map which ignores either of
    // them shows it in its texts.
    d.lingua = 3;
    d.colonnaTaglia = 2; // station in English
    struct Case {
        const ProfiloMappa *profilo;
        QStringList presenti, assenti;
        int lingua = 3;
    };
    // The station and office maps follow the language. The Italian, translated, reduced, MAPPAOK
    // and A4 maps keep the caption "Legenda: " even with language 3. The size column is followed
    // by the translated and reduced maps, which print L for P; the others shown here keep P. The
    // blank before the percent sign is also a difference between maps, so both spellings are
    // checked.
    const Case cases[] = {
        {&profili::stazione(),
         {u"Legende: BUC - hole; "_s, u"Artikel:"_s, u"Stuck N.:"_s, u"STF:2 %"_s, u"X12P"_s, u"12P"_s},
         {u"Legenda: BUC - hole; "_s}},
        {&profili::stazioneItaliana(),
         {u"Legenda: BUC - hole; "_s, u"Articolo:"_s, u"Pezza:"_s, u"STF:2%"_s, u"X12P"_s},
         {u"STF:2 %"_s, u"Artikel:"_s}},
        {&profili::stazioneTradotta(), {u"Legenda: BUC - hole; "_s, u"X12L"_s, u"12L"_s, u"STF:2%"_s}, {u"X12P"_s}},
        // The reduced map: no header, STF drawn as a defect, the X cut on the
        // start label, the second X12 continuing the first without texts.
        {&profili::stazioneRidotta(), {u"Legenda: BUC - hole; "_s, u"12L"_s, u"X12L"_s, u"STF"_s, u"150"_s},
         {u"Articolo:"_s, u"STF:2%"_s, u"STF:2 %"_s}},
        {&profili::stazioneOK(), {u"Legenda: BUC - hole; "_s, u"STF:2 %"_s}, {u"Articolo:"_s, u"Artikel:"_s}},
        {&profili::ufficio(),
         {u"Legende: BUC - hole; "_s, u"Artikel:"_s, u"Stuck N.:"_s, u"STF:2 %"_s, u"X12P"_s, u"12P"_s},
         {u"Legenda: BUC - hole; "_s}},
        {&profili::ufficio(), {u"L\u00e9gende: BUC - hole; "_s, u"Article:"_s, u"Piece N."_s}, {u"Legenda: BUC - hole; "_s}, 2},
        {&profili::ufficio(), {u"Legenda: BUC - hole; "_s, u"Articolo:"_s, u"Pezza:"_s}, {u"Article:"_s}, 0},
        {&profili::ufficioOK(), {u"Legenda: BUC - hole; "_s, u"STF:2 %"_s, u"X12P"_s}, {u"Articolo:"_s, u"Artikel:"_s}},
        {&profili::ufficioA4(), {u"Legenda: BUC - hole; "_s, u"STF:2 %"_s, u"X12P"_s}, {u"Articolo:"_s, u"Artikel:"_s}},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        // A copy per case, because the language changes from row to row while d is used again for
        // the detailed check of the reduced map.
        DatiMappa dl = d;
        dl.lingua = c.lingua;
        disegnaMappa(canvas, dl, *c.profilo);
        const std::string n = c.profilo->nome.toStdString();
        for (const QString &t : c.presenti)
            EXPECT_NE(mdTesto(canvas, t), nullptr) << n << " " << t.toStdString();
        for (const QString &t : c.assenti)
            EXPECT_EQ(mdTesto(canvas, t), nullptr) << n << " " << t.toStdString();
    }
    // The reduced map in detail.
    MappaCanvas canvas;
    disegnaMappa(canvas, d, profili::stazioneRidotta());
    // On this map the boxes and their hatch lines share one control name, so they are separated by
    // kind.
    const auto boxes = mdItems(canvas, u"difetto"_s);
    int rect = 0, tratti = 0;
    for (const Item *it : boxes) {
        if (it->kind == Item::Kind::Rect) {
            ++rect;
            EXPECT_FALSE(it->fill.isValid());
        } else {
            ++tratti;
        }
    }
    EXPECT_EQ(rect, 3); // the two X12 and the STF
    EXPECT_GT(tratti, 0);
    // Every hatch line lies inside the box it hatches.
    const Item *box = nullptr;
    // Relies on the drawing order: a box comes first and its hatch lines follow it. The most
    // recent rectangle is therefore the one that a line has to stay inside.
    for (const Item *it : boxes) {
        if (it->kind == Item::Kind::Rect) {
            box = it;
            continue;
        }
        ASSERT_NE(box, nullptr);
        // Both ends are tested against all four sides, because a slanting line may have a negative
        // extent and its stored corner need not be the top left one.
        for (const tz::draw::TwPoint pt : {tz::draw::TwPoint{it->box.left, it->box.top},
                                           tz::draw::TwPoint{it->box.right(), it->box.bottom()}}) {
            EXPECT_GE(pt.x, box->box.left);
            EXPECT_LE(pt.x, box->box.right());
            EXPECT_GE(pt.y, box->box.top);
            EXPECT_LE(pt.y, box->box.bottom());
        }
    }
    // On this map the label without the X belongs to the start and the one with the X to the end,
    // the reverse of the other maps. Counting "12L" therefore counts the started defects.
    int startLabels = 0;
    for (const Item *it : mdItems(canvas, u"codice"_s))
        startLabels += it->text == u"12L"_s;
    EXPECT_EQ(startLabels, 1); // the continuing X12 has no labels
    const Item *leg = mdItems(canvas, u"legenda"_s).at(0);
    EXPECT_EQ(leg->box.left, 3910);
    EXPECT_EQ(leg->box.bottom(), 7110);
    // Empty legend: the caption alone.
    MappaCanvas vuota;
    disegnaMappa(vuota, mdPezza(), profili::stazioneRidotta());
    EXPECT_NE(mdTesto(vuota, u"Legenda: "_s), nullptr);
}

TEST(MappaDifettiDisegno, ReducedMapMovesOrSilencesTheMarkAfterAnother)
{
    // 100 m on 7000 (ky 70) from the band's top at 100, the picture at (10, 10).
    struct Case {
        const char *nome;
        std::vector<RigaMappa> righe;
        int y1, y2;    // the second box along, on the page
        int etichette; // code labels of both marks (the first is too short for an end label)
    };
    // The first BUC ends at 10.5 * 70 = 735 and MAC begins at about 775, only 40 below, so it
    // moves to 835. Its own end, 777, would then lie above its start and is raised to 835; kind 1
    // adds 80 and ends at 915. The same code going on is not moved: 11 * 70 = 770 is kept and the
    // labels are left out. In the NOD case the first mark is drawn down to 780, yet the second
    // still starts at 700.
    const Case cases[] = {
        {"a different code 40 below is moved to 100 below, its end lifted to its start",
         {mdRiga("BUC", 10, 10.5, "P", 20, 30, 0), mdRiga("MAC", 11.07, 11.1, "P", 20, 30, 0)}, 110 + 835, 110 + 835,
         2},
        {"the same, kind 1: 80 long", {mdRiga("BUC", 10, 10.5, "P", 20, 30, 0), mdRiga("MAC", 11.07, 11.1, "P", 20, 30, 1)},
         110 + 835, 110 + 915, 2},
        {"same code from the end of the last mark: no texts",
         {mdRiga("BUC", 10, 11, "P", 20, 30, 0), mdRiga("BUC", 11, 12, "P", 20, 30, 0)}, 110 + 770, 110 + 840, 1},
        {"same code of kind 2 from the end of the last mark: no texts",
         {mdRiga("RIG", 10, 11, "M", 20, 30, 2), mdRiga("RIG", 11, 12, "M", 20, 30, 2)}, 110 + 770, 110 + 840, 1},
        {"same code of kind 1 from the end of the lengthened mark: no texts",
         {mdRiga("NOD", 10, 10, "P", 20, 30, 1), mdRiga("NOD", 10, 12, "P", 20, 30, 1)}, 110 + 700, 110 + 840, 1},
        {"a component mark at its metre, not down to its number",
         {mdRiga("BUC", 10, 10.5, "P", 20, 30, 0), mdRiga("COM", 20, 40, "", 20, 30, 0)}, 110 + 1400, 110 + 1400, 2},
    };
    for (const Case &c : cases) {
        MappaCanvas canvas;
        disegnaMappa(canvas, mdPezza(c.righe), profili::stazioneRidotta());
        std::vector<const Item *> boxes;
        // Hatch lines are left out, so that index 1 is really the second mark.
        for (const Item *it : mdItems(canvas, u"difetto"_s))
            if (it->kind == Item::Kind::Rect)
                boxes.push_back(it);
        ASSERT_EQ(boxes.size(), 2u) << c.nome;
        EXPECT_EQ(boxes[1]->box.top, c.y1) << c.nome;
        EXPECT_EQ(boxes[1]->box.bottom(), c.y2) << c.nome;
        EXPECT_EQ(int(mdItems(canvas, u"codice"_s).size()), c.etichette) << c.nome;
    }
}

TEST(MappaDifettiDisegno, LegendPastThePictureGoesOnAContinuationPage)
{
    QStringList voci;
    // Eight entries at two per line make four lines, one more than fits beside the band.
    for (int i = 1; i <= 8; ++i)
        voci << u"D%1"_s.arg(i);
    // The office map ends its own document: its fourth line goes on page 2.
    MappaCanvas ufficio;
    const MappaEsito e = disegnaMappa(ufficio, mdPezza({}, voci), profili::ufficio());
    ASSERT_EQ(ufficio.pages().size(), 2u);
    // Nothing is handed back, since this map has already printed the rest itself. A caller that
    // printed it again would produce it twice.
    EXPECT_TRUE(e.seguito.empty());
    EXPECT_EQ(mdItems(ufficio, u"legenda"_s).size(), 3u);
    const auto seguito = mdItems(ufficio, u"seguito"_s, 1);
    ASSERT_EQ(seguito.size(), 1u);
    EXPECT_EQ(seguito[0]->text, u"D7; D8; "_s);
    // Ended once, after the second page; ending it after the first would leave the continuation
    // outside the document.
    EXPECT_EQ(ufficio.documentiChiusi, 1);

    // MAPPAOK shares its page with the label: the line is handed back, and
    // the caller puts it on the continuation page after the label.
    MappaCanvas ok;
    const MappaEsito eok = disegnaMappa(ok, mdPezza({}, voci), profili::stazioneOK());
    ASSERT_EQ(ok.pages().size(), 1u);
    ASSERT_EQ(eok.seguito.size(), 1u);
    // The text comes back with the place where the fourth line would have stood, counting 150 per
    // line, so the caller needs no layout knowledge of its own.
    EXPECT_EQ(eok.seguito[0].testo, u"D7; D8; "_s);
    EXPECT_EQ(eok.seguito[0].inizio, (tz::draw::TwPoint{5470, 7350}));
    // This call opens the new page itself but does not end the document, which remains the
    // caller's task. It has to come after the label, because anything drawn later would land on
    // the continuation page.
    disegnaSeguitoMappa(ok, eok.seguito, profili::stazioneOK());
    ASSERT_EQ(ok.pages().size(), 2u);
    EXPECT_EQ(ok.documentiChiusi, 0);
}

TEST(MappaDifettiDisegno, GoldenA4Map)
{
    MappaCanvas canvas;
    // One row for each kind of mark: width readings at the top and in the middle, a point defect,
    // a kind 1 defect over the whole width, a thin kind 2 line and two notes. The note at 36 m
    // lies 110 below the defect's end at 35 m, so it keeps its own place.
    const DatiMappa d = mdPezza({mdRiga("ALT", 0, 149), mdRiga("BUC", 12.5, 12.5, "P", 20, 20),
                               mdRiga("X12", 20, 35, "G", 0, 0, 1), mdRiga("RAP", 36, 32), mdRiga("ALT", 50, 147),
                               mdRiga("RIG", 60, 61, "M", 30, 32, 2), mdRiga("SPA", 70, 1.5)},
                              {u"BUC - buco"_s, u"X12 - barratura"_s, u"RIG - rigatura"_s});
    const MappaEsito e = disegnaMappa(canvas, d, profili::ufficioA4());
    EXPECT_TRUE(e.seguito.empty());
    EXPECT_EQ(canvas.documentiChiusi, 0);
    // Compares the whole drawing with the stored text, so a shift of a single unit in position,
    // colour, font or order makes it fail. The stored file may only change together with an
    // intended change of the layout.
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, u"mappa_a4.txt"_s), mdDump(canvas)));
}

TEST(MappaDifettiDisegno, GoldenOfficeMapWithContinuationPage)
{
    MappaCanvas canvas;
    QStringList voci;
    // arg replaces both %1 marks with the same number. Nine entries make five lines, so two of
    // them go past the three that fit on the first page.
    for (int i = 1; i <= 9; ++i)
        voci << u"C%1 - difetto %1"_s.arg(i);
    // The note at 41 m lies only 67 below the defect at 40 m, less than the 100 that notes keep,
    // so the stored text also covers a note that has been moved.
    DatiMappa d = mdPezza({mdRiga("ALT", 30, 146), mdRiga("NOD", 40, 40, "P", 10, 10, 1), mdRiga("STS", 41, 2)}, voci);
    d.lingua = 2;
    disegnaMappa(canvas, d, profili::ufficio());
    EXPECT_EQ(canvas.documentiChiusi, 1);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, u"mappa_ufficio_seguito.txt"_s), mdDump(canvas)));
}

TEST(MappaDifettiDisegno, PaintsOnAPdfWithItsContinuationPage)
{
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"mappa.pdf"_s);
    QStringList voci;
    for (int i = 1; i <= 8; ++i)
        voci << u"D%1"_s.arg(i);
    {
        // Writer and canvas live in an inner block so that both are gone before the file is read;
        // the PDF is complete only once the writer has finished it.
        QPdfWriter pdf(path);
        // At 1440 dots per inch one device unit equals one twip, the unit the map is laid out in.
        pdf.setResolution(1440);
        tz::draw::PainterCanvas canvas(&pdf);
        EXPECT_TRUE(disegnaMappa(canvas, mdPezza({mdRiga("ALT", 10, 149), mdRiga("BUC", 20, 30, "G", 0, 0)}, voci),
                                 profili::ufficio())
                        .drawn());
        EXPECT_FALSE(canvas.isActive()); // the map ended the document
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // Each page of a PDF is an object of type Page, while the node that groups them is of type
    // Pages; the [^s] keeps that one out of the count. Reading the bytes as Latin-1 maps each to
    // one character, so binary parts do no harm to the search. The two matches are the map and its
    // continuation.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(u"/Type\\s*/Page[^s]"_s)), 2);
}
