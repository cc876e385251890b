#include "masterdata/frmoperatore.h"
#include "masterdata/operatori.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/enigma.h"
#include "core/passwords.h"
#include "core/ricerca.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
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
#include <QToolButton>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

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
    // The unkeyed BLAKE2b of "1234" as a later version kept it beside the
    // login hash, "b2:" and 64 hex digits: found in a blink by trying every
    // short code.
    static QString hashVeloce1234()
    {
        return u"b2:bf1003cd5c1336387f7e4eebf72a3d9cd4fa8ab5be19825bc0e3ecd8ce1cd140"_s;
    }
    // code|name|badge|department|cost1..4|cost5, then the secrets' state:
    // "pwd" when a login hash is stored, "VELOCE" when a fast copy is left in
    // KQ06_MACCHINA_HASH, and "CHIARO" when a clear badge code is left.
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
            c << (NullInTesto(q.value(10)).isEmpty() ? u"-"_s : u"VELOCE"_s);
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
         true, {}, {u"NEW|Otto|||0|0|0|0|0|pwd|-|-"_s, vecchio + u"-|-|CHIARO"_s}},
        // Their own password, found through the old encoding of their login.
        {"la propria password", ModoOperatore::Modifica, opDati(u"VEC"_s, u"Rinominato"_s, u"1234"_s, u"1234"_s),
         true, {}, {u"VEC|Rinominato|||0|0|0|0|0|pwd|-|-"_s}},
        // Saved without a password: the secrets stay as they were (the
        // set-up empties what older versions left beside the login).
        {"modifica senza password", ModoOperatore::Modifica, opDati(u"VEC"_s, u"Rinominato"_s), true, {},
         {u"VEC|Rinominato|||0|0|0|0|0|-|-|CHIARO"_s}},
        // The code in other letter case finds the operator and is stored
        // as typed; their own password is then another user's.
        {"modifica in altre maiuscole", ModoOperatore::Modifica, opDati(u"vec"_s, u"Rinominato"_s), true, {},
         {u"vec|Rinominato|||0|0|0|0|0|-|-|CHIARO"_s}},
        {"la propria password in altre maiuscole", ModoOperatore::Modifica,
         opDati(u"vec"_s, u"Rinominato"_s, u"1234"_s, u"1234"_s), false, u"Password già usata da un altro utente"_s,
         {vecchio + u"-|-|CHIARO"_s}},
        // Blanks typed after the code: the same operator, stored once.
        {"modifica con blank dopo il codice", ModoOperatore::Modifica, opDati(u"VEC  "_s, u"Rinominato"_s), true, {},
         {u"VEC|Rinominato|||0|0|0|0|0|-|-|CHIARO"_s}},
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

// The user-code check and the deletion find a code whatever its letter
// case, as the save does.
TEST_P(OperatoriTest, CodiceSenzaRiguardoAlleMaiuscole)
{
    using C = SchedaOperatore::Controllo;
    const struct {
        const char *nome;
        ModoOperatore modo;
        QString codice;
        C esito;
        QString nomeLetto;
    } casi[] = {
        {"nuovo, stesse maiuscole", ModoOperatore::Nuovo, u"VEC"_s, C::GiaInserito, {}},
        {"nuovo, altre maiuscole", ModoOperatore::Nuovo, u"Vec"_s, C::GiaInserito, {}},
        {"nuovo, libero", ModoOperatore::Nuovo, u"NEW"_s, C::Libero, {}},
        {"modifica, altre maiuscole", ModoOperatore::Modifica, u"vec"_s, C::Caricato, u"Nome VEC"_s},
        {"modifica, inesistente", ModoOperatore::Modifica, u"VECC"_s, C::Inesistente, {}},
        // Blanks typed after the code are no part of it, as a text column
        // compares them.
        {"nuovo, blank dopo il codice", ModoOperatore::Nuovo, u"VEC "_s, C::GiaInserito, {}},
        {"modifica, blank dopo il codice", ModoOperatore::Modifica, u"vec  "_s, C::Caricato, u"Nome VEC"_s},
        {"codice vuoto", ModoOperatore::Modifica, u"  "_s, C::Vuoto, {}},
    };
    esegui(u"DELETE FROM KQ06_OPERATORI"_s);
    operatoreVecchio(u"VEC"_s, u"1234"_s);
    SchedaOperatore s(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        DatiOperatore d = opDati(c.codice, {});
        EXPECT_EQ(s.controllaCodice(c.modo, d), c.esito);
        EXPECT_EQ(d.nome, c.nomeLetto);
    }
    QString errore;
    ASSERT_TRUE(s.elimina(u"vEc"_s, &errore)) << qPrintable(errore);
    EXPECT_TRUE(righe().isEmpty());
    operatoreVecchio(u"VEC"_s, u"1234"_s);
    ASSERT_TRUE(s.elimina(u"VEC "_s, &errore)) << qPrintable(errore);
    EXPECT_TRUE(righe().isEmpty());
}

