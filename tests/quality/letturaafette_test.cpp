#include "quality/letturaafette.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "qualitydb.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

class LetturaAFetteTest : public test::QualityDbTest {
protected:
    void SetUp() override
    {
        QualityDbTest::SetUp();
        // 23 pieces of four operators (two spellings of one of them) over five days.
        const char *operatori[] = {"OP1", "OP2", "op1", "OP3"};
        for (int i = 0; i < 23; ++i)
            inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"24%1"_s.arg(i % 4, 6, 10, QChar(u'0'))},
                                        {u"KQ02_COD_PROG"_s, i + 1},
                                        {u"KQ02_OPERATORE_KQ06"_s, QString::fromLatin1(operatori[i % 4])},
                                        {u"KQ02_DATA_LAV"_s, QDate(2024, 3, 1 + i % 5)},
                                        {u"KQ02_MT_LORDI"_s, Amount(10 + i)},
                                        {u"KQ02_NUM_PEZZA"_s, i + 1}});
    }
    void TearDown() override
    {
        LetturaAFette::ripristina();
        QualityDbTest::TearDown();
    }

    // Per operator as the engine groups it: metres, pieces, distinct days.
    struct Gruppo {
        Amount metri;
        int64_t pezze = 0;
        QSet<QString> giorni;
        bool operator==(const Gruppo &) const = default;
    };
    static LetturaAFette::Istruzione istruzione(const QString &conn)
    {
        const bool pg = Database::dialect(conn).isPostgres();
        return {u"SELECT KQ02_OPERATORE_KQ06, SUM(KQ02_MT_LORDI), COUNT(KQ02_NUM_PEZZA), "_s
                    + (pg ? u"string_agg(DISTINCT CAST(KQ02_DATA_LAV AS TEXT), ',')"_s
                          : u"group_concat(DISTINCT KQ02_DATA_LAV)"_s)
                    + u" FROM KQ02_PEZZE WHERE KQ02_COD_PROG > ?"_s,
                u" GROUP BY KQ02_OPERATORE_KQ06"_s,
                {DbValue(0)}};
    }
    // The slices' groups merged by the operator's code without regard to case.
    static std::optional<QMap<QString, Gruppo>> leggi(const QString &conn, bool aFette, QString *errore = nullptr)
    {
        QMap<QString, Gruppo> out;
        if (!LetturaAFette::leggi(conn, u"KQ02_PEZZE"_s, aFette, istruzione(conn),
                                  [&](const RigaLetta &r) {
                                      Gruppo &g = out[NullInTesto(r.at(0)).toUpper()];
                                      g.metri += NullInValuta(r.at(1));
                                      g.pezze += NullInValuta(r.at(2)).toInteger();
                                      for (const QString &d : NullInTesto(r.at(3)).split(u','))
                                          g.giorni.insert(d.left(10));
                                  },
                                  errore))
            return std::nullopt;
        return out;
    }
};

} // namespace

// However many slices, each piece is read once and the merged groups are
// those of one statement.
TEST_P(LetturaAFetteTest, SlicesMergeIntoTheGroupsOfOneStatement)
{
    const auto una = leggi(conn(), false);
    ASSERT_TRUE(una);
    ASSERT_EQ(una->size(), 3);
    EXPECT_EQ(una->value(u"OP1"_s).pezze, 12);
    for (const int fette : {2, 3, 7, 30}) {
        SCOPED_TRACE(fette);
        LetturaAFette::impostaPerProve(0, 8, fette);
        EXPECT_EQ(LetturaAFette::fette(u"KQ02_PEZZE"_s, conn()), fette);
        const auto aFette = leggi(conn(), true);
        ASSERT_TRUE(aFette);
        EXPECT_EQ(*aFette, *una);
    }
}

