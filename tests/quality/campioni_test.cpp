/*
 * Runs the sample lookup, the list of incoming delivery notes behind an outgoing note and the
 * drawing of new sample numbers against real tables. Each test writes its own rows first, then
 * calls the functions and compares the exact text or number they give back. The rows differ from
 * one another in one respect at a time (a blank, a letter's case, a null, a year), so a wrong
 * result points to the rule that broke. The last sample test runs two threads against one customer
 * to check that numbers stay unique when drawn at once.
 */
#include "quality/campioni.h"

#include "platform/db/database.h"

#include "qualitydb.h"
#include "support/rigaguasta.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace tz;
using tz::test::amt;

namespace {

class CampioniTest : public test::QualityDbTest {
protected:
    // Article, design and variant are DbValue rather than text so that a test can store a null, an
    // empty string or blanks: the lookup has to treat all three as "not specified".
    void campione(int cliente, const DbValue &articolo, const DbValue &disegno, const DbValue &variante, int numero)
    {
        inserisci(QStringLiteral("KQ29_CAMPIONI"), {{QStringLiteral("KQ29_CLIENTE"), cliente},
                                                    {QStringLiteral("KQ29_ARTICOLO"), articolo},
                                                    {QStringLiteral("KQ29_DISEGNO"), disegno},
                                                    {QStringLiteral("KQ29_VARIANTE"), variante},
                                                    {QStringLiteral("KQ29_CAMPIONE"), numero}});
    }
    // Takes the customer as text, like the function under test, so that codes such as " 5 " or
    // "abc" can be tried too.
    QString cerca(const char *cliente, const char *articolo, const char *disegno, const char *variante)
    {
        return CampioneArticolo(QString::fromUtf8(cliente), QString::fromUtf8(articolo), QString::fromUtf8(disegno),
                                QString::fromUtf8(variante));
    }
};

} // namespace

