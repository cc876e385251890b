#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "workorders/gesttarno.h"
#include "workorders/resinonlavorati.h"
#include "workorderstest.h"

#include <QDir>
#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class ResiDispoTest : public test::WorkordersDbTest {
protected:
    void SetUp() override
    {
        WorkordersDbTest::SetUp();
        zerirad("[Varie]\r\npezzamin=500\r\npezzamax=600\r\n");
        scheda(u"2600900"_s, {{u"KQ01_STATO"_s, u"C"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_BOLLAN"_s, u"B77"_s},
                              {u"KQ01_MT_CARICO"_s, Amount(100)},
                              {u"KQ01_D_VISITATA"_s, QDate(2026, 1, 5)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600900"_s},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(510)},
                                 {u"KQ02_MT_LORDI"_s, Amount(60)}});
        g.apri();
        g.setCampo(0, u"2600900"_s);
        g.cercaCodice();
    }
    GestTarno g{QString()};
};

TEST_P(ResiDispoTest, EachReturnIsAPieceOnItsOwnPackingList)
{
    prompt.typeIn(u"12,5"_s);
    g.CmdPEZZA8000();
    prompt.typeIn(u"0.5"_s);
    g.CmdPEZZA8000();
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_STATO, KQ04_NUMERO, KQ04_NOTESPED, "
                       "KQ04_DESTINATAR, KQ04_COLLI FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST "
                       "ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 ORDER BY KQ02_COD_PROG"_s));
    const struct {
        int prog, pezza;
        Amount metri;
        const char16_t *lista;
    } attesi[] = {{8000, 511, Amount::fromDecimalString(u"12.5").value(), u"RNL2600900-8000"},
                  {8001, 512, Amount::fromDecimalString(u"0.5").value(), u"RNL2600900-8001"}};
    for (const auto &a : attesi) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInLong(q.value(0)), a.prog);
        EXPECT_EQ(NullInLong(q.value(1)), a.pezza);
        EXPECT_EQ(NullInValuta(q.value(2)), a.metri);
        EXPECT_EQ(NullInTesto(q.value(3)), u"S"_s);
        EXPECT_EQ(NullInTesto(q.value(4)), QString::fromUtf16(a.lista));
        EXPECT_EQ(NullInTesto(q.value(5)), u"Reso non lavorato DDT numero B77"_s);
        EXPECT_EQ(NullInTesto(q.value(6)), u"12"_s);
        EXPECT_EQ(NullInValuta(q.value(7)), Amount(1));
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(g.riepilogo(3), regional::formatFixed(Amount(13), 2));
    EXPECT_EQ(testo(u"2600900"_s, u"KQ01_STATO"_s), u"C"_s); // 60 + 13 < 100: nothing asked
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(ResiDispoTest, TheReturnTakesTheNextPieceNumberOfTheWorkplace)
{
    // The fixture's one piece has the global number 510.
    const struct {
        const char *ini;
        int numero;
        bool senzaPezze = false; // no piece in the whole table
    } casi[] = {
        {"[Varie]\r\npezzamin=500\r\npezzamax=600\r\n", 511},
        {"[Varie]\r\npezzamin=700\r\npezzamax=800\r\n", 701}, // nothing in the band yet
        {"[Varie]\r\npezzamin=1000\r\n", 511},                 // no band: the minimum does not count
        {"", 511},
        // The first piece of all: after the minimum, 1 without one.
        {"[Varie]\r\npezzamin=1000\r\n", 1001, true},
        {"", 1, true},
        // A zerirad.ini that stands but cannot be read is no band: the
        // return would take a number of another workplace's. None is taken.
        {nullptr, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ini ? c.ini : "unreadable");
        // The last round's return goes with its packing list: the list's
        // year and number are unique wherever the shipping tables stand.
        const QString pezze = c.senzaPezze ? u"1 = 1"_s : u"KQ02_COD_PROG >= 8000"_s;
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 IN "
                              u"(SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE "_s + pezze + u")"_s,
                              {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE WHERE "_s + pezze, {}, conn()));
        const QString ini = m_folder->file(u"zerirad.ini"_s);
        if (c.ini) {
            zerirad(c.ini);
        } else {
            ASSERT_TRUE(QFile::remove(ini));
            ASSERT_TRUE(QDir().mkpath(ini));
        }
        prompt.typeIn(u"5"_s);
        g.CmdPEZZA8000();
        if (!c.ini) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG >= 8000"_s), 0);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
            EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere zerirad.ini ([Varie] pezzamin, pezzamax): nessun "
                                            "numero di pezza assegnato."_s);
            ASSERT_TRUE(QDir(ini).removeRecursively());
            continue;
        }
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000 AND KQ02_NUM_PEZZA = ?"_s,
                        {Amount(c.numero)}),
                  1);
    }
}

