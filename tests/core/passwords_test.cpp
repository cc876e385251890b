#include "core/coreschema.h"
#include "core/enigma.h"
#include "core/passwords.h"
#include "platform/db/database.h"

#include "support/qtprint.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QRegularExpression>
#include <functional>
#include <sodium.h>
#include <gtest/gtest.h>

using namespace tz;

TEST(CodificaPassword, Decodes)
{
    struct Case { const char *stored; const char *mode; QString password; };
    const Case cases[] = {
        {"007107107107", "L", u"abc"_qs},
        {"007107107107", "s", u"abc"_qs},            // only "S" encodes
        {"007107107107", "", u"abc"_qs},
        {"00710710710712", "L", u"abc"_qs},          // characters left over are ignored
        {"a07107107107", "L", u"hij"_qs},            // no digits in front: r = 0
        {"050001", "L", u"2"_qs},                    // 1 - 1 - 50: the absolute value, 50
        {"000129", "L", u"\u20ac"_qs},               // code 128 is the euro sign
        {"000999066", "L", QString()},               // 998 is above 255, though 64 was fine
        {"007abc", "L", QString()},                  // a group that is no number
        {"007", "L", QString()}, {"0071", "L", QString()}, {"00710", "L", QString()},
        {"0", "L", QString()}, {"00", "L", QString()}, {"", "L", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodificaPassword(QString::fromLatin1(c.stored), QString::fromLatin1(c.mode)), c.password)
            << c.stored << " mode '" << c.mode << "'";
}

TEST(CodificaPassword, EncodesAndDecodesForEveryR)
{
    EXPECT_EQ(CodificaPasswordConNumero(u"abc"_qs, 7), u"007107107107"_qs);
    QString all;
    for (int code = 1; code < 256; ++code)
        all += QChar(code >= 0x80 && code <= 0x9F ? QChar() : QChar(char16_t(code)));
    all.remove(QChar());
    all += u"\u20ac\u0152"_qs; // € and Œ have codes of their own
    for (const QString &pwd : {u"abc"_qs, u"Città 7!"_qs, u""_qs, all}) {
        for (int r = 0; r < 100; ++r) {
            QString stored = CodificaPasswordConNumero(pwd, r);
            ASSERT_EQ(stored.size(), 3 * (pwd.size() + 1)) << r;
            EXPECT_EQ(CodificaPassword(stored, u"L"_qs), pwd) << r;
        }
    }
    QString random = CodificaPassword(u"Ab1"_qs, u"S"_qs);
    EXPECT_TRUE(QRegularExpression(u"^\\d{12}$"_qs).match(random).hasMatch()) << random.toStdString();
    EXPECT_EQ(CodificaPassword(random, u"L"_qs), u"Ab1"_qs);
    EXPECT_TRUE(QRegularExpression(u"^\\d{3}$"_qs).match(CodificaPassword(u""_qs, u"S"_qs)).hasMatch());
}

TEST(CodificaPassword, RefusesWhatItCannotEncode)
{
    EXPECT_EQ(CodificaPasswordConNumero(u"a\u4e2d"_qs, 0), QString());   // not in Windows-1252
    EXPECT_EQ(CodificaPasswordConNumero(QString(645, u'\u00ff'), 99).size(), 3 * 646);
    EXPECT_EQ(CodificaPasswordConNumero(QString(646, u'\u00ff'), 99), QString()); // a group above 999
    EXPECT_EQ(CodificaPasswordConNumero(u"a"_qs, 100), QString());
}

TEST(HashPassword, SaltedArgon2id)
{
    QString a = HashPassword(u"Segreto1"_qs), b = HashPassword(u"Segreto1"_qs);
    EXPECT_TRUE(a.startsWith(u"$argon2id$")) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_FALSE(IsPasswordHash(u"007107107107"_qs));
    EXPECT_TRUE(VerificaHash(a, u"Segreto1"_qs));
    EXPECT_TRUE(VerificaHash(b, u"Segreto1"_qs));
    EXPECT_FALSE(VerificaHash(a, u"segreto1"_qs));
    EXPECT_FALSE(VerificaHash(a, u""_qs));
    EXPECT_FALSE(VerificaHash(u"$argon2id$broken"_qs, u"Segreto1"_qs));
}

namespace {

class PasswordOperatore : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerCoreArea();
        createSchema();
    }
    void addOperator(const QString &code, const DbValue &pwd)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_PWD) VALUES (?, ?, ?)"_qs,
                           {code, u"Nome"_qs, pwd}))
            << q.lastError().toStdString();
    }
    DbValue stored(const QString &code)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ06_PWD FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_qs, {code}));
        EXPECT_TRUE(q.next());
        return q.value(0);
    }
    EsitoPassword check(const QString &code, const QString &pwd)
    {
        EsitoPassword e = EsitoPassword::Errore;
        bool ok = VerificaPasswordOperatore(conn(), code, pwd, &e);
        EXPECT_EQ(ok, e == EsitoPassword::Valida);
        return e;
    }
};

} // namespace

