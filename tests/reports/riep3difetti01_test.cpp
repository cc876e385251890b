// The defect list with its additional grouping: the groups each option of
// the print form makes inside the baths, the found metres of every group,
// the loom columns of the grouping by weaving mill and the captions in the
// report language.
#include "reports/defects/riep3difetti01.h"

#include "core/dizionario.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

// The grouping column and its order of each option, as the print form
// builds them.
const struct {
    // The position in this table is the option number that sorgente() and the tests pass, so a new
    // row belongs at the end: option 8 is KQ02_SCELTA and 9 is KQ02_TESSITURA. mydiv becomes the
    // MyDiv field of the query, while ordine is the bare column for its ORDER BY.
    const char *mydiv, *ordine;
} kRdf01Raggruppamenti[] = {
    {"KQ02_Pannello", "KQ02_Pannello"},
    {"KQ02_Lotto", "KQ02_Lotto"},
    {"KQ02_Cassa", "KQ02_Cassa"},
    {"UPPER(TRIM(KQ02_Commento))", "KQ02_Commento"},
    {"KQ02_Commento2", "KQ02_Commento2"},
    {"KQ02_Commento3", "KQ02_Commento3"},
    {"UPPER(TRIM(KQ02_NUMPEZCLI))", "KQ02_NUMPEZCLI"},
    {"KQ02_ALTEZZA_P", "KQ02_ALTEZZA_P"},
    {"KQ02_SCELTA", "KQ02_SCELTA"},
    {"KQ02_TESSITURA", "KQ02_TESSITURA"},
    {"KQ02_TELAIO", "KQ02_TELAIO"},
    {"UPPER(TRIM(KQ02_Rp1))", "KQ02_Rp1"},
};

