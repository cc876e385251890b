// The defects per type and article and the prevailing defects per article,
// per article, design and colour and per work order: the header figures
// each block reads from the database, the two rates, the list of codes with
// the most frequent first, and a run that stops when a figure cannot be read.
#include "reports/defects/riep3dife4.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

TEST(Dife4Tassi, DefectsPerHundredMetresFromTheTextsShown)
{
    struct Caso {
        const char *nome;
        TestiTassoDifetti testi;
        bool senzaNorma;
        QString atteso;
    } casi[] = {
        // (9 + 1 + 1 + 2 / 2) per 100 of 700 metres.
        {"running defects as large ones", {u"9"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"700,00"_s, u"12"_s}, false, u"1,71"_s},
        {"halves to even", {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"800,00"_s, u"1"_s}, false, u"0,12"_s},
        {"thousands", {u"1200"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"100,00"_s, u"0"_s}, false, u"1.200,00"_s},
        {"no defects", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"3"_s, u"50,00"_s, u"0"_s}, false, u"0,00"_s},
        {"no norm allowance", {u"7"_s, u"0"_s, u"0"_s, u"0"_s, QString(), u"350,00"_s, u"7"_s}, false, u"---"_s},
        {"no metres", {u"7"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s, QString(), u"7"_s}, true, u"---"_s},
        {"negative metres", {u"7"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s, u"-1,00"_s, u"7"_s}, false, u"---"_s},
        // Without allowance: the hidden total per 100 metres, cut down to
        // plain digits.
        {"total per hundred", {u"7"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"350,00"_s, u"7"_s}, true, u"2"_s},
        {"total cut down", {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"300,00"_s, u"7"_s}, true, u"2"_s},
        {"total without separator", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1,00"_s, u"15"_s}, true, u"1500"_s},
        // Running defects none of which holds an allowance weigh an unknown
        // number of large ones, not none.
        {"running defects holding no allowance",
         {u"9"_s, u"1"_s, u"1"_s, QString(), u"2"_s, u"700,00"_s, u"12"_s},
         false,
         u"---"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(difettiSuCentoMetri(c.testi, c.senzaNorma), c.atteso) << c.nome;
}

TEST(Dife4Tassi, DefectPercentageFromTheTextsShown)
{
    EXPECT_EQ(percentualeDifettosita(u"10,50"_s, u"700,00"_s, u"---"_s), u"1,50"_s);
    EXPECT_EQ(percentualeDifettosita(u"1,00"_s, u"3,00"_s, u"---"_s), u"33,33"_s);
    EXPECT_EQ(percentualeDifettosita(u"0,01"_s, u"800,00"_s, u"--"_s), u"0,00"_s); // 0.00125
    EXPECT_EQ(percentualeDifettosita(u"3,00"_s, u"0,00"_s, u"---"_s), u"---"_s);
    EXPECT_EQ(percentualeDifettosita(u"3,00"_s, QString(), u"--"_s), u"--"_s);
    // No allowance read (the pieces hold none): no percentage, not 0,00.
    EXPECT_EQ(percentualeDifettosita(QString(), u"700,00"_s, u"---"_s), u"---"_s);
}

// Three work orders: two of article RASO (design D1, colours Rosso and Blu,
// norms with and without large-defect allowance), one of " TWILL" stored
// with a leading blank and no metres. Defects in every state and size.
class Dife4Db : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_DATA DATE, KQ01_ARTICOLO VARCHAR(20), "
            "KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20), KQ01_MT_CARICO NUMERIC(12,4), KQ01_NORMA VARCHAR(10))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, KQ02_NUM_PEZZA INTEGER, "
            "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_MT_LORDI NUMERIC(12,4), KQ02_BONIFICO NUMERIC(12,4))",
            "CREATE TABLE KQ03_DIFETTI (KQ03_ID INTEGER, KQ03_COD_NUMERO_KQ02 VARCHAR(20), KQ03_COD_PROG INTEGER, "
            "KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(10), KQ03_GRPDIF VARCHAR(1), KQ03_DIMENSIONE VARCHAR(1), "
            "KQ03_STATO VARCHAR(1), KQ03_BONIFICO NUMERIC(12,4))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(10), KQ08_GRPDIF VARCHAR(1), KQ08_DESC_DIF VARCHAR(50))",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_BonG NUMERIC(12,4))",
            "INSERT INTO KQ01_SCHEDE VALUES ('23001', '2024-03-10', 'RASO', 'D1', 'Rosso', 500, 'N1')",
            "INSERT INTO KQ01_SCHEDE VALUES ('23002', '2024-03-12', 'RASO', 'D1', 'Blu', 200, 'N0')",
            "INSERT INTO KQ01_SCHEDE VALUES ('23003', '2024-04-01', ' TWILL', 'D2', 'Verde', 50, NULL)",
            // Left out by the selection.
            "INSERT INTO KQ01_SCHEDE VALUES ('29999', '2024-04-01', 'RASO', 'D1', 'Rosso', 9000, 'N1')",
            "INSERT INTO KQ11_NORME VALUES ('N1', 2)",
            "INSERT INTO KQ11_NORME VALUES ('N0', 0)",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('D01', 'A', 'Buco')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('D02', 'A', 'Macchia')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('D03', 'A', 'Nodo')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('D04', 'A', 'Riga')",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 1, 1001, 0, 100, 2)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 2, 1002, 0, 150, 1.5)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 3, 1003, 0, 100, 0)", // no defects
            "INSERT INTO KQ02_PEZZE VALUES ('23002', 1, 2001, 0, 350, 7)",
            "INSERT INTO KQ02_PEZZE VALUES ('23003', 1, 3001, 0, NULL, NULL)",
            "INSERT INTO KQ02_PEZZE VALUES ('29999', 1, 9001, 0, 1000, 10)",
            "INSERT INTO KQ03_DIFETTI VALUES (1, '23001', 1, 1001, 'D01', 'A', 'P', 'A', 0.5)",
            "INSERT INTO KQ03_DIFETTI VALUES (2, '23001', 1, 1001, 'D01', 'A', 'M', 'A', 0)",
            "INSERT INTO KQ03_DIFETTI VALUES (3, '23001', 1, 1001, 'D02', 'A', '+', 'A', 2.5)",
            "INSERT INTO KQ03_DIFETTI VALUES (4, '23001', 1, 1001, 'D03', 'A', 'Z', 'A', 0)",
            "INSERT INTO KQ03_DIFETTI VALUES (5, '23001', 2, 1002, 'D01', 'A', 'p', 'A', 0)",
            "INSERT INTO KQ03_DIFETTI VALUES (6, '23001', 2, 1002, 'D02', 'A', 'G', 'A', 1)",
            // No state: listed apart, counted in no header figure.
            "INSERT INTO KQ03_DIFETTI VALUES (7, '23001', 2, 1002, 'D01', 'A', 'M', NULL, 0)",
            // Hidden: neither listed nor counted.
            "INSERT INTO KQ03_DIFETTI VALUES (8, '23001', 2, 1002, 'D02', 'A', 'G', 'N', 0)",
            "INSERT INTO KQ03_DIFETTI VALUES (9, '23002', 1, 2001, 'D04', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (10, '23002', 1, 2001, 'D04', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (11, '23002', 1, 2001, 'D04', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (12, '23002', 1, 2001, 'D04', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (13, '23002', 1, 2001, 'D03', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (14, '23002', 1, 2001, 'D03', 'A', 'P', 'A', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES (15, '23002', 1, 2001, 'D01', 'A', 'P', 'A', 1)",
            // A code missing from the table.
            "INSERT INTO KQ03_DIFETTI VALUES (16, '23003', 1, 3001, 'D09', 'A', 'G', 'A', 0)",
            "INSERT INTO KQ03_DIFETTI VALUES (17, '29999', 1, 9001, 'D01', 'A', 'P', 'A', 0)",
        };
        for (const char *s : sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }

    // The selection the print form hands over, with its values bound.
    static QString selezione() { return u"(KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ?)"_s; }
    static Params valori() { return {DbValue(u"23000"_s), DbValue(u"23999"_s)}; }

    // The data source of each profile as the print form builds it.
    static QString sorgente(ProfiloDife4o profilo)
    {
        const QString conteggi =
            u"KQ03_DIFETTO_KQ08 AS DIFETTO, KQ08_DESC_DIF AS DESCRIZIONE, COUNT(KQ03_ID) AS NUMERO, "
            "SUM(KQ03_BONIFICO) AS BONIFICO, KQ03_STATO "_s;
        const QString da =
            u" FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
            " LEFT JOIN KQ03_DIFETTI ON KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = KQ02_COD_PROG "
            " LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
            " LEFT JOIN KQ08_TABDIFETTI ON ((KQ08_CODDIF = KQ03_DIFETTO_KQ08) AND (KQ08_GRPDIF = KQ03_GRPDIF)) "
            " LEFT JOIN KQ11_NORME ON KQ01_NORMA = KQ11_CODICE_KQ12 "_s
            + condizione();
        switch (profilo) {
        case ProfiloDife4o::Disposizione:
            return u"SELECT KQ01_COD_NUMERO_KQ02, MIN(KQ01_DATA) AS KQ01_DATA, MIN(KQ01_MT_CARICO) AS KQ01_MT_CARICO, "
                   "MIN(KQ01_NORMA) AS KQ01_NORMA, LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, "
                   "LTRIM(RTRIM(KQ01_DISEGNO)) AS DISEGNO, LTRIM(RTRIM(KQ01_COLORE)) AS COLORE, "_s
                   + conteggi + da
                   + u" GROUP BY KQ01_COD_NUMERO_KQ02, LTRIM(RTRIM(KQ01_ARTICOLO)), LTRIM(RTRIM(KQ01_DISEGNO)), "
                     "LTRIM(RTRIM(KQ01_COLORE)), KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, KQ03_STATO "
                     "ORDER BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ01_COD_NUMERO_KQ02, COUNT(KQ03_ID) DESC, KQ03_DIFETTO_KQ08"_s;
        case ProfiloDife4o::ArticoloDisegnoVariante:
            return u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, LTRIM(RTRIM(KQ01_DISEGNO)) AS DISEGNO, "
                   "LTRIM(RTRIM(KQ01_COLORE)) AS COLORE, "_s
                   + conteggi + da
                   + u" GROUP BY LTRIM(RTRIM(KQ01_ARTICOLO)), LTRIM(RTRIM(KQ01_DISEGNO)), LTRIM(RTRIM(KQ01_COLORE)), "
                     "KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, KQ03_STATO "
                     "ORDER BY LTRIM(RTRIM(KQ01_ARTICOLO)), LTRIM(RTRIM(KQ01_DISEGNO)), LTRIM(RTRIM(KQ01_COLORE)), "
                     "COUNT(KQ03_ID) DESC, KQ03_DIFETTO_KQ08"_s;
        case ProfiloDife4o::Articolo:
            break;
        }
        return u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, "_s + conteggi + da
               + u" GROUP BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, KQ03_STATO "
                 "ORDER BY LTRIM(RTRIM(KQ01_ARTICOLO)), COUNT(KQ03_ID) DESC, KQ03_DIFETTO_KQ08"_s;
    }
    static QString condizione() { return u" WHERE (COALESCE(KQ03_STATO, 'A') = 'A') AND "_s + selezione(); }

    static reports::ModuloStampa modulo(const QString &voce)
    {
        return reports::ModuloStampa{{true, voce}, u"01/01/2024"_s, u"31/12/2024"_s};
    }

    void prepara(RiepilogoConsegne &r, const QString &sql)
    {
        r.dataControl.connectionString = conn();
        r.dataControl.source = sql;
        r.dataControl.params = valori();
        // The print form shows the allowance of the list.
        r.get<Field>(u"fbon"_s).visible = true;
        r.get<Field>(u"fbon2"_s).visible = true;
    }

    void esegui(ActDife4o &r)
    {
        const char *voci[] = {"RDIPA - Riepilogo Difetti Prevalenti per Articolo ",
                              "RDIPV - Riepilogo Difetti Prevalenti per Articolo\\disegno\\variante ",
                              "RDIPD - Riepilogo Difetti Prevalenti per disposizione "};
        r.moduloStampa = modulo(QString::fromLatin1(voci[int(r.profilo())]));
        r.consegne.prevalenti = {condizione(), valori()};
        prepara(r, sorgente(r.profilo()));
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }

    static QStringList stampati(const Document &d, const QString &controllo)
    {
        QStringList out;
        for (const auto &p : d.pages)
            for (const auto &it : p.items)
                if (it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                    out << it.text;
        return out;
    }

    // Texts printed (an empty text prints nothing).
    struct Atteso {
        const char *campo;
        QStringList testi;
    };
    static void confronta(const Document &d, std::initializer_list<Atteso> casi)
    {
        for (const Atteso &c : casi)
            EXPECT_EQ(stampati(d, QString::fromLatin1(c.campo)), c.testi) << c.campo;
    }

private:
    QString m_piede;
};

