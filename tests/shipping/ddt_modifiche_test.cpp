// Delivery notes once made: deletion, number and date change, stock movement.
#include "shipping/ddttest.h"
#include "support/rigaguasta.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using ddttest::DdtTest;
using ddttest::kDdtAnno;

// ---- Deletion -------------------------------------------------------------------

class DdtEliminazione : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        lista(u"1"_s, {{1, "25"}, {2, "25"}}, u"15"_s, u"2025"_s);
        lista(u"2"_s, {{3, "25"}}, u"15"_s, u"2025"_s);
    }
    void fattura() { ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 77 WHERE KQ02_COD_PROG = 3"_s)); }
};

TEST_P(DdtEliminazione, Cases)
{
    const QString domanda = u"Sei sicuro di voler eliminare la bolla numero 15 del cliente ROSSI SPA?"_s;
    const QString fatturate = u"Non è possibile eliminare il DDT perché alcune pezze sono già state fatturate"_s;
    struct Caso {
        const char *nome;
        bool fatturata, potere;
        Answer risposta;
        QString numero;
        EsitoEliminazioneBolla esito;
        QStringList messaggi;
        bool altraBolla = false; // a number that names no note: only the log row
        bool senzaNumero = false; // the invoiced piece has no global number
        bool dispoConSpazio = false; // the pieces carry the importer's blank after their work order
        bool testaConZeri = false; // the head kept as "015", its lists as "15"
        bool altraGrafia = false; // another customer's work order kept as "2600001 "
        bool dueTeste = false; // a second head of the note, "015", made after the first
    } casi[] = {
        {"answered No", false, false, Answer::No, u"15"_s, EsitoEliminazioneBolla::Annullata, {domanda}},
        {"an invoiced piece refuses", true, false, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Fatturata, {fatturate}},
        // Freed, its list would go out on another note with the piece.
        {"an invoiced piece without a global number refuses", true, false, Answer::Yes, u"15"_s,
         EsitoEliminazioneBolla::Fatturata, {fatturate}, false, true},
        {"not a number", false, false, Answer::Yes, u"1x"_s, EsitoEliminazioneBolla::NumeroNonValido,
         {u"Numero o anno della bolla non valido: \"1x\" / \"2025\"."_s}},
        {"with Potere an invoiced note goes", true, true, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Eliminata,
         {domanda}},
        {"deleted", false, false, Answer::Yes, u"15"_s, EsitoEliminazioneBolla::Eliminata, {domanda}},
        {"a number without lists or head", false, false, Answer::Yes, u"99"_s, EsitoEliminazioneBolla::Eliminata,
         {u"Sei sicuro di voler eliminare la bolla numero 99 del cliente ?"_s}, true},
        {"the customer of pieces whose work-order code carries the blank", false, false, Answer::No, u"15"_s,
         EsitoEliminazioneBolla::Annullata, {domanda}, false, false, true},
        {"a head kept with zeros before its number names the customer and goes", false, false, Answer::Yes,
         u"15"_s, EsitoEliminazioneBolla::Eliminata, {domanda}, false, false, false, true},
        // The pieces are "2600001"'s: the other spelling's work order, a
        // work order of its own, is no customer of the note.
        {"a work order kept under both spellings names its own customer", false, false, Answer::No, u"15"_s,
         EsitoEliminazioneBolla::Annullata, {domanda}, false, false, false, false, true},
        // One of the two heads goes, the first made; every list of the note
        // is freed.
        {"a note under two heads loses one of them", false, false, Answer::Yes, u"15"_s,
         EsitoEliminazioneBolla::Eliminata, {domanda}, false, false, false, false, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.dueTeste)
            testa(u"015"_s, u"2025"_s);
        if (c.fatturata)
            fattura();
        if (c.senzaNumero) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL WHERE KQ02_COD_PROG = 3"_s));
        }
        prompt.shown.clear();
        prompt.answer(c.risposta);
        if (c.dispoConSpazio) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 '"_s));
        }
        if (c.testaConZeri) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '015'"_s));
        }
        if (c.altraGrafia)
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_CODDES"_s, u"ALFA SRL"_s}});
        EXPECT_EQ(EliminaBolla(conn(), c.numero, u"2025"_s, c.potere, QDate(2025, 3, 3)), c.esito);
        EXPECT_EQ(messaggi(), c.messaggi);
        if (c.testaConZeri) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '15'"_s));
        }
        if (c.altraGrafia) {
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
        }
        if (c.dispoConSpazio) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001'"_s));
        }
        if (c.altraBolla) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 1);
            EXPECT_EQ(bollaDi(u"1"_s), u"15/2025"_s);
            EXPECT_EQ(bollaDi(u"2"_s), u"15/2025"_s);
            EXPECT_EQ(testo(u"SELECT KQ10_VARIABILE FROM KQ10_MEMORIA"_s), u"99-03/03/2025"_s);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ10_MEMORIA"_s));
            continue;
        }
        const bool via = c.esito == EsitoEliminazioneBolla::Eliminata;
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), (via ? 0 : 1) + (c.dueTeste ? 1 : 0));
        if (c.dueTeste) {
            EXPECT_EQ(testo(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO"_s), u"015"_s);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        }
        EXPECT_EQ(bollaDi(u"1"_s), via ? u"0/0"_s : u"15/2025"_s);
        EXPECT_EQ(bollaDi(u"2"_s), via ? u"0/0"_s : u"15/2025"_s);
        EXPECT_EQ(testo(u"SELECT KQ10_VARIABILE FROM KQ10_MEMORIA"_s), via ? u"15-03/03/2025"_s : u"<no row>"_s);
        if (via) {
            // The lists keep the deleted note's date; the piece stays invoiced.
            EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s)).date(),
                      QDate(2025, 3, 3));
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_FATNUM = 77"_s), c.fatturata ? 1 : 0);
        }
        if (!c.messaggi.isEmpty() && c.messaggi[0] == domanda) {
            EXPECT_EQ(prompt.shown.value(0).title, u"ATTENZIONE!"_s);
        }
        if (via) {
            // Back to the fixture for the next case.
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ10_MEMORIA"_s));
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL"_s));
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '15', KQ04_ANNO_B = '2025'"_s));
            testa(u"15"_s, u"2025"_s);
        } else {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL"_s));
        }
    }
}

