// The retail firm's small packing list on the defect rows of the list, on
// both engines: a piece with three defect rows and a hidden one counted
// once, its defect codes with their counts, lot totals by grade, the work
// order's totals, the barcode and the portal name.
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/slipquen.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

using namespace tz;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;

namespace {

class PackingListQuenDbTest : public fixturepl::DbTestPL {
protected:
    void SetUp() override
    {
        DbTestPL::SetUp();
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE VARCHAR(10), "
            "KQ01_CODDES VARCHAR(40), KQ01_ARTICOLO VARCHAR(20), KQ01_COLORE VARCHAR(20), KQ01_COMPOSIZ VARCHAR(40), "
            "KQ01_ORDINE VARCHAR(20), KQ01_NOTEPL VARCHAR(60), KQ01_DATA DATE, KQ01_RD1 VARCHAR(10))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_SCELTA INTEGER, KQ02_MT_LORDI NUMERIC(12,4), "
            "KQ02_BONIFICO NUMERIC(12,4), KQ02_alttotril VARCHAR(7), KQ02_ALTEZZA_P NUMERIC(12,4), "
            "KQ02_PESO_NETTO NUMERIC(12,4), KQ02_COMMENTO VARCHAR(50))",
            "CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(8), KQ03_STATO VARCHAR(1), "
            "KQ03_DA_METRI NUMERIC(12,4))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20), KQ04_DATA DATE)",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(3), KQ08_GRPDIF VARCHAR(3), KQ08_DESC_DIF VARCHAR(32), "
            "KQ08_DD_F VARCHAR(32))",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_GRUPPODIF VARCHAR(3))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_CODNORM_KQ11 VARCHAR(10))",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        for (const char *dispo : {"2300045", "2300046"})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, '101', 'Tessitura Rossi', 'ART1', 'ROSSO', "
                               "'CO 100%', 'ORD9', ?, NULL, NULL)"_s,
                               {QString::fromLatin1(dispo), u"Note di "_s + QString::fromLatin1(dispo)}));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM VALUES (101, 'STD')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('STD', 'G1')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES ('BUC', 'G1', 'buco', 'trou')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES ('MAC', 'G1', 'macchia', '')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '123', ?)"_s, {QDate(2015, 3, 14)}));
        const struct {
            int numero;
            const char *dispo;
            int prog;
            const char *bagno;
            int scelta;
            double lordi, bonifico, peso;
        } pezze[] = {
            {881, "2300045", 1, "B1", 1, 100, 2, 20.5},
            {882, "2300045", 2, "B1", 2, 50, 0, 10},
            {883, "2300045", 3, "B2", 5, 30, 0.5, 6},
            {884, "2300046", 1, "C1", 3, 200, 0, 41},
        };
        for (const auto &p : pezze)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, 7, ?, ?, ?, ?, '150', 148, ?, NULL)"_s,
                               {qint64(p.numero), QString::fromLatin1(p.dispo), qint64(p.prog),
                                QString::fromLatin1(p.bagno), qint64(p.scelta), *Amount::fromDouble(p.lordi),
                                *Amount::fromDouble(p.bonifico), *Amount::fromDouble(p.peso)}));
        // Piece 881: three defect rows (two of one code) and a hidden one
        // whose code the norm's group lacks.
        for (auto [codice, stato] : {std::pair{"BUC", "A"}, {"MAC", "A"}, {"BUC", "A"}, {"NOD", "N"}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (881, ?, ?, 1)"_s,
                               {QString::fromLatin1(codice), QString::fromLatin1(stato)}));
    }

    const rpt::Document &esegui(ActPLQuen &l, ParametriPL &p, std::map<QString, QString> ini)
    {
        ServiziPL s = serviziPLDalDatabase(conn());
        s.impostazione = [ini](const QString &sezione, const QString &chiave) {
            const auto it = ini.find(sezione + u'/' + chiave);
            return it == ini.end() ? QString() : it->second;
        };
        s.cartellaProgramma = u"/nessuna"_s;
        s.piedeStampa = u"Stampato da TarnoZT"_s;
        l.imposta(&p, s);
        const QueryPL q = queryDatiPL(7, u"C"_s, p, Database::dialect(conn()));
        l.dataControl.connectionString = conn();
        l.dataControl.source = q.sql;
        l.dataControl.params = q.params;
        const rpt::RunResult r = l.run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
    using DbTestPL::esegui;
};