TEST_P(Dife4Db, GoldenPrevailingDefectsPerArticle)
{
    ActDife4o r(ProfiloDife4o::Articolo);
    esegui(r);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep3_dife4o.txt"_s), dump(r.document())));
    confronta(r.document(),
              {
                  {"KQ01_ARTICOLO", {u"RASO"_s, u"TWILL"_s}},
                  // Each work order once, however many rows it has.
                  {"KQ01_MT_CARICO", {u"700,00"_s, u"50,00"_s}},
                  {"MTRIL", {u"700,00"_s}},
                  {"TotaleBonificoDispo", {u"10,50"_s}},
                  // Lower-case sizes count with their capitals; no state, hidden: not at all.
                  {"lblTotDifP", {u"9"_s, u"0"_s}},
                  {"lblTotDifM", {u"1"_s, u"0"_s}},
                  {"lblTotDifG", {u"1"_s, u"1"_s}},
                  {"lblTotDifC", {u"1"_s, u"0"_s}},
                  // 2.5 metres of running defects, halves to even.
                  {"difcont", {u"2"_s, u"0"_s}},
                  {"TotDif100", {u"1,71"_s, u"---"_s}},
                  {"percdif", {u"1,50"_s, u"---"_s}},
                  // The most frequent first, ties by code; the null state
                  // apart; the piece without defects last, its count hidden.
                  {"Field3", {u"D01"_s, u"D04"_s, u"D03"_s, u"D02"_s, u"D01"_s, u"D09"_s}},
                  {"Field51", {u"4"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"1"_s}},
                  {"DescDifetto", {u"Buco"_s, u"Riga"_s, u"Nodo"_s, u"Macchia"_s, u"Buco"_s}},
                  {"Label5", {u"dal 01/01/2024 al 31/12/2024"_s}},
              });
}

