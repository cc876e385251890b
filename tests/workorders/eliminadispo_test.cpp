// The deletion of a work order from its form: what hangs on it stops it,
// what is its own goes with it, and another workstation's change since the
// load keeps it.
#include "support/rigaguasta.h"
#include "workorders/gesttarno.h"
#include "workorderstest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Esito = GestTarno::EsitoSalvataggio;

class EliminaDispoTest : public test::WorkordersDbTest {
protected:
    static void carica(GestTarno &g, const QString &numero)
    {
        g.apri();
        g.setCampo(0, numero);
        g.cercaCodice();
    }
};

TEST_P(EliminaDispoTest, DeletionIsRefusedWhilePiecesOrPackingListsHangOnIt)
{
    scheda(u"2600300"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600300"_s}, {u"KQ02_COD_PROG"_s, Amount(1)}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600300"_s}, {u"KQ02_COD_PROG"_s, Amount(8001)}});
    GestTarno g(conn());
    carica(g, u"2600300"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile eliminare la disposizione 2600300: ci sono ancora delle pezze o "
                                    "dei packing list collegati.\nPezze: 1, 8001"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600300'"_s), 1);
    EXPECT_EQ(righeLog(u"2600300"_s, u"elimina"_s), 0);
    EXPECT_EQ(g.campo(0), u"2600300"_s);
}

// A piece or a packing list stored with the one blank after the order's
// number an importer leaves still hangs on the order: deleted, the order
// would leave it to no one.
TEST_P(EliminaDispoTest, APieceOrListStoredWithABlankAfterTheNumberStopsTheDeletion)
{
    const struct {
        const char *caso;
        std::function<void(const QString &)> appendi;
        const char *elenco;
    } casi[] = {
        {"a piece",
         [this](const QString &numero) {
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero + u' '}, {u"KQ02_COD_PROG"_s, Amount(3)}});
         },
         "Pezze: 3"},
        {"a packing list",
         [this](const QString &numero) {
             // A list of its own for each order, numbered by the order's last digit.
             scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(numero.right(1).toLongLong())},
                                            {u"KQ04_DISPOSIZ"_s, numero + u' '}});
         },
         "Packing list: 7"},
    };
    int n = 2600305;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QString numero = QString::number(n++);
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}});
        c.appendi(numero);
        GestTarno g(conn());
        carica(g, numero);
        prompt.answer(Answer::Yes);
        g.elimina();
        EXPECT_EQ(prompt.lastMessage(), u"Impossibile eliminare la disposizione "_s + numero
                                            + u": ci sono ancora delle pezze o dei packing list collegati.\n"_s
                                            + QString::fromLatin1(c.elenco));
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '"_s + numero + u"'"_s), 1);
        // Also when it comes after the look-up, under the deletion's own check.
        const QString dopo = QString::number(n++);
        scheda(dopo, {{u"KQ01_STATO"_s, u"A"_s}});
        c.appendi(dopo);
        const ArchivioDispo::EsitoElimina e = ArchivioDispo(conn()).elimina(dopo, {}, {});
        EXPECT_FALSE(e.eliminata);
        EXPECT_TRUE(e.occupata);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '"_s + dopo + u"'"_s), 1);
    }
}

