/*
 * Drives the commands that create pieces, hand serials to them and change their processing date,
 * and checks what they leave in the database. A test stores rows with the fixture's helpers,
 * queues the operator's answers, builds a context with ctx and calls one command; it then compares
 * the outcome, the last message and the rows read back with SQL. Answers must be queued before the
 * call, because the command asks while it runs. Where nothing may be written, a snapshot from
 * istantanea taken before the call is compared with one taken after it. Many cases turn on a work
 * order's code stored with a trailing blank, which is sometimes the same work order and sometimes
 * a second one.
 */
#include "load_fixture.h"

#include "pieces/loaddatalav.h"
#include "pieces/loadkalvio.h"
#include "pieces/loadnuovapezza.h"
#include "support/rigaguasta.h"

#include <atomic>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// kOpDispo is the work order most commands act on; kOpAltra holds rows that must stay out of its
// progressives, its serials and its dates, but that do count for the global piece number.
const QString kOpDispo = u"2600001"_s;
const QString kOpAltra = u"2600002"_s;

// Runs its TEST_P cases once per database engine; a test that needs one engine, or engine-specific
// SQL, asks engine().
class LoadOperazioniTest : public LoadDbTest {
protected:
    // Both work orders exist before a test starts, so tests add only pieces and serials. The dye
    // lot B77 is given to kOpDispo alone, and the tests of new pieces look for it in KQ02_BAGNO.
    void SetUp() override
    {
        LoadDbTest::SetUp();
        scheda(kOpDispo, {{u"KQ01_BAGNO"_s, u"B77"_s}});
        scheda(kOpAltra);
    }
    // Takes whole lines, each closed with CR LF, and puts them under the section heading. An empty
    // argument leaves the section without keys, which is how a case runs with no band of numbers.
    void zerirad(const QByteArray &varie) { m_folder->write(u"zerirad.ini"_s, "[Varie]\r\n" + varie); }
    // Gives the progressives in ascending order as one text, such as "12 13 14", so that a gap or
    // an extra piece shows in a single comparison. The code is matched as passed, without
    // trimming.
    QString progressivi(const QString &dispo)
    {
        return colonna(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                       {dispo})
            .join(u' ');
    }
};

// ---------------------------------------------------------------- new piece

TEST_P(LoadOperazioniTest, NewPieceNumbersAfterTheWorkOrderAndTheWorkplaceBand)
{
    // One starting state of the table and the two numbers the next piece must get. conSpazio comes
    // last and has a default, so the rows that don't need it can leave it out.
    struct Caso {
        const char *nome;
        QByteArray ini;
        QList<std::pair<int, int>> pezze; // progressive, global number of kOpDispo
        QList<int> altri;                 // global numbers of another work order
        int progressivo;
        int numero;
        // Pieces of kOpDispo stored with the blank after the number an
        // importer leaves: the same work order, whose progressives are taken.
        QList<std::pair<int, int>> conSpazio = {};
    };
    // The progressive is the work order's highest plus one: 9001 gives 9002. The global number is
    // the highest inside the band plus one: 1500 gives 1501 although 3000 exists. An empty band
    // starts from its minimum plus one, so 1000 to 1999 gives 1001. When the result is beyond the
    // band and already taken, the whole table's highest counts: with 1999, 2000 and 2400 stored,
    // 2000 is taken and the answer is 2401. A minimum without a maximum, or text in place of
    // numbers, counts as no band.
    const Caso casi[] = {
        {"empty order, empty table", "", {}, {}, 1, 1},
        {"pieces stored with a blank after the number", "", {{1, 10}}, {}, 4, 13, {{2, 11}, {3, 12}}},
        {"scrap progressive last", "", {{1, 10}, {2, 11}, {9001, 12}}, {}, 9002, 13},
        {"no band: whole table", "pezzamin=1000\r\n", {{1, 10}}, {500}, 2, 501},
        {"empty band", "pezzamin=1000\r\npezzamax=1999\r\n", {}, {3000, 500}, 1, 1001},
        {"highest of the band", "pezzamin=1000\r\npezzamax=1999\r\n", {{7005, 1500}}, {3000}, 7006, 1501},
        {"full band", "pezzamin=1000\r\npezzamax=1999\r\n", {}, {1999}, 1, 2000},
        // Past a used-up band the number may be another workplace's already.
        {"full band, the number after it taken", "pezzamin=1000\r\npezzamax=1999\r\n", {}, {1999, 2000, 2400}, 1,
         2401},
        {"a band of one number, the number after it taken", "pezzamin=1999\r\npezzamax=1999\r\n", {}, {2000}, 1,
         2001},
        {"the band's own lowest number taken", "pezzamin=1000\r\npezzamax=1999\r\n", {}, {1000, 2500}, 1, 1001},
        {"a minimum without a band on an empty table", "pezzamin=1000\r\n", {}, {}, 1, 1},
        {"band not a number", "pezzamin=x\r\npezzamax=abc\r\n", {}, {40}, 1, 41},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both numbers come from the highest ones stored, so pieces left by the previous case
        // would shift the expected values.
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        zerirad(c.ini);
        for (const auto &[prog, numero] : c.pezze)
            pezza(kOpDispo, prog, numero);
        // No work order is stored with the blank here, so these pieces belong to kOpDispo:
        // progressives 1, 2 and 3 are taken and the new piece gets 4.
        for (const auto &[prog, numero] : c.conSpazio)
            pezza(kOpDispo + u' ', prog, numero);
        // The other work order's pieces get progressives of their own, from 1 up; only their
        // global numbers matter to the case.
        int n = 1;
        for (int numero : c.altri)
            pezza(kOpAltra, n++, numero);
        prompt.answer(Answer::Yes);
        const pieces::EsitoNuovaPezza r = pieces::nuovaPezza(ctx(kOpDispo));
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.pezza.progressivo, Amount(c.progressivo));
        EXPECT_EQ(r.pezza.numero, Amount(c.numero));
        // The entry to show afterwards is the progressive here, not the global number.
        EXPECT_EQ(r.voce, Amount(c.progressivo));
        // Looks the row up by the code without a blank and the expected progressive, so this also
        // proves under which spelling the piece was written.
        EXPECT_EQ(valore(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                         {kOpDispo, Amount(c.progressivo)}),
                  QString::number(c.numero));
    }
    // One confirmation for each case and nothing else: an additional warning or error message in
    // any case would make the list longer and fail here.
    EXPECT_EQ(prompt.messages(), QStringList(std::size(casi), u"Confermi la creazione di una nuova pezza?"_s));
}