// Another workstation changes note 15 while the question is on screen: the
// Yes deletes nothing, frees no list and writes no log row, and says what
// changed.
TEST_P(DdtEliminazione, ChangedWhileTheQuestionIsOpen)
{
    struct Caso {
        const char *nome;
        std::function<void()> altraPostazione;
        QString messaggio;
        QStringList bolleDelleListe; // lists 1, 2 and 3 afterwards
    };
    const auto eliminaLa15 = [this] {
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = '0'"_s));
    };
    const Caso casi[] = {
        {"deleted and numbered anew for another customer",
         [&, this] {
             eliminaLa15();
             scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s}, {u"KQ01_CODDES"_s, u"BIANCHI SRL"_s}});
             lista(u"3"_s, {{4, "25"}}, u"15"_s, u"2025"_s, u"2600002"_s);
             testa(u"15"_s, u"2025"_s);
         },
         u"La bolla numero 15 del 2025 è stata cambiata da un'altra postazione mentre la domanda era aperta: ora è "
         "del cliente BIANCHI SRL. Non è stata eliminata."_s,
         {u"0/0"_s, u"0/0"_s, u"15/2025"_s}},
        {"another list put on it",
         [this] { lista(u"3"_s, {{4, "25"}}, u"15"_s, u"2025"_s); },
         u"La bolla numero 15 del 2025 è stata cambiata da un'altra postazione mentre la domanda era aperta: i suoi "
         "packing list sono cambiati. Non è stata eliminata."_s,
         {u"15/2025"_s, u"15/2025"_s, u"15/2025"_s}},
        {"deleted", eliminaLa15,
         u"La bolla numero 15 del 2025 è stata eliminata da un'altra postazione mentre la domanda era aperta."_s,
         {u"0/0"_s, u"0/0"_s, u"<no row>"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        prompt.shown.clear();
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (s.title == u"ATTENZIONE!"_s)
                c.altraPostazione();
        };
        prompt.answer(Answer::Yes);
        EXPECT_EQ(EliminaBolla(conn(), u"15"_s, u"2025"_s, false, QDate(2025, 3, 3)), EsitoEliminazioneBolla::Cambiata);
        prompt.whileShown = nullptr;
        EXPECT_EQ(messaggi(), (QStringList{u"Sei sicuro di voler eliminare la bolla numero 15 del cliente ROSSI SPA?"_s,
                                           c.messaggio}));
        EXPECT_EQ((QStringList{bollaDi(u"1"_s), bollaDi(u"2"_s), bollaDi(u"3"_s)}), c.bolleDelleListe);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), c.bolleDelleListe[2] == u"15/2025"_s ? 1 : 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ10_MEMORIA"_s), 0);
    }
}

