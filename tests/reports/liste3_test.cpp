// The work-order sheet, the piece, packing-list and log lists, the
// reservation and journal-check lists, the packing-list check sheet and the
// picking labels: the rules of their handlers as tables of cases, the sheet
// and the serial-number list on the database of every engine, and one
// golden document per layout.
#include "reports/lists/liste3etichette.h"
#include "reports/lists/liste3pezze.h"
#include "reports/lists/liste3prenotazioni.h"
#include "reports/lists/liste3scheda.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

bool liste3Golden(const Document &doc, const char *nome)
{
    QTemporaryDir dir;
    EXPECT_TRUE(exportPdf(doc, dir.filePath(u"x.pdf"_s)));
    return test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(nome)), dump(doc));
}

QString liste3LatoTesto(const Document &doc)
{
    for (const auto &it : doc.pages.at(0).items)
        if (it.angle == 900)
            return it.text;
    return {};
}

DbValue liste3Metri(const char *s)
{
    return DbValue(*Amount::fromDecimalString(QString::fromLatin1(s)));
}

// A raw record with the supplier's piece at 106..115 and the declared
// thousandths at 154..162.
QString liste3Record(const QString &pezza, const QString &millesimi)
{
    return QString(105, u'x') + pezza.rightJustified(10, u' ') + QString(38, u'y') + millesimi.rightJustified(9, u'0')
         + u"CODA"_s;
}

class Liste3Piede : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da Prova"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }

private:
    QString m_piede;
};

// ---- rules of the handlers ------------------------------------------------