TEST_P(PackingListQuenDbTest, GoldenDifettiETotali)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
    using rpt::texts;
    EXPECT_EQ(texts(d, u"lblproggen"_s), (QStringList{"881", "882", "883", "884"}));
    // Grades 1, 2, 5 and 3 less one.
    EXPECT_EQ(texts(d, u"fscelta"_s), (QStringList{"0", "1", "4", "2"}));
    EXPECT_EQ(texts(d, u"lbldato7"_s), (QStringList{"98,00", "50,00", "29,50", "200,00"}));
    // One line per defect code of 881, hidden row included; no line for the
    // pieces without defects.
    EXPECT_EQ(texts(d, u"contad"_s), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(texts(d, u"lbldatodif6f"_s), QStringList{"trou"});
    EXPECT_EQ(texts(d, u"lbldatodif6"_s), QStringList{"macchia"});
    // Lots B1, B2, C1: 881 counted once; grade 5 in no grade line.
    EXPECT_EQ(texts(d, u"btot1"_s), (QStringList{"2 ", "1 ", "1 "}));
    EXPECT_EQ(texts(d, u"btot2"_s), (QStringList{"150,00", "30,00", "200,00"}));
    EXPECT_EQ(texts(d, u"btot3"_s), (QStringList{"148,00", "29,50", "200,00"}));
    EXPECT_EQ(texts(d, u"tb2"_s), (QStringList{"1\r1\r0", "0\r0\r0", "0\r0\r1"}));
    EXPECT_EQ(texts(d, u"tb3"_s), (QStringList{"100,00\r50,00\r0,00", "0,00\r0,00\r0,00", "0,00\r0,00\r200,00"}));
    // Work orders: net = gross less allowance.
    EXPECT_EQ(texts(d, u"tot1"_s), (QStringList{"3 ", "1 "}));
    EXPECT_EQ(texts(d, u"tot2"_s), (QStringList{"180,00", "200,00"}));
    EXPECT_EQ(texts(d, u"tot4"_s), (QStringList{"177,50", "200,00"}));
    EXPECT_EQ(texts(d, u"tot5"_s), (QStringList{"36,50", "41,00"}));
    EXPECT_EQ(texts(d, u"Field339"_s), (QStringList{"Note di 2300045", "Note di 2300046"}));
    EXPECT_EQ(p.txtPdfPortale, u"/portale/PKL2015-000123.pdf"_s);
    EXPECT_EQ(texts(d, u"txtPage"_s).first(), u" 1"_s);
    EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, 1275);
    EXPECT_TRUE(rpt::dump(d).contains(u"\"*150000123*\" [GroupFooter1.bcode1]"_s));
    EXPECT_EQ(tz::test::paginePdfDi(d), d.pageCount());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_quen.txt"_s), rpt::dump(d)));
}

// A piece without a gross length has no net length: its line leaves both
// empty, and so do the gross and net totals of its lot, its grade line and
// its work order, where the allowance taken off nothing printed -0 and the
// totals summed the other pieces alone. Its count and weight still add.
TEST_P(PackingListQuenDbTest, PezzaSenzaLunghezzaNonHaNetto)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL, KQ02_BONIFICO = 1 WHERE KQ02_NUM_PEZZA = 882"_s));
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {});
    using rpt::texts;
    EXPECT_EQ(texts(d, u"lbldato7"_s), (QStringList{"98,00", "29,50", "200,00"}));
    EXPECT_EQ(texts(d, u"btot1"_s), (QStringList{"2 ", "1 ", "1 "}));
    EXPECT_EQ(texts(d, u"btot2"_s), (QStringList{"30,00", "200,00"}));
    EXPECT_EQ(texts(d, u"btot3"_s), (QStringList{"29,50", "200,00"}));
    EXPECT_EQ(texts(d, u"btot5"_s).value(0), u"30,50"_s);
    EXPECT_EQ(texts(d, u"tb3"_s).value(0), u"100,00\r\r0,00"_s);
    EXPECT_EQ(texts(d, u"tb4"_s).value(0), u"98,00\r\r0,00"_s);
    EXPECT_EQ(texts(d, u"tot1"_s), (QStringList{"3 ", "1 "}));
    EXPECT_EQ(texts(d, u"tot2"_s), QStringList{"200,00"});
    EXPECT_EQ(texts(d, u"tot4"_s), QStringList{"200,00"});
    EXPECT_EQ(texts(d, u"tot5"_s), (QStringList{"36,50", "41,00"}));
}

// An extraction list's number: Code 39 would read the "x" of "x12A" back
// as "X", a code of no list. Neither work order's footer prints it, and
// the print says so once, not once per work order.
TEST_P(PackingListQuenDbTest, NumeroCheIlCodiceNonPorta)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = 'x12A'"_s));
    ScriptedPromptService prompt;
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {{"Varie/BCBolla", "s"}});
    EXPECT_EQ(rpt::texts(d, u"tot1"_s).size(), 2);
    EXPECT_FALSE(rpt::dump(d).contains(u"[GroupFooter1.bcode"_s));
    EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, 275);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.lastMessage().contains(u"x12A"_s)) << prompt.lastMessage().toStdString();
}