TEST_P(LoadOperazioniTest, NewPieceWritesOnlyItsColumnsAndNoWritesNothing)
{
    scheda(u"2600003"_s); // no dye lot
    // Taken after the additional work order is stored, so that the comparison below sees only what
    // the refused command did.
    const QString prima = istantanea();
    prompt.answer(Answer::No);
    EXPECT_EQ(pieces::nuovaPezza(ctx(kOpDispo)).esito, EsitoOperazione::Annullata);
    EXPECT_EQ(istantanea(), prima);

    // The order of the two codes fixes the global numbers expected below: the first piece gets 1
    // and the second 2, while each has progressive 1 because progressives are counted within a
    // work order.
    for (const QString &d : {kOpDispo, u"2600003"_s}) {
        prompt.answer(Answer::Yes);
        ASSERT_EQ(pieces::nuovaPezza(ctx(d)).esito, EsitoOperazione::Eseguita);
    }
    Query q(conn());
    // Selects all columns on purpose: a column the command should have left Null would turn up in
    // the text and fail the comparison.
    ASSERT_TRUE(q.exec(u"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_NUM_PEZZA"_s));
    QStringList righe;
    while (q.next()) {
        QStringList scritte;
        // Keeps the columns that hold a value. Names are put in capitals because PostgreSQL folds
        // unquoted names to small letters, and the sort further down makes the text independent of
        // the table's column order.
        for (int i = 0; i < q.columnCount(); ++i)
            if (!q.value(i).isNull())
                scritte << q.columnName(i).toUpper() + u'=' + NullInTesto(q.value(i));
        scritte.sort();
        righe << scritte.join(u' ');
    }
    // The dye lot of a work order without one is empty text, not Null.
    EXPECT_EQ(righe, (QStringList{u"KQ02_BAGNO=B77 KQ02_COD_NUMERO_KQ01=2600001 KQ02_COD_PROG=1 KQ02_NUM_PEZZA=1 "
                                  u"KQ02_SOSP=S KQ02_STATO=A"_s,
                                  u"KQ02_BAGNO= KQ02_COD_NUMERO_KQ01=2600003 KQ02_COD_PROG=1 KQ02_NUM_PEZZA=2 "
                                  u"KQ02_SOSP=S KQ02_STATO=A"_s}));
}

// The work order typed in small letters: the new piece carries its code as
// the work order stores it, as every other piece of it does.
TEST_P(LoadOperazioniTest, NewPieceTakesTheWorkOrderCodeAsStored)
{
    scheda(u"26P0004"_s, {{u"KQ01_BAGNO"_s, u"B9"_s}});
    prompt.answer(Answer::Yes);
    ASSERT_EQ(pieces::nuovaPezza(ctx(u"26p0004"_s)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE"_s), QStringList{u"26P0004"_s});
    // The dye lot proves that the stored work order was really found from the code in small
    // letters, and not just that its spelling was corrected.
    EXPECT_EQ(colonna(u"SELECT KQ02_BAGNO FROM KQ02_PEZZE"_s), QStringList{u"B9"_s});
}

// A work order kept under both spellings is two work orders: the new piece
// goes into the one shown, numbered after its own pieces. One an importer
// stored with the blank alone has its pieces under the code itself, as
// before, numbered after its pieces under either spelling.
TEST_P(LoadOperazioniTest, NewPieceGoesIntoTheSpellingOfTheWorkOrderShown)
{
    // conBlank is a twin of kOpDispo, which SetUp has stored already; soloBlank has no work order
    // under the bare code, only a piece.
    const QString conBlank = kOpDispo + u' ';
    const QString soloBlank = u"2600003 "_s;
    scheda(conBlank);
    scheda(soloBlank);
    pezza(kOpDispo, 1, 101);
    pezza(kOpDispo, 2, 102);
    pezza(u"2600003"_s, 4, 104);
    // Pieces are not cleared between the cases, as each concerns another work order. conBlank has
    // none, so it starts at 1 whatever kOpDispo holds; kOpDispo has 1 and 2 and goes on with 3,
    // unmoved by the piece just added to its twin; for soloBlank the piece 4 under the bare code
    // counts, so 5 follows.
    const struct {
        QString dispo;   // the work order shown, as stored
        QString scritta; // the new piece's work order
        int progressivo;
    } casi[] = {
        {conBlank, conBlank, 1},
        {kOpDispo, kOpDispo, 3},
        {soloBlank, u"2600003"_s, 5},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        prompt.answer(Answer::Yes);
        const pieces::EsitoNuovaPezza r = pieces::nuovaPezza(ctx(c.dispo));
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.pezza.progressivo, Amount(c.progressivo));
        Query q(conn());
        // Searches by global number, which finds the new row whatever spelling of the work order
        // it was written under.
        ASSERT_TRUE(
            q.exec(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = ?"_s, {r.pezza.numero}));
        ASSERT_TRUE(q.next());
        // The text must be read with its trailing blank kept, since that blank is the only
        // difference between the first two cases.
        EXPECT_EQ(testoComeSalvato(q.value(0)), c.scritta);
    }
}

TEST_P(LoadOperazioniTest, NewPieceRefusesAMissingWorkOrderAndRollsBackAFailure)
{
    // A code made of blanks alone names no work order and is refused; no answer is queued for it.
    EXPECT_EQ(pieces::nuovaPezza(ctx(u"  "_s)).esito, EsitoOperazione::Rifiutata);
    // The confirmation comes first here: that the work order is gone is found out only after the
    // Yes, and the refusal is the last message.
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::nuovaPezza(ctx(u"2600009"_s)).esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"La disposizione 2600009 non esiste più: la pezza non è stata creata."_s);
    // A work order stored with the blank an importer leaves after its code
    // is there: the piece is created under the number, with its dye lot.
    scheda(u"2600008 "_s, {{u"KQ01_BAGNO"_s, u"B88"_s}});
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::nuovaPezza(ctx(u"2600008"_s)).esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"SELECT KQ02_BAGNO FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600008'"_s, {}),
              QStringList{u"B88"_s});
    // Stored before the fault is set, because this helper inserts into the same table whose
    // inserts are about to fail.
    pezza(kOpDispo, 1, 10);
    const QString prima = istantanea();
    guasto(u"KQ02_PEZZE"_s, u"INSERT"_s);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::nuovaPezza(ctx(kOpDispo)).esito, EsitoOperazione::NonRiuscita);
    EXPECT_TRUE(prompt.lastMessage().startsWith(
        u"Creazione della nuova pezza non riuscita: disposizione 2600001, scrittura della pezza."_s))
        << prompt.lastMessage().toStdString();
    // The fault is lifted before the comparison; the snapshot then has to equal the one taken
    // before it was set, with the piece numbered 10 still the only one of kOpDispo.
    togliGuasto();
    EXPECT_EQ(istantanea(), prima);
}

// Two threads, each with its own transactions, write pieces of one work order at the same time. If
// reading the highest number and inserting the next were not kept together, both could read the
// same highest number.
TEST_P(LoadOperazioniTest, TwoWorkstationsCreatingPiecesAtOnceNeverShareANumber)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "two connections writing at once: PostgreSQL";
    constexpr int kNuove = 10;
    std::atomic<int> falliti{0};
    // Holds both threads at the starting line, so that the first one created does not finish its
    // pieces before the other begins.
    std::atomic<bool> via{false};
    const QString connessione = conn();
    // One thread numbers within the workplace's band and the other over the whole table, so that
    // the two ways of numbering are also tried against each other. Failures are only counted here
    // and checked on the main thread after both have ended.
    auto crea = [&](bool banda) {
        while (!via.load())
            std::this_thread::yield();
        for (int i = 0; i < kNuove; ++i) {
            QString passo, errore;
            Transaction tx(connessione);
            pieces::ProfiloNuovaPezza profilo;
            profilo.bandaPostazione = banda;
            // The commit is tried only if the piece was written, and a failure of either counts
            // once. The transaction lives for one turn of the loop, so each piece is committed on
            // its own.
            if (!pieces::scriviNuovaPezza(tx, kOpDispo, profilo, &passo, &errore) || !tx.commit())
                ++falliti;
        }
        // Has to run on the thread that opened the connections: Qt allows a database connection to
        // be used only from the thread that created it.
        Database::closeThreadConnections();
    };
    {
        std::thread a(crea, true), b(crea, false);
        via = true;
        // Both threads must be joined before the block ends, since destroying a joinable
        // std::thread terminates the program. After this, the count and the rows are final.
        a.join();
        b.join();
    }
    EXPECT_EQ(falliti.load(), 0);
    // The table was empty, so 20 distinct progressives with 20 as the highest mean that they run
    // from 1 to 20 with neither a duplicate nor a gap. For the global numbers only uniqueness is
    // checked.
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_COD_PROG) FROM KQ02_PEZZE"_s), QString::number(2 * kNuove));
    EXPECT_EQ(valore(u"SELECT COUNT(DISTINCT KQ02_NUM_PEZZA) FROM KQ02_PEZZE"_s), QString::number(2 * kNuove));
    EXPECT_EQ(valore(u"SELECT CAST(MAX(KQ02_COD_PROG) AS INTEGER) FROM KQ02_PEZZE"_s), QString::number(2 * kNuove));
}