TEST_P(PasswordOperatore, OldValueIsCheckedThenReplacedByAHash)
{
    const QString old = CodificaPasswordConNumero(u"Ab1"_qs, 42);
    addOperator(u"OP1"_qs, old);

    EXPECT_EQ(check(u"OP1"_qs, u"ab1"_qs), EsitoPassword::PasswordErrata); // case counts
    EXPECT_EQ(check(u"OP1"_qs, u"Ab"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(stored(u"OP1"_qs), DbValue(old));                            // no upgrade on failure

    EXPECT_EQ(check(u"OP1"_qs, u"Ab1"_qs), EsitoPassword::Valida);
    const QString hash = stored(u"OP1"_qs).text();
    EXPECT_TRUE(hash.startsWith(u"$argon2id$")) << hash.toStdString();
    EXPECT_FALSE(hash.contains(u"Ab1"));

    EXPECT_EQ(check(u"OP1"_qs, u"Ab1"_qs), EsitoPassword::Valida);
    EXPECT_EQ(check(u"OP1"_qs, u"ab1"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(stored(u"OP1"_qs).text(), hash);                             // a good hash stays
    // The old encoded text is no longer a way in.
    EXPECT_EQ(check(u"OP1"_qs, old), EsitoPassword::PasswordErrata);
}

// The set-up step: every password still in the old encoding becomes its
// hash at once, whether or not its operator logs in again.
TEST_P(PasswordOperatore, TheSetUpHashesEveryOldEncoding)
{
    const struct {
        const char *operatore;
        DbValue valore;
        bool hash;        // stored as a hash afterwards, and then
        QString password; // the password that logs in
    } casi[] = {
        {"VEC1", CodificaPasswordConNumero(u"Ab1"_qs, 42), true, u"Ab1"_qs},
        {"VEC2 ", CodificaPasswordConNumero(u"x"_qs, 7), true, u"x"_qs},
        {"VUOTA", CodificaPasswordConNumero(u""_qs, 3), true, u""_qs},
        {"GUASTO", u"000999066"_qs, false, {}},
        {"NUOVO", HashPassword(u"pw"_qs), true, u"pw"_qs},
        {"NULLO", DbValue(), false, {}},
    };
    for (const auto &c : casi)
        addOperator(QString::fromLatin1(c.operatore), c.valore);
    for (int giro = 0; giro < 2; ++giro) {
        QString errore;
        ASSERT_TRUE(RitiraVecchieCodifiche(conn(), &errore)) << qPrintable(errore);
        for (const auto &c : casi) {
            SCOPED_TRACE(c.operatore);
            const DbValue ora = stored(QString::fromLatin1(c.operatore));
            EXPECT_EQ(ora.isText() && IsPasswordHash(ora.text()), c.hash);
            if (!c.hash) {
                EXPECT_EQ(ora, c.valore);
            }
        }
    }
    for (const auto &c : casi) {
        if (c.hash) {
            EXPECT_EQ(check(QString::fromLatin1(c.operatore).trimmed(), c.password), EsitoPassword::Valida)
                << c.operatore;
        }
    }
}

TEST_P(PasswordOperatore, WeakerHashIsReplaced)
{
    ASSERT_GE(sodium_init(), 0);
    char weak[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(weak, "pw", 2, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    addOperator(u"OP3"_qs, QString::fromLatin1(weak));
    EXPECT_EQ(check(u"OP3"_qs, u"px"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(stored(u"OP3"_qs).text(), QString::fromLatin1(weak));
    EXPECT_EQ(check(u"OP3"_qs, u"pw"_qs), EsitoPassword::Valida);
    QString now = stored(u"OP3"_qs).text();
    EXPECT_NE(now, QString::fromLatin1(weak));
    EXPECT_TRUE(VerificaHash(now, u"pw"_qs));
}

TEST_P(PasswordOperatore, SavedPasswordIsAHash)
{
    addOperator(u"OP2"_qs, DbValue());
    ASSERT_TRUE(SalvaPasswordOperatore(conn(), u"OP2"_qs, u"Nuova!9"_qs));
    EXPECT_TRUE(IsPasswordHash(stored(u"OP2"_qs).text()));
    EXPECT_EQ(check(u"OP2"_qs, u"Nuova!9"_qs), EsitoPassword::Valida);
    EXPECT_EQ(check(u"OP2"_qs, u"nuova!9"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(check(u"NOBODY"_qs, u"Nuova!9"_qs), EsitoPassword::OperatoreSconosciuto);
    EXPECT_FALSE(SalvaPasswordOperatore(conn(), u"NOBODY"_qs, u"x"_qs));
}

TEST_P(PasswordOperatore, EmptyPasswords)
{
    addOperator(u"NULLO"_qs, DbValue());
    addOperator(u"VUOTO"_qs, u""_qs);
    addOperator(u"SENZA"_qs, CodificaPasswordConNumero(u""_qs, 42)); // "042": saved without a password
    addOperator(u"ROTTO"_qs, u"12"_qs);                               // no encoding writes this
    addOperator(u"TAGLIATO"_qs, CodificaPasswordConNumero(u"abcdef"_qs, 3).left(20));
    // Digits in groups of three that decode to nothing (a code above 255):
    // no encoding of the empty password, which is three digits alone.
    addOperator(u"GUASTO"_qs, u"000999066"_qs);

    for (const char *code : {"NULLO", "VUOTO", "ROTTO", "TAGLIATO", "GUASTO"}) {
        EXPECT_EQ(check(QString::fromLatin1(code), u""_qs), EsitoPassword::PasswordErrata) << code;
        EXPECT_EQ(check(QString::fromLatin1(code), u"x"_qs), EsitoPassword::PasswordErrata) << code;
    }
    EXPECT_EQ(check(u"TAGLIATO"_qs, u"bcdef"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(check(u"SENZA"_qs, u"x"_qs), EsitoPassword::PasswordErrata);
    EXPECT_EQ(check(u"SENZA"_qs, u""_qs), EsitoPassword::Valida);
    EXPECT_TRUE(IsPasswordHash(stored(u"SENZA"_qs).text()));
    EXPECT_EQ(check(u"SENZA"_qs, u""_qs), EsitoPassword::Valida);
}

// The mill's database has always compared codes padded: a code stored with
// the blank an importer leaves after it is the same operator as the code
// typed without it, in either case; an old value is then replaced in that row.
TEST_P(PasswordOperatore, CodeStoredWithABlankAfterIt)
{
    addOperator(u"VEC "_qs, CodificaPasswordConNumero(u"pw"_qs, 7));
    addOperator(u"ROSSI"_qs, CodificaPasswordConNumero(u"pw"_qs, 8));
    const struct {
        const char *typed;
        EsitoPassword expected;
    } cases[] = {
        {"VEC", EsitoPassword::Valida},
        {"vec", EsitoPassword::Valida},
        {"VEC ", EsitoPassword::Valida},
        {"VEC   ", EsitoPassword::Valida},
        {" VEC", EsitoPassword::OperatoreSconosciuto}, // a blank in front is part of the code
        {"rossi ", EsitoPassword::Valida},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check(QString::fromLatin1(c.typed), u"pw"_qs), c.expected) << c.typed;
    EXPECT_EQ(check(u"vec"_qs, u"PW"_qs), EsitoPassword::PasswordErrata);
    EXPECT_TRUE(IsPasswordHash(stored(u"VEC "_qs).text()));
}

// A badge read at a login finds the operator however his code is stored;
// an old value is then replaced in his own row, the blank an importer
// leaves after the code included.
TEST_P(PasswordOperatore, ABadgeReplacesTheOldValueInItsOperatorsRow)
{
    for (const QString &codice : {u"VEC"_qs, u"VEC "_qs}) {
        SCOPED_TRACE("'" + codice.toStdString() + "'");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ06_OPERATORI"_qs));
        addOperator(codice, CodificaPasswordConNumero(u"4321"_qs, 7));
        QString chi;
        EXPECT_EQ(OperatoreDaBadge(conn(), u"4321"_qs, &chi), EsitoBadge::Trovato);
        EXPECT_EQ(chi, u"VEC"_qs);
        EXPECT_TRUE(IsPasswordHash(stored(codice).text())) << stored(codice).text().toStdString();
    }
}

TEST_P(PasswordOperatore, HostileOperatorCodes)
{
    addOperator(u"O'NEIL"_qs, CodificaPasswordConNumero(u"pw"_qs, 5));
    addOperator(u"ALTRO"_qs, CodificaPasswordConNumero(u"pw"_qs, 6));
    EXPECT_EQ(check(u"O'NEIL"_qs, u"pw"_qs), EsitoPassword::Valida);
    for (const QString &code : {u"x' OR '1'='1"_qs, u"' OR 1=1 --"_qs, u"O''NEIL"_qs,
                                u"'; DELETE FROM KQ06_OPERATORI; --"_qs}) {
        EXPECT_EQ(check(code, u"pw"_qs), EsitoPassword::OperatoreSconosciuto) << code.toStdString();
        EXPECT_FALSE(SalvaPasswordOperatore(conn(), code, u"pw"_qs)) << code.toStdString();
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ06_OPERATORI"_qs));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0), DbValue(2));
    EXPECT_EQ(check(u"ALTRO"_qs, u"pw"_qs), EsitoPassword::Valida);
}

TEST_P(PasswordOperatore, DatabaseFailureIsNoLogin)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DROP TABLE KQ06_OPERATORI"_qs));
    EXPECT_EQ(check(u"OP1"_qs, u"x"_qs), EsitoPassword::Errore);
}

// Operators' passwords read part way are no answer: the badge of an
// operator after the failure would be unknown, and a count of who holds a
// code would miss him.
TEST_P(PasswordOperatore, BadgesReadPartWayAreAFailure)
{
    addOperator(u"OP1"_qs, CodificaPasswordConNumero(u"111"_qs, 5));
    addOperator(u"OP2"_qs, CodificaPasswordConNumero(u"222"_qs, 5));
    test::RigaGuasta guasta(conn(), u"KQ06_OPERATORI"_qs, u"KQ06_PWD"_qs, u"KQ06_OPERATORE_KQ02 = 'OP2'"_qs, true);
    const struct {
        const char *nome;
        std::function<bool(QString *errore)> fallita;
    } casi[] = {
        {"the badge of the second operator",
         [&](QString *errore) {
             QString chi;
             return OperatoreDaBadge(conn(), u"222"_qs, &chi, errore) == EsitoBadge::Errore;
         }},
        {"who holds the second operator's code",
         [&](QString *errore) { return !OperatoriConBadge(conn(), u"222"_qs, nullptr, errore).has_value(); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        EXPECT_TRUE(c.fallita(&errore));
        EXPECT_FALSE(errore.isEmpty());
    }
}

TZ_INSTANTIATE_DB_TEST(PasswordOperatore);
