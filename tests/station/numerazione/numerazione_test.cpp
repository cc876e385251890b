/*
 * Checks how a piece gets its numbers: the progressive in its work order, the global number, and
 * the customer's own number in the form a profile code picks. The tests store a work order, a
 * customer and a norm, fill a RichiestaNumeri by hand or from the station context, call
 * numeraPezza, and compare the NumeriPezza it returns and the counters left in the tables. For
 * cuts of a roll, domandaTaglio is asked first and its answer goes into the request. The last
 * tests cover what a rollback takes back and two stations that draw numbers at once.
 */
#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "station/contestostazione.h"
#include "station/numerazione/numerazione.h"
#include "support/testdb.h"
#include "../stationtest.h"

#include <QSet>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The plain spelling of the work order's number. Many cases set it against the same text with one
// blank after it, which can be a second work order or the same one stored differently.
const QString kNumDispo = u"2500017"_s;

class NumerazioneTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        // useDatabase comes before the rows, which need the tables. They are the work order
        // kNumDispo of customer 7 with norm N1, that customer, and that norm; richiesta() carries
        // the same codes.
        useDatabase(&registerStationNumerazione);
        scheda(kNumDispo, u"A"_s, u"7"_s, u"N1"_s);
        cliente(7);
        norma(u"N1"_s);
    }
    // A stored piece of the work order.
    void pezza(qint64 prog, const DbValue &numero = {}, const QString &numPezCli = {}, const QString &numExp = {},
               const QString &dispo = kNumDispo)
    {
        // The piece goes under the exact spelling in dispo, trailing blank included. Without a
        // numero its global number is Null; an empty customer or export number leaves that column
        // out of the insert.
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, Amount(static_cast<long long>(prog))},
                          {u"KQ02_NUM_PEZZA"_s, numero}};
        // A customer number comes with the mark GZLO in KQ02_COMMENTO3, the same text the GZL
        // scheme writes for its own pieces.
        if (!numPezCli.isEmpty())
            v += {{u"KQ02_NUMPEZCLI"_s, numPezCli}, {u"KQ02_COMMENTO3"_s, u"GZLO"_s}};
        if (!numExp.isEmpty())
            v += {{u"KQ02_NUMEXP"_s, numExp}};
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    // Customer and norm are filled in by hand, not read back from the tables. A test that sets PSP
    // or ATTCONT on the request therefore changes the scheme without an UPDATE, while the counters
    // still come from the rows of customer 7 and norm N1. The day is 10 March of anno, and its
    // year decides whether a yearly counter goes on or restarts.
    RichiestaNumeri richiesta(int anno = 2026) const
    {
        RichiestaNumeri r;
        r.connection = conn();
        r.oggi = QDate(anno, 3, 10);
        r.dispo = kNumDispo;
        r.codiceCliente = u"7"_s;
        r.cliente.CodCli_KQ01 = Amount(7);
        r.norma.Codice_KQ12 = u"N1"_s;
        return r;
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0))) : u"<none>"_s;
    }
    QString contaCliente(int codice = 7)
    {
        return valore(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {Amount(codice)});
    }
    // The code is matched as stored: "N7" and "N7 " read two different counters. The column goes
    // in as text because SQL cannot bind a column name.
    QString contaNorma(const QString &colonna = u"KQ11_CONTA"_s, const QString &norma = u"N1"_s)
    {
        return valore(u"SELECT %1 FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s.arg(colonna), {norma});
    }
    // nullptr gives Null, which is not the same as 0: a Null counter starts at 1 under the norm's
    // automatic count but gives no number under S. Other texts must be decimal numbers, since the
    // parsed optional is dereferenced.
    static DbValue numeroO(const char *s) { return s ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(s))) : DbValue(); }
};

// ---- progressives and global numbers -------------------------------------

struct NumCasoProgressivo {
    const char *nome;
    std::vector<qint64> esistenti; // progressives already stored in the work order
    TipoNumerazione tipo;
    qint64 atteso;                 // 0 = refused
    // The stored pieces under the work order's number with the one blank
    // after it an importer leaves.
    bool conBlank = false;
    // Progressives of another work order kept under the other spelling of
    // the number ("2500017 " beside "2500017"); with `perGemella` the
    // request is the twin's, and these are the pieces of "2500017".
    std::vector<qint64> gemella = {};
    bool perGemella = false;
};

TEST_P(NumerazioneTest, ProgressiveStaysInsideTheRangeOfItsKind)
{
    // The kinds count in separate bands: finished pieces up to 6999, suspended from 7000 to 7999,
    // returns from 8000, scrap from 9000. The next number is the greatest of the band plus one, so
    // with 1, 2, 5, 7000 and 9000 stored a finished piece gets 6, and 3 and 4 stay free. After
    // 6999 or 7999 the next number would enter the neighbouring band and is refused.
    const NumCasoProgressivo casi[] = {
        {"first finished", {}, TipoNumerazione::Finita, 1},
        {"gaps not filled", {1, 2, 5, 7000, 9000}, TipoNumerazione::Finita, 6},
        {"first suspended", {1, 8000}, TipoNumerazione::Sospesa, 7000},
        {"second suspended", {7000}, TipoNumerazione::Sospesa, 7001},
        // A returned piece (8000) is no suspended piece.
        {"returns are not suspended", {8000, 8001}, TipoNumerazione::Sospesa, 7000},
        {"first scrap beside suspended and returns", {7000, 8000}, TipoNumerazione::Scarto, 9000},
        {"next scrap", {9000, 9001}, TipoNumerazione::Scarto, 9002},
        {"finished range full", {6999}, TipoNumerazione::Finita, 0},
        {"suspended range full", {7999}, TipoNumerazione::Sospesa, 0},
        {"pieces stored with a blank after the work order", {1, 2, 7000}, TipoNumerazione::Finita, 3, true},
        {"suspended stored with a blank after the work order", {7000}, TipoNumerazione::Sospesa, 7001, true},
        {"the twin work order's pieces are its own", {1, 2}, TipoNumerazione::Finita, 3, false, {1, 2, 3, 4, 5}},
        {"the twin's first piece", {}, TipoNumerazione::Finita, 1, false, {1, 2, 3, 4, 5}},
        {"the twin's suspended pieces are its own", {}, TipoNumerazione::Sospesa, 7000, false, {7000, 7001}},
        {"the twin with the blank counts its own", {4}, TipoNumerazione::Finita, 5, false, {1, 2, 3, 4, 5, 6, 7}, true},
    };
    const QString twin = kNumDispo + u' ';
    for (const NumCasoProgressivo &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        // A twin left by an earlier case would keep the blank spelling a work order of its own.
        // The plain work order stays, as the cases need it.
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {twin});
        const QString propria = c.perGemella ? twin : kNumDispo;
        const QString altra = c.perGemella ? kNumDispo : twin;
        // Whether a work order with the blank exists decides who owns the pieces stored under that
        // spelling. Without it they are counted with kNumDispo: 1, 2 and 7000 under "2500017 "
        // make the next finished piece 3. With it they are the twin's, and 1 to 5 there leave this
        // order, which has 1 and 2, at 3 as well.
        if (!c.gemella.empty())
            scheda(twin, u"A"_s, u"7"_s, u"N1"_s);
        for (qint64 p : c.esistenti)
            pezza(p, {}, {}, {}, c.conBlank ? twin : propria);
        for (qint64 p : c.gemella)
            pezza(p, {}, {}, {}, altra);
        RichiestaNumeri r = richiesta();
        // chiaveDispo carries the spelling as stored and picks the work order; r.dispo stays
        // without the blank even when the request is the twin's.
        r.chiaveDispo = propria;
        r.tipo = c.tipo;
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        if (c.atteso == 0) {
            EXPECT_FALSE(n);
            EXPECT_TRUE(errore.startsWith(u"Numerazione esaurita"_s)) << errore.toStdString();
        } else {
            ASSERT_TRUE(n) << errore.toStdString();
            EXPECT_EQ(n->progressivo, Amount(static_cast<long long>(c.atteso)));
        }
    }
}