TEST_P(LetturaAFetteTest, OneStatementWhereSlicesDoNotPay)
{
    // A table below the fewest rows, and a machine of one core.
    LetturaAFette::impostaPerProve(1000, 8);
    EXPECT_EQ(LetturaAFette::fette(u"KQ02_PEZZE"_s, conn()), 1);
    LetturaAFette::impostaPerProve(0, 1);
    EXPECT_EQ(LetturaAFette::fette(u"KQ02_PEZZE"_s, conn()), 1);
    // A table the statistics do not slice.
    LetturaAFette::impostaPerProve(0, 8, 3);
    EXPECT_EQ(LetturaAFette::fette(u"KQ01_SCHEDE"_s, conn()), 1);
}

// Inside a transaction the read sees the transaction's own rows: one
// statement on its connection, not slices on others.
TEST_P(LetturaAFetteTest, InsideATransactionTheReadSeesItsRows)
{
    LetturaAFette::impostaPerProve(0, 8, 3);
    Transaction tx(conn());
    ASSERT_TRUE(tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_OPERATORE_KQ06, "
                        "KQ02_DATA_LAV, KQ02_MT_LORDI, KQ02_NUM_PEZZA) VALUES ('24000009', 99, 'OP9', ?, 5, 99)"_s,
                        {DbValue(QDate(2024, 3, 9))}));
    EXPECT_EQ(LetturaAFette::fette(u"KQ02_PEZZE"_s, conn()), 1);
    const auto r = leggi(conn(), true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(u"OP9"_s).pezze, 1);
}

// Another workstation commits while the slices begin: the slices still
// read one state of the database. SQLite sees the commit between their
// starts and reads again (the new state); on PostgreSQL every slice reads
// the first one's snapshot (the state before).
TEST_P(LetturaAFetteTest, ACommitWhileTheSlicesBeginLeavesOneState)
{
    LetturaAFette::impostaPerProve(0, 8, 3);
    const auto prima = leggi(conn(), false);
    ASSERT_TRUE(prima);
    int volte = 0;
    LetturaAFette::dopoLAvvioPerProve([&] {
        if (volte++ > 0)
            return;
        QSqlDatabase altra = Database::openDedicated(conn(), u"altra_postazione"_s);
        QSqlQuery q(altra);
        EXPECT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = KQ02_MT_LORDI + 1000 WHERE KQ02_COD_PROG IN (1, 23)"_s))
            << qPrintable(q.lastError().text());
        q.finish();
        altra.close();
    });
    const auto durante = leggi(conn(), true);
    LetturaAFette::dopoLAvvioPerProve({});
    QSqlDatabase::removeDatabase(u"altra_postazione"_s);
    ASSERT_TRUE(durante);
    const auto dopo = leggi(conn(), false);
    ASSERT_TRUE(dopo);
    ASSERT_NE(*dopo, *prima);
    if (Database::dialect(conn()).isPostgres()) {
        EXPECT_EQ(volte, 1);
        EXPECT_EQ(*durante, *prima);
    } else {
        EXPECT_EQ(volte, 2); // the first attempt void
        EXPECT_EQ(*durante, *dopo);
    }
}

