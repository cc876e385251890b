// Packing-list deletion on both engines: the refusals, the pieces freed and
// logged, the work orders opened for delivery again, the portal copies, and
// what another workstation does while the questions are open.
#include "packinglisttest.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PackingListEliminazione : public PackingListTest {};

TEST_P(PackingListEliminazione, Deletion)
{
    struct Caso {
        const char *nome;
        QList<Answer> risposte;
        QString numero;
        QString bolla;
        bool fatturata;
        bool potere;
        bool eliminata;
        QString messaggio; // after the two questions
        bool senzaPezze = false;
        bool fatturataSenzaNumero = false; // the invoiced piece has no global number
        QString statoEvasa = u"S"_s;       // the dispatched work order's letter as stored
        QString numeroSalvato = u"37"_s;   // the list's number as stored
    } casi[] = {
        {"No to the first question", {Answer::No}, u"37"_s, u"0"_s, false, false, false, {}},
        {"No to the second question", {Answer::Yes, Answer::No}, u"37"_s, u"0"_s, false, false, false, {}},
        {"no such list", {}, u"38"_s, u"0"_s, false, false, false, {}},
        {"on a delivery note", {}, u"37"_s, u"120"_s, false, false, false,
         u"Non è possibile eliminare il PL perché è già stato inserito in una bolla"_s},
        {"on delivery note 57 kept as 057", {}, u"37"_s, u"057"_s, false, false, false,
         u"Non è possibile eliminare il PL perché è già stato inserito in una bolla"_s},
        // As the delivery notes read it: a note number of 0 however written
        // names no note, and a new one may take the list.
        {"a note number of 0 written 00", {}, u"37"_s, u"00"_s, false, false, true, {}},
        {"invoiced piece", {}, u"37"_s, u"0"_s, true, false, false,
         u"Non è possibile eliminare il PL perché alcune pezze sono già state fatturate"_s},
        {"invoiced piece, Potere", {}, u"37"_s, u"0"_s, true, true, true, {}},
        {"plain", {}, u"37"_s, u""_s, false, false, true, {}},
        {"no pieces: the list and its copies go, one log row", {}, u"37"_s, u"0"_s, false, false, true, {}, true},
        {"invoiced piece without a global number", {}, u"37"_s, u"0"_s, true, false, false,
         u"Non è possibile eliminare il PL perché alcune pezze sono già state fatturate"_s, false, true},
        // Dispatched as the queries read it, the letter in lower case.
        {"dispatched in lower case", {}, u"37"_s, u""_s, false, false, true, {}, false, false, u"s"_s},
        // An importer leaves a blank after the number: the list typed.
        {"stored with a blank after its number", {}, u"37"_s, u""_s, false, false, true, {}, false, false, u"S"_s,
         u"37 "_s},
    };
    const QString portale = m_folder->path() + u"/portale/"_s;
    QDir().mkpath(portale);
    for (const Caso &c : casi) {
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        Query(conn()).exec(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
        scheda(u"2600001"_s, c.statoEvasa);
        scheda(u"2600002"_s, u"F"_s);
        const int64_t id = lista(kPlAnno, c.numeroSalvato, {{u"KQ04_N_BOLLA"_s, c.bolla}});
        for (int p = 1; p <= 3 && !c.senzaPezze; ++p)
            pezza(u"2600001"_s, p, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}, {u"KQ02_FATNUM"_s, p == 1 && c.fatturata ? 5 : 0}});
        if (!c.senzaPezze)
            pezza(u"2600002"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
        if (c.fatturataSenzaNumero)
            Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_FATNUM > 0"_s);
        for (const QString &f : {u"%1-000037.pdf"_s, u"%1-000037C.pdf"_s}) {
            QFile file(portale + f.arg(kPlAnno));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        RichiestaEliminazione r{kPlAnno, u" "_s + c.numero + u" "_s, c.potere, portale, u"tester"_s};
        EXPECT_EQ(eliminaPackingList(conn(), r), c.eliminata) << c.nome;
        const QStringList m = messaggi().mid(2);
        EXPECT_EQ(m, c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.nome;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), c.eliminata ? 0 : 1) << c.nome;
        EXPECT_EQ(QFile::exists(portale + u"%1-000037C.pdf"_s.arg(kPlAnno)), !c.eliminata) << c.nome;
        EXPECT_EQ(QFile::exists(portale + u"%1-000037.pdf"_s.arg(kPlAnno)), !c.eliminata) << c.nome;
        if (c.eliminata) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), 0) << c.nome;
            // Dispatched becomes inspected again; invoiced stays invoiced.
            EXPECT_EQ(statoDispo(u"2600001"_s), c.senzaPezze ? c.statoEvasa : u"C"_s) << c.nome;
            EXPECT_EQ(statoDispo(u"2600002"_s), u"F"_s) << c.nome;
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'PL' AND KQ30_PEZZA = '37' AND "
                            "KQ30_DETTAGLI = ? AND KQ30_CHI = 'tester'"_s,
                            {QString::number(id) + u" - ELIMINATO"_s}),
                      1);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'TOLTA PL' AND KQ30_DETTAGLI = ?"_s,
                            {u"37 - "_s + QString::number(id) + u" - ELIMINATO"_s}),
                      c.senzaPezze ? 0 : 4);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI"_s), c.senzaPezze ? 1 : 5) << c.nome;
            if (c.senzaPezze)
                continue;
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_PEZZA = '1001'"_s), 1);
            EXPECT_EQ(testo(u"SELECT KQ02_FATNUM FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1 AND KQ02_COD_NUMERO_KQ01 = '2600001'"_s),
                      c.fatturata ? u"5"_s : u"0"_s);
        } else {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI"_s), 0) << c.nome;
            EXPECT_EQ(statoDispo(u"2600001"_s), c.statoEvasa) << c.nome;
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(id)}), 4) << c.nome;
        }
    }
}

