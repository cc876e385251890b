// The serial-number lists: the unassigned serial numbers beside the pieces
// inspected (on every engine), and the lot lines of the serial-number
// summary with their lot codes and closing note.
#include "reports/lists/liste2seriali.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

class Liste2Seriali : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        esegui(u"CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(8), KQ02_COD_PROG INTEGER, "
               "KQ02_MT_LORDI NUMERIC(12,4))"_s);
        // M1: worked pieces (one keeping the blank an importer leaves after
        // the work order's code), a return and a scrap piece; M2: half a
        // metre; M3: no piece.
        esegui(u"INSERT INTO KQ02_PEZZE VALUES ('M1', 1, 100), ('M1 ', 2, 1234.25), ('M1', 8001, 5), "
               "('M1', 9001, 10), ('M2', 1, 0.5)"_s);
        // The work orders by code alone: which spellings of a code name one.
        esegui(u"CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(8))"_s);
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }
    void esegui(const QString &sql)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    static std::unique_ptr<RowSource> righe()
    {
        return memoryRows({u"KQ01_COD_NUMERO_KQ02"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s, u"NonAssegnate"_s},
                          {{u"M3"_s, u"12345"_s, u"D1"_s, u"BLU"_s, 4},
                           {u"M2"_s, u"ART'2"_s, u""_s, u"NERO"_s, 1},
                           {u"M1"_s, u"ART1"_s, u"D2"_s, u"ROSSO"_s, 12}});
    }

private:
    QString m_piede;
};

TEST_P(Liste2Seriali, UnassignedBesideEveryPieceInspected)
{
    ActMATNA l;
    l.dataControl.connectionString = conn();
    ASSERT_TRUE(l.run(righe()).ok) << l.result().error.toStdString();
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field18"_s), (QStringList{u"0"_s, u"1"_s, u"4"_s}));
    // No piece: no metres (nothing drawn); half a metre: no leading zero.
    EXPECT_EQ(texts(d, u"Field19"_s), (QStringList{u",50"_s, u"1.349,25"_s}));
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"12345"_s, u"ART'2"_s, u"ART1"_s}));
    EXPECT_EQ(texts(d, u"Field8"_s), (QStringList{u"4"_s, u"1"_s, u"12"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste2_matna.txt"_s), rpt::dump(d)));
}

// A code kept under both spellings ("M4" and "M4 ") is two work orders,
// each with its own pieces: each line counts its own spelling's pieces and
// their metres, never its twin's too.
TEST_P(Liste2Seriali, AWorkOrderKeptUnderBothSpellingsCountsItsOwnPieces)
{
    esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('M4'), ('M4 ')"_s);
    esegui(u"INSERT INTO KQ02_PEZZE VALUES ('M4', 1, 10), ('M4 ', 1, 20), ('M4 ', 2, 30)"_s);
    const struct {
        const char *dispo, *pezze, *metri;
    } righe[] = {{"M4 ", "2", "50,00"}, {"M4", "1", "10,00"}};
    std::vector<std::vector<DbValue>> sorgente;
    QStringList pezze, metri;
    for (const auto &r : righe) {
        sorgente.push_back({QString::fromLatin1(r.dispo), u"ART4"_s, u""_s, u""_s, 1});
        pezze << QString::fromLatin1(r.pezze);
        metri << QString::fromLatin1(r.metri);
    }
    ActMATNA l;
    l.dataControl.connectionString = conn();
    ASSERT_TRUE(
        l.run(memoryRows({u"KQ01_COD_NUMERO_KQ02"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s, u"NonAssegnate"_s},
                         std::move(sorgente)))
            .ok)
        << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"Field18"_s), pezze);
    EXPECT_EQ(texts(l.document(), u"Field19"_s), metri);
}

TEST_P(Liste2Seriali, AFailedCountStopsTheList)
{
    esegui(u"DROP TABLE KQ02_PEZZE"_s);
    ActMATNA l;
    l.dataControl.connectionString = conn();
    const RunResult r = l.run(righe());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"M3"_s)) << r.error.toStdString();
}

TZ_INSTANTIATE_DB_TEST(Liste2Seriali);

TEST(Liste2Gravl, LotCode)
{
    struct Caso {
        const char *data, *riferimento, *bagno, *atteso;
    };
    const Caso casi[] = {
        {"05/10/2024", "7", "12", "05L40712"},
        {"01/12/2023", "", "123", "01N30023"}, // no reference: "00"; a long dye lot: its last two
        {"09/09/2024", "15", "5", "09I41505"},
        {"", " 3 ", "", "0300"},               // no date: neither day, month nor year
        {"31/13/2024", "1", "1", "3140101"},   // no such month: no letter
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(ActStGravl::codiceLotto(QString::fromLatin1(c.data), QString::fromLatin1(c.riferimento),
                                          QString::fromLatin1(c.bagno)),
                  QString::fromLatin1(c.atteso));
    }
}

