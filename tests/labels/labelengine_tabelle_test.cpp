// The label engine's defect tables and their overflow pages, the map, care
// symbols, logos, hooks, and the values a layout may not hold.
#include "labels/labelenginetest.h"
#include "quality/rigadifetto.h"

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;
using labelenginetest::lblMapKeys;
using labelenginetest::lblTableKeys;
using labelenginetest::lblTestData;
using labelenginetest::LblTestLayout;
using labelenginetest::lblTestRow;
using labelenginetest::LblTestRun;
using labelenginetest::lblTestSection;

TEST(LabelEngine, TableHeadingsAndRows)
{
    QStringList keys = lblTableKeys();
    keys << u"DescDif=SI+"_s << u"RapAlt=SI"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"017P"_s, u"12,5"_s, u"12,5"_s, {}, {}, u"0,5"_s),
                      lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s),
                      lblTestRow(u"RAP"_s, u"20"_s, u"3,5"_s), lblTestRow(u"XYZG"_s, u"30"_s, u"31"_s)};
    LblTestRun r(l.section(2), d);
    const QStringList t = r.texts(u"tabella"_s);
    EXPECT_EQ(t.mid(0, 3), (QStringList{u"100,5000:Difetto"_s, u"2000,5000:      Da"_s, u"3000,5000:        "_s}));
    EXPECT_TRUE(t.contains(u"5500,5000:nifico"_s));
    // Row 1: the numeric code right-aligned; back side keeps its R.
    EXPECT_TRUE(t.contains(u"100,5200: 17 - diciassette"_s)) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"2000,5200:   12,50"_s));
    EXPECT_TRUE(t.contains(u"6000,5200:1"_s));
    EXPECT_TRUE(t.contains(u"100,5400:R 17 - diciassette"_s));
    EXPECT_TRUE(t.contains(u"2000,5400:R  12,50"_s));
    // The RAP row: its kind, its value as allowance, no size; the points
    // of its last letter, P.
    EXPECT_TRUE(t.contains(u"100,5600:RAP"_s)) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"5500,5600:  3,5"_s)) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains(u"5000,5600:T"_s));
    EXPECT_TRUE(t.contains(u"6000,5600:1"_s));
    // A code missing from the table: an empty description, never "  0".
    for (const QString &s : t)
        EXPECT_FALSE(s.startsWith(u"100,5800:"_s)) << s.toStdString();
    for (const QString &s : t)
        EXPECT_FALSE(s.contains(u"  0 - "_s)) << s.toStdString();
}