struct NumCasoGlobale {
    const char *nome;
    // Both are 0 for a station without a range: its numbers go on from the greatest in the whole
    // table.
    qint64 pmin, pmax;
    // Numbers advance by 100 instead of 1.
    bool qvd;
    std::vector<qint64> esistenti; // global numbers already given
    qint64 atteso;                 // 0 = refused
};

TEST_P(NumerazioneTest, GlobalNumberInsideTheStationRange)
{
    // With a range only the numbers inside it count: with 5003 and 6500 stored, the range 5000 to
    // 5999 gives 5004. pmin itself is not given out, so an unused range starts at 5001, or at pmin
    // + 100 with qvd. After 5999, or after 2699999900 in steps of 100, the next number would pass
    // pmax and is refused, even though lower ones are free.
    const NumCasoGlobale casi[] = {
        {"no range, empty table", 0, 0, false, {}, 1},
        {"no range", 0, 0, false, {12, 5001}, 5002},
        {"first of a range is pmin + 1", 5000, 5999, false, {12, 9000}, 5001},
        {"inside a range", 5000, 5999, false, {5003, 6500}, 5004},
        {"used-up range refused", 5000, 5999, false, {5999}, 0},
        {"Remaldi first", 2600000000LL, 2699999900LL, true, {}, 2600000100LL},
        {"Remaldi next", 2600000000LL, 2699999900LL, true, {2600000100LL}, 2600000200LL},
        {"Remaldi year used up", 2600000000LL, 2699999900LL, true, {2699999900LL}, 0},
    };
    for (const NumCasoGlobale &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        qint64 prog = 100;
        for (qint64 g : c.esistenti)
            pezza(++prog, Amount(static_cast<long long>(g)));
        RichiestaNumeri r = richiesta();
        r.pmin = c.pmin;
        r.pmax = c.pmax;
        r.qvd = c.qvd;
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        if (c.atteso == 0) {
            EXPECT_FALSE(n);
            EXPECT_TRUE(errore.contains(u"Numerazione esaurita"_s)) << errore.toStdString();
        } else {
            ASSERT_TRUE(n) << errore.toStdString();
            EXPECT_EQ(n->numeroPezza, Amount(static_cast<long long>(c.atteso)));
        }
    }
}

TEST_P(NumerazioneTest, StoredPieceKeepsItsNumbersUnlessMadeDefinitive)
{
    pezza(1, Amount(10));
    pezza(7000, Amount(11));
    RichiestaNumeri r = richiesta();
    // A piece ended again hands in the numbers it already has and gets them back unchanged,
    // although 7001 would be the next suspended one.
    r.rigaEsistente = true;
    r.tipo = TipoNumerazione::Sospesa;
    r.progressivoEsistente = Amount(7000);
    r.numeroPezzaEsistente = Amount(11);
    QString errore;
    std::optional<NumeriPezza> n = numeraPezza(r, &errore);
    ASSERT_TRUE(n) << errore.toStdString();
    EXPECT_EQ(n->progressivo, Amount(7000));
    EXPECT_EQ(n->numeroPezza, Amount(11));

    // Made definitive, the suspended piece moves to the finished band: 1 is stored there, so it
    // becomes 2. The global number does not depend on the kind, and 11 goes with it.
    r.rendiDefinitiva = true;
    n = numeraPezza(r, &errore);
    ASSERT_TRUE(n) << errore.toStdString();
    EXPECT_EQ(n->progressivo, Amount(2));
    EXPECT_EQ(n->numeroPezza, Amount(11));
}

TEST_P(NumerazioneTest, RequestFromTheStationContext)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    // Both rows are changed before carica(), so that the work order is loaded with these values.
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DISPOCLI = 'A12345', KQ01_RD1 = 'B77'"_s);
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_PSP = 'QV7', KQ12_ATTCONT = 'E'"_s);
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo(conn());
    ASSERT_EQ(dispo.carica(kNumDispo, {}), EsitoCaricamento::Caricata);
    devices::ConteggioMetri metri;
    metri.txtvalore = u"25.5"_s;
    // The context refers to campi and stato and does not copy them: the fields set after this
    // line, and the change of FrmNascosto near the end, are seen by richiestaNumeri.
    ContestoStazione c{campi, stato, dispo, metri, conn(), {}};
    campi.imposta(0, kNumDispo + u" "_s);
    // Field 10 holds the piece's progressive, 41 its global number, 94 its reference and 178 its
    // export number; they come out below as progressivoEsistente, numeroPezzaEsistente, rp1 and
    // numExp.
    campi.imposta(10, u"7000"_s);
    campi.imposta(41, u"123"_s);
    campi.imposta(94, u"R1"_s);
    campi.imposta(178, u"E1"_s);
    stato.lblinizio = u"5"_s;
    stato.pmin = 100;
    stato.pmax = 200;
    // Riapri marks a stored piece opened again, so the request gets rigaEsistente. As Scarto,
    // further down, the same station data describe a new scrap piece.
    stato.FrmNascosto = StatoPezza::Riapri;

    const RichiestaNumeri r = richiestaNumeri(c, u"generale"_s);
    EXPECT_EQ(r.dispo, kNumDispo);
    // The loaded work order is stored without the blank typed after it.
    EXPECT_EQ(r.chiaveDispo, kNumDispo);
    EXPECT_EQ(r.idPezza, u"generale"_s);
    EXPECT_EQ(r.cliente.PSP, u"QV7"_s);
    EXPECT_EQ(r.cliente.ATTCONT, u"E"_s);
    EXPECT_EQ(r.norma.Codice_KQ12, u"N1"_s);
    EXPECT_EQ(r.codiceCliente, u"7"_s);
    EXPECT_EQ(r.dispoCli, u"A12345"_s);
    EXPECT_EQ(r.rd1, u"B77"_s);
    EXPECT_EQ(r.pmin, 100);
    EXPECT_EQ(r.pmax, 200);
    EXPECT_TRUE(r.rigaEsistente);
    EXPECT_EQ(r.progressivoEsistente, Amount(7000));
    EXPECT_EQ(r.numeroPezzaEsistente, Amount(123));
    EXPECT_EQ(r.rp1, u"R1"_s);
    EXPECT_EQ(r.numExp, u"E1"_s);
    // The length is the meter reading less the start: 25.5 - 5 = 20.5.
    EXPECT_EQ(r.lunghezza, *Amount::fromDecimalString(u"20.5"_s));

    stato.FrmNascosto = StatoPezza::Scarto;
    EXPECT_EQ(richiestaNumeri(c, u"generale"_s).tipo, TipoNumerazione::Scarto);
    EXPECT_FALSE(richiestaNumeri(c, u"generale"_s).rigaEsistente);
}

