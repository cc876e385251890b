// The packaging note of a packing list and the shipping note of a
// logistics movement, on the database of both engines: one golden dump
// each, the piece number by IdPezza, the barcode by BCBolla, the counts
// read on the database the rows came from (the second one with "BIS"), a
// note over two pages, the PDF.
#include "reports/packinglist/actplimbwj.h"
#include "reports/packinglist/actplspelo.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "platform/db/codicesalvato.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/pdfpagine.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;

namespace {

// The rows the packing station gives the note: the pieces of the list of
// that number and year, one row per piece.
const char *const kNotaStazione =
    "SELECT KQ02_NUM_PACKL_KQ04 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, KQ04_NUM_PACKL_KQ02, KQ04_CORRIEREIMB, "
    "KQ04_DESTINAIMB, KQ04_DATAIMB, KQ04_NOTEIMB, KQ01_CODDES AS CLIENTE, KQ01_SCHEDE.*, KQ02_PEZZE.* "
    "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
    "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 "
    "WHERE KQ04_NUMERO = ? AND KQ04_ANNO = ? ORDER BY KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04 DESC, KQ02_COD_PROG";

const char *const kSpelo = "SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
                           "WHERE KQ02_TarLogisC = ? ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_NUM_PEZZA";

ServiziPL serviziNotaPL(std::map<QString, QString> impostazioni)
{
    ServiziPL s;
    s.impostazione = [impostazioni](const QString &sezione, const QString &chiave) {
        const auto it = impostazioni.find(sezione + u'/' + chiave);
        return it == impostazioni.end() ? QString() : it->second;
    };
    return s;
}

class NotaPezzeDbTest : public fixturepl::DbTestPL {
protected:
    // Two work orders of list 245 of 2024 (id 7); a piece of another list;
    // pieces of the load movement 30, two of them left with unloading 41,
    // which holds a third piece of another load.
    void creaTabelle(const QString &connessione, int pezzeInPiu = 0, const char *destinazione = "Magazzino Nord")
    {
        auto esegui = [&](const QString &sql, const Params &p = {}) {
            Query q(connessione);
            ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        };
        for (const char *d : {
                 "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE VARCHAR(10), "
                 "KQ01_CODDES VARCHAR(40), KQ01_ARTICOLO VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20))",
                 "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
                 "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_SCELTA INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_CASSA VARCHAR(10), "
                 "KQ02_MT_LORDI NUMERIC(12,4), KQ02_NUMPEZCLI VARCHAR(20), KQ02_MACCHINA VARCHAR(10), "
                 "KQ02_TARLOGISC INTEGER, KQ02_TARLOGISS INTEGER)",
                 "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20), KQ04_ANNO INTEGER, "
                 "KQ04_CORRIEREIMB VARCHAR(30), KQ04_DESTINAIMB VARCHAR(30), KQ04_DATAIMB DATE, KQ04_NOTEIMB VARCHAR(60))",
                 "CREATE TABLE KQ29_CAMPIONI (KQ29_CLIENTE NUMERIC(19,4), KQ29_ARTICOLO VARCHAR(20), KQ29_DISEGNO VARCHAR(20), "
                 "KQ29_VARIANTE VARCHAR(20), KQ29_CAMPIONE INTEGER)",
             })
            esegui(QString::fromLatin1(d));
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('2400010', '101', 'Tessitura Rossi', 'ART1', 'D1', 'V1')"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('2400011', '101', 'Tessitura Rossi', 'ART2', 'D''2', 'V2')"_s);
        esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '245', 2024, 'Corriere Veloce', ?, ?, 'Fragile')"_s,
               {QString::fromUtf8(destinazione), QDate(2024, 6, 3)});
        esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (8, '246', 2024, NULL, NULL, NULL, NULL)"_s);
        esegui(u"INSERT INTO KQ29_CAMPIONI VALUES (101, 'ART1', 'D1', 'V1', 12)"_s);
        const struct {
            int numero;
            const char *dispo;
            int prog, lista, scelta;
            const char *bagno, *cassa;
            double metri;
            const char *cliente, *macchina;
            int carico, scarico;
        } pezze[] = {
            {901, "2400010", 1, 7, 1, "B1", "K1", 100.5, "C-1", "SP2", 30, 41},
            {902, "2400010", 2, 7, 2, "B1", "K1", 50, "", "SP1", 30, 41},
            {903, "2400011", 1, 7, 1, "B3", "K2", 1234.25, "C-3", "SP1", 30, 0},
            {904, "2400011", 2, 8, 1, "B3", "K2", 20, "", "SP1", 31, 41},
        };
        for (const auto &p : pezze)
            esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {qint64(p.numero), QString::fromLatin1(p.dispo), qint64(p.prog), qint64(p.lista), qint64(p.scelta),
                    QString::fromLatin1(p.bagno), QString::fromLatin1(p.cassa), *Amount::fromDouble(p.metri),
                    QString::fromLatin1(p.cliente), QString::fromLatin1(p.macchina), qint64(p.carico),
                    p.scarico ? DbValue(qint64(p.scarico)) : DbValue()});
        for (int i = 0; i < pezzeInPiu; ++i)
            esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, '2400010', ?, 7, 1, 'B1', 'K9', 10, '', 'SP1', 30, 41)"_s,
                   {qint64(2000 + i), qint64(100 + i)});
    }

    std::unique_ptr<Report> nota(const char *classe, const char *sql, const Params &params,
                                 std::map<QString, QString> impostazioni, const QString &connessione = {})
    {
        registerPackingListLayouts();
        std::unique_ptr<Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
        auto *l = dynamic_cast<LayoutPL *>(r.get());
        EXPECT_NE(l, nullptr);
        if (!l)
            return r;
        l->imposta(nullptr, serviziNotaPL(std::move(impostazioni)));
        l->env.now = [] { return QDateTime(QDate(2024, 6, 4), QTime(9, 5)); };
        l->dataControl.connectionString = connessione.isEmpty() ? conn() : connessione;
        l->dataControl.source = QString::fromLatin1(sql);
        l->dataControl.params = params;
        return r;
    }
    static QStringList t(const Report &r, const char *c) { return texts(r.document(), QString::fromLatin1(c)); }
    static QStringList barre(const Report &r, const char *c)
    {
        QStringList l;
        for (const draw::Item *it : itemsOf(r.document(), QString::fromLatin1(c)))
            l << it->text;
        return l;
    }
};

