// The dye-lot packing list under the Brisvane heading on both engines: the
// dye-lot legend read from the database, the computed piece columns with
// their empty cells, the group footers and the captions by language.
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/slipbagno.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "platform/db/codicesalvato.h"
#include "platform/report/document.h"
#include "platform/db/sqlnumeri.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

using namespace tz;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;

namespace {

class PackingListBagnoDbTest : public fixturepl::DbTestPL {
protected:
    void SetUp() override
    {
        DbTestPL::SetUp();
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_FORNITORE VARCHAR(20), "
            "KQ01_CLIENTE VARCHAR(10), KQ01_CODDES VARCHAR(40), KQ01_INDIRDEST VARCHAR(40), KQ01_INDIRDEST2 VARCHAR(40), "
            "KQ01_ARTICOLO VARCHAR(20), KQ01_COLORE VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_CLI_ARTIC VARCHAR(20), "
            "KQ01_COLOCLI VARCHAR(20), KQ01_BAGNO VARCHAR(10), KQ01_DISPOCLI VARCHAR(20), KQ01_COMPOSIZ VARCHAR(40), "
            "KQ01_NOTE VARCHAR(60))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_NUMPEZCLI VARCHAR(20), "
            "KQ02_MT_DICHIAR NUMERIC(12,4), KQ02_MT_LORDI NUMERIC(12,4), KQ02_PERCDIFMT NUMERIC(12,4), "
            "KQ02_PANNELLO VARCHAR(5), KQ02_NUMDIFP INTEGER, KQ02_NUMDIFM INTEGER, KQ02_NUMDIFG INTEGER, "
            "KQ02_DIFCONT INTEGER, KQ02_BONCONC NUMERIC(12,4), KQ02_BONIFICO NUMERIC(12,4), KQ02_BONMT NUMERIC(12,4), "
            "KQ02_PERCBON NUMERIC(12,4), KQ02_ALTEZZADIC VARCHAR(7), KQ02_ALTEZZA_P NUMERIC(12,4), "
            "KQ02_PESOMTL INTEGER, KQ02_PESOMTQ INTEGER, KQ02_CASSA VARCHAR(10), KQ02_COMMENTO3 VARCHAR(50), "
            "KQ02_DATA_LAV DATE)",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_MT_LORDI NUMERIC(12,4), "
            "KQ04_NOTE VARCHAR(60), KQ04_NOTESPED VARCHAR(60))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_LINGUA INTEGER)",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        // Two articles sharing the work orders' dye lot B1, and a third
        // work order of dye lot C9.
        for (auto [dispo, articolo, colore, bagno] : {std::tuple{"2300045", "ART1", "ROSSO", "B1"},
                                                      {"2300046", "ART2", "BLU", "B1"},
                                                      {"2300047", "ART3", "NERO", "C9"}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, 'Tessitura Rossi', '101', 'Moda Berlin', "
                               "'Hauptstr. 1', '10115 Berlin', ?, ?, 'D7', ?, ?, ?, 'DC-9', 'WO 100%', ?)"_s,
                               {QString::fromLatin1(dispo), QString::fromLatin1(articolo), QString::fromLatin1(colore),
                                u"C-"_s + QString::fromLatin1(articolo), u"K-"_s + QString::fromLatin1(colore),
                                QString::fromLatin1(bagno), u"Note "_s + QString::fromLatin1(dispo)}));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM VALUES (101, 3)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, 260, 'Nota lista', 'DDT 12/2023')"_s));
        const struct {
            int numero;
            const char *dispo;
            int prog;
            const char *bagno;
            DbValue dichiarati, lordi, bonifico, bonMt, percBon;
            int giorno;
        } pezze[] = {
            {881, "2300045", 1, "B1", 100.0, 98.5, 2.0, 0.5, 1.235, 5},
            {882, "2300045", 2, "B1", DbValue(), 50.0, 1.0, 0.0, DbValue(), 7},
            {883, "2300045", 3, "B1", 100.0, 101.25, 0.0, 0.0, DbValue(), 6},
            {884, "2300046", 1, "B1", 0.0, 0.0, 1.0, 0.0, 0.0, 4},
            {885, "2300047", 1, "C9", 0.0, 10.0, 0.5, 0.0, 0.0, 9},
        };
        auto importo = [](const DbValue &v) { return v.isNull() ? v : DbValue(*Amount::fromDouble(v.real())); };
        for (const auto &p : pezze)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, 7, ?, ?, ?, ?, 1.5, 'N1', 1, 0, 2, 0, 0.5, ?, "
                               "?, ?, '150', 148, 300, 200, 'BX1', ?, ?)"_s,
                               {qint64(p.numero), QString::fromLatin1(p.dispo), qint64(p.prog),
                                QString::fromLatin1(p.bagno), u"P"_s + QString::number(p.numero), importo(p.dichiarati),
                                importo(p.lordi), importo(p.bonifico), importo(p.bonMt), importo(p.percBon),
                                u"nota "_s + QString::number(p.numero), QDate(2023, 3, p.giorno)}));
    }

    const rpt::Document &esegui(ActPL &l, ParametriPL &p)
    {
        l.imposta(&p, serviziPLDalDatabase(conn()));
        l.dataControl.connectionString = conn();
        l.dataControl.source =
            u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.*, KQ12_LINGUA FROM KQ02_PEZZE "
            "LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
            "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
            "LEFT JOIN KQ12_CLINORM ON KQ12_CODCLI_KQ01 = "_s +
            testoComeNumero(Database::dialect(conn()), u"KQ01_CLIENTE"_s) +
            u" WHERE KQ02_NUM_PACKL_KQ04 = ? ORDER BY KQ02_NUM_PACKL_KQ04, KQ01_ARTICOLO, KQ01_COLORE, KQ02_BAGNO, "
            "KQ02_COD_PROG"_s;
        l.dataControl.params = {DbValue(qint64(7))};
        const rpt::RunResult r = l.run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
    using DbTestPL::esegui;
};