// An origin piece a station has taken is a piece under inspection: deleted
// with its order, the station's piece would be saved under no work order.
// A piece left by the station ("0") or never taken does not stop it.
TEST_P(EliminaDispoTest, DeletionIsRefusedWhileAStationHoldsAnOriginPiece)
{
    scheda(u"2600307"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s,
           {{u"KQ21_DISPNUM_KQ01"_s, u"2600307"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"000123"_s}, {u"KQ21_ZERIRAD"_s, u"3"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s,
           {{u"KQ21_DISPNUM_KQ01"_s, u"2600307"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"000124"_s}, {u"KQ21_ZERIRAD"_s, u"0"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600307"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"000125"_s}});
    GestTarno g(conn());
    carica(g, u"2600307"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile eliminare la disposizione 2600307: ci sono ancora delle pezze o "
                                    "dei packing list collegati.\nPezze di origine in visita: 000123 (stazione 3)"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600307'"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 3);
    EXPECT_EQ(righeLog(u"2600307"_s, u"elimina"_s), 0);
    // Taken after the look-up: the deletion's own check inside its transaction.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s, {}, conn()));
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '2' WHERE KQ21_NUMPEZCLI_KQ02 = '000125'"_s,
                          {}, conn()));
    // The fields as the form holds the order (its own save moved the token).
    std::array<QString, NumeroCampiDispo> caricati{};
    for (int n = 0; n < NumeroCampiDispo; ++n)
        caricati[size_t(n)] = g.campo(n);
    ArchivioDispo::EsitoElimina e = ArchivioDispo(conn()).elimina(u"2600307"_s, caricati, g.flag());
    EXPECT_FALSE(e.eliminata);
    EXPECT_TRUE(e.occupata);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 3);
    // Left again by the station: the order goes, its origin pieces with it.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = '0'"_s, {}, conn()));
    e = ArchivioDispo(conn()).elimina(u"2600307"_s, caricati, g.flag());
    EXPECT_TRUE(e.eliminata) << e.errore.toStdString();
    EXPECT_FALSE(e.occupata);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 0);
}

// What hangs on the order, read before the question is put: a read cut
// short at a row it cannot compute is no shorter list. Refused with the
// read's failure, nothing deleted; the list shown is never a part of it.
TEST_P(EliminaDispoTest, DeletionWhoseLinkedRowsAreReadOnlyInPartDeletesNothing)
{
    struct Caso {
        const char *nome;
        const char *tabella, *colonna, *condizione;
        bool testo;
    };
    const Caso casi[] = {
        {"pieces", "KQ02_PEZZE", "KQ02_COD_PROG", "KQ02_COD_PROG = 5", false},
        {"packing lists", "KQ04_PACKINGLIST", "KQ04_NUM_PACKL_KQ02", "KQ04_NUM_PACKL_KQ02 = 72", false},
        {"origin pieces in inspection", "KQ21_PEZZEORIGINE", "KQ21_NUMPEZCLI_KQ02", "KQ21_NUMPEZCLI_KQ02 = '000126'",
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ04_PACKINGLIST"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ21_PEZZEORIGINE"_s, {}, conn()));
        scheda(u"2600308"_s, {{u"KQ01_STATO"_s, u"A"_s}});
        for (int prog : {1, 5})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600308"_s},
                                     {u"KQ02_COD_PROG"_s, Amount(prog)},
                                     {u"KQ02_NUM_PEZZA"_s, Amount(100 + prog)},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, Amount(70 + prog)}});
        for (int id : {71, 72})
            scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(id)}, {u"KQ04_DISPOSIZ"_s, u"2600308"_s}});
        for (const QString &pezza : {u"000123"_s, u"000126"_s})
            scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600308"_s},
                                            {u"KQ21_NUMPEZCLI_KQ02"_s, pezza},
                                            {u"KQ21_ZERIRAD"_s, u"3"_s}});
        GestTarno g(conn());
        carica(g, u"2600308"_s);
        prompt.answer(Answer::Yes);
        {
            const test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                          QString::fromLatin1(c.condizione), c.testo);
            g.elimina();
        }
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura di quanto è collegato alla disposizione "
                                                    "2600308: nulla è stato eliminato."_s))
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600308'"_s), 1);
        EXPECT_EQ(righeLog(u"2600308"_s, u"elimina"_s), 0);
        EXPECT_EQ(g.campo(0), u"2600308"_s);
    }
}

