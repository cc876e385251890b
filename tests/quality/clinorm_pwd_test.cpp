/*
 * Checks the single password that guards the prices, kept in table KQ36_PWD, by planting rows with
 * plain SQL and then calling the check, save and is-it-set functions on them. A correct entry can
 * rewrite the row, turning plain text or an older hash into the current form, so many tests check
 * twice: first against what was planted, then against what the first check stored. The order of
 * calls within a test therefore matters. Table contents are the only state carried from one step
 * to the next, and loops clear the table before each case.
 */
#include "core/globals.h"
#include "core/passwords.h"
#include "core/sqlzt.h"
#include "quality/clinormpwd.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class PasswordPrezziTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
    }
    // Reads the stored text directly, so a test can tell plain text from a hash, which the check's
    // result alone does not show. It looks for the exact name 'PREZZI'; a row planted under
    // another spelling needs a different probe, such as a row count.
    static QString memorizzata()
    {
        return Ritorno(u"SELECT KQ36_Password AS Ritorno FROM KQ36_PWD WHERE KQ36_USER = 'PREZZI'"_s).text();
    }
};

TEST_P(PasswordPrezziTest, NoPasswordSetUnlocksNothing)
{
    EXPECT_EQ(passwordPrezziImpostata(), false);
    EXPECT_EQ(verificaPasswordPrezzi(u""_s), EsitoPasswordPrezzi::NonImpostata);
    // A row whose password is NULL must count the same as no row at all: an empty entry does not
    // match it, it reports that nothing is set.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES ('PREZZI', NULL)"_s));
    EXPECT_EQ(verificaPasswordPrezzi(u""_s), EsitoPasswordPrezzi::NonImpostata);
    EXPECT_EQ(passwordPrezziImpostata(), false);
    // The empty text is never stored.
    QString errore;
    EXPECT_FALSE(salvaPasswordPrezzi(u""_s, {}, &errore));
    EXPECT_EQ(memorizzata(), u""_s);
}

TEST_P(PasswordPrezziTest, APlainOldValueIsAcceptedOnceThenStoredAsAHash)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES ('PREZZI', 'Listino')"_s));
    // The wrong entry comes first, while the value is still plain: after a correct one the row
    // holds a hash and this comparison would no longer be exercised.
    EXPECT_EQ(verificaPasswordPrezzi(u"listino"_s), EsitoPasswordPrezzi::Errata); // case counts
    EXPECT_EQ(memorizzata(), u"Listino"_s);
    EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida);
    const QString hash = memorizzata();
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_FALSE(hash.contains(u"Listino"_s));
    EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida);
    // Once hashed, the entry is compared exactly, so one trailing blank makes it wrong.
    EXPECT_EQ(verificaPasswordPrezzi(u"Listino "_s), EsitoPasswordPrezzi::Errata);
}

// A hash of another Argon2 variant, or of weaker parameters than the house's
// (kept from an older program), is accepted and stored again as the house
// hashes: the prices' password is kept as Argon2id only. A wrong entry
// changes nothing.
TEST_P(PasswordPrezziTest, AnOlderHashIsStoredAgainAsTheHouseHashes)
{
    // sodium_init returns 0 the first time and 1 when the library is already initialised; only a
    // negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    // Argon2i takes its own minimum of operations because libsodium refuses fewer than 3 passes
    // for it, while the general minimum, meant for Argon2id, is lower.
    const struct {
        const char *nome;
        int algoritmo;
        unsigned long long ops;
        size_t mem;
    } casi[] = {
        {"Argon2i", crypto_pwhash_ALG_ARGON2I13, crypto_pwhash_argon2i_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN},
        {"weak Argon2id", crypto_pwhash_ALG_ARGON2ID13, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        char vecchio[crypto_pwhash_STRBYTES];
        const QByteArray segreto("Listino");
        ASSERT_EQ(crypto_pwhash_str_alg(vecchio, segreto.constData(), size_t(segreto.size()), c.ops, c.mem,
                                        c.algoritmo),
                  0);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ36_PWD"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES ('PREZZI', ?)"_s,
                              {QString::fromLatin1(vecchio)}));
        EXPECT_EQ(verificaPasswordPrezzi(u"listino"_s), EsitoPasswordPrezzi::Errata);
        EXPECT_EQ(memorizzata(), QString::fromLatin1(vecchio));
        EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida);
        const QString nuovo = memorizzata();
        EXPECT_TRUE(nuovo.startsWith(u"$argon2id$"_s)) << nuovo.toStdString();
        // The prefix alone proves nothing for the weak Argon2id case, whose old hash already
        // starts with $argon2id$; the text must also differ.
        EXPECT_NE(nuovo, QString::fromLatin1(vecchio));
        // A new hash would draw a new salt and so change the text. Finding the same text after
        // this second check shows that the row was left alone.
        EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida);
        // Stored as the house hashes, it is not hashed again at every entry.
        EXPECT_EQ(memorizzata(), nuovo);
    }
}