// Another office invoices a piece of the note while the deletion runs: the
// deletion waits for the invoicing, which holds the pieces, and then
// refuses, so the invoiced piece's list is not freed for another note.
TEST_P(DdtEliminazione, APieceInvoicedWhileTheDeletionRunsKeepsItsList)
{
    std::atomic<bool> tenute = false;
    std::thread fatturazione;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.title != u"ATTENZIONE!"_s)
            return;
        fatturazione = std::thread([&] {
            {
                Transaction tx(conn());
                tx.lockTable(u"KQ02_PEZZE"_s);
                tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 77 WHERE KQ02_COD_PROG = 3"_s);
                tenute = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
            }
            Database::closeThreadConnections();
        });
        while (!tenute)
            std::this_thread::yield();
    };
    prompt.answer(Answer::Yes);
    const EsitoEliminazioneBolla e = EliminaBolla(conn(), u"15"_s, u"2025"_s, false, QDate(2025, 3, 3));
    if (fatturazione.joinable())
        fatturazione.join();
    prompt.whileShown = nullptr;
    EXPECT_EQ(e, EsitoEliminazioneBolla::Fatturata);
    EXPECT_EQ((QStringList{bollaDi(u"1"_s), bollaDi(u"2"_s)}), (QStringList{u"15/2025"_s, u"15/2025"_s}));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 1);
}

TEST_P(DdtEliminazione, TheYearsHighestNumberIsGivenAgain)
{
    prompt.answer(Answer::Yes);
    testa(u"16"_s, kDdtAnno);
    testa(u"17"_s, kDdtAnno);
    ASSERT_EQ(EliminaBolla(conn(), u"17"_s, kDdtAnno, false), EsitoEliminazioneBolla::Eliminata);
    lista(u"9"_s, {{9, "1"}});
    EXPECT_EQ(cmdFINE(conn(), richiesta({u"9"_s})).bolle.value(0).numero, u"17"_s);
}

TZ_INSTANTIATE_DB_TEST(DdtEliminazione);

// ---- Number and date change -------------------------------------------------------

class DdtCambioNumero : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        testa(u"16"_s, u"2025"_s);
        testa(u"15"_s, u"2024"_s);
        lista(u"1"_s, {{1, "25"}}, u"15"_s, u"2025"_s);
        lista(u"2"_s, {{2, "25"}}, u"15"_s, u"2025"_s);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAD = ?"_s, {DbValue(QDate(2025, 3, 1))}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"_s, {DbValue(QDate(2025, 3, 2))}));
    }
};