TEST_P(PackingListBagnoDbTest, GoldenLegendaEColonneCalcolate)
{
    ParametriPL p;
    ActPL l;
    const rpt::Document &d = esegui(l, p);
    using rpt::texts;
    // Declared 100 found 98.5: 1.5 and (2 - 0.5) per 100; no declared
    // metres: 1 per 50; found more than declared: -1.25; nothing declared
    // nor found: empty cells.
    EXPECT_EQ(texts(d, u"Field60"_s), (QStringList{"1,5", "-1,25"}));
    EXPECT_EQ(texts(d, u"Field135"_s), (QStringList{"1,5", "2", "0", "5"}));
    EXPECT_EQ(texts(d, u"Field78"_s), (QStringList{"1,24", "0", "0"}));
    // The legend of B1 holds the list's pieces of both articles.
    EXPECT_EQ(texts(d, u"txtconta"_s), (QStringList{"4", "4", "1"}));
    EXPECT_EQ(texts(d, u"txttot"_s), (QStringList{"249,75", "249,75", "10"}));
    EXPECT_EQ(texts(d, u"Field97"_s), (QStringList{"3", "1", "1"}));
    // Declared totals of 0 leave the difference and its percentage empty.
    EXPECT_EQ(texts(d, u"Field100"_s), QStringList{"-49,75"});
    EXPECT_EQ(texts(d, u"Field140"_s), (QStringList{"1,2", "5"}));
    // Customer language 3: German from the first dye lot on.
    EXPECT_EQ(texts(d, u"lbl7"_s), QStringList(3, u"Farbbad"_s));
    EXPECT_EQ(texts(d, u"lbl30"_s), QStringList(3, u"Bad Tot."_s));
    EXPECT_EQ(texts(d, u"Field157"_s), QStringList{u"259,75"_s});
    EXPECT_EQ(tz::test::paginePdfDi(d), d.pageCount());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_bagno.txt"_s), rpt::dump(d)));
}

// Differences at the half cent: both 0,015 and 0,025 print 0,02.
TEST_P(PackingListBagnoDbTest, DifferenzaAlMezzoCentesimo)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 99.985 WHERE KQ02_NUM_PEZZA = 881"_s));
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 99.975 WHERE KQ02_NUM_PEZZA = 883"_s));
    ParametriPL p;
    ActPL l;
    EXPECT_EQ(rpt::texts(esegui(l, p), u"Field60"_s), (QStringList{"0,02", "0,02"}));
}