// A code stored with blanks after it (as older data may hold it) is the
// operator of that code: found, changed and deleted by the code alone, and
// never stored a second time beside itself.
TEST_P(OperatoriTest, CodiceSalvatoConBlankDopo)
{
    using C = SchedaOperatore::Controllo;
    const struct {
        const char *nome;
        ModoOperatore modo;
        QString codice;
        C esito;
    } casi[] = {
        {"nuovo", ModoOperatore::Nuovo, u"OLD"_s, C::GiaInserito},
        {"modifica, altre maiuscole", ModoOperatore::Modifica, u"old"_s, C::Caricato},
        {"modifica, blank dopo", ModoOperatore::Modifica, u"OLD "_s, C::Caricato},
    };
    esegui(u"DELETE FROM KQ06_OPERATORI"_s);
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES ('OLD  ', 'Vecchio')"_s);
    SchedaOperatore s(conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        DatiOperatore d = opDati(c.codice, {});
        EXPECT_EQ(s.controllaCodice(c.modo, d), c.esito);
        EXPECT_EQ(d.nome, c.esito == C::Caricato ? u"Vecchio"_s : QString());
    }
    QString messaggio, titolo, errore;
    // Saved as new all the same (the check on leaving the code passed
    // over), the code is still the stored operator's, whom the unique
    // index alone does not tell from it.
    for (const QString &codice : {u"OLD"_s, u"old "_s}) {
        SCOPED_TRACE(codice.toStdString());
        EXPECT_FALSE(s.salva(ModoOperatore::Nuovo, opDati(codice, u"Altro"_s), &messaggio, &titolo));
        EXPECT_EQ(messaggio, u"Utente già inserito"_s);
        EXPECT_EQ(righe(), QStringList{u"OLD|Vecchio||||||||-|-|-"_s});
    }
    ASSERT_TRUE(s.salva(ModoOperatore::Modifica, opDati(u"OLD"_s, u"Rinominato"_s), &messaggio, &titolo))
        << qPrintable(messaggio);
    EXPECT_EQ(righe(), QStringList{u"OLD|Rinominato|||0|0|0|0|0|-|-|-"_s});
    ASSERT_TRUE(s.elimina(u"old"_s, &errore)) << qPrintable(errore);
    EXPECT_TRUE(righe().isEmpty());
}

// A code older data keep twice, as "VEC" and as "VEC " (the blank an
// importer leaves): two rows. The check, the save and "Elimina" take the
// row of the spelling typed (the code without the blank when that is all
// there is), never both; the other keeps what it holds.
TEST_P(OperatoriTest, CodiceTenutoSottoDueGrafie)
{
    const QString nudo = u"VEC|Nudo||||||||-|-|-"_s;
    const QString blanco = u"VEC|Blanco||||||||-|-|-"_s;
    const struct {
        const char *nome;
        QString codice;
        bool controllo; // the user-code check runs first
        bool elimina;   // "Elimina" (else "Conferma" with the name "Nuovo")
        QString letto;
        QStringList attese;
    } casi[] = {
        {"modifica senza blank", u"VEC"_s, true, false, u"Nudo"_s, {u"VEC|Nuovo|||0|0|0|0|0|-|-|-"_s, blanco}},
        {"modifica col blank", u"VEC "_s, true, false, u"Blanco"_s, {nudo, u"VEC|Nuovo|||0|0|0|0|0|-|-|-"_s}},
        {"modifica senza controllo", u"VEC "_s, false, false, {}, {nudo, u"VEC|Nuovo|||0|0|0|0|0|-|-|-"_s}},
        {"elimina senza blank", u"VEC"_s, true, true, u"Nudo"_s, {blanco}},
        {"elimina col blank", u"VEC "_s, true, true, u"Blanco"_s, {nudo}},
        {"elimina senza controllo", u"VEC"_s, false, true, {}, {blanco}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES ('VEC', 'Nudo'), "
               u"('VEC ', 'Blanco')"_s);
        SchedaOperatore s(conn());
        DatiOperatore d = opDati(c.codice, {});
        if (c.controllo) {
            ASSERT_EQ(s.controllaCodice(ModoOperatore::Modifica, d), SchedaOperatore::Controllo::Caricato);
            EXPECT_EQ(d.nome, c.letto);
        }
        QString messaggio, titolo;
        if (c.elimina) {
            EXPECT_TRUE(s.elimina(c.codice, &messaggio)) << qPrintable(messaggio);
        } else {
            d.nome = u"Nuovo"_s;
            EXPECT_TRUE(s.salva(ModoOperatore::Modifica, d, &messaggio, &titolo)) << qPrintable(messaggio);
        }
        EXPECT_EQ(righe(), c.attese);
    }
}