// One row of the station's defect table, cell by cell: the layout's extra
// keys, the language, the unit and the norm's allowance of the row, and
// what the cell at a column's X holds ("" nothing drawn there).
TEST(LabelEngine, TableRowCells)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString row;
        int column; // the column's X; the second column's plus TabCol 7000
        const char *cell;
        int lingua = 0;
        bool yarde = false;
        double bonifico = 0;
    };
    const QString f017 = lblTestRow(u"017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s);
    const QString r017 = lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s);
    const QString rap = lblTestRow(u"RAP"_s, u"20"_s, u"3,5"_s);
    // Rows as the station's loader writes a stored defect: the allowance
    // in its own column after the positions across, blank when none was
    // stored.
    auto caricata = [](const QString &bonifico, std::optional<Amount> daOrdito, std::optional<Amount> aOrdito) {
        return rigaDelDifetto({u"BUC"_s, u"P"_s, {}, Amount(10), Amount(12), daOrdito, aOrdito, bonifico},
                              ProfiloCaricaDifetti{FacciaDifetti::Tutte, true})
            .value();
    };
    // A component mark as the station stores and reloads it: code COM, no
    // size, its number (7) where a defect keeps its to-metres.
    const QString componente = rigaDelDifetto({u"COM"_s, QString(), {}, Amount(35), Amount(7), {}, {}, {}},
                                              ProfiloCaricaDifetti{FacciaDifetti::Tutte, true})
                                   .value();
    const QStringList plus{u"DescDif=SI+"_s}, plusPlus{u"DescDif=SI++"_s};
    const QStringList colonna{u"MaxDifCol=0"_s, u"TabCol=7000"_s};
    const std::vector<Case> cases = {
        {"from", {}, f017, 2000, "   12,50"},
        {"back side from", {}, r017, 2000, "R  12,50"},
        {"from in yards", {}, lblTestRow(u"BUCP"_s, u"100"_s, u"100"_s), 2000, "  109,41", 0, true},
        {"to in yards", {}, lblTestRow(u"BUCP"_s, u"10"_s, u"12"_s), 3000, "   13,13", 0, true},
        // 1 m gives 1,09 yd and 2 m 2,19: the length is the metres'
        // difference converted, not 1,10.
        {"length in yards", {}, lblTestRow(u"BUCP"_s, u"1"_s, u"2"_s), 4000, "    1,09", 0, true},
        {"length in metres", {}, lblTestRow(u"BUCP"_s, u"10"_s, u"12"_s), 4000, "    2,00"},
        {"a from wider than its column", {}, lblTestRow(u"BUCP"_s, u"123456,78"_s, u"123457"_s), 2000,
         "23456,78"},
        {"whole allowance, half down", {u"BonNoDec=S"_s}, f017, 5500, "     2", 0, false, 2.5},
        {"whole allowance, half up", {u"BonNoDec=S"_s}, f017, 5500, "     4", 0, false, 3.5},
        {"stored allowance", {}, f017, 5500, "    0,5"},
        {"stored allowance of a loaded row", {}, caricata(u"0,5"_s, Amount(20), Amount(150)), 5500, "    0,5"},
        {"no stored allowance, not the position across", {}, caricata({}, Amount(20), Amount(150)), 5500,
         "       "},
        {"no stored allowance, not the to-metres", {}, caricata({}, {}, {}), 5500, "       "},
        {"SI+ Italian", plus, f017, 100, " 17 - diciassette"},
        {"SI+ French", plus, f017, 100, "017 - dix-sept", 2},
        {"SI++ Italian", plusPlus, f017, 100, " 17P - diciassette"},
        {"SI++ second column", plusPlus + colonna, f017, 7100, "017"},
        {"SI+ back side", plus, r017, 100, "R 17 - diciassette"},
        // A numeric code of four digits keeps them all: its last three
        // would name another defect.
        {"SI+ a code of four digits", plus, lblTestRow(u"1017P"_s, u"1"_s, u"2"_s), 100, "1017 - millediciassette"},
        {"SI+ a code that is no number", plus, lblTestRow(u"BUCP"_s, u"1"_s, u"2"_s), 100, "BUC - buco"},
        {"SI+ English on the Italian description", plus, lblTestRow(u"ZZ9P"_s, u"1"_s, u"2"_s), 100,
         "ZZ9 - zeta", 1},
        {"SI unknown code", {u"DescDif=SI"_s}, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"SI+ unknown code", plus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"SI++ unknown code", plusPlus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"unknown code's size", plusPlus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 5000, "P"},
        {"a measure row without RapAlt", plus, rap, 100, ""},
        {"RAP kind", plus + QStringList{u"RapAlt=SI"_s}, rap, 100, "RAP"},
        {"RAP size", plus + QStringList{u"RapAlt=SI"_s}, rap, 5000, ""},
        {"RAP measured value", plus + QStringList{u"RapAlt=SI"_s}, rap, 5500, "  3,5"},
        // A measured value wider than its five characters prints whole: cut
        // to its last five, a width of 150,25 would read 50,25.
        {"a width reading's value wider than its column", plus + QStringList{u"RapAlt=SI"_s},
         lblTestRow(u"ALT"_s, u"60"_s, u"150,25"_s), 5500, "150,25"},
        {"a ratio wider than its column", plus + QStringList{u"RapAlt=SI"_s}, lblTestRow(u"RAP"_s, u"20"_s, u"12,345"_s),
         5500, "12,345"},
        {"RAP points by its last letter", plus + QStringList{u"RapAlt=SI"_s}, rap, 6000, "1"},
        // A measure's to-column holds its value, not a metre: no length
        // is worked out of it.
        {"RAP has no length", plus + QStringList{u"RapAlt=SI"_s}, rap, 4000, ""},
        {"a width reading has no length", plus + QStringList{u"RapAlt=SI"_s}, lblTestRow(u"ALT"_s, u"60"_s, u"140"_s),
         4000, ""},
        // Only metres turn into yards: the width it measured stays as read.
        {"a width reading's value in yards", plus + QStringList{u"RapAlt=SI"_s},
         lblTestRow(u"ALT"_s, u"60"_s, u"140"_s), 3000, "  140,00", 0, true},
        {"a width reading's metre in yards", plus + QStringList{u"RapAlt=SI"_s},
         lblTestRow(u"ALT"_s, u"100"_s, u"140"_s), 2000, "  109,41", 0, true},
        {"points of a G", {}, lblTestRow(u"BUCG"_s, u"1"_s, u"2"_s), 6000, "3"},
        // A component mark's number is no metre and its M no size: it
        // shows where it was marked, and no to-metres 7, length -28 or
        // points of a size.
        {"a component mark's metre", {}, componente, 2000, "   35,00"},
        // Its head is its code, with no size letter to leave out.
        {"a component mark's code", {}, componente, 100, "COM"},
        {"a component mark has no to-metres", {}, componente, 3000, ""},
        {"a component mark has no length", {}, componente, 4000, ""},
        {"a component mark has no size", {}, componente, 5000, ""},
        {"a component mark has no points", {}, componente, 6000, ""},
        {"SI looks a width reading up by AL", {u"DescDif=SI"_s, u"RapAlt=SI"_s}, lblTestRow(u"ALT"_s, u"5"_s, u"148"_s),
         100, "altezza"},
        {"a from column at 0 is left out", {u"DifDaXX=0"_s}, f017, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A key of the case takes the place of the table's own.
        QStringList keys = lblTableKeys();
        for (const QString &k : c.keys)
            keys.removeIf([&](const QString &t) { return t.section(u'=', 0, 0) == k.section(u'=', 0, 0); });
        LblTestLayout l(lblTestSection(2, keys + c.keys));
        LabelData d = lblTestData();
        d.tabellaDifetti.insert(u"ZZ9"_s, {u"zeta"_s, u" "_s, QString(), QString()});
        d.tabellaDifetti.insert(u"1017"_s, {u"millediciassette"_s});
        d.righeDifetti = {c.row};
        d.lingua = c.lingua;
        d.yarde = c.yarde;
        d.bonificiRiga = {Amount::fromDouble(c.bonifico).value()};
        LblTestRun r(l.section(2), d);
        const QString at = u"%1,5200:"_s.arg(c.column);
        QStringList cells;
        for (const QString &t : r.texts(QString()))
            if (t.startsWith(at))
                cells << t.mid(at.size());
        EXPECT_EQ(cells, QString::fromLatin1(c.cell).isEmpty() ? QStringList{} : QStringList{
            QString::fromLatin1(c.cell)}) << cells.join(u'|').toStdString();
    }
}