// ---- customer numbers ----------------------------------------------------

// One scheme case: the profile, the counters before (nullptr = Null), the
// piece, and what comes out. Pseudo-columns: "lblpezza", "mancante".
struct NumCasoSchema {
    // The table sets only the fields that matter to a case and leaves the others at these
    // defaults. Designated initializers must follow the order of declaration, so moving a field
    // here means moving it in the cases that name it.
    const char *nome;
    const char *pspNorma = "";
    const char *pspCliente = "";
    const char *attcont = "";
    bool fconta = false;                // KQ11_FCONTA
    const char *contaCliente = nullptr;
    const char *contaNorma = nullptr;
    int anno = 2026;
    const char *lblpezza = "";
    const char *dispoCli = "";
    const char *esistente = "";       // KQ02_NUMPEZCLI of a stored piece of the work order (prog 1)
    const char *esistenteExp = "";    // its KQ02_NUMEXP
    const char *tag = "";
    // 20 is long enough for an ordinary piece; the Quzo case with 10.5 gets a number of the S
    // series and 5 in KQ02_SCELTA.
    const char *metri = "20";
    TipoNumerazione tipo = TipoNumerazione::Finita;
    bool riga = false;                // a stored piece ended again
    const char *colonna = "KQ02_NUMPEZCLI";
    const char *atteso = "";
    const char *colonna2 = nullptr;
    const char *atteso2 = "";
    const char *contaClienteDopo = nullptr; // nullptr = not checked; "<null>" = Null
    const char *contaNormaDopo = nullptr;
    const char *idPezza = "";
    const char *numExp = "";          // the export number the station holds for the piece
    const char *clienteScheda = "7";  // KQ01_CLIENTE as the work order stores it
    const char *numeroScheda = nullptr; // KQ01_COD_NUMERO_KQ02 as stored (nullptr: as its pieces store it)
    const char *rifiuto = nullptr;    // the piece is not numbered: a text of the message
};

QString numCampo(const NumeriPezza &n, const QString &colonna)
{
    if (colonna == u"lblpezza")
        return n.lblpezza;
    if (colonna == u"mancante")
        return n.numeroClienteMancante ? u"1"_s : u"0"_s;
    // "text:COLUMN": the column as it is bound, Null (a null text binds as
    // Null) told from an empty text.
    if (colonna.startsWith(u"text:")) {
        // mid(5) drops "text:". A column the scheme did not write reads as Null here, so this form
        // tells a stored number left alone from one overwritten with an empty text; the plain form
        // below shows both as empty.
        const DbValue v = n.colonna(colonna.mid(5));
        return v.isNull() || (v.isText() && v.text().isNull()) ? u"<null>"_s : NullInTesto(v);
    }
    return NullInTesto(n.colonna(colonna));
}