TEST_P(ResiDispoTest, BadOrEmptyQuantitiesWriteNothing)
{
    const struct {
        std::optional<QString> risposta;
        const char16_t *messaggio;
    } casi[] = {{std::nullopt, u""}, {u""_s, u""}, {u"0"_s, u""}, {u"12a"_s, u"Il valore del campo \"Metri resi\" non è un numero valido"},
                {u"-5"_s, u"I metri resi devono essere più di zero."}};
    for (const auto &c : casi) {
        const qsizetype prima = prompt.shown.size();
        prompt.typeIn(c.risposta);
        g.CmdPEZZA8000();
        const QString detto = prompt.shown.size() > prima + 1 ? prompt.lastMessage() : QString();
        EXPECT_EQ(detto, QString::fromUtf16(c.messaggio));
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
}

// Another workstation deleted the order since it was loaded: the return
// would be a piece and a packing list of no work order.
TEST_P(ResiDispoTest, AReturnOnAnOrderDeletedMeanwhileWritesNothing)
{
    ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {u"2600900"_s}, conn()));
    prompt.typeIn(u"10"_s);
    g.CmdPEZZA8000();
    EXPECT_TRUE(prompt.lastMessage().contains(u"2600900"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
}

// Field 0 names an order the form does not hold: the customer and the
// delivery note shown are the loaded order's, so a return on the typed
// number would carry another order's customer and note.
TEST_P(ResiDispoTest, AReturnOnANumberTheFormDidNotLoadWritesNothing)
{
    scheda(u"2600901"_s, {{u"KQ01_CLIENTE"_s, u"34"_s}, {u"KQ01_BOLLAN"_s, u"C88"_s}});
    const struct {
        const char *nome;
        const char16_t *numero;
        bool cercata;            // looked up (and not found) before the return
        const char16_t *detto;   // the last message
    } casi[] = {
        {"another stored order typed over the loaded one", u"2600901", false,
         u"La disposizione 2600901 non è stata caricata: nessun reso registrato."},
        {"an unknown number looked up over the loaded one", u"2600999", true,
         u"La disposizione richiesta non esiste."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        g.setCampo(0, QString::fromUtf16(c.numero));
        if (c.cercata)
            g.cercaCodice();
        prompt.typeIn(u"10"_s);
        g.CmdPEZZA8000();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
    }
}

// Blanks typed around the loaded number still name the loaded order: the
// return goes on it, after its returns, and not on a piece of no order.
TEST_P(ResiDispoTest, BlanksAroundTheLoadedNumberStillReturnOnTheLoadedOrder)
{
    prompt.typeIn(u"10"_s);
    g.CmdPEZZA8000();
    const struct {
        const char16_t *campo;
        int prog;
    } casi[] = {{u"2600900 ", 8001}, {u" 2600900", 8002}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.campo).toStdString());
        g.setCampo(0, QString::fromUtf16(c.campo));
        prompt.typeIn(u"10"_s);
        g.CmdPEZZA8000();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600900' AND KQ02_COD_PROG = ?"_s,
                        {Amount(c.prog)}),
                  1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s,
                        {nomeListaReso(u"2600900"_s, c.prog)}),
                  1);
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 <> '2600900'"_s), 0);
}