TEST_P(DdtCambioNumero, Cases)
{
    const QString duplicato =
        u"ESISTE GIA' UNA BOLLA CON IL NUMERO SELEZIONATO. Non è possibile creare due bolle con lo stesso numero"_s;
    struct Caso {
        const char *nome;
        QString numero, anno, data;
        bool dorvalin;
        bool ok;
        QStringList messaggi;
        QString bollaLista;      // "number/year" of list 1 afterwards
        QDate dataLista;
        bool listaSenzaTesta = false; // a list still on note 40/2025, its head deleted by hand
        QString altrove = {};         // "number/year" another workstation gave note 15/2025 first
        bool rifattaAltrove = false;  // another workstation deleted the head loaded and made a new one at 15/2025
    } casi[] = {
        {"date only", u"15"_s, u"2025"_s, u"10/03/2025"_s, false, true, {}, u"15/2025"_s, QDate(2025, 3, 10)},
        {"number taken in the year", u"16"_s, u"2025"_s, u"10/03/2025"_s, false, false, {duplicato}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"number taken in the other year", u"15"_s, u"2024"_s, u"10/03/2025"_s, false, false, {duplicato},
         u"15/2025"_s, QDate(2025, 3, 3)},
        {"a free number", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, true, {}, u"40/2025"_s, QDate(2025, 3, 3)},
        {"a number lists of a head deleted by hand still carry", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {duplicato}, u"15/2025"_s, QDate(2025, 3, 3), true},
        {"a date that is no date", u"40"_s, u"2025"_s, u"31/02/2025"_s, false, false,
         {u"La data della bolla non è valida: \"31/02/2025\"."_s}, u"15/2025"_s, QDate(2025, 3, 3)},
        {"a number that is no number", u"4a"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {u"Il numero della bolla deve essere un numero intero maggiore di 0 e l'anno di quattro cifre."_s},
         u"15/2025"_s, QDate(2025, 3, 3)},
        {"Dorvalin: before the customer's note", u"15"_s, u"2025"_s, u"28/02/2025"_s, true, false,
         {u"Non è possibile assegnare una data ddt antecedente alla data della bolla cliente"_s}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"Dorvalin: before the inspection", u"15"_s, u"2025"_s, u"01/03/2025"_s, true, false,
         {u"Non è possibile assegnare una data ddt antecedente alla data di lavorazione delle pezze"_s}, u"15/2025"_s,
         QDate(2025, 3, 3)},
        {"Dorvalin: the inspection day passes", u"15"_s, u"2025"_s, u"02/03/2025"_s, true, true, {}, u"15/2025"_s,
         QDate(2025, 3, 2)},
        {"elsewhere no date check", u"15"_s, u"2025"_s, u"01/01/2025"_s, false, true, {}, u"15/2025"_s,
         QDate(2025, 1, 1)},
        {"renumbered at another workstation since it was loaded", u"40"_s, u"2025"_s, u"03/03/2025"_s, false, false,
         {u"La bolla 15/2025 non esiste più: è stata eliminata o rinumerata da un'altra postazione. Nulla è stato "
          "cambiato."_s},
         u"41/2025"_s, QDate(2025, 3, 3), false, u"41/2025"_s},
        {"deleted and made again at its number at another workstation since it was loaded", u"40"_s, u"2025"_s,
         u"03/03/2025"_s, false, false,
         {u"La bolla 15/2025 è stata eliminata e creata di nuovo da un'altra postazione dopo che è stata aperta qui. "
          "Nulla è stato cambiato."_s},
         u"15/2025"_s, QDate(2025, 3, 3), false, {}, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        if (c.listaSenzaTesta)
            lista(u"9"_s, {{9, "5"}}, u"40"_s, u"2025"_s);
        // The head as the page loaded it, before any other workstation.
        RichiestaCambioNumero r{u"15"_s, u"2025"_s, c.numero, c.anno, c.data, c.dorvalin};
        r.idTesta = NullInLong(valore(u"SELECT KQ16_ID FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '15' AND "
                                      "KQ16_ANNO = '2025'"_s));
        if (!c.altrove.isEmpty()) {
            const QStringList na = c.altrove.split(u'/');
            ASSERT_TRUE(CmdModiNum(conn(), {u"15"_s, u"2025"_s, na[0], na[1], u"03/03/2025"_s, false}).ok);
        }
        if (c.rifattaAltrove) {
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s, {r.idTesta}));
            testa(u"15"_s, u"2025"_s);
        }
        const EsitoCambioNumero e = CmdModiNum(conn(), r);
        if (c.listaSenzaTesta) {
            EXPECT_EQ(bollaDi(u"9"_s), u"40/2025"_s);
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9"_s));
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '9'"_s));
        }
        EXPECT_EQ(e.ok, c.ok);
        EXPECT_EQ(e.duplicato, c.messaggi == QStringList{duplicato});
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(bollaDi(u"1"_s), c.bollaLista);
        EXPECT_EQ(bollaDi(u"2"_s), c.bollaLista);
        EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s)).date(),
                  c.dataLista);
        const QStringList nb = c.bollaLista.split(u'/');
        EXPECT_EQ(NullInData(valore(u"SELECT KQ16_DATA FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = ? AND KQ16_ANNO = ?"_s,
                                    {nb[0], nb[1]}))
                      .date(),
                  c.dataLista);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s), 3);
        // Back to note 15/2025 of 3 March.
        RichiestaCambioNumero indietro{nb[0], nb[1], u"15"_s, u"2025"_s, u"03/03/2025"_s, false};
        prompt.shown.clear();
        ASSERT_TRUE(CmdModiNum(conn(), indietro).ok);
    }
}