TEST(Liste2Gravl, OneLineForEachLotThenTheNote)
{
    const QString piede = std::exchange(globals().PiePagina, u"Stampato da TarnoZT"_s);
    const QStringList colonne{u"KQ04_N_BOLLA"_s,  u"KQ01_ARTICOLO"_s,  u"KQ01_COLORE"_s,    u"KQ01_ORDINE"_s,
                              u"KQ01_RD1"_s,      u"KQ01_DATA"_s,      u"KQ01_FINISSAGGIO"_s, u"KQ02_BAGNO"_s,
                              u"KQ02_RP1"_s,      u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s,   u"KQ01_FORNITORE"_s};
    const auto riga = [](int bolla, const char *art, QDate data, const char *bagno, const DbValue &rp1, int pezza,
                         double metri) -> std::vector<DbValue> {
        return {bolla,         QString::fromLatin1(art), u"BLU"_s, u"O1"_s, u"R1"_s, data, u"FIN"_s,
                QString::fromLatin1(bagno), rp1, pezza, *Amount::fromDouble(metri), u"Tessitura Uno"_s};
    };
    const QDate ott(2024, 10, 5);
    std::vector<std::vector<DbValue>> righe{
        riga(5, "ART1", ott, "12", u"7"_s, 101, 50.5),
        riga(5, "ART1", ott, "12", u"7"_s, 102, 1200),
        riga(5, "ART1", ott, "12", u"8"_s, 103, 30), // only the reference differs
        riga(5, "ART1", QDate(2023, 12, 1), "123", DbValue(), 104, 20),
        riga(6, "ART2", QDate(2024, 9, 9), "5", u"15"_s, 105, 7.25),
    };
    ActStGravl l;
    l.nota = u"Consegna parziale"_s;
    l.env.now = [] { return QDateTime(QDate(2025, 1, 2), QTime(9, 0)); };
    ASSERT_TRUE(l.run(memoryRows(colonne, std::move(righe))).ok) << l.result().error.toStdString();
    globals().PiePagina = piede;
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field2"_s), (QStringList{u"05L40712"_s, u"05L40812"_s, u"01N30023"_s, u"09I41505"_s}));
    EXPECT_EQ(texts(d, u"Field3"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"Field7"_s), (QStringList{u"1.250,50"_s, u"30,00"_s, u"20,00"_s, u"7,25"_s}));
    EXPECT_EQ(texts(d, u"Field23"_s), QStringList{u"Consegna parziale"_s});
    EXPECT_EQ(texts(d, u"Field9"_s), QStringList{u"02/01/2025"_s});
    EXPECT_TRUE(d.pageCount() == 1 && d.pages[0].paper.width > d.pages[0].paper.height);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste2_gravl.txt"_s), rpt::dump(d)));
}