// A return stored with the blank an importer leaves after the order's
// number is one of the order's returns: the next one counts on from it, and
// its packing list's name is not given a second time.
TEST_P(ResiDispoTest, AReturnStoredWithABlankAfterTheNumberIsCountedOn)
{
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600900 "_s},
                             {u"KQ02_COD_PROG"_s, Amount(8000)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(520)},
                             {u"KQ02_MT_LORDI"_s, Amount(5)}});
    prompt.typeIn(u"10"_s);
    g.CmdPEZZA8000();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600900' AND KQ02_COD_PROG = 8001"_s),
              1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s,
                    {nomeListaReso(u"2600900"_s, 8001)}),
              1);
    // The order's returns list it, and it is deleted as the others are.
    Query q(conn());
    ASSERT_TRUE(q.exec(queryResiNonLavorati(), parametriPezzeDellaDispo(u"2600900"_s))) << q.lastError().toStdString();
    QStringList resi;
    while (q.next())
        resi << NullInTesto(q.value(u"PEZZA"_s));
    EXPECT_EQ(resi, (QStringList{u"8000"_s, u"8001"_s}));
    EXPECT_EQ(eliminaResoNonLavorato(conn(), u"2600900"_s, 8000), EsitoEliminaReso::Eliminato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000"_s), 0);
}

TEST_P(ResiDispoTest, ReturningTheRestOffersToDispatchTheOrder)
{
    prompt.typeIn(u"40"_s);
    prompt.answer(Answer::Yes);
    g.CmdPEZZA8000();
    EXPECT_EQ(prompt.lastMessage(), u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s);
    const QDateTime oggi(QDate::currentDate(), QTime(0, 0));
    EXPECT_EQ(testo(u"2600900"_s, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(colonna(u"2600900"_s, u"KQ01_D_VISITATA"_s), DbValue(oggi));
    EXPECT_EQ(colonna(u"2600900"_s, u"KQ01_D_EVASA"_s), DbValue(oggi));
    EXPECT_EQ(g.lblSTATO(), u"EVASA"_s);
    // The date dialog is told the state now stored, or it would take the
    // dispatch just written for another workstation's and refuse.
    QStringList aperti;
    g.chiediForm = [&](const QString &f, const QString &a) {
        aperti << f + u' ' + a;
        return QString();
    };
    g.modificaStato();
    g.dataStato(true);
    EXPECT_EQ(aperti, QStringList{u"frmdataeva evasa 2600900 noto=S"_s});
    // The next save keeps it dispatched.
    ASSERT_EQ(g.registra(), GestTarno::EsitoSalvataggio::Salvata);
    EXPECT_EQ(testo(u"2600900"_s, u"KQ01_STATO"_s), u"S"_s);
}

// An order an importer stored with the blank after its number takes its
// returns and, all its metres returned, is dispatched: its row is found
// under that key, as the load found it.
TEST_P(ResiDispoTest, AnOrderStoredWithABlankAfterItsNumberTakesItsReturnsAndIsDispatched)
{
    const QString chiave = u"2600901 "_s;
    scheda(chiave, {{u"KQ01_STATO"_s, u"C"_s},
                    {u"KQ01_CLIENTE"_s, u"12"_s},
                    {u"KQ01_MT_CARICO"_s, Amount(100)},
                    {u"KQ01_D_VISITATA"_s, QDate(2026, 1, 5)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, chiave},
                             {u"KQ02_COD_PROG"_s, Amount(1)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(520)},
                             {u"KQ02_MT_LORDI"_s, Amount(60)}});
    GestTarno h{QString()};
    h.apri();
    h.setCampo(0, u"2600901"_s);
    h.cercaCodice();
    ASSERT_EQ(h.campo(1), u"12"_s);
    prompt.typeIn(u"40"_s);
    prompt.answer(Answer::Yes);
    h.CmdPEZZA8000();
    EXPECT_EQ(prompt.lastMessage(), u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('2600901', '2600901 ') "
                    "AND KQ02_COD_PROG = 8000"_s),
              1);
    EXPECT_EQ(testo(chiave, u"KQ01_STATO"_s), u"S"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600901%'"_s), 1);
}

// A number kept under both spellings is two orders: the metres its twin
// inspected are not this order's, and a return that leaves this order's
// own metres short offers no dispatch, whichever spelling was loaded.
TEST_P(ResiDispoTest, TheTwinsMetresDoNotCompleteTheReturn)
{
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2600903", u"2600903 "}, {u"2600903 ", u"2600903"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600903%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600903%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'RNL2600903-%'"_s));
        const auto ordine = [&](const QString &n, int metri, int numero) {
            scheda(n, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_MT_CARICO"_s, Amount(100)}});
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n},
                                     {u"KQ02_COD_PROG"_s, Amount(1)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                                     {u"KQ02_MT_LORDI"_s, Amount(metri)}});
        };
        ordine(caricata, 30, 540);
        GestTarno h{QString()};
        h.apri();
        h.setCampo(0, u"2600903"_s);
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        // The twin, with metres of its own, stored by another workplace since.
        ordine(gemella, 40, 541);
        prompt.shown.clear();
        prompt.typeIn(u"30"_s);
        prompt.answer(Answer::Yes);
        h.CmdPEZZA8000();
        EXPECT_FALSE(
            prompt.messages().contains(u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s))
            << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_EQ(testo(caricata, u"KQ01_STATO"_s), u"C"_s);
        EXPECT_EQ(testo(gemella, u"KQ01_STATO"_s), u"C"_s);
    }
}