// Gives each test freshly filled tables and the helpers that build the query, run the report and
// read back what it printed. The five pieces total 340 metres: 230 in work order 24001, 70 in
// 24002 and 40 in 24003.
class Rdf01Db : public tz::test::DbTest {
protected:
    // The base class goes first because conn() is used below. The footer is saved before the first
    // ASSERT, which leaves this function when a statement fails, so TearDown() still has the right
    // value to put back.
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        // A fixed footer keeps the dump compared with the golden file independent of the global
        // setting.
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        // Work orders 24001 and 24002 share customer, article, design and colour and differ only
        // in variant, so they fall into one colour group. Piece 3 alone has grade 2 and bath B2.
        // The piece of 24003 has null notes, customer piece number and Rp1, which gives the
        // groupings on those columns a null key.
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE NUMERIC(12,4), "
            "KQ01_CODDES VARCHAR(50), KQ01_ARTICOLO VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20), "
            "KQ01_VARIANTE VARCHAR(20))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, KQ02_NUM_PEZZA INTEGER, "
            "KQ02_SCELTA INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_ALTEZZA_P VARCHAR(10), KQ02_BONIFICO NUMERIC(12,4), "
            "KQ02_MT_LORDI NUMERIC(12,4), KQ02_TELAIO VARCHAR(30), KQ02_PZTESSI VARCHAR(30), "
            "KQ02_TESSITURA VARCHAR(30), KQ02_PANNELLO VARCHAR(10), KQ02_LOTTO VARCHAR(10), KQ02_CASSA VARCHAR(10), "
            "KQ02_COMMENTO VARCHAR(20), KQ02_COMMENTO2 VARCHAR(20), KQ02_COMMENTO3 VARCHAR(20), "
            "KQ02_NUMPEZCLI VARCHAR(20), KQ02_RP1 VARCHAR(20))",
            "INSERT INTO KQ01_SCHEDE VALUES ('24001', 10, 'Tessiture Rossi', 'RASO', 'D1', 'BLU', 'V1')",
            "INSERT INTO KQ01_SCHEDE VALUES ('24002', 10, 'Tessiture Rossi', 'RASO', 'D1', 'BLU', 'V2')",
            "INSERT INTO KQ01_SCHEDE VALUES ('24003', 20, 'Mode Bianchi', 'TELA', 'D2', 'ROSSO', 'V3')",
            "INSERT INTO KQ02_PEZZE VALUES ('24001', 1, 101, 1, 'B1', '150', 1, 100, 'L1', 'T-11', 'TX', 'P1', 'LA', "
            "'C1', ' nota a ', 'N2A', 'N3A', ' pc1', ' d1 ')",
            "INSERT INTO KQ02_PEZZE VALUES ('24001', 2, 102, 1, 'B1', '152', 0, 50, 'L2', 'T-12', 'TX', 'P2', 'LA', "
            "'C2', 'NOTA A', 'N2B', 'N3A', 'PC1', 'D1')",
            "INSERT INTO KQ02_PEZZE VALUES ('24001', 3, 103, 2, 'B2', '150', 2, 80, 'L1', 'T-13', 'TY', 'P1', 'LB', "
            "'C1', 'nota b', 'N2A', 'N3B', 'PC3', 'D2')",
            "INSERT INTO KQ02_PEZZE VALUES ('24002', 4, 201, 1, 'B1', '150', 0, 70, 'L1', 'T-21', 'TX', 'P1', 'LA', "
            "'C1', 'nota a', 'N2A', 'N3A', 'PC4', 'D1')",
            "INSERT INTO KQ02_PEZZE VALUES ('24003', 1, 301, 1, 'B9', '140', 0, 40, 'L3', 'T-31', 'TZ', 'P3', 'LC', "
            "'C3', NULL, NULL, NULL, NULL, NULL)",
        };
        for (const char *s : sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
    }
    void TearDown() override
    {
        // The footer is global state that outlives the fixture, so it is put back for the tests
        // that follow.
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }

    // The data source of RDF01 (by work order) or RDF02, with the grouping
    // of the option (-1: none).
    static QString sorgente(bool perDispo, int opzione)
    {
        QString sql = u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ02_Commento as MyNote "_s;
        if (opzione >= 0)
            sql += u", "_s + QString::fromLatin1(kRdf01Raggruppamenti[opzione].mydiv) + u" as MyDiv "_s;
        // The LEFT JOIN keeps a work order without pieces as one row with null piece columns. Work
        // order numbers are text, so BETWEEN compares them as strings; with five digits
        // throughout, that gives the numeric order.
        sql += u"FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
               "WHERE KQ01_COD_NUMERO_KQ02 BETWEEN ? AND ? ORDER BY KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, "
               "KQ01_COLORE, "_s;
        // With the work order ahead of the grade, the sample colour runs through grades 1, 2, 1.
        // Without it, pieces of both work orders sort together and the grades run 1, 2.
        if (perDispo)
            sql += u"KQ01_COD_NUMERO_KQ02, "_s;
        sql += u"KQ02_SCELTA, KQ02_BAGNO "_s;
        // The grouping column comes after grade and bath, so its groups nest inside a bath.
        // KQ02_COD_PROG closes the ORDER BY and settles the order of pieces that tie on everything
        // else.
        if (opzione >= 0)
            sql += u", "_s + QString::fromLatin1(kRdf01Raggruppamenti[opzione].ordine);
        return sql + u" , KQ02_COD_PROG"_s;
    }

    // Returns void because ASSERT_TRUE needs it; the caller owns the report and reads r.document()
    // afterwards. Anything set on the report beforehand has to be set before this call, since it
    // also runs it.
    void esegui(ActListaRiepilogoDifetti01 &r, bool perDispo, int opzione, const QString &lingua = u"1"_s)
    {
        // The title stays the same for both lists; perDispo changes only the query.
        r.moduloStampa = reports::ModuloStampa{{true, u"RDF01 - Lista Riepilogo difetti Ragg.Dispo"_s}, {}, {}};
        r.consegne.raggruppamento = opzione;
        r.dataControl.connectionString = conn();
        r.dataControl.source = sorgente(perDispo, opzione);
        r.dataControl.params = {DbValue(u"24000"_s), DbValue(u"24999"_s)};
        // The report takes its language from the caption of lblLingua, so it is set before run().
        ASSERT_TRUE(r.trySet(u"lblLingua"_s, u"Caption"_s, lingua));
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }

    // Returns the texts of one control in page and item order, one entry for each time it was
    // printed. A control that never printed gives an empty list, which the tests use to prove that
    // something is absent.
    static QStringList stampati(const Document &d, const QString &controllo)
    {
        QStringList out;
        for (const auto &p : d.pages)
            for (const auto &it : p.items)
                if (it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                    out << it.text;
        return out;
    }

private:
    QString m_piede;
};