TEST(Liste3Origine, SupplierPieceAndDeclaredMetresOfTheRawRecord)
{
    const struct {
        const char *caso;
        QString record, pezza, metri;
    } casi[] = {
        {"full record", liste3Record(u"F-123"_s, u"12500"_s), u"F-123"_s, u"12,50"_s},
        {"thousandths rounded", liste3Record(u"0000004711"_s, u"1234567"_s), u"0000004711"_s, u"1.234,57"_s},
        // A record that holds no number there declares nothing: no 0,00.
        {"blank declared metres", QString(105, u'x') + u"   77     "_s + QString(38, u'y') + QString(9, u' '), u"77"_s,
         QString()},
        {"not a number", QString(105, u'x') + u"ABCDEFGHIJ"_s + QString(38, u'y') + u"12A45B789"_s, u"ABCDEFGHIJ"_s,
         QString()},
        {"declared zero", liste3Record(u"F-9"_s, u"0"_s), u"F-9"_s, u"0,00"_s},
        // Shorter than 115: its last 10 characters, and the last 9 as metres.
        {"short record", u"ZZ0000012345"_s, u"0000012345"_s, u"12,35"_s},
        {"shorter than 162", QString(105, u'x') + u"P1"_s.rightJustified(10) + u"000020000"_s, u"P1"_s, u"20,00"_s},
        {"empty record", QString(), QString(), QString()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(pezzaFornitoreOrigine(c.record), c.pezza);
        EXPECT_EQ(testoMetriDichiaratiOrigine(c.record), c.metri);
    }
}

TEST(Liste3Etichetta, BarcodeTextOfTheRequestNumber)
{
    const struct {
        QString numero, testo;
    } casi[] = {
        {u"4711"_s, u"*0000004711*"_s},
        {u"-4711"_s, u"*0000004711*"_s},     // no sign
        {u"0"_s, u"*0000000000*"_s},
        {u"2,5"_s, u"*0000000002*"_s},       // halves to even
        {u"3,5"_s, u"*0000000004*"_s},
        {u"1234567890"_s, u"*1234567890*"_s},
        // A number that cannot be read draws no bars: request 0 would scan
        // as a request that is not this one.
        {u"2147483648"_s, u"**"_s},
        {u"-2147483649"_s, u"**"_s},
        {u"abc"_s, u"**"_s},
        {QString(), u"**"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        EXPECT_EQ(testoBarcodeRichiesta(c.numero), c.testo);
    }
}

TEST(Liste3Scheda, PackagingLineForTheSevenLettersOfGessaro)
{
    const struct {
        QString nome;
        bool confezione;
    } casi[] = {
        {u"Gessaro S.p.A."_s, true}, {u"GESSARO"_s, true}, {u"gessaroxyz"_s, true},
        {u"Gessar"_s, false},        {u" Gessaro"_s, false}, {QString(), false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(confezioneGessaro(c.nome), c.confezione);
    }
}

// ---- on the database --------------------------------------------------------

class Liste3Db : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerListsSchema();
        createSchema();
        esegui(u"CREATE TABLE IF NOT EXISTS KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01 VARCHAR(8), KQ21_NUMPEZCLI_KQ02 VARCHAR(50), "
               "KQ21_ORIGINE TEXT, KQ21_DATAI DATE)"_s);
        esegui(u"CREATE TABLE IF NOT EXISTS KQ29_CAMPIONI (KQ29_CLIENTE NUMERIC(18,4), KQ29_ARTICOLO VARCHAR(25), "
               "KQ29_DISEGNO VARCHAR(10), KQ29_VARIANTE VARCHAR(20), KQ29_CAMPIONE NUMERIC(18,4))"_s);
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da Prova"_s;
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
    void dispo(const QString &numero, const QString &cliente, const QString &nome, const QString &articolo,
               const QString &disegno, const QString &colore)
    {
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_CODDES, KQ01_ARTICOLO, "
               "KQ01_DISEGNO, KQ01_COLORE, KQ01_DATA, KQ01_CONSEGNA, KQ01_MT_CARICO, KQ01_PEZZETOT, KQ01_COMPOSIZ, "
               "KQ01_ALTEZZAUT, KQ01_ALTEZZA, KQ01_PESOMTL, KQ01_PESOMTQ, KQ01_BAGNO, KQ01_FINISSAGGIO, "
               "KQ01_FORNITORE, KQ01_COMMITT, KQ01_DESTINA, KQ01_INDIRDEST, KQ01_INDIRDEST2, KQ01_DISPOCLI, "
               "KQ01_CLI_ARTIC, KQ01_DISCLI, KQ01_COLOCLI, KQ01_ORDINE, KQ01_BOLLAN, KQ01_BOLLAD, "
               "KQ01_NOTEZERIRAD, KQ01_NOTEINT, KQ01_LINGUA3) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CO 100%', '148', '150', ?, ?, 'B7', 'Rotolo 50 mt', "
               "'Tessitura Alfa', 'Confezioni Beta', 'Magazzino Gamma', 'Via Roma 1', '20100 Milano', 'OC-9', "
               "'CA-1', 'DC-2', 'VC-3', 'ORD-5', 'DDT 44', ?, 'Controllare le cimose', 'Solo uso interno', '1')"_s,
               {numero, cliente, nome, articolo, disegno, colore, QDate(2026, 3, 2), QDate(2026, 4, 15),
                liste3Metri("1234.5"), liste3Metri("12"), liste3Metri("180.5"), liste3Metri("120"),
                QDate(2026, 2, 27)});
    }

private:
    QString m_piede;
};

// One page per work order; the sample of the most specific level that has
// one; the packaging line for Gessaro only, hidden again for the next
// customer of the same print.
TEST_P(Liste3Db, WorkOrderSheetWithItsSampleAndPackaging)
{
    dispo(u"2600001"_s, u"1001"_s, u"Gessaro S.p.A."_s, u"RASO"_s, u"D1"_s, u"BLU"_s);
    dispo(u"2600002"_s, u"1002"_s, u"Gessar"_s, u"TELA"_s, u"D2"_s, u"NERO"_s);
    // Customer 1001: no row for the variant, the article and design level
    // has two samples.
    esegui(u"INSERT INTO KQ29_CAMPIONI (KQ29_CLIENTE, KQ29_ARTICOLO, KQ29_DISEGNO, KQ29_VARIANTE, KQ29_CAMPIONE) "
           "VALUES (1001, 'RASO', 'D1', '', 17), (1001, 'RASO', 'D1', NULL, 21), "
           "(1001, 'RASO', '', '', 99), (1001, 'RASO', 'D1', 'ROSSO', 5), (1002, '', '', 'BIANCO', 3)"_s);
    ActDispoGest l;
    RecordingSink sink;
    const RunResult r = runElenco(l, sink, conn(),
                                  u"SELECT * FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 >= ? AND "
                                  "KQ01_COD_NUMERO_KQ02 <= ? ORDER BY KQ01_COD_NUMERO_KQ02"_s,
                                  {u"2600001"_s, u"2600002"_s});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(doc.pageCount(), 2);
    // The second work order has no sample on any level.
    EXPECT_EQ(texts(doc, u"cam"_s), QStringList{u"21"_s});
    EXPECT_EQ(texts(doc, u"cconfe"_s), QStringList{u"Rotolo 50 mt"_s});
    EXPECT_EQ(texts(doc, u"lconfe"_s), QStringList{u"CONFEZIONE:"_s});
    EXPECT_TRUE(texts(doc, u"KQ01_NOTEINT"_s).isEmpty());
    EXPECT_EQ(liste3LatoTesto(doc), u"Stampato da Prova"_s);
    EXPECT_TRUE(liste3Golden(doc, "liste3_actdispogest.txt"));

    // The list of open work orders prints one work order by its number.
    RecordingSink una;
    ASSERT_TRUE(runSchedaDispo(una, conn(), u"2600002"_s).ok);
    EXPECT_EQ(texts(*una.last(u"preview"_s), u"KQ01_COD_NUMERO_KQ02"_s), QStringList{u"2600002"_s});
}

// The query of the print codes: every origin piece with the inspected piece
// of the same customer number; the dye lot is that of the mill's piece
// numbered like the supplier's piece.
TEST_P(Liste3Db, SerialNumbersWithTheSuppliersPieceAndItsDyeLot)
{
    const struct {
        const char *cliente, *record;
        int giorno;
    } origini[] = {{"M-1", "4711", 3}, {"M-2", "999", 4}, {"M-3", "ABC", 5}};
    for (const auto &o : origini)
        esegui(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE, KQ21_DATAI) "
               "VALUES ('2600001', ?, ?, ?)"_s,
               {QString::fromLatin1(o.cliente), liste3Record(QString::fromLatin1(o.record), u"000012500"_s),
                QDate(2026, 3, o.giorno)});
    // An origin piece typed without a raw record declares no metres.
    esegui(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_DATAI) "
           "VALUES ('2600001', 'M-4', ?)"_s,
           {QDate(2026, 3, 6)});
    // M-1 inspected as piece 100 of lot L-RIGA; piece 4711 is another, of
    // lot L-4711; M-2 inspected with a lot, but no piece 999 exists.
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, KQ02_BAGNO) "
           "VALUES ('2600001', 1, 100, 'M-1', 'L-RIGA'), ('2600009', 1, 4711, 'X', 'L-4711'), "
           "('2600001', 2, 101, 'M-2', 'L-M2')"_s);
    ActPZORI l;
    RecordingSink sink;
    const QString sql = u"SELECT KQ21_PEZZEORIGINE.*, KQ02_NUM_PEZZA, KQ02_BAGNO FROM KQ21_PEZZEORIGINE "
                        "LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ21_DISPNUM_KQ01 "
                        "AND KQ02_NUMPEZCLI = KQ21_NUMPEZCLI_KQ02 WHERE KQ21_DISPNUM_KQ01 >= ? "
                        "AND KQ21_DISPNUM_KQ01 <= ? ORDER BY KQ21_NUMPEZCLI_KQ02"_s;
    const RunResult r = runElenco(l, sink, conn(), sql, {u"2600001"_s, u"2600001"_s});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = *sink.last(u"preview"_s);
    EXPECT_EQ(texts(doc, u"pzfor"_s), (QStringList{u"4711"_s, u"999"_s, u"ABC"_s}));
    // M-2's own lot (L-M2) is not printed: no piece 999 exists.
    EXPECT_EQ(texts(doc, u"txtlotto"_s), QStringList{u"L-4711"_s});
    EXPECT_EQ(texts(doc, u"KQ02_NUM_PEZZA"_s), (QStringList{u"100"_s, u"101"_s}));
    EXPECT_EQ(texts(doc, u"mtdic"_s), (QStringList{u"12,50"_s, u"12,50"_s, u"12,50"_s}));
    EXPECT_TRUE(liste3Golden(doc, "liste3_actpzori.txt"));

    // A look-up that fails stops the run: no lot is printed as missing.
    esegui(u"DROP TABLE KQ02_PEZZE"_s);
    ActPZORI rotto;
    rotto.dataControl.connectionString = conn();
    const RunResult e = rotto.run(memoryRows({u"KQ21_ORIGINE"_s}, {{liste3Record(u"4711"_s, u"1"_s)}}));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.error.contains(u"4711"_s)) << e.error.toStdString();
}