// What hangs on the order is checked inside the deletion: packing lists
// that cannot be read are no packing lists that are not there.
TEST_P(EliminaDispoTest, DeletionWhosePackingListsCannotBeReadDeletesNothing)
{
    scheda(u"2600305"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    GestTarno g(conn());
    carica(g, u"2600305"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO ASSENTE"_s, {}, conn()));
    prompt.answer(Answer::Yes);
    g.elimina();
    // The deletion's own check, past the form's look-up before the question.
    std::array<QString, NumeroCampiDispo> caricati{};
    for (int n = 0; n < NumeroCampiDispo; ++n)
        caricati[size_t(n)] = g.campo(n);
    const ArchivioDispo::EsitoElimina e = ArchivioDispo(conn()).elimina(u"2600305"_s, caricati, g.flag());
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE ASSENTE RENAME TO KQ04_PACKINGLIST"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Errore nella lettura di quanto è collegato alla disposizione 2600305: nulla è stato eliminato."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_FALSE(e.eliminata);
    EXPECT_FALSE(e.cambiata);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600305'"_s), 1);
    EXPECT_EQ(righeLog(u"2600305"_s, u"elimina"_s), 0);
    EXPECT_EQ(g.campo(0), u"2600305"_s);
}

TEST_P(EliminaDispoTest, DeletionTakesTheOriginPiecesAndTestRowWithIt)
{
    scheda(u"2600301"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2600302"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600301"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600302"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    // One stored with the blank after the number an importer leaves is the
    // order's too: left behind, it would pass to the next order of that number.
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600301 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"2"_s}});
    // So is its test-result row.
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2600301 "_s}, {u"KQ17_COLORE1"_s, u"ROSSO"_s}});
    GestTarno g(conn());
    carica(g, u"2600301"_s);
    prompt.answer(Answer::No); // not confirmed: nothing goes
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 2);
    carica(g, u"2600301"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE WHERE KQ17_COD_NUM_KQ01 LIKE '2600301%'"_s), 0);
    EXPECT_EQ(righeLog(u"2600301"_s, u"elimina"_s), 1);
    EXPECT_FALSE(g.modifica());
    EXPECT_EQ(g.campo(0), u""_s);
}

// An order an importer stored with a blank after its number goes with its
// origin pieces: none of them is deleted while the order stays.
TEST_P(EliminaDispoTest, AnOrderStoredWithABlankAfterItsNumberIsDeletedWhole)
{
    scheda(u"2600306 "_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600306 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    GestTarno g(conn());
    carica(g, u"2600306"_s);
    ASSERT_TRUE(g.modifica());
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 0);
    // Logged under the number as the order stored it.
    EXPECT_EQ(righeLog(u"2600306 "_s, u"elimina"_s), 1);
    EXPECT_FALSE(g.modifica());
}

// Of an order kept under both spellings of its number (typed "2600307" and
// an importer's "2600307 ", two work orders), the one deleted takes its own
// origin pieces and test results only: the other's stay with it.
TEST_P(EliminaDispoTest, DeletingOneOfAnOrderKeptUnderBothSpellingsLeavesTheOthersRows)
{
    scheda(u"2600307"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2600307 "_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600307"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600307 "_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"2"_s}});
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2600307"_s}, {u"KQ17_COLORE1"_s, u"ROSSO"_s}});
    scrivi(u"KQ17_TABPROVE"_s, {{u"KQ17_COD_NUM_KQ01"_s, u"2600307 "_s}, {u"KQ17_COLORE1"_s, u"BLU"_s}});
    GestTarno g(conn());
    carica(g, u"2600307"_s);
    ASSERT_TRUE(g.modifica());
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600307 '"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600307'"_s), 0);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ21_NUMPEZCLI_KQ02 FROM KQ21_PEZZEORIGINE"_s)) << q.lastError().toStdString();
    QStringList origini;
    while (q.next())
        origini << NullInTesto(q.value(0));
    EXPECT_EQ(origini, QStringList{u"2"_s});
    ASSERT_TRUE(q.exec(u"SELECT KQ17_COLORE1 FROM KQ17_TABPROVE"_s)) << q.lastError().toStdString();
    QStringList prove;
    while (q.next())
        prove << NullInTesto(q.value(0));
    EXPECT_EQ(prove, QStringList{u"BLU"_s});
}

