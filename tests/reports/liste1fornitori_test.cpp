// The summary per supplier: shipped and returned metres of the selection
// split by the delivery note's tracking number, declared metres through the
// opener's look-up, found less declared as printed; on both engines.
#include "reports/lists/liste1fornitori.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

Amount liste1Metri(double v)
{
    return *Amount::fromDouble(v);
}

class Liste1Fornitori : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        for (const char *ddl :
             {"CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_FORNITORE VARCHAR(50))",
              "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_MT_LORDI NUMERIC(12,4), "
              "KQ02_NUM_PACKL_KQ04 INTEGER)",
              "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_N_BOLLA INTEGER, KQ04_ANNO_B INTEGER)",
              "CREATE TABLE KQ16_BROGLIACCIO (KQ16_NUMERO INTEGER, KQ16_ANNO INTEGER, KQ16_DATA DATE, "
              "KQ16_TRACKING VARCHAR(50))"})
            esegui(QString::fromLatin1(ddl));
        // D4 without a supplier, D5 with the empty one.
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('D1', 'TESS1'), ('D2', 'TESS1'), ('D3', 'O''NEIL'), ('D4', NULL), "
               "('D5', '')"_s);
        // Notes 1 (no tracking) and 2 (tracking) in the period, 3 before it.
        esegui(u"INSERT INTO KQ16_BROGLIACCIO VALUES (1, 2024, ?, NULL), (2, 2024, ?, 'TRK9'), (3, 2024, ?, '')"_s,
               {QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 1, 2)});
        esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (10, 1, 2024), (20, 2, 2024), (30, 3, 2024)"_s);
        esegui(u"INSERT INTO KQ02_PEZZE VALUES ('D1', 6000, 10), ('D2', 3500, 20), ('D1', 99, 30), "
               "('D3', 200, 20), ('D4', 40, 10), ('D5', 7, 20)"_s);
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    void prepara(ActRIEFO &l)
    {
        l.dataControl.connectionString = conn();
        l.condizione = u" WHERE KQ16_DATA >= ?"_s;
        l.parametri = {QDate(2024, 3, 1)};
        l.dichiarati = [](const std::optional<QString> &f) -> std::optional<Amount> {
            return !f ? Amount(30) : *f == u"TESS1"_s ? Amount(10000) : Amount(150);
        };
    }
    // What the supplier query gives for the period.
    static std::unique_ptr<RowSource> righe()
    {
        return memoryRows({u"FORNITORE"_s, u"MtRiscontratiLordi"_s, u"BonificoDichirato"_s, u"BonificoConcesso"_s,
                           u"DifferenzaBonifico"_s, u"Contadifetti"_s},
                          {{u"TESS1"_s, liste1Metri(9500), liste1Metri(12), liste1Metri(10.5), liste1Metri(-1.5), 7},
                           {u"O'NEIL"_s, liste1Metri(200), Amount(), Amount(), Amount(), 0},
                           {DbValue(), liste1Metri(40), Amount(), Amount(), Amount(), 0},
                           {u""_s, liste1Metri(7), Amount(), Amount(), Amount(), 0}});
    }

private:
    QString m_piede;
};

TEST_P(Liste1Fornitori, ShippedAndReturnedCoverTheMetresFound)
{
    ActRIEFO l;
    prepara(l);
    ASSERT_TRUE(l.run(righe()).ok) << l.result().error.toStdString();
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"9.500,00"_s, u"200,00"_s, u"40,00"_s, u"7,00"_s}));
    // The rows of the pieces without a supplier and with the empty one
    // each sum their own pieces, as the query grouped them.
    EXPECT_EQ(texts(d, u"fspedito"_s), (QStringList{u"6.000,00"_s, u"0,00"_s, u"40,00"_s, u"0,00"_s}));
    // A supplier whose every note carries a tracking number, with an apostrophe.
    EXPECT_EQ(texts(d, u"freso"_s), (QStringList{u"3.500,00"_s, u"200,00"_s, u"0,00"_s, u"7,00"_s}));
    EXPECT_EQ(texts(d, u"Field3"_s), (QStringList{u"10.000,00"_s, u"150,00"_s, u"30,00"_s, u"150,00"_s}));
    EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"-500,00"_s, u"50,00"_s, u"10,00"_s, u"-143,00"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste1_riefo.txt"_s), rpt::dump(d)));
    QTemporaryDir dir;
    EXPECT_TRUE(exportPdf(d, dir.filePath(u"riefo.pdf"_s)));
}