// The supplier's piece names the mill's piece of that number only when it
// is one written in digits: one with a dot or a comma in it names none,
// never the piece whose number its digits make up.
TEST_P(Liste3Db, SerialNumbersFindTheDyeLotOnlyOfAPieceNumber)
{
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUMPEZCLI, KQ02_BAGNO) "
           "VALUES ('2600009', 1, 4711, 'X', 'L-4711'), ('2600009', 2, 47, 'Y', 'L-47')"_s);
    const struct {
        QString pezza, lotto;
    } casi[] = {
        {u"4711"_s, u"L-4711"_s},
        {u"0000004711"_s, u"L-4711"_s},
        {u"47.11"_s, {}},
        {u"4.711"_s, {}},
        {u"47,11"_s, {}},
        {u"47,0"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pezza.toStdString());
        ActPZORI l;
        l.dataControl.connectionString = conn();
        const RunResult r = l.run(memoryRows({u"KQ21_ORIGINE"_s}, {{liste3Record(c.pezza, u"1"_s)}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(texts(l.document(), u"pzfor"_s), QStringList{c.pezza});
        EXPECT_EQ(texts(l.document(), u"txtlotto"_s), c.lotto.isEmpty() ? QStringList{} : QStringList{c.lotto});
    }
}

// A sample that cannot be read stops the sheet: an empty "CAMPIONE:" would
// pass for a work order whose article has none.
TEST_P(Liste3Db, WorkOrderSheetStopsWhenTheSampleCannotBeRead)
{
    dispo(u"2600001"_s, u"1001"_s, u"Rossi"_s, u"RASO"_s, u"D1"_s, u"BLU"_s);
    esegui(u"DROP TABLE KQ29_CAMPIONI"_s);
    ActDispoGest l;
    RecordingSink sink;
    const RunResult r = runElenco(l, sink, conn(), u"SELECT * FROM KQ01_SCHEDE"_s, {});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"2600001"_s)) << r.error.toStdString();
    EXPECT_TRUE(sink.calls.empty());
}

