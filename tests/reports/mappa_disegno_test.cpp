// The defect map of a piece: what is drawn where, checked on the items.
#include "reports/defects/mappadisegno.h"

#include <optional>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::mappa;
using namespace Qt::StringLiterals;
using Kind = draw::Item::Kind;

namespace {

// A 100 m piece 150 cm wide (ky = 1700 / 150), reference width 150.
PezzaMappa mappaPezza(double lung = 100, double alt = 150, double fit = 150, double dic = 0, int livello = 0,
                      const QString &lingua = u"1"_s)
{
    PezzaMappa p;
    p.altPezza = DbValue(alt);
    p.lungPezza = DbValue(lung);
    p.lungPezzaTesto = QString::number(lung);
    p.altFit = DbValue(fit);
    p.altDic = DbValue(dic);
    p.livelloAllerta = livello;
    p.lingua = lingua;
    return p;
}

DifettoMappa mappaRiga(const QString &codice, double da, double a, const QString &dim = u"M"_s, double orda = 0,
                       double ora = 0, const QString &gruppo = u"T"_s, const DbValue &retro = {})
{
    return {DbValue(codice), DbValue(gruppo), DbValue(da), DbValue(a), DbValue(dim), DbValue(orda), DbValue(ora),
            retro};
}

std::vector<const draw::Item *> mappaDi(const std::vector<draw::Item> &items, Kind k)
{
    std::vector<const draw::Item *> out;
    for (const auto &it : items)
        if (it.kind == k)
            out.push_back(&it);
    return out;
}

// The text items as "text@x,y" (y: where the text starts, reading upward).
QStringList mappaTesti(const std::vector<draw::Item> &items)
{
    QStringList out;
    for (const auto *it : mappaDi(items, Kind::Text))
        out << u"%1@%2,%3"_s.arg(it->text).arg(it->box.left).arg(it->box.bottom());
    return out;
}

QString mappaLinea(const draw::Item &it)
{
    return u"%1,%2-%3,%4 %5"_s.arg(it.box.left)
        .arg(it.box.top)
        .arg(it.box.right())
        .arg(it.box.bottom())
        .arg(it.color.red());
}

QStringList mappaLinee(const std::vector<draw::Item> &items)
{
    QStringList out;
    for (const auto *it : mappaDi(items, Kind::Line))
        out << mappaLinea(*it);
    return out;
}

// Defect boxes: the rectangles filled with the button face.
std::vector<const draw::Item *> mappaScatole(const std::vector<draw::Item> &items)
{
    std::vector<const draw::Item *> out;
    for (const auto *it : mappaDi(items, Kind::Rect))
        if (it->fill == QColor(240, 240, 240))
            out.push_back(it);
    return out;
}

TEST(MappaDisegno, PieceWithoutDefectsDrawsFrameLinesAndEndLabels)
{
    const auto m = disegnaMappa(mappaPezza(), {}, {});
    EXPECT_EQ(mappaLinee(m.fronte), (QStringList{u"0,420-10450,420 30"_s, u"0,420-0,2120 0"_s,
                                                  u"0,2120-10450,2120 0"_s, u"10450,420-10450,2120 0"_s}));
    EXPECT_EQ(mappaTesti(m.fronte), (QStringList{u"0 mt@-50,2581"_s, u"100@10300,2581"_s}));
    const auto testi = mappaDi(m.fronte, Kind::Text);
    EXPECT_FALSE(testi[0]->font.bold);
    EXPECT_TRUE(testi[1]->font.bold);
    EXPECT_EQ(testi[1]->angle, 900);
    EXPECT_EQ(testi[1]->font.family, u"Tahoma"_s);
    EXPECT_EQ(testi[1]->font.size, 7);
    EXPECT_TRUE(m.legenda.isEmpty());
    EXPECT_EQ(m.altezzaLegenda, 140);
    EXPECT_TRUE(m.retro.empty());
}

TEST(MappaDisegno, NoMapWithoutWidthOrLength)
{
    for (auto p : {mappaPezza(0, 150), mappaPezza(100, 0), mappaPezza(-5, 150)}) {
        const auto m = disegnaMappa(p, {mappaRiga(u"AB"_s, 1, 2)}, {});
        EXPECT_TRUE(m.fronte.empty());
        EXPECT_TRUE(m.legenda.isEmpty());
        EXPECT_TRUE(disegnaMappaFronteRetro(p, {}, {}).retro.empty());
    }
}

TEST(MappaDisegno, BackgroundAndBandByAlertLevel)
{
    struct Caso {
        int livello;
        int sfondo, fascia;
    } casi[] = {{0, 250, 250}, {1, 200, 209}, {2, 180, 180}, {3, 160, 160}};
    for (const auto &c : casi) {
        const auto m = disegnaMappa(mappaPezza(100, 150, 150, 0, c.livello), {}, {});
        const auto rett = mappaDi(m.fronte, Kind::Rect);
        ASSERT_EQ(rett.size(), 2u) << c.livello;
        EXPECT_EQ(rett[0]->box, (draw::TwRect{0, 0, 10529, 2600}));
        EXPECT_EQ(rett[0]->fill, QColor(c.sfondo, c.sfondo, c.sfondo)) << c.livello;
        EXPECT_EQ(rett[1]->box, (draw::TwRect{0, 300, 10450, 2600}));
        EXPECT_EQ(rett[1]->fill, QColor(c.fascia, c.fascia, c.fascia)) << c.livello;
    }
}

TEST(MappaDisegno, OutlineGreyBySizeLetterAndClosingLinesInLastColour)
{
    struct Caso {
        QString dim;
        int grigio;
    } casi[] = {{u"P"_s, 70}, {u" p "_s, 70}, {u"M"_s, 50}, {u"G"_s, 30}, {u"+"_s, 0}, {u""_s, 0}};
    for (const auto &c : casi) {
        // A note after the defect leaves the colour as the defect set it.
        const auto m = disegnaMappa(mappaPezza(), {mappaRiga(u"AB"_s, 10, 20, c.dim), mappaRiga(u"RAP"_s, 50, 7)}, {});
        const auto scatole = mappaScatole(m.fronte);
        ASSERT_EQ(scatole.size(), 1u);
        EXPECT_EQ(scatole[0]->color, QColor(c.grigio, c.grigio, c.grigio)) << c.dim.toStdString();
        const auto linee = mappaLinee(m.fronte);
        EXPECT_EQ(linee.mid(2), (QStringList{u"0,2120-10450,2120 %1"_s.arg(c.grigio),
                                              u"10450,420-10450,2120 %1"_s.arg(c.grigio)}))
            << c.dim.toStdString();
    }
}

TEST(MappaDisegno, SpecialMarksWriteTheirNotes)
{
    struct Caso {
        QString codice;
        QString nota; // "" : the width note, checked apart
        int y;
    } casi[] = {
        {u"RAP"_s, u"Rap:64"_s, 1850},   {u"STF"_s, u"STF: 64%"_s, 1850}, {u"STS"_s, u"STS: 64%"_s, 1850},
        {u"SPA"_s, u"SPA: 64%"_s, 1850}, {u"ALT"_s, u"<------------H:64------------>"_s, 2050},
        // Stored with the blank after it an importer leaves: still the measure.
        {u"STF "_s, u"STF: 64%"_s, 1850}, {u"ALT "_s, u"<------------H:64------------>"_s, 2050},
    };
    for (const auto &c : casi) {
        const auto m = disegnaMappa(mappaPezza(), {mappaRiga(c.codice, 40, 64)}, {});
        EXPECT_EQ(mappaTesti(m.fronte),
                  (QStringList{u"40@4080,2581"_s, u"%1@4080,%2"_s.arg(c.nota).arg(c.y), u"0 mt@-50,2581"_s,
                               u"100@10300,2581"_s}))
            << c.codice.toStdString();
        EXPECT_TRUE(mappaScatole(m.fronte).empty()) << c.codice.toStdString();
        EXPECT_TRUE(m.legenda.isEmpty()) << c.codice.toStdString();
    }
    // Compared exactly: a lower-case "rap" is an ordinary defect.
    EXPECT_EQ(mappaScatole(disegnaMappa(mappaPezza(), {mappaRiga(u"rap"_s, 40, 64)}, {}).fronte).size(), 1u);
}

TEST(MappaDisegno, WidthLineRunsThroughMeasurements)
{
    // 135 cm at 40 m on a 100 m piece with reference width 150.
    const auto m = disegnaMappa(mappaPezza(), {mappaRiga(u"ALT"_s, 40, 135)}, {});
    EXPECT_EQ(mappaLinee(m.fronte), (QStringList{u"0,420-10450,420 30"_s, u"0,420-0,2120 0"_s,
                                                  u"0,2120-4180,1950 30"_s, u"4180,1950-10450,1950 30"_s,
                                                  u"10450,420-10450,1950 30"_s}));
    // The width line follows the reference width, not the piece's own.
    const auto r = disegnaMappa(mappaPezza(100, 150, 200), {mappaRiga(u"ALT"_s, 50, 100)}, {});
    EXPECT_EQ(mappaLinee(r.fronte).at(2), u"0,2120-5225,1270 30"_s);
    // Without a reference width the piece's width stands for it.
    const auto s = disegnaMappa(mappaPezza(100, 100, 0), {mappaRiga(u"ALT"_s, 50, 50)}, {});
    EXPECT_EQ(mappaLinee(s.fronte).at(2), u"0,2120-5225,1270 30"_s);
}

// A row stored without its from-metre has no place along the piece: at
// metre 0 it would stand where nothing was found. No box, note, width
// point, label or legend entry is drawn for it; the rows around it are.
TEST(MappaDisegno, ARowWithoutItsFromMetreHasNoPlace)
{
    const QStringList soloFine{u"0 mt@-50,2581"_s, u"100@10300,2581"_s};
    const QStringList cornice{u"0,420-10450,420 30"_s, u"0,420-0,2120 0"_s, u"0,2120-10450,2120 0"_s,
                              u"10450,420-10450,2120 0"_s};
    for (const QString &codice : {u"AB"_s, u"RAP"_s, u"STF"_s, u"ALT"_s}) {
        DifettoMappa r = mappaRiga(codice, 0, 135, u"M"_s, 10, 20);
        r.daMetri = DbValue();
        const auto m = disegnaMappa(mappaPezza(), {r}, {});
        EXPECT_EQ(mappaTesti(m.fronte), soloFine) << codice.toStdString();
        EXPECT_EQ(mappaLinee(m.fronte), cornice) << codice.toStdString();
        EXPECT_TRUE(mappaScatole(m.fronte).empty()) << codice.toStdString();
        EXPECT_TRUE(m.legenda.isEmpty()) << codice.toStdString();
    }
    // Beside a defect that has its metres.
    DifettoMappa senza = mappaRiga(u"BU"_s, 0, 12);
    senza.daMetri = DbValue();
    const auto m = disegnaMappa(mappaPezza(), {senza, mappaRiga(u"AB"_s, 10, 20)}, {});
    EXPECT_EQ(mappaScatole(m.fronte).size(), 1u);
    EXPECT_EQ(m.legenda, u"Legenda:   AB - ;   "_s);
}

// A measure reading stored without its value is no width of 0 and no
// repeat or skew of nothing: it draws no point of the width line and no
// note, and the notes after it keep their places.
TEST(MappaDisegno, AReadingWithoutItsValueDrawsNothing)
{
    for (const QString &codice : {u"ALT"_s, u"RAP"_s, u"STS"_s, u"SPA"_s}) {
        DifettoMappa r = mappaRiga(codice, 40, 0);
        r.aMetri = DbValue();
        const auto m = disegnaMappa(mappaPezza(), {r, mappaRiga(u"RAP"_s, 40.5, 64)}, {});
        EXPECT_EQ(mappaTesti(m.fronte), (QStringList{u"40,5@4132,2581"_s, u"Rap:64@4132,1850"_s,
                                                     u"0 mt@-50,2581"_s, u"100@10300,2581"_s}))
            << codice.toStdString();
        EXPECT_EQ(mappaLinee(m.fronte), (QStringList{u"0,420-10450,420 30"_s, u"0,420-0,2120 0"_s,
                                                     u"0,2120-10450,2120 0"_s, u"10450,420-10450,2120 0"_s}))
            << codice.toStdString();
    }
}

TEST(MappaDisegno, NotesKeepTheirGap)
{
    struct Caso {
        const char *nome;
        std::vector<DifettoMappa> righe;
        QList<int> xNote; // x of the metre labels of the notes, in row order
    };
    const std::vector<Caso> casi = {
        {"same metre", {mappaRiga(u"RAP"_s, 10, 1), mappaRiga(u"STF"_s, 10, 1), mappaRiga(u"SPA"_s, 10, 1)},
         {945, 1065, 1185}},
        {"0.3 m apart", {mappaRiga(u"RAP"_s, 10, 1), mappaRiga(u"STS"_s, 10.3, 1)}, {945, 1065}},
        {"far apart", {mappaRiga(u"RAP"_s, 10, 1), mappaRiga(u"STS"_s, 20, 1)}, {945, 1990}},
        {"at metre 0 nothing shifts", {mappaRiga(u"RAP"_s, 0, 1), mappaRiga(u"STF"_s, 0, 1)}, {-100, -100}},
        {"the first row never shifts", {mappaRiga(u"STS"_s, 0.5, 1), mappaRiga(u"SPA"_s, 0.5, 1)}, {-48, 72}},
    };
    for (const auto &c : casi) {
        const auto m = disegnaMappa(mappaPezza(), c.righe, {});
        QList<int> xs;
        for (const auto *it : mappaDi(m.fronte, Kind::Text))
            if (it->box.bottom() == 1850)
                xs << it->box.left;
        EXPECT_EQ(xs, c.xNote) << c.nome;
    }
    // A note inside the defect drawn before it moves past that defect's end.
    const auto m = disegnaMappa(mappaPezza(), {mappaRiga(u"AB"_s, 10, 30), mappaRiga(u"RAP"_s, 20, 1)}, {});
    EXPECT_TRUE(mappaTesti(m.fronte).contains(u"Rap:1@3155,1850"_s));
}

TEST(MappaDisegno, BoxesByTypeWithTheirClamps)
{
    CatalogoDifetti cat;
    cat[u"TD0"_s].tipo = DbValue(0);
    cat[u"TD1"_s].tipo = DbValue(1);
    cat[u"TD2"_s].tipo = DbValue(2);
    struct Caso {
        const char *nome;
        PezzaMappa p;
        DifettoMappa r;
        draw::TwRect box;
    };
    const PezzaMappa p = mappaPezza();
    const auto senzaFine = [](const QString &codice) {
        DifettoMappa r = mappaRiga(codice, 10, 0);
        r.aMetri = DbValue();
        return r;
    };
    const auto senzaAttraverso = [](const QString &codice, std::optional<double> orda, std::optional<double> ora) {
        DifettoMappa r = mappaRiga(codice, 10, 20, u"M"_s);
        r.difOrda = orda ? DbValue(*orda) : DbValue();
        r.difOra = ora ? DbValue(*ora) : DbValue();
        return r;
    };
    const std::vector<Caso> casi = {
        {"type 0, 2 cm across: 30 deep", p, mappaRiga(u"D0"_s, 10, 20, u"M"_s, 0, 2), {1045, 420, 1045, 30}},
        {"type 0, whole width", p, mappaRiga(u"D0"_s, 10, 20, u"M"_s, 0, 0), {1045, 420, 1045, 1700}},
        {"type 0, nothing across from 10 cm", p, mappaRiga(u"D0"_s, 10, 20, u"M"_s, 10, 10), {1045, 533, 1045, 30}},
        {"type 0, 20 to 40 cm", p, mappaRiga(u"D0"_s, 10, 20, u"M"_s, 20, 40), {1045, 647, 1045, 226}},
        {"unknown code is type 0", p, mappaRiga(u"ZZ"_s, 10, 20, u"M"_s, 0, 2), {1045, 420, 1045, 30}},
        {"type 2, 10 cm from 0: a line at 50", p, mappaRiga(u"D2"_s, 10, 20, u"M"_s, 0, 10), {1045, 470, 1045, 1}},
        {"type 2, 10 cm from 20: a line", p, mappaRiga(u"D2"_s, 10, 20, u"M"_s, 20, 30), {1045, 647, 1045, 1}},
        {"type 2, whole width", p, mappaRiga(u"D2"_s, 10, 20, u"M"_s, 0, 0), {1045, 420, 1045, 1700}},
        {"type 2, 20 to 40 cm", p, mappaRiga(u"D2"_s, 10, 20, u"M"_s, 20, 40), {1045, 647, 1045, 226}},
        {"type 1, short: 80 more", p, mappaRiga(u"D1"_s, 10, 10.2, u"M"_s, 0, 0), {1045, 420, 101, 1700}},
        {"type 1, long enough", p, mappaRiga(u"D1"_s, 10, 20, u"M"_s, 0, 0), {1045, 420, 1045, 1700}},
        {"zero length", p, mappaRiga(u"D0"_s, 10, 10, u"M"_s, 0, 0), {1045, 420, 0, 1700}},
        // A to-metre never stored is no metre 0: the box stands at its
        // from-metre, not back to the start of the piece.
        {"to-metre never stored", p, senzaFine(u"D0"_s), {1045, 420, 0, 1700}},
        {"to-metre never stored, type 1: 80 more", p, senzaFine(u"D1"_s), {1045, 420, 80, 1700}},
        // A place across never stored is no place 0: the box stands at the
        // place the row holds, not reaching to the selvedge.
        {"across-to never stored", p, senzaAttraverso(u"D0"_s, 20, std::nullopt), {1045, 647, 1045, 30}},
        {"across-from never stored", p, senzaAttraverso(u"D0"_s, std::nullopt, 40), {1045, 873, 1045, 30}},
        {"across-to never stored, type 2: a line", p, senzaAttraverso(u"D2"_s, 20, std::nullopt),
         {1045, 647, 1045, 0}},
        {"neither place across stored: whole width", p, senzaAttraverso(u"D0"_s, std::nullopt, std::nullopt),
         {1045, 420, 1045, 1700}},
        {"to equal to ALTFIT: down to the piece's width", mappaPezza(100, 150, 140),
         mappaRiga(u"D0"_s, 10, 20, u"M"_s, 30, 140), {1045, 760, 1045, 1360}},
        {"to equal to ALTDIC", mappaPezza(100, 150, 0, 145), mappaRiga(u"D0"_s, 10, 20, u"M"_s, 30, 145),
         {1045, 760, 1045, 1360}},
        {"to below from", p, mappaRiga(u"D0"_s, 10, 20, u"M"_s, 40, 20), {1045, 647, 1045, 226}},
        {"beyond the length", p, mappaRiga(u"D0"_s, 90, 110, u"M"_s, 0, 0), {9405, 420, 2090, 1700}},
        {"before metre 0", p, mappaRiga(u"D0"_s, -10, 10, u"M"_s, 0, 0), {-1045, 420, 2090, 1700}},
        {"50 m piece: metre 25 in the middle", mappaPezza(50), mappaRiga(u"D0"_s, 25, 30, u"M"_s, 0, 0),
         {5225, 420, 1045, 1700}},
        {"5000 m piece: metre 2500 in the middle", mappaPezza(5000), mappaRiga(u"D0"_s, 2500, 3000, u"M"_s, 0, 0),
         {5225, 420, 1045, 1700}},
    };
    for (const auto &c : casi) {
        const auto m = disegnaMappa(c.p, {c.r}, cat);
        const auto scatole = mappaScatole(m.fronte);
        ASSERT_EQ(scatole.size(), 1u) << c.nome;
        EXPECT_EQ(scatole[0]->box, c.box) << c.nome;
    }
    // A start metre mistyped far past a short piece lies past the map's
    // end, never wrapped round into the middle of it.
    const auto mappaLontana = disegnaMappa(mappaPezza(1), {mappaRiga(u"D0"_s, 411002, 411003)}, cat);
    const auto lontano = mappaScatole(mappaLontana.fronte);
    ASSERT_EQ(lontano.size(), 1u);
    EXPECT_GT(lontano[0]->box.left, SuperficieMappa.width);
}

TEST(MappaDisegno, MetreAndCodeLabels)
{
    struct Caso {
        const char *nome;
        DifettoMappa r;
        QString lingua;
        QStringList testi;
    };
    const std::vector<Caso> casi = {
        {"long defect: labels at both ends", mappaRiga(u"AB"_s, 10, 20, u"M"_s), u"1"_s,
         {u"10@945,2581"_s, u"20@1990,2581"_s, u"ABM@1990,401"_s, u"ABM@945,401"_s}},
        {"120 twips or less: start only", mappaRiga(u"AB"_s, 10, 11, u"M"_s), u"1"_s,
         {u"10@945,2581"_s, u"ABM@945,401"_s}},
        {"size + reads C in the language", mappaRiga(u"AB"_s, 10, 11, u"+"_s), u"4"_s,
         {u"10@945,2581"_s, u"ABD@945,401"_s}},
        {"language 0: size as stored", mappaRiga(u"AB"_s, 10, 11, u" M "_s), u"0"_s,
         {u"10@945,2581"_s, u"ABM@945,401"_s}},
    };
    for (const auto &c : casi) {
        const auto m = disegnaMappa(mappaPezza(100, 150, 150, 0, 0, c.lingua), {c.r}, {});
        EXPECT_EQ(mappaTesti(m.fronte).mid(0, c.testi.size()), c.testi) << c.nome;
    }
}

TEST(MappaDisegno, LegendOnceForEachEntryInTheReportLanguage)
{
    CatalogoDifetti cat;
    cat[u"TAB"_s].descrizioni = {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s};
    cat[u"TCD"_s].descrizioni = {u"macchia"_s, u"stain"_s, u"tache"_s, u"Fleck"_s, u"mancha"_s};
    const std::vector<DifettoMappa> righe = {mappaRiga(u"CD"_s, 5, 6), mappaRiga(u"AB"_s, 10, 11),
                                             mappaRiga(u"ALT"_s, 12, 150), mappaRiga(u"AB"_s, 30, 31)};
    struct Caso {
        QString lingua;
        QString legenda;
        double altezza;
    } casi[] = {
        {u"1"_s, u"Legenda:   AB - buco;   CD - macchia;   "_s, 200},
        {u"2"_s, u"Legend:   AB - hole;   CD - stain;   "_s, 200},
        {u"4"_s, u"Legende:   AB - Loch;   CD - Fleck;   "_s, 200},
        {u"0"_s, u""_s, 140},
        {u"6"_s, u""_s, 140},
        {u""_s, u""_s, 140},
    };
    for (const auto &c : casi) {
        const auto m = disegnaMappa(mappaPezza(100, 150, 150, 0, 0, c.lingua), righe, cat);
        EXPECT_EQ(m.legenda, c.legenda) << c.lingua.toStdString();
        EXPECT_EQ(m.altezzaLegenda, c.altezza) << c.lingua.toStdString();
    }
    // Unknown codes: an entry with no description; seven entries: 350 twips.
    std::vector<DifettoMappa> sette;
    for (const char *c : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
        sette.push_back(mappaRiga(QString::fromLatin1(c), 1, 2));
    const auto m = disegnaMappa(mappaPezza(), sette, {});
    EXPECT_TRUE(m.legenda.contains(u"A1 - ;   A2 - ;   "_s)) << m.legenda.toStdString();
    EXPECT_EQ(m.altezzaLegenda, 350);
    // Codes longer than three characters share an entry when their start and
    // description agree.
    const auto lunghi = disegnaMappa(mappaPezza(), {mappaRiga(u"ABCD"_s, 1, 2), mappaRiga(u"ABCE"_s, 3, 4)}, {});
    EXPECT_EQ(lunghi.legenda.count(u"ABC - "_s), 1);
    // ... and two entries when their descriptions differ.
    CatalogoDifetti diversi;
    diversi[u"TABCD"_s].descrizioni[0] = u"buco"_s;
    diversi[u"TABCE"_s].descrizioni[0] = u"bruciatura"_s;
    EXPECT_EQ(disegnaMappa(mappaPezza(), {mappaRiga(u"ABCE"_s, 1, 2), mappaRiga(u"ABCD"_s, 3, 4),
                                          mappaRiga(u"ABCE"_s, 5, 6)},
                           diversi)
                  .legenda,
              u"Legenda:   ABC - bruciatura;   ABC - buco;   "_s);
    // A defect whose code only begins like a measure record is drawn as a
    // defect, but its entry reads like the record's and goes, unless it
    // sorts first.
    const struct {
        std::vector<DifettoMappa> righe;
        QString legenda;
    } misure[] = {
        {{mappaRiga(u"AB"_s, 1, 2), mappaRiga(u"STFX"_s, 3, 4)}, u"Legenda:   AB - ;   "_s},
        {{mappaRiga(u"STFX"_s, 1, 2), mappaRiga(u"XY"_s, 3, 4)}, u"Legenda:   STF - ;   XY - ;   "_s},
        {{mappaRiga(u"STFX"_s, 1, 2)}, u"Legenda:   STF - ;   "_s},
    };
    for (const auto &c : misure) {
        const auto m = disegnaMappa(mappaPezza(), c.righe, {});
        EXPECT_EQ(mappaScatole(m.fronte).size(), c.righe.size());
        EXPECT_EQ(m.legenda, c.legenda);
    }
}

TEST(MappaDisegno, FaceAndBackMapsShareOneLegend)
{
    CatalogoDifetti cat;
    cat[u"TAB"_s].descrizioni[0] = u"buco"_s;
    cat[u"TCD"_s].descrizioni[0] = u"macchia"_s;
    const DbValue R(u"R"_s);
    const std::vector<DifettoMappa> righe = {
        mappaRiga(u"AB"_s, 10, 20, u"P"_s, 0, 0, u"T"_s, {}),
        mappaRiga(u"CD"_s, 30, 40, u"G"_s, 0, 0, u"T"_s, R),
        mappaRiga(u"AB"_s, 50, 60, u"M"_s, 0, 0, u"T"_s, DbValue(u"X"_s)),
        mappaRiga(u"AB"_s, 70, 80, u"M"_s, 0, 0, u"T"_s, R),
    };
    const auto m = disegnaMappaFronteRetro(mappaPezza(), righe, cat);
    const auto fronte = mappaScatole(m.fronte), retro = mappaScatole(m.retro);
    ASSERT_EQ(fronte.size(), 2u);
    ASSERT_EQ(retro.size(), 2u);
    EXPECT_EQ(fronte[1]->box.left, 5225); // any mark but "R" is the face
    EXPECT_EQ(retro[0]->box.left, 3135);
    // The back map's left edge takes the colour the face map ended with.
    EXPECT_EQ(mappaLinee(m.retro).at(1), u"0,420-0,2120 50"_s);
    EXPECT_EQ(m.legenda, u"Legenda:   AB - buco;   CD - macchia;   "_s);
    EXPECT_EQ(m.altezzaLegenda, 200);

    // No back defects: an empty back map drawn in the face map's last colour.
    const auto soloFronte = disegnaMappaFronteRetro(mappaPezza(), {righe[2]}, cat);
    EXPECT_TRUE(mappaScatole(soloFronte.retro).empty());
    EXPECT_EQ(mappaLinee(soloFronte.retro), (QStringList{u"0,420-10450,420 30"_s, u"0,420-0,2120 50"_s,
                                                          u"0,2120-10450,2120 50"_s, u"10450,420-10450,2120 50"_s}));
    // A face map without boxes leaves black.
    const auto soloRetro = disegnaMappaFronteRetro(mappaPezza(), {righe[1]}, cat);
    EXPECT_TRUE(mappaScatole(soloRetro.fronte).empty());
    EXPECT_EQ(mappaLinee(soloRetro.retro).at(1), u"0,420-0,2120 0"_s);
    EXPECT_EQ(soloRetro.legenda, u"Legenda:   CD - macchia;   "_s);
}

} // namespace
