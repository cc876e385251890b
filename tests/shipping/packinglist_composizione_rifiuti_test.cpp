// Packing lists on both engines: the lists composing refuses, writing
// nothing: what another workplace changed while a list was composed (a
// piece taken, saved or regraded, a work order or its note saved during the
// questions), an id that names two pieces, another customer's work order.
#include "packinglisttest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PackingListComposizioneRifiuti : public PackingListComposizioneTest {};

TEST_P(PackingListComposizioneRifiuti, APieceTakenMeanwhileIsNamedAndNothingIsWritten)
{
    const int64_t altra = lista(kPlAnno, u"100"_s);
    RichiestaComposizione r = richiesta(tutte().mid(0, 3), {u"2600001"_s});
    r.tipoStampa = 2; // asks the supplier metres: another office works meanwhile
    prompt.typeIn(u"12.5"_s);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.kind == u"input"_s)
            Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_PROG = 2 AND "
                               "KQ02_COD_NUMERO_KQ01 = '2600001'"_s,
                               {idPL(altra)});
    };
    const EsitoComposizione e = componiPackingList(conn(), r);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"2 della disposizione 2600001"_s)) << e.errore.toStdString();
    EXPECT_EQ(linkPezza(u"2600001"_s, 1), u"0"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 2);
}

// The work order of a number kept under both spellings ("2600001 "
// beside "2600001", two work orders) whose pieces the list takes is checked
// again in the transaction as the other is: given to another customer or
// deleted while the supplier metres were asked, it refuses the list.
TEST_P(PackingListComposizioneRifiuti, TheOtherSpellingsWorkOrderChangedDuringTheQuestionsRefusesTheList)
{
    for (int p : {4, 5})
        pezza(u"2600001 "_s, p, {{u"KQ02_NUM_PEZZA"_s, 5000 + p}});
    const struct {
        const char *nome;
        QString altraPostazione;
        QString messaggio; // empty: the list is made
    } casi[] = {
        {"nothing changed", QString(), QString()},
        {"given to another customer",
         u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '200' WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s,
         u"La disposizione 2600001 è ora del cliente 200, non del cliente 100: un'altra postazione l'ha cambiata dopo "
         "la lettura delle disposizioni. Packing list non creato: ripetere la selezione delle disposizioni con "
         "\"Avanti (Nuovo) -->\"."_s},
        {"deleted", u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s,
         u"La disposizione 2600001 non è più in archivio: un'altra postazione l'ha eliminata o rinumerata dopo la "
         "lettura delle disposizioni. Packing list non creato."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s);
        scheda(u"2600001 "_s, u"C"_s);
        RichiestaComposizione r = richiesta(
            {{u"2600001"_s, u"4"_s, u"1"_s, true, u"2600001 "_s}, {u"2600001"_s, u"5"_s, u"1"_s, true, u"2600001 "_s}},
            {u"2600001"_s});
        r.tipoStampa = 2; // asks the supplier metres: another office works meanwhile
        prompt.typeIn(u"12"_s);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"input"_s && !c.altraPostazione.isEmpty())
                Query(conn()).exec(c.altraPostazione);
        };
        const EsitoComposizione e = componiPackingList(conn(), r);
        prompt.whileShown = nullptr;
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_NE(linkPezza(u"2600001 "_s, 4), u"0"_s);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.messaggio);
        EXPECT_EQ(linkPezza(u"2600001 "_s, 4), u"0"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    }
}

// Pieces are found by work order and the id the list shows. Under the
// global number two pieces of one work order may show the same id (none
// given yet, or the same one twice): the ticked row cannot tell which it
// is, so the list is refused, naming it, and no piece is linked.
TEST_P(PackingListComposizioneRifiuti, AnIdThatNamesTwoPiecesOfTheWorkOrderRefusesTheList)
{
    struct Caso {
        const char *nome;
        DbValue numero1, numero2;
        QString id;
    } casi[] = {
        {"no global number on either", DbValue(), DbValue(), u""_s},
        {"the same global number twice", Amount(777), Amount(777), u"777"_s},
    };
    for (const Caso &c : casi) {
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                           "KQ02_COD_PROG = 1"_s,
                           {c.numero1});
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                           "KQ02_COD_PROG = 2"_s,
                           {c.numero2});
        prompt.shown.clear();
        RichiestaComposizione r = richiesta({{u"2600001"_s, c.id, u"1"_s, true}, {u"2600001"_s, c.id, u"2"_s, false}},
                                            {u"2600001"_s});
        r.idPezzaGenerale = true;
        const EsitoComposizione e = componiPackingList(conn(), r);
        EXPECT_FALSE(e.ok) << c.nome;
        EXPECT_TRUE(e.errore.contains(u"della disposizione 2600001"_s)) << c.nome << " " << e.errore.toStdString();
        EXPECT_EQ(linkPezza(u"2600001"_s, 1), u"0"_s) << c.nome;
        EXPECT_EQ(linkPezza(u"2600001"_s, 2), u"0"_s) << c.nome;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1) << c.nome;
        EXPECT_FALSE(messaggi().contains(u"PackingList creato \r"_s)) << c.nome;
    }
}