// ---------------------------------------------------------------- K&V

TEST_P(LoadOperazioniTest, SerialsGoToTheListedPiecesInTheOrderTheyWereStored)
{
    // The pieces already carry a customer number, which the assignment must overwrite.
    for (int p = 1; p <= 5; ++p)
        pezza(kOpDispo, p, 100 + p, {{u"KQ02_NUMPEZCLI"_s, u"OLD"_s}});
    // The serials are stored in an order that is not alphabetical, so that sorting them by name
    // would give a different result. S-A is already taken by a station and still takes part in the
    // assignment.
    for (const QString &s : {u"S-E"_s, u"S-A"_s, u"S-D"_s, u"S-B"_s, u"S-C"_s})
        matricola(kOpDispo, s, {{u"KQ21_ZERIRAD"_s, s == u"S-A"_s ? u"ST3"_s : QString()}});
    // A serial of another work order: it must be neither counted among the five nor marked.
    matricola(kOpAltra, u"X"_s);
    prompt.answer(Answer::Yes);
    // The list in its own order: the n-th serial to the n-th entry.
    const QList<Amount> voci{Amount(5), Amount(4), Amount(3), Amount(2), Amount(1)};
    const pieces::EsitoKalvio r = pieces::kalvioAssegna(ctx(kOpDispo), voci);
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.pezze, 5);
    EXPECT_EQ(colonna(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG DESC"_s),
              (QStringList{u"S-E"_s, u"S-A"_s, u"S-D"_s, u"S-B"_s, u"S-C"_s}));
    // Every serial of the work order taken by the office today, the one a station had too.
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"<null>"_s}));
    // The five serials taken also get the day of the operation; a sixth row here would mean that
    // the other work order's serial was touched.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DATAI = ?"_s, {DbValue(QDate(2026, 3, 5))}),
              u"5"_s);
}

TEST_P(LoadOperazioniTest, SerialAssignmentRefusalsWriteNothing)
{
    // Four pieces against the five serials stored further down, so that the two counts differ.
    for (int p = 1; p <= 4; ++p)
        pezza(kOpDispo, p, 100 + p);
    const QString prima = istantanea();
    // No serial: nothing said.
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::kalvioAssegna(ctx(kOpDispo), {Amount(1)}).esito, EsitoOperazione::Annullata);
    // The one message is the confirmation. Finding no serial after the Yes ends the command as
    // cancelled, without a message of its own.
    EXPECT_TRUE(prompt.messages().size() == 1);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::kalvioCrea(ctx(kOpDispo)).esito, EsitoOperazione::Annullata);
    EXPECT_EQ(istantanea(), prima);
    for (const QString &s : {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s})
        matricola(kOpDispo, s);
    // A new reference, because the serials just stored are a legitimate change from the first
    // snapshot.
    const QString conMatricole = istantanea();
    prompt.answer(Answer::No);
    EXPECT_EQ(pieces::kalvioAssegna(ctx(kOpDispo), {Amount(1)}).esito, EsitoOperazione::Annullata);
    // Five serials, four listed pieces.
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::kalvioAssegna(ctx(kOpDispo), {Amount(1), Amount(2), Amount(3), Amount(4)}).esito,
              EsitoOperazione::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"Il numero delle matricole è diverso da quello delle pezze. Impossibile procedere "
                                    u"con l'assegnazione automatica dei numeri"_s);
    EXPECT_EQ(istantanea(), conMatricole);
    // A serial too long for the piece's customer number.
    esegui(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_NUMPEZCLI_KQ02 = ? WHERE KQ21_NUMPEZCLI_KQ02 = 'E'"_s,
           {QString(31, u'9')});
    // Brings the pieces to five, equal to the serials: otherwise the different counts would refuse
    // the command first and the length would never be tested.
    pezza(kOpDispo, 5, 105);
    const QString conQuinta = istantanea();
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::kalvioAssegna(ctx(kOpDispo), {Amount(1), Amount(2), Amount(3), Amount(4), Amount(5)}).esito,
              EsitoOperazione::Rifiutata);
    // Only the start of the message is compared, up to the first digits of the serial it quotes.
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La matricola \"9999"_s));
    EXPECT_EQ(istantanea(), conQuinta);
}

TEST_P(LoadOperazioniTest, ChoosingASerialTakesOnlyTheFirstRowWithIt)
{
    pezza(kOpDispo, 1, 101);
    // Two rows carry serial A, and the first is already taken by a station. That first one is what
    // the choice marks, though the second is free.
    matricola(kOpDispo, u"A"_s, {{u"KQ21_ZERIRAD"_s, u"ST1"_s}});
    matricola(kOpDispo, u"B"_s);
    matricola(kOpDispo, u"A"_s);
    ContestoOperazioni x = ctx(kOpDispo);
    QString chiesta;
    // Stands in for the search window: it records which work order was asked for, and an empty
    // text means that nothing was chosen.
    x.scegliMatricola = [&](const QString &d) {
        chiesta = d;
        return QString();
    };
    const QString prima = istantanea();
    EXPECT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Annullata);
    EXPECT_EQ(chiesta, kOpDispo);
    EXPECT_EQ(istantanea(), prima);
    x.scegliMatricola = [](const QString &) { return u"A"_s; };
    ASSERT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE"_s), u"A"_s);
    // Only the first row changes, from the station's mark to the office's 0; B and the second A
    // stay free.
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s),
              (QStringList{u"0"_s, u"<null>"_s, u"<null>"_s}));
    // Choosing a serial asks for no confirmation and reports nothing, whether the search is
    // cancelled or succeeds.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A serial an importer stored with the blanks of the customer's record is
// the same serial: choosing it marks its row, so that no station takes it
// again, and the piece gets the number trimmed, as the office writes it.
TEST_P(LoadOperazioniTest, AChosenSerialStoredWithBlanksIsTakenAsItself)
{
    // What is stored and what is chosen differ by trailing blanks, by neither, or by letter case;
    // in each case the row must still be recognised.
    const struct {
        const char *nome;
        QString memorizzata, scelta;
    } casi[] = {
        {"blanks after it, chosen trimmed", u"C  "_s, u"C"_s},
        {"blanks after it, chosen as stored", u"C  "_s, u"C  "_s},
        {"other case", u"c"_s, u"C"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        pezza(kOpDispo, 1, 101);
        // Another serial stored first: it must stay free, which shows that the row is picked by
        // its serial and not by its position.
        matricola(kOpDispo, u"B"_s);
        matricola(kOpDispo, c.memorizzata);
        ContestoOperazioni x = ctx(kOpDispo);
        x.scegliMatricola = [&c](const QString &) { return c.scelta; };
        ASSERT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Eseguita);
        // The bar appended in SQL makes trailing blanks visible: "C|" is right, "C  |" is not. In
        // the last case the piece gets the capital C that was chosen, not the small one stored.
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI || '|' FROM KQ02_PEZZE"_s), c.scelta.trimmed() + u'|');
        EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE ORDER BY KQ21_ID"_s),
                  (QStringList{u"<null>"_s, u"0"_s}));
    }
}