TEST_P(Dife4Db, GoldenPrevailingDefectsPerArticleDesignAndColour)
{
    ActDife4o r(ProfiloDife4o::ArticoloDisegnoVariante);
    esegui(r);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep3_dife4ov.txt"_s), dump(r.document())));
    confronta(r.document(),
              {
                  {"KQ01_ARTICOLO", {u"RASO"_s, u"RASO"_s, u"TWILL"_s}},
                  {"KQ01_COLORE", {u"Blu"_s, u"Rosso"_s, u"Verde"_s}},
                  {"KQ01_MT_CARICO", {u"200,00"_s, u"500,00"_s, u"50,00"_s}},
                  {"MTRIL", {u"350,00"_s, u"350,00"_s}},
                  {"lblTotDifP", {u"7"_s, u"2"_s, u"0"_s}},
                  // No large-defect allowance: 7 defects on 350 metres per 100.
                  {"TotDif100", {u"2"_s, u"1,43"_s, u"---"_s}},
                  {"percdif", {u"2,00"_s, u"1,00"_s, u"---"_s}},
              });
}

TEST_P(Dife4Db, ADesignChangeUnderTheSameColourStartsABlock)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23004', '2024-05-02', 'RASO', 'D2', 'Rosso', 80, 'N1')",
                            "INSERT INTO KQ02_PEZZE VALUES ('23004', 1, 4001, 0, 100, 1)",
                            "INSERT INTO KQ03_DIFETTI VALUES (18, '23004', 1, 4001, 'D03', 'A', 'G', 'A', 1)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActDife4o r(ProfiloDife4o::ArticoloDisegnoVariante);
    esegui(r);
    confronta(r.document(),
              {
                  {"KQ01_DISEGNO", {u"D1"_s, u"D1"_s, u"D2"_s, u"D2"_s}},
                  {"KQ01_COLORE", {u"Blu"_s, u"Rosso"_s, u"Rosso"_s, u"Verde"_s}},
                  {"KQ01_MT_CARICO", {u"200,00"_s, u"500,00"_s, u"80,00"_s, u"50,00"_s}},
                  {"MTRIL", {u"350,00"_s, u"350,00"_s, u"100,00"_s}},
                  {"lblTotDifG", {u"0"_s, u"1"_s, u"1"_s, u"1"_s}},
              });
}