// A join split so that a defect and its piece fall in one slice: every
// defect meets its piece, whatever its work order's spelling (another case
// of the piece's, a space, a comma, quotes, a backslash, braces: the
// ranges' bounds are such values) or progressive (negative, fractional,
// Null: no piece of its own). With the engine's statistics of the pieces
// PostgreSQL splits by ranges of the work order, without them (and on
// SQLite) by the remainder of the progressive: both give the one
// statement's groups. The same with the defects grouped by piece in a
// derived table, which takes the slice's condition on the defects' columns
// (each slice grouping its own share of them).
TEST_P(LetturaAFetteTest, AJoinInSlicesMeetsEveryDefectWithItsPiece)
{
    const bool pg = Database::dialect(conn()).isPostgres();
    const QStringList coda{u""_s, u" a"_s, u",b"_s, u"\"c"_s, u"\\d"_s, u"{e}"_s, u"F"_s};
    auto numero = [&](int w, bool minuscolo) {
        const QString t = u"W%1"_s.arg(w, 2, 10, QChar(u'0')) + coda.at(w % coda.size());
        return minuscolo ? t.toLower() : t;
    };
    // A work order a piece: its values, each met once, make the statistics' ranges.
    for (int w = 0; w < 120; ++w) {
        const int p = 1 + w % 2;
        inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, numero(w, false)}, {u"KQ02_COD_PROG"_s, p},
                                    {u"KQ02_OPERATORE_KQ06"_s, u"OP%1"_s.arg(w % 3)}, {u"KQ02_MT_LORDI"_s, 1}});
        for (int d = 0; d < (w / 2) % 3; ++d)
            inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, numero(w, w % 4 == 1)}, {u"KQ03_COD_PROG"_s, p}});
    }
    for (const DbValue &prog : {DbValue(-3), DbValue(Amount::fromDouble(7.5).value()), DbValue()}) {
        inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"24000009"_s}, {u"KQ02_COD_PROG"_s, prog},
                                    {u"KQ02_OPERATORE_KQ06"_s, u"OP9"_s}, {u"KQ02_MT_LORDI"_s, 1}});
        inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"24000009"_s}, {u"KQ03_COD_PROG"_s, prog}});
    }
    inserisci(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, DbValue()}, {u"KQ03_COD_PROG"_s, 1}});
    const LetturaAFette::Istruzione unita{
        u"SELECT KQ02_OPERATORE_KQ06, COUNT(*) FROM KQ03_DIFETTI INNER JOIN KQ02_PEZZE ON "
        "KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = KQ02_COD_PROG WHERE 1 = ?"_s,
        u" GROUP BY KQ02_OPERATORE_KQ06"_s, {DbValue(1)}};
    const LetturaAFette::Istruzione perPezza{
        u"SELECT KQ02_OPERATORE_KQ06, SUM(D.N) FROM KQ02_PEZZE INNER JOIN (SELECT KQ03_COD_NUMERO_KQ02 AS NUMERO, "
        "KQ03_COD_PROG AS PROG, COUNT(*) AS N FROM KQ03_DIFETTI WHERE 2 = ?"_s,
        u" GROUP BY KQ02_OPERATORE_KQ06"_s,
        {DbValue(2)},
        u"KQ03_DIFETTI"_s,
        u" GROUP BY KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) D ON D.NUMERO = KQ02_COD_NUMERO_KQ01 AND D.PROG = KQ02_COD_PROG "
        "WHERE 1 = ?"_s,
        {DbValue(1)}};
    const LetturaAFette::Unione unione{{u"KQ02_PEZZE.KQ02_COD_NUMERO_KQ01"_s, u"KQ03_DIFETTI.KQ03_COD_NUMERO_KQ02"_s},
                                       {u"KQ02_PEZZE.KQ02_COD_PROG"_s, u"KQ03_DIFETTI.KQ03_COD_PROG"_s}};
    const LetturaAFette::Istruzione *letta = &unita;
    auto leggi = [&](bool aFette) {
        const LetturaAFette::Istruzione &is = *letta;
        QMap<QString, int64_t> perOperatore;
        EXPECT_TRUE(LetturaAFette::leggiUnione(conn(), unione, aFette, is, [&](const RigaLetta &r) {
            perOperatore[NullInTesto(r.at(0)).toUpper()] += NullInValuta(r.at(1)).toInteger();
        }));
        return perOperatore;
    };
    const QMap<QString, int64_t> una = leggi(false);
    EXPECT_EQ(una.value(u"OP9"_s), 2); // the Null progressive meets nothing
    int64_t tutti = 0;
    for (auto it = una.cbegin(); it != una.cend(); ++it)
        tutti += it.key() == u"OP9" ? 0 : it.value();
    EXPECT_EQ(tutti, 120); // the other case joins too (90 if it did not)
    for (const bool statistiche : {false, true}) {
        if (statistiche) {
            Query a(conn());
            ASSERT_TRUE(a.exec(pg ? u"ANALYZE KQ02_PEZZE"_s : u"ANALYZE"_s)) << a.lastError().toStdString();
            if (pg) { // what the ranges are taken from
                ASSERT_TRUE(a.exec(u"SELECT COUNT(*) FROM pg_stats WHERE schemaname = current_schema() AND tablename = "
                                   "'kq02_pezze' AND attname = 'kq02_cod_numero_kq01' AND histogram_bounds IS NOT NULL"_s));
                ASSERT_TRUE(a.next() && NullInValuta(a.value(0)).toInteger() != 0);
            }
        }
        for (const LetturaAFette::Istruzione *is : {&unita, &perPezza}) {
            letta = is;
            for (const int fette : {1, 2, 3, 7}) {
                SCOPED_TRACE(u"%1 slices, statistics %2, grouped by piece %3"_s.arg(fette).arg(statistiche)
                                 .arg(is == &perPezza)
                                 .toStdString());
                if (fette == 1)
                    LetturaAFette::ripristina(); // the one statement
                else
                    LetturaAFette::impostaPerProve(0, 8, fette);
                EXPECT_EQ(leggi(fette > 1), una);
            }
        }
        letta = &unita;
    }
}