// A dispatched work order an importer stored with a blank after its number,
// its pieces without it: deleting their list opens it for delivery again.
// A number kept under both spellings is two work orders: only the one whose
// pieces the list held is opened, the other keeps its pieces' lists and
// its state.
TEST_P(PackingListEliminazione, DeletionReopensAnOrderStoredWithABlank)
{
    const struct {
        const char *nome;
        QStringList schede;     // dispatched work orders, as stored
        QStringList sullaLista; // the work orders of the list's pieces, as the pieces store them
        QStringList riaperte;   // the work orders in state "C" after the deletion
    } casi[] = {
        {"the order with the blank, its pieces without", {u"2600001 "_s}, {u"2600001"_s}, {u"2600001 "_s}},
        {"both spellings, a piece of the one without", {u"2600001"_s, u"2600001 "_s}, {u"2600001"_s},
         {u"2600001"_s}},
        {"both spellings, a piece of the one with", {u"2600001"_s, u"2600001 "_s}, {u"2600001 "_s},
         {u"2600001 "_s}},
        {"both spellings, pieces of each", {u"2600001"_s, u"2600001 "_s}, {u"2600001"_s, u"2600001 "_s},
         {u"2600001"_s, u"2600001 "_s}},
    };
    const QString portale = m_folder->path() + u"/portale/"_s;
    QDir().mkpath(portale);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        const int64_t id = lista(kPlAnno, u"37"_s, {{u"KQ04_N_BOLLA"_s, u"0"_s}});
        const int64_t altra = lista(kPlAnno, u"38"_s, {{u"KQ04_N_BOLLA"_s, u"0"_s}});
        for (const QString &s : c.schede) {
            scheda(s, u"S"_s);
            // Each dispatched order's pieces on some list: those not on the
            // one deleted stay on the other.
            pezza(s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(c.sullaLista.contains(s) ? id : altra)}});
        }
        for (const QString &d : c.sullaLista)
            if (!c.schede.contains(d))
                pezza(d, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
        RichiestaEliminazione r{kPlAnno, u"37"_s, false, portale, u"tester"_s};
        ASSERT_TRUE(eliminaPackingList(conn(), r));
        for (const QString &s : c.schede)
            EXPECT_EQ(statoDispo(s), c.riaperte.contains(s) ? u"C"_s : u"S"_s) << '"' << s.toStdString() << '"';
    }
}