// A definitive list of print type 0 asks the notes of its work order after
// reading the ticked pieces; what another workplace saves on one of them
// meanwhile refuses the list, naming the piece and what changed, and nothing
// is written. A piece left as read is linked with the metres read.
TEST_P(PackingListComposizioneRifiuti, APieceSavedDuringTheQuestionsRefusesTheList)
{
    struct Caso {
        const char *nome;
        QString altraPostazione; // statement run while the notes box is open; empty: none
        QString messaggio;       // contained in the refusal; empty: the list is made
    };
    const QList<Caso> casi = {
        {"metres saved by a station",
         u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 150 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s,
         u"La pezza 3 della disposizione 2600001 è stata salvata da un'altra postazione dopo la lettura delle pezze: "
         "packing list non creato, rifare la composizione. L'altra postazione ha cambiato:\nMetri: qui \"10\", "
         "registrato \"150\""_s},
        {"a defect added in the office",
         u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
         "VALUES ('2600001', 2, 'BUCO')"_s,
         u"La pezza 2 della disposizione 2600001 è stata salvata da un'altra postazione dopo la lettura delle pezze: "
         "packing list non creato, rifare la composizione. L'altra postazione ha cambiato i difetti della pezza."_s},
        {"nothing changed", QString(), QString()},
        // Last: the piece keeps its new number.
        {"renumbered by another office",
         u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 99999 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 3"_s,
         u"La pezza 3 della disposizione 2600001 non è più in archivio: un'altra postazione l'ha spostata, rinumerata "
         "o eliminata. Packing list non creato."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0, KQ02_MT_LORDI = 10"_s);
        Query(conn()).exec(
            u"UPDATE KQ01_SCHEDE SET KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0, KQ01_STATO = 'C', KQ01_NOTE = NULL"_s);
        const int liste = conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s);
        RichiestaComposizione r = richiesta(tutte().mid(0, 3), {u"2600001"_s});
        r.tipoStampa = 0;
        prompt.shown.clear();
        prompt.typeIn(u"nota"_s);  // the work order's note
        prompt.typeIn(u"30"_s);    // supplier metres
        bool fatto = false;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"input"_s && !fatto && !c.altraPostazione.isEmpty()) {
                fatto = true;
                Query q(conn());
                ASSERT_TRUE(q.exec(c.altraPostazione)) << q.lastError().toStdString();
            }
        };
        const EsitoComposizione e = componiPackingList(conn(), r);
        prompt.whileShown = nullptr;
        if (c.messaggio.isEmpty()) {
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(testo(u"SELECT KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"30"_s);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(e.liste[0].id)}), 3);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.messaggio);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), liste);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
        EXPECT_EQ(testo(u"SELECT KQ01_MT_FATTUR FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"0"_s);
        EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), QString());
    }
}

// One list per grade takes each piece's grade from the row the wizard
// listed: a piece another workplace regraded since would go on the list of
// a grade it no longer has, so the lists are refused, naming the piece and
// both grades, and nothing is written. Where the grade decides no list, the
// lists are made.
TEST_P(PackingListComposizioneRifiuti, APieceRegradedSinceItWasListedRefusesTheListsPerGrade)
{
    struct Caso {
        const char *nome;
        Raggruppamento profilo;
        DbValue sceltaOra; // the grade stored meanwhile for piece 2 of 2600001 (listed as "2")
        QString messaggio; // empty: the lists are made
    } casi[] = {
        {"per grade, now grade 1", Raggruppamento::PerScelta, 1,
         u"La pezza 2 della disposizione 2600001 ha ora la scelta \"1\", non \"2\": un'altra postazione l'ha cambiata "
         "dopo l'elenco delle pezze. Packing list non creato: ripetere la selezione con \"Avanti (Nuovo) -->\"."_s},
        {"per grade, now without a grade", Raggruppamento::PerScelta, DbValue(),
         u"La pezza 2 della disposizione 2600001 ha ora la scelta \"\", non \"2\": un'altra postazione l'ha cambiata "
         "dopo l'elenco delle pezze. Packing list non creato: ripetere la selezione con \"Avanti (Nuovo) -->\"."_s},
        {"per grade, unchanged", Raggruppamento::PerScelta, 2, QString()},
        {"per work order, now grade 1", Raggruppamento::PerDispo, 1, QString()},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"_s);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                           "KQ02_COD_PROG = 2"_s,
                           {c.sceltaOra});
        prompt.shown.clear();
        RichiestaComposizione r = richiesta(tutte(), {u"2600001"_s, u"2600002"_s});
        r.profilo = c.profilo;
        const EsitoComposizione e = componiPackingList(conn(), r);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(linkPezza(u"2600001"_s, 2), QString::number(e.liste.value(c.profilo == Raggruppamento::PerScelta
                                                                                     ? 1 : 0).id));
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.messaggio);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
        EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"0"_s);
        EXPECT_EQ(statoDispo(u"2600001"_s), u"C"_s);
    }
}