// The defect descriptions by the label's language index, in the table and
// on the map: -1 and 0 Italian, 1 to 4 the translations (4 Spanish,
// KQ08_S); the table falls back to Italian on a blank translation, the map
// prints the blank; an index beyond the languages prints no description,
// and the office's map stops at German.
TEST(LabelEngine, DescriptionsByLanguageIndex)
{
    QStringList keys = lblTableKeys() + QStringList{u"DescDif=SI+"_s, u"MappaDif=SI"_s, u"MappaX1=7000"_s,
                                                    u"MappaY1=1000"_s, u"MappaX2=9000"_s, u"MappaY2=4000"_s,
                                                    u"MappaSca=100"_s, u"MappScMin=150"_s, u"MappaStGr=SI"_s};
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}},
                        {u"MAC"_s, {u"macchia"_s, u" "_s, QString(), QString(), QString()}}};
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"10"_s, u"10"_s), lblTestRow(u"MACG"_s, u"60"_s, u"60"_s)};
    struct Case {
        int lingua;
        const char *tabBuc, *tabMac; // table cells; "" none
        const char *mapBuc, *mapMac; // station's map
        const char *ufficioBuc;      // office's map
    };
    const Case cases[] = {
        {-1, "BUC - buco", "MAC - macchia", "buco (P)", "macchia (G)", "buco (P)"},
        {0, "BUC - buco", "MAC - macchia", "buco (P)", "macchia (G)", "buco (P)"},
        {1, "BUC - hole", "MAC - macchia", "hole (P)", "  (G)", "hole (P)"},
        {2, "BUC - trou", "MAC - macchia", "trou (P)", " (G)", "trou (P)"},
        {3, "BUC - Loch", "MAC - macchia", "Loch (P)", " (G)", "Loch (P)"},
        {4, "BUC - agujero", "MAC - macchia", "agujero (P)", " (G)", ""},
        {5, "", "", "", "", ""},
    };
    auto at = [](const QStringList &texts, const QString &where) {
        for (const QString &t : texts)
            if (t.startsWith(where))
                return t.mid(where.size());
        return QString();
    };
    for (const Case &c : cases) {
        d.lingua = c.lingua;
        const LblTestRun r(l.section(2), d);
        const QStringList tab = r.texts(u"tabella"_s), map = r.texts(u"mappa"_s);
        EXPECT_EQ(at(tab, u"100,5200:"_s), QString::fromUtf8(c.tabBuc)) << c.lingua;
        EXPECT_EQ(at(tab, u"100,5400:"_s), QString::fromUtf8(c.tabMac)) << c.lingua;
        EXPECT_EQ(at(map, u"7100,1300:"_s), QString::fromUtf8(c.mapBuc)) << c.lingua;
        EXPECT_EQ(at(map, u"7100,2800:"_s), QString::fromUtf8(c.mapMac)) << c.lingua << map.join(u'|').toStdString();
        const LblTestRun ufficio(l.section(2), d, 0, 0, LabelEngine(EngineProfile::office()));
        EXPECT_EQ(at(ufficio.texts(u"mappa"_s), u"7100,1300:"_s), QString::fromUtf8(c.ufficioBuc)) << c.lingua;
    }
}