// Of an order kept under both spellings of its number (typed and an
// importer's with the blank, two work orders), what hangs on one stops the
// deletion of that one only: the other, with nothing of its own, goes.
TEST_P(EliminaDispoTest, WhatHangsOnTheOtherSpellingsOrderDoesNotStopItsDeletion)
{
    const struct {
        const char *caso;
        std::function<void(const QString &, int)> appendi; // the number as stored, a list number of its own
        bool sullaCancellata;                              // it hangs on the order deleted, not on its twin
        bool conSpazio;                                    // the order deleted is the one with the blank
        const char *elenco;                                // what the refusal names
    } casi[] = {
        {"a piece of the twin",
         [this](const QString &n, int) {
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(3)}});
         },
         false, true, nullptr},
        {"a piece of the twin with the blank",
         [this](const QString &n, int) {
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(3)}});
         },
         false, false, nullptr},
        {"a packing list of the twin",
         [this](const QString &n, int pl) {
             scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(pl)}, {u"KQ04_DISPOSIZ"_s, n}});
         },
         false, true, nullptr},
        {"an origin piece of the twin a station holds",
         [this](const QString &n, int) {
             scrivi(
                 u"KQ21_PEZZEORIGINE"_s,
                 {{u"KQ21_DISPNUM_KQ01"_s, n}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"000200"_s}, {u"KQ21_ZERIRAD"_s, u"3"_s}});
         },
         false, true, nullptr},
        {"a piece of its own",
         [this](const QString &n, int) {
             scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, n}, {u"KQ02_COD_PROG"_s, Amount(3)}});
         },
         true, true, "Pezze: 3"},
        {"a packing list of its own",
         [this](const QString &n, int pl) {
             scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(pl)}, {u"KQ04_DISPOSIZ"_s, n}});
         },
         true, false, nullptr},
    };
    int n = 2600330;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        const QString numero = QString::number(n++);
        const QString conSpazio = numero + u' ';
        scheda(numero, {{u"KQ01_STATO"_s, u"A"_s}});
        scheda(conSpazio, {{u"KQ01_STATO"_s, u"A"_s}});
        const QString cancellata = c.conSpazio ? conSpazio : numero;
        const QString gemella = c.conSpazio ? numero : conSpazio;
        c.appendi(c.sullaCancellata ? cancellata : gemella, n);
        GestTarno g(conn());
        g.apri();
        dialoghi.scegli(cancellata);
        g.cerca(false);
        ASSERT_TRUE(g.modifica());
        prompt.answer(Answer::Yes);
        g.elimina();
        const bool rifiutata = c.sullaCancellata;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {cancellata}),
                  rifiutata ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {gemella}), 1);
        if (rifiutata) {
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile eliminare la disposizione "_s + numero))
                << prompt.lastMessage().toStdString();
        }
        if (c.elenco) {
            EXPECT_TRUE(prompt.lastMessage().endsWith(QString::fromLatin1(c.elenco)))
                << prompt.lastMessage().toStdString();
        }
    }
}

// The deletion takes the order the form shows, never one whose number only
// stands typed in the number field.
TEST_P(EliminaDispoTest, ANumberTypedButNotLoadedIsNotDeleted)
{
    scheda(u"2600303"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2600304"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2600304"_s}, {u"KQ21_NUMPEZCLI_KQ02"_s, u"1"_s}});
    const struct {
        const char16_t *caricata; // empty: nothing loaded, the number only typed
    } casi[] = {{u""}, {u"2600303"}};
    for (const auto &c : casi) {
        GestTarno g(conn());
        const QString caricata = QString::fromUtf16(c.caricata);
        if (caricata.isEmpty())
            g.apri();
        else
            carica(g, caricata);
        g.setCampo(0, u"2600304"_s);
        prompt.answer(Answer::Yes);
        g.elimina();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 2) << caricata.toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE"_s), 1) << caricata.toStdString();
        EXPECT_EQ(righeLog(u"2600304"_s, u"elimina"_s), 0) << caricata.toStdString();
        EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2600304 non è stata caricata: nulla è stato eliminato."_s)
            << caricata.toStdString();
    }
}