// Pieces still under inspection carry no global number yet (0, or none):
// each is a piece of its own block only, with its metres, allowance and
// defects, never the unnumbered pieces of every other article.
TEST_P(Dife4Db, AnUnnumberedPieceCountsInItsOwnBlockOnly)
{
    for (const char *sql : {"INSERT INTO KQ02_PEZZE VALUES ('23001', 4, 0, 0, 40, 1)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23003', 2, 0, 0, 60, 3)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23003', 3, NULL, 0, 5, 0)",
                            "INSERT INTO KQ03_DIFETTI VALUES (40, '23001', 4, 0, 'D01', 'A', 'P', 'A', 1)",
                            "INSERT INTO KQ03_DIFETTI VALUES (41, '23003', 2, 0, 'D02', 'A', 'G', 'A', 3)",
                            "INSERT INTO KQ03_DIFETTI VALUES (42, '23003', 3, NULL, 'D02', 'A', 'M', 'A', 0)",
                            // Another customer's piece under inspection, left out by the selection.
                            "INSERT INTO KQ02_PEZZE VALUES ('29999', 2, 0, 0, 500, 50)",
                            "INSERT INTO KQ03_DIFETTI VALUES (43, '29999', 2, 0, 'D01', 'A', 'P', 'A', 0)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActDife4o r(ProfiloDife4o::Articolo);
    esegui(r);
    confronta(r.document(),
              {
                  {"KQ01_ARTICOLO", {u"RASO"_s, u"TWILL"_s}},
                  {"MTRIL", {u"740,00"_s, u"65,00"_s}},
                  {"TotaleBonificoDispo", {u"11,50"_s, u"3,00"_s}},
                  {"lblTotDifP", {u"10"_s, u"0"_s}},
                  {"lblTotDifM", {u"1"_s, u"1"_s}},
                  {"lblTotDifG", {u"1"_s, u"2"_s}},
              });
}

TEST_P(Dife4Db, GoldenPrevailingDefectsPerWorkOrder)
{
    // The list follows the selection; the header covers the whole work order.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE VALUES ('23002', 9001, 2901, 0, 50, 1)"_s));
    ActDife4o r(ProfiloDife4o::Disposizione);
    r.moduloStampa = modulo(u"RDIPD - Riepilogo Difetti Prevalenti per disposizione "_s);
    // The selection keeps the work orders' first pieces only.
    const QString cond = condizione() + u" AND KQ02_COD_PROG < 9000"_s;
    prepara(r, sorgente(ProfiloDife4o::Disposizione).replace(condizione(), cond));
    const RunResult esito = r.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep3_dife4od.txt"_s), dump(r.document())));
    confronta(r.document(),
              {
                  {"KQ01_COD_NUMERO_KQ02", {u"23001"_s, u"23002"_s, u"23003"_s}},
                  {"KQ01_MT_CARICO", {u"500,00"_s, u"200,00"_s, u"50,00"_s}},
                  // 23003's pieces hold no metres and no allowance: none
                  // printed, rather than 0,00 as if read.
                  {"MTRIL", {u"350,00"_s, u"400,00"_s}},
                  {"TotaleBonificoDispo", {u"3,50"_s, u"8,00"_s}},
                  {"lblTotDifP", {u"2"_s, u"7"_s, u"0"_s}},
                  {"TotDif100", {u"1,43"_s, u"1"_s, u"--"_s}},
                  {"percdif", {u"1,00"_s, u"2,00"_s, u"--"_s}},
                  {"Field3", {u"D01"_s, u"D02"_s, u"D01"_s, u"D03"_s, u"D04"_s, u"D03"_s, u"D01"_s, u"D09"_s}},
              });
}

// A work order whose code was stored with a blank after it, on the work
// order, its pieces and its defects alike: its header still covers them.
TEST_P(Dife4Db, AWorkOrderStoredWithABlankKeepsItsWholeFigures)
{
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '23002 ' WHERE KQ01_COD_NUMERO_KQ02 = '23002'",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '23002 ' WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
                            "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '23002 ' WHERE KQ03_COD_NUMERO_KQ02 = '23002'"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActDife4o r(ProfiloDife4o::Disposizione);
    esegui(r);
    confronta(r.document(),
              {
                  {"KQ01_COD_NUMERO_KQ02", {u"23001"_s, u"23002 "_s, u"23003"_s}},
                  {"MTRIL", {u"350,00"_s, u"350,00"_s}}, // 23003's pieces hold none
                  {"TotaleBonificoDispo", {u"3,50"_s, u"7,00"_s}},
                  {"lblTotDifP", {u"2"_s, u"7"_s, u"0"_s}},
                  {"TotDif100", {u"1,43"_s, u"2"_s, u"--"_s}},
              });
}

// A norm an importer stored with a blank after its code keeps its
// large-defect divisor in the article block and in the work order header
// alike: without it the density turns to "---" or to the bare count.
TEST_P(Dife4Db, ANormStoredWithABlankKeepsItsLargeDefectDivisor)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ11_NORME SET KQ11_CODICE_KQ12 = 'N1 ' WHERE KQ11_CODICE_KQ12 = 'N1'"_s));
    const struct {
        ProfiloDife4o profilo;
        QStringList densita;
    } casi[] = {{ProfiloDife4o::Articolo, {u"1,71"_s, u"---"_s}},
                {ProfiloDife4o::Disposizione, {u"1,43"_s, u"2"_s, u"--"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.profilo));
        ActDife4o r(c.profilo);
        esegui(r);
        EXPECT_EQ(stampati(r.document(), u"TotDif100"_s), c.densita);
    }
}

// A norm kept under both spellings ("N1" and "N1 ") is two norms, each
// with its own large-defect divisor: a work order's rate takes the one its
// own code names.
TEST_P(Dife4Db, EachTwinNormKeepsItsOwnLargeDefectDivisor)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ11_NORME VALUES ('N1 ', 5)"_s)) << q.lastError().toStdString();
    const struct {
        const char *norma;
        QStringList perArticolo, perDisposizione;
    } casi[] = {
        {"N1", {u"1,71"_s, u"---"_s}, {u"1,43"_s, u"2"_s, u"--"_s}},
        {"N1 ", {u"1,63"_s, u"---"_s}, {u"1,26"_s, u"2"_s, u"--"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("[") + c.norma + "]");
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = '23001'"_s,
                           {DbValue(QString::fromLatin1(c.norma))}))
            << q.lastError().toStdString();
        ActDife4o a(ProfiloDife4o::Articolo);
        esegui(a);
        EXPECT_EQ(stampati(a.document(), u"TotDif100"_s), c.perArticolo);
        ActDife4o d(ProfiloDife4o::Disposizione);
        esegui(d);
        EXPECT_EQ(stampati(d.document(), u"TotDif100"_s), c.perDisposizione);
    }
}

