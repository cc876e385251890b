/*
 * Tests the quality statistics: sums, counts and percentages over pieces, work orders and defects
 * in a period, the revenue read from account movements, and the count of working days. The fixture
 * stores one small set of rows before each database test, and most expected figures can be worked
 * out by hand from it; tests that need more add their own rows, and those that provoke failed
 * reads drop tables at their end. FiltriStatistica carries the period and the filters into the
 * piece sums. The plain functions, their Checked forms and StatQuantitaChecked are held against
 * each other, so that one filter cannot give two answers.
 */
#include "quality/statistiche.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "qualitydb.h"
#include "support/rigaguasta.h"

#include <QMap>

#include <functional>

#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;
using tz::test::amt;
using tz::test::Colonne;

namespace {

// The March metres come from five pieces: a 100, b 50, d 10, f 250 and h 600, together 1010. The
// other pieces show what is left out: c by its progressive, e, i and j by their operator's
// department, g by its date. A row changed here changes the numbers expected in several tests.
class StatisticheTest : public test::QualityDbTest {
protected:
    void SetUp() override
    {
        QualityDbTest::SetUp();
        // Department 999 takes an operator's pieces out of the metres. OP2 has a Null department
        // and ZZ, the operator of piece d, has no row at all, yet their metres count: a bare SQL
        // comparison with 999 would give Null for both and lose them.
        for (const auto &[op, reparto] : {std::pair{"OP1", DbValue("10")}, std::pair{"OP9", DbValue("999")},
                                          std::pair{"OP8", DbValue("999 ")}, std::pair{"OP2", DbValue()}})
            inserisci(QStringLiteral("KQ06_OPERATORI"), {{QStringLiteral("KQ06_OPERATORE_KQ02"), QString::fromLatin1(op)},
                                                         {QStringLiteral("KQ06_reparto"), reparto}});
        dispo("2400001", "5", "ART1", amt("2"), Amount(1000));
        dispo("2400002", "6", "ART2", Amount(0), DbValue());
        // The customer is no number and the price is Null. Its 250 m count in the metres, add
        // nothing to the value, and match neither customer 5 nor price 0.
        dispo("2400003", "abc", "ART1", DbValue(), Amount(500));
        pezza("a", "2400001", 1, "OP1", QDate(2024, 3, 4), "100", 1, {{QStringLiteral("KQ02_TEMPO_NET"), 90},
                                                                     {QStringLiteral("KQ02_TEMPO_LAV"), 150}});
        pezza("b", "2400001", 7500, "OP2", QDate(2024, 3, 5), "50", 2, {{QStringLiteral("KQ02_TEMPO_LAV"), 60}});
        // Progressive 8500 stays out of metres and days. Were it counted, March would give 1050 m,
        // and OP1 three days instead of two.
        pezza("c", "2400001", 8500, "OP1", QDate(2024, 3, 5), "40", 9);
        pezza("d", "2400001", 9001, "ZZ", QDate(2024, 3, 6), "10", 3);
        pezza("e", "2400002", 1, "OP9", QDate(2024, 3, 6), "200", 4);
        // Department 999 stored with a blank after it, as a fixed-width column pads it.
        pezza("i", "2400002", 3, "OP8", QDate(2024, 3, 6), "70", 6);
        // An operator of department 999 whose code the piece carries with a blank after it.
        pezza("j", "2400002", 4, "OP9 ", QDate(2024, 3, 6), "30", 7);
        pezza("f", "2400003", 1, "OP1", QDate(2024, 3, 7), "250", DbValue());
        // g on 1 April and h on 31 March stand on either side of the period's end, which is
        // inclusive.
        pezza("g", "2400001", 2, "OP1", QDate(2024, 4, 1), "999", 5);
        pezza("h", "2400002", 2, "OP2", QDate(2024, 3, 31), "600", 8);
        // Nine defects are stored from here on, tied to their pieces by work order and
        // progressive: six on a, one each on d, c and e. The March total is four.
        for (const char *s : {"P", "M", "Z", "K", "X"})
            difetto("2400001", 1, s, "AB1");
        difetto("2400001", 1, "+", nullptr);
        difetto("2400001", 9001, "G", "AB1");
        difetto("2400001", 8500, "G", "AB1");
        difetto("2400002", 1, "P", "AB1");
    }