// Another workstation saves the order after this form loaded it, before
// the question (a workplace that stores nothing first) or while it is on
// screen: the deletion is checked inside its transaction against the
// last-save time loaded, deletes nothing and says what the other changed.
// The print mark this form set moved the time too, and is its own.
TEST_P(EliminaDispoTest, AnOrderSavedElsewhereSinceTheLoadIsNotDeleted)
{
    const QDateTime caricato(QDate(2026, 3, 2), QTime(9, 30, 0));
    auto modifica = [this] {
        GestTarno h(conn());
        h.apri();
        h.setCampo(0, u"2600320"_s);
        h.cercaCodice();
        h.setCampo(5, u"SETA"_s);
        ASSERT_EQ(h.registra(), Esito::Salvata);
    };
    auto ricrea = [this] {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s)
                        .insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600320"_s}, {u"KQ01_CLIENTE"_s, u"99"_s}})
                        .ok);
    };
    auto stampata = [this](GestTarno &g) {
        prompt.answer(Answer::Yes); // "Considero la disposizione stampata?"
        g.SD();
    };
    const struct {
        const char *nome;
        const char *salva;                      // zerirad.ini [Varie] Salva
        bool durante;                           // while the question is on screen, else before the command
        std::function<void()> altra;
        const char16_t *detto;                  // nullptr: deleted
        const char16_t *cliente;                // the customer of the order that stays
        std::function<void(GestTarno &)> qui = {}; // done on this form before the command
    } casi[] = {
        {"saved while the question is open", "", true, modifica,
         u"La disposizione 2600320 è stata modificata da un'altra postazione dopo che è stata caricata qui: nulla è "
         u"stato eliminato.\nArticolo: era \"RASO\", ora \"SETA\"\nRicaricare la disposizione prima di eliminarla.",
         u"12"},
        {"saved before, nothing stored first", "NO", false, modifica,
         u"La disposizione 2600320 è stata modificata da un'altra postazione dopo che è stata caricata qui: nulla è "
         u"stato eliminato.\nArticolo: era \"RASO\", ora \"SETA\"\nRicaricare la disposizione prima di eliminarla.",
         u"12"},
        {"deleted and made again at its number", "NO", true, ricrea,
         u"La disposizione 2600320 è stata eliminata e creata di nuovo da un'altra postazione dopo che è stata "
         u"caricata qui: nulla è stato eliminato.\nRicaricare la disposizione prima di eliminarla.",
         u"99"},
        {"deleted while the question is open", "NO", true,
         [this] { ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn())); },
         u"La disposizione 2600320 è stata eliminata da un'altra postazione dopo che è stata caricata qui: nulla è "
         u"stato eliminato.",
         u"<no row>"},
        {"marked printed here", "NO", false, [] {}, nullptr, nullptr, stampata},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        zerirad(QByteArray("[Varie]\r\nSalva=") + c.salva + "\r\n");
        scheda(u"2600320"_s, {{u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"12"_s},
                              {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                              {u"KQ01_PEZZETOT"_s, Amount(0)},
                              {u"KQ01_PEZZECON"_s, Amount(0)},
                              {u"KQ01_MT_FATTUR"_s, Amount(0)},
                              {u"KQ01_SALVA"_s, caricato}});
        GestTarno g(conn());
        carica(g, u"2600320"_s);
        ASSERT_TRUE(g.modifica());
        if (c.qui)
            c.qui(g);
        if (c.durante)
            prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
                if (s.text == u"Confermi eliminazione?"_s)
                    altraPostazione(c.altra);
            };
        else
            altraPostazione(c.altra);
        prompt.answer(Answer::Yes);
        g.elimina();
        prompt.whileShown = nullptr;
        if (!c.detto) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0) << prompt.lastMessage().toStdString();
            EXPECT_EQ(righeLog(u"2600320"_s, u"elimina"_s), 1);
            continue;
        }
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf16(c.detto));
        EXPECT_EQ(testo(u"2600320"_s, u"KQ01_CLIENTE"_s), QString::fromUtf16(c.cliente));
        EXPECT_EQ(righeLog(u"2600320"_s, u"elimina"_s), 0);
        EXPECT_EQ(g.campo(0), u"2600320"_s);
    }
}

TEST_P(EliminaDispoTest, DeleteRightAfterNewRemovesTheStoredNewOrder)
{
    const QString numero = test::WorkordersDbTest::yy() + u"00001"_s;
    GestTarno g(conn());
    g.apri();
    g.nuovo();
    ASSERT_EQ(g.campo(0), numero);
    ASSERT_EQ(testo(numero, u"KQ01_STATO"_s), u"A"_s);
    prompt.answer(Answer::Yes);
    g.elimina();
    EXPECT_EQ(prompt.lastMessage(), u"Confermi eliminazione?"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ17_TABPROVE"_s), 0);
    EXPECT_EQ(righeLog(numero, u"elimina"_s), 1);
}

TZ_INSTANTIATE_DB_TEST(EliminaDispoTest);

} // namespace
} // namespace tz