TEST(LabelEngine, OverflowPagesStartOnTheSecondSlotAndTheBlockBreakKeepsTheSlots)
{
    // 10 rows on the label, 5 slots per overflow page, 22 rows: 11-14 in
    // slots 2-5, then 15-19 and 20-22 from slot 1.
    QStringList keys = lblTableKeys();
    keys << u"NumMaxDif=10"_s << u"NumMaxDifC=5"_s << u"LegY=9000"_s << u"LegFon=Times New Roman"_s
         << u"LegDim=14"_s << u"LegInt=100"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    for (int i = 1; i <= 22; ++i)
        d.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    d.legenda = {u"BUC - buco"_s};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 4u);
    auto fromColumn = [&](int page) {
        QStringList out;
        for (const Item &it : r.pages()[size_t(page)].items)
            if (it.kind == Item::Kind::Text && it.box.left == 2000) {
                out << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
                EXPECT_EQ(it.font.family, u"Times New Roman"_s) << "the overflow rows keep the legend's font";
            }
        return out;
    };
    EXPECT_EQ(fromColumn(1), (QStringList{u"11,00@400"_s, u"12,00@600"_s, u"13,00@800"_s, u"14,00@1000"_s}));
    EXPECT_EQ(fromColumn(2).value(0), u"15,00@200"_s);
    EXPECT_EQ(fromColumn(2).size(), 5);
    EXPECT_EQ(fromColumn(3), (QStringList{u"20,00@200"_s, u"21,00@400"_s, u"22,00@600"_s}));

    // A break every 4 rows of the block begins a page; the rows keep the
    // slots their place in the list gives them.
    QStringList keys2 = lblTableKeys();
    keys2 << u"NumMaxDif=2"_s << u"NumMaxDifBis=4"_s;
    LblTestLayout l2(lblTestSection(2, keys2));
    LabelData d2 = lblTestData();
    for (int i = 1; i <= 9; ++i)
        d2.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    LblTestRun r2(l2.section(2), d2);
    ASSERT_EQ(r2.pages().size(), 3u);
    QStringList p2, p3;
    for (const Item &it : r2.pages()[1].items)
        if (it.box.left == 2000)
            p2 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    for (const Item &it : r2.pages()[2].items)
        if (it.box.left == 2000)
            p3 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    EXPECT_EQ(p2, (QStringList{u"3,00@400"_s, u"4,00@600"_s, u"5,00@800"_s}));
    EXPECT_EQ(p3.value(0), u"6,00@1000"_s);

    // The office's label starts its lines again after that break.
    LblTestRun r3(l2.section(2), d2, 0, 0, LabelEngine(EngineProfile::office()));
    ASSERT_EQ(r3.pages().size(), 3u);
    QStringList o3;
    for (const Item &it : r3.pages()[2].items)
        if (it.box.left == 2000)
            o3 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    EXPECT_EQ(o3, (QStringList{u"6,00@200"_s, u"7,00@400"_s, u"8,00@600"_s, u"9,00@800"_s}));
}

// The rows of an overflow page, page by page: a measure row left out keeps
// its slot empty and, where it was due to begin a page, the next row begins
// it in slot 1 with the slots after it counted from the list; the back-side
// mark, the description under "SI++" and the points as overflow rows show
// them.
TEST(LabelEngine, OverflowRowsByTheirPlaceInTheList)
{
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows;         // after NumMaxDif = 2 rows on the label
        int column;               // the column's X
        QList<QStringList> pages; // the cells at that X, overflow page by page
    };
    const QString buc = lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s);
    const QString rap = lblTestRow(u"RAP"_s, u"5"_s, u"3,5"_s);
    auto bucA = [](int m) { return lblTestRow(u"BUCP"_s, QString::number(m), QString::number(m)); };
    const std::vector<Case> cases = {
        {"a measure row due to begin a page",
         {u"NumMaxDifC=3"_s},
         {bucA(3), bucA(4), rap, bucA(6), bucA(7)},
         2000,
         {{u"3,00@400"_s, u"4,00@600"_s}, {u"6,00@200"_s, u"7,00@600"_s}}},
        {"a measure row printed under RapAlt",
         {u"NumMaxDifC=3"_s, u"RapAlt=SI"_s},
         {bucA(3), bucA(4), rap, bucA(6), bucA(7)},
         2000,
         {{u"3,00@400"_s, u"4,00@600"_s}, {u"5,00@200"_s, u"6,00@400"_s, u"7,00@600"_s}}},
        {"back side from", {}, {lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s)}, 2000, {{u"R    12,50@400"_s}}},
        {"SI++ is the code without its size", {u"DescDif=SI++"_s}, {lblTestRow(u"017P"_s, u"1"_s, u"2"_s)}, 100,
         {{u"017@400"_s}}},
        {"SI+ in every language the code as written", {u"DescDif=SI+"_s}, {lblTestRow(u"017P"_s, u"1"_s, u"2"_s)},
         100, {{u"017 - diciassette@400"_s}}},
        {"no points", {}, {buc}, 6000, {{}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList keys = lblTableKeys();
        keys << u"NumMaxDif=2"_s << c.keys;
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        d.righeDifetti = QStringList{buc, buc} + c.rows;
        LblTestRun r(l.section(2), d);
        ASSERT_EQ(r.pages().size(), size_t(c.pages.size() + 1));
        for (qsizetype p = 0; p < c.pages.size(); ++p) {
            QStringList cells;
            for (const Item &it : r.pages()[size_t(p + 1)].items)
                if (it.kind == Item::Kind::Text && it.box.left == c.column)
                    cells << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
            EXPECT_EQ(cells, c.pages[p]) << "page " << p + 2;
        }
    }
}

// Measure rows among the label's first rows use up their place in the
// block but no line: the next defect takes the next line, and the rows past
// the block go on the overflow page.
TEST(LabelEngine, MeasureRowsOfTheFirstBlockTakeNoLine)
{
    QStringList keys = lblTableKeys();
    keys << u"NumMaxDif=4"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s), lblTestRow(u"RAP"_s, u"2"_s, u"3,5"_s),
                      lblTestRow(u"ALT"_s, u"3"_s, u"148"_s), lblTestRow(u"BUCP"_s, u"4"_s, u"4"_s),
                      lblTestRow(u"BUCP"_s, u"5"_s, u"5"_s),  lblTestRow(u"BUCP"_s, u"6"_s, u"6"_s)};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 2u);
    auto fromColumn = [&](size_t page) {
        QStringList out;
        for (const Item &it : r.pages()[page].items)
            if (it.kind == Item::Kind::Text && it.box.left == 2000 && it.text.trimmed() != u"Da")
                out << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
        return out;
    };
    EXPECT_EQ(fromColumn(0), (QStringList{u"1,00@5200"_s, u"4,00@5400"_s}));
    EXPECT_EQ(fromColumn(1), (QStringList{u"5,00@400"_s, u"6,00@600"_s}));
}

