// The work-order list per customer and its variants, on pieces in a
// database of every engine: the figures of each row (open and closed work
// orders, unworked returns, grades, weaving mills), the totals on the
// printed values, the dye-lot line, and one golden document per profile.
#include "reports/lists/liste1elenco.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

const QStringList kListe1Colonne{u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_CLIENTE"_s,   u"CG16_RAGSOANAG"_s,
                                 u"KQ01_STATO"_s,           u"KQ01_ORDINE"_s,    u"KQ01_FORNITORE"_s,
                                 u"KQ01_ARTICOLO"_s,        u"KQ01_CLI_ARTIC"_s, u"KQ01_DISEGNO"_s,
                                 u"KQ01_COLORE"_s,          u"KQ01_MT_CARICO"_s, u"KQ01_BOLLAN"_s,
                                 u"KQ01_BOLLAD"_s,          u"KQ01_PEZZECON"_s,  u"KQ02_TESSITURA"_s};

struct Liste1Dispo {
    const char *numero, *cliente, *nome, *stato, *ordine, *articolo, *colore;
    int dichiarati;
    const char *tessitura = "";
};

// Two customers; Alfa with an open work order with every kind of piece, a
// closed one and an open one without pieces; Beta with a closed work
// order woven by two mills.
const std::vector<Liste1Dispo> kListe1Dispo = {
    {"D1", "C01", "Alfa", "A", "O1", "ART1", "BLU", 1000},
    {"D2", "C01", "Alfa", "C", "O1", "ART1", "ROSSO", 200},
    {"D3", "C01", "Alfa", "A", "O2", "ART2", "BLU", 300},
    {"D4", "C02", "Beta", "C", "O9", "ART3", "NERO", 500},
};

std::unique_ptr<RowSource> liste1Righe(bool perTessitura)
{
    std::vector<std::vector<DbValue>> righe;
    for (const Liste1Dispo &d : kListe1Dispo) {
        QStringList tessiture{QString()};
        if (perTessitura && QByteArray(d.numero) == "D4")
            tessiture = {u"TESS A"_s, u"TESS B"_s};
        else if (perTessitura && QByteArray(d.numero) != "D3")
            tessiture = {u"TESS A"_s};
        for (const QString &t : tessiture)
            righe.push_back({QString::fromLatin1(d.numero), QString::fromLatin1(d.cliente),
                             QString::fromLatin1(d.nome), QString::fromLatin1(d.stato),
                             QString::fromLatin1(d.ordine), u"FORN "_s + QString::fromLatin1(d.cliente),
                             QString::fromLatin1(d.articolo), u"CA-"_s + QString::fromLatin1(d.articolo),
                             u"DIS"_s, QString::fromLatin1(d.colore), Amount(d.dichiarati), u"B12"_s,
                             QDate(2024, 2, 1), Amount(4), t});
    }
    return memoryRows(kListe1Colonne, std::move(righe));
}

class Liste1Elenco : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        esegui(u"CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
               "KQ02_SCELTA INTEGER, KQ02_MT_LORDI NUMERIC(12,4), KQ02_DATA_LAV DATE, "
               "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_TESSITURA VARCHAR(30))"_s);
        esegui(u"CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_N_BOLLA VARCHAR(10))"_s);
        // The work orders by code alone: which spellings of a code name one.
        esegui(u"CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20))"_s);
        // List 1 left on delivery note 5; list 2 waits for one ("0").
        esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (1, '5'), (2, '0')"_s);
        struct Pezza {
            const char *dispo;
            int prog, scelta;
            double metri;
            QDate data;
            int lista;
            const char *bagno, *tessitura;
        };
        const QDate g(2024, 3, 4);
        const Pezza pezze[] = {
            {"D1", 1, 1, 100.04, g, 1, "B7", "TESS A"},
            {"D1", 2, 2, 50, g.addDays(1), 2, "A1", "TESS A"},
            {"D1", 3, 5, 30, g, 1, "A1", "TESS A"},   // grade 5 delivered
            {"D1", 4, 9, 10, g, 0, "  ", "TESS A"},   // scrap, held
            {"D1", 8001, 1, 20, {}, 0, "", "TESS A"}, // unworked return
            {"D1", 9001, 3, 5.55, g, 1, "", "TESS A"},
            {"D2", 1, 3, 0.44, QDate(2000, 6, 1), 1, "", "TESS A"},
            {"D2", 2, 3, 0.44, QDate(2000, 6, 1), 0, "", "TESS A"},
            {"D2", 3, 1, 0.44, QDate(2000, 6, 1), 0, "", "TESS A"},
            {"D4", 1, 1, 120, g, 1, "", "TESS A"},
            {"D4", 2, 2, 80, {}, 0, "", "TESS B"},
            {"D4", 8500, 1, 15, g, 1, "", "TESS B"},
        };
        for (const Pezza &p : pezze)
            esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {QString::fromLatin1(p.dispo), p.prog, p.scelta, *Amount::fromDouble(p.metri),
                    p.data.isValid() ? DbValue(p.data) : DbValue(), p.lista, QString::fromLatin1(p.bagno),
                    QString::fromLatin1(p.tessitura)});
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
    // Runs the layout on the fixture's rows, at a fixed time.
    void esegui(ActDispoListFamiglia &l)
    {
        l.dataControl.connectionString = conn();
        l.env.now = [] { return QDateTime(QDate(2025, 1, 2), QTime(8, 30, 15)); };
        const RunResult r = l.run(liste1Righe(l.profilo() == ProfiloElencoDispo::Tessitura));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    QString m_piede;
};