// On a "Dorvalin" installation each date check looks only at the dates the
// note's work orders and pieces have: a missing one is no bar, and the
// day itself passes.
TEST_P(DdtCambioNumero, DorvalinChecksTheDatesThereAre)
{
    const QString primo = u"Non è possibile assegnare una data ddt antecedente alla data della bolla cliente"_s;
    const QString secondo =
        u"Non è possibile assegnare una data ddt antecedente alla data di lavorazione delle pezze"_s;
    const struct {
        const char *nome;
        QDate bollaCliente, lavorazione;
        QString data;
        QStringList messaggi;
        bool illeggibili = false; // the work orders cannot be read
        bool dispoConSpazio = false; // the pieces carry the importer's blank after their work order
        bool testaConZeri = false; // the head kept as "015", its lists as "15"
        bool altraGrafia = false; // "2600001 ", another work order, noted later
    } casi[] = {
        {"the customer's note day passes", QDate(2025, 3, 1), QDate(), u"01/03/2025"_s, {}},
        {"a day before the customer's note", QDate(2025, 3, 1), QDate(), u"28/02/2025"_s, {primo}},
        {"no customer's note date: the inspection still counts", QDate(), QDate(2025, 3, 2), u"01/03/2025"_s,
         {secondo}},
        {"no dates at all", QDate(), QDate(), u"01/01/2025"_s, {}},
        {"dates that cannot be read are no pass", QDate(2025, 3, 1), QDate(), u"28/02/2025"_s,
         {u"Controllo delle date della bolla non riuscito: nulla è stato cambiato."_s}, true},
        {"a day before the customer's note of pieces stored with the blank", QDate(2025, 3, 1), QDate(),
         u"28/02/2025"_s, {primo}, false, true},
        // The note's pieces are "2600001"'s: the other spelling's work order
        // is no work order of the note.
        {"the customer's note of the other spelling's work order bars nothing", QDate(2025, 3, 1), QDate(),
         u"01/03/2025"_s, {}, false, false, false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAD = ?"_s,
                                       {c.bollaCliente.isValid() ? DbValue(c.bollaCliente) : DbValue()}));
        if (c.altraGrafia)
            scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_CLIENTE"_s, u"200"_s},
                                      {u"KQ01_BOLLAD"_s, DbValue(QDate(2025, 3, 10))}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"_s,
                                       {c.lavorazione.isValid() ? DbValue(c.lavorazione) : DbValue()}));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s,
                                       {c.dispoConSpazio ? u"2600001 "_s : u"2600001"_s}));
        prompt.shown.clear();
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTRE"_s));
        }
        RichiestaCambioNumero r{u"15"_s, u"2025"_s, u"15"_s, u"2025"_s, c.data, true};
        EXPECT_EQ(CmdModiNum(conn(), r).ok, c.messaggi.isEmpty());
        if (c.illeggibili) {
            ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTRE RENAME TO KQ01_SCHEDE"_s));
            // The engine's own text follows, in brackets.
            ASSERT_EQ(prompt.shown.size(), 1);
            prompt.shown[0].text = prompt.shown[0].text.section(u" ("_s, 0, 0);
        }
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(NullInData(valore(u"SELECT KQ04_DATA_B FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s)).date(),
                  c.messaggi.isEmpty() ? NullInData(DbValue(c.data)).date() : QDate(2025, 3, 3));
        RichiestaCambioNumero indietro{u"15"_s, u"2025"_s, u"15"_s, u"2025"_s, u"03/03/2025"_s, false};
        ASSERT_TRUE(CmdModiNum(conn(), indietro).ok);
        if (c.altraGrafia) {
            ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001 '"_s));
        }
    }
}

TEST_P(DdtCambioNumero, ANoteWithoutListsChangesItsHeadAlone)
{
    RichiestaCambioNumero r{u"16"_s, u"2025"_s, u"30"_s, u"2025"_s, u"05/03/2025"_s, false};
    ASSERT_TRUE(CmdModiNum(conn(), r).ok);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '30'"_s), 1);
    EXPECT_EQ(bollaDi(u"1"_s), u"15/2025"_s);
}