TEST(LabelEngine, SecondColumnOnTheSamePage)
{
    QStringList keys = lblTableKeys();
    keys << u"MaxDifCol=10"_s << u"NumMaxDif=5"_s << u"TabCol=7000"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    for (int i = 1; i <= 15; ++i)
        d.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 1u);
    const QStringList col2 = r.texts(u"tabella-colonna2"_s);
    EXPECT_TRUE(col2.contains(u"9000,5200:   11,00"_s)) << col2.join(u'|').toStdString();
    EXPECT_TRUE(col2.contains(u"9000,6000:   15,00"_s));
}

TEST(LabelEngine, MapBandsLabelsAndItsContinuation)
{
    QStringList keys = lblMapKeys();
    keys << u"LungPagMap=1700"_s << u"MappaDivDL=0"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.campi[11] = u"100"_s;
    d.campi[55] = u"140"_s;
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"10"_s, u"10"_s), lblTestRow(u"RBUCP"_s, u"10,5"_s, u"12,5"_s),
                      lblTestRow(u"ALT"_s, u"12"_s, u"150"_s), lblTestRow(u"MACG"_s, u"50"_s, u"51"_s, u"70"_s,
                                                                          u"140"_s),
                      lblTestRow(u"BUCM"_s, u"60"_s, u"60"_s)};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 2u) << "rows beyond the page length go to the continuation page";
    const QStringList map = r.texts(u"mappa"_s);
    EXPECT_TRUE(map.contains(u"3100,1000:0"_s));
    EXPECT_TRUE(map.contains(u"3100,6000:100"_s));
    EXPECT_TRUE(map.contains(u"3100,1500:10 "_s)) << map.join(u'|').toStdString();
    EXPECT_TRUE(map.contains(u"1100,1500:buco (P)"_s));
    // Pushed down to 150 twips below the first; back side marked R.
    EXPECT_TRUE(map.contains(u"3100,1650:10,5 R"_s));
    EXPECT_TRUE(map.contains(u"1100,1650:buco (P - 2)"_s));
    EXPECT_TRUE(map.contains(u"1100,1800:H150"_s));
    // The frame: width 125 reads 12; a point defect: one line across.
    const QStringList cont = r.texts(u"mappa-seguito"_s, 1);
    EXPECT_EQ(cont, (QStringList{u"3100,150:50"_s, u"1100,150:macchia (G - 1)"_s, u"3100,300:60"_s,
                                 u"1100,300:buco (M)"_s}));
    int strokes = 0;
    for (const Item &it : r.pages()[1].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa-seguito") {
            ++strokes;
            if (strokes == 1) {
                EXPECT_EQ(it.box, (draw::TwRect{2000, 150, 1000, 0})) << "across 70..140 of 140";
            }
        }
    EXPECT_EQ(strokes, 2);
    // The band of the first defect, MappaDivDL 0 read as 1: one line at its metre.
    int band = 0;
    for (const Item &it : r.pages()[0].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box.top == 1500 && it.box.height == 0)
            ++band;
    EXPECT_EQ(band, 1);
    // The second defect's band, 10,5 to 12,5 m, moves down with its label:
    // from 1525 to 1650, one line a twip from 1650 to 1750, none in its
    // true place.
    int spostata = 0, alSuoPosto = 0;
    for (const Item &it : r.pages()[0].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box.height == 0) {
            spostata += it.box.top >= 1650 && it.box.top <= 1750;
            alSuoPosto += it.box.top >= 1525 && it.box.top < 1650;
        }
    EXPECT_EQ(spostata, 101);
    EXPECT_EQ(alSuoPosto, 0);

    // MappaNumer "sx": the start metres on the left, the back-side mark first.
    keys << u"MappaNumer=sx"_s << u"MappaIntSx=400"_s;
    LblTestLayout sx(lblTestSection(2, keys));
    LblTestRun rs(sx.section(2), d);
    const QStringList sinistra = rs.texts(u"mappa"_s);
    EXPECT_TRUE(sinistra.contains(u"600,1500:10"_s)) << sinistra.join(u'|').toStdString();
    EXPECT_TRUE(sinistra.contains(u"600,1650:R 10,5"_s)) << sinistra.join(u'|').toStdString();

    // A width reading on the continuation page stands at its metre on the
    // map's scale, 70 of 100 m; without a declared width the profile has no
    // point there, but the reading is still written.
    d.righeDifetti << lblTestRow(u"ALT"_s, u"70"_s, u"150"_s);
    for (const char *dichiarata : {"150", ""}) {
        SCOPED_TRACE(dichiarata);
        d.campi[18] = QString::fromLatin1(dichiarata);
        LblTestRun ra(l.section(2), d);
        const QStringList seguito = ra.texts(u"mappa-seguito"_s, 1);
        EXPECT_TRUE(seguito.contains(u"1100,4500:H150"_s)) << seguito.join(u'|').toStdString();
        EXPECT_TRUE(seguito.contains(u"3100,450:70"_s)) << seguito.join(u'|').toStdString();
        int profilo = 0;
        for (const Item &it : ra.pages()[1].items)
            profilo += it.kind == Item::Kind::Line && it.control == u"mappa-seguito" && it.box.top + it.box.height == 4500;
        EXPECT_EQ(profilo, *dichiarata ? 1 : 0);
    }
}