// A supplier none of whose work orders holds declared metres has none to
// print, nor a difference from them: 0,00 declared and the metres found as
// the difference read as a supplier that declared nothing. One none of
// whose pieces was measured has no difference either: the declared metres
// as the difference read as a supplier that sent nothing.
TEST_P(Liste1Fornitori, ASupplierWithoutDeclaredOrFoundMetresShowsNoDifference)
{
    const struct {
        const char *nome;
        bool senzaDichiarati; // O'NEIL's work orders declare no metres
        bool senzaTrovati;    // O'NEIL's pieces hold no metres
        QStringList dichiarati, trovati, spediti, resi;
    } casi[] = {
        {"no declared metres", true, false, {u"10.000,00"_s, u"30,00"_s, u"150,00"_s},
         {u"9.500,00"_s, u"200,00"_s, u"40,00"_s, u"7,00"_s}, {u"6.000,00"_s, u"0,00"_s, u"40,00"_s, u"0,00"_s},
         {u"3.500,00"_s, u"200,00"_s, u"0,00"_s, u"7,00"_s}},
        // Nor metres shipped or returned: 0,00 of each would read as
        // lengths measured.
        {"no metres found", false, true, {u"10.000,00"_s, u"150,00"_s, u"30,00"_s, u"150,00"_s},
         {u"9.500,00"_s, u"40,00"_s, u"7,00"_s}, {u"6.000,00"_s, u"40,00"_s, u"0,00"_s},
         {u"3.500,00"_s, u"0,00"_s, u"7,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.senzaTrovati)
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = 'D3'"_s);
        ActRIEFO l;
        prepara(l);
        const bool senzaDichiarati = c.senzaDichiarati;
        l.dichiarati = [senzaDichiarati](const std::optional<QString> &f) -> std::optional<DbValue> {
            if (senzaDichiarati && f && *f == u"O'NEIL"_s)
                return DbValue();
            return !f ? Amount(30) : *f == u"TESS1"_s ? Amount(10000) : Amount(150);
        };
        auto rows = memoryRows({u"FORNITORE"_s, u"MtRiscontratiLordi"_s, u"BonificoDichirato"_s,
                                u"BonificoConcesso"_s, u"DifferenzaBonifico"_s, u"Contadifetti"_s},
                               {{u"TESS1"_s, liste1Metri(9500), liste1Metri(12), liste1Metri(10.5), liste1Metri(-1.5), 7},
                                {u"O'NEIL"_s, c.senzaTrovati ? DbValue() : DbValue(liste1Metri(200)), Amount(),
                                 Amount(), Amount(), 0},
                                {DbValue(), liste1Metri(40), Amount(), Amount(), Amount(), 0},
                                {u""_s, liste1Metri(7), Amount(), Amount(), Amount(), 0}});
        ASSERT_TRUE(l.run(std::move(rows)).ok) << l.result().error.toStdString();
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"Field3"_s), c.dichiarati);
        EXPECT_EQ(texts(d, u"Field6"_s), (QStringList{u"-500,00"_s, u"10,00"_s, u"-143,00"_s}));
        EXPECT_EQ(texts(d, u"Field5"_s), c.trovati);
        EXPECT_EQ(texts(d, u"fspedito"_s), c.spediti);
        EXPECT_EQ(texts(d, u"freso"_s), c.resi);
    }
}