// Another workstation deletes the list, or deletes it and makes a new one
// under its number for another customer, or makes the list the number
// named none of, while the questions are open: the list the user said Yes
// to is gone (or never was), and the new one is not deleted in its place,
// nor its pieces freed.
TEST_P(PackingListEliminazione, DeletionOfAListChangedWhileTheQuestionsAreOpen)
{
    const QString portale = m_folder->path() + u"/portale/"_s;
    const struct {
        const char *nome;
        bool rifatta;
        QString messaggio;
        bool esisteva = true; // the list is there when the questions are asked
    } casi[] = {
        {"made while the questions were open", true,
         u"Il packing list 37 del %1 è stato creato da un'altra postazione mentre la domanda era aperta: non è stato "
         "eliminato."_s,
         false},
        {"deleted", false,
         u"Il packing list 37 del %1 è stato eliminato da un'altra postazione mentre la domanda era aperta."_s},
        {"deleted and made anew", true,
         u"Il packing list 37 del %1 è stato eliminato e creato di nuovo da un'altra postazione mentre la domanda era "
         "aperta: il nuovo non è stato eliminato."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        Query(conn()).exec(u"DELETE FROM KQ30_LOGOPERAZIONI"_s);
        scheda(u"2600001"_s, u"S"_s);
        const int64_t vecchia = c.esisteva ? lista(kPlAnno, u"37"_s) : 0;
        pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(vecchia)}});
        int64_t nuova = 0;
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (!s.text.startsWith(u"L'operazione non sarà reversibile"_s))
                return;
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s));
            if (c.rifatta) {
                nuova = lista(kPlAnno, u"37"_s, {{u"KQ04_DESTINATAR"_s, u"200"_s}});
                ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE "
                                               "KQ02_COD_NUMERO_KQ01 = '2600001'"_s,
                                               {idPL(nuova)}));
            }
        };
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        RichiestaEliminazione r{kPlAnno, u"37"_s, false, portale, u"tester"_s};
        EXPECT_FALSE(eliminaPackingList(conn(), r));
        prompt.whileShown = nullptr;
        EXPECT_EQ(messaggi().mid(2), QStringList{c.messaggio.arg(kPlAnno)});
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), c.rifatta ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> 0"_s), c.rifatta ? 1 : 0);
        EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI"_s), 0);
    }
}