TEST_P(NotaPezzeDbTest, NotaImballoGolden)
{
    creaTabelle(conn());
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {{"Varie/BCBolla", "s"}});
    ASSERT_TRUE(r->trySet(u"lblProv"_s, u"Caption"_s, u"PL"_s));
    const RunResult esito = r->run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"3"_s});
    EXPECT_EQ(t(*r, "Field39"), QStringList{u"Tessitura Rossi"_s});
    EXPECT_EQ(t(*r, "dtsped"), QStringList{u"03/06/2024"_s});
    EXPECT_EQ(t(*r, "dispo"), (QStringList{u"2400010"_s, u"2400011"_s}));
    EXPECT_EQ(t(*r, "Field51"), QStringList{u"12"_s});
    EXPECT_EQ(t(*r, "mtdispo"), (QStringList{u"150,50"_s, u"1.234,25"_s}));
    EXPECT_EQ(t(*r, "sped"), (QStringList{u"SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s}));
    // BCBolla "s": the barcode, no machines line.
    EXPECT_TRUE(t(*r, "specole").isEmpty());
    EXPECT_EQ(barre(*r, "bcode1"), QStringList{u"240000245"_s});
    EXPECT_EQ(t(*r, "FPezza"), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(t(*r, "Field32"), (QStringList{u"100,50"_s, u"50,00"_s, u"1.234,25"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_imbwj.txt"_s),
                                      rpt::dump(r->document())));
    EXPECT_EQ(test::paginePdfDi(r->document()), r->document().pageCount());
}

// IdPezza and BCBolla: which piece number, machines or barcode.
TEST_P(NotaPezzeDbTest, NotaImballoNumeroPezzaECodiceBarre)
{
    creaTabelle(conn());
    const struct {
        const char *idPezza, *bcBolla;
        QStringList pezze, specole;
        int barre;
    } casi[] = {
        {"generale", "S", {"901", "902", "903"}, {"SP1, SP2", "SP1"}, 0},
        {"Generale", "", {"1", "2", "1"}, {"SP1, SP2", "SP1"}, 0},
        {"", "s", {"1", "2", "1"}, {}, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.idPezza);
        auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)},
                      {{"Zerirad/IdPezza", c.idPezza}, {"Varie/BCBolla", c.bcBolla}});
        ASSERT_TRUE(r->run().ok);
        EXPECT_EQ(t(*r, "Fpezza2") + t(*r, "FPezza"), c.pezze);
        EXPECT_EQ(t(*r, "specole"), c.specole);
        EXPECT_EQ(barre(*r, "bcode1").size() + barre(*r, "bcode2").size(), size_t(c.barre));
    }
}

// The list's own values: its number in the barcode (last seven digits,
// zeros in front), an empty shipping date or note printed empty under
// their captions, a work order without a sample on record.
TEST_P(NotaPezzeDbTest, NotaImballoValoriDellaLista)
{
    const struct {
        const char *nome, *numero;
        bool senzaDatiImballo;
        const char *barre;
    } casi[] = {
        {"otto cifre", "12345678", false, "242345678"},
        {"una cifra", "5", false, "240000005"},
        {"senza data e note", "245", true, "240000245"},
        // An extraction list: Code 39 would read its "x" back as "X", a
        // code of no list. The note goes without it, and says so once.
        {"estrazione", "x12A", false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ScriptedPromptService prompt;
        test::ScratchDatabase db(engine());
        creaTabelle(db.connectionString());
        {
            Query q(db.connectionString());
            ASSERT_TRUE(q.exec(c.senzaDatiImballo ? u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = ?, KQ04_DATAIMB = NULL, "
                                                     "KQ04_NOTEIMB = NULL WHERE KQ04_NUM_PACKL_KQ02 = 7"_s
                                                   : u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = ? "
                                                     "WHERE KQ04_NUM_PACKL_KQ02 = 7"_s,
                               {QString::fromLatin1(c.numero)}))
                << q.lastError().toStdString();
        }
        auto r = nota("actPLImbWJ", kNotaStazione, {QString::fromLatin1(c.numero), qint64(2024)},
                      {{"Varie/BCBolla", "s"}}, db.connectionString());
        ASSERT_TRUE(r->run().ok);
        const bool conBarre = *c.barre;
        EXPECT_EQ(barre(*r, "bcode1"), conBarre ? QStringList{QString::fromLatin1(c.barre)} : QStringList());
        EXPECT_EQ(barre(*r, "bcode2").size(), conBarre ? 1 : 0);
        EXPECT_EQ(r->sectionNamed(u"GroupFooter1"_s).height, conBarre ? 1050 : 0);
        ASSERT_EQ(prompt.messages().size(), conBarre ? 0u : 1u);
        if (!conBarre) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"x12A"_s)) << prompt.lastMessage().toStdString();
        }
        EXPECT_EQ(t(*r, "dtsped"), c.senzaDatiImballo ? QStringList() : QStringList{u"03/06/2024"_s});
        EXPECT_EQ(t(*r, "lnote"), c.senzaDatiImballo ? QStringList() : QStringList{u"Fragile"_s});
        EXPECT_EQ(t(*r, "Field38"), QStringList{u"Note:"_s});
        // The second work order has no sample: its caption, no value.
        EXPECT_EQ(t(*r, "Field52"), QStringList(2, u"Campione:"_s));
        EXPECT_EQ(t(*r, "Field51"), QStringList{u"12"_s});
    }
}