// Some profiles step a counter of the customer or the norm, others go on from the greatest number
// stored: WJ0000123 gives WJ0000124, ORD15/1 gives ORD15/2, B0123425100 gives B0123425101. LMR
// counts cuts instead: with ABC1234 already stored as an export number the next piece is
// ABC1234Q1. Serials and orders are matched past a trailing blank or another case, but the profile
// code must match exactly, so "pxw" picks no scheme and the norm's counter stays at 41.
TEST_P(NumerazioneTest, SchemesTable)
{
    // Numbers of the yearly counters, traced: under E, 260000300 plus 100 gives 260000400, written
    // L260000400; the steps of 100 leave the last two digits to the cuts of a roll. 250000300
    // belongs to 2025, so in 2026 the count restarts at 260000100. BOVQ steps by one, with five
    // digits after the 26, and QV7 by 100 after 267.
    const NumCasoSchema casi[] = {
        // counter modes of the customer and the norm
        {.nome = "S counter", .attcont = "S", .contaCliente = "41", .atteso = "42", .contaClienteDopo = "42"},
        {.nome = "S Null counter gives nothing", .attcont = "S", .atteso = "", .contaClienteDopo = "<null>"},
        {.nome = "S keeps the origin roll's number", .attcont = "S", .contaCliente = "41", .lblpezza = "R123",
         .atteso = "R123", .contaClienteDopo = "41"},
        {.nome = "norm's automatic counter", .fconta = true, .atteso = "1", .contaNormaDopo = "1"},
        {.nome = "customer counter first", .attcont = "S", .fconta = true, .contaCliente = "41", .atteso = "42",
         .contaNormaDopo = "<null>"},
        {.nome = "E new year restarts", .attcont = "E", .contaCliente = "250000300", .colonna = "KQ02_NUMPEZCLI",
         .atteso = "L260000100", .contaClienteDopo = "260000100"},
        {.nome = "E same year", .attcont = "E", .contaCliente = "260000300", .atteso = "L260000400",
         .contaClienteDopo = "260000400"},
        {.nome = "E Null counter restarts", .attcont = "E", .atteso = "L260000100", .contaClienteDopo = "260000100"},
        {.nome = "Q", .attcont = "Q", .contaCliente = "260000300", .atteso = "Q260000400",
         .contaClienteDopo = "260000400"},
        {.nome = "Q renumbers a roll without a 10-character number", .attcont = "Q", .contaCliente = "260000300",
         .lblpezza = "Q260000300", .esistente = "Q26000030", .atteso = "Q260000400"},
        {.nome = "Q keeps the roll's number", .attcont = "Q", .contaCliente = "260000300", .lblpezza = "Q260000300",
         .esistente = "Q260000300", .atteso = "Q260000300", .contaClienteDopo = "260000300"},
        {.nome = "Q keeps the roll's number typed in small letters", .attcont = "Q", .contaCliente = "260000300",
         .lblpezza = "q260000300", .esistente = "Q260000300", .atteso = "q260000300", .contaClienteDopo = "260000300"},
        // first group
        {.nome = "KXF adds Q", .pspNorma = "KXF", .lblpezza = "123", .atteso = "Q123"},
        {.nome = "KXF keeps Q", .pspNorma = "KXF", .lblpezza = "Q123", .atteso = "Q123"},
        {.nome = "KXF empty", .pspNorma = "KXF", .atteso = "Q"},
        {.nome = "LMR first piece", .pspNorma = "LMR", .lblpezza = "ABC1234", .colonna = "KQ02_NUMEXP",
         .atteso = "ABC1234"},
        {.nome = "LMR empty caption: an empty text", .pspNorma = "LMR", .colonna = "text:KQ02_NUMEXP", .atteso = ""},
        // No roll to cut from: the customer's other pieces without an export
        // number are no cuts of it.
        {.nome = "LMR blank caption beside a piece without an export number", .pspNorma = "LMR", .lblpezza = " ",
         .esistente = "X", .esistenteExp = " ", .colonna = "text:KQ02_NUMEXP", .atteso = ""},
        {.nome = "GZL empty number: an empty text kept", .pspNorma = "GZL", .atteso = "WJ0000001",
         .colonna2 = "text:KQ02_RP1", .atteso2 = ""},
        // Not written at all: the stored number stays.
        {.nome = "LMR stored piece keeps its export number", .pspNorma = "LMR", .lblpezza = "ABC1234", .riga = true,
         .colonna = "text:KQ02_NUMEXP", .atteso = "<null>", .numExp = "ABC1234Q3"},
        {.nome = "LMR second cut", .pspNorma = "LMR", .lblpezza = "ABC1234", .esistente = "X", .esistenteExp = "ABC1234",
         .colonna = "KQ02_NUMEXP", .atteso = "ABC1234Q1"},
        {.nome = "LMR second cut of a serial typed in another case", .pspNorma = "LMR", .lblpezza = "abc1234",
         .esistente = "X", .esistenteExp = "ABC1234", .colonna = "KQ02_NUMEXP", .atteso = "abc1234Q1"},
        {.nome = "LMR second cut of a serial stored with a trailing blank", .pspNorma = "LMR", .lblpezza = "ABC1234",
         .esistente = "X", .esistenteExp = "ABC1234 ", .colonna = "KQ02_NUMEXP", .atteso = "ABC1234Q1"},
        // The customer code stored with the one blank after it an importer
        // leaves: still the customer whose pieces are counted.
        {.nome = "LMR second cut, the customer stored with a blank after it", .pspNorma = "LMR",
         .lblpezza = "ABC1234", .esistente = "X", .esistenteExp = "ABC1234", .colonna = "KQ02_NUMEXP",
         .atteso = "ABC1234Q1", .clienteScheda = "7 "},
        // The work order stored with the blank an importer leaves after its
        // number, its pieces under the number itself: still its pieces.
        {.nome = "LMR second cut, the work order stored with a blank after its number", .pspNorma = "LMR",
         .lblpezza = "ABC1234", .esistente = "X", .esistenteExp = "ABC1234", .colonna = "KQ02_NUMEXP",
         .atteso = "ABC1234Q1", .numeroScheda = "2500017 "},
        {.nome = "JVB", .pspNorma = "JVB", .dispoCli = "ORD15", .esistente = "ORD15/1", .atteso = "ORD15/2"},
        {.nome = "Quzo scrap", .pspNorma = "Quzo", .tipo = TipoNumerazione::Scarto, .atteso = "T0000001",
         .colonna2 = "KQ02_SCELTA", .atteso2 = "5"},
        {.nome = "Quzo short", .pspNorma = "Quzo", .metri = "10.5", .atteso = "S0000001", .colonna2 = "KQ02_SCELTA",
         .atteso2 = "5"},
        {.nome = "Quzo sample", .pspNorma = "Quzo", .contaNorma = "0", .tag = "CAMP", .atteso = "1",
         .colonna2 = "KQ02_RP1", .atteso2 = "CAMP", .contaNormaDopo = "1"},
        {.nome = "Quzo other piece: no tag, an empty text", .pspNorma = "Quzo", .contaNorma = "4", .atteso = "5",
         .colonna2 = "text:KQ02_RP1", .atteso2 = ""},
        {.nome = "Quzo tag SCA is scrap", .pspNorma = "Quzo", .tag = "SCA", .atteso = "T0000001",
         .colonna2 = "KQ02_SCELTA", .atteso2 = "5"},
        {.nome = "Quzp sample", .pspNorma = "Quzp", .contaNorma = "6", .tag = "CAMP", .atteso = "7",
         .colonna2 = "KQ02_RP1", .atteso2 = "CAMP", .contaNormaDopo = "7"},
        {.nome = "Quzp scrap numbered like any other", .pspNorma = "Quzp", .contaNorma = "6",
         .tipo = TipoNumerazione::Scarto, .atteso = "7"},
        {.nome = "Quzo keeps a number", .pspNorma = "Quzo", .contaNorma = "4", .lblpezza = "77", .atteso = "77",
         .contaNormaDopo = "4"},
        // second group
        {.nome = "PXW", .pspNorma = "PXW", .contaNorma = "41", .atteso = "42", .contaNormaDopo = "42"},
        {.nome = "PXW keeps a number", .pspNorma = "PXW", .contaNorma = "41", .lblpezza = "R1", .atteso = "R1",
         .contaNormaDopo = "41"},
        {.nome = "BSK", .pspNorma = "BSK", .contaNorma = "41", .atteso = "525000000042"},
        {.nome = "NV3", .pspNorma = "NV3", .contaNorma = "5", .anno = 2025, .colonna = "KQ02_PZTESSI",
         .atteso = "3202503000000600"},
        {.nome = "OWZ first of the order", .pspNorma = "OWZ", .dispoCli = "AB12", .atteso = "AB12  001"},
        {.nome = "OWZ stored piece keeps its number", .pspNorma = "OWZ", .lblpezza = "AB12  001", .dispoCli = "AB12",
         .riga = true, .atteso = "AB12  001"},
        {.nome = "OWZ without customer order", .pspNorma = "OWZ", .lblpezza = "X", .atteso = "X",
         .colonna2 = "mancante", .atteso2 = "1"},
        {.nome = "YDK", .pspNorma = "YDK", .contaNorma = "13", .atteso = "10000225375000000014"},
        {.nome = "GZL first", .pspNorma = "GZL", .lblpezza = "X1", .atteso = "WJ0000001", .colonna2 = "KQ02_RP1",
         .atteso2 = "X1"},
        {.nome = "GZL next", .pspNorma = "GZL", .esistente = "WJ0000123", .atteso = "WJ0000124",
         .colonna2 = "KQ02_COMMENTO3", .atteso2 = "GZLO"},
        // A greatest number that does not end in digits (typed by hand in the
        // office) would read as 0 and give a number already given.
        {.nome = "GZL greatest number not ending in digits", .pspNorma = "GZL", .esistente = "WJ00001A2",
         .rifiuto = "WJ00001A2"},
        {.nome = "GZL keeps a WJ number", .pspNorma = "GZL", .lblpezza = "WJ0000007", .esistente = "WJ0000123",
         .atteso = "WJ0000007"},
        {.nome = "Wyk", .pspCliente = "Wyk", .contaCliente = "25000041", .anno = 2025, .colonna = "KQ02_RP1",
         .atteso = "B12500004200", .colonna2 = "lblpezza", .atteso2 = "25000041", .contaClienteDopo = "25000042"},
        {.nome = "HZM counter of another form shown as stored", .pspCliente = "HZM", .contaCliente = "41",
         .colonna = "KQ02_RP1", .atteso = "B12600000100", .colonna2 = "lblpezza", .atteso2 = "41",
         .contaClienteDopo = "26000001"},
        {.nome = "HZM new year", .pspCliente = "HZM", .contaCliente = "25000041", .colonna = "KQ02_RP1",
         .atteso = "B12600000100", .contaClienteDopo = "26000001"},
        {.nome = "BOVQ", .pspCliente = "BOVQ", .atteso = "P2600001", .contaClienteDopo = "2600001"},
        {.nome = "QV7 last year's counter restarts", .pspCliente = "QV7", .contaCliente = "2570000900",
         .atteso = "2670000100", .contaClienteDopo = "2670000100"},
        {.nome = "QV7 next", .pspCliente = "QV7", .contaCliente = "2670000100", .atteso = "2670000200",
         .colonna2 = "lblpezza", .atteso2 = "2670000200"},
        {.nome = "QV7 stored piece keeps its number", .pspCliente = "QV7", .contaCliente = "2670000100",
         .lblpezza = "2670000100", .riga = true, .atteso = "2670000100", .contaClienteDopo = "2670000100"},
        {.nome = "BOVQ stored piece keeps its number", .pspCliente = "BOVQ", .contaCliente = "2600004",
         .lblpezza = "P2600004", .riga = true, .atteso = "P2600004", .contaClienteDopo = "2600004"},
        {.nome = "QV6", .pspCliente = "QV6", .contaCliente = "2660000100", .atteso = "2660000200"},
        {.nome = "QV6 keeps a number", .pspCliente = "QV6", .contaCliente = "2660000100", .lblpezza = "X",
         .atteso = "X", .contaClienteDopo = "2660000100"},
        {.nome = "SVN first of the year", .pspNorma = "SVN", .contaCliente = "509999", .atteso = "610001",
         .colonna2 = "KQ02_RP2", .atteso2 = "4", .contaClienteDopo = "610001"},
        {.nome = "SVN next", .pspNorma = "SVN", .contaCliente = "610001", .atteso = "610002"},
        {.nome = "TRZ", .pspNorma = "TRZ", .contaCliente = "1233", .colonna = "KQ02_NUMEXP", .atteso = "G0001234",
         .contaClienteDopo = "1234"},
        {.nome = "TRZ Null counter", .pspNorma = "TRZ", .colonna = "KQ02_NUMEXP", .atteso = "",
         .contaClienteDopo = "<null>"},
        {.nome = "TZW first of the order", .pspNorma = "TZW", .dispoCli = "A12345", .atteso = "A02345257001"},
        {.nome = "TZW next", .pspNorma = "TZW", .dispoCli = "A12345", .esistente = "A02345257001",
         .atteso = "A02345257002"},
        {.nome = "TZW next, the order stored with a trailing blank", .pspNorma = "TZW", .dispoCli = "A12345 ",
         .esistente = "A02345257001", .atteso = "A02345257002"},
        {.nome = "TZW next, the customer stored with a blank after it", .pspNorma = "TZW", .dispoCli = "A12345",
         .esistente = "A02345257001", .atteso = "A02345257002", .clienteScheda = "7 "},
        {.nome = "TZW next, the work order stored with a blank after its number", .pspNorma = "TZW",
         .dispoCli = "A12345", .esistente = "A02345257001", .atteso = "A02345257002", .numeroScheda = "2500017 "},
        {.nome = "TZW greatest number not ending in digits", .pspNorma = "TZW", .dispoCli = "A12345",
         .esistente = "A023452570AB", .rifiuto = "A023452570AB"},
        {.nome = "TZW generale", .pspNorma = "TZW", .dispoCli = "A12345", .esistente = "Z", .atteso = "A02345255002",
         .idPezza = "generale"},
        {.nome = "TZW short order", .pspNorma = "TZW", .dispoCli = "A1", .atteso = "", .colonna2 = "mancante",
         .atteso2 = "1"},
        {.nome = "TZW order not a number", .pspNorma = "TZW", .dispoCli = "A1X345", .atteso = "", .colonna2 = "mancante",
         .atteso2 = "1"},
        {.nome = "Bx2 first", .pspNorma = "Bx2", .dispoCli = "B1234", .atteso = "B0123425100"},
        {.nome = "Bx2 next", .pspNorma = "Bx2", .dispoCli = "B1234", .esistente = "B0123425100",
         .atteso = "B0123425101"},
        {.nome = "Bx2 next, the order typed in another case", .pspNorma = "Bx2", .dispoCli = "b1234",
         .esistente = "B0123425100", .atteso = "b0123425101"},
        {.nome = "Bx2 next, the customer stored with a blank after it", .pspNorma = "Bx2", .dispoCli = "B1234",
         .esistente = "B0123425100", .atteso = "B0123425101", .clienteScheda = "7 "},
        {.nome = "Bx2 next, the work order stored with a blank after its number", .pspNorma = "Bx2",
         .dispoCli = "B1234", .esistente = "B0123425100", .atteso = "B0123425101", .numeroScheda = "2500017 "},
        {.nome = "Bx2 greatest number not ending in digits", .pspNorma = "Bx2", .dispoCli = "B1234",
         .esistente = "B01234251AB", .rifiuto = "B01234251AB"},
        {.nome = "Bx2 short order", .pspNorma = "Bx2", .dispoCli = "B1", .atteso = "", .colonna2 = "mancante",
         .atteso2 = "1"},
        {.nome = "codes compare case included", .pspNorma = "pxw", .contaNorma = "41", .atteso = "",
         .contaNormaDopo = "41"},
    };
    for (const NumCasoSchema &c : casi) {
        SCOPED_TRACE(c.nome);
        // One database serves the whole table, so a case first puts back what the case before
        // changed: no pieces, and the counters as given.
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = ?"_s, {numeroO(c.contaCliente)});
        // The second and third counters are cleared as well, so that a series started by one case
        // does not go on in the next.
        esegui(u"UPDATE KQ11_NORME SET KQ11_CONTA = ?, KQ11_CONTA2 = NULL, KQ11_CONTA3 = NULL"_s,
               {numeroO(c.contaNorma)});
        // The work order takes the spelling the case asks for, while its pieces are stored under
        // kNumDispo. With numeroScheda "2500017 " the two differ by the blank and must still be
        // matched. There is one work order here, so the UPDATE needs no WHERE, and it also undoes
        // the blank of the case before.
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DISPOCLI = ?, KQ01_CLIENTE = ?, KQ01_COD_NUMERO_KQ02 = ?"_s,
               {QString::fromLatin1(c.dispoCli), QString::fromLatin1(c.clienteScheda),
                c.numeroScheda ? QString::fromLatin1(c.numeroScheda) : kNumDispo});
        if (*c.esistente || *c.esistenteExp)
            pezza(1, {}, QString::fromLatin1(c.esistente), QString::fromLatin1(c.esistenteExp));

        RichiestaNumeri r = richiesta(c.anno);
        r.norma.PSP = QString::fromLatin1(c.pspNorma);
        r.norma.FCONTA = c.fconta;
        r.cliente.PSP = QString::fromLatin1(c.pspCliente);
        r.cliente.ATTCONT = QString::fromLatin1(c.attcont);
        // An empty caption reaches the numbering as a null text.
        r.lblpezza = *c.lblpezza ? QString::fromLatin1(c.lblpezza) : QString();
        r.dispoCli = QString::fromLatin1(c.dispoCli);
        r.rd1 = u"B77"_s;
        // No tag is what the cause dialog leaves: a null text.
        r.tagCampione = *c.tag ? QString::fromLatin1(c.tag) : QString();
        r.lunghezza = *Amount::fromDecimalString(QString::fromLatin1(c.metri));
        r.tallyDifetti = u"4"_s;
        r.idPezza = QString::fromLatin1(c.idPezza);
        r.numExp = QString::fromLatin1(c.numExp);
        r.tipo = c.tipo;
        r.rigaEsistente = c.riga;
        // The numbers a piece ended again brings along. The cases with riga set store no such row,
        // so keeping the number must rest on the request alone.
        r.progressivoEsistente = r.numeroPezzaEsistente = Amount(1);
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        // The message must name the stored number that stopped the count; columns and counters are
        // then not compared.
        if (c.rifiuto) {
            EXPECT_FALSE(n);
            EXPECT_TRUE(errore.contains(QString::fromLatin1(c.rifiuto))) << errore.toStdString();
            continue;
        }
        ASSERT_TRUE(n) << errore.toStdString();
        EXPECT_EQ(numCampo(*n, QString::fromLatin1(c.colonna)), QString::fromLatin1(c.atteso));
        if (c.colonna2) {
            EXPECT_EQ(numCampo(*n, QString::fromLatin1(c.colonna2)), QString::fromLatin1(c.atteso2));
        }
        // The counter is read back from the table, because numeraPezza writes it itself and does
        // not leave that to the caller.
        if (c.contaClienteDopo) {
            EXPECT_EQ(contaCliente(), QString::fromLatin1(c.contaClienteDopo));
        }
        if (c.contaNormaDopo) {
            EXPECT_EQ(contaNorma(), QString::fromLatin1(c.contaNormaDopo));
        }
    }
}

