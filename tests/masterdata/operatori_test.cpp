#include "masterdata/frmoperatore.h"
#include "masterdata/operatori.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/enigma.h"
#include "core/passwords.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;

void opTestAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

class OperatoriTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&opTestAree);
        PromptService::setCurrent(&m_prompt);
    }
    void TearDown() override
    {
        PromptService::setCurrent(nullptr);
        DbTest::TearDown();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
    }
    // An operator as older versions stored it: the reversible encoding of
    // the password and the badge code in clear.
    void operatoreVecchio(const QString &codice, const QString &password)
    {
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_PWD, KQ06_MACCHINA, "
               u"KQ06_COSTO4) VALUES (?, ?, ?, ?, ?)"_s,
               {codice, u"Nome "_s + codice, CodificaPassword(password, u"S"_s), password, DbValue(Amount(7))});
    }
    // code|name|badge|department|cost1..4|cost5, then the secrets' state:
    // "pwd" when a login hash is stored, "badge" when the badge hash is, and
    // "CHIARO" when a clear badge code is left.
    QStringList righe()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_BADGE, KQ06_REPARTO, KQ06_COSTO1, "
                           u"KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5, KQ06_PWD, KQ06_MACCHINA_HASH, "
                           u"KQ06_MACCHINA FROM KQ06_OPERATORI ORDER BY KQ06_OPERATORE_KQ02"_s));
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 9; ++i)
                c << NullInTesto(q.value(i));
            c << (IsPasswordHash(NullInTesto(q.value(9))) ? u"pwd"_s : u"-"_s);
            c << (IsHashBadge(NullInTesto(q.value(10))) ? u"badge"_s : u"-"_s);
            c << (NullInTesto(q.value(11)).isEmpty() ? u"-"_s : u"CHIARO"_s);
            r << c.join(u'|');
        }
        return r;
    }
    ScriptedPromptService m_prompt;
};

DatiOperatore opDati(const QString &codice, const QString &nome, const QString &pwd = {}, const QString &conf = {})
{
    DatiOperatore d;
    d.codice = codice;
    d.nome = nome;
    d.nuova = pwd;
    d.conferma = conf;
    return d;
}