// A statement that fails in the slices fails the read with the engine's error.
TEST_P(LetturaAFetteTest, AFailedSliceFailsTheRead)
{
    LetturaAFette::impostaPerProve(0, 8, 3);
    LetturaAFette::Istruzione is = istruzione(conn());
    is.prima.replace(u"KQ02_MT_LORDI)"_s, u"KQ02_NON_CE)"_s);
    QString errore;
    bool riga = false;
    EXPECT_FALSE(LetturaAFette::leggi(conn(), u"KQ02_PEZZE"_s, true, is, [&](const RigaLetta &) { riga = true; },
                                      &errore));
    EXPECT_FALSE(riga);
    EXPECT_FALSE(errore.isEmpty());
}

// A read within bounds: each slice from its bound to the next, so a piece
// on a bound falls in the slice it opens, one before the first bound or on
// the last in none, nor one of no date; however many slices, the groups of
// one statement over the whole range. Without two bounds, or with a name
// that is not a column's, nothing is read.
TEST_P(LetturaAFetteTest, WithinBoundsEachRowInOneSlice)
{
    inserisci(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"24000008"_s}, {u"KQ02_COD_PROG"_s, 50},
                                {u"KQ02_OPERATORE_KQ06"_s, u"OP1"_s}, {u"KQ02_MT_LORDI"_s, 1}, {u"KQ02_NUM_PEZZA"_s, 50}});
    LetturaAFette::Istruzione is = istruzione(conn());
    auto giorno = [](int g) { return DbValue(QDate(2024, 3, g)); };
    auto leggi = [&](const QList<DbValue> &confini, QString *errore = nullptr) -> std::optional<QMap<QString, int64_t>> {
        QMap<QString, int64_t> pezze;
        if (!LetturaAFette::leggiTraLimiti(conn(), {u"KQ02_DATA_LAV"_s}, confini, is, [&](const RigaLetta &r) {
                pezze[NullInTesto(r.at(0)).toUpper()] += NullInValuta(r.at(2)).toInteger();
            }, errore))
            return std::nullopt;
        return pezze;
    };
    // Pieces by operator and day (2024-03-01 to 05): OP1 5 on the 1st, 2nd and 3rd... as the fixture writes them.
    auto attese = [&](int da, int a) {
        QMap<QString, int64_t> m;
        const char *operatori[] = {"OP1", "OP2", "OP1", "OP3"};
        for (int i = 0; i < 23; ++i)
            if (1 + i % 5 >= da && 1 + i % 5 < a)
                ++m[QString::fromLatin1(operatori[i % 4])];
        return m;
    };
    const struct {
        QList<int> giorni; // the bounds, days of March
        int da, a;
    } casi[] = {{{2, 4}, 2, 4}, {{1, 2, 3, 6}, 1, 6}, {{2, 3, 4, 5}, 2, 5}, {{1, 1, 3, 3, 5}, 1, 5}, {{4, 9}, 4, 9}};
    for (const int fette : {0, 2, 3, 7}) {
        LetturaAFette::impostaPerProve(0, 8, fette);
        for (const auto &c : casi) {
            SCOPED_TRACE(u"%1 slices, bounds %2"_s.arg(fette).arg(QStringList([&] {
                QStringList l;
                for (int g : c.giorni)
                    l << QString::number(g);
                return l;
            }()).join(u' ')).toStdString());
            QList<DbValue> confini;
            for (int g : c.giorni)
                confini << giorno(g);
            const auto letto = leggi(confini);
            ASSERT_TRUE(letto);
            EXPECT_EQ(*letto, attese(c.da, c.a));
        }
    }
    for (const QList<DbValue> &confini : {QList<DbValue>{}, QList<DbValue>{giorno(1)}}) {
        QString errore;
        EXPECT_FALSE(leggi(confini, &errore));
        EXPECT_FALSE(errore.isEmpty());
    }
    EXPECT_FALSE(LetturaAFette::leggiTraLimiti(conn(), {u"KQ02_DATA_LAV) OR (1 = 1"_s}, {giorno(1), giorno(3)}, is,
                                               [](const RigaLetta &) {}));
}