TZ_INSTANTIATE_DB_TEST(Liste3Db);

// ---- the lists on their rows ------------------------------------------------

TEST_F(Liste3Piede, ReleasesWithTheirTotalAndAnomalies)
{
    ActSBSVN s;
    ASSERT_TRUE(s.run(memoryRows({u"KQ02_NUM_PEZZA"_s, u"KQ02_NUMPEZCLI"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                                  u"KQ01_ARTICOLO"_s, u"KQ02_MT_LORDI"_s, u"KQ02_SCELTA"_s, u"KQ02_DSBLOCCO"_s},
                                 {{902, u"C-2"_s, u"2600001"_s, u"RASO"_s, liste3Metri("1200.5"), 1, QDate(2026, 3, 9)},
                                  {901, u"C-1"_s, u"2600001"_s, u"RASO"_s, liste3Metri("50.25"), 2, DbValue()}}))
                    .ok);
    EXPECT_EQ(texts(s.document(), u"totKQ02_MT_LORDI"_s), QStringList{u"1.250,75"_s});
    EXPECT_EQ(texts(s.document(), u"KQ02_DSBLOCCO"_s).value(0), u"09/03/2026"_s);
    EXPECT_TRUE(liste3Golden(s.document(), "liste3_actsbsvn.txt"));

    ActANSVN a;
    ASSERT_TRUE(a.run(memoryRows({u"KQ02_NUM_PEZZA"_s, u"KQ02_NUMPEZCLI"_s, u"KQ02_COD_NUMERO_KQ01"_s,
                                  u"KQ02_MT_LORDI"_s, u"KQ02_PESOMTQ"_s, u"KQ01_PESOMTQ"_s, u"KQ02_MACCHINA"_s,
                                  u"KQ02_OPERATORE_KQ06"_s},
                                 {{903, u"C-3"_s, u"2600002"_s, liste3Metri("61.5"), liste3Metri("118"),
                                   liste3Metri("120"), u"Z2"_s, u"ROSSI"_s}}))
                    .ok);
    EXPECT_TRUE(liste3Golden(a.document(), "liste3_actansvn.txt"));
}

// A heading wherever the packing list changes from one row to the next: a
// list whose pieces are not together prints under two headings.
TEST_F(Liste3Piede, SummaryPackingListHeadsEachRunOfItsRows)
{
    actIndi r;
    const QStringList colonne{u"KQ04_NUMERO"_s,  u"KQ01_DESTINA"_s,  u"KQ01_INDIRDEST"_s, u"KQ01_INDIRDEST2"_s,
                              u"KQ01_FORNITORE"_s, u"KQ01_ORDINE"_s, u"KQ01_STAGIONE"_s,  u"KQ01_COMPOSIZ"_s,
                              u"KQ01_FINISSAGGIO"_s, u"KQ01_ARTICOLO"_s, u"KQ01_COLORE"_s, u"KQ02_NUM_PEZZA"_s,
                              u"KQ02_BAGNO"_s,   u"KQ02_MT_LORDI"_s};
    auto riga = [](const char *pl, const char *art, int pezza, const char *metri) {
        return std::vector<DbValue>{QString::fromLatin1(pl), u"Magazzino Gamma"_s, u"Via Roma 1"_s, u"Milano"_s,
                                    u"Tess. Alfa"_s, u"ORD-5"_s, u"Donna"_s, u"CO 100%"_s, u"5208"_s,
                                    QString::fromLatin1(art), u"BLU"_s, pezza, u"B7"_s, liste3Metri(metri)};
    };
    ASSERT_TRUE(r.run(memoryRows(colonne, {riga("12", "RASO", 1, "50.5"), riga("13", "RASO", 2, "40"),
                                           riga("12", "TELA", 3, "10")}))
                    .ok);
    const Document &doc = r.document();
    EXPECT_EQ(texts(doc, u"KQ04_NUMERO"_s), (QStringList{u"12"_s, u"13"_s, u"12"_s}));
    EXPECT_EQ(texts(doc, u"totKQ02_MT_LORDI"_s), (QStringList{u"50,5"_s, u"40"_s, u"10"_s}));
    EXPECT_TRUE(liste3LatoTesto(doc).isEmpty()); // no frame, no side text
    EXPECT_TRUE(liste3Golden(doc, "liste3_actindi.txt"));
}