// The opener's settings of the print codes, as the print form makes them.
void liste1Totali(ActDispoListFamiglia &l)
{
    l.trySet(u"Label16"_s, u"Caption"_s, u"Mt.Ver.1"_s);
    l.trySet(u"Label17"_s, u"Caption"_s, u"Mt.Ver.2"_s);
    l.trySet(u"Label18"_s, u"Caption"_s, u"Mt.Ver.3"_s);
    l.trySet(u"Label19"_s, u"Caption"_s, u"T.Scarto"_s);
}

TEST_P(Liste1Elenco, FigureOfEachRowByStateAndReading)
{
    // Columns: MTRIL MTSCAR MTGIAC MTPrima MtSeconda MtTerza MtScarto MtDifferenza, by row.
    struct Caso {
        const char *nome;
        bool totali; // "Mt.Ver.1" over the grade columns
        std::vector<QStringList> righe;
    };
    const std::vector<Caso> casi = {
        // Stock reading: D1 open: held = 1000 - 20 returns - 135,6 delivered;
        // grade 3 subtracts the delivered grade-5 and grade-3 metres; D2
        // closed: held = inspected + returns - delivered, difference "0";
        // D3 open without pieces: held and difference are its declared metres.
        {"LST2A",
         false,
         {{u"195,6"_s, u"135,6"_s, u"844,4"_s, u"20,0"_s, u"50,0"_s, u"-30,0"_s, u"10,0"_s, u"648,8"_s},
          {u"1,3"_s, u"0,4"_s, u"0,9"_s, u"0,4"_s, u"0,0"_s, u"0,4"_s, u"0,0"_s, u"0"_s},
          {u"0,0"_s, u"0,0"_s, u"300,0"_s, u"0,0"_s, u"0,0"_s, u"0,0"_s, u"0,0"_s, u"300,0"_s},
          {u"200,0"_s, u"135,0"_s, u"80,0"_s, u"0,0"_s, u"80,0"_s, u"0,0"_s, u"0,0"_s, u"0"_s}}},
        // Inspected reading: the grade columns subtract nothing; returns
        // with a grade count there; grade-5 pieces nowhere.
        {"LST2C",
         true,
         {{u"195,6"_s, u"135,6"_s, u"844,4"_s, u"120,0"_s, u"50,0"_s, u"5,6"_s, u"10,0"_s, u"648,8"_s},
          {u"1,3"_s, u"0,4"_s, u"0,9"_s, u"0,4"_s, u"0,0"_s, u"0,9"_s, u"0,0"_s, u"0"_s},
          {u"0,0"_s, u"0,0"_s, u"300,0"_s, u"0,0"_s, u"0,0"_s, u"0,0"_s, u"0,0"_s, u"300,0"_s},
          {u"200,0"_s, u"135,0"_s, u"80,0"_s, u"135,0"_s, u"80,0"_s, u"0,0"_s, u"0,0"_s, u"0"_s}}},
    };
    static const char *const campi[8] = {"MTRIL",   "MTSCAR",  "MTGIAC",   "MTPrima",
                                         "MtSeconda", "MtTerza", "MtScarto", "MtDifferenza"};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActDispoList2 l;
        if (c.totali)
            liste1Totali(l);
        esegui(l);
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(campi[k]);
            QStringList attesi;
            for (const QStringList &r : c.righe)
                attesi << r[k];
            EXPECT_EQ(texts(l.document(), QString::fromLatin1(campi[k])), attesi);
        }
        // The returns of the open work order, hidden.
        EXPECT_EQ(l.find<Field>(u"RNL"_s)->visible, false);
    }
}