// A code no operator has touches no other row: not the one older data
// keep with an empty code.
TEST_P(OperatoriTest, CodiceAssenteNonToccaAltri)
{
    for (const bool elimina : {false, true}) {
        SCOPED_TRACE(elimina ? "Elimina" : "Conferma");
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES ('', 'Senza codice'), "
               u"('VEC', 'Nudo')"_s);
        SchedaOperatore s(conn());
        QString messaggio, titolo;
        if (elimina) {
            EXPECT_TRUE(s.elimina(u"NONE"_s, &messaggio)) << qPrintable(messaggio);
        } else {
            EXPECT_FALSE(s.salva(ModoOperatore::Modifica, opDati(u"NONE"_s, u"Altro"_s), &messaggio, &titolo));
            EXPECT_EQ(messaggio, u"Operatore non registrato (l'operatore non esiste più)"_s);
        }
        EXPECT_EQ(righe(), (QStringList{u"|Senza codice||||||||-|-|-"_s, u"VEC|Nudo||||||||-|-|-"_s}));
    }
}

// The operator chosen in the search is the one checked and shown: of a code
// kept twice, the chosen spelling's row.
TEST_P(OperatoriTest, SceltoNellaRicercaSottoDueGrafie)
{
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES ('VEC', 'Nudo'), "
           u"('VEC ', 'Blanco')"_s);
    FrmOperatore f(conn());
    const struct {
        QString scelto;
        QString nome;
    } casi[] = {{u"VEC "_s, u"Blanco"_s}, {u"VEC"_s, u"Nudo"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(qPrintable(u'"' + c.scelto + u'"'));
        impostaMostraRicerca(
            [&](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return c.scelto; });
        f.modifica();
        auto *cerca = f.findChild<QToolButton *>(u"cmdRicerca"_s);
        ASSERT_NE(cerca, nullptr);
        cerca->click();
        impostaMostraRicerca({});
        EXPECT_TRUE(f.controllaCodice());
        EXPECT_EQ(f.campo(4)->text(), c.nome);
    }
}

// An operator whose code pieces still name, in other letters or with blanks
// around it as the statistics read it, is not deleted: the personnel cost
// of those pieces reads the operator's rates and department.
TEST_P(OperatoriTest, EliminaOperatoreDellePezze)
{
    const struct {
        const char *nome;
        QString operatorePezza;
        bool eliminato;
    } casi[] = {
        {"pezza dell'operatore", u" vec "_s, false},
        {"pezza di un altro", u"VECCHIO"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        operatoreVecchio(u"VEC"_s, u"1234"_s);
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_OPERATORE_KQ06) "
               u"VALUES ('2600001', 1, ?)"_s,
               {c.operatorePezza});
        SchedaOperatore s(conn());
        QString errore;
        EXPECT_EQ(s.elimina(u"VEC"_s, &errore), c.eliminato) << qPrintable(errore);
        EXPECT_EQ(righe().size(), c.eliminato ? 0 : 1);
        EXPECT_EQ(errore, c.eliminato ? QString()
                                      : u"L'operatore VEC non è stato eliminato: è ancora l'operatore di pezze registrate (1)."_s);
    }
}