// A group whose pieces hold no gross length has no gross total, nor a
// difference from what was declared: its footers leave them empty, where
// the metres found printed 0, the whole declared length as the difference
// (100 %) and the allowance per 100 m was left to chance.
TEST_P(PackingListBagnoDbTest, GruppoSenzaMetriRiscontrati)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = 40, KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 885"_s));
    ParametriPL p;
    ActPL l;
    const rpt::Document &d = esegui(l, p);
    using rpt::texts;
    // The dye lot's, the colour's and the article's footers of C9, each
    // after those of the two groups of B1.
    for (const char *campi : {"Field98 Field99 Field100 Field137 Field140", "Field109 Field110 Field111 Field138 Field141",
                              "Field120 Field121 Field122 Field139 Field142"}) {
        SCOPED_TRACE(campi);
        const QStringList n = QString::fromLatin1(campi).split(u' ');
        EXPECT_EQ(texts(d, n[0]).value(2), u"40"_s);
        EXPECT_EQ(texts(d, n[1]), (QStringList{"249,75", "0"}));
        EXPECT_EQ(texts(d, n[2]), QStringList{"-49,75"});
        EXPECT_EQ(texts(d, n[3]), QStringList{"-24,88"});
        EXPECT_EQ(texts(d, n[4]), QStringList{"1,2"});
    }
}

// A group none of whose pieces recorded an allowance, granted or claimed,
// has no allowance total, nor an allowance per 100 m to work out: 0 would
// read as recorded. A piece recording one still gives its group the total.
TEST_P(PackingListBagnoDbTest, GruppoSenzaBonifici)
{
    const struct {
        const char *caso;
        const char *aggiorna;
        QStringList concessi, richiesti, percentuali;
    } casi[] = {
        {"C9 records none", "UPDATE KQ02_PEZZE SET KQ02_BONCONC = NULL, KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA = 885",
         {"1,5", "0,5"}, {"3", "1"}, {"1,2"}},
        {"C9 records its claim of 0", "UPDATE KQ02_PEZZE SET KQ02_BONCONC = NULL, KQ02_BONIFICO = 0 WHERE KQ02_NUM_PEZZA = 885",
         {"1,5", "0,5"}, {"3", "1", "0"}, {"1,2", "0"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_BONCONC = 0.5, KQ02_BONIFICO = 0.5 WHERE KQ02_NUM_PEZZA = 885"_s));
        ASSERT_TRUE(esegui(QString::fromLatin1(c.aggiorna)));
        ParametriPL p;
        ActPL l;
        const rpt::Document &d = esegui(l, p);
        using rpt::texts;
        // The dye lot's footers: ART1's B1, ART2's B1, C9.
        EXPECT_EQ(texts(d, u"Field105"_s), c.concessi);
        EXPECT_EQ(texts(d, u"Field106"_s), c.richiesti);
        EXPECT_EQ(texts(d, u"Field140"_s), c.percentuali);
    }
}

// A list none of whose pieces was measured: its found metres are empty,
// not 0, beside the pieces it counts.
TEST_P(PackingListBagnoDbTest, NessunaPezzaMisurata)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL"_s));
    ParametriPL p;
    ActPL l;
    const rpt::Document &d = esegui(l, p);
    using rpt::texts;
    EXPECT_EQ(texts(d, u"Field157"_s), QStringList{});
    EXPECT_EQ(texts(d, u"Field154"_s), QStringList{"5"});
}

// A dye lot none of whose pieces was measured: its legend counts them and
// shows no metres, where it said 0 metres as if measured.
TEST_P(PackingListBagnoDbTest, LegendaSenzaPezzeMisurate)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 885"_s));
    ParametriPL p;
    ActPL l;
    const rpt::Document &d = esegui(l, p);
    EXPECT_EQ(rpt::texts(d, u"txtconta"_s), (QStringList{"4", "4", "1"}));
    EXPECT_EQ(rpt::texts(d, u"txttot"_s), (QStringList{"249,75", "249,75"}));
}