// A number kept under both spellings is two orders: the return goes to
// the one the form loaded, also when its twin under the other spelling came
// in after the load; numbered past the twin's returns, whose packing lists
// are named alike.
TEST_P(ResiDispoTest, EachSpellingOfAnOrderTakesItsOwnReturn)
{
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2600902", u"2600902 "}, {u"2600902 ", u"2600902"}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600902%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600902%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'RNL2600902-%'"_s));
        scheda(caricata, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_MT_CARICO"_s, Amount(500)}});
        GestTarno h{QString()};
        h.apri();
        h.setCampo(0, u"2600902"_s);
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        // The twin, with a return of its own, stored by another workplace since.
        scheda(gemella, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, gemella},
                                 {u"KQ02_COD_PROG"_s, Amount(8000)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(530)}});
        prompt.typeIn(u"7"_s);
        h.CmdPEZZA8000();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI FROM KQ02_PEZZE "
                           "WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600902%' ORDER BY KQ02_NUM_PEZZA"_s));
        QStringList resi;
        while (q.next())
            resi << u'"' + testoComeSalvato(q.value(0)) + u"\" "_s + NullInTesto(q.value(1)) + u' '
                        + NullInTesto(q.value(2));
        EXPECT_EQ(resi, (QStringList{u'"' + gemella + u"\" 8000 "_s, u'"' + caricata + u"\" 8001 7"_s}))
            << prompt.lastMessage().toStdString();
    }
}

// Of a number kept under both spellings, the order whose residual metres
// are all returned is dispatched on its own balance, its twin's pieces
// neither added to it nor dispatched with it.
TEST_P(ResiDispoTest, EachSpellingOfAnOrderIsDispatchedOnItsOwnBalance)
{
    const struct {
        const char16_t *caricata, *gemella;
    } casi[] = {{u"2600903 ", u"2600903"}, {u"2600903", u"2600903 "}};
    for (const auto &c : casi) {
        const QString caricata = QString::fromUtf16(c.caricata), gemella = QString::fromUtf16(c.gemella);
        SCOPED_TRACE(("\"" + caricata + "\"").toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2600903%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2600903%'"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'RNL2600903-%'"_s));
        for (const QString &d : {caricata, gemella})
            scheda(d, {{u"KQ01_STATO"_s, u"C"_s},
                       {u"KQ01_CLIENTE"_s, u"12"_s},
                       {u"KQ01_MT_CARICO"_s, Amount(100)},
                       {u"KQ01_D_VISITATA"_s, QDate(2026, 1, 5)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, caricata},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(540)},
                                 {u"KQ02_MT_LORDI"_s, Amount(60)}});
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, gemella},
                                 {u"KQ02_COD_PROG"_s, Amount(1)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(541)},
                                 {u"KQ02_MT_LORDI"_s, Amount(30)}});
        GestTarno h{QString()};
        h.apri();
        h.apriChiave(caricata);
        h.setCampo(0, u"2600903"_s);
        h.cercaCodice();
        ASSERT_EQ(h.campo(1), u"12"_s);
        prompt.typeIn(u"40"_s);
        prompt.answer(Answer::Yes);
        h.CmdPEZZA8000();
        EXPECT_EQ(prompt.lastMessage(), u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s);
        EXPECT_EQ(testo(caricata, u"KQ01_STATO"_s), u"S"_s);
        EXPECT_EQ(testo(gemella, u"KQ01_STATO"_s), u"C"_s);
    }
}