// The running defects enter the rate per 100 metres by their allowance in
// large-defect equivalents: a block whose running defects hold none shows
// no such metres and no rate, where 0 metres left them out of it.
TEST_P(Dife4Db, RunningDefectsHoldingNoAllowanceGiveNoRate)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = NULL WHERE KQ03_ID = 3"_s));
    const struct {
        ProfiloDife4o profilo;
        QStringList metri, densita;
    } casi[] = {{ProfiloDife4o::Articolo, {u"0"_s}, {u"---"_s, u"---"_s}},
                {ProfiloDife4o::ArticoloDisegnoVariante, {u"0"_s, u"0"_s}, {u"2"_s, u"---"_s, u"---"_s}},
                {ProfiloDife4o::Disposizione, {u"0"_s, u"0"_s}, {u"--"_s, u"2"_s, u"--"_s}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.profilo));
        ActDife4o r(c.profilo);
        esegui(r);
        EXPECT_EQ(stampati(r.document(), u"lblTotDifC"_s).count(u"1"_s), 1);
        EXPECT_EQ(stampati(r.document(), u"difcont"_s), c.metri);
        EXPECT_EQ(stampati(r.document(), u"TotDif100"_s), c.densita);
    }
}

TEST_P(Dife4Db, GoldenDefectsPerTypeAndArticle)
{
    // Rows of one code in state 'A' and with no state follow each other in
    // no fixed order: the golden keeps to one state.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_STATO IS NULL"_s));
    }
    ActDife4 r;
    r.moduloStampa = modulo(u"DIFE4 - Riepilogo Difetti per tipologia\\articolo"_s);
    r.consegne.pezze = {selezione(), valori()};
    prepara(r, u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, KQ03_DIFETTO_KQ08 AS DIFETTO, KQ08_DESC_DIF AS "
               "DESCRIZIONE, COUNT(KQ03_ID) AS NUMERO, SUM(KQ03_BONIFICO) AS BONIFICO, KQ03_STATO "
               "FROM KQ03_DIFETTI LEFT JOIN KQ02_PEZZE ON KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND "
               "KQ03_COD_PROG = KQ02_COD_PROG LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
               "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
               "LEFT JOIN KQ08_TABDIFETTI ON ((KQ08_CODDIF = KQ03_DIFETTO_KQ08) AND (KQ08_GRPDIF = KQ03_GRPDIF)) "
               "WHERE (COALESCE(KQ03_STATO, 'A') = 'A') AND "_s
                   + selezione()
                   + u" GROUP BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, KQ03_STATO "
                     "ORDER BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ03_DIFETTO_KQ08"_s);
    const RunResult esito = r.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep3_dife4.txt"_s), dump(r.document())));
    confronta(r.document(),
              {
                  // Every selected piece of the article, also the one without
                  // defects; the article stored with a blank found trimmed;
                  // no metres at all: empty.
                  {"Field54", {u"RASO"_s, u"TWILL"_s}},
                  {"Field56", {u"700,00"_s}},
                  {"Field3", {u"D01"_s, u"D02"_s, u"D03"_s, u"D04"_s, u"D09"_s}},
                  {"Field51", {u"4"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s}},
              });
}