// Another workstation moves one of the list's pieces to its own list while
// the deletion runs: that piece stays where it went, its dispatched work
// order stays dispatched, and the log names only the pieces taken off.
TEST_P(PackingListEliminazione, DeletionLeavesAPieceMovedMeanwhileWhereItWent)
{
    scheda(u"2600001"_s, u"S"_s);
    scheda(u"2600002"_s, u"S"_s);
    const int64_t id = lista(kPlAnno, u"37"_s);
    const int64_t altra = lista(kPlAnno, u"38"_s);
    pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
    pezza(u"2600002"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
    const QString portale = m_folder->path() + u"/portale/"_s;
    std::atomic<bool> spostata = false;
    std::thread postazione([&] {
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = '2600002' AND "
                    "KQ02_COD_PROG = 1"_s,
                    {idPL(altra)});
            spostata = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    while (!spostata)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    RichiestaEliminazione r{kPlAnno, u"37"_s, false, portale, u"tester"_s};
    const bool eliminata = eliminaPackingList(conn(), r);
    postazione.join();
    EXPECT_TRUE(eliminata);
    EXPECT_EQ(linkPezza(u"2600001"_s, 1), u"0"_s);
    EXPECT_EQ(linkPezza(u"2600002"_s, 1), QString::number(altra));
    EXPECT_EQ(statoDispo(u"2600001"_s), u"C"_s);
    EXPECT_EQ(statoDispo(u"2600002"_s), u"S"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'TOLTA PL'"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'TOLTA PL' AND KQ30_PEZZA = '2001'"_s), 0);
}

// Another workstation changes the dispatched work order's state while the
// deletion runs (invoices it, reopens it): the deletion waits for its row
// and leaves the state the other wrote, never a "C" over it.
TEST_P(PackingListEliminazione, DeletionLeavesAStateWrittenMeanwhileAsTheOtherWroteIt)
{
    const QString portale = m_folder->path() + u"/portale/"_s;
    for (const QString &altroStato : {u"F"_s, u"A"_s}) {
        SCOPED_TRACE(altroStato.toStdString());
        Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST"_s);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        scheda(u"2600001"_s, u"S"_s);
        const int64_t id = lista(kPlAnno, u"37"_s);
        pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
        std::atomic<bool> scritto = false;
        std::thread postazione([&] {
            {
                Transaction tx(conn());
                tx.exec(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                        {altroStato});
                scritto = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
            }
            Database::closeThreadConnections();
        });
        while (!scritto)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        RichiestaEliminazione r{kPlAnno, u"37"_s, false, portale, u"tester"_s};
        const bool eliminata = eliminaPackingList(conn(), r);
        postazione.join();
        EXPECT_TRUE(eliminata);
        EXPECT_EQ(linkPezza(u"2600001"_s, 1), u"0"_s);
        EXPECT_EQ(statoDispo(u"2600001"_s), altroStato);
    }
}

// Another workstation puts one more piece on the list, counting it into the
// list's row, while the deletion runs: the deletion waits for the row and
// takes that piece off as it does the others, logged and checked, never
// freeing a piece it did not read.
TEST_P(PackingListEliminazione, DeletionTakesOffAPiecePutOnMeanwhileAsTheOthers)
{
    scheda(u"2600001"_s, u"S"_s);
    const int64_t id = lista(kPlAnno, u"37"_s);
    pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
    pezza(u"2600001"_s, 2, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
    pezza(u"2600001"_s, 3, {{u"KQ02_NUM_PACKL_KQ04"_s, 0}});
    std::atomic<bool> messa = false;
    std::thread postazione([&] {
        {
            Transaction tx(conn());
            tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_PROG = 3"_s, {idPL(id)});
            tx.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_COLLI = 3 WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(id)});
            messa = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    while (!messa)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    RichiestaEliminazione r{kPlAnno, u"37"_s, false, m_folder->path() + u"/portale/"_s, u"tester"_s};
    const bool eliminata = eliminaPackingList(conn(), r);
    postazione.join();
    EXPECT_TRUE(eliminata);
    for (int prog : {1, 2, 3})
        EXPECT_EQ(linkPezza(u"2600001"_s, prog), u"0"_s) << prog;
    EXPECT_EQ(statoDispo(u"2600001"_s), u"C"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'TOLTA PL'"_s), 3);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_COSA = 'TOLTA PL' AND KQ30_PEZZA = '1003'"_s), 1);
}

// The list the questions are about is read before them: a read that fails
// is no "no such list" that lets whatever list answers to the number later
// be deleted. It is said, and nothing is asked or deleted.
TEST_P(PackingListEliminazione, DeletionOfAListThatCannotBeReadAsksNothing)
{
    scheda(u"2600001"_s, u"S"_s);
    const int64_t id = lista(kPlAnno, u"37"_s);
    pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST RENAME TO KQ04_ALTROVE"_s));
    prompt.shown.clear();
    // Readable again by the time the questions would be answered.
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        prompt.whileShown = nullptr;
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_ALTROVE RENAME TO KQ04_PACKINGLIST"_s));
    };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    RichiestaEliminazione r{kPlAnno, u"37"_s, false, m_folder->path() + u"/portale/"_s, u"tester"_s};
    EXPECT_FALSE(eliminaPackingList(conn(), r));
    prompt.whileShown = nullptr;
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_TRUE(prompt.shown.first().text.startsWith(u"Lettura del packing list 37 del %1 non riuscita: "
                                                     "nessun packing list eliminato"_s.arg(kPlAnno)))
        << prompt.shown.first().text.toStdString();
    Query(conn()).exec(u"ALTER TABLE KQ04_ALTROVE RENAME TO KQ04_PACKINGLIST"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    EXPECT_EQ(linkPezza(u"2600001"_s, 1), QString::number(id));
    EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
}

// Another workstation puts the list on a delivery note, or invoices one of
// its pieces, while the deletion runs: the deletion waits for it and then
// refuses, rather than deleting a list a delivery note or an invoice holds.
TEST_P(PackingListEliminazione, DeletionRefusesAListTakenMeanwhile)
{
    const QString portale = m_folder->path() + u"/portale/"_s;
    const struct {
        const char *nome;
        QString altraPostazione; // run in the other workstation's open transaction
        QString messaggio;
    } casi[] = {
        {"put on a delivery note", u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '120'"_s,
         u"Non è possibile eliminare il PL perché è già stato inserito in una bolla"_s},
        {"a piece invoiced", u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 5 WHERE KQ02_COD_PROG = 1"_s,
         u"Non è possibile eliminare il PL perché alcune pezze sono già state fatturate"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE", "KQ30_LOGOPERAZIONI"})
            Query(conn()).exec(u"DELETE FROM "_s + QLatin1StringView(t));
        scheda(u"2600001"_s, u"S"_s);
        const int64_t id = lista(kPlAnno, u"37"_s, {{u"KQ04_N_BOLLA"_s, u"0"_s}});
        pezza(u"2600001"_s, 1, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
        pezza(u"2600001"_s, 2, {{u"KQ02_NUM_PACKL_KQ04"_s, idPL(id)}});
        std::atomic<bool> iniziata = false;
        std::thread postazione([&] {
            {
                Transaction tx(conn());
                tx.exec(c.altraPostazione);
                iniziata = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
            }
            Database::closeThreadConnections();
        });
        while (!iniziata)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        RichiestaEliminazione r{kPlAnno, u"37"_s, false, portale, u"tester"_s};
        const bool eliminata = eliminaPackingList(conn(), r);
        postazione.join();
        EXPECT_FALSE(eliminata);
        EXPECT_EQ(messaggi().mid(2), QStringList{c.messaggio});
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(id)}), 2);
        EXPECT_EQ(statoDispo(u"2600001"_s), u"S"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI"_s), 0);
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListEliminazione);

} // namespace
} // namespace tz::test