    // Price and load are DbValue so that a work order can be stored without them.
    void dispo(const char *codice, const char *cliente, const char *articolo, const DbValue &prezzo,
               const DbValue &carico)
    {
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                                                  {QStringLiteral("KQ01_CLIENTE"), QString::fromLatin1(cliente)},
                                                  {QStringLiteral("KQ01_ARTICOLO"), QString::fromLatin1(articolo)},
                                                  {QStringLiteral("KQ01_PREZZO"), prezzo},
                                                  {QStringLiteral("KQ01_MT_CARICO"), carico}});
    }
    // The first argument is a label for the reader and is not stored. The columns in altre, such
    // as the times, are appended to the fixed ones, so a piece without them leaves them out of the
    // insert.
    void pezza(const char *, const char *dispo, int prog, const char *op, QDate data, const char *metri,
               const DbValue &numero, const Colonne &altre = {})
    {
        inserisci(QStringLiteral("KQ02_PEZZE"), Colonne{{QStringLiteral("KQ02_COD_NUMERO_KQ01"), QString::fromLatin1(dispo)},
                                                        {QStringLiteral("KQ02_COD_PROG"), prog},
                                                        {QStringLiteral("KQ02_OPERATORE_KQ06"), QString::fromLatin1(op)},
                                                        {QStringLiteral("KQ02_DATA_LAV"), data},
                                                        {QStringLiteral("KQ02_MT_LORDI"), amt(metri)},
                                                        {QStringLiteral("KQ02_NUM_PEZZA"), numero}}
                                                    + altre);
    }
    // A null codice is stored as Null, not as an empty text.
    void difetto(const char *dispo, int prog, const char *dimensione, const char *codice)
    {
        inserisci(QStringLiteral("KQ03_DIFETTI"),
                  {{QStringLiteral("KQ03_COD_NUMERO_KQ02"), QString::fromLatin1(dispo)},
                   {QStringLiteral("KQ03_COD_PROG"), prog},
                   {QStringLiteral("KQ03_DIMENSIONE"), QString::fromLatin1(dimensione)},
                   {QStringLiteral("KQ03_DIFETTO_KQ08"), codice ? DbValue(QString::fromLatin1(codice)) : DbValue()}});
    }

    // March 2024, no filter.
    static FiltriStatistica marzo()
    {
        FiltriStatistica f;
        f.dal = QDate(2024, 3, 1);
        f.al = QDate(2024, 3, 31);
        // The load bound applies even when nothing else is filtered, so it has to lie above the
        // 1000 and 500 m of the fixture's work orders.
        f.mtCaricoA = Amount(99999);
        return f;
    }
};

} // namespace

TEST_P(StatisticheTest, TotalsOfThePeriod)
{
    const FiltriStatistica f = marzo();
    EXPECT_EQ(StatMetri(f), Amount(1010));
    // The 160 m of 2400001 at price 2; h has price 0 and f has none.
    EXPECT_EQ(StatValore(f), Amount(320));
    // One less than the five pieces whose metres count.
    EXPECT_EQ(StatPezze(f), Amount(4));
    EXPECT_EQ(StatDispo(f), Amount(3));
    // 4, 5, 6, 7 and 31 March.
    EXPECT_EQ(StatGiorniOper(f), Amount(5));
    EXPECT_EQ(StatDifetti(f), Amount(4));
    EXPECT_EQ(StatTempoNetto(f), Amount(2));  // 90 s
    // The seconds are summed before rounding: 150 + 60 = 210 s are 3.5 minutes, which go to the
    // even 4. Rounding piece by piece would give 2 + 1 = 3.
    EXPECT_EQ(StatTempoLavoro(f), Amount(4)); // 210 s
    // With no filter the selection is the whole, so it is 100 % of itself.
    EXPECT_EQ(StatPercMetri(f), Amount(100));
    EXPECT_EQ(StatGiorni(f), Amount(100));
    // The load metres always apply: bounds 0 and 0 keep the work orders without them.
    FiltriStatistica zero = f;
    zero.mtCaricoA = Amount();
    // Only h is left: the Null load of 2400002 is taken as 0.
    EXPECT_EQ(StatMetri(zero), Amount(600));
}