// Received metres typed as no number are not 0 received: the return is
// registered, but the order is not offered as all returned (with 0 received
// every return would close it) and the user hears why.
TEST_P(ResiDispoTest, ReceivedMetresThatAreNoNumberDoNotOfferToDispatch)
{
    g.setCampo(32, u"1OO"_s); // letters O for zeros
    prompt.typeIn(u"10"_s);
    prompt.answer(Answer::Yes);
    g.CmdPEZZA8000();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000"_s), 1);
    EXPECT_EQ(prompt.lastMessage(), u"Il valore del campo \"Mt.Caricati\" non è un numero valido: la disposizione "
                                    "non è stata considerata evasa."_s);
    EXPECT_EQ(testo(u"2600900"_s, u"KQ01_STATO"_s), u"C"_s);
    EXPECT_EQ(g.campo(32), u"1OO"_s);
}

// A summary that cannot be read after the return is no 0 inspected and 0
// returned: with no received metres typed that would look like all
// returned. The return stays registered; the order is not offered as
// dispatched.
TEST_P(ResiDispoTest, ASummaryThatCannotBeReadDoesNotOfferToDispatch)
{
    g.setCampo(32, QString());
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ03_DIFETTI RENAME TO KQ03_ALTROVE"_s, {}, conn()));
    prompt.typeIn(u"10"_s);
    prompt.answer(Answer::Yes);
    prompt.shown.clear();
    g.CmdPEZZA8000();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ03_ALTROVE RENAME TO KQ03_DIFETTI"_s, {}, conn()));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000"_s), 1);
    ASSERT_EQ(prompt.messages().size(), 1) << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile calcolare il riepilogo della disposizione 2600900"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(testo(u"2600900"_s, u"KQ01_STATO"_s), u"C"_s);
}

// Another workstation dispatches, invoices or deletes the order while the
// question is on screen: the Yes leaves its state and dates as they are
// and says what happened; the return itself stays registered.
TEST_P(ResiDispoTest, AnOrderChangedWhileTheQuestionIsOpenIsNotDispatchedAgain)
{
    const struct {
        const char *nome;
        const char16_t *sql;
        const char16_t *stato; // afterwards; nullptr: no order
        const char16_t *detto;
    } casi[] = {
        {"invoiced", u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'F'", u"F",
         u"La disposizione 2600900 è stata fatturata da un'altra postazione mentre la domanda era aperta: non è "
         u"stata considerata evasa."},
        {"dispatched", u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 's'", u"s",
         u"La disposizione 2600900 è stata evasa da un'altra postazione mentre la domanda era aperta: non è "
         u"stata considerata evasa."},
        {"deleted", u"DELETE FROM KQ01_SCHEDE", nullptr,
         u"La disposizione 2600900 è stata eliminata da un'altra postazione mentre la domanda era aperta: non è "
         u"stata considerata evasa."},
        // The return taken away again: 60 of 100 metres, not all returned.
        {"its return deleted", u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000", u"C",
         u"I metri visitati o resi della disposizione 2600900 sono cambiati da un'altra postazione mentre la domanda "
         u"era aperta: non tutti i metri residui sono resi, la disposizione non è stata considerata evasa."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.text == u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s) {
                ASSERT_TRUE(EseguiSql(QString::fromUtf16(c.sql), {}, conn()));
            }
        };
        prompt.typeIn(u"40"_s);
        prompt.answer(Answer::Yes);
        g.CmdPEZZA8000();
        prompt.whileShown = nullptr;
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
        EXPECT_NE(g.lblSTATO(), u"EVASA"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_STATO = ?"_s,
                        {c.stato ? QString::fromUtf16(c.stato) : u"S"_s}),
                  c.stato ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_D_VISITATA = ?"_s,
                        {DbValue(QDate(2026, 1, 5))}),
                  c.stato ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 8000"_s),
                  QString::fromUtf16(c.sql).contains(u"8000"_s) ? 0 : 1);
    }
}