// The save's refusals and writes, one table: what stands, what is typed,
// the message shown and the table afterwards.
TEST_P(OperatoriTest, Conferma)
{
    struct Caso {
        const char *nome;
        ModoOperatore modo;
        DatiOperatore dati;
        bool salvato;
        QString messaggio;
        QStringList attese;
    };
    DatiOperatore costi = opDati(u"NEW"_s, u"Con costi"_s);
    costi.badge = u" 123 "_s;
    costi.reparto = u" 999 "_s;
    costi.costi[0] = u"12,5"_s;
    costi.costi[1] = u"abc"_s;
    costi.oreFisse = true;
    const QString vecchio = u"VEC|Nome VEC||||||7||"_s;
    const QList<Caso> casi = {
        {"codice vuoto", ModoOperatore::Nuovo, opDati(u"  "_s, u"X"_s), false, {}, {vecchio + u"-|-|CHIARO"_s}},
        {"password diverse", ModoOperatore::Nuovo, opDati(u"NEW"_s, u"X"_s, u"abc"_s, u"abC"_s), false,
         u"Le password non coincidono"_s, {vecchio + u"-|-|CHIARO"_s}},
        {"password di un altro", ModoOperatore::Nuovo, opDati(u"NEW"_s, u"X"_s, u"1234"_s, u"1234"_s), false,
         u"Password già usata da un altro utente"_s, {vecchio + u"-|-|CHIARO"_s}},
        {"nuovo senza password", ModoOperatore::Nuovo, costi, true, {},
         {u"NEW|Con costi|123|999|12,5|0|0|0|480|-|-|-"_s, vecchio + u"-|-|CHIARO"_s}},
        {"nuovo con 8 caratteri", ModoOperatore::Nuovo, opDati(u"NEW"_s, u"Otto"_s, u"abcdefgh"_s, u"abcdefgh"_s),
         true, {}, {u"NEW|Otto|||0|0|0|0|0|pwd|badge|-"_s, vecchio + u"-|-|CHIARO"_s}},
        {"la propria password", ModoOperatore::Modifica, opDati(u"VEC"_s, u"Rinominato"_s, u"1234"_s, u"1234"_s),
         true, {}, {u"VEC|Rinominato|||0|0|0|0|0|pwd|badge|-"_s}},
        // Saved without a password: the login stays as it was, the clear
        // badge code becomes its hash.
        {"modifica senza password", ModoOperatore::Modifica, opDati(u"VEC"_s, u"Rinominato"_s), true, {},
         {u"VEC|Rinominato|||0|0|0|0|0|-|badge|-"_s}},
        {"modifica di chi non c'è", ModoOperatore::Modifica, opDati(u"NONE"_s, u"X"_s), false,
         u"Operatore non registrato (l'operatore non esiste più)"_s, {vecchio + u"-|-|CHIARO"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        operatoreVecchio(u"VEC"_s, u"1234"_s);
        SchedaOperatore s(conn());
        QString messaggio, titolo;
        EXPECT_EQ(s.salva(c.modo, c.dati, &messaggio, &titolo), c.salvato);
        EXPECT_EQ(messaggio, c.messaggio);
        QStringList attese = c.attese;
        // The stored old encoding is no hash: rows that kept it read "-".
        EXPECT_EQ(righe(), attese);
        EXPECT_TRUE(m_prompt.inTransaction.isEmpty());
    }
}

// A user of an older version logs in and badges in with what they always
// used; afterwards no secret of theirs is left in clear.
TEST_P(OperatoriTest, DaiValoriVecchiAgliHash)
{
    operatoreVecchio(u"VEC"_s, u"1234"_s);
    EXPECT_FALSE(VerificaPasswordOperatore(conn(), u"VEC"_s, u"4321"_s));
    EXPECT_TRUE(VerificaPasswordOperatore(conn(), u"VEC"_s, u"1234"_s));
    QString op;
    EXPECT_EQ(OperatoreDaBadge(conn(), u"9999"_s, &op), EsitoBadge::Sconosciuto);
    EXPECT_EQ(OperatoreDaBadge(conn(), u" 1234 "_s, &op), EsitoBadge::Trovato);
    EXPECT_EQ(op, u"VEC"_s);
    EXPECT_EQ(righe(), QStringList{u"VEC|Nome VEC||||||7||pwd|badge|-"_s});
    // The hashes still let them in.
    op.clear();
    EXPECT_EQ(OperatoreDaBadge(conn(), u"1234"_s, &op), EsitoBadge::Trovato);
    EXPECT_EQ(op, u"VEC"_s);
    EXPECT_TRUE(VerificaPasswordOperatore(conn(), u"VEC"_s, u"1234"_s));
    EXPECT_EQ(OperatoreDaBadge(conn(), u""_s, &op), EsitoBadge::Sconosciuto);
    // No column holds the password in any form that gives it back.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT * FROM KQ06_OPERATORI"_s));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString v = NullInTesto(q.value(i));
        EXPECT_FALSE(v.contains(u"1234"_s) || v == CodificaPassword(u"1234"_s, u"S"_s)) << qPrintable(q.columnName(i));
    }
}

// The operator form's own refusals and a password saved from it work at
// the station's login and at the terminal.
TEST_P(OperatoriTest, DalloSchermo)
{
    FrmOperatore f(conn());
    EXPECT_FALSE(f.aperto());
    f.nuovo();
    EXPECT_TRUE(f.aperto());
    EXPECT_FALSE(f.inModifica());
    f.campo(0)->setText(u"OP9"_s);
    f.campo(4)->setText(u"Nuovo operatore"_s);
    f.campo(7)->setText(u"12.5"_s);
    emit f.campo(7)->editingFinished();
    EXPECT_EQ(f.campo(7)->text(), u"12,5"_s);
    f.campo(8)->setText(u"xx"_s);
    emit f.campo(8)->editingFinished();
    EXPECT_EQ(f.campo(8)->text(), u"0"_s);
    f.campo(2)->setText(u"segreto8"_s);
    f.campo(3)->setText(u"segreto8"_s);
    f.conferma();
    EXPECT_FALSE(f.aperto());
    EXPECT_TRUE(VerificaPasswordOperatore(conn(), u"OP9"_s, u"segreto8"_s));
    QString op;
    EXPECT_EQ(OperatoreDaBadge(conn(), u"segreto8"_s, &op), EsitoBadge::Trovato);

    // The same code again in new mode, then a code unknown in modify mode.
    f.nuovo();
    f.campo(0)->setText(u"OP9"_s);
    EXPECT_FALSE(f.controllaCodice());
    f.modifica();
    f.campo(0)->setText(u"OP8"_s);
    EXPECT_FALSE(f.controllaCodice());
    f.campo(0)->setText(u"OP9"_s);
    EXPECT_TRUE(f.controllaCodice());
    EXPECT_EQ(f.campo(4)->text(), u"Nuovo operatore"_s);
    EXPECT_EQ(f.campo(7)->text(), u"12,5"_s);
    EXPECT_TRUE(f.campo(2)->text().isEmpty());
    EXPECT_EQ(m_prompt.messages(), (QStringList{u"Utente già inserito"_s, u"Utente inesistente"_s}));

    // "Elimina" asks; No keeps the operator and the panel.
    m_prompt.answer(Answer::No);
    f.eliminaCorrente();
    EXPECT_TRUE(f.aperto());
    EXPECT_EQ(righe().size(), 1);
    m_prompt.answer(Answer::Yes);
    f.eliminaCorrente();
    EXPECT_FALSE(f.aperto());
    EXPECT_TRUE(righe().isEmpty());
}

// "Lista" names every operator by code and shows no secret.
TEST_P(OperatoriTest, Lista)
{
    operatoreVecchio(u"ZED"_s, u"9876"_s);
    SchedaOperatore s(conn());
    QString m, t;
    ASSERT_TRUE(s.salva(ModoOperatore::Nuovo, opDati(u"ALF"_s, u"Alfa"_s, u"pass1"_s, u"pass1"_s), &m, &t)) << qPrintable(m);
    rpt::RecordingSink sink;
    QString errore;
    ASSERT_TRUE(s.lista(sink, &errore)) << qPrintable(errore);
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString testo = rpt::dump(sink.calls.front().document);
    EXPECT_LT(testo.indexOf(u"Alfa"_s), testo.indexOf(u"Nome ZED"_s));
    EXPECT_FALSE(testo.contains(u"9876"_s));
    EXPECT_FALSE(testo.contains(u"$argon2"_s));
    EXPECT_FALSE(testo.contains(u"b2:"_s));
}

TZ_INSTANTIATE_DB_TEST(OperatoriTest);

} // namespace
} // namespace tz::masterdata