// The list goes to the customer in the field: a customer typed there after
// the work orders were chosen would receive another customer's pieces, so
// the list is refused and nothing is written.
TEST_P(PackingListComposizioneRifiuti, AListTakesOnlyTheCustomersOwnWorkOrders)
{
    scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 200}, {u"KQ12_Lingua"_s, u"0"_s}});
    struct Caso {
        const char *nome;
        QString cliente;
        QString rifiuto; // empty: the list is made
        DbValue clienteDispo = u"100"_s;
    } casi[] = {
        {"another customer typed", u"200"_s,
         u"La disposizione 2600002 è del cliente 100, non del cliente 200: packing list non creato. Ripetere la "
         "selezione delle disposizioni con \"Avanti (Nuovo) -->\"."_s},
        {"the customer's code with blanks", u" 100 "_s, {}},
        {"a work order without a customer", u"200"_s, {}, DbValue()},
        // An importer may keep the code with a zero before it: the wizard
        // offers the work order as the customer's, and it is.
        {"the work order's customer stored with a leading zero", u"100"_s, {}, u"0100"_s},
        {"the customer's code typed with a leading zero", u"0100"_s, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_PEZZECON = 0, KQ01_CLIENTE = ?"_s,
                           {c.clienteDispo});
        prompt.shown.clear();
        RichiestaComposizione r = richiesta(tutte().mid(3, 2), {u"2600002"_s});
        r.cliente = c.cliente;
        const EsitoComposizione e = componiPackingList(conn(), r);
        EXPECT_EQ(e.ok, c.rifiuto.isEmpty());
        if (!c.rifiuto.isEmpty()) {
            EXPECT_EQ(messaggi(), QStringList{c.rifiuto});
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
            EXPECT_EQ(statoDispo(u"2600002"_s), u"C"_s);
        } else {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 2);
        }
    }
}