// Norms that name one counter norm share its counter.
TEST_P(NumerazioneTest, CounterNormIsSharedAndMustExist)
{
    // N1 names N9 in CONTEST, so the piece takes 42 from N9 and the counter of N1 stays Null. N8,
    // named in the second half, is not stored: the numbering does not fall back on the norm's own
    // counter but refuses the piece and names the code.
    norma(u"N9"_s, {{u"KQ11_CONTA"_s, Amount(41)}});
    RichiestaNumeri r = richiesta();
    r.norma.PSP = u"Quzp"_s;
    r.norma.CONTEST = u"N9"_s;
    QString errore;
    std::optional<NumeriPezza> n = numeraPezza(r, &errore);
    ASSERT_TRUE(n) << errore.toStdString();
    EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_NUMPEZCLI"_s)), u"42"_s);
    EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N9"_s), u"42"_s);
    EXPECT_EQ(contaNorma(), u"<null>"_s);

    r.norma.CONTEST = u"N8"_s;
    EXPECT_FALSE(numeraPezza(r, &errore));
    EXPECT_TRUE(errore.contains(u"N8"_s)) << errore.toStdString();
}

// A norm stored with the one blank after its code an importer leaves is the
// norm the work order names: its counter numbers the piece, as the counter
// norm of another or as the work order's own.
TEST_P(NumerazioneTest, CounterOfANormStoredWithABlankAfterItsCode)
{
    norma(u"N7 "_s, {{u"KQ11_CONTA"_s, Amount(9)}});
    // Both cases name the norm without its blank, once through CONTEST and once as the work
    // order's own norm.
    const struct {
        const char *psp, *codice, *contest;
    } casi[] = {
        {"Quzp", "N1", "N7"}, // counter norm
        {"PXW", "N7", ""},    // the work order's own norm
    };
    // Nothing is reset between the cases, so the counter runs on from 9: 10 for the first, 11 for
    // the second.
    qint64 atteso = 10;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.psp);
        RichiestaNumeri r = richiesta();
        r.norma.PSP = QString::fromLatin1(c.psp);
        r.norma.Codice_KQ12 = QString::fromLatin1(c.codice);
        r.norma.CONTEST = QString::fromLatin1(c.contest);
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        ASSERT_TRUE(n) << errore.toStdString();
        EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_NUMPEZCLI"_s)), QString::number(atteso));
        EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N7 "_s), QString::number(atteso));
        ++atteso;
    }
}