// "Elimina" deletes the operator as the user-code check read him: one
// another workstation saved otherwise since stays, the refusal naming what
// he holds now.
TEST_P(OperatoriTest, EliminaDopoUnaModificaAltrove)
{
    const struct {
        const char *nome;
        const char *altrove;
        bool eliminato;
        QString errore;
    } casi[] = {
        {"modificato", "UPDATE KQ06_OPERATORI SET KQ06_REPARTO = '999'", false,
         u"L'operatore VEC è stato modificato da un'altra postazione dopo essere stato letto (Reparto: 999): "
         "nulla è stato eliminato."_s},
        {"invariato", "UPDATE KQ06_OPERATORI SET KQ06_STATO = 'A'", true, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        operatoreVecchio(u"VEC"_s, u"1234"_s);
        SchedaOperatore s(conn());
        DatiOperatore d = opDati(u"VEC"_s, {});
        ASSERT_EQ(s.controllaCodice(ModoOperatore::Modifica, d), SchedaOperatore::Controllo::Caricato);
        esegui(QString::fromLatin1(c.altrove));
        QString errore;
        EXPECT_EQ(s.elimina(u"VEC"_s, &errore), c.eliminato);
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(righe().size(), c.eliminato ? 0 : 1);
    }
}

// Fields never typed into hand over null texts: the name, badge and
// department are stored as the empty text, as fields emptied by hand are,
// in a new operator and in a changed one.
TEST_P(OperatoriTest, EmptyFieldsAreStoredAsEmptyTexts)
{
    for (const ModoOperatore modo : {ModoOperatore::Nuovo, ModoOperatore::Modifica}) {
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        if (modo == ModoOperatore::Modifica)
            operatoreVecchio(u"NEW"_s, u"1234"_s);
        SchedaOperatore s(conn());
        QString messaggio, titolo;
        ASSERT_TRUE(s.salva(modo, opDati(u"NEW"_s, QString()), &messaggio, &titolo)) << qPrintable(messaggio);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = 'NEW' AND "
                           u"KQ06_NOME = '' AND KQ06_BADGE = '' AND KQ06_REPARTO = ''"_s));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), u"1"_s) << int(modo);
    }
}

// A user of an older version badges in and logs in with what they always
// used, through the login value alone; the set-up then leaves no copy of
// the password beside the login hash, in clear or as a fast hash.
TEST_P(OperatoriTest, DaiValoriVecchiAgliHash)
{
    operatoreVecchio(u"VEC"_s, u"1234"_s);
    esegui(u"UPDATE KQ06_OPERATORI SET KQ06_MACCHINA_HASH = ?"_s, {hashVeloce1234()});
    QString op;
    EXPECT_EQ(OperatoreDaBadge(conn(), u"9999"_s, &op), EsitoBadge::Sconosciuto);
    EXPECT_EQ(OperatoreDaBadge(conn(), u" 1234 "_s, &op), EsitoBadge::Trovato);
    EXPECT_EQ(op, u"VEC"_s);
    // The badge let them in as a login does: the old encoding is a hash now.
    EXPECT_EQ(righe(), QStringList{u"VEC|Nome VEC||||||7||pwd|VELOCE|CHIARO"_s});
    EXPECT_FALSE(VerificaPasswordOperatore(conn(), u"VEC"_s, u"4321"_s));
    EXPECT_TRUE(VerificaPasswordOperatore(conn(), u"VEC"_s, u"1234"_s));

    // The set-up, twice: the second run finds nothing to do.
    for (int volta = 0; volta < 2; ++volta) {
        QStringList errori;
        ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), {}, &errori)) << qPrintable(errori.join(u'\n'));
        EXPECT_EQ(righe(), QStringList{u"VEC|Nome VEC||||||7||pwd|-|-"_s});
    }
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
        EXPECT_FALSE(v.contains(u"1234"_s) || v == CodificaPassword(u"1234"_s, u"S"_s) || v == hashVeloce1234())
            << qPrintable(q.columnName(i));
    }
}

// The set-up on the rows older versions can have left: the login value,
// the clear badge code and the fast hash, and who badges in afterwards.
TEST_P(OperatoriTest, LaPreparazioneTogliLeCopieDellaPassword)
{
    struct Caso {
        const char *nome;
        QString pwd, chiaro, veloce;
        QString riga;      // righe() afterwards
        QString badge;     // a code that finds the operator afterwards; empty: none
        QString nonBadge;  // a code that must not find them
    };
    const QString prefisso = u"OPX|||||||||"_s;
    const QList<Caso> casi = {
        {"vecchia codifica e codice in chiaro", CodificaPassword(u"1234"_s, u"S"_s), u"1234"_s, {}, prefisso + u"-|-|-"_s,
         u"1234"_s, u"12345"_s},
        // The clear code was the password as typed: with no login value it
        // becomes the login hash.
        {"solo il codice in chiaro", {}, u"4321"_s, {}, prefisso + u"pwd|-|-"_s, u"4321"_s, u"1234"_s},
        {"hash di accesso e copia veloce", HashPassword(u"1234"_s), {}, hashVeloce1234(), prefisso + u"pwd|-|-"_s,
         u"1234"_s, u"b2:"_s},
        // The fast copy alone lets nobody in: nothing is recovered from it.
        {"solo la copia veloce", {}, {}, hashVeloce1234(), prefisso + u"-|-|-"_s, {}, u"1234"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD, KQ06_MACCHINA, KQ06_MACCHINA_HASH) "
               u"VALUES ('OPX', ?, ?, ?)"_s,
               {c.pwd.isEmpty() ? DbValue() : DbValue(c.pwd), c.chiaro.isEmpty() ? DbValue() : DbValue(c.chiaro),
                c.veloce.isEmpty() ? DbValue() : DbValue(c.veloce)});
        QString errore;
        ASSERT_TRUE(RitiraCopieBadge(conn(), &errore)) << qPrintable(errore);
        EXPECT_EQ(righe(), QStringList{c.riga});
        QString op;
        if (!c.badge.isEmpty()) {
            EXPECT_EQ(OperatoreDaBadge(conn(), c.badge, &op), EsitoBadge::Trovato);
            EXPECT_EQ(op, u"OPX"_s);
        }
        EXPECT_EQ(OperatoreDaBadge(conn(), c.nonBadge, &op), EsitoBadge::Sconosciuto);
    }
}