TEST_P(PasswordPrezziTest, APlainOldValueIsReadWithoutTheBlanksAroundIt)
{
    struct Caso {
        const char *memorizzata, *digitata;
        EsitoPasswordPrezzi esito;
    };
    // Blanks are dropped from the stored side only. 'Listino' plus three blanks is read as 7
    // characters, so typing 7 matches and typing all 10 does not. A value of blanks alone is read
    // as empty and counts as no password set.
    const Caso casi[] = {
        {"Listino   ", "Listino", EsitoPasswordPrezzi::Valida},
        {"  Listino", "Listino", EsitoPasswordPrezzi::Valida},
        // The entry itself is taken as typed.
        {"Listino   ", "Listino   ", EsitoPasswordPrezzi::Errata},
        {"   ", "", EsitoPasswordPrezzi::NonImpostata},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.memorizzata);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ36_PWD"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES ('PREZZI', ?)"_s,
                              {QString::fromLatin1(c.memorizzata)}));
        EXPECT_EQ(verificaPasswordPrezzi(QString::fromLatin1(c.digitata)), c.esito);
        // A wrong entry still means that a password exists, so only NonImpostata expects false
        // here.
        EXPECT_EQ(passwordPrezziImpostata(), c.esito != EsitoPasswordPrezzi::NonImpostata);
        if (c.esito == EsitoPasswordPrezzi::Valida) {
            // Accepted once, then kept as a hash.
            EXPECT_TRUE(IsPasswordHash(memorizzata()));
            EXPECT_EQ(verificaPasswordPrezzi(QString::fromLatin1(c.digitata)), EsitoPasswordPrezzi::Valida);
        }
    }
}

// The function's name kept padded by an old fixed-width column, or in small
// letters: still the price list's row. Read as missing, its password would
// be offered to anyone to set anew, beside the old one.
TEST_P(PasswordPrezziTest, TheRowOfAPaddedOrSmallLetterNameIsThePricesRow)
{
    for (const char *nome : {"PREZZI    ", "prezzi", "PREZZI "}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ36_PWD"_s));
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES (?, 'Listino')"_s,
                              {QString::fromLatin1(nome)}));
        EXPECT_EQ(passwordPrezziImpostata(), true);
        EXPECT_EQ(verificaPasswordPrezzi(u"altro"_s), EsitoPasswordPrezzi::Errata);
        EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida);
        EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Valida); // now as its hash
        ASSERT_TRUE(salvaPasswordPrezzi(u"nuova"_s));
        // Counts the whole table, whatever the name's spelling: a save that missed the planted row
        // and added its own 'PREZZI' would give 2.
        EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ36_PWD"_s), 1);
        EXPECT_EQ(verificaPasswordPrezzi(u"Listino"_s), EsitoPasswordPrezzi::Errata);
        EXPECT_EQ(verificaPasswordPrezzi(u"nuova"_s), EsitoPasswordPrezzi::Valida);
    }
}

TEST_P(PasswordPrezziTest, SavingCreatesOrReplacesTheRow)
{
    ASSERT_TRUE(salvaPasswordPrezzi(u"primo"_s));
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ36_PWD"_s), 1);
    EXPECT_EQ(verificaPasswordPrezzi(u"primo"_s), EsitoPasswordPrezzi::Valida);
    // The second save takes no old password and must overwrite the row, leaving the first password
    // refused.
    ASSERT_TRUE(salvaPasswordPrezzi(u"secondo"_s));
    EXPECT_EQ(ContaRecord(u"SELECT * FROM KQ36_PWD"_s), 1);
    EXPECT_EQ(verificaPasswordPrezzi(u"primo"_s), EsitoPasswordPrezzi::Errata);
    EXPECT_EQ(verificaPasswordPrezzi(u"secondo"_s), EsitoPasswordPrezzi::Valida);
}

TEST_P(PasswordPrezziTest, AFailedChangeKeepsTheStoredPassword)
{
    ASSERT_TRUE(salvaPasswordPrezzi(u"primo"_s));
    QString errore;
    // SQLite can create a missing file but not a missing folder, so opening this database fails
    // and the save must return false with a message.
    EXPECT_FALSE(salvaPasswordPrezzi(u"secondo"_s, u"Driver=QSQLITE;Database=/nonexistent/folder/x.db"_s, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(verificaPasswordPrezzi(u"primo"_s), EsitoPasswordPrezzi::Valida);
    // An unreachable database gives Errore, not Errata or NonImpostata: a caller must not take a
    // failed read for a wrong entry or for a password still to be set.
    EXPECT_EQ(verificaPasswordPrezzi(u"x"_s, u"Driver=QSQLITE;Database=/nonexistent/folder/x.db"_s),
              EsitoPasswordPrezzi::Errore);
}

// TEST_P only defines the test bodies; without an instantiation of the suite none of them would
// run.
TZ_INSTANTIATE_DB_TEST(PasswordPrezziTest);

} // namespace
} // namespace tz