// Pieces stored without a global number count in every "Nr. pezze" with
// the rows they print: the dye lot's, the colour's, the article's and the
// list's.
// Pieces stored without a global number, or without a progressive, count
// in every "Nr. pezze" with the rows they print: the dye lot's, the
// colour's, the article's and the list's.
TEST_P(PackingListBagnoDbTest, ConteggiConPezzeSenzaNumeroGlobale)
{
    for (const char *colonna : {"KQ02_NUM_PEZZA", "KQ02_COD_PROG"}) {
        SCOPED_TRACE(colonna);
        // Pieces 882 and 885 as the fixture stores them, then without the column.
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 882, KQ02_COD_PROG = 2 WHERE KQ02_NUMPEZCLI = 'P882'"_s));
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 885, KQ02_COD_PROG = 1 WHERE KQ02_NUMPEZCLI = 'P885'"_s));
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET "_s + QString::fromLatin1(colonna) +
                           u" = NULL WHERE KQ02_NUMPEZCLI IN ('P882', 'P885')"_s));
        ParametriPL p;
        ActPL l;
        const rpt::Document &d = esegui(l, p);
        using rpt::texts;
        if (qstrcmp(colonna, "KQ02_NUM_PEZZA") == 0) {
            EXPECT_EQ(texts(d, u"Field53"_s), (QStringList{"1", "2", "3", "1", "1"}));
        }
        EXPECT_EQ(texts(d, u"Field97"_s), (QStringList{"3", "1", "1"}));
        EXPECT_EQ(texts(d, u"Field108"_s), (QStringList{"3", "1", "1"}));
        EXPECT_EQ(texts(d, u"Field119"_s), (QStringList{"3", "1", "1"}));
        EXPECT_EQ(texts(d, u"Field149"_s), QStringList{"5"});
        EXPECT_EQ(texts(d, u"Field154"_s), QStringList{"5"});
    }
}

// A work order without a dye lot of its own: its legend finds no piece and
// says so (0 pieces, "0" metres) while the inspection dates stay those of
// the dye lot before, never this one's piece dated the 9th.
TEST_P(PackingListBagnoDbTest, LegendaSenzaPezze)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_BAGNO = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2300047'"_s));
    ParametriPL p;
    ActPL l;
    const rpt::Document &d = esegui(l, p);
    EXPECT_EQ(rpt::texts(d, u"txtconta"_s), (QStringList{"4", "4", "0"}));
    EXPECT_EQ(rpt::texts(d, u"txttot"_s), (QStringList{"249,75", "249,75", "0"}));
    EXPECT_EQ(l.text(u"txtdatada"_s), u"04/03/2023"_s);
    EXPECT_EQ(l.text(u"txtdataa"_s), u"07/03/2023"_s);
}

// A work order's dye lot kept with a blank after it: the legend finds the
// pieces of that dye lot as the heading shows it, and of the dye lot's
// other work orders whichever spelling each keeps.
TEST_P(PackingListBagnoDbTest, LegendaDelBagnoConSpazioFinale)
{
    const struct {
        const char *dispo, *bagno, *originale;
    } casi[] = {
        {"2300047", "C9 ", "C9"},
        {"2300046", "B1 ", "B1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo);
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_BAGNO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                           {QString::fromLatin1(c.bagno), QString::fromLatin1(c.dispo)}));
        ParametriPL p;
        ActPL l;
        const rpt::Document &d = esegui(l, p);
        EXPECT_EQ(rpt::texts(d, u"txtconta"_s), (QStringList{"4", "4", "1"}));
        EXPECT_EQ(rpt::texts(d, u"txttot"_s), (QStringList{"249,75", "249,75", "10"}));
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_BAGNO = ? WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                           {QString::fromLatin1(c.originale), QString::fromLatin1(c.dispo)}));
    }
}