// The block of an article stored with a leading blank is listed under its
// trimmed text; its metres are those of its pieces, not an empty field
// beside the defects it lists.
TEST_P(Dife4Db, AnArticleStoredWithABlankTakesTheMetresOfItsPieces)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 60 WHERE KQ02_NUM_PEZZA = 3001"_s));
    }
    ActDife4 r;
    r.moduloStampa = modulo(u"DIFE4 - x"_s);
    r.consegne.pezze = {selezione(), valori()};
    prepara(r, u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = ' TWILL' AND "_s
                   + selezione());
    const RunResult esito = r.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    confronta(r.document(), {{"Field54", {u"TWILL"_s}}, {"Field56", {u"60,00"_s}}});
}

// A work order without an article is a block of its own: its figures are
// those of its pieces, not empty fields beside the defects it lists.
TEST_P(Dife4Db, AWorkOrderWithoutArticleKeepsItsFigures)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23900', '2024-06-01', NULL, NULL, NULL, 90, 'N1')",
                            "INSERT INTO KQ02_PEZZE VALUES ('23900', 1, 5001, 0, 80, 4)",
                            "INSERT INTO KQ03_DIFETTI VALUES (30, '23900', 1, 5001, 'D01', 'A', 'P', 'A', 0)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    const Params soloQuella{DbValue(u"23900"_s), DbValue(u"23900"_s)};
    for (const ProfiloDife4o profilo : {ProfiloDife4o::Articolo, ProfiloDife4o::ArticoloDisegnoVariante}) {
        SCOPED_TRACE(int(profilo));
        ActDife4o r(profilo);
        r.moduloStampa = modulo(u"RDIPA - x"_s);
        prepara(r, sorgente(profilo));
        r.dataControl.params = soloQuella;
        r.consegne.prevalenti = {condizione(), soloQuella};
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
        confronta(r.document(), {{"KQ01_MT_CARICO", {u"90,00"_s}},
                                 {"MTRIL", {u"80,00"_s}},
                                 {"TotaleBonificoDispo", {u"4,00"_s}},
                                 {"lblTotDifP", {u"1"_s}},
                                 {"percdif", {u"5,00"_s}}});
    }
    ActDife4 d;
    d.moduloStampa = modulo(u"DIFE4 - x"_s);
    d.consegne.pezze = {selezione(), soloQuella};
    prepara(d, u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO FROM KQ01_SCHEDE WHERE "_s + selezione());
    d.dataControl.params = soloQuella;
    const RunResult esito = d.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    confronta(d.document(), {{"Field56", {u"80,00"_s}}});
}