// Lists of two years may carry one number, and a number typed in "PL
// numero:" selects both: each is headed and totalled on its own.
TEST_F(Liste3Piede, SummaryPackingListsOfOneNumberInTwoYearsAreHeadedApart)
{
    actIndi r;
    const QStringList colonne{u"KQ04_NUMERO"_s, u"KQ04_ANNO"_s, u"KQ01_DESTINA"_s, u"KQ01_ARTICOLO"_s,
                              u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s};
    auto riga = [](const char *anno, const char *destinatario, int pezza, const char *metri) {
        return std::vector<DbValue>{u"57"_s, QString::fromLatin1(anno), QString::fromLatin1(destinatario), u"RASO"_s,
                                    pezza, liste3Metri(metri)};
    };
    ASSERT_TRUE(r.run(memoryRows(colonne, {riga("2023", "Magazzino Gamma", 1, "50.5"),
                                           riga("2024", "Magazzino Delta", 2, "40")}))
                    .ok);
    const Document &doc = r.document();
    EXPECT_EQ(texts(doc, u"KQ01_DESTINA"_s), (QStringList{u"Magazzino Gamma"_s, u"Magazzino Delta"_s}));
    EXPECT_EQ(texts(doc, u"totKQ02_MT_LORDI"_s), (QStringList{u"50,5"_s, u"40"_s}));
}