// A norm kept under both spellings ("N7" and "N7 ") is two norms, each with
// its own counter: the piece is numbered on the one the work order names as
// stored, and the other's counter stays.
TEST_P(NumerazioneTest, CounterOfTheNormNamedBesideItsTwin)
{
    norma(u"N7"_s, {{u"KQ11_CONTA"_s, Amount(100)}});
    norma(u"N7 "_s, {{u"KQ11_CONTA"_s, Amount(9)}});
    // A case steps one counter and leaves the other, and the values carry over: 9 to 10 on "N7 ",
    // then 100 to 101 and 101 to 102 on "N7". Changing the order of the cases changes the expected
    // numbers.
    const struct {
        const char *nome, *psp, *codice, *contest;
        const char *numero, *contaSemplice, *contaConBlank;
    } casi[] = {
        {"the work order's norm with the blank", "PXW", "N7 ", "", "10", "100", "10"},
        {"the work order's plain norm", "PXW", "N7", "", "101", "101", "10"},
        {"the plain counter norm", "Quzp", "N1", "N7", "102", "102", "10"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        RichiestaNumeri r = richiesta();
        r.norma.PSP = QString::fromLatin1(c.psp);
        r.norma.Codice_KQ12 = QString::fromLatin1(c.codice);
        r.norma.CONTEST = QString::fromLatin1(c.contest);
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        ASSERT_TRUE(n) << errore.toStdString();
        EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_NUMPEZCLI"_s)), QString::fromLatin1(c.numero));
        EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N7"_s), QString::fromLatin1(c.contaSemplice));
        EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N7 "_s), QString::fromLatin1(c.contaConBlank));
    }
}

// OWZ: the weaving-mill number from the counter norm the norm names, in the
// form that norm's own profile gives (two characters: nine digits), and the
// customer number from the order's progressive either way.
TEST_P(NumerazioneTest, OrderSchemeTakesTheWeavingNumberFromTheCounterNorm)
{
    // Two counter norms at the same value whose profiles give different forms. The step from 5 to
    // 6 is written 000000006 under AB, and 3202603000000600 under NV3: 3, the year 2026, 03, the 6
    // in seven digits, and 00.
    norma(u"N8"_s, {{u"KQ11_CONTA"_s, Amount(5)}, {u"KQ11_PSP"_s, u"AB"_s}});
    norma(u"N9"_s, {{u"KQ11_CONTA"_s, Amount(5)}, {u"KQ11_PSP"_s, u"NV3"_s}});
    const struct {
        const char *contest, *pzTessi, *pzTessiAtteso, *numPezCli;
    } casi[] = {
        {"N8", "", "000000006", "AB12  001"},
        {"N9", "", "3202603000000600", "AB12  002"},
        {"N9", "123456789", "123456789", "AB12  003"}, // nine characters: kept, no step
        {"", "", "", "AB12  004"},                      // no counter norm: kept
    };
    // The order AB12 goes from 001 to 004 although no piece is stored between the cases: its
    // progressive is kept by the numbering itself and not worked out from the stored pieces. It
    // moves on even when the weaving number is kept.
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.contest) + "/" + c.pzTessi);
        RichiestaNumeri r = richiesta();
        r.norma.PSP = u"OWZ"_s;
        r.norma.CONTEST = QString::fromLatin1(c.contest);
        r.dispoCli = u"AB12"_s;
        r.lblpztessi = QString::fromLatin1(c.pzTessi);
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        ASSERT_TRUE(n) << errore.toStdString();
        EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_PZTESSI"_s)), QString::fromLatin1(c.pzTessiAtteso));
        EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_NUMPEZCLI"_s)), QString::fromLatin1(c.numPezCli));
    }
    // N8 and N9 are each stepped once. Two cases name N9, but the one that came with its nine
    // characters left the counter alone.
    EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N8"_s), u"6"_s);
    EXPECT_EQ(contaNorma(u"KQ11_CONTA"_s, u"N9"_s), u"6"_s);
}