// A work order kept under both spellings of its number is two work orders:
// each piece counts once, at its own one's price and customer.
TEST_P(StatisticheTest, AWorkOrderKeptUnderBothSpellingsCountsEachPieceOnce)
{
    // If the join ignored the blank, each piece would meet both work orders, giving 220 m and a
    // value of 440. Kept apart they give 110 m and 100 x 1 + 10 x 3 = 130.
    dispo("2400050", "5", "ART5", amt("1"), Amount(100));
    dispo("2400050 ", "7", "ART5", amt("3"), Amount(100));
    pezza("k", "2400050", 1, "OP1", QDate(2024, 5, 6), "100", 11);
    pezza("l", "2400050 ", 1, "OP1", QDate(2024, 5, 7), "10", 12);
    difetto("2400050", 1, "P", "AB1");
    difetto("2400050 ", 1, "M", "AB1");
    FiltriStatistica maggio = marzo();
    // May holds none of the fixture's pieces, so the figures come from k and l alone.
    maggio.dal = QDate(2024, 5, 1);
    maggio.al = QDate(2024, 5, 31);
    FiltriStatistica cliente7 = maggio;
    cliente7.cliente = 7;
    const struct {
        const char *nome;
        // The lambdas bring the functions to one shape: the Stat functions used here take a
        // second, defaulted argument, and defaults are lost when a function is stored in a
        // std::function.
        std::function<Amount(const FiltriStatistica &)> funzione;
        FiltriStatistica filtri;
        const char *valore;
    } casi[] = {
        {"metres", [](const FiltriStatistica &f) { return StatMetri(f); }, maggio, "110"},
        {"value", [](const FiltriStatistica &f) { return StatValore(f); }, maggio, "130"},
        {"pieces", [](const FiltriStatistica &f) { return StatPezze(f); }, maggio, "2"},
        {"work orders", [](const FiltriStatistica &f) { return StatDispo(f); }, maggio, "2"},
        {"defects", [](const FiltriStatistica &f) { return StatDifetti(f); }, maggio, "2"},
        {"defects of customer 7", [](const FiltriStatistica &f) { return StatDifetti(f); }, cliente7, "1"},
        {"metres read together", [](const FiltriStatistica &f) { return StatQuantitaChecked(f).value().metri; }, maggio,
         "110"},
        {"defects read together", [](const FiltriStatistica &f) { return StatQuantitaChecked(f).value().difetti; },
         maggio, "2"},
        {"defects of customer 7 read together",
         [](const FiltriStatistica &f) { return StatQuantitaChecked(f).value().difetti; }, cliente7, "1"},
        {"metres of customer 7", [](const FiltriStatistica &f) { return StatMetri(f); }, cliente7, "10"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(c.funzione(c.filtri), amt(c.valore)) << c.nome;
}

// Days worked are days: a piece whose date holds a time of day is one more
// piece of its day, read alone or with the other quantities (each case's
// piece stays for the next).
TEST_P(StatisticheTest, DaysWorkedWhateverTheTimeOfDay)
{
    // Counting distinct timestamps would already give 6 in the first case, since 10:30 on 4 March
    // differs from the date of piece a. The first two cases fall on days already worked; 8 March
    // is the sixth.
    const struct {
        const char *nome;
        QDateTime quando;
        int giorni;
    } casi[] = {
        {"a known day, mid-morning", QDateTime(QDate(2024, 3, 4), QTime(10, 30)), 5},
        {"the period's last day, its last second", QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)), 5},
        {"a new day", QDateTime(QDate(2024, 3, 8), QTime(9, 0)), 6},
    };
    int prog = 10;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Braced initializers are evaluated left to right, so ++prog has run when 20 + prog is
        // read: progressives 11 to 13 with numbers 31 to 33, none of them used by the fixture.
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), u"2400001"_s},
                                                 {QStringLiteral("KQ02_COD_PROG"), ++prog},
                                                 {QStringLiteral("KQ02_OPERATORE_KQ06"), u"OP1"_s},
                                                 {QStringLiteral("KQ02_DATA_LAV"), DbValue(c.quando)},
                                                 {QStringLiteral("KQ02_MT_LORDI"), amt("10")},
                                                 {QStringLiteral("KQ02_NUM_PEZZA"), 20 + prog}});
        EXPECT_EQ(StatGiorniOper(marzo()), Amount(c.giorni));
        const auto q = StatQuantitaChecked(marzo());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->giorniOper, Amount(c.giorni));
        // No operator is chosen, so the days are compared with themselves.
        EXPECT_EQ(StatGiorni(marzo()), Amount(100));
    }
}

