// The pieces by box, the defects by code and the defects of one work order.
#include "reports/defects/riep1_difetti.h"
#include "reports/defects/riep1_registrazione.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "quality/qualityarea.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// Fixture with two work orders on a real database: 2600001 with pieces 1 and 2, 2600002 with piece
// 1. Its tests build a layout, set its properties, and hand it with a query to stampa(), which
// returns the finished document for checking field by field.
class Riep1DifettiDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both areas and the summaries are registered before createSchema(), and the inserts come
        // last because they need its tables.
        registerCoreArea();
        registerQualityArea();
        registerRiepiloghi1();
        createSchema();
        globals().PiePagina = u"Stampato da Prova"_s;
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
             "KQ01_MT_SCARICO) VALUES ('2600001', 'Tessiture Rossi', 'RASO', 'D1', 'BLU', 100), "
             "('2600002', 'Mode Bianchi', 'TELA', 'D2', 'ROSSO', 50)"_s);
        // Only piece 1 of 2600001 carries a comment code. The other two comments are empty
        // strings, so a print of this order shows a single comment unless a test changes the data.
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
             "KQ02_ALTEZZA_P, KQ02_alttotril, KQ02_SCELTA, KQ02_COMMENTO, KQ02_BONIFICO, KQ02_NUMPEZCLI, KQ02_PERCDIFMT) "
             "VALUES ('2600001', 1, 60, 61, '150', '152', 1, '*C01', 5, 'F-1', 2), "
             "('2600001', 2, 30, 30, '150', '151', 2, '', 0, 'F-2', 0), "
             "('2600002', 1, 40, 40, '140', '142', 1, '', 0, '', 0)"_s);
        // Piece 1 of 2600001 has one defect in each state: 'A', 'N' and NULL. The other two pieces
        // have one 'A' defect each. A filter on 'A' or NULL therefore keeps four of the five rows.
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_STATO, KQ03_DIMENSIONE, "
             "KQ03_DIFETTO_KQ08, KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_BONIFICO) VALUES "
             "('2600001', 1, 'A', 'P', '03', 'A', 12, 12, 2), ('2600001', 1, 'N', 'G', '12', 'A', 3, 5, 3), "
             "('2600001', 1, NULL, 'P', '03', 'A', 40, 40, 0), ('2600001', 2, 'A', 'M', '12', 'A', 7, 8, 1), "
             "('2600002', 1, 'A', 'P', '03', 'A', 1, 1, 0)"_s);
        exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) VALUES "
             "('A03', 'A', '03', 'Nodo'), ('A12', 'A', '12', 'Riga di trama')"_s);
        exec(u"INSERT INTO KQ15_COMMENTI (KQ15_CODICE, KQ15_DESC0, KQ15_DESC1) VALUES ('C01', 'Macchia', 'Stain')"_s);
    }
    void TearDown() override
    {
        // The globals outlive the test, so they go back to their defaults here and the footer text
        // does not reach the next one.
        globals() = Globals{};
        DbTest::TearDown();
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        // ASSERT_TRUE leaves only this helper. A refused statement marks the test as failed, but
        // the caller carries on with its next line.
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // Takes the layout by reference, so properties set with trySet() before the call are in force
    // during the run. The result is checked with EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    Document stampa(Riepilogo &r, const QString &sql, const Params &params = {})
    {
        r.moduloStampa = ModuloStampa{{false, {}}, {}, {}};
        r.dataControl.connectionString = conn();
        r.dataControl.source = sql;
        r.dataControl.params = params;
        const RunResult esito = r.run();
        EXPECT_TRUE(esito.ok) << esito.error.toStdString();
        return r.document();
    }
};

} // namespace