TEST(LabelEngine, CodesBeginningWithRAreNoBackSideMark)
{
    // RIG is rigatura on the face; RRIG and RBUC are rigatura and buco on
    // the back. The table's and the map's descriptions, and the R before
    // the from value, follow the one rule.
    struct Caso {
        const char *riga;
        const char *descrizione;
        const char *da;
    };
    const Caso casi[] = {
        {"RIGM", "RIG - rigatura", "   14,00"},
        {"RRIGM", "RRIG - rigatura", "R  14,00"},
        {"RBUCP", "RBUC - buco", "R  14,00"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        QStringList keys = lblTableKeys();
        keys << u"DescDif=SI+"_s;
        keys << lblMapKeys();
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        d.campi[11] = u"100"_s;
        d.righeDifetti = {lblTestRow(QString::fromLatin1(c.riga), u"14"_s, u"14"_s)};
        LblTestRun r(l.section(2), d);
        const QStringList t = r.texts(u"tabella"_s);
        EXPECT_TRUE(t.contains(u"100,5200:"_s + QString::fromLatin1(c.descrizione))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"2000,5200:"_s + QString::fromLatin1(c.da))) << t.join(u'|').toStdString();
        const QString desc = QString::fromLatin1(c.descrizione).section(u" - "_s, 1);
        const QStringList map = r.texts(u"mappa"_s);
        const QString attesa = u":"_s + desc + u" ("_s + QString::fromLatin1(c.riga).right(1) + u")"_s;
        EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const QString &m) { return m.endsWith(attesa); }))
            << map.join(u'|').toStdString();
    }
}

TEST(LabelEngine, CareSymbols)
{
    struct Case {
        const char *code;
        QStringList texts;
        const EngineProfile *profile = &EngineProfile::station();
        // Where each symbol's first line stands ("x,y"), when given.
        QStringList firsts = {};
    };
    const QStringList cross = {u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s};
    const EngineProfile *office = &EngineProfile::office();
    const std::vector<Case> cases = {
        {"213", {u"Hand-Wash"_s, u"   UUUU"_s, u" *"_s}},
        {"231", {u"Hand-Wash"_s, u"   UUUU"_s, u" ***"_s, u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s, u" P"_s}},
        // A third character "3" has no symbol on the station's labels.
        {"xx3", {}},
        {"1", {u" 40 "_s, u"----"_s}},
        {"7X2", {u" P"_s, u"---"_s}},
        {"x3x", {u" ***"_s, u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s}},
        {"", {}},
        // The office's labels: no cross with the three-dot iron, the third
        // character "3" crosses out dry cleaning.
        {"231", {u"Hand-Wash"_s, u"   UUUU"_s, u" ***"_s, u" P"_s}, office, {u"2500,3900"_s, u"4200,4100"_s, u"4900,4000"_s}},
        {"353", cross + cross + cross, office, {u"2750,3700"_s, u"4200,3700"_s, u"4800,3700"_s}},
        {"1", {u" 40 "_s, u"----"_s}, office, {u"2750,3920"_s}},
        {"", {}, office},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile->nome.toStdString() + " " + c.code);
        LblTestLayout l(lblTestSection(2, {u"SimbLav=Plumeri"_s}));
        LabelData d = lblTestData();
        d.campi[139] = QString::fromLatin1(c.code);
        LblTestRun r(l.section(2), d, 0, 0, LabelEngine(*c.profile));
        EXPECT_EQ(r.justTexts(u"lavaggio"_s), c.texts);
        if (!c.firsts.isEmpty()) {
            QStringList firsts;
            for (const QString &t : r.texts(u"lavaggio"_s)) {
                const QString testo = t.section(u':', 1);
                if (testo == u"Hand-Wash" || testo == u" ***" || testo == u" P" || testo == u" 40 " || testo == cross[0])
                    firsts << t.section(u':', 0, 0);
            }
            EXPECT_EQ(firsts, c.firsts);
        }
    }
    LblTestLayout l(lblTestSection(2, {u"SimbLav=Plumeri"_s}));
    LabelData d = lblTestData();
    d.campi[139] = u"7X2"_s;
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.texts(u"lavaggio"_s).value(0), u"4900,3900: P"_s);
    LblTestLayout lower(lblTestSection(2, {u"SimbLav=plumeri"_s}));
    LblTestRun none(lower.section(2), d);
    EXPECT_TRUE(none.justTexts(u"lavaggio"_s).isEmpty());
}