// Clear codes that would give two operators one badge are refused, naming
// them, and nothing changes; a code is taken as the badge reader reads it.
TEST_P(OperatoriTest, LaPreparazioneRifiutaUnBadgeDiDue)
{
    struct Caso {
        const char *nome;
        QList<std::pair<QString, QString>> chiari; // operator, KQ06_MACCHINA (no login value)
        QString giaUsato;                          // BEA's login password ("" none)
        const char *errore;                        // "" when it goes through
    };
    const QList<Caso> casi = {
        {"two rows, one code",
         {{u"ZOE"_s, u"555"_s}, {u"ADA"_s, u"555"_s}},
         {},
         "ADA, ZOE hanno lo stesso codice badge"},
        {"one code with a trailing blank",
         {{u"ADA"_s, u"555 "_s}, {u"ZOE"_s, u"555"_s}},
         {},
         "ADA, ZOE hanno lo stesso codice badge"},
        {"another operator's password",
         {{u"ADA"_s, u"777"_s}},
         u"777"_s,
         "il codice badge di ADA è la password di BEA"},
        {"codes of their own", {{u"ADA"_s, u" 4321  "_s}, {u"ZOE"_s, u"555"_s}}, u"777"_s, ""},
        // The operator's own code kept with the blank an importer leaves
        // after it: his row, as stored, gets the hash.
        {"an operator stored with a blank after his code", {{u"ADA "_s, u"4321"_s}, {u"ZOE"_s, u"555"_s}}, {}, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        for (const auto &[op, chiaro] : c.chiari)
            esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_MACCHINA) VALUES (?, ?)"_s, {op, chiaro});
        if (!c.giaUsato.isEmpty())
            esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD) VALUES ('BEA', ?)"_s,
                   {HashPassword(c.giaUsato)});
        QString errore;
        const bool ok = RitiraCopieBadge(conn(), &errore);
        QString op;
        if (*c.errore) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(errore.contains(QString::fromUtf8(c.errore))) << qPrintable(errore);
            // Nothing changed: the clear codes stay for the next run.
            for (const auto &[o, chiaro] : c.chiari) {
                Query q(conn());
                ASSERT_TRUE(q.exec(u"SELECT KQ06_MACCHINA, KQ06_PWD FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s,
                                   {o}));
                ASSERT_TRUE(q.next());
                EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), chiaro.trimmed());
                EXPECT_EQ(NullInTesto(q.value(1)), QString());
            }
            continue;
        }
        ASSERT_TRUE(ok) << qPrintable(errore);
        EXPECT_EQ(OperatoreDaBadge(conn(), u"4321"_s, &op), EsitoBadge::Trovato);
        EXPECT_EQ(op, u"ADA"_s);
        EXPECT_TRUE(VerificaPasswordOperatore(conn(), u"ADA"_s, u"4321"_s));
        EXPECT_EQ(OperatoreDaBadge(conn(), u"555"_s, &op), EsitoBadge::Trovato);
        EXPECT_EQ(op, u"ZOE"_s);
    }
}