// A tracking number of blanks is none: the note's pieces were shipped.
TEST_P(Liste1Fornitori, ATrackingNumberOfBlanksIsNone)
{
    esegui(u"UPDATE KQ16_BROGLIACCIO SET KQ16_TRACKING = '   ' WHERE KQ16_NUMERO = 1"_s);
    ActRIEFO l;
    prepara(l);
    ASSERT_TRUE(l.run(righe()).ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"fspedito"_s), (QStringList{u"6.000,00"_s, u"0,00"_s, u"40,00"_s, u"0,00"_s}));
    EXPECT_EQ(texts(l.document(), u"freso"_s), (QStringList{u"3.500,00"_s, u"200,00"_s, u"0,00"_s, u"7,00"_s}));
}

// The query finds a work order's pieces whichever of the two keeps the blank
// an importer leaves after its code: so do the shipped and returned sums,
// or the supplier's shipped metres fell short of those it found. A code
// kept under both spellings is two work orders, here of two suppliers
// (the twin, of O'NEIL, without pieces): each piece goes to the supplier of
// its own spelling's work order, never to the twin's supplier too.
TEST_P(Liste1Fornitori, PiecesOfAWorkOrderStoredWithABlankCountForItsSupplier)
{
    const struct {
        const char *dispo, *pezza, *gemella;
    } casi[] = {{"D6", "D6 ", nullptr},
                {"D6 ", "D6", nullptr},
                {"D6 ", "D6 ", nullptr},
                {"D6", "D6", "D6 "},
                {"D6 ", "D6 ", "D6"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' '" + c.pezza + "' '" + (c.gemella ? c.gemella : "-") + "'");
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('D6', 'D6 ')"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D6', 'D6 ')"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, 'TESS1')"_s, {QString::fromLatin1(c.dispo)});
        if (c.gemella)
            esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, 'O''NEIL')"_s, {QString::fromLatin1(c.gemella)});
        esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, 500, 10), (?, 250, 20)"_s,
               {QString::fromLatin1(c.pezza), QString::fromLatin1(c.pezza)});
        ActRIEFO l;
        prepara(l);
        ASSERT_TRUE(l.run(righe()).ok) << l.result().error.toStdString();
        EXPECT_EQ(texts(l.document(), u"fspedito"_s).mid(0, 2), (QStringList{u"6.500,00"_s, u"0,00"_s}));
        EXPECT_EQ(texts(l.document(), u"freso"_s).mid(0, 2), (QStringList{u"3.750,00"_s, u"200,00"_s}));
    }
}

// The row of a supplier counts the pieces of its work orders that keep
// the supplier with the blank an importer leaves after it, as the supplier
// query puts them on the row.
TEST_P(Liste1Fornitori, PiecesOfASupplierStoredWithABlankCountOnItsRow)
{
    esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('D7', 'TESS1 ')"_s);
    esegui(u"INSERT INTO KQ02_PEZZE VALUES ('D7', 500, 10), ('D7', 250, 20)"_s);
    ActRIEFO l;
    prepara(l);
    ASSERT_TRUE(l.run(righe()).ok) << l.result().error.toStdString();
    EXPECT_EQ(texts(l.document(), u"fspedito"_s).value(0), u"6.500,00"_s);
    EXPECT_EQ(texts(l.document(), u"freso"_s).value(0), u"3.750,00"_s);
}

TEST_P(Liste1Fornitori, AFailureStopsTheRun)
{
    struct Caso {
        const char *nome;
        bool tabellaMancante, dichiaratiFalliti;
    };
    for (const Caso &c : {Caso{"somma", true, false}, Caso{"dichiarati", false, true}}) {
        SCOPED_TRACE(c.nome);
        ActRIEFO l;
        prepara(l);
        if (c.tabellaMancante)
            l.condizione = u" WHERE NESSUNA_COLONNA = ?"_s;
        if (c.dichiaratiFalliti)
            l.dichiarati = [](const std::optional<QString> &) { return std::optional<DbValue>(); };
        const RunResult r = l.run(righe());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"TESS1"_s)) << r.error.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(Liste1Fornitori);

} // namespace