TEST_P(CampioniTest, MostSpecificRegistrationFirst)
{
    const DbValue nulla;
    campione(5, "ART1", "", nulla, 10);          // article only
    // Found for ART1 D1 V2: rows 12 and 13 ask for V1, so this one, with its blank variant, is the
    // closest that still fits.
    campione(5, "ART1", "D1", "  ", 11);         // article and design
    campione(5, "ART1", "D1", "V1", 12);         // all three
    campione(5, "ART1", "D1", "V1", 13);         // the same again: the higher counts
    campione(5, nulla, "D7", nulla, 20);         // design only
    campione(5, "", "D8", "V8", 21);             // design and variant
    campione(5, " ", " ", "V9", 22);             // variant only
    campione(6, "ART1", nulla, nulla, 30);       // another customer
    // The apostrophe would end an SQL string early if the article were pasted into the statement
    // unescaped.
    campione(5, "L'ART", nulla, nulla, 40);
    campione(5, "ART3", nulla, "V3", 50);        // article and variant, no design
    // A code such as "abc" turns into 0 when its failed conversion is ignored, and would then find
    // this 99. The last three cases expect nothing instead.
    campione(0, "ART1", "D1", "V1", 99);         // kept under code 0: nobody's
    campione(5, " ART4", " D4", nulla, 60);      // typed with blanks before them
    struct Case { const char *cliente, *articolo, *disegno, *variante, *atteso; };
    // An empty expected value means that no registration fits. Customer 6 gets 30 for ART1 D1 V1
    // although customer 5 has a closer match, because the customer is never relaxed.
    const Case cases[] = {
        {"5", "ART1", "D1", "V1", "13"},
        {" 5 ", "art1 ", "d1", "v1", "13"},
        {"5", "ART1", "D1", "V2", "11"},
        {"5", "ART1", "D2", "V1", "10"},
        {"5", "ART2", "D8", "V8", "21"},
        {"5", "ART2", "D7", "V1", "20"},
        {"5", "ART2", "D2", "V9", "22"},
        {"5", "ART2", "D2", "V2", ""},
        {"6", "ART1", "D1", "V1", "30"},
        {"7", "ART1", "D1", "V1", ""},
        {"5", "L'ART", "", "", "40"},
        {"5", "ART3", "", "V3", "50"},
        {"5", "ART4", "D4", "V4", "60"},
        {"abc", "ART1", "D1", "V1", ""},
        {"0", "ART1", "D1", "V1", ""},
        {"-0", "ART1", "D1", "V1", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cerca(c.cliente, c.articolo, c.disegno, c.variante), QString::fromLatin1(c.atteso))
            << c.cliente << " " << c.articolo << " " << c.disegno << " " << c.variante;
}

// The path followed is note number and year, packing list, pieces on that list, work orders of
// those pieces, and finally the incoming note stored on each work order. The article text then
// narrows the work orders.
TEST_P(CampioniTest, IncomingDeliveryNotesBehindADeliveryNote)
{
    // Design, note number and date are DbValue so that a work order can lack them.
    auto dispo = [&](const char *codice, const char *articolo, const DbValue &disegno, const char *colore,
                     const DbValue &bolla, const DbValue &data) {
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                                                  {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(articolo)},
                                                  {QStringLiteral("KQ01_DISEGNO"), disegno},
                                                  {QStringLiteral("KQ01_COLORE"), QString::fromLatin1(colore)},
                                                  {QStringLiteral("KQ01_BOLLAN"), bolla},
                                                  {QStringLiteral("KQ01_BOLLAD"), data}});
    };
    auto pezza = [&](const char *dispo, int prog, int lista) {
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                                                 {QStringLiteral("KQ02_COD_PROG"), prog},
                                                 {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista}});
    };
    // Both lists carry note number 15; only the year tells them apart, so a lookup by number alone
    // would mix their pieces.
    inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 1},
                                                   {QStringLiteral("KQ04_N_BOLLA"), "15"},
                                                   {QStringLiteral("KQ04_ANNO_B"), "2024"}});
    inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), 2},
                                                   {QStringLiteral("KQ04_N_BOLLA"), "15"},
                                                   {QStringLiteral("KQ04_ANNO_B"), "2023"}});
    // The blank after 1234 must not make it a different note from the one on 2400003: the expected
    // text lists 1234 once.
    dispo("2400001", "ART1", "D1", "ROSSO", "1234 ", QDate(2024, 3, 5));
    dispo("2400002", "ART1", "D1", "ROSSO", "1240", QDate(2024, 3, 12));
    dispo("2400003", "ART1", "D1", "ROSSO", "1234", QDate(2024, 3, 5));  // the same note again
    dispo("2400004", "ART1", "D1", "BLU", "1300", QDate(2024, 3, 1));    // another colour
    dispo("2400005", "ART1", "D1", "ROSSO", "1400", QDate(2023, 3, 1));  // another year's note
    dispo("2400006", "ART2", DbValue(), "", "1500", DbValue());          // no design, no date
    // Number and date together identify an incoming note, so 1240 is expected twice, once for each
    // date.
    dispo("2400007", "ART1", "D1", "ROSSO", "1240", QDate(2024, 3, 20)); // the same number, another date
    // A work order an importer stored with a blank after its number, its
    // piece under the number without it.
    dispo("2400008 ", "ART3", "D3", "VERDE", "1600", QDate(2024, 4, 1));
    // 2400005 is left out here because its piece goes on list 2, the note of 2023.
    for (const char *d : {"2400001", "2400002", "2400003", "2400004", "2400006", "2400007", "2400008"})
        pezza(d, 1, 1);
    pezza("2400005", 1, 2);
    // The last argument is article, design and colour joined by single blanks. The match has to
    // succeed although the work order's code has a blank that its piece lacks.
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART3 D3 VERDE")),
              QStringLiteral("1600 del 01/04/24"));
    // The whole string is compared, so order, separator and two-digit years count as well. 1300 is
    // absent for its colour, 1400 because its piece is on the other year's note.
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")),
              QStringLiteral("1234 del 05/03/24, 1240 del 12/03/24, 1240 del 20/03/24"));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("art1 d1 blu")),
              QStringLiteral("1300 del 01/03/24"));
    // With design and colour both empty, joining the three parts leaves "ART2" and two blanks. The
    // missing date leaves nothing after "del ".
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART2  ")),
              QStringLiteral("1500 del "));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2023"), QStringLiteral("ART1 D1 ROSSO")),
              QStringLiteral("1400 del 01/03/23"));
    // An unknown note and a number that is not numeric both give an empty text.
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("16"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")), QString());
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("x"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO")), QString());

    // The note's pieces read part way are a failed read: never the notes of
    // the work orders met before the failure, printed as if they were all.
    {
        // The condition picks the piece of just one work order of the list, so the others remain
        // readable. The braces limit the object's life to these checks.
        const test::RigaGuasta guasta(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_NUM_PACKL_KQ04"),
                                      QStringLiteral("KQ02_COD_NUMERO_KQ01 = '2400007'"));
        QString errore;
        // The checked variant keeps failure apart from "no notes": no value at all, with the
        // reason in errore, rather than an empty text.
        EXPECT_EQ(RiferimentiDdtChecked(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART1 D1 ROSSO"),
                                        {}, &errore),
                  std::nullopt);
        EXPECT_FALSE(errore.isEmpty());
    }
}

// Work orders "2400009" and the importer's "2400009 " (two work orders of
// one article), their pieces on note 15 of 2024 and of 2023: each note
// lists the incoming note of its own work order, not the other's too.
TEST_P(CampioniTest, IncomingDeliveryNotesOfEachSpellingOfAWorkOrder)
{
    // Some databases ignore trailing blanks when comparing strings, so joining on the code alone
    // could give each piece both work orders. Article, design, colour and date are equal on
    // purpose: only 1700 or 1800 shows which one was reached.
    for (const auto &[codice, bolla] : {std::pair{"2400009", "1700"}, std::pair{"2400009 ", "1800"}})
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                                                  {QStringLiteral("KQ01_ARTICOLO"), "ART5"},
                                                  {QStringLiteral("KQ01_DISEGNO"), "D5"},
                                                  {QStringLiteral("KQ01_COLORE"), "NERO"},
                                                  {QStringLiteral("KQ01_BOLLAN"), QString::fromLatin1(bolla)},
                                                  {QStringLiteral("KQ01_BOLLAD"), QDate(2024, 5, 2)}});
    for (const auto &[lista, anno, dispo] : {std::tuple{1, "2024", "2400009"}, std::tuple{2, "2023", "2400009 "}}) {
        inserisci(QStringLiteral("KQ04_PACKINGLIST"), {{QStringLiteral("KQ04_NUM_PACKL_KQ02"), lista},
                                                       {QStringLiteral("KQ04_N_BOLLA"), "15"},
                                                       {QStringLiteral("KQ04_ANNO_B"), QString::fromLatin1(anno)}});
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                                                 {QStringLiteral("KQ02_COD_PROG"), 1},
                                                 {QStringLiteral("KQ02_NUM_PACKL_KQ04"), lista}});
    }
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2024"), QStringLiteral("ART5 D5 NERO")),
              QStringLiteral("1700 del 02/05/24"));
    EXPECT_EQ(RiferimentiDdt(QStringLiteral("15"), QStringLiteral("2023"), QStringLiteral("ART5 D5 NERO")),
              QStringLiteral("1800 del 02/05/24"));
}