// The customer of a work order is checked when its pieces are read, before
// the supplier metres are asked; another workplace that gives the work
// order to another customer, or deletes it, while the box is open would
// have it take this customer's list and delivered totals all the same; one
// that changes the delivered metres the box proposed leaves the metres
// typed answering another figure. So the list is refused, saying what
// changed, and nothing is written.
TEST_P(PackingListComposizioneRifiuti, AWorkOrderChangedDuringTheQuestionsRefusesTheList)
{
    struct Caso {
        const char *nome;
        QString altraPostazione; // run while the supplier-metres box is open; empty: none
        QString rifiuto;         // empty: the list is made
    };
    const QList<Caso> casi = {
        {"nothing changed", QString(), QString()},
        {"the customer's code stored with a blank after it",
         u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '100 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s, QString()},
        {"given to another customer",
         u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '200' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"La disposizione 2600001 è ora del cliente 200, non del cliente 100: un'altra postazione l'ha cambiata "
         "dopo la lettura delle disposizioni. Packing list non creato: ripetere la selezione delle disposizioni con "
         "\"Avanti (Nuovo) -->\"."_s},
        {"deleted",
         u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"La disposizione 2600001 non è più in archivio: un'altra postazione l'ha eliminata o rinumerata dopo la "
         "lettura delle disposizioni. Packing list non creato."_s},
        // The box proposed the delivered metres as read: the supplier metres
        // were typed against them, and another list that delivered some of
        // the work order meanwhile makes the figure another.
        {"its delivered metres saved by another list",
         u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = 45 WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"I metri consegnati della disposizione 2600001 sono stati cambiati da un'altra postazione mentre si "
         "rispondeva: ora 45, prima 0. Packing list non creato; i metri fornitore scritti qui erano 30."_s},
        {"its delivered metres emptied",
         u"UPDATE KQ01_SCHEDE SET KQ01_MT_FATTUR = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"I metri consegnati della disposizione 2600001 sono stati cambiati da un'altra postazione mentre si "
         "rispondeva: ora nessuno, prima 0. Packing list non creato; i metri fornitore scritti qui erano 30."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s);
        scheda(u"2600001"_s, u"C"_s, {{u"KQ01_BOLLAN"_s, u"55"_s}, {u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
        prompt.shown.clear();
        RichiestaComposizione r = richiesta(tutte().mid(0, 3), {u"2600001"_s});
        r.tipoStampa = 2; // "Demo 2": the supplier metres are asked
        prompt.typeIn(u"30"_s);
        bool fatto = false;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"input"_s && !fatto && !c.altraPostazione.isEmpty()) {
                fatto = true;
                Query q(conn());
                ASSERT_TRUE(q.exec(c.altraPostazione)) << q.lastError().toStdString();
            }
        };
        const EsitoComposizione e = componiPackingList(conn(), r);
        prompt.whileShown = nullptr;
        if (c.rifiuto.isEmpty()) {
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(e.liste[0].id)}), 3);
            EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"3"_s);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.rifiuto);
        EXPECT_EQ(prompt.lastMessage(), c.rifiuto);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_PEZZECON > 0 OR KQ01_STATO = 'S'"_s), 0);
    }
}

// The note typed for a work order (print type 0) replaces the note read
// before its box opened: one the work-order form saved meanwhile would be
// written over unseen. So the list is refused, naming both notes and what
// was typed, and nothing is written; a change to another column of the work
// order leaves the note to be written.
TEST_P(PackingListComposizioneRifiuti, AWorkOrderNoteSavedDuringItsBoxRefusesTheList)
{
    struct Caso {
        const char *nome;
        QString altraPostazione; // run while the note box is open; empty: none
        QString nota;            // the note stored afterwards
        QString rifiuto;         // empty: the list is made
    };
    const QList<Caso> casi = {
        {"nothing changed", QString(), u"nuova"_s, QString()},
        {"another column saved", u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'ZZ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         u"nuova"_s, QString()},
        {"the note saved by the work-order form",
         u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'altra' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s, u"altra"_s,
         u"La nota della disposizione 2600001 è stata salvata da un'altra postazione mentre si rispondeva: ora "
         "\"altra\", prima \"vecchia\". Packing list non creato; la nota scritta qui era \"nuova\"."_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '7'"_s);
        Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_NOTE = 'vecchia', KQ01_PEZZECON = 0"_s);
        prompt.shown.clear();
        RichiestaComposizione r = richiesta(tutte().mid(0, 3), {u"2600001"_s});
        r.tipoStampa = 0;
        prompt.typeIn(u"1"_s);     // supplier metres
        prompt.typeIn(u"nuova"_s); // the work order's note
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.kind == u"input"_s && s.text.contains(u"note della"_s) && !c.altraPostazione.isEmpty()) {
                Query q(conn());
                ASSERT_TRUE(q.exec(c.altraPostazione)) << q.lastError().toStdString();
            }
        };
        const EsitoComposizione e = componiPackingList(conn(), r);
        prompt.whileShown = nullptr;
        EXPECT_EQ(testo(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), c.nota);
        if (c.rifiuto.isEmpty()) {
            ASSERT_TRUE(e.ok) << e.errore.toStdString();
            EXPECT_EQ(testo(u"SELECT KQ01_PEZZECON FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s), u"3"_s);
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.rifiuto);
        EXPECT_EQ(prompt.lastMessage(), c.rifiuto);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_PEZZECON > 0 OR KQ01_STATO = 'S'"_s), 0);
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListComposizioneRifiuti);

} // namespace
} // namespace tz::test