TEST_P(Rdf01Db, GoldenByWorkOrderGroupedByWeavingMill)
{
    ActListaRiepilogoDifetti01 r;
    esegui(r, true, kRaggruppamentoTessitura);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep3_rdf01.txt"_s), dump(r.document())));
    const Document &d = r.document();
    // Each customer on its own page.
    ASSERT_EQ(d.pages.size(), 2u);
    // With RDF01 the grade groups start again with the next work order.
    EXPECT_EQ(stampati(d, u"Field19"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s}));
    // Grade totals: 100 + 50 = 150 and 80 for work order 24001, then 70 for 24002 and 40 for
    // 24003.
    EXPECT_EQ(stampati(d, u"Field16"_s), (QStringList{u"150,00"_s, u"80,00"_s, u"70,00"_s, u"40,00"_s}));
    // The colour closes with the work order's variant of its last row.
    EXPECT_EQ(stampati(d, u"Field10"_s), (QStringList{u"V2"_s, u"V3"_s}));
    // The article total spans both work orders of the first customer: 150 + 80 + 70 = 300.
    EXPECT_EQ(stampati(d, u"Field12"_s), (QStringList{u"300,00"_s, u"40,00"_s}));
    EXPECT_EQ(stampati(d, u"Field14"_s), (QStringList{u"300,00"_s, u"40,00"_s}));
    // The captions head every grouping group.
    EXPECT_EQ(stampati(d, u"Label13"_s).size(), 4);
    // The loom prints once per piece, so there are five values against the four groups headed by
    // Label13.
    EXPECT_EQ(stampati(d, u"Field26"_s), (QStringList{u"L1"_s, u"L2"_s, u"L1"_s, u"L1"_s, u"L3"_s}));
    EXPECT_EQ(stampati(d, u"Field27"_s).first(), u"T-11"_s);
}

TEST_P(Rdf01Db, AnalyticalListMixesTheWorkOrdersOfAColour)
{
    ActListaRiepilogoDifetti01 r;
    esegui(r, false, 8);
    const Document &d = r.document();
    // Work orders 24001 and 24002 now share their grade groups: grade 1 adds up 100 + 50 + 70 =
    // 220 and grade 2 holds only the 80 of piece 3.
    EXPECT_EQ(stampati(d, u"Field19"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(stampati(d, u"Field16"_s), (QStringList{u"220,00"_s, u"80,00"_s, u"40,00"_s}));
    // Grouped by grade: each grade holds one grouping group of the same key.
    EXPECT_EQ(stampati(d, u"Field25"_s), stampati(d, u"Field19"_s));
    // The totals agree because each grade in the data has a single bath; a second bath would split
    // the grade into two grouping groups.
    EXPECT_EQ(stampati(d, u"Field21"_s), stampati(d, u"Field16"_s));
    // Piece 4 of 24002 prints before piece 3 of 24001, because grade sorts ahead of the piece
    // number.
    EXPECT_EQ(stampati(d, u"COD_NUMERO"_s),
              (QStringList{u"24001"_s, u"24001"_s, u"24002"_s, u"24001"_s, u"24003"_s}));
}

// The list by work order closes its grade, bath and grouping groups with
// each work order, also where the next one starts with the same grade and
// bath; the analytical list mixes them.
TEST_P(Rdf01Db, ByWorkOrderTheGroupsCloseWithEachWorkOrder)
{
    {
        // Puts all of 24001 into grade 1 and bath B1, the same as 24002, so the values no longer
        // change between the two work orders and only the work order itself can separate them.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1, KQ02_BAGNO = 'B1' "
                           u"WHERE KQ02_COD_NUMERO_KQ01 = '24001'"_s))
            << q.lastError().toStdString();
    }
    // By work order the totals are 100 + 50 + 80 = 230 and then 70; mixed, they become one group
    // of 300. The 40 of the other customer is the same in both.
    for (const auto &[perDispo, metri] : {std::pair{true, "230,00 70,00 40,00"}, std::pair{false, "300,00 40,00"}}) {
        ActListaRiepilogoDifetti01 r;
        // The group has to break on the work order number here, as grade and bath stay equal
        // across the change. It is set before esegui(), which runs the report.
        if (perDispo) {
            ASSERT_TRUE(r.trySet(u"GroupDispo"_s, u"DataField"_s, u"KQ01_COD_NUMERO_KQ02"_s));
        }
        esegui(r, perDispo, -1);
        EXPECT_EQ(stampati(r.document(), u"Field16"_s).join(u' '), QString::fromLatin1(metri)) << perDispo;
        EXPECT_EQ(stampati(r.document(), u"Field18"_s).join(u' '), QString::fromLatin1(metri)) << perDispo;
    }
}

