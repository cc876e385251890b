// The direct print of a packing list from the layout file QzPackList.ini.
#include "shipping/packinglist/stampa/stampadirettapl.h"
#include "stampatest.h"
#include "support/rigaguasta.h"

#include <QDir>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class StampaDirettaPLTest : public test::StampaDbTest {};

TEST_P(StampaDirettaPLTest, DirectPrintFromTheLayoutFile)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1, 2});
    lista(u"8"_s, u"2025"_s, u"2500002"_s, {1});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                          {DbValue(id), u"2500002"_s}, conn()));
    m_folder->write(u"QzPackList.ini"_s,
                    "[Etichetta1]\r\nPOrient=O\r\nFontName=Verdana\r\nFontLb01=Times New Roman\r\n"
                    "Label01=12B00500 00300 PACKING LIST\r\n"
                    "Label02=10 00000 00000 mai stampata\r\n"
                    "Label03=08 00400\r\n"
                    "Label12=10 00500 00900 oltre\r\n"
                    "TabulatorCX=1000\r\nTabulatorCY=0\r\nDimFontLabe=8\r\nItFontLabel=I\r\nDimFontCamp=10.6\r\n"
                    "CampoDXX01=500\r\nCampoDYY01=1500\r\nCampoDis01=Ordine\r\n"
                    "CampoDXX03=500\r\nCampoDYY03=1800\r\nCampoDis03=Dispo\r\n"
                    "CampoDXX04=abc\r\nCampoDYY04=2100\r\nCampoDis04=Articolo\r\n"
                    "CampoDXX06=500\r\nCampoDYY06=2400\r\nCampoDis06=Bagno\r\n");
    draw::RecordingCanvas canvas;
    ASSERT_TRUE(StampaDirettaPL(id, canvas, conn()));
    ASSERT_EQ(canvas.pages().size(), 2u); // one page per work order
    const draw::Page &p = canvas.pages()[0];
    EXPECT_EQ(p.paper.width, draw::A4Landscape.width);
    QStringList testi, facce;
    for (const draw::Item &i : p.items) {
        testi << u"%1@%2,%3%4%5/%6"_s.arg(i.text).arg(i.box.left).arg(i.box.top).arg(i.font.bold ? u"B"_s : u""_s)
                     .arg(i.font.italic ? u"I"_s : u""_s).arg(i.font.size);
        facce << i.font.family;
    }
    // A Null column prints an empty value under its caption.
    EXPECT_EQ(testi, (QStringList{u"PACKING LIST@500,300B/12"_s, u"@400,0/8"_s, u"Ordine@500,1500I/8"_s,
                                  u"ORD-2500001@1500,1500B/11"_s, u"Dispo@500,1800I/8"_s, u"2500001@1500,1800B/11"_s,
                                  u"Bagno@500,2400I/8"_s, u"@1500,2400B/11"_s}));
    // A line's own face for that line only; the next falls back to the document's.
    QStringList attese{u"Times New Roman"_s};
    for (int i = 1; i < testi.size(); ++i)
        attese << u"Verdana"_s;
    EXPECT_EQ(facce, attese);
    // A list without pieces starts no page.
    const Amount vuota = lista(u"9"_s, u"2025"_s, u"2500003"_s, {});
    draw::RecordingCanvas nessuna;
    EXPECT_FALSE(StampaDirettaPL(vuota, nessuna, conn()));
    EXPECT_TRUE(nessuna.pages().empty());
}

// A file that names no document face keeps the surface's: a line without a
// face of its own, and every work order's page, print in it, not in the
// face the line before chose for itself.
TEST_P(StampaDirettaPLTest, WithoutADocumentFaceALineOfNoFaceKeepsTheSurfaces)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1});
    lista(u"8"_s, u"2025"_s, u"2500002"_s, {1});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                          {DbValue(id), u"2500002"_s}, conn()));
    m_folder->write(u"QzPackList.ini"_s, "[Etichetta1]\r\nLabel01=12B00500 00300 PACKING LIST\r\n"
                                         "FontLb01=Times New Roman\r\nLabel02=10 00500 00600 seconda\r\n"
                                         "CampoDXX03=500\r\nCampoDYY03=1800\r\nCampoDis03=Dispo\r\n");
    draw::RecordingCanvas canvas;
    ASSERT_TRUE(StampaDirettaPL(id, canvas, conn()));
    const QString superficie = draw::FontSpec().family;
    ASSERT_EQ(canvas.pages().size(), 2u);
    for (const draw::Page &p : canvas.pages()) {
        QStringList facce;
        for (const draw::Item &i : p.items)
            facce << i.text + u'@' + i.font.family;
        EXPECT_EQ(facce.mid(0, 3), (QStringList{u"PACKING LIST@Times New Roman"_s, u"seconda@"_s + superficie,
                                                u"Dispo@"_s + superficie}));
    }
}