// Pieces none of which was weighed: the lots, their grade lines and the
// work orders show no weight, where they showed 0,00 kg as if weighed.
TEST_P(PackingListQuenDbTest, PezzeNonPesate)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s));
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {});
    EXPECT_EQ(rpt::texts(d, u"btot5"_s), QStringList{});
    EXPECT_EQ(rpt::texts(d, u"tot5"_s), QStringList{});
    // A grade line without pieces weighs 0.
    EXPECT_EQ(rpt::texts(d, u"tb6"_s), (QStringList{"\r\r0,00", "0,00\r0,00\r0,00", "0,00\r0,00\r"}));
    EXPECT_EQ(rpt::texts(d, u"tot2"_s), (QStringList{"180,00", "200,00"}));
}

// A piece stored without a grade shows none under "CHOIX", where it showed
// -1, a grade no piece has; it counts in its lot and work order and in no
// grade line.
TEST_P(PackingListQuenDbTest, PezzaSenzaScelta)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = NULL WHERE KQ02_NUM_PEZZA = 882"_s));
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {});
    EXPECT_EQ(rpt::texts(d, u"fscelta"_s), (QStringList{"0", "4", "2"}));
    EXPECT_EQ(rpt::texts(d, u"btot1"_s), (QStringList{"2 ", "1 ", "1 "}));
    EXPECT_EQ(rpt::texts(d, u"tb2"_s).value(0), u"1\r0\r0"_s);
}

// A list without a definitive number ("0", or none yet) has no barcode:
// seven zeros would be every such list of the year to the handhelds that
// read it. Its work orders' footers print without one.
TEST_P(PackingListQuenDbTest, ListaSenzaNumeroSenzaCodice)
{
    for (const char *numero : {"0", ""}) {
        SCOPED_TRACE(numero);
        ASSERT_TRUE(esegui(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = ?"_s, {QString::fromLatin1(numero)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLQuen l;
        const rpt::Document &d = esegui(l, p, {{"Varie/BCBolla", "s"}});
        EXPECT_EQ(rpt::texts(d, u"tot1"_s).size(), 2);
        EXPECT_FALSE(rpt::dump(d).contains(u"[GroupFooter1.bcode"_s));
        EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, 275);
    }
}

TEST_P(PackingListQuenDbTest, SceltaENoteNascosteDallaSchedaInUso)
{
    const struct {
        const char *caso;
        int tab;
        int box, twin;
        bool nascosto;
    } casi[] = {
        {"reprint tab, its twin", 3, 0, 1, true},
        {"reprint tab, the other side's box", 3, 1, 0, false},
        {"new-list tab, its box", 2, 1, 0, true},
        {"first tab, its box", 0, 1, 0, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ParametriPL p;
        p.tabSele = c.tab;
        p.oppro[1] = p.oppro[26] = c.box;
        p.opprob[1] = p.opprob[26] = c.twin;
        ActPLQuen l;
        const rpt::Document &d = esegui(l, p, {{"Varie/BCBolla", "S"}});
        EXPECT_EQ(rpt::texts(d, u"fscelta"_s).isEmpty(), c.nascosto);
        EXPECT_EQ(rpt::texts(d, u"tb1"_s).isEmpty(), c.nascosto);
        EXPECT_EQ(rpt::texts(d, u"Field339"_s).isEmpty(), c.nascosto);
        // The grade still counts in the lots.
        EXPECT_EQ(rpt::texts(d, u"btot1"_s), (QStringList{"2 ", "1 ", "1 "}));
        // A capital S asks no barcode.
        EXPECT_EQ(l.sectionNamed(u"GroupFooter1"_s).height, 275);
        EXPECT_FALSE(rpt::dump(d).contains(u"[GroupFooter1.bcode1]"_s));
    }
}

// "Partita V.": a second piece of 881's lot and grade with one of 881's
// defect codes. Each piece still prints once with its defect lines, and
// counts once in the lot and the work order.
TEST_P(PackingListQuenDbTest, PartitaVOgniPezzaUnaVolta)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE VALUES (885, '2300045', 4, 7, 'B1', 1, 40, 0, '150', 148, 8, NULL)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (885, 'BUC', 'A', 2)"_s));
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        ParametriPL p;
        p.tabSele = tab;
        p.chkVarnelli = {tab == 2 ? 1 : 0, tab == 3 ? 1 : 0};
        ActPLQuen l;
        const rpt::Document &d = esegui(l, p, {});
        using rpt::texts;
        EXPECT_EQ(texts(d, u"lblproggen"_s), (QStringList{"881", "885", "882", "883", "884"}));
        EXPECT_EQ(texts(d, u"contad"_s), (QStringList{"2", "1", "1", "1"}));
        EXPECT_EQ(texts(d, u"btot1"_s), (QStringList{"3 ", "1 ", "1 "}));
        EXPECT_EQ(texts(d, u"btot2"_s), (QStringList{"190,00", "30,00", "200,00"}));
        EXPECT_EQ(texts(d, u"tb2"_s), (QStringList{"2\r1\r0", "0\r0\r0", "0\r0\r1"}));
        EXPECT_EQ(texts(d, u"tot1"_s), (QStringList{"4 ", "1 "}));
        EXPECT_EQ(texts(d, u"tot2"_s), (QStringList{"220,00", "200,00"}));
    }
}