TEST_P(StatisticheTest, Filters)
{
    struct Case {
        const char *nome;
        // 0 and -1 both mean no customer filter; 7 has no work order in the fixture and gives 0 m.
        int16_t cliente;
        // An empty or blank text filters nothing. The price is read as typed: comma, point and
        // surrounding blanks are accepted and -1 filters nothing, but letters match no piece
        // instead of dropping the filter.
        const char *articolo, *operatore, *prezzo;
        const char *metri;
    };
    // Customer 5 is a + b + d = 100 + 50 + 10; ART1 adds the 250 of f to those; OP1 is a + f;
    // price 0 is h alone, since the Null price of f is not 0. The last case leaves only a.
    const Case cases[] = {
        {"customer 5", 5, "", "", "", "160"},
        {"customer 0", 0, "", "", "", "1010"},
        {"customer -1", -1, "", "", "", "1010"},
        {"customer 7", 7, "", "", "", "0"},
        {"article", 0, "ART1", "", "", "410"},
        {"article in blanks", 0, "  ", "", "", "1010"},
        {"operator", 0, "", "OP1", "", "350"},
        {"operator of department 999", 0, "", "OP9", "", "0"},
        {"operator of department 999 with a blank after it", 0, "", "OP8", "", "0"},
        {"price 2", 0, "", "", "2", "160"},
        {"price 2,0", 0, "", "", " 2,0 ", "160"},
        {"price 2.0 with a point", 0, "", "", "2.0", "160"},
        {"price 0", 0, "", "", "0", "600"},
        {"price -1", 0, "", "", "-1", "1010"},
        {"price blank", 0, "", "", "   ", "1010"},
        {"price letters", 0, "", "", "abc", "0"},
        {"all together", 5, "ART1", "OP1", "2", "100"},
    };
    for (const Case &c : cases) {
        // Built afresh for each case, so no filter carries over into the next.
        FiltriStatistica f = marzo();
        f.cliente = c.cliente;
        f.articolo = QString::fromLatin1(c.articolo);
        f.operatore = QString::fromLatin1(c.operatore);
        f.prezzo = QString::fromLatin1(c.prezzo);
        EXPECT_EQ(StatMetri(f), amt(c.metri)) << c.nome;
        // Read together, the quantities are the single sums.
        const auto q = StatQuantitaChecked(f);
        // Stops the test on a failed read, because q is dereferenced below.
        ASSERT_TRUE(q) << c.nome;
        EXPECT_EQ(q->metri, StatMetri(f)) << c.nome;
        EXPECT_EQ(q->pezze, StatPezze(f)) << c.nome;
        EXPECT_EQ(q->giorniOper, StatGiorniOper(f)) << c.nome;
        // Counted piece by piece, the defects are those of the defects' own count.
        EXPECT_EQ(q->difetti, StatDifetti(f)) << c.nome;
    }
    FiltriStatistica cliente = marzo();
    cliente.cliente = 5;
    // 160 of 1010 metres; the whole value comes from customer 5.
    EXPECT_EQ(StatPercMetri(cliente), amt("15.84"));
    // f and h belong to other customers but add no value.
    EXPECT_EQ(StatPercValore(cliente), Amount(100));
    FiltriStatistica op = marzo();
    op.operatore = QStringLiteral("OP1");
    // Piece a is worth 200 of the 320; f has no price.
    EXPECT_EQ(StatPercValore(op), amt("62.5"));
    EXPECT_EQ(StatGiorniOper(op), Amount(2));
    // a on 4 March and f on 7 March: 2 of the 5 days.
    EXPECT_EQ(StatGiorni(op), Amount(40));
    // The days count every department.
    op.operatore = QStringLiteral("OP9");
    // OP9 worked on 6 March only, 1 day of 5, even though its pieces stay out of the piece count.
    EXPECT_EQ(StatGiorni(op), Amount(20));
    EXPECT_EQ(StatPezze(op), Amount());
}