// A work order kept under both spellings ("23002" and "23002 ") is two
// work orders, here of two articles, each with its own piece 1 and its
// defects: each block counts its own, not the twin's too.
TEST_P(Dife4Db, TwinWorkOrdersEachCountTheirOwnPieces)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23002 ', '2024-03-12', 'SATIN', 'D5', 'Oro', 120, 'N0')",
                            "INSERT INTO KQ02_PEZZE VALUES ('23002 ', 1, 2501, 0, 100, 4)",
                            "INSERT INTO KQ03_DIFETTI VALUES (30, '23002 ', 1, 2501, 'D01', 'A', 'P', 'A', 1)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    const struct {
        ProfiloDife4o profilo;
        std::initializer_list<Atteso> attesi;
    } casi[] = {
        {ProfiloDife4o::Articolo,
         {{"KQ01_ARTICOLO", {u"RASO"_s, u"SATIN"_s, u"TWILL"_s}},
          {"KQ01_MT_CARICO", {u"700,00"_s, u"120,00"_s, u"50,00"_s}},
          {"MTRIL", {u"700,00"_s, u"100,00"_s}},
          {"TotaleBonificoDispo", {u"10,50"_s, u"4,00"_s}},
          {"lblTotDifP", {u"9"_s, u"1"_s, u"0"_s}}}},
        {ProfiloDife4o::Disposizione,
         {{"KQ01_COD_NUMERO_KQ02", {u"23001"_s, u"23002"_s, u"23002 "_s, u"23003"_s}},
          {"MTRIL", {u"350,00"_s, u"350,00"_s, u"100,00"_s}},
          {"TotaleBonificoDispo", {u"3,50"_s, u"7,00"_s, u"4,00"_s}},
          {"lblTotDifP", {u"2"_s, u"7"_s, u"1"_s, u"0"_s}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.profilo));
        ActDife4o r(c.profilo);
        esegui(r);
        confronta(r.document(), c.attesi);
    }
    ActDife4 d;
    d.moduloStampa = modulo(u"DIFE4 - x"_s);
    d.consegne.pezze = {selezione(), valori()};
    prepara(d, u"SELECT DISTINCT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO FROM KQ01_SCHEDE WHERE "_s + selezione()
                   + u" ORDER BY 1"_s);
    const RunResult esito = d.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    confronta(d.document(),
              {{"Field54", {u"RASO"_s, u"SATIN"_s, u"TWILL"_s}}, {"Field56", {u"700,00"_s, u"100,00"_s}}});
}