// Pieces none of which holds metres (none measured) total none: a 0 under
// the metres reads as pieces of no length. The releases' closing total and
// the summary packing list's total per list alike.
TEST_F(Liste3Piede, ATotalOfPiecesWithoutMetresPrintsNone)
{
    struct Caso {
        const char *nome;
        bool riepilogo;
        DbValue primo, secondo;
        QStringList totali;
    };
    const Caso casi[] = {
        {"sblocchi senza metri", false, DbValue(), DbValue(), {}},
        {"sblocchi, un pezzo con metri", false, DbValue(), liste3Metri("40"), {u"40,00"_s}},
        {"PL senza metri e PL con metri", true, DbValue(), liste3Metri("40"), {u"40"_s}},
        {"PL di metri zero", true, liste3Metri("0"), DbValue(), {u"0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Report> r;
        if (c.riepilogo)
            r = std::make_unique<actIndi>();
        else
            r = std::make_unique<ActSBSVN>();
        // Two lists in the summary, one piece each; two releases.
        ASSERT_TRUE(r->run(memoryRows({u"KQ04_NUMERO"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s},
                                      {{u"12"_s, 1, c.primo}, {u"13"_s, 2, c.secondo}}))
                        .ok);
        // An empty total draws nothing: only the totals printed are listed.
        EXPECT_EQ(texts(r->document(), u"totKQ02_MT_LORDI"_s), c.totali);
    }
}

TEST_F(Liste3Piede, PackingListStateWithThePrintCode)
{
    actStatoPL r;
    r.codiceStampa = {true, u"EVAPL - Stato evasione PL"_s};
    ASSERT_TRUE(r.run(memoryRows({u"KQ04_NUMERO"_s, u"KQ04_DESTINATAR"_s, u"KQ04_CORRIEREIMB"_s, u"KQ04_S1OP"_s,
                                  u"KQ04_S1DATA"_s, u"KQ04_S2OP"_s, u"KQ04_S2DATA"_s, u"KQ04_N_BOLLA"_s},
                                 {{u"12"_s, u"1001"_s, u"Corriere Espresso"_s, u"ANNA"_s,
                                   QDateTime(QDate(2026, 3, 9), QTime(8, 5)), u"LUCA"_s,
                                   QDateTime(QDate(2026, 3, 10), QTime(17, 40)), u"44"_s}}))
                    .ok);
    EXPECT_EQ(liste3LatoTesto(r.document()), u"Stampato da Prova - stampa: EVAPL"_s);
    EXPECT_EQ(texts(r.document(), u"KQ04_S1DATA"_s), QStringList{u"3/9/26 8:05"_s});
    EXPECT_TRUE(liste3Golden(r.document(), "liste3_actstatopl.txt"));

    // The packing station's rows have no consignee: the column prints empty.
    actStatoPL stazione;
    ASSERT_TRUE(stazione.run(memoryRows({u"KQ04_NUMERO"_s}, {{u"7"_s}})).ok);
    EXPECT_TRUE(texts(stazione.document(), u"KQ04_DESTINATAR"_s).isEmpty());
    EXPECT_EQ(texts(stazione.document(), u"KQ04_NUMERO"_s), QStringList{u"7"_s});
    EXPECT_EQ(liste3LatoTesto(stazione.document()), u"Stampato da Prova"_s);
}

TEST_F(Liste3Piede, BoxesByCustomerAndTheLogByDay)
{
    ActScato s;
    ASSERT_TRUE(s.run(memoryRows({u"KQ35_CLIENTE"_s, u"KQ35_ARTICOLO"_s, u"KQ35_DISEGNO"_s, u"KQ35_COLORE"_s,
                                  u"KQ35_SCATOLA"_s},
                                 {{u"1001"_s, u"RASO"_s, u"D1"_s, u"BLU"_s, u"S40"_s},
                                  {u"1001"_s, u"TELA"_s, u"D2"_s, u"NERO"_s, u"S60"_s},
                                  {u"1002"_s, u"RASO"_s, u""_s, u""_s, u"S20"_s}}))
                    .ok);
    EXPECT_EQ(texts(s.document(), u"KQ35_CLIENTE"_s), (QStringList{u"1001"_s, u"1002"_s}));
    EXPECT_TRUE(liste3Golden(s.document(), "liste3_actscato.txt"));

    ActLog l;
    l.codiceStampa = {true, QString()}; // nothing selected: the code is empty
    ASSERT_TRUE(l.run(memoryRows({u"KQ26_DATA"_s, u"KQ26_OPERATORE"_s, u"KQ26_DENTRO"_s, u"KQ26_FUORI"_s},
                                 {{QDate(2026, 1, 7), u"ANNA"_s, QDateTime(QDate(2026, 1, 7), QTime(7, 58)),
                                   QDateTime(QDate(2026, 1, 7), QTime(16, 2))},
                                  {QDate(2026, 1, 7), u"LUCA"_s, QDateTime(QDate(2026, 1, 7), QTime(8, 1)), DbValue()},
                                  {QDate(2026, 1, 8), u"ANNA"_s, QDateTime(QDate(2026, 1, 8), QTime(7, 55)),
                                   QDateTime(QDate(2026, 1, 8), QTime(12, 0))}}))
                    .ok);
    EXPECT_EQ(texts(l.document(), u"KQ26_DATA"_s), (QStringList{u"07-gen-2026"_s, u"08-gen-2026"_s}));
    EXPECT_EQ(liste3LatoTesto(l.document()), u"Stampato da Prova - stampa: "_s);
    EXPECT_TRUE(liste3Golden(l.document(), "liste3_actlog.txt"));
}

// The reservations: by customer the supplier heading follows the rows (by
// arrival date), so a supplier coming back gets a heading and a total again;
// by week a single row still gets its total.
TEST_F(Liste3Piede, ReservationsByCustomerAndSupplierAndByWeek)
{
    const QStringList colonne{u"Clie"_s,      u"Cliente"_s,    u"Fornitore"_s,    u"Articolo"_s,
                              u"Disegno"_s,   u"Variante"_s,   u"MetriPrenotati"_s, u"DataArrivo"_s,
                              u"DataConsegna"_s, u"Settimana"_s};
    auto riga = [](const char *clie, const char *forn, const char *metri, int giorno, int settimana) {
        return std::vector<DbValue>{QString::fromLatin1(clie), u"Cliente "_s + QString::fromLatin1(clie),
                                    QString::fromLatin1(forn), u"RASO"_s, u"D1"_s, u"BLU"_s, liste3Metri(metri),
                                    QDate(2026, 3, giorno), QDate(2026, 4, giorno), settimana};
    };
    const auto righe = [&] {
        return memoryRows(colonne, {riga("1001", "ALFA", "100", 2, 9), riga("1001", "BETA", "50.5", 3, 9),
                                    riga("1001", "ALFA", "20", 4, 9), riga("1002", "ALFA", "7.25", 12, 10)});
    };
    const QDateTime quando(QDate(2026, 3, 1), QTime(9, 30));

    ActPreno p;
    p.env.now = [quando] { return quando; };
    ASSERT_TRUE(p.run(righe()).ok);
    EXPECT_EQ(texts(p.document(), u"fldFornitore"_s), (QStringList{u"ALFA"_s, u"BETA"_s, u"ALFA"_s, u"ALFA"_s}));
    EXPECT_EQ(texts(p.document(), u"fldTotale"_s),
              (QStringList{u"100,00"_s, u"50,50"_s, u"20,00"_s, u"7,25"_s}));
    EXPECT_EQ(texts(p.document(), u"fldTotalePrenotazioni"_s), QStringList{u"177,75"_s});
    EXPECT_EQ(texts(p.document(), u"flddata"_s), QStringList{u"Stampa elaborata il 01/03/2026"_s});
    EXPECT_TRUE(liste3Golden(p.document(), "liste3_actpreno.txt"));

    ActPreno2 s;
    s.env.now = [quando] { return quando; };
    ASSERT_TRUE(s.run(righe()).ok);
    EXPECT_EQ(texts(s.document(), u"fldTotale"_s), (QStringList{u"170,50"_s, u"7,25"_s}));
    EXPECT_EQ(texts(s.document(), u"fldTotalePrenotazioni"_s), QStringList{u"177,75"_s});
    EXPECT_EQ(texts(s.document(), u"Cliente"_s).size(), 4);
    EXPECT_TRUE(liste3Golden(s.document(), "liste3_actpreno2.txt"));
}

// Reservations none of which holds reserved metres total none, per group
// and in all, in both orders: a 0,00 would read as metres reserved. A week
// or supplier with one reservation of metres totals those.
TEST_F(Liste3Piede, ReservationsWithoutMetresTotalNone)
{
    struct Caso {
        const char *nome;
        DbValue primo, secondo;
        QStringList gruppi, totale;
    };
    const Caso casi[] = {
        {"nessuna con metri", DbValue(), DbValue(), {}, {}},
        {"una con metri", DbValue(), liste3Metri("40"), {u"40,00"_s}, {u"40,00"_s}},
        {"metri zero", liste3Metri("0"), DbValue(), {u"0,00"_s}, {u"0,00"_s}},
    };
    // Two customers, suppliers and weeks: one reservation each.
    const QStringList colonne{u"Clie"_s,     u"Cliente"_s,        u"Fornitore"_s,  u"Articolo"_s,     u"Disegno"_s,
                              u"Variante"_s, u"MetriPrenotati"_s, u"DataArrivo"_s, u"DataConsegna"_s, u"Settimana"_s};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        auto righe = [&] {
            return memoryRows(colonne, {{u"1001"_s, u"Alfa"_s, u"ALFA"_s, u"RASO"_s, u""_s, u""_s, c.primo,
                                         QDate(2026, 3, 2), QDate(2026, 4, 2), 9},
                                        {u"1002"_s, u"Beta"_s, u"BETA"_s, u"RASO"_s, u""_s, u""_s, c.secondo,
                                         QDate(2026, 3, 12), QDate(2026, 4, 12), 10}});
        };
        ActPreno p;
        ASSERT_TRUE(p.run(righe()).ok);
        EXPECT_EQ(texts(p.document(), u"fldTotale"_s), c.gruppi);
        EXPECT_EQ(texts(p.document(), u"fldTotalePrenotazioni"_s), c.totale);
        ActPreno2 s;
        ASSERT_TRUE(s.run(righe()).ok);
        EXPECT_EQ(texts(s.document(), u"fldTotale"_s), c.gruppi);
        EXPECT_EQ(texts(s.document(), u"fldTotalePrenotazioni"_s), c.totale);
    }
}

// A registration only in the MOC journal prints an empty "Valore MOV".
TEST_F(Liste3Piede, JournalCheckLeavesAMissingSideEmpty)
{
    ActMOVMOC r;
    ASSERT_TRUE(r.run(memoryRows({u"DataRegistrazione"_s, u"ProgRegistrazione"_s, u"ImportoMOVC"_s, u"ImportoMOCR"_s,
                                  u"Sezione"_s, u"numerodocumento"_s},
                                 {{QDate(2026, 3, 10), 2, liste3Metri("1500"), liste3Metri("1500"), u"V"_s, u"F-12"_s},
                                  {QDate(2026, 3, 10), 3, DbValue(), liste3Metri("99.9"), u"A"_s, u"F-13"_s}}))
                    .ok);
    EXPECT_EQ(texts(r.document(), u"ImportoMOVC"_s), QStringList{u"1.500,00"_s});
    EXPECT_EQ(texts(r.document(), u"ImportoMOCR"_s), (QStringList{u"1.500,00"_s, u"99,90"_s}));
    EXPECT_EQ(texts(r.document(), u"Field1"_s).value(0), u"10/03/2026"_s);
    EXPECT_TRUE(liste3Golden(r.document(), "liste3_actmovmoc.txt"));

    // Registrations only on the MOV side: the opener binds date and number
    // to the movement's columns.
    ActMOVMOC mov;
    ASSERT_TRUE(mov.trySet(u"Field1"_s, u"DataField"_s, u"DataRegistrazioneC"_s));
    ASSERT_TRUE(mov.trySet(u"Field8"_s, u"DataField"_s, u"ProgRegistrazioneC"_s));
    ASSERT_TRUE(mov.run(memoryRows({u"DataRegistrazione"_s, u"ProgRegistrazione"_s, u"DataRegistrazioneC"_s,
                                    u"ProgRegistrazioneC"_s, u"ImportoMOVC"_s},
                                   {{DbValue(), DbValue(), QDate(2026, 3, 11), 5, liste3Metri("10")}}))
                    .ok);
    EXPECT_EQ(texts(mov.document(), u"Field1"_s), QStringList{u"11/03/2026"_s});
    EXPECT_EQ(texts(mov.document(), u"Field8"_s), QStringList{u"5"_s});
    EXPECT_TRUE(texts(mov.document(), u"ImportoMOCR"_s).isEmpty());
}

// The check form's lists, each entry ended by a carriage return; an empty
// list keeps its caption; a list longer than its box goes on to the next
// page rather than being cut.
TEST_F(Liste3Piede, CheckSheetOfThreeListsWithoutAQuery)
{
    ActControlloPL r;
    r.riempi(u"12"_s, {u"101"_s, u"102"_s}, {u"103"_s}, {});
    EXPECT_EQ(r.text(u"txtlista"_s), u"101\r102\r"_s);
    EXPECT_EQ(r.text(u"txtlista3"_s), QString());
    ASSERT_TRUE(r.run().ok);
    const Document &doc = r.document();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, u"lbltitolo"_s), QStringList{u"Riepilogo verifica PL: 12"_s});
    EXPECT_EQ(texts(doc, u"fldEstranee"_s), QStringList{u"Pezze estranee"_s});
    EXPECT_TRUE(liste3Golden(doc, "liste3_actcontrollopl.txt"));

    ActControlloPL lungo;
    QStringList molte;
    for (int i = 1; i <= 120; ++i)
        molte << QString::number(100000 + i);
    lungo.riempi(u"13"_s, molte, {u"9"_s}, {});
    ASSERT_TRUE(lungo.run().ok);
    ASSERT_GT(lungo.document().pageCount(), 1);
    QStringList stampate;
    for (const QString &t : texts(lungo.document(), u"txtlista"_s))
        stampate += t.split(u'\r', Qt::SkipEmptyParts);
    EXPECT_EQ(stampate, molte);
    // Every page stays inside its box.
    for (const auto *it : itemsOf(lungo.document(), u"txtlista"_s))
        EXPECT_LE(it->box.height, 10772);
    EXPECT_EQ(texts(lungo.document(), u"txtlista2"_s).value(0), u"9\r"_s);
}