TEST_P(CampioniTest, NewSampleTakesTheCustomersNextNumber)
{
    QString errore;
    // The same article, design and variant are used on every call, so repeating them must still
    // give a new number.
    auto nuovo = [&](int cliente) {
        return RegistraNuovoCampione(cliente, QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("V"), {},
                                     &errore);
    };
    // A customer with no samples starts at 1.
    EXPECT_EQ(nuovo(7), 1);
    EXPECT_EQ(nuovo(7), 2);
    // Article, design and variant play no part; other customers neither.
    campione(8, "X", "Y", "Z", 5);
    // Customer 7 has 1 and 2, so 3 follows; customer 8 has only the 5 inserted above, so 6
    // follows.
    EXPECT_EQ(nuovo(7), 3);
    EXPECT_EQ(nuovo(8), 6);
    // Gaps are not filled: only the highest counts.
    ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = 7 AND KQ29_CAMPIONE = 2"),
                          {}, conn()));
    // Numbers 1 and 3 remain, and the next is 3 + 1 = 4, not the free 2.
    EXPECT_EQ(nuovo(7), 4);
    ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = 7 AND KQ29_CAMPIONE = 4"),
                          {}, conn()));
    // With 4 deleted the highest is 3 again, so 4 is given a second time: the number comes from
    // the rows present, not from a counter that remembers.
    EXPECT_EQ(nuovo(7), 4);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
}

TEST_P(CampioniTest, OneNumberPerCustomerIsKeptByTheTable)
{
    // Written by plain SQL, past the numbering function, so the refusal has to come from the table
    // itself. The two rows share just customer and number.
    campione(9, "A", "", "", 1);
    // A second row with the same number is refused.
    EXPECT_FALSE(EseguiSql(QStringLiteral("INSERT INTO KQ29_CAMPIONI (KQ29_CLIENTE, KQ29_CAMPIONE) VALUES (9, 1)"), {},
                           conn()));
}

TEST_P(CampioniTest, TwoWorkstationsDrawingAtOnceGetDistinctNumbers)
{
    constexpr int kPerStazione = 25;
    // Holds both threads at the start until each can run, so that their draws overlap as much as
    // possible.
    std::atomic<bool> via{false};
    std::atomic<int> falliti{0};
    // Each thread appends only to its own vector, and both are read after the joins, so no lock is
    // needed.
    std::vector<int64_t> numeri[2];
    const QString connessione = conn();
    auto stazione = [&](int s) {
        while (!via.load())
            std::this_thread::yield();
        for (int i = 0; i < kPerStazione; ++i) {
            QString errore;
            const auto n = RegistraNuovoCampione(3, QStringLiteral("S%1").arg(s), {}, {}, connessione, &errore);
            if (n)
                numeri[s].push_back(*n);
            else
                ++falliti;
        }
        // Qt database connections may be used only by the thread that opened them, so each thread
        // closes its own before it ends.
        Database::closeThreadConnections();
    };
    std::thread a(stazione, 0), b(stazione, 1);
    via = true;
    a.join();
    b.join();
    // A clash between the two stations must be settled inside the function: a caller never sees it
    // as a failure.
    EXPECT_EQ(falliti.load(), 0);
    std::set<int64_t> tutti(numeri[0].begin(), numeri[0].end());
    tutti.insert(numeri[1].begin(), numeri[1].end());
    // The set drops repeats, so equal sizes mean that no number was given twice.
    EXPECT_EQ(tutti.size(), numeri[0].size() + numeri[1].size());
    // Fifty distinct numbers counted from 1 and ending at 2 * 25 = 50 leave no gap.
    EXPECT_EQ(*tutti.rbegin(), 2 * kPerStazione);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
TZ_INSTANTIATE_DB_TEST(CampioniTest);