TEST_P(NumerazioneTest, LinkedCustomerCounterAdvancesNotTheOwn)
{
    // PSP3 will name customer 8, so its counter goes from 25000041 to 25000042 while the 5 of
    // customer 7 stays. The reference is B1, the new counter and 00; the caption shows the counter
    // as it was before the step.
    cliente(8, {{u"KQ12_CONTA"_s, Amount(25000041)}});
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = 5 WHERE KQ12_CodCli_KQ01 = 7"_s);
    RichiestaNumeri r = richiesta(2025);
    r.cliente.PSP = u"HZW"_s;
    r.cliente.PSP3 = u"8"_s;
    r.rd1 = u"B"_s;
    QString errore;
    std::optional<NumeriPezza> n = numeraPezza(r, &errore);
    ASSERT_TRUE(n) << errore.toStdString();
    EXPECT_EQ(NullInTesto(n->colonna(u"KQ02_RP1"_s)), u"B12500004200"_s);
    EXPECT_EQ(n->lblpezza, u"25000041"_s);
    EXPECT_TRUE(n->bloccaCampi24e94);
    EXPECT_EQ(contaCliente(8), u"25000042"_s);
    EXPECT_EQ(contaCliente(7), u"5"_s);

    // A piece that has its 12-character reference keeps it.
    r.rp1 = u"B12500004200"_s;
    n = numeraPezza(r, &errore);
    ASSERT_TRUE(n);
    EXPECT_EQ(contaCliente(8), u"25000042"_s);

    // With the reference still set the piece would keep it, and customer 99 would not come into
    // play. Without it, a linked customer that is not stored is refused with the text below.
    r.rp1.clear();
    r.cliente.PSP3 = u"99"_s;
    EXPECT_FALSE(numeraPezza(r, &errore));
    EXPECT_EQ(errore, u"NORMA IMPOSTATA NON CORRETTAMENTE"_s);
}

// A yearly serial at its last number is refused, not cut to repeat.
TEST_P(NumerazioneTest, UsedUpYearlyCounterRefused)
{
    // 26 and 99999: one more would be 2700000, which no longer starts with the year 26. The
    // refusal must leave the counter where it is.
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = ?"_s, {Amount(2699999)});
    RichiestaNumeri r = richiesta();
    r.cliente.PSP = u"BOVQ"_s;
    QString errore;
    EXPECT_FALSE(numeraPezza(r, &errore));
    EXPECT_TRUE(errore.contains(u"esaurita"_s)) << errore.toStdString();
    EXPECT_EQ(contaCliente(), u"2699999"_s);
}

struct NumCasoTaglio {
    const char *nome;
    const char *esistente;  // highest customer number of the roll stored in the work order
    bool domanda;           // the question is to be asked
    bool si;                // and is answered "SI"
    const char *atteso;     // "" = refused
    bool conBlank = false;  // the pieces stored under the work order with the one blank after it
    const char *lblpezza = "L260001500"; // the roll's number as the station shows it
    // The pieces stored with the blank are another work order's, kept under
    // that spelling of the number beside this one: not cuts of this roll.
    bool gemella = false;
};

TEST_P(NumerazioneTest, CutNumbersOfTheRoll)
{
    // A roll number is a letter and nine digits, of which the last two are the cut: L260001500 is
    // the roll L2600015 with cut 00. The next cut is one more than the greatest stored, so 03
    // gives 04, and 99 leaves no room. Without a cut of the roll the piece takes a new number from
    // the customer's counter, which is Null here and so starts at L260000100.
    const NumCasoTaglio casi[] = {
        {"SI takes the next cut", "L260001503", true, true, "L260001504"},
        {"NO keeps the number", "L260001503", true, false, "L260001500"},
        {"cut 99 is the last", "L260001599", true, true, ""},
        {"no cut of the roll: a new number", "L2600015", false, false, "L260000100"},
        // An importer keeps the blank of the customer's record: still a cut.
        {"a cut stored with a blank after it", "L260001503 ", true, true, "L260001504"},
        {"cuts under the work order stored with a blank after it", "L260001503", true, true, "L260001504", true},
        // Customer numbers compare case-blind: the roll typed in small
        // letters is the roll of the stored cuts.
        {"the roll typed in small letters", "L260001503", true, true, "L260001504", false, "l260001500"},
        {"cuts under the twin work order are another's", "L260001503", false, false, "L260000100", true, "L260001500",
         true},
    };
    for (const NumCasoTaglio &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        // As with the progressives, the twin work order decides whether pieces under the blank
        // spelling are cuts of this roll; it exists only in the case with gemella set.
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {kNumDispo + u' '});
        if (c.gemella)
            scheda(kNumDispo + u' ', u"A"_s, u"7"_s, u"N1"_s);
        esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = NULL"_s);
        const QString dispo = c.conBlank ? kNumDispo + u' ' : kNumDispo;
        pezza(1, {}, u"L260001500"_s, {}, dispo);
        pezza(2, {}, QString::fromLatin1(c.esistente), {}, dispo);
        RichiestaNumeri r = richiesta();
        r.cliente.ATTCONT = u"E"_s;
        r.lblpezza = QString::fromLatin1(c.lblpezza);
        // This holds for the eight-character number and for the one with a blank after it. The
        // piece L260001500 goes away so that the other stands alone: either no cut of the roll is
        // left, or the next cut must come from the text with the blank.
        if (QByteArray(c.esistente).size() != 10) {
            esegui(u"DELETE FROM KQ02_PEZZE"_s);
            pezza(2, {}, QString::fromLatin1(c.esistente));
        }
        // domandaTaglio returns an optional, so this comparison also fails when it holds no
        // answer.
        EXPECT_EQ(domandaTaglio(r), c.domanda);
        // The request tells whether the question was asked, not only how it was answered:
        // numeraPezza refuses the piece when the stored cuts no longer agree with that.
        r.taglioChiesto = c.domanda;
        r.creaTaglio = c.si;
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        if (!*c.atteso) {
            EXPECT_FALSE(n);
            EXPECT_TRUE(errore.startsWith(u"Tagli esauriti"_s)) << errore.toStdString();
            continue;
        }
        ASSERT_TRUE(n) << errore.toStdString();
        EXPECT_EQ(n->lblpezza, QString::fromLatin1(c.atteso));
        EXPECT_EQ(n->ultima, std::optional<QString>(QString::fromLatin1(c.atteso)));
    }
}