// The direct print takes each work order of the list's pieces however the
// two keep its number: an importer leaves the one blank after it in the
// pieces, or in the work order only.
TEST_P(StampaDirettaPLTest, DirectPrintFindsTheWorkOrderOfEveryPiece)
{
    m_folder->write(u"QzPackList.ini"_s, "[Etichetta1]\r\nCampoDXX03=500\r\nCampoDYY03=1800\r\nCampoDis03=Dispo\r\n");
    const struct {
        const char *nome;
        QString dispoPezza, dispoScheda;
    } casi[] = {
        {"both alike", u"2500001"_s, u"2500001"_s},
        {"the piece keeps the blank", u"2500001 "_s, u"2500001"_s},
        {"the work order keeps the blank", u"2500001"_s, u"2500001 "_s},
    };
    for (const auto &c : casi) {
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM %1"_s.arg(QLatin1StringView(t)), {}, conn()));
        const Amount id = lista(u"7"_s, u"2025"_s, c.dispoScheda, {});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, c.dispoPezza}, {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(++pezza)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
        draw::RecordingCanvas canvas;
        EXPECT_TRUE(StampaDirettaPL(id, canvas, conn())) << c.nome;
        QStringList testi;
        for (const draw::Page &p : canvas.pages())
            for (const draw::Item &i : p.items)
                testi << i.text;
        EXPECT_EQ(testi, (QStringList{u"Dispo"_s, u"2500001"_s})) << c.nome;
    }
}

// A list that cannot be read is not a list without pieces: the direct print
// says so instead of leaving the printer silent. Nor is one whose second
// work order the database cannot compute (met on SQLite only at the step
// that reaches it) a list of one work order: its pages would go out as the
// whole list.
TEST_P(StampaDirettaPLTest, DirectPrintOfAListThatCannotBeReadSaysSo)
{
    m_folder->write(u"QzPackList.ini"_s, "[Etichetta1]\r\nCampoDXX03=500\r\nCampoDYY03=1800\r\nCampoDis03=Dispo\r\n");
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1});
    lista(u"8"_s, u"2025"_s, u"2500002"_s, {1});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                          {DbValue(id), u"2500002"_s}, conn()));
    const struct {
        const char *nome;
        bool tabellaAssente; // the work orders' table cannot be read at all
    } casi[] = {{"work orders not readable", true}, {"the second work order read part way", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        draw::RecordingCanvas canvas;
        bool stampata = true;
        if (c.tabellaAssente) {
            ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ_ALTRA"_s, {}, conn()));
            stampata = StampaDirettaPL(id, canvas, conn());
            ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ_ALTRA RENAME TO KQ01_SCHEDE"_s, {}, conn()));
        } else {
            const test::RigaGuasta guasta(conn(), u"KQ01_SCHEDE"_s, u"KQ01_COLORE"_s, u"KQ01_COD_NUMERO_KQ02 = '2500002'"_s,
                                    true);
            stampata = StampaDirettaPL(id, canvas, conn());
        }
        EXPECT_FALSE(stampata);
        EXPECT_TRUE(canvas.pages().empty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere il packing list"_s))
            << prompt.lastMessage().toStdString();
    }
}

// A layout file that cannot be read, is missing, or holds no layout places
// nothing: the direct print says so and sends no blank sheet per work order.
TEST_P(StampaDirettaPLTest, DirectPrintWithoutALayoutToFollowSaysSo)
{
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1});
    const struct {
        const char *nome;
        std::function<void()> prepara;
        QString messaggio;
    } casi[] = {
        {"unreadable", [&] { ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzPackList.ini"_s)); },
         u"Impossibile leggere il file di layout QzPackList.ini: nessuna stampa eseguita."_s},
        {"missing", [] {}, u"Il file di layout QzPackList.ini non esiste: nessuna stampa eseguita."_s},
        {"another section only", [&] { m_folder->write(u"QzPackList.ini"_s, "[Etichetta2]\r\nCampoDXX01=500\r\n"); },
         u"Il file di layout QzPackList.ini non contiene la sezione Etichetta1: nessuna stampa eseguita."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_folder->file(u"QzPackList.ini"_s));
        QDir(m_folder->path()).rmdir(u"QzPackList.ini"_s);
        c.prepara();
        prompt.shown.clear();
        draw::RecordingCanvas canvas;
        EXPECT_FALSE(StampaDirettaPL(id, canvas, conn()));
        EXPECT_TRUE(canvas.pages().empty());
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
    }
    QDir(m_folder->path()).rmdir(u"QzPackList.ini"_s);
}

TZ_INSTANTIATE_DB_TEST(StampaDirettaPLTest);

} // namespace
} // namespace tz::pl