// The entry shown names the piece by the workplace's number: a global
// number equal to another piece's progressive must not take that piece.
TEST_P(LoadOperazioniTest, AChosenSerialGoesToThePieceTheEntryNames)
{
    // The same entry, number 2, read in the two ways a workplace can number its pieces.
    struct Caso {
        const char *nome;
        bool generale;
        QStringList numeri; // customer numbers by progressive 1, 2
    };
    const Caso casi[] = {
        {"by progressive", false, {u"P1"_s, u"A"_s}},
        {"by global number", true, {u"A"_s, u"P2"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        // The two numbers are crossed: progressive 1 has global number 2, and progressive 2 has
        // global number 1. Entry 2 is therefore the second piece by progressive and the first by
        // global number, and confusing the two would overwrite the other piece's P1 or P2.
        pezza(kOpDispo, 1, 2, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}});
        pezza(kOpDispo, 2, 1, {{u"KQ02_NUMPEZCLI"_s, u"P2"_s}});
        matricola(kOpDispo, u"A"_s);
        ContestoOperazioni x = ctx(kOpDispo);
        x.generale = c.generale;
        x.scegliMatricola = [](const QString &) { return u"A"_s; };
        ASSERT_EQ(pieces::kalvioPezza(x, Amount(2)).esito, EsitoOperazione::Eseguita);
        EXPECT_EQ(colonna(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s), c.numeri);
    }
}

// The import that wrote the serials may leave one blank after the work
// order's code: they are the work order's serials all the same, for the
// search, the choice, the assignment and the creation.
TEST_P(LoadOperazioniTest, SerialsStoredUnderTheWorkOrderWithABlankAreItsOwn)
{
    const QString conSpazio = kOpDispo + u' ';
    // The search is built for the bare code while the serial is stored with the blank.
    const RichiestaRicerca q = pieces::richiestaMatricolaKalvio(kOpDispo, engine());
    matricola(conSpazio, u"A"_s);
    {
        Query s(conn());
        // pSelect brings the table along with the columns, since only WHERE and ORDER BY are added
        // here. The block ends the query before the commands below write to the same table.
        ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere + u" ORDER BY "_s + q.pOrder, q.pParametri))
            << s.lastError().toStdString();
        EXPECT_TRUE(s.next());
    }
    pezza(kOpDispo, 1, 101);
    ContestoOperazioni x = ctx(kOpDispo);
    x.scegliMatricola = [](const QString &) { return u"A"_s; };
    ASSERT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE"_s), QStringList{u"0"_s});

    // Frees the serial that the choice has just marked, so that the check after the assignment
    // shows the assignment's own mark.
    esegui(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s);
    prompt.answer(Answer::Yes);
    ASSERT_EQ(pieces::kalvioAssegna(ctx(kOpDispo), {Amount(1)}).esito, EsitoOperazione::Eseguita)
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE"_s), QStringList{u"0"_s});

    // The serial is not freed again before this: creating pieces also works from serials already
    // taken.
    prompt.answer(Answer::Yes);
    const pieces::EsitoKalvio r = pieces::kalvioCrea(ctx(kOpDispo));
    ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
    EXPECT_EQ(r.pezze, 1);
}

// A work order kept under both spellings is two work orders, each with its
// own serials: the search, the assignment to the list and the pieces made
// from serials take the serials of the one shown alone.
TEST_P(LoadOperazioniTest, SerialsOfATwinWorkOrderAreItsOwnOnly)
{
    // Stored as a work order in its own right, unlike in the previous test: this is what makes the
    // blank distinguish two work orders.
    const QString conBlank = kOpDispo + u' ';
    scheda(conBlank);
    const struct {
        QString dispo;   // the work order shown, as stored
        QString propria; // its serial
        QString altra;   // the twin's, left free
        QString gemella; // the twin
    } casi[] = {
        {conBlank, u"B"_s, u"A"_s, kOpDispo},
        {kOpDispo, u"A"_s, u"B"_s, conBlank},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        matricola(kOpDispo, u"A"_s);
        matricola(conBlank, u"B"_s);
        // Gives "1" while the row with this serial is still free and "0" once it has been taken.
        const auto libera = [this](const QString &seriale) {
            return valore(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_NUMPEZCLI_KQ02 = ? "
                          u"AND KQ21_ZERIRAD IS NULL"_s,
                          {seriale});
        };
        const RichiestaRicerca q = pieces::richiestaMatricolaKalvio(c.dispo, engine());
        // The search must return exactly one row: an empty result would mean that the work order's
        // own serial is missed, two rows that the twin's is mixed in.
        EXPECT_EQ(colonna(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere, q.pParametri), QStringList{c.propria});

        pezza(c.dispo, 1, 101);
        prompt.answer(Answer::Yes);
        ASSERT_EQ(pieces::kalvioAssegna(ctx(c.dispo), {Amount(1)}).esito, EsitoOperazione::Eseguita)
            << prompt.lastMessage().toStdString();
        EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 101"_s), c.propria);
        EXPECT_EQ(libera(c.altra), u"1"_s);

        // The assignment has marked the work order's own serial; freeing all rows again lets the
        // next check show what the creation alone leaves free.
        esegui(u"UPDATE KQ21_PEZZEORIGINE SET KQ21_ZERIRAD = NULL"_s);
        prompt.answer(Answer::Yes);
        const pieces::EsitoKalvio r = pieces::kalvioCrea(ctx(c.dispo));
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(r.pezze, 1);
        EXPECT_EQ(libera(c.altra), u"1"_s);

        // One serial announced for both, the twin's row stored first.
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        // The twin's row has the lower position, so a search by serial alone, taking the first
        // match, would mark the wrong one.
        matricola(c.gemella, u"C"_s);
        matricola(c.dispo, u"C"_s);
        ContestoOperazioni x = ctx(c.dispo);
        x.scegliMatricola = [](const QString &) { return u"C"_s; };
        ASSERT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Eseguita)
            << prompt.lastMessage().toStdString();
        // Counts by the exact code of the twin: its single row must still be free after the same
        // serial was chosen for the other work order.
        EXPECT_EQ(
            valore(u"SELECT COUNT(*) FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = ? AND KQ21_ZERIRAD IS NULL"_s,
                   {c.gemella}),
            u"1"_s);
    }
}

// The pieces themselves stored with the one blank an importer leaves
// after the work order's code, as the list shows them: each takes its
// serial at the key its row stores.
TEST_P(LoadOperazioniTest, SerialsGoToPiecesStoredWithTheImportersBlank)
{
    const QString conSpazio = kOpDispo + u' ';
    // Covers both commands, with and without the global number that was loaded along with the
    // entry.
    struct Caso {
        const char *nome;
        bool elenco;          // the list's assignment, else the piece shown
        QList<Amount> numeri; // the global numbers loaded (none: not compared)
    };
    const Caso casi[] = {
        {"piece shown", false, {Amount(101)}},
        {"piece shown, not compared", false, {}},
        {"the list", true, {Amount(101), Amount(102)}},
        {"the list, not compared", true, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s);
        // One piece under each spelling, but only the bare work order is stored: both pieces are
        // its own, as entries 1 and 2. An update keyed on the bare code would miss the first one.
        pezza(conSpazio, 1, 101, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}});
        pezza(kOpDispo, 2, 102, {{u"KQ02_NUMPEZCLI"_s, u"P2"_s}});
        matricola(kOpDispo, u"A"_s);
        matricola(kOpDispo, u"B"_s);
        ContestoOperazioni x = ctx(kOpDispo);
        x.scegliMatricola = [](const QString &) { return u"A"_s; };
        pieces::EsitoKalvio r;
        if (c.elenco) {
            x.numeriSelezionati = c.numeri;
            prompt.answer(Answer::Yes);
            r = pieces::kalvioAssegna(x, {Amount(1), Amount(2)});
        } else {
            // For an empty list value(0) gives a default Amount instead of failing, which is the
            // case where no number is compared.
            x.numeroCaricato = c.numeri.value(0);
            r = pieces::kalvioPezza(x, Amount(1));
        }
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        // The list gives A to piece 1 and B to piece 2. With the piece shown only the first
        // changes, and the second keeps P2.
        EXPECT_EQ(colonna(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s),
                  (QStringList{u"A"_s, c.elenco ? u"B"_s : u"P2"_s}));
    }
}