// Two lists of one number and year at the station: the pieces of the list
// of the first row are to be shipped, those of the other are marked not
// to ship under a rule, every count taken on the first row's list.
TEST_P(NotaPezzeDbTest, NotaImballoDueListeDelloStessoNumero)
{
    creaTabelle(conn());
    for (const char *sql : {"INSERT INTO KQ04_PACKINGLIST VALUES (9, '245', 2024, NULL, NULL, NULL, NULL)",
                            "INSERT INTO KQ02_PEZZE VALUES (905, '2400010', 3, 9, 1, 'B1', 'K1', 10, '', 'SP1', 0, 0)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {});
    ASSERT_TRUE(r->run().ok);
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"1"_s});
    EXPECT_EQ(t(*r, "sped"), (QStringList{u"SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 1 pezze"_s, u"NON SPEDIRE: 0 pezze"_s}));
    EXPECT_EQ(itemsOf(r->document(), u"Line5"_s).size(), 2u);
}

// A work order whose code was stored with blanks after it, on its pieces
// too: the shipping line counts the pieces listed under it, and its metres
// are theirs, whatever the blanks.
TEST_P(NotaPezzeDbTest, NotaImballoDispoConSpaziInCoda)
{
    creaTabelle(conn());
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2400010 ' WHERE KQ01_COD_NUMERO_KQ02 = '2400010'",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400010 ' WHERE KQ02_COD_NUMERO_KQ01 = '2400010'"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {});
    ASSERT_TRUE(r->run().ok);
    EXPECT_EQ(t(*r, "mtdispo"), (QStringList{u"150,50"_s, u"1.234,25"_s}));
    EXPECT_EQ(t(*r, "sped"), (QStringList{u"SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s}));
}

// A work order whose code one piece carries with the blank after it: the
// runner gives its pieces together, and the note shows the work order once,
// with its count and metres, never a second heading that counts them again.
TEST_P(NotaPezzeDbTest, NotaImballoDispoInDueGrafie)
{
    creaTabelle(conn());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400010 ' WHERE KQ02_NUM_PEZZA = 902"_s))
        << q.lastError().toStdString();
    const char *sql =
        "SELECT KQ02_NUM_PACKL_KQ04 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, KQ04_NUM_PACKL_KQ02, KQ04_CORRIEREIMB, "
        "KQ04_DESTINAIMB, KQ04_DATAIMB, KQ04_NOTEIMB, KQ01_CODDES AS CLIENTE, KQ01_SCHEDE.*, KQ02_PEZZE.* "
        "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON RTRIM(KQ02_COD_NUMERO_KQ01) = RTRIM(KQ01_COD_NUMERO_KQ02) "
        "LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE KQ02_NUM_PACKL_KQ04 = ? "
        "ORDER BY LOWER(RTRIM(KQ02_COD_NUMERO_KQ01)), KQ02_NUM_PACKL_KQ04 DESC, KQ02_COD_PROG";
    auto r = nota("actPLImbWJ", sql, {qint64(7)}, {});
    ASSERT_TRUE(r->run().ok);
    EXPECT_EQ(t(*r, "FPezza"), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(t(*r, "dispo").size(), 2);
    EXPECT_EQ(t(*r, "mtdispo"), (QStringList{u"150,50"_s, u"1.234,25"_s}));
    EXPECT_EQ(t(*r, "sped"), (QStringList{u"SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s}));
}

// A work order kept under both spellings of its code ("2400010" and
// "2400010 ") is two work orders, each with its own pieces: each heading
// counts and sums its own, the other's never. A piece carrying the blank
// of a work order kept under one spelling only is that work order's.
TEST_P(NotaPezzeDbTest, NotaImballoDispoGemelle)
{
    const struct {
        const char *nome;
        bool gemella;
        QStringList dispo, mtdispo, sped, specole;
    } casi[] = {
        {"gemella con la propria pezza",
         true,
         {u"2400010"_s, u"2400010 "_s, u"2400011"_s},
         {u"100,50"_s, u"50,00"_s, u"1.234,25"_s},
         {u"SPEDIRE: 1 pezze"_s, u"SPEDIRE: 1 pezze"_s, u"SPEDIRE: 1 pezze"_s},
         {u"SP2"_s, u"SP1"_s, u"SP1"_s}},
        {"una sola grafia, pezza con lo spazio",
         false,
         {u"2400010"_s, u"2400011"_s},
         {u"150,50"_s, u"1.234,25"_s},
         {u"SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s},
         {u"SP1, SP2"_s, u"SP1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        creaTabelle(conn());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2400010 ' WHERE KQ02_NUM_PEZZA = 902"_s))
            << q.lastError().toStdString();
        if (c.gemella) {
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE VALUES ('2400010 ', '102', 'Tintoria Bianchi', 'ART9', "
                               "'D9', 'V9')"_s))
                << q.lastError().toStdString();
        }
        // The packing-list runner's join and order.
        const QString sql =
            u"SELECT KQ02_NUM_PACKL_KQ04 AS numeroPL, KQ04_NUMERO, KQ04_ANNO, KQ04_NUM_PACKL_KQ02, KQ04_CORRIEREIMB, "
            "KQ04_DESTINAIMB, KQ04_DATAIMB, KQ04_NOTEIMB, KQ01_CODDES AS CLIENTE, KQ01_SCHEDE.*, KQ02_PEZZE.* "
            "FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
            + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
            + u" LEFT JOIN KQ04_PACKINGLIST ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE KQ02_NUM_PACKL_KQ04 = ? "
              "ORDER BY LOWER(RTRIM(KQ02_COD_NUMERO_KQ01)), KQ01_COD_NUMERO_KQ02, KQ02_NUM_PACKL_KQ04 DESC, "
              "KQ02_COD_PROG"_s;
        auto r = nota("actPLImbWJ", "", {qint64(7)}, {});
        r->dataControl.source = sql;
        ASSERT_TRUE(r->run().ok);
        EXPECT_EQ(t(*r, "dispo").size(), c.dispo.size());
        EXPECT_EQ(t(*r, "mtdispo"), c.mtdispo);
        EXPECT_EQ(t(*r, "sped"), c.sped);
        EXPECT_EQ(t(*r, "specole"), c.specole);
        EXPECT_EQ(t(*r, "npezze"), QStringList{u"3"_s});
        for (const char *tabella : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ04_PACKINGLIST", "KQ29_CAMPIONI"})
            ASSERT_TRUE(q.exec(u"DROP TABLE "_s + QString::fromLatin1(tabella))) << q.lastError().toStdString();
    }
}

// A piece stored without a global number is listed, so it counts in the
// list's total and its work order's shipping line like any other, and in
// its unloading movement's count.
TEST_P(NotaPezzeDbTest, NotaImballoPezzaSenzaNumeroGlobale)
{
    creaTabelle(conn());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_NUM_PEZZA = 902"_s))
        << q.lastError().toStdString();
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {});
    ASSERT_TRUE(r->run().ok);
    EXPECT_EQ(t(*r, "FPezza"), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"3"_s});
    EXPECT_EQ(t(*r, "sped"), (QStringList{u"SPEDIRE: 2 pezze"_s, u"SPEDIRE: 1 pezze"_s}));
    // The movement's note counts it among the unloading's pieces.
    auto s = nota("actPLSPELO", kSpelo, {qint64(30)}, {});
    ASSERT_TRUE(s->run().ok);
    EXPECT_EQ(t(*s, "npezze"), QStringList{u"3"_s});
}

// A list of the second database: "BIS" sends the counts and sums there,
// whatever the main one holds; without a second database named, nothing.
TEST_P(NotaPezzeDbTest, NotaImballoDalSecondoDatabase)
{
    test::ScratchDatabase seconda(engine());
    creaTabelle(conn());
    creaTabelle(seconda.connectionString(), 2, "Magazzino Sud");
    for (bool nominata : {true, false}) {
        SCOPED_TRACE(nominata);
        m_folder->write(u"TarnoZT.ini"_s, nominata ? "[DataBase]\r\nConnessioneBis=" +
                                                         seconda.connectionString().toUtf8() + "\r\n"
                                                   : QByteArray());
        auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {}, seconda.connectionString());
        ASSERT_TRUE(r->trySet(u"FBis"_s, u"Text"_s, u"BIS"_s));
        ASSERT_TRUE(r->run().ok);
        EXPECT_EQ(t(*r, "Field24"), QStringList{u"Magazzino Sud"_s});
        EXPECT_EQ(t(*r, "npezze"), nominata ? QStringList{u"5"_s} : QStringList());
        EXPECT_EQ(t(*r, "mtdispo"), nominata ? (QStringList{u"170,50"_s, u"1.234,25"_s}) : QStringList());
        EXPECT_EQ(t(*r, "sped").value(0), nominata ? u"SPEDIRE: 4 pezze"_s : u"SPEDIRE:  pezze"_s);
    }
    // The rows' own database when the station reads the main one.
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {}, seconda.connectionString());
    ASSERT_TRUE(r->run().ok);
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"5"_s});
}

// A second database whose counts cannot be read (no piece table there), or
// settings that stand but cannot be read, so that the second database is
// not known, stop the slip: "SPEDIRE:  pezze" and no total would send the
// packers off without the number of pieces to ship.
TEST_P(NotaPezzeDbTest, NotaImballoConteggiIlleggibiliFermanoLaStampa)
{
    test::ScratchDatabase seconda(engine());
    test::ScratchDatabase vuota(engine());
    creaTabelle(conn());
    creaTabelle(seconda.connectionString(), 2, "Magazzino Sud");
    const struct {
        const char *nome;
        bool impostazioniIlleggibili;
        const char *errore;
    } casi[] = {
        {"conteggi illeggibili", false, "non riuscita"},
        {"TarnoZT.ini illeggibile", true, "TarnoZT.ini"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString ini = m_folder->path() + u"/TarnoZT.ini"_s;
        QFile::remove(ini);
        QDir(ini).removeRecursively();
        if (c.impostazioniIlleggibili)
            ASSERT_TRUE(QDir().mkpath(ini)); // stands, and cannot be read
        else
            m_folder->write(u"TarnoZT.ini"_s, "[DataBase]\r\nConnessioneBis=" + vuota.connectionString().toUtf8() + "\r\n");
        auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {}, seconda.connectionString());
        ASSERT_TRUE(r->trySet(u"FBis"_s, u"Text"_s, u"BIS"_s));
        EXPECT_FALSE(r->run().ok);
        EXPECT_TRUE(r->result().error.contains(QString::fromLatin1(c.errore))) << r->result().error.toStdString();
    }
    QDir(m_folder->path() + u"/TarnoZT.ini"_s).removeRecursively();
}

// Nor do the stations of a work order that cannot be read print as none:
// the note stops and says what it could not read.
TEST_P(NotaPezzeDbTest, NotaImballoSpecoleIlleggibiliFermanoLaStampa)
{
    creaTabelle(conn());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_MACCHINA TO KQ02_ALTRO"_s)) << q.lastError().toStdString();
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {});
    EXPECT_FALSE(r->run().ok);
    EXPECT_TRUE(r->result().error.contains(u"specole"_s)) << r->result().error.toStdString();
}

// A piece that cannot be read after the first (SQLite ends the walk there as
// after the last row, PostgreSQL fails the statement): each note stops,
// never the pieces before it printed as the list or the movement to ship.
TEST_P(NotaPezzeDbTest, PezzaIlleggibileFermaLaNota)
{
    creaTabelle(conn());
    const struct {
        const char *nome, *layout, *sql;
        Params parametri;
        const char *guasta;
    } casi[] = {
        {"nota d'imballo", "actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, "KQ02_NUM_PEZZA = 902"},
        {"spedizione logistica", "actPLSPELO", kSpelo, {qint64(30)}, "KQ02_NUM_PEZZA = 903"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            auto r = nota(c.layout, c.sql, c.parametri, {});
            ASSERT_TRUE(r->run().ok) << r->result().error.toStdString();
        }
        test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, QString::fromLatin1(c.guasta));
        auto r = nota(c.layout, c.sql, c.parametri, {});
        EXPECT_FALSE(r->run().ok);
    }
}

TEST_P(NotaPezzeDbTest, NotaImballoSuDuePagine)
{
    creaTabelle(conn(), 40);
    auto r = nota("actPLImbWJ", kNotaStazione, {u"245"_s, qint64(2024)}, {});
    ASSERT_TRUE(r->run().ok);
    ASSERT_EQ(r->document().pageCount(), 2);
    EXPECT_EQ(t(*r, "txtPage"), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(t(*r, "txtPages"), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(t(*r, "Field18").size(), 1);
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"43"_s});
}

// The movement's note: the pieces of the load, the heading from the first
// piece's unloading movement and that movement's count over all pieces.
TEST_P(NotaPezzeDbTest, SpedizioneLogisticaGolden)
{
    creaTabelle(conn());
    auto r = nota("actPLSPELO", kSpelo, {qint64(30)}, {});
    ASSERT_TRUE(r->run().ok) << r->result().error.toStdString();
    EXPECT_EQ(t(*r, "Field41"), QStringList{u"41"_s});
    EXPECT_EQ(t(*r, "npezze"), QStringList{u"3"_s});
    EXPECT_EQ(t(*r, "dispo"), (QStringList{u"2400010"_s, u"2400011"_s}));
    EXPECT_EQ(t(*r, "FPezza"), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(t(*r, "Field62"), QStringList(2, u"Mt.Lordi"_s));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_spelo.txt"_s),
                                      rpt::dump(r->document())));
    EXPECT_EQ(test::paginePdfDi(r->document()), r->document().pageCount());

    // A first piece that has not left, its movement stored as none or as 0:
    // no movement, no count (never that of every piece that has not left).
    for (const DbValue &scarico : {DbValue(), DbValue(qint64(0))}) {
        SCOPED_TRACE(scarico.isNull() ? "Null" : "0");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_TARLOGISS = ? WHERE KQ02_NUM_PEZZA IN (902, 903)"_s, {scarico}))
            << q.lastError().toStdString();
        auto n = nota("actPLSPELO", "SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = "
                                    "KQ01_COD_NUMERO_KQ02 WHERE KQ02_NUM_PEZZA = 903",
                      {}, {{"Zerirad/IdPezza", "generale"}});
        ASSERT_TRUE(n->run().ok);
        EXPECT_TRUE(t(*n, "Field41").isEmpty());
        EXPECT_TRUE(t(*n, "npezze").isEmpty());
        EXPECT_EQ(t(*n, "Fpezza2"), QStringList{u"903"_s});
    }
}

TZ_INSTANTIATE_DB_TEST(NotaPezzeDbTest);

} // namespace