TEST_P(Liste1Elenco, TotalsAddThePrintedFiguresAndPrintWholeMetres)
{
    ActDispoList2 l;
    liste1Totali(l);
    esegui(l);
    const Document &d = l.document();
    // Groups by order (the layout's own key is the article: the opener sets it).
    // Article groups of Alfa: ART1 (D1, D2), ART2 (D3); Beta: ART3.
    EXPECT_EQ(texts(d, u"CPTot1"_s), (QStringList{u"197"_s, u"0"_s, u"200"_s}));
    // 5,6 + 0,9 as printed make 6,5 and print 7; the metres themselves
    // (5,55 + 0,88) would print 6: the totals add what the rows print.
    EXPECT_EQ(texts(d, u"CPTot6"_s), (QStringList{u"7"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"CTot3"_s), (QStringList{u"1.145"_s, u"80"_s}));
    EXPECT_EQ(texts(d, u"CTot8"_s), (QStringList{u"949"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"Field1"_s), (QStringList{u"1.200,0"_s, u"300,0"_s, u"500,0"_s}));
    EXPECT_EQ(texts(d, u"TotaleKQ01_MT_CARICO"_s), (QStringList{u"1.500,0"_s, u"500,0"_s}));
    EXPECT_EQ(texts(d, u"Label22"_s).value(0), u"Totale Parziale"_s);
}

// Work orders none of which holds declared metres total none: a 0,0 under
// "Mt.dich." reads as metres the customer declared.
TEST_P(Liste1Elenco, DeclaredMetresNoneOfTheGroupHoldsTotalNone)
{
    struct Caso {
        const char *nome;
        DbValue primo, secondo;
        QStringList articolo, cliente;
    };
    const Caso casi[] = {
        {"nessuno dichiarato", DbValue(), DbValue(), {}, {}},
        {"uno dichiarato", DbValue(), Amount(300), {u"300,0"_s}, {u"300,0"_s}},
        {"zero dichiarato", Amount(0), DbValue(), {u"0,0"_s}, {u"0,0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActDispoList2 l;
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe;
        for (const auto &[numero, metri] : {std::pair{u"D8"_s, c.primo}, std::pair{u"D9"_s, c.secondo}})
            righe.push_back({numero, u"C01"_s, u"Alfa"_s, u"C"_s, u"O9"_s, u""_s, u"ART9"_s, u""_s, u""_s, u""_s, metri,
                             u""_s, DbValue(), Amount(0), u""_s});
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
        EXPECT_EQ(texts(l.document(), u"Field1"_s), c.articolo);
        EXPECT_EQ(texts(l.document(), u"TotaleKQ01_MT_CARICO"_s), c.cliente);
    }
}

TEST_P(Liste1Elenco, DyeLotsOnceEachAscendingEachWithItsSeparator)
{
    // D4's lot typed with blanks around it on two of its pieces, and in
    // small letters on another: one lot. D3's lots in both cases sort
    // without regard to case.
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_BAGNO) "
           "VALUES ('D4', 3, 'C5 '), ('D4', 4, 'C5'), ('D4', 5, ' C5'), ('D4', 6, 'c5'), "
           "('D3', 1, 'B2'), ('D3', 2, 'a9')"_s);
    ActDispoList2 l;
    l.scelta.bagni = true;
    esegui(l);
    EXPECT_EQ(texts(l.document(), u"fldbagni"_s),
              (QStringList{u"Bagni: A1; B7; "_s, u"Bagni: "_s, u"Bagni: a9; B2; "_s, u"Bagni: C5; "_s}));
}

// A customer whose work orders fill more than a page: its heading, with
// the customer asked for in place of an empty code, and the column
// headings stand again at the top of each further page of its rows (a
// page of its footers alone has none, as the report engine repeats a
// group's heading); its total once.
TEST_P(Liste1Elenco, ACustomerOverSeveralPagesIsHeadedOnEachPage)
{
    ActDispoList2 l;
    l.scelta.clienteDa = l.scelta.clienteA = u"C77"_s;
    l.scelta.nomeCliente = u"Gamma"_s;
    l.dataControl.connectionString = conn();
    std::vector<std::vector<DbValue>> righe;
    for (int i = 0; i < 80; ++i)
        righe.push_back({u"D9%1"_s.arg(i, 2, 10, QChar(u'0')), u""_s, u"Alfa"_s, u"C"_s, u"O9"_s, u""_s, u"ART9"_s,
                         u""_s, u""_s, u""_s, Amount(1), u""_s, DbValue(), Amount(0), u""_s});
    ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
    const Document &d = l.document();
    ASSERT_GT(d.pageCount(), 1);
    for (int p = 1; p <= d.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList t = pageTexts(d, p);
        EXPECT_TRUE(t.contains(u"Elenco Generale delle Disposizioni per Cliente"_s));
        const bool righe = std::any_of(t.cbegin(), t.cend(), [](const QString &x) { return x.startsWith(u"D9"_s); });
        EXPECT_EQ(t.contains(u"C77"_s), righe);
        EXPECT_EQ(t.contains(u"Gamma"_s), righe);
        EXPECT_EQ(t.contains(u"Dispo.Num."_s), righe);
    }
    EXPECT_EQ(texts(d, u"TotaleKQ01_MT_CARICO"_s), QStringList{u"80,0"_s});
}

TEST_P(Liste1Elenco, SingleCustomerAskedForFillsAnEmptyCustomerCode)
{
    for (const bool stesso : {true, false}) {
        SCOPED_TRACE(stesso);
        ActDispoList2 l;
        l.scelta.clienteDa = u"C77"_s;
        l.scelta.clienteA = stesso ? u"C77"_s : u"C99"_s;
        l.scelta.nomeCliente = u"Gamma"_s;
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe{{u"D3"_s, u""_s, u"Alfa"_s, u"A"_s, u"O2"_s, u""_s, u"ART2"_s,
                                                 u""_s, u""_s, u""_s, Amount(1), u""_s, DbValue(), Amount(0),
                                                 u""_s}};
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
        EXPECT_EQ(texts(l.document(), u"KQ01_CLIENTE"_s), QStringList{stesso ? u"C77"_s : u""_s});
        EXPECT_EQ(texts(l.document(), u"CG16_RAGSOANAG"_s), QStringList{stesso ? u"Gamma"_s : u"Alfa"_s});
    }
}

// A work order without pieces, open or not, in each profile: the stock and
// the difference by state; the weaving-mill rows hold nothing whatever the
// state.
TEST_P(Liste1Elenco, WorkOrderWithoutPiecesByState)
{
    struct Caso {
        const char *nome;
        ProfiloElencoDispo profilo;
        const char *stato;
        QStringList giacenza, differenza;
    };
    const std::vector<Caso> casi = {
        {"list, open", ProfiloElencoDispo::Generale, "A", {u"300,0"_s}, {u"300,0"_s}},
        {"list, closed", ProfiloElencoDispo::Generale, "C", {u"0,0"_s}, {u"0"_s}},
        // The state compares case-blind, as the selection's queries read it.
        {"list, open in small letters", ProfiloElencoDispo::Generale, "a ", {u"300,0"_s}, {u"300,0"_s}},
        {"spreadsheet, open in small letters", ProfiloElencoDispo::Pezze, "a", {u"300,0"_s}, {}},
        {"spreadsheet, open", ProfiloElencoDispo::Pezze, "A", {u"300,0"_s}, {}},
        {"spreadsheet, closed", ProfiloElencoDispo::Pezze, "C", {u"0,0"_s}, {}},
        {"weaving mill, open", ProfiloElencoDispo::Tessitura, "A", {u"0,0"_s}, {}},
        {"weaving mill, closed", ProfiloElencoDispo::Tessitura, "C", {u"0,0"_s}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActDispoListFamiglia l(c.profilo);
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe{{u"D9"_s, u"C01"_s, u"Alfa"_s, QString::fromLatin1(c.stato), u"O9"_s,
                                                 u""_s, u"ART9"_s, u""_s, u""_s, u""_s, Amount(300), u""_s, DbValue(),
                                                 Amount(0), u""_s}};
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"MTRIL"_s), QStringList{u"0,0"_s});
        EXPECT_EQ(texts(d, u"MTSCAR"_s), QStringList{u"0,0"_s});
        EXPECT_EQ(texts(d, u"MTPrima"_s), QStringList{u"0,0"_s});
        EXPECT_EQ(texts(d, u"MTGIAC"_s), c.giacenza);
        EXPECT_EQ(texts(d, u"MtDifferenza"_s), c.differenza);
    }
}

// An open work order whose declared metres are missing has no stock to
// show: held from declared metres never given, it printed 0 less what left
// as its stock and a difference below zero. Closed, its stock comes from
// its pieces and prints as ever. A total over rows none of which printed a
// stock or a difference prints none either: a 0 there reads as stock the
// list worked out.
TEST_P(Liste1Elenco, OpenWorkOrderWithoutDeclaredMetresShowsNoStock)
{
    struct Caso {
        const char *nome;
        ProfiloElencoDispo profilo;
        const char *stato;
        QStringList giacenza, differenza, totale, totaleDifferenza;
    };
    const std::vector<Caso> casi = {
        {"list, open", ProfiloElencoDispo::Generale, "A", {}, {}, {}, {}},
        {"list, closed", ProfiloElencoDispo::Generale, "C", {u"80,0"_s}, {u"0"_s}, {u"80"_s}, {u"0"_s}},
        {"spreadsheet, open", ProfiloElencoDispo::Pezze, "A", {}, {}, {}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActDispoListFamiglia l(c.profilo);
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe{{u"D1"_s, u"C01"_s, u"Alfa"_s, QString::fromLatin1(c.stato), u"O1"_s,
                                                 u""_s, u"ART1"_s, u""_s, u""_s, u""_s, DbValue(), u""_s, DbValue(),
                                                 Amount(0), u""_s}};
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"MTRIL"_s), QStringList{u"195,6"_s});
        EXPECT_EQ(texts(d, u"MTGIAC"_s), c.giacenza);
        EXPECT_EQ(texts(d, u"MtDifferenza"_s), c.differenza);
        EXPECT_EQ(texts(d, u"CTot3"_s), c.totale);
        EXPECT_EQ(texts(d, u"CPTot3"_s), c.totale);
        EXPECT_EQ(texts(d, u"CTot8"_s), c.totaleDifferenza);
    }
}