// The entry's piece stored under the code with the importer's blank
// beside another under the code itself, its row one SQLite cannot compute:
// met only at its step, where the walk ends as after the last row, it is a
// failed read, not a piece another workstation put in its place.
TEST_P(LoadOperazioniTest, AnEntrysPieceReadPartWayIsAFailedRead)
{
    // Two pieces share progressive 1 and differ by the blank and by the global number. The entry
    // loaded is 201, so the readable row numbered 101 is not the one looked for.
    pezza(kOpDispo, 1, 101, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}});
    pezza(kOpDispo + u' ', 1, 201, {{u"KQ02_NUMPEZCLI"_s, u"P2"_s}});
    matricola(kOpDispo, u"A"_s);
    const QString prima = istantanea();
    const struct {
        const char *nome;
        bool elenco; // the list's assignment, else the piece shown
    } casi[] = {{"piece shown", false}, {"the list", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ContestoOperazioni x = ctx(kOpDispo);
        x.scegliMatricola = [](const QString &) { return u"A"_s; };
        pieces::EsitoKalvio r;
        {
            // Makes the row numbered 201 fail when it is read. The object's lifetime is the
            // fault's, so the block closes before the snapshot below reads the same table; r is
            // declared outside to outlive it.
            const RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA = 201"_s);
            if (c.elenco) {
                x.numeriSelezionati = {Amount(201)};
                prompt.answer(Answer::Yes);
                r = pieces::kalvioAssegna(x, {Amount(1)});
            } else {
                x.numeroCaricato = Amount(201);
                r = pieces::kalvioPezza(x, Amount(1));
            }
        }
        // Failed and not refused: a refusal would tell the operator that the piece had been
        // replaced, while in truth it could not be read.
        EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
        EXPECT_TRUE(prompt.lastMessage().contains(u"lettura della pezza"_s)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
}

// Another workstation renumbers the pieces while the serial search is
// open: the serial does not go to the piece now under the shown one's
// number, and stays free.
TEST_P(LoadOperazioniTest, AChosenSerialIsNotGivenToAnotherPieceRenumberedInItsPlace)
{
    pezza(kOpDispo, 1, 101, {{u"KQ02_NUMPEZCLI"_s, u"P1"_s}});
    pezza(kOpDispo, 2, 102, {{u"KQ02_NUMPEZCLI"_s, u"P2"_s}});
    matricola(kOpDispo, u"A"_s);
    ContestoOperazioni x = ctx(kOpDispo);
    // The number the shown piece had when it was loaded; without it entry 1 would match whichever
    // piece holds progressive 1 at the time of writing.
    x.numeroCaricato = Amount(101);
    // Runs inside the command, between the opening of the search and the write. The two
    // progressives are swapped by way of 99, so that two pieces never share one: afterwards 101
    // has progressive 2, and 102 has progressive 1.
    x.scegliMatricola = [this](const QString &) {
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 99 WHERE KQ02_COD_PROG = 1"_s);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 1 WHERE KQ02_COD_PROG = 2"_s);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 2 WHERE KQ02_COD_PROG = 99"_s);
        return u"A"_s;
    };
    // Entry 1 now leads to the piece numbered 102, while 101 was loaded, so the command refuses.
    EXPECT_EQ(pieces::kalvioPezza(x, Amount(1)).esito, EsitoOperazione::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"non è più quella caricata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(u"SELECT KQ02_NUMPEZCLI FROM KQ02_PEZZE ORDER BY KQ02_NUM_PEZZA"_s),
              (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE"_s), QStringList{u"<null>"_s});
}

TEST_P(LoadOperazioniTest, TheSerialSearchRunsOnTheEngineFreeSerialsFirst)
{
    // A record with fixed positions: 105 blanks, ten characters for the supplier's piece at
    // positions 106 to 115, 38 blanks, then nine digits from position 154.
    const QByteArray origine = QByteArray(105, ' ') + "FORN-00042" + QByteArray(38, ' ') + "000012345";
    matricola(kOpDispo, u"Z"_s, {{u"KQ21_ORIGINE"_s, QString::fromLatin1(origine)}});
    // A record too short to reach either position: both columns must come out empty and the query
    // must not fail.
    matricola(kOpDispo, u"Y"_s, {{u"KQ21_ZERIRAD"_s, u"0"_s}, {u"KQ21_ORIGINE"_s, u"corto"_s}});
    matricola(kOpDispo, u"X"_s, {{u"KQ21_ZERIRAD"_s, u"ST1"_s}});
    // The code is passed with a blank that the stored rows don't have; with no twin work order
    // stored, it finds them all the same.
    const RichiestaRicerca q = pieces::richiestaMatricolaKalvio(kOpDispo + u" "_s, engine());
    Query s(conn());
    ASSERT_TRUE(s.exec(u"SELECT "_s + q.pSelect + u" WHERE "_s + q.pWhere + u" ORDER BY "_s + q.pOrder, q.pParametri))
        << s.lastError().toStdString();
    QStringList righe;
    while (s.next())
        righe << NullInTesto(s.value(u"NumeroPezza"_s)) + u'|' + NullInTesto(s.value(u"PezzaForn"_s)) + u'|'
                     + NullInTesto(s.value(u"MtDic"_s));
    // Z is the only free serial, so it leads although it would be last by name; Y and X, already
    // taken, are listed after it and not left out.
    EXPECT_EQ(righe, (QStringList{u"Z|FORN-00042|12"_s, u"Y||"_s, u"X||"_s}));
}

TEST_P(LoadOperazioniTest, CreatingPiecesFromSerialsNumbersAfterTheHighest)
{
    // The highest progressive is this work order's 12 and the highest global number the other's
    // 1200, so the first new piece must be 13 with number 1201.
    pezza(kOpDispo, 12, 900);
    pezza(kOpAltra, 1, 1200);
    zerirad("pezzamin=5000\r\npezzamax=5999\r\n"); // the serials' pieces take no band
    // The same serial appears twice and all three rows are already taken: neither keeps a row from
    // giving a piece, so three pieces are created.
    for (const QString &s : {u"M1"_s, u"M2"_s, u"M1"_s})
        matricola(kOpDispo, s, {{u"KQ21_ZERIRAD"_s, u"ST1"_s}});
    // The second round repeats the command on the same serials and makes three more pieces. For
    // volta 1 and i 2 the progressive is 13 + 3 + 2 = 18 and the number 1201 + 3 + 2 = 1206.
    for (int volta = 0; volta < 2; ++volta) {
        prompt.answer(Answer::Yes);
        const pieces::EsitoKalvio r = pieces::kalvioCrea(ctx(kOpDispo));
        ASSERT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        // Stops the test if the size is wrong, because the loop below reads three elements by
        // index.
        ASSERT_EQ(r.create.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.create[i].progressivo, Amount(13 + 3 * volta + i));
            EXPECT_EQ(r.create[i].numero, Amount(1201 + 3 * volta + i));
        }
    }
    EXPECT_EQ(progressivi(kOpDispo), u"12 13 14 15 16 17 18"_s);
    // Piece 15 is the third of the first round, so it comes from the third row, the repeated M1;
    // its dye lot is the work order's.
    EXPECT_EQ(valore(u"SELECT KQ02_NUMPEZCLI || '/' || KQ02_SOSP || '/' || KQ02_STATO || '/' || KQ02_BAGNO FROM KQ02_PEZZE "
                     u"WHERE KQ02_COD_PROG = 15"_s),
              u"M1/S/A/B77"_s);
    // Six pieces from two rounds of three; the condition above 12 leaves out the piece stored at
    // the start. Choice and metres are zero, not Null, as a comparison with Null would not count
    // the row.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 12 AND KQ02_SCELTA = 0 AND "
                     u"KQ02_MT_LORDI = 0 AND KQ02_MT_DICHIAR = 0 AND KQ02_DATA_LAV = ?"_s,
                     {DbValue(QDate(2026, 3, 5))}),
              u"6"_s);
    // The note's description of a piece saved with no note: the empty text, not Null.
    EXPECT_EQ(valore(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 12 AND KQ02_COMMENTO2 = ''"_s), u"6"_s);
    EXPECT_EQ(colonna(u"SELECT KQ21_ZERIRAD FROM KQ21_PEZZEORIGINE"_s), QStringList(3, u"0"_s));
}

TEST_P(LoadOperazioniTest, AFailureAtAnySerialWriteStepLeavesTheDatabaseUnchanged)
{
    for (int p = 1; p <= 2; ++p)
        pezza(kOpDispo, p, 100 + p);
    matricola(kOpDispo, u"A"_s);
    matricola(kOpDispo, u"B"_s);
    // One write made to fail: the table and operation hit, the command run, and the words its
    // message must contain to name the step.
    struct Caso {
        const char *tabella;
        const char *operazione;
        int comando; // 0 choose, 1 assign, 2 create
        const char *passo;
    };
    // Each of the three commands writes both the piece and its serial. Failing one write at a time
    // shows that the other never remains alone: no piece with a serial still free, and no serial
    // taken without its piece.
    const Caso casi[] = {
        {"KQ02_PEZZE", "UPDATE", 0, "numero pezza cliente"}, {"KQ21_PEZZEORIGINE", "UPDATE", 0, "matricola d'origine"},
        {"KQ02_PEZZE", "UPDATE", 1, "numero pezza cliente"}, {"KQ21_PEZZEORIGINE", "UPDATE", 1, "matricola d'origine"},
        {"KQ02_PEZZE", "INSERT", 2, "scrittura della pezza"}, {"KQ21_PEZZEORIGINE", "UPDATE", 2, "matricola d'origine"},
    };
    const QString prima = istantanea();
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.operazione + " " + std::to_string(c.comando));
        guasto(QString::fromLatin1(c.tabella), QString::fromLatin1(c.operazione));
        ContestoOperazioni x = ctx(kOpDispo);
        x.scegliMatricola = [](const QString &) { return u"B"_s; };
        prompt.answer(Answer::Yes);
        const pieces::EsitoKalvio r = c.comando == 0   ? pieces::kalvioPezza(x, Amount(2))
                                      : c.comando == 1 ? pieces::kalvioAssegna(x, {Amount(1), Amount(2)})
                                                       : pieces::kalvioCrea(x);
        EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
        EXPECT_TRUE(prompt.lastMessage().contains(QString::fromUtf8(c.passo))) << prompt.lastMessage().toStdString();
        // Lifted inside the loop, so that the next case fails only at its own step.
        togliGuasto();
        EXPECT_EQ(istantanea(), prima);
    }
    // On PostgreSQL the function behind the fault remains after togliGuasto, so it is dropped
    // here.
    if (engine() == Engine::PostgreSQL)
        esegui(u"DROP FUNCTION tz_guasto()"_s);
}