// A piece that keeps its work order's code with the blank an importer leaves
// after it is that work order's: the legend of its dye lot counts it. A
// work order kept under both spellings ("2300045" and "2300045 ", both of
// dye lot B1) is two work orders: each piece counts once, under its own.
TEST_P(PackingListBagnoDbTest, LegendaConCodiceDispoConSpazio)
{
    const struct {
        const char *caso;
        std::vector<const char *> fai;
    } casi[] = {
        {"piece stored with the blank", {}},
        {"twin work order of the same dye lot",
         {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_COLORE, KQ01_BAGNO) "
          "VALUES ('2300045 ', '101', 'ART1', 'ROSSO', 'B1')"}},
    };
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_MT_LORDI, KQ02_DATA_LAV) "
                       "VALUES (887, '2300045 ', 4, 7, 'B1', 20, ?)"_s,
                       {QDate(2023, 3, 8)}));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (const char *sql : c.fai)
            ASSERT_TRUE(esegui(QString::fromLatin1(sql)));
        ParametriPL p;
        ActPL l;
        l.imposta(&p, serviziPLDalDatabase(conn()));
        l.dataControl.connectionString = conn();
        l.dataControl.source =
            u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.* FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
            + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
            + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
              "WHERE KQ02_NUM_PACKL_KQ04 = 7 ORDER BY KQ01_ARTICOLO, KQ01_COLORE, KQ02_BAGNO, KQ02_COD_PROG"_s;
        const rpt::RunResult r = l.run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l.document();
        EXPECT_EQ(rpt::texts(d, u"txtconta"_s), (QStringList{"5", "5", "1"}));
        EXPECT_EQ(rpt::texts(d, u"txttot"_s), (QStringList{"269,75", "269,75", "10"}));
    }
}

// A run of two packing lists: each dye lot's legend counts the pieces of
// its own list, not of the list the page began with.
TEST_P(PackingListBagnoDbTest, LegendaDellaPropriaLista)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (8, 40, NULL, NULL)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_MT_LORDI, KQ02_DATA_LAV) "
                       "VALUES (886, '2300047', 2, 8, 'C9', 40, ?)"_s,
                       {QDate(2023, 3, 10)}));
    ParametriPL p;
    ActPL l;
    l.imposta(&p, serviziPLDalDatabase(conn()));
    l.dataControl.connectionString = conn();
    l.dataControl.source =
        u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ04_PACKINGLIST.* FROM KQ02_PEZZE "
        "LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
        "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
        "WHERE KQ02_NUM_PACKL_KQ04 IN (7, 8) ORDER BY KQ02_NUM_PACKL_KQ04, KQ01_ARTICOLO, KQ01_COLORE, KQ02_BAGNO, "
        "KQ02_COD_PROG"_s;
    const rpt::RunResult r = l.run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l.document();
    EXPECT_EQ(rpt::texts(d, u"txtconta"_s), (QStringList{"4", "4", "1", "1"}));
    EXPECT_EQ(rpt::texts(d, u"txttot"_s), (QStringList{"249,75", "249,75", "10", "40"}));
}

TEST_P(PackingListBagnoDbTest, LinguaDaiCombo)
{
    const struct {
        const char *caso;
        int cmb, cmb1;
        const char *bagno, *fornitore;
        bool linguaCliente = true; // false: the customer's language empty
    } casi[] = {
        {"customer's German", 0, 0, "Farbbad", "Lieferant:"},
        {"English combo, German second combo wins", 2, 4, "Farbbad", "Lieferant:"},
        {"English", 2, 0, "Dye lot", "Supplier:"},
        {"Italian combo over a German customer", 1, 0, "Bagno:", "Fornitore:"},
        {"French: the design captions", 3, 0, "Bagno:", "Fornitore:"},
        {"Spanish: the design captions", 5, 0, "Bagno:", "Fornitore:"},
        {"no customer language, first entries: Italian", 0, 0, "Bagno:", "Fornitore:", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(c.linguaCliente ? u"UPDATE KQ12_CLINORM SET KQ12_LINGUA = 3"_s
                                           : u"UPDATE KQ12_CLINORM SET KQ12_LINGUA = NULL"_s));
        ParametriPL p;
        p.cmbLingua.nuova = c.cmb;
        p.cmbLingua.ristampa = c.cmb1;
        ActPL l;
        const rpt::Document &d = esegui(l, p);
        EXPECT_EQ(rpt::texts(d, u"lbl7"_s).first(), QString::fromLatin1(c.bagno));
        EXPECT_EQ(rpt::texts(d, u"lbl1"_s).last(), QString::fromLatin1(c.fornitore));
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListBagnoDbTest);

TEST(PackingListBagno, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(u"actPL"_s);
    EXPECT_NE(dynamic_cast<ActPL *>(l.get()), nullptr);
}

} // namespace