// Work orders without a colour make a colour group of their own, where the
// row order puts them; a colour of one work order totals that row.
TEST_P(Liste1Elenco, AnEmptyColourIsAColourGroupOfItsOwn)
{
    ActDispoList2B l;
    l.dataControl.connectionString = conn();
    std::vector<std::vector<DbValue>> righe{
        {u"D1"_s, u"C01"_s, u"Alfa"_s, u"A"_s, u"O1"_s, u""_s, u"ART1"_s, u""_s, u""_s, u""_s, Amount(1000), u""_s,
         DbValue(), Amount(0), u""_s},
        {u"D3"_s, u"C01"_s, u"Alfa"_s, u"A"_s, u"O2"_s, u""_s, u"ART1"_s, u""_s, u""_s, u"BLU"_s, Amount(300), u""_s,
         DbValue(), Amount(0), u""_s}};
    ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field2"_s), (QStringList{u"1.000,0"_s, u"300,0"_s}));
    EXPECT_EQ(texts(d, u"CPmTot1"_s), (QStringList{u"196"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"CPmTot3"_s), (QStringList{u"844"_s, u"300"_s}));
    EXPECT_EQ(texts(d, u"Field1"_s), QStringList{u"1.300,0"_s});
    EXPECT_EQ(texts(d, u"CPTot1"_s), QStringList{u"196"_s});
    EXPECT_EQ(texts(d, u"Label22"_s), QStringList{u"Totale Articolo"_s});
}

// The rows come in the order the database sorts the article and colour,
// without regard to letter case and with the blank an importer leaves after
// a code next to the code itself: one article or colour written two ways
// alternates by date and is still one group, with one total.
TEST_P(Liste1Elenco, AnArticleOrColourWrittenTwoWaysIsOneGroup)
{
    ActDispoList2B l;
    l.dataControl.connectionString = conn();
    auto riga = [](const char *numero, const char *articolo, const char *colore, int dichiarati) {
        return std::vector<DbValue>{QString::fromLatin1(numero), u"C01"_s, u"Alfa"_s, u"C"_s, u"O1"_s, u""_s,
                                    QString::fromLatin1(articolo), u""_s, u""_s, QString::fromLatin1(colore),
                                    Amount(dichiarati), u""_s, DbValue(), Amount(0), u""_s};
    };
    std::vector<std::vector<DbValue>> righe{riga("D5", "ART1", "BLU", 100), riga("D6", "art1", "Blu", 50),
                                            riga("D7", "ART1 ", "BLU ", 30), riga("D8", "ART1", "ROSSO", 7)};
    ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field2"_s), (QStringList{u"180,0"_s, u"7,0"_s}));
    EXPECT_EQ(texts(d, u"Field1"_s), QStringList{u"187,0"_s});
}

// Two customers the accounting package does not know share its empty name:
// each is a customer of its own, with its own code and total; one code an
// importer stored with the blank after it stays one customer.
TEST_P(Liste1Elenco, CustomersWithoutANameAreEachACustomer)
{
    ActDispoList2 l;
    l.dataControl.connectionString = conn();
    auto riga = [](const char *numero, const char *cliente, int dichiarati) {
        return std::vector<DbValue>{QString::fromLatin1(numero), QString::fromLatin1(cliente), DbValue(), u"A"_s,
                                    u"O1"_s, u""_s, u"ART1"_s, u""_s, u""_s, u""_s, Amount(dichiarati), u""_s,
                                    DbValue(), Amount(0), u""_s};
    };
    std::vector<std::vector<DbValue>> righe{riga("D5", "2000", 100), riga("D6", "2000 ", 50),
                                            riga("D7", "3000", 30)};
    ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"KQ01_CLIENTE"_s), (QStringList{u"2000"_s, u"3000"_s}));
    EXPECT_EQ(texts(d, u"TotaleKQ01_MT_CARICO"_s), (QStringList{u"150,0"_s, u"30,0"_s}));
}

