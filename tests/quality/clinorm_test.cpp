/*
 * Checks that a customer's row in KQ12_CliNorm is read correctly into a CliNorm, and that the
 * print type codes of the packing presets map to the right list entries and options. The database
 * tests insert a row with SQL, load it through caricaCliNorm by number or by text, and compare the
 * members. membriCliNorm pairs column names with readers, so the full-row and the empty-row tests
 * walk the same list. The TipiStampaPL tests need no database and work from the type table and a
 * scratch zerirad.ini.
 */
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/schema.h"
#include "quality/clinorm.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <functional>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class CliNormTest : public test::DbTest {
protected:
    // This override replaces the base step, so DbTest::SetUp must be called by name; it runs
    // before the quality area's tables are requested.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
};

// A value of its own for each column of the table (i = its position).
DbValue valoreDi(const ColumnDef &c, int i)
{
    // Integers stay within 0 to 27, so position 30 gives 2. Booleans alternate, so neighbouring
    // columns differ.
    switch (c.type) {
    case ColumnType::Money: return Amount::fromRaw(int64_t(i) * 10000 + 2500);
    case ColumnType::Integer: return i % 28;
    case ColumnType::Boolean: return i % 2 == 0;
    case ColumnType::Memo: return u"Nota %1"_s.arg(i);
    default: {
        // Position 30 gives "BE30", cut to "BE3" in a column three wide. A column one wide takes
        // the second letter, "E", because the first changes only every 26 positions. No blanks
        // occur, so trimming on load cannot alter the value.
        const QString t = QString(QChar(u'A' + i / 26)) + QChar(u'A' + i % 26) + QString::number(i);
        return c.width == 1 ? t.mid(1, 1) : t.left(c.width);
    }
    }
}

using LetturaCliNorm = std::function<DbValue(const CliNorm &)>;
// The empty u"" in front turns the joined literal into a UTF-16 one, so the column name can be
// passed as a plain string. The second argument is a member of CliNorm, read when the lambda is
// called.
#define M(col, expr) {u"" col ""_s, [](const CliNorm &r) { return DbValue(r.expr); }}

// A column added to the table needs an entry here, or the count check in the full-row test fails.
QList<std::pair<QString, LetturaCliNorm>> membriCliNorm()
{
    QList<std::pair<QString, LetturaCliNorm>> m = {
        M("KQ12_CodCli_KQ01", CodCli_KQ01), M("KQ12_NOME", NOME), M("KQ12_CodNorm_KQ11", CodNorm_KQ11),
        M("KQ12_CLIFAT", CLIFAT), M("KQ12_Lingua", Lingua), M("KQ12_Lingua2", Lingua2),
        M("KQ12_Lingua3", Lingua3), M("KQ12_Yard", Yard), M("KQ12_ATTCONT", ATTCONT), M("KQ12_CONTA", CONTA),
        M("KQ12_NUMCOMP", NUMCOMP), M("KQ12_KIT", KIT), M("KQ12_NOFOR", NOFOR), M("KQ12_NONUMFT", NONUMFT),
        M("KQ12_FLARTCLI", FLARTCLI), M("KQ12_FATCON", FATCON), M("KQ12_PSP", PSP), M("KQ12_PSP2", PSP2),
        M("KQ12_PSP3", PSP3), M("KQ12_MAXDIF", MAXDIF), M("KQ12_STAMPA1", STAMPA1), M("KQ12_STAMPA2", STAMPA2),
        M("KQ12_PREZZONETTO", PREZZONETTO), M("KQ12_PREZZOMAN", PREZZOMAN), M("KQ12_PREZZOSTA", PREZZOSTA),
        M("KQ12_PREZZORITOCCHI", PREZZORITOCCHI), M("KQ12_PREZZOLAVORI", PREZZOLAVORI),
        M("KQ12_NOTEZERIRAD", NOTEZERIRAD), M("KQ12_NOTELABO", NOTELABO), M("KQ12_NOTEAMMI", NOTEAMMI),
        M("KQ12_NOTEUFFI", NOTEUFFI), M("KQ12_NOTEMAG", NOTEMAG), M("KQ12_NOTEOPPL", NOTEOPPL),
        M("KQ12_NOTAFT", NOTAFT), M("KQ12_LOGO", LOGO), M("KQ12_LOGOPL", LOGOPL), M("KQ12_MAIL1", MAIL1),
        M("KQ12_MAIL2", MAIL2), M("KQ12_MAIL3", MAIL3), M("KQ12_MAILR", MAILR), M("KQ12_PL1F75", PL1F75),
    };
    // The first price has no number in its column name: n = 1 reads KQ12_PREZZO, n = 2 reads
    // KQ12_PREZZO2. The lambdas capture n by value because they are called after the loop has
    // ended.
    for (int n = 1; n <= 15; ++n) {
        m.append({n == 1 ? u"KQ12_PREZZO"_s : u"KQ12_PREZZO%1"_s.arg(n), [n](const CliNorm &r) { return DbValue(r.prezzo(n)); }});
        m.append({n == 1 ? u"KQ12_DESCPREZZO"_s : u"KQ12_DESCPREZZO%1"_s.arg(n),
                  [n](const CliNorm &r) { return DbValue(r.descPrezzo(n)); }});
    }
    for (int n = 2; n <= 5; ++n) {
        m.append({u"KQ12_Norm%1"_s.arg(n), [n](const CliNorm &r) { return DbValue(r.norma(n)); }});
        m.append({u"KQ12_DNorm%1"_s.arg(n), [n](const CliNorm &r) { return DbValue(r.descNorma(n)); }});
    }
    for (int k = 1; k <= 5; ++k) {
        m.append({colonnaTipoPreset(k), [k](const CliNorm &r) { return DbValue(r.preset(k).TP); }});
        for (const FlagPreset &f : flagPreset())
            m.append({colonnaFlagPreset(k, f.numero),
                      [k, n = f.numero](const CliNorm &r) { return DbValue(r.preset(k).flag(n)); }});
    }
    return m;
}
#undef M