TEST_P(Dife4Db, NoRowsPrintOnlyTheFrame)
{
    ActDife4 r;
    r.moduloStampa = modulo(u"DIFE4 - x"_s);
    prepara(r, u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO FROM KQ01_SCHEDE WHERE 1 = 0 AND "_s + selezione());
    const RunResult esito = r.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    EXPECT_TRUE(stampati(r.document(), u"Field54"_s).isEmpty());
    EXPECT_EQ(stampati(r.document(), u"Label4"_s).size(), 1);
}

TEST_P(Dife4Db, AFigureThatCannotBeReadStopsTheRun)
{
    // The norms table is gone: the block's large-defect allowance cannot be
    // read, and no rate is printed as if there were none.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DROP TABLE KQ11_NORME"_s));
    }
    ActDife4o per(ProfiloDife4o::Disposizione);
    per.moduloStampa = modulo(u"RDIPD - x"_s);
    prepara(per, u"SELECT '23001' AS KQ01_COD_NUMERO_KQ02, 'RASO' AS ARTICOLO, 'N1' AS KQ01_NORMA, "
                 "'D01' AS DIFETTO, 1 AS NUMERO FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 1001"_s);
    per.dataControl.params.clear();
    const RunResult r = per.run();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"non riuscita"_s)) << r.error.toStdString();

    // The article metres of the defect list by type, on a broken selection.
    ActDife4 d;
    d.moduloStampa = modulo(u"DIFE4 - x"_s);
    d.consegne.pezze = {u"KQ02_NON_ESISTE = ?"_s, {DbValue(1)}};
    prepara(d, u"SELECT 'RASO' AS ARTICOLO FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 1001"_s);
    d.dataControl.params.clear();
    EXPECT_FALSE(d.run().ok);
}

TZ_INSTANTIATE_DB_TEST(Dife4Db);

} // namespace