// The supplier lists (LST2E, LST2F): the opener groups by supplier and
// binds the third column to it under "Fornitore".
TEST_P(Liste1Elenco, SupplierListsGroupAndShowTheSupplier)
{
    ActDispoList2 l;
    l.trySet(u"GroupHeader1"_s, u"DataField"_s, u"KQ01_FORNITORE"_s);
    l.trySet(u"Label5"_s, u"Caption"_s, u"Fornitore"_s);
    l.trySet(u"KQ01_ORDINE"_s, u"DataField"_s, u"KQ01_FORNITORE"_s);
    esegui(l);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"KQ01_ORDINE"_s), (QStringList{u"FORN C01"_s, u"FORN C01"_s, u"FORN C01"_s, u"FORN C02"_s}));
    EXPECT_EQ(texts(d, u"Label5"_s).value(0), u"Fornitore"_s);
    // One supplier per customer: one group total each.
    EXPECT_EQ(texts(d, u"Field1"_s), (QStringList{u"1.500,0"_s, u"500,0"_s}));
}

TEST_P(Liste1Elenco, PieceCountsAndFirstInspectionDate)
{
    ActDispoListS l;
    esegui(l);
    const Document &d = l.document();
    // D1: only its unworked return lacks a date, and returns do not count;
    // D2 was inspected in 2000, which prints empty; D4 has a worked piece
    // without a date, which comes first.
    // (An empty field leaves nothing on the page.)
    EXPECT_EQ(texts(d, u"fDataVisita"_s), (QStringList{u"04/03/24"_s}));
    EXPECT_EQ(texts(d, u"PZRIL"_s), (QStringList{u"5"_s, u"3"_s, u"0"_s, u"2"_s}));
    EXPECT_EQ(texts(d, u"PZPrima"_s), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"PZSeconda"_s), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    // Closed: inspected less delivered, the returns not added back.
    EXPECT_EQ(texts(d, u"MTGIAC"_s), (QStringList{u"844,4"_s, u"0,9"_s, u"300,0"_s, u"65,0"_s}));
    EXPECT_EQ(texts(d, u"Field2"_s).value(0), u"4,0"_s);
}