TEST_P(Riep1DifettiDb, DefectsCountedByCodeAndStateWithTheAllowanceWhenShown)
{
    ActDife3 r;
    r.trySet(u"fbon"_s, u"Visible"_s, true);
    r.trySet(u"fbon2"_s, u"Visible"_s, true);
    // The 'N' defect is filtered out and the other four rows form three groups: code 03 active (2
    // defects, allowance 2), code 03 without state (1, allowance 0) and code 12 active (1,
    // allowance 1). Engines differ on whether NULL sorts first or last, and the checks below hold
    // either way.
    const Document doc = stampa(
        r, u"SELECT KQ03_DIFETTO_KQ08 AS DIFETTO, KQ08_DESC_DIF AS DESCRIZIONE, COUNT(KQ03_ID) AS NUMERO, "
           "SUM(KQ03_BONIFICO) AS BONIFICO, KQ03_STATO FROM KQ03_DIFETTI LEFT JOIN KQ08_TABDIFETTI "
           "ON KQ08_CodDif = KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF "
           "WHERE KQ03_STATO = 'A' OR KQ03_STATO IS NULL "
           "GROUP BY KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, KQ03_STATO ORDER BY KQ03_DIFETTO_KQ08, KQ03_STATO"_s);
    // The active and the stateless defects of one code are two lines.
    EXPECT_EQ(texts(doc, u"Field3"_s).size(), 3);
    EXPECT_EQ(texts(doc, u"Field51"_s).size(), 3);
    // This is the sum for code 12, printed with two decimals and a decimal comma.
    EXPECT_TRUE(texts(doc, u"fbon2"_s).contains(u"1,00"_s));
    // The heading comes once, however many lines stand under it.
    EXPECT_EQ(texts(doc, u"fbon"_s), QStringList{u"BONIFICO"_s});

    ActDife3 senza;
    // The row does bring an allowance of 5, but neither field was made visible on this layout, so
    // it stays off the page.
    EXPECT_TRUE(texts(stampa(senza, u"SELECT 'X' AS DIFETTO, 1 AS NUMERO, 5 AS BONIFICO"_s), u"fbon2"_s).isEmpty());
}

TEST_P(Riep1DifettiDb, EveryDefectOfTheWorkOrderUnderItsPiece)
{
    ActDifeDispo r;
    r.trySet(u"MTRIL"_s, u"Text"_s, u"90"_s);
    // No condition on the state, so the 'N' defect at metre 3 is read too. The piece sorts before
    // the metre, which is why metre 7 of piece 2 follows metre 40 of piece 1.
    const Document doc = stampa(
        r, u"SELECT * FROM KQ03_DIFETTI JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 "
           "AND KQ02_COD_PROG = KQ03_COD_PROG JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 "
           "LEFT JOIN KQ08_TABDIFETTI ON KQ08_CodDif = KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF "
           "WHERE KQ03_COD_NUMERO_KQ02 = ? ORDER BY KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI"_s,
        {DbValue(u"2600001"_s)});
    // Hidden defects too, by start metre within each piece.
    EXPECT_EQ(texts(doc, u"Field51"_s), (QStringList{u"3"_s, u"12"_s, u"40"_s, u"7"_s}));
    // Piece 1 has three defect rows but its comment prints once, and the empty comment of piece 2
    // adds nothing. The blank at the end is part of the result: one follows each description.
    EXPECT_EQ(texts(doc, u"lblCodDescr"_s), QStringList{u"Macchia "_s});
    EXPECT_EQ(texts(doc, u"MTRIL"_s), QStringList{u"90"_s});
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_difedispo.txt"_s), dump(doc)));
}

// The comments of a piece in Italian, every code of them, whatever language
// the print form chose.
TEST_P(Riep1DifettiDb, DefectListCommentsInItalianWhateverTheLanguage)
{
    exec(u"INSERT INTO KQ15_COMMENTI (KQ15_CODICE, KQ15_DESC0, KQ15_DESC1) VALUES ('C02', 'Piega', 'Crease')"_s);
    // The progressive alone is enough to pick the row, as only 2600001 has a piece 2. Each code in
    // the text starts with its own asterisk.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = '*C01*C02' WHERE KQ02_COD_PROG = 2"_s);
    ActDifeDispo r;
    r.trySet(u"lblLingua"_s, u"Caption"_s, u"2"_s);
    const Document doc = stampa(
        r, u"SELECT * FROM KQ03_DIFETTI JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 "
           "AND KQ02_COD_PROG = KQ03_COD_PROG JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 "
           "WHERE KQ03_COD_NUMERO_KQ02 = ? ORDER BY KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI"_s,
        {DbValue(u"2600001"_s)});
    // Both codes of piece 2 are resolved in the order they are stored, and from KQ15_DESC0: with
    // KQ15_DESC1 the first would read "Stain".
    EXPECT_EQ(texts(doc, u"lblCodDescr"_s), (QStringList{u"Macchia "_s, u"Macchia Piega "_s}));
}