// Another station stores the roll's first piece between the question (not
// asked: the roll had no piece) and the save: the piece is refused, not
// given that piece's number again, and the customer's counter stays.
TEST_P(NumerazioneTest, CutStoredByAnotherStationAfterTheQuestionIsRefused)
{
    RichiestaNumeri r = richiesta();
    r.cliente.ATTCONT = u"E"_s;
    r.lblpezza = u"L260001500"_s;
    ASSERT_EQ(domandaTaglio(r), std::optional<bool>(false));
    // From here the request is out of date: it still says that no question was asked, while the
    // roll now has cut 00. Going on with the caption as it is would give L260001500 a second time.
    pezza(1, {}, u"L260001500"_s);
    QString errore;
    EXPECT_FALSE(numeraPezza(r, &errore));
    EXPECT_TRUE(errore.startsWith(u"Un'altra stazione ha appena salvato una pezza del rotolo L2600015"_s))
        << errore.toStdString();
    EXPECT_EQ(contaCliente(), u"<null>"_s);

    // Ended again, the question is asked and answered.
    ASSERT_EQ(domandaTaglio(r), std::optional<bool>(true));
    r.taglioChiesto = true;
    r.creaTaglio = true;
    const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
    ASSERT_TRUE(n) << errore.toStdString();
    EXPECT_EQ(n->lblpezza, u"L260001501"_s);
}

// The numbers and the last-number file move only with the commit.
TEST_P(NumerazioneTest, RolledBackSaveUsesNoNumber)
{
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = 260000300"_s);
    RichiestaNumeri r = richiesta();
    r.cliente.ATTCONT = u"E"_s;
    {
        // numeraPezza works on the same connection, so its step of the counter belongs to this
        // transaction and goes with the rollback.
        Transaction tx(conn());
        QString errore;
        const std::optional<NumeriPezza> n = numeraPezza(r, &errore);
        ASSERT_TRUE(n) << errore.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(contaCliente(), u"260000300"_s);
    // numeraPezza leaves the file alone: a file is not rolled back with the database, so the
    // number reaches it only through registraUltimaNumero, called after the commit.
    EXPECT_EQ(LeggiIni(u"pztalima.ini"_s, u"Ultima"_s, u"Ultima"_s), u""_s);

    std::optional<NumeriPezza> n;
    {
        Transaction tx(conn());
        // The pointer for the message may be null. The count starts from 260000300 again, so the
        // save that was rolled back leaves no gap.
        n = numeraPezza(r, nullptr);
        ASSERT_TRUE(n);
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_TRUE(registraUltimaNumero(*n));
    EXPECT_EQ(LeggiIni(u"pztalima.ini"_s, u"Ultima"_s, u"Ultima"_s), u"L260000400"_s);
    EXPECT_EQ(contaCliente(), u"260000400"_s);
}

TEST_P(NumerazioneTest, PieceStartCounter)
{
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = 41"_s);
    QString errore;
    EXPECT_EQ(avanzaContatoreCliente(conn(), Amount(7), &errore), std::optional<Amount>(Amount(42)));
    EXPECT_EQ(contaCliente(), u"42"_s);
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = NULL"_s);
    // No value has two meanings, told apart by errore: a Null counter means there is nothing to
    // count and leaves the text empty, an unknown customer is an error and fills it. A caller must
    // look at both.
    EXPECT_FALSE(avanzaContatoreCliente(conn(), Amount(7), &errore));
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_FALSE(avanzaContatoreCliente(conn(), Amount(99), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

// A second row with a global number already given is refused by the
// database; pieces without a number may be many.
TEST_P(NumerazioneTest, GlobalNumberIsUniqueNullsMayRepeat)
{
    pezza(1);
    pezza(2);
    pezza(3, Amount(500));
    // Progressive 4 is free in this work order, so the refusal comes from the repeated 500. The
    // duplicate flag tells this from an insert that failed for another reason.
    const RecordResult r = RecordWriter(u"KQ02_PEZZE"_s).insert(
        conn(), {{u"KQ02_COD_NUMERO_KQ01"_s, kNumDispo}, {u"KQ02_COD_PROG"_s, Amount(4)}, {u"KQ02_NUM_PEZZA"_s, Amount(500)}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.duplicate);
}

// Two stations ending pieces of one work order at once, on one range: every
// piece gets its own progressive, global and customer number.
TEST_P(NumerazioneTest, TwoStationsAtOnceNeverShareANumber)
{
    constexpr int kNumPerStazione = 100;
    esegui(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = NULL"_s);
    const RichiestaNumeri base = [&] {
        RichiestaNumeri r = richiesta();
        r.cliente.PSP = u"QV7"_s;
        return r;
    }();
    std::atomic<int> falliti{0};
    std::atomic<bool> via{false};
    const QString connessione = conn();
    auto stazione = [&](int s) {
        // Both threads spin here until via is set, so that creating the second thread does not
        // give the first a head start.
        while (!via.load())
            std::this_thread::yield();
        for (int i = 0; i < kNumPerStazione; ++i) {
            // Drawing the numbers, the insert and the commit lie in one transaction. With the
            // numbers drawn outside it, the other station could find the same greatest progressive
            // before this piece is stored.
            Transaction tx(connessione);
            QString errore;
            const std::optional<NumeriPezza> n = numeraPezza(base, &errore);
            if (!n) {
                // Counted rather than asserted: ASSERT would leave the lambda at once and skip
                // closing the thread's connections.
                ++falliti;
                continue;
            }
            RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, kNumDispo},
                              {u"KQ02_COD_PROG"_s, n->progressivo},
                              {u"KQ02_NUM_PEZZA"_s, n->numeroPezza},
                              {u"KQ02_MACCHINA"_s, u"S%1"_s.arg(s)}};
            v += n->colonne;
            // The commit is tried only after a good insert, and a failure of either counts as one
            // lost piece.
            if (!RecordWriter(u"KQ02_PEZZE"_s).insert(tx, v).ok || !tx.commit())
                ++falliti;
        }
        Database::closeThreadConnections();
    };
    std::thread a(stazione, 1), b(stazione, 2);
    via = true;
    a.join();
    b.join();

    EXPECT_EQ(falliti.load(), 0);
    // Two stations with 100 pieces make 200 rows. A number used twice in one of the three columns
    // would make its distinct count smaller.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), u"200"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s), u"200"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_NUMPEZCLI) FROM KQ02_PEZZE"_s), u"200"_s);
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE"_s), u"200"_s);
    // 200 numbers in steps of 100 from 2670000100 end at 2670020000, so none was skipped either,
    // and the counter stands on the last one given. MAX compares text here, which works because
    // the numbers have the same length.
    EXPECT_EQ(valore(u"SELECT MAX(KQ02_NUMPEZCLI) FROM KQ02_PEZZE"_s), u"2670020000"_s);
    EXPECT_EQ(contaCliente(), u"2670020000"_s);
}

TZ_INSTANTIATE_DB_TEST(NumerazioneTest);

} // namespace
} // namespace tz