TEST_P(CliNormTest, AFullRowReadsEveryColumnIntoItsMember)
{
    const TableDef *t = SchemaRegistry::instance().table(u"KQ12_CliNorm"_s);
    ASSERT_TRUE(t);
    QStringList nomi, segni;
    Params valori;
    QHash<QString, DbValue> attesi;
    for (int i = 0; i < t->columns.size(); ++i) {
        const ColumnDef &c = t->columns[i];
        // The key must be the whole number looked up below, so it does not take a generated value.
        DbValue v = c.name == u"KQ12_CodCli_KQ01" ? DbValue(Amount(4711)) : valoreDi(c, i);
        nomi << c.name;
        segni << u"?"_s;
        valori << v;
        // Names are compared in lower case, so a difference in case between the schema and the
        // list above does not matter.
        attesi.insert(c.name.toLower(), v);
    }
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (%1) VALUES (%2)"_s.arg(nomi.join(u','), segni.join(u',')),
                          valori));

    const std::optional<CliNorm> r = caricaCliNorm(u" 4711 "_s);
    ASSERT_TRUE(r);
    const auto m = membriCliNorm();
    for (const auto &[colonna, leggi] : m) {
        DbValue atteso = attesi.value(colonna.toLower());
        if (atteso.type() == DbValue::Type::Integer)
            atteso = DbValue(int(atteso.integer()));
        EXPECT_EQ(leggi(*r), atteso) << colonna.toStdString();
    }
    // Every column of the table has its member.
    EXPECT_EQ(m.size(), t->columns.size());
    EXPECT_TRUE(caricaCliNorm(4711));
}

TEST_P(CliNormTest, ACustomerWithoutARowOrWithNullsReadsEmpty)
{
    EXPECT_FALSE(caricaCliNorm(12));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (12)"_s));
    // A text that names no customer has no parameters, not the row kept
    // under code 0 (nor customer 12's for "12x" or "12,5").
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_NOME) VALUES (0, 'predefiniti')"_s));
    // The last text is 2^32 + 12, which would become customer 12 if cut to 32 bits. "0" must fail
    // even though a row with code 0 exists.
    for (const QString &t : {u""_s, u"abc"_s, u"0"_s, u"12x"_s, u"12,5"_s, u"-12"_s, u"4294967308"_s}) {
        EXPECT_FALSE(caricaCliNorm(t)) << t.toStdString();
    }
    const std::optional<CliNorm> r = caricaCliNorm(u"012"_s);
    ASSERT_TRUE(r);
    const CliNorm vuoto;
    // Each NULL column must read like the member of a default-constructed CliNorm; only the key is
    // set, so it is left out.
    for (const auto &[colonna, leggi] : membriCliNorm()) {
        if (colonna != u"KQ12_CodCli_KQ01") {
            EXPECT_EQ(leggi(*r), leggi(vuoto)) << colonna.toStdString();
        }
    }
    EXPECT_EQ(r->CodCli_KQ01, Amount(12));
    EXPECT_FALSE(r->inYarde());
    EXPECT_FALSE(r->lingua(1));
}