TEST_P(Liste1Elenco, WeavingMillRowsCountTheirOwnPiecesOnly)
{
    ActDispoList2T l;
    esegui(l);
    const Document &d = l.document();
    // D1 A, D2 A, D3 (none), D4 A, D4 B.
    EXPECT_EQ(texts(d, u"MTRIL"_s), (QStringList{u"195,6"_s, u"1,3"_s, u"0,0"_s, u"120,0"_s, u"80,0"_s}));
    EXPECT_EQ(texts(d, u"MTSCAR"_s), (QStringList{u"135,6"_s, u"0,4"_s, u"0,0"_s, u"120,0"_s, u"15,0"_s}));
    // Stock is inspected less delivered whatever the state; open D3 not
    // inspected holds nothing.
    EXPECT_EQ(texts(d, u"MTGIAC"_s), (QStringList{u"60,0"_s, u"0,9"_s, u"0,0"_s, u"0,0"_s, u"65,0"_s}));
    // Grade 3 subtracts delivered grade-3 metres alone.
    EXPECT_EQ(texts(d, u"MtTerza"_s), (QStringList{u"0,0"_s, u"0,4"_s, u"0,0"_s, u"0,0"_s, u"0,0"_s}));
    // No line holds a difference: no footer totals one, where a 0 would read
    // as one worked out.
    EXPECT_EQ(texts(d, u"MtDifferenza"_s), QStringList{});
    for (const char *totale : {"CPtTot8", "CPmTot8", "CPTot8", "CTot8"})
        EXPECT_EQ(texts(d, QString::fromLatin1(totale)), QStringList{}) << totale;
    EXPECT_EQ(texts(d, u"CPtTot3"_s), (QStringList{u"60"_s, u"1"_s, u"0"_s, u"0"_s, u"65"_s}));
    // Both mills of D4 share its colour group.
    EXPECT_EQ(texts(d, u"CPmTot3"_s), (QStringList{u"60"_s, u"1"_s, u"0"_s, u"65"_s}));
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"TESS A"_s, u"TESS A"_s, u"TESS A"_s, u"TESS B"_s}));
    EXPECT_FALSE(l.find<Field>(u"Field1"_s)->visible);
}

// The opener groups the pieces by the mill as stored: each row counts the
// pieces of its own group, a mill stored with a blank after it and a mill
// left empty beside one never set alike.
TEST_P(Liste1Elenco, AWeavingMillRowCountsThePiecesOfItsGroup)
{
    struct Caso {
        const char *nome;
        DbValue millPezza2, millPezza8500; // D4's second mill, on its two pieces
        std::vector<DbValue> righe;        // the mills of D4's rows
        QStringList visitati, consegnati;
    };
    const std::vector<Caso> casi = {
        {"blank after the code", u"TESS B "_s, u"TESS B "_s, {u"TESS A"_s, u"TESS B "_s},
         {u"120,0"_s, u"80,0"_s}, {u"120,0"_s, u"15,0"_s}},
        {"empty and never set", u""_s, DbValue(), {DbValue(), u""_s, u"TESS A"_s},
         {u"0,0"_s, u"80,0"_s, u"120,0"_s}, {u"15,0"_s, u"0,0"_s, u"120,0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_TESSITURA = ? WHERE KQ02_COD_NUMERO_KQ01 = 'D4' AND KQ02_COD_PROG = 2"_s,
               {c.millPezza2});
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_TESSITURA = ? WHERE KQ02_COD_NUMERO_KQ01 = 'D4' AND KQ02_COD_PROG = 8500"_s,
               {c.millPezza8500});
        ActDispoList2T l;
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe;
        for (const DbValue &t : c.righe)
            righe.push_back({u"D4"_s, u"C02"_s, u"Beta"_s, u"C"_s, u"O9"_s, u""_s, u"ART3"_s, u""_s, u""_s, u"NERO"_s,
                             Amount(500), u""_s, DbValue(), Amount(0), t});
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
        EXPECT_EQ(texts(l.document(), u"MTRIL"_s), c.visitati);
        EXPECT_EQ(texts(l.document(), u"MTSCAR"_s), c.consegnati);
    }
}