// A clear code another workstation changes while the set-up hashes the
// codes is not wiped with the others: the set-up is refused, naming the
// operator, and nothing changes.
TEST_P(OperatoriTest, LaPreparazioneNonPerdeUnCodiceCambiatoNelFrattempo)
{
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_MACCHINA) VALUES ('ADA', '4321')"_s);
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_MACCHINA) VALUES ('ZOE', '555')"_s);
    // The other workstation's write lands when ADA's hash is written.
    const QStringList altraPostazione =
        engine() == Engine::PostgreSQL
            ? QStringList{u"CREATE FUNCTION tz_altra_postazione() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "UPDATE KQ06_OPERATORI SET KQ06_MACCHINA = '556' WHERE KQ06_OPERATORE_KQ02 = 'ZOE'; "
                          "RETURN NEW; END $$"_s,
                          u"CREATE TRIGGER tz_altra_postazione AFTER UPDATE OF KQ06_PWD ON KQ06_OPERATORI FOR EACH ROW "
                          "WHEN (NEW.KQ06_OPERATORE_KQ02 = 'ADA') EXECUTE FUNCTION tz_altra_postazione()"_s}
            : QStringList{u"CREATE TRIGGER tz_altra_postazione AFTER UPDATE OF KQ06_PWD ON KQ06_OPERATORI "
                          "WHEN NEW.KQ06_OPERATORE_KQ02 = 'ADA' BEGIN UPDATE KQ06_OPERATORI SET KQ06_MACCHINA = '556' "
                          "WHERE KQ06_OPERATORE_KQ02 = 'ZOE'; END"_s};
    for (const QString &sql : altraPostazione)
        esegui(sql);
    QString errore;
    EXPECT_FALSE(RitiraCopieBadge(conn(), &errore));
    EXPECT_TRUE(errore.contains(u"ZOE"_s)) << qPrintable(errore);
    for (const auto &[op, chiaro] : {std::pair{u"ADA"_s, u"4321"_s}, std::pair{u"ZOE"_s, u"555"_s}}) {
        SCOPED_TRACE(qPrintable(op));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ06_MACCHINA, KQ06_PWD FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"_s, {op}));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInTesto(q.value(0)), chiaro);
        EXPECT_EQ(NullInTesto(q.value(1)), QString());
    }
}

// Two operators, one code: the first by operator code badges in, and the
// count that refuses a password in use sees both.
TEST_P(OperatoriTest, UnCodiceDiDueOperatori)
{
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD) VALUES ('ZOE', ?), ('ADA', ?), ('BEA', ?)"_s,
           {HashPassword(u"777"_s), HashPassword(u"777"_s), HashPassword(u"778"_s)});
    QString op, primo;
    EXPECT_EQ(OperatoreDaBadge(conn(), u"777"_s, &op), EsitoBadge::Trovato);
    EXPECT_EQ(op, u"ADA"_s);
    EXPECT_EQ(OperatoriConBadge(conn(), u"777"_s, &primo), std::optional<int>(2));
    EXPECT_EQ(primo, u"ADA"_s);
    EXPECT_EQ(OperatoriConBadge(conn(), u"77"_s, &primo), std::optional<int>(0));
    SchedaOperatore s(conn());
    QString m, t;
    EXPECT_FALSE(s.salva(ModoOperatore::Modifica, opDati(u"ADA"_s, u"Ada"_s, u"777"_s, u"777"_s), &m, &t));
    EXPECT_EQ(m, u"Password già usata da un altro utente"_s);
}

// Another workstation stores the same user code between the check on
// leaving "Nome utente" and "Conferma": the new operator is refused with the
// check's own message, in any letter case, and the code is not stored twice.
TEST_P(OperatoriTest, NuovoCodiceInseritoNelFrattempo)
{
    for (const QString &digitato : {u"NEW"_s, u"New"_s}) {
        SCOPED_TRACE(digitato.toStdString());
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        SchedaOperatore s(conn());
        DatiOperatore d = opDati(digitato, u"Qui"_s);
        ASSERT_EQ(s.controllaCodice(ModoOperatore::Nuovo, d), SchedaOperatore::Controllo::Libero);
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME) VALUES ('NEW', 'Altrove')"_s);
        QString m, t;
        EXPECT_FALSE(s.salva(ModoOperatore::Nuovo, d, &m, &t));
        EXPECT_EQ(m, u"Utente già inserito"_s);
        EXPECT_EQ(righe(), QStringList{u"NEW|Altrove||||||||-|-|-"_s});
    }
}