TEST_P(CliNormTest, TextsTrimmedExceptPrintChoicesAndLanguagesByPosition)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_DESCPREZZO, KQ12_STAMPA1, "
                          "KQ12_STAMPA2, KQ12_Lingua, KQ12_Lingua2, KQ12_Lingua3, KQ12_Yard, KQ12_PL2TP) "
                          "VALUES (5, '  prezzo standard ', '     ', 'DIFE2', '3', '-1', 'x', 'Y', 11)"_s));
    const CliNorm r = caricaCliNorm(5).value();
    EXPECT_EQ(r.descPrezzo(1), u"prezzo standard"_s);
    // The five blanks survive here, while the price description above loses its outer ones.
    EXPECT_EQ(r.STAMPA1, u"     "_s);
    EXPECT_EQ(r.STAMPA2, u"DIFE2"_s);
    EXPECT_EQ(r.lingua(1), 3);
    // Neither "-1" nor "x" names a language, so both give an empty optional.
    EXPECT_FALSE(r.lingua(2));
    EXPECT_FALSE(r.lingua(3));
    EXPECT_TRUE(r.inYarde());
    EXPECT_EQ(r.preset(2).TP, 11);
    EXPECT_EQ(opzioneTipoStampaPL(r.preset(2).TP), 24); // "per ordine"
}

TEST_P(CliNormTest, FlagsStoredAsMinusOneOrOneBothTick)
{
    // PostgreSQL has no implicit cast from integer to boolean, so the INSERT below would be
    // refused there.
    if (engine() == Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL Booleans hold true and false only";
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_PL1F01, KQ12_PL1F02, KQ12_PL1F03) "
                          "VALUES (7, -1, 1, 0)"_s));
    const CliNorm r = caricaCliNorm(7).value();
    EXPECT_TRUE(r.preset(1).flag(1));
    EXPECT_TRUE(r.preset(1).flag(2));
    EXPECT_FALSE(r.preset(1).flag(3));
}

TZ_INSTANTIATE_DB_TEST(CliNormTest);

TEST(TipiStampaPL, OptionalEntriesKeepTheirPlace)
{
    struct Caso {
        QByteArray ini;
        // In the second case only "s" and "S" switch an entry on: PL27 offers code 13 and PL32
        // code 20, while "si", "SI" and "1" leave theirs off.
        QList<int> offerti; // optional codes offered
    } casi[] = {
        {"", {}},
        {"[PL]\r\nPL27=s\r\nPL29=si\r\nPL26=SI\r\nPL28=1\r\nPL32=S\r\n", {13, 20}},
        {"[PL]\r\nPL26=S\r\nPL27=S\r\nPL28=S\r\nPL29=S\r\nPL32=S\r\nPL33=S\r\nPL35=S\r\nPL37=S\r\n"
         "PL38=S\r\nPL39=S\r\nPL40=S\r\n",
         {13, 14, 15, 16, 20, 21, 23, 24, 25, 26, 27}},
    };
    for (const Caso &c : casi) {
        // A new folder for each case keeps the keys of one from reaching the next.
        test::ScratchFolder folder;
        if (!c.ini.isEmpty())
            folder.write(u"zerirad.ini"_s, c.ini);
        const QStringList voci = vociTipoStampaPL(LeggiIniTutto(pathZeriradIni()));
        // The code is used as an index below, so the list must keep its full length even when
        // entries are switched off.
        ASSERT_EQ(voci.size(), 28);
        for (const TipoStampaPL &t : tipiStampaPL()) {
            // A type without a key is offered whatever the ini says; one that is not offered
            // leaves "----" in its place, so later codes do not shift.
            const bool offerto = t.chiave.isEmpty() || c.offerti.contains(t.codice);
            EXPECT_EQ(voci[t.codice], offerto ? t.voce : u"----"_s) << t.codice;
        }
    }
    EXPECT_EQ(tipiStampaPL()[25].voce, u"pulito  pz cli"_s);
}

TEST(TipiStampaPL, CodesSelectTheirOptionOrNone)
{
    // Codes outside 1 to 27 select nothing. The distance between code and option varies (1 to 12,
    // 11 to 24, 13 to 27, 22 to 34), so no fixed offset can replace the mapping.
    const std::pair<int, std::optional<int>> casi[] = {
        {0, std::nullopt}, {-1, std::nullopt}, {28, std::nullopt}, {1, 12}, {11, 24},
        {13, 27}, {17, 30}, {22, 34}, {25, 38}, {27, 40},
    };
    for (const auto &[codice, opzione] : casi)
        EXPECT_EQ(opzioneTipoStampaPL(codice), opzione) << codice;
}

} // namespace
} // namespace tz