// ---------------------------------------------------------------- processing date

TEST(LoadDataLavorazione, OnlyATenCharacterDayIsADate)
{
    const std::pair<QString, std::optional<QDate>> casi[] = {
        {u"05/03/2026"_s, QDate(2026, 3, 5)}, {u"29/02/2024"_s, QDate(2024, 2, 29)},
        {u"1/2/2024"_s, std::nullopt},        {u"2024/02/01"_s, std::nullopt},
        {u"31/02/2024"_s, std::nullopt},      {QString(), std::nullopt},
        {u"01-02-2024"_s, std::nullopt},      {u"aa/bb/cccc"_s, std::nullopt},
        {u" 1/02/2024"_s, std::nullopt},      {u"01/02/2024 "_s, std::nullopt},
    };
    for (const auto &[testo, atteso] : casi)
        EXPECT_EQ(pieces::leggiDataLavorazione(testo), atteso) << testo.toStdString();
}

TEST_P(LoadOperazioniTest, DateChangeSkipsUnworkedReturns)
{
    // The listed pieces: 8002 is the unworked return the command must skip, while 7001 and 9001
    // are dated like piece 1.
    for (int p : {1, 7001, 8002, 9001})
        pezza(kOpDispo, p, 100 + p, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
    pezza(kOpDispo, 2, 102, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}}); // not listed
    // Shows all pieces as "progressive=day" in one text. The two engines turn a date into text
    // differently, so each gets its own expression, and both give year, month and day.
    auto date = [this] {
        return colonna(u"SELECT CAST(KQ02_COD_PROG AS INTEGER) || '=' || "_s + QString(engine() == Engine::PostgreSQL
                                                                         ? u"TO_CHAR(KQ02_DATA_LAV, 'YYYY-MM-DD')"_s
                                                                         : u"SUBSTR(KQ02_DATA_LAV, 1, 10)"_s)
                       + u" FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s)
            .join(u' ');
    };
    const QString vecchie = u"1=2020-01-01 2=2020-01-01 7001=2020-01-01 8002=2020-01-01 9001=2020-01-01"_s;
    ASSERT_EQ(date(), vecchie);
    const QList<Amount> lista{Amount(1), Amount(7001), Amount(8002), Amount(9001)};

    // scelta is the button pressed: 0 the piece shown, 1 the whole list, 2 cancel, -1 the window
    // closed. An empty data means that the date entry was cancelled, and dopo is the whole table
    // after the case.
    struct Caso {
        const char *nome;
        int16_t scelta;
        std::optional<QString> data;
        Answer conferma;
        std::optional<int> voce;
        EsitoOperazione esito;
        QString messaggio;
        QString dopo;
    };
    // The order of the rows matters, because the table is not reset between them: those expecting
    // the old dates must precede the two that write. The unworked return ends as done but
    // unchanged, and its last message is still the confirmation, with no notice of a change.
    const Caso casi[] = {
        {"cancelled", 2, {}, Answer::Yes, 1, EsitoOperazione::Annullata, {}, vecchie},
        {"dialog closed", -1, {}, Answer::Yes, 1, EsitoOperazione::Annullata, {}, vecchie},
        {"input cancelled", 0, std::nullopt, Answer::Yes, 1, EsitoOperazione::Rifiutata,
         u"La data inserita non è valida"_s, vecchie},
        {"no such day", 1, u"31/02/2024"_s, Answer::Yes, 1, EsitoOperazione::Rifiutata,
         u"La data inserita non è valida"_s, vecchie},
        {"not confirmed", 1, u"05/03/2026"_s, Answer::No, 1, EsitoOperazione::Annullata,
         u"Confermi l'assegnazione della data 05/03/2026 a tutte le pezze della disposizione corrente?"_s, vecchie},
        {"unworked return shown", 0, u"05/03/2026"_s, Answer::Yes, 8002, EsitoOperazione::Eseguita,
         u"Confermi l'assegnazione della data 05/03/2026 alla pezza corrente?"_s, vecchie},
        {"piece shown", 0, u"05/03/2026"_s, Answer::Yes, 7001, EsitoOperazione::Eseguita, u"Modifica effettuata"_s,
         u"1=2020-01-01 2=2020-01-01 7001=2026-03-05 8002=2020-01-01 9001=2020-01-01"_s},
        {"whole list", 1, u"06/03/2026"_s, Answer::Yes, 7001, EsitoOperazione::Eseguita, u"Modifica completata"_s,
         u"1=2026-03-06 2=2020-01-01 7001=2026-03-06 8002=2020-01-01 9001=2026-03-06"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Without this, a case that ends without a message would find the previous case's as the
        // last one.
        prompt.shown.clear();
        risposteDomanda = {c.scelta};
        // Only what the command will ask is queued.
        if (c.scelta == 0 || c.scelta == 1) {
            prompt.typeIn(c.data);
            // An invalid date is refused before the confirmation is asked, so an answer queued for
            // it would be left over and taken by the next case.
            if (c.data && pieces::leggiDataLavorazione(*c.data))
                prompt.answer(c.conferma);
        }
        const RisultatoOperazione r = pieces::cambiaDataLavorazione(
            ctx(kOpDispo), c.voce ? std::optional<Amount>(Amount(*c.voce)) : std::nullopt, lista);
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        EXPECT_EQ(date(), c.dopo);
    }
    EXPECT_EQ(domande.first(), u"Vuoi modificare:"_s);
}

// The entries name pieces by the workplace's number: a global number equal
// to another piece's progressive must not date that piece.
// The piece shown, renumbered by another workstation since it was loaded:
// its number now names another piece, which keeps its date.
TEST_P(LoadOperazioniTest, DateChangeOfThePieceShownRenumberedMeanwhileIsRefused)
{
    pezza(kOpDispo, 1, 101, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
    pezza(kOpDispo, 2, 102, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
    ContestoOperazioni x = ctx(kOpDispo);
    // The call still says entry 1, but the piece loaded was the one numbered 101. After the swap
    // below, progressive 1 belongs to 102, and the difference makes the command refuse instead of
    // dating it.
    x.numeroCaricato = Amount(101);
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 99 WHERE KQ02_COD_PROG = 1"_s);
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 1 WHERE KQ02_COD_PROG = 2"_s);
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = 2 WHERE KQ02_COD_PROG = 99"_s);
    const QString prima = istantanea();
    risposteDomanda = {0};
    prompt.typeIn(u"05/03/2026"_s);
    prompt.answer(Answer::Yes);
    EXPECT_EQ(pieces::cambiaDataLavorazione(x, Amount(1), {}).esito, EsitoOperazione::Rifiutata);
    EXPECT_TRUE(prompt.lastMessage().contains(u"non è più quella caricata"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(istantanea(), prima);
}

TEST_P(LoadOperazioniTest, DateChangeFindsThePiecesByTheWorkplacesNumber)
{
    struct Caso {
        const char *nome;
        bool generale;
        int16_t scelta;
        QString dopo; // progressive=date
    };
    // The call is the same in all three cases, with 2 as the entry shown and as the list. By
    // progressive it dates piece 2, by global number the piece with progressive 1.
    const Caso casi[] = {
        {"piece shown, by progressive", false, 0, u"1=2020-01-01 2=2026-03-05"_s},
        {"piece shown, by global number", true, 0, u"1=2026-03-05 2=2020-01-01"_s},
        {"whole list, by global number", true, 1, u"1=2026-03-05 2=2020-01-01"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        // Crossed numbers again, so that each way of reading entry 2 leads to a different piece
        // and the wrong one would show in the dates.
        pezza(kOpDispo, 1, 2, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        pezza(kOpDispo, 2, 1, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        risposteDomanda = {c.scelta};
        prompt.typeIn(u"05/03/2026"_s);
        prompt.answer(Answer::Yes);
        ContestoOperazioni x = ctx(kOpDispo);
        x.generale = c.generale;
        ASSERT_EQ(pieces::cambiaDataLavorazione(x, Amount(2), {Amount(2)}).esito, EsitoOperazione::Eseguita);
        EXPECT_EQ(colonna(u"SELECT CAST(KQ02_COD_PROG AS INTEGER) || '=' || "_s
                          + QString(engine() == Engine::PostgreSQL ? u"TO_CHAR(KQ02_DATA_LAV, 'YYYY-MM-DD')"_s
                                                                   : u"SUBSTR(KQ02_DATA_LAV, 1, 10)"_s)
                          + u" FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG"_s)
                      .join(u' '),
                  c.dopo);
    }
}

// Pieces an importer stored with the one blank it leaves after the work
// order's code are the work order's own, as the list shows them: each is
// dated at the key its row stores.
TEST_P(LoadOperazioniTest, DateChangeDatesPiecesStoredWithTheImportersBlank)
{
    const QString conBlank = kOpDispo + u' ';
    struct Caso {
        const char *nome;
        int16_t scelta;
        QList<Amount> numeri; // the list's global numbers (none: not compared)
        QString dopo;         // global number=date
    };
    // Number 201 belongs to the other work order and has progressive 1 like the first piece: its
    // date must never change, least of all when global numbers are not compared.
    const Caso casi[] = {
        {"piece shown", 0, {}, u"101=2026-03-05 102=2020-01-01 201=2020-01-01"_s},
        {"whole list", 1, {Amount(101), Amount(102)}, u"101=2026-03-05 102=2026-03-05 201=2020-01-01"_s},
        {"whole list, not compared", 1, {}, u"101=2026-03-05 102=2026-03-05 201=2020-01-01"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        // The first piece is stored under the code with the blank and the second under the bare
        // one, so the whole list can be dated only by using two different keys.
        pezza(conBlank, 1, 101, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        pezza(kOpDispo, 2, 102, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        pezza(kOpAltra, 1, 201, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        risposteDomanda = {c.scelta};
        prompt.typeIn(u"05/03/2026"_s);
        prompt.answer(Answer::Yes);
        ContestoOperazioni x = ctx(kOpDispo);
        // Set in all cases, though it concerns the piece shown; the whole list is compared with
        // numeriSelezionati instead.
        x.numeroCaricato = Amount(101);
        x.numeriSelezionati = c.numeri;
        const RisultatoOperazione r = pieces::cambiaDataLavorazione(x, Amount(1), {Amount(1), Amount(2)});
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonna(u"SELECT CAST(KQ02_NUM_PEZZA AS INTEGER) || '=' || "_s
                          + QString(engine() == Engine::PostgreSQL ? u"TO_CHAR(KQ02_DATA_LAV, 'YYYY-MM-DD')"_s
                                                                   : u"SUBSTR(KQ02_DATA_LAV, 1, 10)"_s)
                          + u" FROM KQ02_PEZZE ORDER BY KQ02_NUM_PEZZA"_s)
                      .join(u' '),
                  c.dopo);
    }
}

// A work order kept under both spellings, a piece of one progressive under
// each and neither with a global number: the date of the piece shown goes
// to that piece, at the spelling it was loaded under, not to both.
TEST_P(LoadOperazioniTest, DateChangeOfThePieceShownWithoutANumberDatesItAlone)
{
    const QString conBlank = kOpDispo + u' ';
    const struct {
        QString dispo; // the piece shown's work order as its row keeps it
        QString dopo;  // spelling=date
    } casi[] = {
        {conBlank, u"2600001=2020-01-01 2600001 =2026-03-05"_s},
        {kOpDispo, u"2600001=2026-03-05 2600001 =2020-01-01"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kOpDispo, 1, 101, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        pezza(conBlank, 1, 102, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        // The helper takes a global number, so it is removed afterwards. With the progressive
        // equal and the number Null, the spelling of the work order is all that tells the two
        // pieces apart.
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s);
        risposteDomanda = {0};
        prompt.typeIn(u"05/03/2026"_s);
        prompt.answer(Answer::Yes);
        const RisultatoOperazione r = pieces::cambiaDataLavorazione(ctx(c.dispo), Amount(1), {});
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        QStringList dopo;
        Query q(conn());
        ASSERT_TRUE(
            q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_DATA_LAV FROM KQ02_PEZZE ORDER BY KQ02_COD_NUMERO_KQ01"_s));
        // The blank has to survive the reading, or both rows would show the same code. Only the
        // day of the stored value is compared.
        while (q.next())
            dopo << testoComeSalvato(q.value(0)) + u'=' + q.value(1).dateTime().date().toString(Qt::ISODate);
        EXPECT_EQ(dopo.join(u' '), c.dopo);
    }
}

// Two work orders kept under both spellings, each with its own piece 1: the
// whole list of one dates its own piece, never its twin's, whether or not
// the list's global numbers are compared.
TEST_P(LoadOperazioniTest, DateChangeOfATwinWorkOrdersListDatesItsOwnPieces)
{
    const QString conBlank = kOpDispo + u' ';
    scheda(conBlank);
    // Both spellings, each with its numbers compared, not compared, or absent from the pieces. An
    // entry of 0 in numeri stands for a piece whose global number is Null, and must match it.
    const struct {
        const char *nome;
        QString elenco;       // the work order the list was loaded from, as stored
        QList<Amount> numeri; // the list's global numbers (none: not compared)
        bool senzaNumero;     // the pieces have no global number
        QString dopo;         // spelling=date
    } casi[] = {
        {"bare, compared", kOpDispo, {Amount(101)}, false, u"2600001=2026-03-05 2600001 =2020-01-01"_s},
        {"blank, compared", conBlank, {Amount(102)}, false, u"2600001=2020-01-01 2600001 =2026-03-05"_s},
        {"bare, not compared", kOpDispo, {}, false, u"2600001=2026-03-05 2600001 =2020-01-01"_s},
        {"blank, not compared", conBlank, {}, false, u"2600001=2020-01-01 2600001 =2026-03-05"_s},
        {"bare, no global numbers", kOpDispo, {Amount(0)}, true, u"2600001=2026-03-05 2600001 =2020-01-01"_s},
        {"blank, no global numbers", conBlank, {Amount(0)}, true, u"2600001=2020-01-01 2600001 =2026-03-05"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        pezza(kOpDispo, 1, 101, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        pezza(conBlank, 1, 102, {{u"KQ02_DATA_LAV"_s, DbValue(QDate(2020, 1, 1))}});
        if (c.senzaNumero)
            esegui(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s);
        risposteDomanda = {1};
        prompt.typeIn(u"05/03/2026"_s);
        prompt.answer(Answer::Yes);
        ContestoOperazioni x = ctx(c.elenco);
        x.numeriSelezionati = c.numeri;
        // No piece is shown, so the first argument after the context is empty; the last one says
        // which spelling the list was loaded from, so that entry 1 leads to that work order's
        // piece.
        const RisultatoOperazione r = pieces::cambiaDataLavorazione(x, std::nullopt, {Amount(1)}, c.elenco);
        EXPECT_EQ(r.esito, EsitoOperazione::Eseguita) << prompt.lastMessage().toStdString();
        QStringList dopo;
        Query q(conn());
        ASSERT_TRUE(
            q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_DATA_LAV FROM KQ02_PEZZE ORDER BY KQ02_COD_NUMERO_KQ01"_s));
        while (q.next())
            dopo << testoComeSalvato(q.value(0)) + u'=' + q.value(1).dateTime().date().toString(Qt::ISODate);
        EXPECT_EQ(dopo.join(u' '), c.dopo);
    }
}

TEST_P(LoadOperazioniTest, DateChangeOfAnEmptyListAndOfAFailingWrite)
{
    // An empty list is no error: after the date and the confirmation the command reports
    // completion, having had nothing to write.
    risposteDomanda = {1};
    prompt.typeIn(u"05/03/2026"_s);
    prompt.answer(Answer::Yes);
    RisultatoOperazione r = pieces::cambiaDataLavorazione(ctx(kOpDispo), std::nullopt, {});
    EXPECT_EQ(r.esito, EsitoOperazione::Eseguita);
    EXPECT_EQ(prompt.lastMessage(), u"Modifica completata"_s);

    pezza(kOpDispo, 1, 101);
    pezza(kOpDispo, 2, 102);
    const QString prima = istantanea();
    guasto(u"KQ02_PEZZE"_s, u"UPDATE"_s);
    risposteDomanda = {1};
    prompt.typeIn(u"05/03/2026"_s);
    prompt.answer(Answer::Yes);
    // Both pieces are to be dated, but the first update already fails: the message names piece 1,
    // and neither date may change.
    r = pieces::cambiaDataLavorazione(ctx(kOpDispo), std::nullopt, {Amount(1), Amount(2)});
    EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Modifica della data di lavorazione non riuscita: pezza 1."_s))
        << prompt.lastMessage().toStdString();
    togliGuasto();
    EXPECT_EQ(istantanea(), prima);
    if (engine() == Engine::PostgreSQL)
        esegui(u"DROP FUNCTION tz_guasto()"_s);

    // The piece shown, deleted meanwhile.
    risposteDomanda = {0};
    prompt.typeIn(u"05/03/2026"_s);
    prompt.answer(Answer::Yes);
    r = pieces::cambiaDataLavorazione(ctx(kOpDispo), Amount(5), {});
    EXPECT_EQ(r.esito, EsitoOperazione::Rifiutata);
    EXPECT_EQ(prompt.lastMessage(), u"La pezza 5 non è più presente in archivio: nessuna modifica è stata salvata."_s);

    // The piece shown stored under the code with the importer's blank beside
    // one under the code itself, its row one SQLite cannot compute: met only
    // at its step, where the walk ends as after the last row, it is a failed
    // read, not a piece another workstation put in its place.
    pezza(kOpDispo + u' ', 1, 301);
    const QString conDue = istantanea();
    {
        const RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA = 301"_s);
        risposteDomanda = {0};
        prompt.typeIn(u"05/03/2026"_s);
        prompt.answer(Answer::Yes);
        ContestoOperazioni x = ctx(kOpDispo);
        x.numeroCaricato = Amount(301);
        r = pieces::cambiaDataLavorazione(x, Amount(1), {});
    }
    // Failed, unlike the deleted piece above, which is refused: there the search ended properly
    // without a row, here it was cut short by an error.
    EXPECT_EQ(r.esito, EsitoOperazione::NonRiuscita);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Modifica della data di lavorazione non riuscita: pezza 1."_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(istantanea(), conDue);
}

// Supplies the engines to the TEST_P cases above, which would not run without an instantiation. It
// stays inside the namespace where the class is declared.
TZ_INSTANTIATE_DB_TEST(LoadOperazioniTest);

} // namespace
} // namespace tz::test