TEST_P(StatisticheTest, EmptyPeriodAndMinuteRounding)
{
    FiltriStatistica vuoto = marzo();
    vuoto.dal = vuoto.al = QDate(2025, 1, 1);
    for (auto f : {StatMetri, StatValore, StatDifetti, StatTempoNetto, StatGiorniOper, StatTempoLavoro, StatPezze,
                   StatDispo})
        EXPECT_EQ(f(vuoto, {}), Amount());
    // Nothing out of nothing is given as 100 %, so an empty total must not lead to a division by
    // zero.
    for (auto f : {StatPercValore, StatPercMetri, StatGiorni})
        EXPECT_EQ(f(vuoto, {}), Amount(100));

    // 89 s are 1 minute, 90 s are 2, 150 s are 2 (2.5 to the even 2).
    const std::pair<int, int> casi[] = {{89, 1}, {90, 2}, {150, 2}, {210, 4}};
    int giorno = 1;
    for (const auto &[secondi, minuti] : casi) {
        // Each case has its own day and the period is that one day, so only the piece just
        // inserted is summed. giorno has already moved on when the progressive is built: these run
        // from 102 to 105.
        const QDate d(2024, 5, giorno++);
        pezza("t", "2400001", 100 + giorno, "OP1", d, "1", 99, {{QStringLiteral("KQ02_TEMPO_NET"), secondi}});
        FiltriStatistica f = marzo();
        f.dal = f.al = d;
        EXPECT_EQ(StatTempoNetto(f), Amount(minuti)) << secondi;
    }
}