// Notes of two years may carry one number: chosen together, the rolls of
// each note make lot lines of their own, never one line of both.
TEST(Liste2Gravl, NotesOfOneNumberInTwoYearsAreLinesOfTheirOwn)
{
    const QStringList colonne{u"KQ04_N_BOLLA"_s,   u"KQ04_ANNO_B"_s,    u"KQ01_ARTICOLO"_s, u"KQ01_DATA"_s,
                              u"KQ02_BAGNO"_s,     u"KQ02_RP1"_s,       u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s};
    const QDate data(2023, 12, 20);
    std::vector<std::vector<DbValue>> righe{
        {u"5"_s, u"2023"_s, u"ART1"_s, data, u"12"_s, u"7"_s, 101, Amount(50)},
        {u"5"_s, u"2024"_s, u"ART1"_s, data, u"12"_s, u"7"_s, 102, Amount(30)},
    };
    ActStGravl l;
    ASSERT_TRUE(l.run(memoryRows(colonne, std::move(righe))).ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"Field3"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(texts(l.document(), u"Field7"_s), (QStringList{u"50,00"_s, u"30,00"_s}));
}

// Rolls of one lot whose codes are written two ways, in other letters or
// with the blank an importer leaves after a code, or whose lists keep
// their note's number with zeros before it ("005" is note 5), are one
// lot, as the query grouped and ordered them: one line with every roll,
// not a line each.
TEST(Liste2Gravl, ALotWhoseCodesAreWrittenTwoWaysIsOneLine)
{
    const QStringList colonne{u"KQ04_N_BOLLA"_s, u"KQ01_ARTICOLO"_s, u"KQ01_COLORE"_s, u"KQ01_ORDINE"_s,
                              u"KQ01_FINISSAGGIO"_s, u"KQ02_BAGNO"_s, u"KQ02_RP1"_s, u"KQ02_NUM_PEZZA"_s,
                              u"KQ02_MT_LORDI"_s};
    struct Caso {
        const char *nome;
        int colonna;
        const char *prima, *seconda;
    };
    const Caso casi[] = {
        {"colore in altre lettere", 2, "BLU", "blu"},
        {"articolo con lo spazio dell'import", 1, "ART1", "ART1 "},
        {"ordine con lo spazio", 3, "O1", "O1 "},
        {"bagno con lo spazio", 5, "12", "12 "},
        {"nota con lo spazio", 0, "5", "5 "},
        {"nota con gli zeri davanti", 0, "5", "005"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<DbValue> riga{u"5"_s, u"ART1"_s, u"BLU"_s, u"O1"_s, u"FIN"_s, u"12"_s, u"7"_s, 101, Amount(50)};
        std::vector<DbValue> altra = riga;
        riga[size_t(c.colonna)] = QString::fromLatin1(c.prima);
        altra[size_t(c.colonna)] = QString::fromLatin1(c.seconda);
        altra[7] = 102;
        ActStGravl l;
        ASSERT_TRUE(l.run(memoryRows(colonne, {riga, altra})).ok) << l.result().error.toStdString();
        EXPECT_EQ(texts(l.document(), u"Field3"_s), QStringList{u"2"_s});
        EXPECT_EQ(texts(l.document(), u"Field7"_s), QStringList{u"100,00"_s});
    }
}

// A lot none of whose rolls holds metres (none measured) has none to
// print: a 0,00 under "METRI" reads as rolls of no length delivered.
TEST(Liste2Gravl, ALotWhoseRollsHoldNoMetresPrintsNone)
{
    const QStringList colonne{u"KQ04_N_BOLLA"_s, u"KQ01_ARTICOLO"_s, u"KQ02_BAGNO"_s, u"KQ02_NUM_PEZZA"_s,
                              u"KQ02_MT_LORDI"_s};
    std::vector<std::vector<DbValue>> righe{
        {5, u"ART1"_s, u"12"_s, 101, DbValue()},
        {5, u"ART1"_s, u"12"_s, 102, DbValue()},
        {5, u"ART2"_s, u"12"_s, 103, DbValue()},
        {5, u"ART2"_s, u"12"_s, 104, Amount(30)},
        {5, u"ART3"_s, u"12"_s, 105, Amount(0)},
    };
    ActStGravl l;
    ASSERT_TRUE(l.run(memoryRows(colonne, std::move(righe))).ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"Field3"_s), (QStringList{u"2"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(l.document(), u"Field7"_s), (QStringList{u"30,00"_s, u"0,00"_s}));
}

// Every roll of a lot is one of its rolls, one kept without a global
// number too: its metres are the lot's, and "NR. ROTOLI" counting only the
// numbered ones gave fewer rolls than the metres were delivered on.
TEST(Liste2Gravl, EveryRollOfALotCountsWhateverItsNumber)
{
    const QStringList colonne{u"KQ04_N_BOLLA"_s, u"KQ01_ARTICOLO"_s, u"KQ02_BAGNO"_s, u"KQ02_NUM_PEZZA"_s,
                              u"KQ02_MT_LORDI"_s};
    struct Caso {
        const char *nome;
        DbValue numero;
    };
    const Caso casi[] = {{"senza numero", DbValue()}, {"numero 0", 0}, {"numerato", 102}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::vector<DbValue>> righe{
            {5, u"ART1"_s, u"12"_s, 101, Amount(50)},
            {5, u"ART1"_s, u"12"_s, c.numero, Amount(30)},
            {5, u"ART2"_s, u"12"_s, c.numero, Amount(20)},
        };
        ActStGravl l;
        ASSERT_TRUE(l.run(memoryRows(colonne, std::move(righe))).ok) << l.result().error.toStdString();
        EXPECT_EQ(texts(l.document(), u"Field3"_s), (QStringList{u"2"_s, u"1"_s}));
        EXPECT_EQ(texts(l.document(), u"Field7"_s), (QStringList{u"80,00"_s, u"20,00"_s}));
    }
}

TEST(Liste2Gravl, AnEmptyNoteLeavesTheClosingBandEmpty)
{
    ActStGravl l;
    const QStringList colonne{u"KQ04_N_BOLLA"_s, u"KQ02_NUM_PEZZA"_s};
    ASSERT_TRUE(l.run(memoryRows(colonne, {{1, 1}})).ok);
    EXPECT_TRUE(texts(l.document(), u"Field23"_s).isEmpty());
}

} // namespace