TZ_INSTANTIATE_DB_TEST(LetturaAFetteTest);

// The lists of distinct values as either engine writes them unite into one
// set: texts with and without escapes, numbers, Nulls, dates with a time,
// with a "T", or alone; the dates as their days, whatever time they hold.
TEST(ListeDistinte, UnitedAsTheirValues)
{
    const struct {
        const char *lista;
        QStringList testi;
        int istanti;
    } casi[] = {
        {R"(["24000001","24000002"])", {u"24000001"_s, u"24000002"_s}, 0},
        {R"(["A\"B", "C,D", "e]f"])", {u"A\"B"_s, u"C,D"_s, u"e]f"_s}, 0},
        {R"([1, 2.5, null, 1.0])", {u"1"_s, u"2.5"_s}, 0},
        {R"([])", {}, 0},
        {R"(["2024-03-01 00:00:00","2024-03-02 00:00:00","2024-03-01 00:00:00"])", {}, 2},
        {R"(["2024-03-01T00:00:00", "2024-03-01T08:30:00"])", {}, 1},
        {R"(["2024-03-01 08:30:00", "2024-03-01", "2024-03-02T08:30:00"])", {}, 2},
        {R"(["2024-03-01", "2024-13-x1"])", {u"2024-13-x1"_s}, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lista);
        QSet<QString> valori;
        unisciLista(DbValue(QString::fromUtf8(c.lista)), valori);
        QSet<QString> attesi(c.testi.begin(), c.testi.end());
        if (c.istanti == 0) {
            EXPECT_EQ(valori, attesi);
        }
        QSet<qint64> istanti;
        QSet<QString> altri;
        unisciGiorni(DbValue(QString::fromUtf8(c.lista)), istanti, altri);
        EXPECT_EQ(istanti.size(), c.istanti);
        EXPECT_EQ(altri, attesi);
    }
    // Two lists of one group: a value met in both counts once.
    QSet<qint64> istanti;
    QSet<QString> altri;
    unisciGiorni(DbValue(u"[\"2024-03-01 00:00:00\"]"_s), istanti, altri);
    unisciGiorni(DbValue(u"[\"2024-03-01 00:00:00\", \"2024-03-04 00:00:00\"]"_s), istanti, altri);
    EXPECT_EQ(istanti.size(), 2);
    unisciGiorni(DbValue(), istanti, altri);
    EXPECT_EQ(istanti.size(), 2);
}