TEST_P(StatisticheTest, RevenueOfTheAccounts)
{
    // Revenue is read for this company; the movement of 7 stored under company 2 must stay out.
    globals().CodiceDitta = 1;
    // Asked before the accounts are listed and the movements stored, the revenue is 0.
    EXPECT_EQ(StatRicavi(QDate(2024, 3, 1), QDate(2024, 3, 31)), Amount());
    // 4010 and 4020 are the revenue accounts. The blank entry between them must not end the list,
    // and 4030 is not in it.
    m_folder->write(QStringLiteral("zerirad.ini"), "[RICAVIBI]\r\n01=4010\r\n02=   \r\n03=4020\r\n");
    // The amounts carry no sign of their own: segno 2 adds, 1 subtracts, and 3 is left out.
    struct Mov { int ditta; const char *conto; int segno; QDate data; const char *importo; };
    const Mov movimenti[] = {
        {1, "4010", 2, QDate(2024, 3, 10), "1000"}, {1, "4010", 1, QDate(2024, 3, 11), "200"},
        {1, "4010", 2, QDate(2024, 4, 1), "5000"},  {2, "4010", 2, QDate(2024, 3, 10), "7"},
        {1, "4020", 2, QDate(2024, 3, 31), "50.5"}, {1, "4030", 2, QDate(2024, 3, 10), "9"},
        {1, "4020", 3, QDate(2024, 3, 10), "11"},
        // Stored with the blank an importer leaves after the account: it is the account.
        {1, "4020 ", 2, QDate(2024, 3, 20), "3"},
    };
    for (const Mov &m : movimenti)
        inserisci(QStringLiteral("CG42_MOVCONT"), {{QStringLiteral("CG42_DITTA_CG18"), m.ditta},
                                                   {QStringLiteral("CG42_CONTOPAR_CG24"), QString::fromLatin1(m.conto)},
                                                   {QStringLiteral("CG42_INDDAAV"), m.segno},
                                                   {QStringLiteral("CG42_DATAREG"), m.data},
                                                   {QStringLiteral("cg42_imptotale"), amt(m.importo)}});
    // 1000 - 200 on account 4010, plus 50.5 + 3 on 4020; the 5000 of April falls outside.
    EXPECT_EQ(StatRicavi(QDate(2024, 3, 1), QDate(2024, 3, 31)), amt("853.5"));
    // Several periods at once, overlapping, one without movements.
    const auto periodi = StatRicaviPeriodiChecked({{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                                   {QDate(2024, 3, 10), QDate(2024, 3, 11)},
                                                   {QDate(2024, 3, 1), QDate(2024, 4, 30)},
                                                   {QDate(2024, 5, 1), QDate(2024, 5, 31)}});
    ASSERT_TRUE(periodi);
    // The results follow the order of the request, and a movement counts in each period that holds
    // it. 10 to 11 March is 1000 - 200, the third period adds the 5000 of April, and the one
    // without movements keeps its place with 0.
    EXPECT_EQ(*periodi, (QList<Amount>{amt("853.5"), amt("800"), amt("5853.5"), Amount()}));
    {
        // A movement of a later period that cannot be read: no period's
        // revenue is given, not the ones before it with that one short.
        test::RigaGuasta guasta(conn(), QStringLiteral("CG42_MOVCONT"), QStringLiteral("cg42_imptotale"),
                                QStringLiteral("CG42_DATAREG >= '2024-04-01'"));
        EXPECT_FALSE(StatRicaviPeriodiChecked({{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                               {QDate(2024, 3, 1), QDate(2024, 4, 30)}}));
    }
    // This comes last because the table is not created again. With it gone the checked reads have
    // to fail, where a plain 0 would look like a period without revenue.
    ASSERT_TRUE(EseguiSql(QStringLiteral("DROP TABLE CG42_MOVCONT")));
    EXPECT_FALSE(StatRicaviChecked(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_FALSE(StatRicaviPeriodiChecked({{QDate(2024, 3, 1), QDate(2024, 3, 31)}}));
    // The company code is global state, so it is set back for whatever runs next.
    globals().CodiceDitta = 0;
}

// Periods that share no day: each piece is placed by its work date alone,
// as the join to the list places it; the days between them count nowhere.
TEST_P(StatisticheTest, DisjointPeriodsPlaceEachPieceByItsDate)
{
    // 5 March and 8 to 31 March lie between the periods.
    const QList<PeriodoStatistica> periodi = {
        {QDate(2024, 3, 6), QDate(2024, 3, 7)}, {QDate(2024, 3, 1), QDate(2024, 3, 4)}, {QDate(2024, 4, 1), QDate(2024, 4, 30)}};
    // The list of periods takes the place of the filter's own dates: g of 1 April is found
    // although f ends on 31 March.
    const FiltriStatistica f = marzo();
    auto metri = [&](bool disgiunti) {
        const SelezioneStatistica s = selezioneStatistica(f, BaseStatistica::Pezze, false, conn(), &periodi, disgiunti);
        Query q(conn());
        // The index expression stands before s.sql in the statement, so its parameters must be
        // bound first. EXPECT_TRUE is used because a fatal ASSERT returns no value and cannot
        // stand in a lambda that has a result.
        EXPECT_TRUE(q.exec(u"SELECT "_s + s.indice + u", SUM(KQ02_MT_LORDI)"_s + s.sql + u" GROUP BY 1"_s,
                           s.paramsIndice + s.params))
            << qPrintable(q.lastError());
        // The key is the position of the period in periodi, which is not in date order.
        QMap<int, Amount> out;
        while (q.next())
            if (const int i = int(NullInValuta(q.value(0)).toInteger()); i >= 0) // -1: in none of them
                out[i] += NullInValuta(q.value(1));
        return out;
    };
    // d + f = 10 + 250, then a, then g. b on 5 March and h on 31 March lie in none of the periods
    // and must appear under no key.
    const QMap<int, Amount> attesi = {{0, Amount(260)}, {1, Amount(100)}, {2, Amount(999)}};
    EXPECT_EQ(metri(false), attesi);
    EXPECT_EQ(metri(true), attesi);
}

// A read that fails is none in the checked sums, 0 in the others.
TEST_P(StatisticheTest, CheckedSumsTellAFailedRead)
{
    const FiltriStatistica f = marzo();
    EXPECT_EQ(StatMetriChecked(f), StatMetri(f));
    EXPECT_EQ(StatPezzeChecked(f), StatPezze(f));
    EXPECT_EQ(StatGiorniOperChecked(f), StatGiorniOper(f));
    EXPECT_EQ(StatDifettiChecked(f), StatDifetti(f));
    // Makes sure that the 0 expected after the drop comes from the failed read and not from a lack
    // of defects.
    EXPECT_GT(StatDifetti(f), Amount());
    ASSERT_TRUE(EseguiSql(QStringLiteral("DROP TABLE KQ03_DIFETTI")));
    EXPECT_FALSE(StatDifettiChecked(f));
    EXPECT_EQ(StatDifetti(f), Amount());
    // The defects went first, so that their failure was seen while the pieces could still be read;
    // from here the piece sums fail too.
    ASSERT_TRUE(EseguiSql(QStringLiteral("DROP TABLE KQ02_PEZZE")));
    EXPECT_FALSE(StatMetriChecked(f));
    EXPECT_FALSE(StatPezzeChecked(f));
    EXPECT_FALSE(StatGiorniOperChecked(f));
    EXPECT_FALSE(StatQuantitaChecked(f));
    EXPECT_EQ(StatMetri(f), Amount());
}

// The later date is the first argument. The result is the number of Mondays to Fridays between the
// two dates, both included, less one: 1 to 4 March holds a Friday and a Monday, so 2 - 1 = 1.
TEST(GiorniLavorativi, WorkingDaysAfterTheFirst)
{
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 3, 4), QDate(2024, 3, 1)), 1);   // Friday to Monday
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 3, 4), QDate(2024, 3, 4)), 0);   // Monday to Monday
    // A span without a weekday gives 0 - 1, the same -1 as reversed dates, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 3, 3), QDate(2024, 3, 2)), -1);  // Saturday to Sunday
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 3, 1), QDate(2024, 3, 4)), -1);  // reversed
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 3, 15), QDate(2024, 3, 4)), 9);  // two working weeks
    // 2024 has 262 weekdays, less one.
    EXPECT_EQ(GiorniLavorativi(QDate(2024, 12, 31), QDate(2024, 1, 1)), 261); // a year, holidays included
}

// Gives the TEST_P bodies of this fixture their engines; without an instantiation they would not
// run. The GiorniLavorativi test needs no database and is a plain TEST.
TZ_INSTANTIATE_DB_TEST(StatisticheTest);