TEST(LabelEngine, AMissingLogoIsSkippedAndTheOthersDrawn)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    LblTestLayout l(lblTestSection(2, {u"LogoA="_s + folder.file(u"a.png"_s), u"LogAX=100"_s, u"LogAY=100"_s,
                                       u"LogoB="_s + folder.file(u"manca.png"_s), u"LogBX=200"_s, u"LogBY=200"_s,
                                       u"LogoC=a.png"_s, u"LogCX=0"_s, u"LogCY=300"_s,
                                       u"LogoD="_s + folder.file(u"a.png"_s)}));
    // LogoC names its file relative to the program folder.
    setProgramFolder(folder.path());
    LblTestRun r(l.section(2), lblTestData(), 50, 50);
    std::vector<draw::TwRect> boxes;
    for (const Item &it : r.pages().at(0).items)
        if (it.kind == Item::Kind::Image)
            boxes.push_back(it.box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, 150);
    EXPECT_EQ(boxes[1].top, 350);
}

TEST(LabelEngine, HooksForMapsAndTheSecondCopy)
{
    int copies = 0, maps = 0, mapsOk = 0, copyY = 0;
    LabelEngine engine;
    engine.secondaCopia = [&](int, int, int py1, PrinterObject &) {
        ++copies;
        copyY = py1;
    };
    engine.mappaDifetti = [&](PrinterObject &) { ++maps; };
    engine.mappaDifettiOK = [&](PrinterObject &) { ++mapsOk; };
    {
        LblTestLayout l(lblTestSection(2, {u"Doppia=2880"_s, u"Mappa=MAPPAOK"_s, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
        EXPECT_TRUE(r.printer->ended());
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(copyY, 2890);
    EXPECT_EQ(mapsOk, 1);
    {
        LblTestLayout l(lblTestSection(2, {u"Mappa=MAPPA"_s, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(r.esito, EsitoEtichetta::SoloMappa);
        EXPECT_TRUE(r.pages().empty());
        EXPECT_FALSE(r.printer->ended());
    }
    EXPECT_EQ(maps, 1);
    // "Doppia" 0 is given: the copy at the first one's origin; blank: none.
    for (const auto &[doppia, copie] : std::vector<std::pair<QString, int>>{{u"Doppia=0"_s, 2}, {u"Doppia= "_s, 2}}) {
        LblTestLayout l(lblTestSection(2, {doppia, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(copies, copie) << doppia.toStdString();
        EXPECT_EQ(copyY, 10) << doppia.toStdString();
    }
    // Unset hooks do nothing; "mappa" in small letters is no map.
    LblTestLayout l(lblTestSection(2, {u"Doppia=0"_s, u"Mappa=mappa"_s, u"Label03=10B00200 00300 T"_s}));
    LblTestRun r(l.section(2), lblTestData());
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
}

TEST(LabelEngine, BadValuesReadByTheReadingRulesAndTheLabelPrints)
{
    QStringList keys = lblTableKeys();
    keys << u"StampaDifYY=abc"_s << u"NumMaxDif=si"_s << u"MappaDif=Si"_s << u"LegY=x"_s
         << u"Label03=xxB0abc0 00300 Testo"_s << u"ContaDif=s"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s)};
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
    EXPECT_TRUE(r.printer->ended());
    EXPECT_EQ(r.count(Item::Kind::Line, u"mappa"_s), 0);
}

// A layout value beyond the page is refused before anything is drawn, with
// the layout and the key named: a map band of 6000000 twips took seconds,
// one of 1E20 never ended.
TEST(LabelEngine, LayoutValuesBeyondThePageAreRefused)
{
    struct Case {
        QStringList keys;
        const char *chiave; // nullptr: accepted
        const char *valore;
    };
    const std::vector<Case> cases = {
        {{u"MappaY2=6000000"_s}, "MappaY2", "6000000"},
        {{u"MappaY2=1E20"_s}, "MappaY2", "1E20"},
        {{u"MappaY1=-1E20"_s}, "MappaY1", "-1E20"},
        {{u"MappaY2=1E400"_s}, "MappaY2", "1E400"},
        {{u"StampaDifInt=99999999"_s}, "StampaDifInt", "99999999"},
        {{u"Doppia=1E9"_s}, "Doppia", "1E9"},
        {{u"MappaLnP=1E20"_s}, "MappaLnP", "1E20"},
        {{u"DimFontCamp=100000"_s}, "DimFontCamp", "100000"},
        {{u"CampoP_XX21=100"_s, u"CampoP_YY21=1E20"_s}, "CampoP_YY21", "1E20"},
        {{u"CampoP_XX07=100"_s, u"RipDCampo7=5E8"_s}, "RipDCampo7", "5E8"},
        // Not of a field the layout does not place: the station repeats
        // only the fields it places (the basic station's second engine,
        // which repeats the others, is refused it).
        {{u"RipNCampo5=2"_s, u"RipDCampo5=1E20"_s}, nullptr, nullptr},
        {{u"CampoP_XX07=100"_s, u"DimFontCm07=9E9"_s}, "DimFontCm07", "9E9"},
        // Nor the value's size of a field kept off the label: no engine
        // prints that value in it.
        {{u"CampoP_XX07=0"_s, u"DimFontCm07=9E9"_s}, nullptr, nullptr},
        {{u"Label03f=08 00200 1E+20 Texte"_s}, "Label03f", "08 00200 1E+20 Texte"},
        {{u"BoxLn02=02 00100 00100 05600 9E+09"_s}, "BoxLn02", "02 00100 00100 05600 9E+09"},
        // A whole page, in either orientation, and as much again: accepted.
        {{u"MappaY2=16838"_s, u"MappaX2=30000"_s, u"Doppia=-7200"_s, u"LegDim=72"_s}, nullptr, nullptr},
    };
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"90"_s)};
    for (const Case &c : cases) {
        const std::string what = c.keys.join(u' ').toStdString();
        QStringList keys = lblMapKeys();
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](const QString &k) {
                                      return std::any_of(c.keys.begin(), c.keys.end(), [&](const QString &o) {
                                          return k.section(u'=', 0, 0) == o.section(u'=', 0, 0);
                                      });
                                  }),
                   keys.end());
        LblTestLayout l(lblTestSection(2, keys + c.keys + lblTableKeys()));
        const auto v = valoreFuoriPagina(l.section(2), draw::A4Portrait);
        QElapsedTimer clock;
        clock.start();
        LblTestRun r(l.section(2), d);
        EXPECT_LT(clock.elapsed(), 5000) << what;
        if (!c.chiave) {
            EXPECT_FALSE(v) << what << " " << v->chiave.toStdString();
            EXPECT_EQ(r.esito, EsitoEtichetta::Stampata) << what;
            continue;
        }
        ASSERT_TRUE(v) << what;
        EXPECT_EQ(v->chiave, QString::fromLatin1(c.chiave)) << what;
        EXPECT_EQ(r.esito, EsitoEtichetta::ValoreFuoriPagina) << what;
        EXPECT_TRUE(r.pages().empty()) << what;
        EXPECT_EQ(messaggioValoreFuoriPagina(l.section(2), *v),
                  u"Layout Etichetta2, chiave %1: il valore %2 è fuori dalla pagina; etichetta non stampata"_s.arg(
                      QString::fromLatin1(c.chiave), QString::fromLatin1(c.valore)))
            << what;
    }

    // The entries say it through the prompt service and make no page.
    LblTestLayout l(lblTestSection(2, lblMapKeys().replaceInStrings(u"MappaY2=6000"_s, u"MappaY2=1E20"_s)));
    ScriptedPromptService prompts;
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    EXPECT_EQ(ufficio::PrintEtichetta(2, 0, 0, d, p, {}, l.file.get()), EsitoEtichetta::ValoreFuoriPagina);
    EXPECT_TRUE(canvas.pages().empty());
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Layout Etichetta2, chiave MappaY2: il valore 1E20"_s))
        << prompts.lastMessage().toStdString();
}

// A piece length near 0 puts a band far down the page: the band still has
// its one line and the label ends.
TEST(LabelEngine, MapBandFarOutEnds)
{
    LblTestLayout l(lblTestSection(2, lblMapKeys()));
    LabelData d = lblTestData();
    d.campi[11] = u"0,0001"_s;
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"999999999"_s, u"999999999"_s)};
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
    EXPECT_LE(r.count(Item::Kind::Line, u"mappa"_s), 10);
}

// The piece's fields that scale the map (gross metres, declared width, the
// widths across) are what the operator typed: a keypad point is the
// decimal comma there, as the grading and the printed fields read it. The
// map of a field typed with a point is the map of the same value with a
// comma, not one scaled by ten or a hundred times it.
TEST(LabelEngine, MapScaledByTypedFieldsAsTheStationReadsThem)
{
    LblTestLayout l(lblTestSection(2, lblMapKeys()));
    const struct {
        int campo;
        const char *virgola, *punto;
        int vuoti[2]; // fields emptied so that this one counts
    } cases[] = {
        {11, "100,5", "100.5", {0, 0}},
        {18, "150,5", "150.5", {0, 0}},
        {55, "140,5", "140.5", {0, 0}},
        {2, "140,5", "140.5", {55, 0}},
        {36, "140,5", "140.5", {55, 2}},
    };
    auto linee = [&](int campo, const char *valore, const int *vuoti) {
        LabelData d = lblTestData();
        d.campi[2] = d.campi[36] = u"130"_s;
        for (int i = 0; i < 2; ++i)
            if (vuoti[i])
                d.campi[vuoti[i]].clear();
        d.campi[campo] = QString::fromLatin1(valore);
        d.righeDifetti = {lblTestRow(u"ALT"_s, u"12"_s, u"148"_s),
                          lblTestRow(u"MACG"_s, u"50"_s, u"51"_s, u"70"_s, u"140"_s)};
        const LblTestRun r(l.section(2), d);
        QList<draw::TwRect> out;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line && it.control == u"mappa")
                    out << it.box;
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo);
        const QList<draw::TwRect> virgola = linee(c.campo, c.virgola, c.vuoti);
        ASSERT_FALSE(virgola.isEmpty());
        EXPECT_EQ(linee(c.campo, c.punto, c.vuoti), virgola);
    }
}

} // namespace
} // namespace tz::labels