// A mill written on some pieces with the blank an importer leaves after
// it is that mill: its rows (one for each spelling, as the query groups
// them, each counting its own pieces) stand under one heading with one
// total, never the mill headed and totalled twice.
TEST_P(Liste1Elenco, AMillWrittenTwoWaysIsOneMillGroup)
{
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_TESSITURA = 'TESS B ' WHERE KQ02_COD_NUMERO_KQ01 = 'D4' AND KQ02_COD_PROG = 8500"_s);
    ActDispoList2T l;
    l.dataControl.connectionString = conn();
    std::vector<std::vector<DbValue>> righe;
    for (const QString &t : {u"TESS A"_s, u"TESS B"_s, u"TESS B "_s})
        righe.push_back({u"D4"_s, u"C02"_s, u"Beta"_s, u"C"_s, u"O9"_s, u""_s, u"ART3"_s, u""_s, u""_s, u"NERO"_s,
                         Amount(500), u""_s, DbValue(), Amount(0), t});
    ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field5"_s), (QStringList{u"TESS A"_s, u"TESS B"_s}));
    EXPECT_EQ(texts(d, u"MTSCAR"_s), (QStringList{u"120,0"_s, u"0,0"_s, u"15,0"_s}));
    EXPECT_EQ(texts(d, u"CPtTot1"_s), (QStringList{u"120"_s, u"80"_s}));
    EXPECT_EQ(texts(d, u"CPtTot2"_s), (QStringList{u"120"_s, u"15"_s}));
}

// An importer may leave a blank after a work order's code, on the work
// order and on each of its pieces, or on one of them only (the lists' query
// joins both spellings): the row counts those pieces, in every profile, and
// lists their dye lots.
TEST_P(Liste1Elenco, AWorkOrderStoredWithABlankCountsItsPieces)
{
    const struct {
        const char *dispo, *pezze;
    } casi[] = {{"D7 ", "D7 "}, {"D7", "D7 "}, {"D7 ", "D7"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' '" + c.pezze + "'");
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('D7', 'D7 ')"_s);
        const QString pezze = QString::fromLatin1(c.pezze);
        esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, 1, 1, 40, ?, 1, 'L1', 'TESS A'), "
               "(?, 2, 2, 25, ?, 0, 'L2', 'TESS A')"_s,
               {pezze, QDate(2024, 3, 4), pezze, QDate(2024, 3, 4)});
        for (const ProfiloElencoDispo p : {ProfiloElencoDispo::Generale, ProfiloElencoDispo::Pezze,
                                           ProfiloElencoDispo::Colore, ProfiloElencoDispo::Tessitura}) {
            SCOPED_TRACE(int(p));
            ActDispoListFamiglia l(p);
            l.scelta.bagni = true;
            l.dataControl.connectionString = conn();
            std::vector<std::vector<DbValue>> righe{{QString::fromLatin1(c.dispo), u"C01"_s, u"Alfa"_s, u"C"_s,
                                                     u"O7"_s, u""_s, u"ART7"_s, u""_s, u""_s, u""_s, Amount(100),
                                                     u""_s, DbValue(), Amount(2), u"TESS A"_s}};
            ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(righe))).ok);
            const Document &d = l.document();
            EXPECT_EQ(texts(d, u"MTRIL"_s), QStringList{u"65,0"_s});
            EXPECT_EQ(texts(d, u"MTSCAR"_s), QStringList{u"40,0"_s});
            EXPECT_EQ(texts(d, u"MtSeconda"_s), QStringList{u"25,0"_s});
            EXPECT_EQ(texts(d, u"fldbagni"_s), QStringList{u"Bagni: L1; L2; "_s});
        }
    }
}