TEST_F(Liste3Piede, PickingLabelsWithTheRequestBarcode)
{
    actEticSSCC r;
    ASSERT_TRUE(r.run(memoryRows({u"KQ42_ID"_s, u"Serie"_s, u"Articolo"_s, u"DescrizioneArticolo"_s,
                                  u"RagSocCognome"_s, u"UmMagazzino"_s, u"KQ42_QuantRichiesto"_s, u"KQ42_Articolo"_s},
                                 {{4711, u"S1"_s, u"ART-100"_s, u"Raso di seta blu notte"_s, u"Confezioni Beta"_s,
                                   u"MT"_s, liste3Metri("1250.5"), u"ART-100"_s},
                                  {-12, u"S2"_s, u"ART-200"_s, u"Tela"_s, u"Gamma"_s, u"KG"_s, liste3Metri("3"),
                                   u"ART-200"_s}}))
                    .ok);
    const Document &doc = r.document();
    EXPECT_EQ(doc.pageCount(), 2);
    QStringList codici;
    for (const auto *it : itemsOf(doc, u"Barcode1"_s))
        codici << it->text;
    EXPECT_EQ(codici, (QStringList{u"*0000004711*"_s, u"*0000000012*"_s}));
    EXPECT_TRUE(liste3LatoTesto(doc).isEmpty());
    EXPECT_TRUE(liste3Golden(doc, "liste3_acteticsscc.txt"));
}

TEST(Liste3Registro, EveryLayoutOpensByClassName)
{
    registerReportLayouts();
    const FormRegistry &reg = FormRegistry::instance();
    for (const char *classe : {"ActDispoGest", "ActPZORI", "ActSBSVN", "ActANSVN", "actIndi", "actStatoPL", "ActScato",
                               "ActLog", "ActPreno", "ActPreno2", "ActMOVMOC", "ActControlloPL", "actEticSSCC"})
        EXPECT_TRUE(reg.createLayout(QString::fromLatin1(classe))) << classe;
    EXPECT_TRUE(reg.hasQueryJob(u"ActDispoGest"_s));
    EXPECT_TRUE(dynamic_cast<ActPreno2 *>(reg.createLayout(u"ActPreno2"_s).get()));
}

} // namespace