// Whether the new number is free cannot be read: a failure, said as one,
// never a number another note has, and nothing moves.
TEST_P(DdtCambioNumero, ANumberThatCannotBeCheckedIsNoNumberTaken)
{
    const struct {
        const char *caso;
        QString tabella, colonna, condizione;
    } casi[] = {
        {"the heads of the year", u"KQ16_BROGLIACCIO"_s, u"KQ16_NUMERO"_s, u"KQ16_NUMERO = '16'"_s},
        {"the lists on a note", u"KQ04_PACKINGLIST"_s, u"KQ04_N_BOLLA"_s, u"KQ04_NUMERO = '2'"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        EsitoCambioNumero e;
        {
            RigaGuasta guasta(conn(), c.tabella, c.colonna, c.condizione, true);
            e = CmdModiNum(conn(), {u"15"_s, u"2025"_s, u"40"_s, u"2025"_s, u"03/03/2025"_s, false});
        }
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.duplicato);
        EXPECT_FALSE(e.errore.isEmpty());
        ASSERT_EQ(messaggi().size(), 1);
        EXPECT_TRUE(messaggi().first().startsWith(u"Errore nella modifica del numero della bolla."_s))
            << messaggi().first().toStdString();
        EXPECT_EQ(bollaDi(u"1"_s), u"15/2025"_s);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '15' AND KQ16_ANNO = '2025'"_s), 1);
    }
}

TZ_INSTANTIATE_DB_TEST(DdtCambioNumero);

// ---- Stock movement ---------------------------------------------------------------

class DdtMagazzino : public DdtTest {
protected:
    void SetUp() override
    {
        DdtTest::SetUp();
        testa(u"15"_s, u"2025"_s);
        // Three pieces of one work order on two lists; list "2" holds the
        // first, its work-order code stored with the blank an importer
        // leaves after it.
        lista(u"2"_s, {{1, "10"}}, u"15"_s, u"2025"_s, u"2600001 "_s);
        lista(u"1"_s, {{2, "20"}, {3, "30"}}, u"15"_s, u"2025"_s);
    }
    NotaMagazzino nota(const QString &numero = u"15"_s) { return {numero, u"2025"_s, u"03/03/2025"_s, QDate(2025, 3, 5)}; }
};

TEST_P(DdtMagazzino, OneRowPerPieceInListOrder)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(messaggi(), (QStringList{u"Creo il movimento di logistica?"_s, u"Movimento creato"_s}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ27_Descrizione, KQ27_DDTIN_quantPZ, KQ27_Ccar_Quant, KQ27_TipoStoc, KQ27_DDTIN_numero, "
                       "KQ27_CodCli, KQ27_CodArt4, KQ27_DDTIN_mittente, KQ27_Stato, KQ27_NatoDa_Mov, KQ27_DDTIN_UMIS, "
                       "KQ27_klog, KQ27_DDTIN_quant FROM KQ27_SCSTOC ORDER BY KQ27_ID"_s));
    QStringList righe;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 13; ++i)
            r << NullInTesto(q.value(i));
        righe << r.join(u'|');
    }
    EXPECT_EQ(righe, (QStringList{u"2|1|20|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s,
                                  u"3|1|30|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s,
                                  u"1|1|10|2025|15|100|2600001|ROSSI SPA|G|Carico Tarno|MT|05/03/2025|100"_s}));
    // The piece stored with the importer's blank names its work order's code.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC WHERE KQ27_CodArt4 = '2600001'"_s), 3);
    // A second run asks before replacing; No keeps the rows.
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Annullato);
    EXPECT_EQ(messaggi().value(1),
              u"Esiste già un movimento di giacenza legato a questa bolla. Desideri eliminarlo e ricrearlo?"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 3);
}