// A code kept under both spellings ("D7" and "D7 ") is two work orders,
// each with its own pieces: each row counts and lists the pieces of its own
// spelling, in every profile, never its twin's too.
TEST_P(Liste1Elenco, AWorkOrderKeptUnderBothSpellingsCountsItsOwnPieces)
{
    esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('D7'), ('D7 ')"_s);
    esegui(u"INSERT INTO KQ02_PEZZE VALUES ('D7', 1, 1, 40, ?, 1, 'L1', 'TESS A'), "
           "('D7 ', 1, 2, 25, ?, 0, 'L2', 'TESS A')"_s,
           {QDate(2024, 3, 4), QDate(2024, 3, 5)});
    struct Riga {
        const char *dispo, *visitati, *consegnati, *prima, *seconda, *bagni;
    };
    const Riga righe[] = {{"D7", "40,0", "40,0", "40,0", "0,0", "Bagni: L1; "},
                          {"D7 ", "25,0", "0,0", "0,0", "25,0", "Bagni: L2; "}};
    for (const ProfiloElencoDispo p : {ProfiloElencoDispo::Generale, ProfiloElencoDispo::Pezze,
                                       ProfiloElencoDispo::Colore, ProfiloElencoDispo::Tessitura}) {
        SCOPED_TRACE(int(p));
        ActDispoListFamiglia l(p);
        liste1Totali(l);
        l.scelta.bagni = true;
        l.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> sorgente;
        QStringList visitati, consegnati, prima, seconda, bagni;
        for (const Riga &r : righe) {
            sorgente.push_back({QString::fromLatin1(r.dispo), u"C01"_s, u"Alfa"_s, u"C"_s, u"O7"_s, u""_s, u"ART7"_s,
                                u""_s, u""_s, u""_s, Amount(100), u""_s, DbValue(), Amount(1), u"TESS A"_s});
            visitati << QString::fromLatin1(r.visitati);
            consegnati << QString::fromLatin1(r.consegnati);
            prima << QString::fromLatin1(r.prima);
            seconda << QString::fromLatin1(r.seconda);
            bagni << QString::fromLatin1(r.bagni);
        }
        ASSERT_TRUE(l.run(memoryRows(kListe1Colonne, std::move(sorgente))).ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"MTRIL"_s), visitati);
        EXPECT_EQ(texts(d, u"MTSCAR"_s), consegnati);
        EXPECT_EQ(texts(d, u"MTPrima"_s), prima);
        EXPECT_EQ(texts(d, u"MtSeconda"_s), seconda);
        EXPECT_EQ(texts(d, u"fldbagni"_s), bagni);
        if (p == ProfiloElencoDispo::Pezze) {
            EXPECT_EQ(texts(d, u"PZRIL"_s), (QStringList{u"1"_s, u"1"_s}));
        }
    }
}

// A query of a row that fails, at once or at a piece after the first read
// (SQLite meets a value it cannot compute only there), stops the run: never
// the figures of the pieces before it printed as the work order's.
TEST_P(Liste1Elenco, AFailingQueryStopsTheRun)
{
    const struct {
        const char *nome;
        bool senzaListe;       // the packing lists' table dropped
        const char *guasta;    // the pieces whose metres cannot be computed
    } casi[] = {{"failure at the second piece", false, "KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 2"},
                {"query failing at once", true, nullptr}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<tz::test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.guasta));
        if (c.senzaListe)
            esegui(u"DROP TABLE KQ04_PACKINGLIST"_s);
        ActDispoList2 l;
        l.dataControl.connectionString = conn();
        const RunResult r = l.run(liste1Righe(false));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"D1"_s)) << r.error.toStdString();
        EXPECT_EQ(l.document().pageCount(), 0);
    }
}

TEST_P(Liste1Elenco, GoldenDocumentOfEachProfile)
{
    struct Caso {
        const char *golden;
        std::function<std::unique_ptr<ActDispoListFamiglia>()> crea;
    };
    const std::vector<Caso> casi = {
        {"liste1_lst2a.txt", [] { return std::make_unique<ActDispoList2>(); }},
        {"liste1_lst2c.txt",
         [] {
             auto l = std::make_unique<ActDispoList2>();
             liste1Totali(*l);
             return l;
         }},
        {"liste1_lstsx.txt", [] { return std::make_unique<ActDispoListS>(); }},
        {"liste1_lst2b.txt", [] { return std::make_unique<ActDispoList2B>(); }},
        {"liste1_lst2t.txt", [] { return std::make_unique<ActDispoList2T>(); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.golden);
        auto l = c.crea();
        l->scelta.bagni = true;
        l->scelta.codice = {true, u"LST2A - Listato 2  Disposizioni per Cliente + Ordine"_s};
        esegui(*l);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(l->document())));
        QTemporaryDir dir;
        EXPECT_TRUE(exportPdf(l->document(), dir.filePath(u"elenco.pdf"_s)));
    }
}

TZ_INSTANTIATE_DB_TEST(Liste1Elenco);

TEST(Liste1Registro, EveryProfileOpensByClassName)
{
    registerReportLayouts();
    for (const char *classe : {"ActDispoList2", "ActDispoListS", "ActDispoList2B", "ActDispoList2T"}) {
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
        ASSERT_TRUE(l) << classe;
        EXPECT_TRUE(dynamic_cast<ActDispoListFamiglia *>(l.get())) << classe;
    }
}

} // namespace