// A comment whose codes cannot be read stops the print of the pieces by box
// and of the work order's defect list, rather than print it bare.
TEST_P(Riep1DifettiDb, CommentCodesThatCannotBeReadStopThePrint)
{
    // With the table gone the lookup itself fails, which is a different case from a code that has
    // no row. Piece 1 of 2600001 is in both queries and has '*C01', so each layout has a code to
    // look up.
    exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO TZ_ALTROVE"_s);
    ActDifeC perCassa;
    ActDifeDispo elenco;
    const struct {
        const char *nome;
        Riepilogo *layout;
        QString sql;
        Params params;
    } casi[] = {
        {"pieces by box", &perCassa,
         u"SELECT * FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
         "ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
         {}},
        {"defects of the work order", &elenco, sqlDifettiDispo(), parametriDifettiDispo(u"2600001"_s)},
    };
    // The loop sets up each layout as stampa() does, but cannot call it, because stampa() expects
    // the run to succeed.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.layout->moduloStampa = ModuloStampa{{false, {}}, {}, {}};
        c.layout->dataControl.connectionString = conn();
        c.layout->dataControl.source = c.sql;
        c.layout->dataControl.params = c.params;
        const RunResult esito = c.layout->run();
        EXPECT_FALSE(esito.ok);
        // The message must speak of the comments, so a run that stops for some other reason, such
        // as a bad query, does not pass.
        EXPECT_TRUE(esito.error.contains(u"commenti"_s)) << esito.error.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(Riep1DifettiDb);

TEST(Riep1DifeC, PiecesByBoxAsStoredWithTheirComments)
{
    test::ScratchFolder folder;
    globals().PiePagina = u"Stampato da Prova"_s;
    // The values follow the order of the column names given to memoryRows() below, and the two
    // must be changed together. The box is a DbValue so that it can be null.
    auto riga = [](const DbValue &cassa, const char *dispo, int prog, int num, double metri, int scelta,
                   const char *commento) {
        return std::vector<DbValue>{cassa,         DbValue(QString::fromUtf8(dispo)), DbValue(prog), DbValue(num),
                                    DbValue(metri), DbValue(scelta), DbValue(QString::fromUtf8(commento))};
    };
    ActDifeC r;
    r.moduloStampa = ModuloStampa{{true, u"PZCAS - Pezze per cassa"_s}, {}, {}};
    // The rows come from memory and no connection is set. The comment "pulita" has no asterisk and
    // prints as it stands, without the blank that follows a looked-up description.
    const RunResult esito =
        r.run(memoryRows({u"KQ02_CASSA"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                          u"KQ02_MT_LORDI"_s, u"KQ02_SCELTA"_s, u"KQ02_COMMENTO"_s},
                         {riga(DbValue(), "2600001", 2, 5002, 30, 2, "pulita"),
                          riga(DbValue(u"C1"_s), "2600001", 1, 5001, 60, 1, ""),
                          riga(DbValue(u"C1"_s), "2600002", 9001, 5004, 20, 1, "")}));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    // The piece without a box forms a group of its own, whose heading has no text. Field101 still
    // comes twice, for two groups and not for three pieces.
    EXPECT_EQ(texts(r.document(), u"KQ02_CASSA"_s), QStringList{u"C1"_s});
    EXPECT_EQ(texts(r.document(), u"Field101"_s).size(), 2);
    EXPECT_EQ(texts(r.document(), u"lblCodDescr"_s), QStringList{u"pulita"_s});
    // No grade check: a scrap piece keeps its stored grade.
    EXPECT_EQ(texts(r.document(), u"KQ02_SCELTA"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep1_difec.txt"_s), dump(r.document())));
    // These tests have no fixture, so the footer is cleared by hand.
    globals() = Globals{};
}

// The rows of a box come by global number, so two work orders' pieces of one
// progressive can follow each other: each still prints its own line.
TEST(Riep1DifeC, PiecesOfTwoWorkOrdersWithOneProgressiveInOneBox)
{
    test::ScratchFolder folder;
    // Box and progressive are the same in both rows. Only the work order, the global number and
    // the metres tell them apart.
    auto riga = [](const char *dispo, int num, double metri) {
        return std::vector<DbValue>{DbValue(u"C1"_s), DbValue(QString::fromUtf8(dispo)), DbValue(1), DbValue(num),
                                    DbValue(metri)};
    };
    ActDifeC r;
    r.moduloStampa = ModuloStampa{{false, {}}, {}, {}};
    const RunResult esito = r.run(memoryRows({u"KQ02_CASSA"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s,
                                              u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s},
                                             {riga("2600001", 5001, 60), riga("2600002", 5002, 40)}));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    // A detail line suppressed when the progressive repeats would lose 2600002 and its 40 metres.
    EXPECT_EQ(texts(r.document(), u"DipoNum"_s), (QStringList{u"2600001"_s, u"2600002"_s}));
    EXPECT_EQ(texts(r.document(), u"KQ02_MT_LORDI"_s), (QStringList{u"60,00"_s, u"40,00"_s}));
}
