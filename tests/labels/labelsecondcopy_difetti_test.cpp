// The defect table of the second copies, its overflow rows and columns, and
// the defect map with its bands and continuation pages.
#include "labels/labelsecondcopytest.h"

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;
using secondcopytest::lscData;
using secondcopytest::LscLayout;
using secondcopytest::lscMapKeys;
using secondcopytest::lscRow;
using secondcopytest::LscRun;
using secondcopytest::lscTableKeys;
using secondcopytest::lscWith;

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
        bool noAllowance = false; // the norm cannot give the row's allowance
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
        // An allowance the norm cannot give is no allowance of 0.
        {"allowance missing", {}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s), 0, {u"5000:P"_s}, 0, {u"5500:  0,00"_s}, true},
        {"allowance missing, whole", {u"BonNoDec=S"_s}, lscRow(u"BUCP"_s, u"1"_s, u"1"_s), 0, {u"5000:P"_s}, 0,
         {u"5500:     0"_s}, true},
    };
    for (const Case &c : cases) {
        LscLayout l(lscWith(lscTableKeys(), c.keys));
        LabelData d = lscData();
        d.righeDifetti = {c.row};
        d.bonificiRiga = {Amount::fromDouble(c.bonifico).value()};
        if (c.noAllowance) {
            d.bonificiRiga.clear();
            d.bonificiMancanti = {0};
        }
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
        // A defect stored without its end (a blank column) is no band back up
        // to metre 0, nor a caption without its mark: it stands at its start.
        {"a defect without its to-metre", {u"MappaDivDL=2"_s}, {lscRow(u"BUCP"_s, u"10"_s, {})}, 0,
         {u"10100,1500:10"_s, u"8100,1500:buco (P)"_s}, {}, {{8000, 1500, 2000, 0}}, 0, 0, {},
         {{8000, 1499, 2000, 0}, {8000, 1501, 2000, 0}, {8000, 1250, 2000, 0}}},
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

} // namespace
} // namespace tz::labels