// The movements that cannot be counted are said so; nothing is replaced
// without the question.
// The importer's "2600001 " kept as a work order of its own beside
// "2600001": each piece's stock row is written once, with its own work
// order's customer and sender, never again with the other's.
TEST_P(DdtMagazzino, AWorkOrderKeptUnderBothSpellingsWritesEachPieceOnce)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s},
                              {u"KQ01_CLIENTE"_s, u"200"_s},
                              {u"KQ01_CODDES"_s, u"VERDI SRL"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"C1"_s}});
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    Query q(conn());
    // Each row names its own work order as stored: trimmed, the piece of
    // "2600001 " would be written as the other work order's.
    ASSERT_TRUE(q.exec(u"SELECT KQ27_Descrizione, KQ27_CodCli, KQ27_DDTIN_mittente, '[' || KQ27_CodArt4 || ']' "
                       "FROM KQ27_SCSTOC"_s));
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(0)) + u'|' + NullInTesto(q.value(1)) + u'|' + NullInTesto(q.value(2)) + u'|'
                     + NullInTesto(q.value(3));
    righe.sort();
    EXPECT_EQ(righe, (QStringList{u"1|200|VERDI SRL|[2600001 ]"_s, u"2|100|ROSSI SPA|[2600001]"_s,
                                  u"3|100|ROSSI SPA|[2600001]"_s}));
}

TEST_P(DdtMagazzino, AMovementCountThatCannotBeReadIsSaid)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ27_SCSTOC RENAME TO KQ27_ALTROVE"_s));
    prompt.answer(Answer::Yes);
    const EsitoMagazzino e = generaGiacenza(conn(), nota());
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ27_ALTROVE RENAME TO KQ27_SCSTOC"_s));
    EXPECT_EQ(e, EsitoMagazzino::Errore);
    ASSERT_EQ(messaggi().size(), 2);
    EXPECT_TRUE(messaggi().at(1).startsWith(u"Errore nella lettura dei movimenti di giacenza della bolla."_s))
        << messaggi().at(1).toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 0);
}

TEST_P(DdtMagazzino, OneRowPerGroupMarksThePieces)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    EXPECT_EQ(conta(u"SELECT KQ27_DDTIN_quantPZ FROM KQ27_SCSTOC"_s), 3);
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ27_Ccar_Quant FROM KQ27_SCSTOC"_s)), Amount(60));
    EXPECT_EQ(NullInValuta(valore(u"SELECT KQ27_DDTIN_quant FROM KQ27_SCSTOC"_s)), Amount(300));
    EXPECT_EQ(conta(u"SELECT KQ27_IDPATER FROM KQ27_SCSTOC"_s), 0);
    // The group's row names no work order and no progressive: empty texts.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC WHERE KQ27_CodArt4 = '' AND KQ27_Descrizione = ''"_s), 1);
    const int id = conta(u"SELECT KQ27_ID FROM KQ27_SCSTOC"_s);
    EXPECT_GT(id, 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {id}), 3);
    // Fully marked: refused, nothing written.
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(messaggi(), QStringList{u"Le pezze sono già state messe a magazzino"_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    // The per-piece run finds the grouped row and replaces it; the marks stay.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 3);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {id}), 3);
}

// Groups that differ only in the destination: one row each, and the pieces
// of both take the first saved row's id (the marking leaves the destination
// out). A later run after a new piece joined the note writes every group
// again over all its pieces, and marks only the new one.
TEST_P(DdtMagazzino, GroupsByDestinationAndAPartlyMarkedNote)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s},
                              {u"KQ01_CLIENTE"_s, u"100"_s},
                              {u"KQ01_CODDES"_s, u"BIANCHI SRL"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"C1"_s}});
    lista(u"3"_s, {{4, "40"}}, u"15"_s, u"2025"_s, u"2600002"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 2);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ02_TarLogisC) FROM KQ02_PEZZE"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = (SELECT MIN(KQ27_ID) FROM KQ27_SCSTOC)"_s),
              4);

    const int primo = conta(u"SELECT MIN(KQ27_ID) FROM KQ27_SCSTOC"_s);
    lista(u"4"_s, {{5, "50"}}, u"15"_s, u"2025"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 4);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = ?"_s, {primo}), 4);
    EXPECT_EQ(conta(u"SELECT KQ27_DDTIN_quantPZ FROM KQ27_SCSTOC WHERE KQ27_ID > ? AND KQ27_DDTIN_mittente = 'ROSSI SPA'"_s,
                    {primo + 1}),
              4);
    EXPECT_GT(conta(u"SELECT KQ02_TarLogisC FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 5"_s), primo + 1);
}