// Two workstations on one operator, A saving first: B's save keeps what A
// stored in the fields B left as read; a field both changed to different
// values is refused, naming what A stored, the typing kept, and a second
// "Conferma" writes the screen over it.
TEST_P(OperatoriTest, ModificaDiUnAltraPostazioneNelFrattempo)
{
    const QString refuso = u"L'operatore VEC è stato modificato da un'altra postazione dopo essere stato letto "
                           "(%1): nulla è stato registrato. \"Conferma\" di nuovo registra i dati a schermo."_s;
    const struct {
        const char *nome;
        QString nomeA, costoA, nomeB, costoB;
        QString messaggio;  // B's first save (empty: saved)
        QStringList attese; // after B's first save
        QStringList dopo;   // after B's second save (empty: none)
    } casi[] = {
        {"StessoCampo", u"Da A"_s, {}, u"Da B"_s, {}, refuso.arg(u"Nome completo: Da A"_s),
         {u"VEC|Da A|||0|0|0|7|0|-|-|CHIARO"_s}, {u"VEC|Da B|||0|0|0|7|0|-|-|CHIARO"_s}},
        {"CampiDiversi", u"Nome VEC"_s, u"5"_s, u"Da B"_s, {}, {}, {u"VEC|Da B|||5|0|0|7|0|-|-|CHIARO"_s}, {}},
        {"StessaModifica", u"Da A"_s, {}, u"Da A"_s, {}, {}, {u"VEC|Da A|||0|0|0|7|0|-|-|CHIARO"_s}, {}},
        // Confirmed again, B writes the name and still keeps A's rate.
        {"NomeInConflittoECostoDiA", u"Da A"_s, u"5"_s, u"Da B"_s, {}, refuso.arg(u"Nome completo: Da A"_s),
         {u"VEC|Da A|||5|0|0|7|0|-|-|CHIARO"_s}, {u"VEC|Da B|||5|0|0|7|0|-|-|CHIARO"_s}},
        {"DueCosti", u"Nome VEC"_s, u"5"_s, u"Nome VEC"_s, u"6"_s, refuso.arg(u"Costo ordinario: 5"_s),
         {u"VEC|Nome VEC|||5|0|0|7|0|-|-|CHIARO"_s}, {u"VEC|Nome VEC|||6|0|0|7|0|-|-|CHIARO"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        operatoreVecchio(u"VEC"_s, u"1234"_s);
        SchedaOperatore a(conn()), b(conn());
        DatiOperatore da = opDati(u"VEC"_s, {}), db = opDati(u"VEC"_s, {});
        ASSERT_EQ(a.controllaCodice(ModoOperatore::Modifica, da), SchedaOperatore::Controllo::Caricato);
        ASSERT_EQ(b.controllaCodice(ModoOperatore::Modifica, db), SchedaOperatore::Controllo::Caricato);
        da.nome = c.nomeA;
        da.costi[0] = c.costoA;
        db.nome = c.nomeB;
        db.costi[0] = c.costoB;
        QString m, t;
        ASSERT_TRUE(a.salva(ModoOperatore::Modifica, da, &m, &t)) << qPrintable(m);
        EXPECT_EQ(b.salva(ModoOperatore::Modifica, db, &m, &t), c.messaggio.isEmpty());
        EXPECT_EQ(m, c.messaggio);
        EXPECT_EQ(righe(), c.attese);
        if (!c.dopo.isEmpty()) {
            EXPECT_TRUE(b.salva(ModoOperatore::Modifica, db, &m, &t)) << qPrintable(m);
            EXPECT_EQ(righe(), c.dopo);
        }
    }
}

// Another workstation is saving an operator with the same password while
// this one saves: the password is an operator's badge at the dispatch
// terminal, so once the first save stands the second is refused, and no
// badge is left naming two operators.
TEST_P(OperatoriTest, PasswordPresaNelFrattempo)
{
    Transaction altrove(conn());
    ASSERT_TRUE(altrove.lockTable(u"KQ06_OPERATORI"_s));
    ASSERT_TRUE(altrove.exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_PWD) "
                             u"VALUES ('ZOE', 'Zoe', ?)"_s,
                             {HashPassword(u"777"_s)}));
    const QString c = conn();
    bool salvato = true;
    QString m, t;
    std::thread qui([&] {
        SchedaOperatore s(c);
        salvato = s.salva(ModoOperatore::Nuovo, opDati(u"ADA"_s, u"Ada"_s, u"777"_s, u"777"_s), &m, &t);
        Database::closeThreadConnections();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(altrove.commit());
    qui.join();
    EXPECT_FALSE(salvato);
    EXPECT_EQ(m, u"Password già usata da un altro utente"_s);
    EXPECT_EQ(righe(), QStringList{u"ZOE|Zoe||||||||pwd|-|-"_s});
}

// A station saves a piece of the operator while the office deletes him:
// once the piece stands the deletion is refused, and no piece is left
// naming an operator whose rates and department are gone.
TEST_P(OperatoriTest, EliminaMentreUnaPezzaSiRegistra)
{
    esegui(u"DELETE FROM KQ02_PEZZE"_s);
    operatoreVecchio(u"VEC"_s, u"1234"_s);
    Transaction stazione(conn());
    ASSERT_TRUE(stazione.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_OPERATORE_KQ06) "
                              u"VALUES ('2600001', 1, 'VEC')"_s));
    const QString c = conn();
    bool eliminato = true;
    QString errore;
    std::thread ufficio([&] {
        SchedaOperatore s(c);
        eliminato = s.elimina(u"VEC"_s, &errore);
        Database::closeThreadConnections();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(stazione.commit());
    ufficio.join();
    EXPECT_FALSE(eliminato);
    EXPECT_EQ(errore, u"L'operatore VEC non è stato eliminato: è ancora l'operatore di pezze registrate (1)."_s);
    EXPECT_EQ(righe().size(), 1);
}

// The operator form's own refusals and a password saved from it work at
// the station's login and at the terminal.
TEST_P(OperatoriTest, DalloSchermo)
{
    FrmOperatore f(conn());
    EXPECT_EQ(f.windowTitle(), QString());
    // The search beside the name is a picture, no caption.
    const auto *cerca = f.findChild<QToolButton *>(u"cmdRicerca"_s);
    ASSERT_NE(cerca, nullptr);
    EXPECT_EQ(cerca->text(), QString());
    EXPECT_FALSE(cerca->icon().isNull());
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

    // Passwords that differ: a plain box titled "Attenzione"; the panel stays.
    f.nuovo();
    f.campo(0)->setText(u"OP7"_s);
    f.campo(2)->setText(u"uno"_s);
    f.campo(3)->setText(u"Uno"_s);
    f.conferma();
    EXPECT_TRUE(f.aperto());
    ASSERT_FALSE(m_prompt.shown.isEmpty());
    EXPECT_EQ(m_prompt.shown.last().text, u"Le password non coincidono"_s);
    EXPECT_EQ(m_prompt.shown.last().title, u"Attenzione"_s);
    EXPECT_TRUE(m_prompt.shown.last().icon == Icon::None);
}

// A rate stored wider than the eight characters a cost box takes is shown
// whole, and a save from the form writes it back as stored: the hidden
// fourth rate too, which no one can see or correct.
TEST_P(OperatoriTest, CostoPiuLungoDelCampoRestaIntero)
{
    const struct {
        int campo;
        const char *colonna, *valore, *mostrato;
    } casi[] = {
        {7, "KQ06_COSTO1", "1234.5678", "1234,5678"},
        {9, "KQ06_COSTO3", "-123.4567", "-123,4567"},
        {10, "KQ06_COSTO4", "98765.4321", "98765,4321"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.colonna);
        esegui(u"DELETE FROM KQ06_OPERATORI"_s);
        esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_NOME, %1) VALUES ('OP1', 'Uno', ?)"_s.arg(
                   QString::fromLatin1(c.colonna)),
               {*Amount::fromDecimalString(QString::fromLatin1(c.valore))});
        FrmOperatore f(conn());
        f.modifica();
        f.campo(0)->setText(u"OP1"_s);
        ASSERT_TRUE(f.controllaCodice());
        EXPECT_EQ(f.campo(c.campo)->text(), QString::fromLatin1(c.mostrato));
        f.campo(4)->setText(u"Rinominato"_s);
        f.conferma();
        EXPECT_FALSE(f.aperto());
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT %1, KQ06_NOME FROM KQ06_OPERATORI"_s.arg(QString::fromLatin1(c.colonna))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), *Amount::fromDecimalString(QString::fromLatin1(c.valore)));
        EXPECT_EQ(q.value(1).text(), u"Rinominato"_s);
    }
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
    // An operator recorded without a code heads the list on every engine.
    esegui(u"INSERT INTO KQ06_OPERATORI (KQ06_NOME) VALUES ('Senza codice')"_s);
    rpt::RecordingSink ancora;
    ASSERT_TRUE(s.lista(ancora, &errore)) << qPrintable(errore);
    const QString conNullo = rpt::dump(ancora.calls.front().document);
    EXPECT_NE(conNullo.indexOf(u"Senza codice"_s), -1);
    EXPECT_LT(conNullo.indexOf(u"Senza codice"_s), conNullo.indexOf(u"Alfa"_s));
    EXPECT_FALSE(testo.contains(u"$argon2"_s));
    EXPECT_FALSE(testo.contains(u"b2:"_s));
}

TZ_INSTANTIATE_DB_TEST(OperatoriTest);

} // namespace
} // namespace tz::masterdata