// Two pieces of 881's lot and grade stored without a global number, beside
// a defect row of some other unnumbered piece (its number 0): each prints
// its own line with no defect line of another piece's, and counts once.
TEST_P(PackingListQuenDbTest, PezzeSenzaNumeroGlobale)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (0, 'MAC', 'A', 4)"_s));
    const struct {
        const char *caso;
        DbValue numero;
    } casi[] = {{"number 0", DbValue(qint64(0))}, {"no number", DbValue()}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 3"_s));
        for (int prog : {5, 6})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, '2300045', ?, 7, 'B1', 1, 10, 0, '150', 148, 2, NULL)"_s,
                               {c.numero, qint64(prog)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLQuen l;
        const rpt::Document &d = esegui(l, p, {});
        using rpt::texts;
        EXPECT_EQ(texts(d, u"lbldato6"_s), (QStringList{"100,00", "10,00", "10,00", "50,00", "30,00", "200,00"}));
        EXPECT_EQ(texts(d, u"contad"_s), (QStringList{"2", "1", "1"}));
        EXPECT_EQ(texts(d, u"btot1"_s), (QStringList{"4 ", "1 ", "1 "}));
        EXPECT_EQ(texts(d, u"btot2"_s), (QStringList{"170,00", "30,00", "200,00"}));
        EXPECT_EQ(texts(d, u"tb2"_s), (QStringList{"3\r1\r0", "0\r0\r0", "0\r0\r1"}));
        EXPECT_EQ(texts(d, u"tot1"_s), (QStringList{"5 ", "1 "}));
        EXPECT_EQ(texts(d, u"tot2"_s), (QStringList{"200,00", "200,00"}));
    }
}

// A piece keeping its work order's code with the blank an importer leaves
// after it, or its dye lot so, is in that work order's block and that lot's
// totals: one heading and one footer each, as the other pieces'. A piece
// never given a lot and one whose lot was left blank are in one empty lot.
TEST_P(PackingListQuenDbTest, DispoEBagnoConSpazioUnBlocco)
{
    const struct {
        const char *colonna;
        std::vector<std::pair<int, DbValue>> valori;
        QStringList tot1, btot1;
    } casi[] = {
        {"KQ02_COD_NUMERO_KQ01", {{882, u"2300045 "_s}}, {"3 ", "1 "}, {"2 ", "1 ", "1 "}},
        {"KQ02_BAGNO", {{882, u"B1 "_s}}, {"3 ", "1 "}, {"2 ", "1 ", "1 "}},
        {"KQ02_BAGNO", {{881, DbValue()}, {882, u" "_s}}, {"3 ", "1 "}, {"2 ", "1 ", "1 "}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        for (const auto &[numero, valore] : c.valori)
            ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET %1 = ? WHERE KQ02_NUM_PEZZA = ?"_s.arg(QString::fromLatin1(c.colonna)),
                               {valore, qint64(numero)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLQuen l;
        const rpt::Document &d = esegui(l, p, {});
        using rpt::texts;
        EXPECT_EQ(texts(d, u"tot1"_s), c.tot1);
        EXPECT_EQ(texts(d, u"btot1"_s), c.btot1);
    }
}

// A defect code an importer stored with the blank after it is the same
// code: one line for the piece with every row of it counted.
TEST_P(PackingListQuenDbTest, CodiceDifettoConSpazioUnaRiga)
{
    for (const char *codice : {"MAC", "MAC "})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (882, ?, 'A', 1)"_s, {QString::fromLatin1(codice)}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLQuen l;
    const rpt::Document &d = esegui(l, p, {});
    using rpt::texts;
    EXPECT_EQ(texts(d, u"contad"_s), (QStringList{"2", "1", "1", "2"}));
    // Its description from the code's row all the same.
    EXPECT_EQ(texts(d, u"lbldatodif6"_s), (QStringList{"macchia", "macchia"}));
}

TZ_INSTANTIATE_DB_TEST(PackingListQuenDbTest);

TEST(PackingListQuen, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(u"actPLQuen"_s);
    EXPECT_NE(dynamic_cast<ActPLQuen *>(l.get()), nullptr);
}

} // namespace