// A group none of whose pieces was measured (a piece not closed yet, a
// work order without pieces) found no metres: its totals print nothing,
// not 0,00.
TEST_P(Rdf01Db, GroupsNoPieceMeasuredShowNoMetres)
{
    const struct {
        const char *nome;
        const char *sql;
        // Expected Field16, Field12 and Field14 totals. A group without metres is missing from the
        // list altogether, so in the first case the 40,00 of 24003 disappears at all three levels.
        QStringList grado, articolo, cliente;
    } casi[] = {
        {"a piece not measured", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '24003'",
         {u"150,00"_s, u"80,00"_s, u"70,00"_s}, {u"300,00"_s}, {u"300,00"_s}},
        {"a work order without pieces",
         "INSERT INTO KQ01_SCHEDE VALUES ('24004', 30, 'Lanificio Verdi', 'TWILL', 'D3', 'NERO', 'V4')",
         {u"150,00"_s, u"80,00"_s, u"70,00"_s, u"40,00"_s}, {u"300,00"_s, u"40,00"_s}, {u"300,00"_s, u"40,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Rebuilds the tables for each case, otherwise the UPDATE of the first would still hold in
        // the second. The calls stay paired: this TearDown() answers the SetUp() made before the
        // test body, and the one after the body answers the last SetUp() here.
        TearDown();
        SetUp();
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().toStdString();
        ActListaRiepilogoDifetti01 r;
        esegui(r, true, kRaggruppamentoTessitura);
        const Document &d = r.document();
        EXPECT_EQ(stampati(d, u"Field16"_s), c.grado);
        EXPECT_EQ(stampati(d, u"Field12"_s), c.articolo);
        EXPECT_EQ(stampati(d, u"Field14"_s), c.cliente);
    }
}

TEST_P(Rdf01Db, EveryGroupingOptionMakesItsGroups)
{
    struct Caso {
        // Index into kRdf01Raggruppamenti, or -1 for no grouping column.
        int opzione;
        // A key can repeat because the grouping groups close with the bath, grade and work order
        // around them. With option 0, P1 closes at 100 metres, again at 80 in grade 2 and again at
        // 70 in work order 24002.
        const char *chiavi; // Field25 of the grouping footers, in order
        const char *metri;  // their found metres
    } casi[] = {
        {0, "P1 P2 P1 P1 P3", "100,00 50,00 80,00 70,00 40,00"},
        {1, "LA LB LA LC", "150,00 80,00 70,00 40,00"},
        {2, "C1 C2 C1 C1 C3", "100,00 50,00 80,00 70,00 40,00"},
        // Trimmed and upper-cased: " nota a " and "NOTA A" are one group;
        // a piece without note closes an empty group.
        {3, "NOTA A|NOTA B|NOTA A", "150,00 80,00 70,00 40,00"},
        {4, "N2A N2B N2A N2A", "100,00 50,00 80,00 70,00 40,00"},
        {5, "N3A N3B N3A", "150,00 80,00 70,00 40,00"},
        {6, "PC1 PC3 PC4", "150,00 80,00 70,00 40,00"},
        {7, "150 152 150 150 140", "100,00 50,00 80,00 70,00 40,00"},
        {8, "1 2 1 1", "150,00 80,00 70,00 40,00"},
        {9, "TX TY TX TZ", "150,00 80,00 70,00 40,00"},
        {10, "L1 L2 L1 L1 L3", "100,00 50,00 80,00 70,00 40,00"},
        {11, "D1 D2 D1", "150,00 80,00 70,00 40,00"},
        // No option: each bath is one group with an empty key.
        {-1, "", "150,00 80,00 70,00 40,00"},
    };
    for (const Caso &c : casi) {
        ActListaRiepilogoDifetti01 r;
        esegui(r, true, c.opzione);
        const Document &d = r.document();
        const QString chiavi = QString::fromLatin1(c.chiavi);
        // The note keys contain spaces themselves, so that case is written and joined with a bar.
        const QChar sep = chiavi.contains(u'|') ? u'|' : u' ';
        // A null key prints no item, so options 3 to 6 and 11 list one key fewer than metres: the
        // group of 24003 shows its 40,00 without a key.
        EXPECT_EQ(stampati(d, u"Field25"_s).join(sep), chiavi) << c.opzione;
        EXPECT_EQ(stampati(d, u"Field21"_s).join(u' '), QString::fromLatin1(c.metri)) << c.opzione;
        // The loom columns only with the grouping by weaving mill.
        const bool telaio = c.opzione == kRaggruppamentoTessitura;
        // Comparing isEmpty() with !telaio checks both directions: the columns must appear with
        // the weaving mill and must be absent with every other option.
        EXPECT_EQ(stampati(d, u"Label13"_s).isEmpty(), !telaio) << c.opzione;
        EXPECT_EQ(stampati(d, u"Label14"_s).isEmpty(), !telaio) << c.opzione;
        EXPECT_EQ(stampati(d, u"Field26"_s).isEmpty(), !telaio) << c.opzione;
        EXPECT_EQ(stampati(d, u"Field27"_s).isEmpty(), !telaio) << c.opzione;
    }
}

TEST_P(Rdf01Db, CaptionsInTheReportLanguage)
{
    ActListaRiepilogoDifetti01 r;
    esegui(r, true, kRaggruppamentoTessitura, u"2"_s);
    const Document &d = r.document();
    EXPECT_EQ(stampati(d, u"Label1"_s).first(), u"Customer"_s);
    // Each caption as the label dictionary has it in English.
    const struct {
        // The Italian text is the key looked up in the dictionary.
        const char *controllo, *italiano;
    } tradotte[] = {{"Label2", "Articolo"}, {"Label3", "Disegno"}, {"Label4", "Variante"}, {"Label5", "Sc."},
                    {"Label6", "Bagno"},    {"Label7", "Pezza n."}, {"Label8", "Altezza"}, {"Label9", "Bonifico"},
                    {"Label10", "Metri"},   {"Label11", "Totale"}};
    // Both sides depend on the dictionary here, so this shows that the report uses it but not that
    // an entry is really translated; the literal texts below cover that.
    for (const auto &t : tradotte)
        EXPECT_EQ(stampati(d, QString::fromLatin1(t.controllo)).first(), Traduci(2, QString::fromLatin1(t.italiano)))
            << t.controllo;
    EXPECT_NE(stampati(d, u"Label6"_s).first(), u"Bagno"_s);
    // As the English customer reads them.
    EXPECT_EQ(stampati(d, u"Label6"_s).first(), u"Shade"_s);
    EXPECT_EQ(stampati(d, u"Label7"_s).first(), u"Roll Nr."_s);
    EXPECT_EQ(stampati(d, u"Label9"_s).first(), u"Allow."_s);
    // Never translated.
    EXPECT_EQ(stampati(d, u"Label13"_s).first(), u"Telaio"_s);
    EXPECT_EQ(stampati(d, u"Label14"_s).first(), u"Pz.Tessitura"_s);
    EXPECT_EQ(stampati(d, u"Label12"_s).first(), u"/"_s);
}

TEST_P(Rdf01Db, GlobalPieceNumbersWithIdPezzaGenerale)
{
    // The value is matched with its case: "generale" prints KQ02_NUM_PEZZA (101, 102, ...), while
    // "Generale" leaves the number within the work order data, KQ02_COD_PROG.
    for (const auto &[ini, attesi] :
         {std::pair{QByteArray("[Zerirad]\r\nIdPezza=generale\r\n"),
                    QStringList{u"101"_s, u"102"_s, u"103"_s, u"201"_s, u"301"_s}},
          std::pair{QByteArray("[Zerirad]\r\nIdPezza=Generale\r\n"),
                    QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s}}}) {
        // Each round overwrites the ini file before the report is created and run, so the second
        // round does not see the first setting.
        m_folder->write(u"zerirad.ini"_s, ini);
        ActListaRiepilogoDifetti01 r;
        esegui(r, true, -1);
        EXPECT_EQ(stampati(r.document(), u"KQ02_COD_PROG"_s), attesi) << ini.constData();
    }
}

TZ_INSTANTIATE_DB_TEST(Rdf01Db);

TEST_P(Rdf01Db, CaptionsWholeInEveryLanguage)
{
    // Whether a caption fits depends on the widths of the font, so without the expected one the
    // result would mean nothing and the test is skipped.
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    for (int lingua = 1; lingua <= 5; ++lingua) {
        ActListaRiepilogoDifetti01 r;
        // The grouping by weaving mill is the one that also prints Label13 and Label14, so their
        // captions are checked along with the others.
        esegui(r, true, kRaggruppamentoTessitura, QString::number(lingua));
        const QStringList errori = test::testiCheNonStanno(u"language %1"_s.arg(lingua), r.document());
        EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
    }
}

} // namespace