TEST_P(ResiDispoTest, AReturnIsDeletedWithItsOwnPackingListOnly)
{
    for (const char16_t *metri : {u"10", u"20", u"30"}) {
        prompt.typeIn(QString::fromUtf16(metri));
        g.CmdPEZZA8000();
    }
    // The third has gone on a delivery note meanwhile.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '15' WHERE KQ04_NUMERO = 'RNL2600900-8002'"_s));
    auto resi = [&] {
        Query q(conn());
        EXPECT_TRUE(q.exec(queryResiNonLavorati(), parametriPezzeDellaDispo(u"2600900"_s)))
            << q.lastError().toStdString();
        QStringList r;
        while (q.next())
            r << NullInTesto(q.value(u"PEZZA"_s)) + u' ' + NullInTesto(q.value(u"METRI"_s));
        return r;
    };
    EXPECT_EQ(resi(), (QStringList{u"8000 10"_s, u"8001 20"_s, u"8002 30"_s}));
    const struct {
        int prog;
        EsitoEliminaReso esito;
        QStringList restano;
        int liste;
    } casi[] = {{8001, EsitoEliminaReso::Eliminato, {u"8000 10"_s, u"8002 30"_s}, 2},
                {8001, EsitoEliminaReso::NonTrovato, {u"8000 10"_s, u"8002 30"_s}, 2},
                {1, EsitoEliminaReso::NonTrovato, {u"8000 10"_s, u"8002 30"_s}, 2}, // a worked piece is no return
                {8002, EsitoEliminaReso::SuBolla, {u"8000 10"_s, u"8002 30"_s}, 2},
                {8000, EsitoEliminaReso::Eliminato, {u"8002 30"_s}, 1}};
    for (const auto &c : casi) {
        EXPECT_EQ(eliminaResoNonLavorato(QString(), u"2600900"_s, c.prog), c.esito) << c.prog;
        EXPECT_EQ(resi(), c.restano) << c.prog;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO LIKE 'RNL2600900-%'"_s), c.liste);
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1"_s), 1);
}

TEST_P(ResiDispoTest, AReturnWhoseListHoldsNoteNumberZeroIsNoReturnOnANote)
{
    // The note number as text: any spelling of 0 is no note, as the load
    // summary and the delivery notes read it; any other number is one.
    const struct {
        const char16_t *bolla;
        EsitoEliminaReso esito;
    } casi[] = {{u"00", EsitoEliminaReso::Eliminato},    {u" 0", EsitoEliminaReso::Eliminato},
                {u"0.0", EsitoEliminaReso::Eliminato},   {u"015", EsitoEliminaReso::SuBolla},
                {u"15", EsitoEliminaReso::SuBolla}};
    int prog = 8000;
    for (const auto &c : casi) {
        prompt.typeIn(u"10"_s);
        g.CmdPEZZA8000();
        const QString lista = u"RNL2600900-%1"_s.arg(prog);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUMERO = ?"_s,
                                       {QString::fromUtf16(c.bolla), lista}));
        EXPECT_EQ(eliminaResoNonLavorato(QString(), u"2600900"_s, prog), c.esito) << QString::fromUtf16(c.bolla).toStdString();
        const int resta = c.esito == EsitoEliminaReso::Eliminato ? 0 : 1;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '"_s + lista + u"'"_s), resta) << QString::fromUtf16(c.bolla).toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG = %1"_s.arg(prog)), resta) << QString::fromUtf16(c.bolla).toStdString();
        if (resta)
            ++prog;
    }
}

TZ_INSTANTIATE_DB_TEST(ResiDispoTest);

} // namespace
} // namespace tz