// A customer code stored with the importer's blank after it on one work
// order and without it on the other is one customer: its goods of one
// article are one stock row, and every piece carries that row's id.
TEST_P(DdtMagazzino, OneCustomerUnderBothSpellingsIsOneGroup)
{
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600002"_s},
                              {u"KQ01_CLIENTE"_s, u"100 "_s},
                              {u"KQ01_CODDES"_s, u"ROSSI SPA"_s},
                              {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                              {u"KQ01_DISEGNO"_s, u"D1"_s},
                              {u"KQ01_COLORE"_s, u"C1"_s}});
    lista(u"3"_s, {{4, "40"}}, u"15"_s, u"2025"_s, u"2600002"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    EXPECT_EQ(conta(u"SELECT KQ27_DDTIN_quantPZ FROM KQ27_SCSTOC"_s), 4);
    EXPECT_EQ(testo(u"SELECT '[' || KQ27_CodCli || ']' FROM KQ27_SCSTOC"_s), u"[100]"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_TarLogisC = (SELECT MIN(KQ27_ID) FROM KQ27_SCSTOC)"_s),
              4);
}

// A work order without design or colour: its pieces are marked like the
// others, so a second run is refused instead of loading the same goods again.
TEST_P(DdtMagazzino, AWorkOrderWithoutDesignOrColourIsMarkedToo)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = NULL, KQ01_COLORE = NULL"_s));
    prompt.answer(Answer::Yes);
    ASSERT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE COALESCE(KQ02_TarLogisC, 0) = 0"_s), 0);
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
}

TEST_P(DdtMagazzino, APieceWithASharedNumberStaysUnmarked)
{
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 7 WHERE KQ02_COD_PROG IN (2, 3)"_s));
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Creato);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE COALESCE(KQ02_TarLogisC, 0) = 0"_s), 2);
    // The note stays open for another grouped run.
    prompt.shown.clear();
    prompt.answer(Answer::No);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::Annullato);
    EXPECT_EQ(messaggi(), QStringList{u"Creo il movimento di logistica?"_s});
}

// Another workstation moves the note's pieces to the warehouse while the
// question is on screen: the Yes writes no second movement of the same goods.
TEST_P(DdtMagazzino, MovedElsewhereWhileTheQuestionIsOpen)
{
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        if (s.text != u"Creo il movimento di logistica?"_s)
            return;
        scrivi(u"KQ27_SCSTOC"_s, {{u"KQ27_DDTIN_numero"_s, u"15"_s}, {u"KQ27_TipoStoc"_s, u"2025"_s}});
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_TarLogisC = (SELECT MAX(KQ27_ID) FROM KQ27_SCSTOC)"_s));
    };
    prompt.answer(Answer::Yes);
    EXPECT_EQ(movimentoLogistica(conn(), nota()), EsitoMagazzino::GiaCaricato);
    prompt.whileShown = nullptr;
    EXPECT_EQ(messaggi(), (QStringList{u"Creo il movimento di logistica?"_s,
                                       u"Le pezze della bolla sono state messe a magazzino da un'altra postazione "
                                       "mentre la domanda era aperta: nessun movimento è stato creato."_s}));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 1);
    EXPECT_EQ(conta(u"SELECT COUNT(DISTINCT KQ02_TarLogisC) FROM KQ02_PEZZE"_s), 1);
}

TEST_P(DdtMagazzino, ANoteWithoutPieces)
{
    prompt.answer(Answer::Yes);
    EXPECT_EQ(generaGiacenza(conn(), nota(u"99"_s)), EsitoMagazzino::NessunaPezza);
    EXPECT_EQ(messaggi(), QStringList{u"Creo il movimento di logistica?"_s});
    prompt.shown.clear();
    EXPECT_EQ(movimentoLogistica(conn(), nota(u"99"_s)), EsitoMagazzino::GiaCaricato);
    EXPECT_EQ(messaggi(), QStringList{u"Le pezze sono già state messe a magazzino"_s});
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ27_SCSTOC"_s), 0);
}

TZ_INSTANTIATE_DB_TEST(DdtMagazzino);

} // namespace
} // namespace tz::test
