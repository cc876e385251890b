#include "masterdata/frmwebuser.h"
#include "masterdata/utentiweb.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/frmztgrid.h"
#include "core/ricerca.h"
#include "core/globals.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;

void uwTestAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

class UtentiWebTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&uwTestAree);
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
    // customer|user|password|name|level, by user.
    QStringList tabella()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD, KQ18_DESCRIZIONE, KQ18_LIVELLO, "
                           u"KQ18_Deposito FROM KQ18_WEBUSER ORDER BY KQ18_USER"_s));
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 6; ++i)
                c << NullInTesto(q.value(i));
            r << c.join(u'|');
        }
        return r;
    }
    QStringList righe(const QString &sql, const Params &p)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < std::min(4, q.columnCount()); ++i)
                c << NullInTesto(q.value(i));
            r << c.join(u'|');
        }
        return r;
    }
    ScriptedPromptService m_prompt;
};

// Adding, editing and deleting: the password is written only when typed,
// never read back, and a value that is no number writes nothing at all.
TEST_P(UtentiWebTest, Registra)
{
    esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD, KQ18_DESCRIZIONE) "
           u"VALUES (5, 'anna', 'Segreto!', 'Anna')"_s);
    UtentiWeb w(conn());
    QString errore;
    ASSERT_TRUE(w.leggi(&errore)) << qPrintable(errore);
    ASSERT_EQ(w.righe().size(), 1);
    EXPECT_TRUE(w.righe()[0].conPassword);
    EXPECT_TRUE(w.righe()[0].nuovaPassword.isEmpty());
    EXPECT_EQ(w.didascalia(), u"Record: 1"_s);

    UtenteWeb v = w.righe()[0];
    v.nome = u"Anna Bi"_s;
    w.modifica(v);
    w.nuovo();
    UtenteWeb n;
    n.cliente = u"x7"_s;
    n.utente = u"bruno"_s;
    n.nuovaPassword = u"pw"_s;
    w.modifica(n);
    EXPECT_FALSE(w.registra(&errore));
    EXPECT_EQ(errore, u"Il campo \"Cliente\" deve contenere un numero."_s);
    EXPECT_EQ(tabella(), QStringList{u"5|anna|Segreto!|Anna||"_s});

    n.cliente = u"7"_s;
    n.livello = u"2"_s;
    w.modifica(n);
    ASSERT_TRUE(w.registra(&errore)) << qPrintable(errore);
    EXPECT_EQ(tabella(), (QStringList{u"5|anna|Segreto!|Anna Bi||"_s, u"7|bruno|pw||2|"_s}));
    EXPECT_FALSE(w.inSospeso());

    // The last row deleted: the new last one is current; the only one
    // deleted: nothing is left, and the move that finds no row is told.
    w.vai(1);
    ASSERT_TRUE(w.elimina(&errore));
    EXPECT_EQ(w.corrente(), 0);
    EXPECT_EQ(errore, QString());
    ASSERT_TRUE(w.elimina(&errore));
    EXPECT_EQ(w.corrente(), -1);
    EXPECT_EQ(errore, u"Nessun record corrente: l'elenco degli utenti è vuoto"_s);
    EXPECT_TRUE(tabella().isEmpty());
    EXPECT_FALSE(w.elimina(&errore));
}

// After "&Registra" the user on the panel is the one that was there, wherever
// the rows read again put it: a new user sorted in among the others, a user
// moved by a change of customer, one of two users of one customer spelled
// alike but for case. The warehouse search, which saves at once, goes on
// writing to that user.
TEST_P(UtentiWebTest, DopoRegistraLoStessoUtente)
{
    const struct {
        const char *nome;
        int riga; // the row edited: -1 a new one
        const char *cliente, *utente;
    } casi[] = {
        {"nuovo in testa", -1, "1", "aldo"},
        {"nuovo tra gli altri", -1, "5", "bea"},
        {"cambio di cliente", 2, "1", "zeno"},
        {"stesso cliente", 1, "5", "ANNA"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ18_WEBUSER"_s);
        esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER) VALUES (5, 'anna'), (5, 'Anna'), (9, 'zeno')"_s);
        UtentiWeb w(conn());
        QString errore;
        ASSERT_TRUE(w.leggi(&errore)) << qPrintable(errore);
        if (c.riga < 0)
            w.nuovo();
        else
            w.vai(c.riga);
        UtenteWeb v = w.righe()[w.corrente()];
        v.cliente = QString::fromLatin1(c.cliente);
        v.utente = QString::fromLatin1(c.utente);
        v.nome = u"Scelto"_s;
        w.modifica(v);
        ASSERT_TRUE(w.registra(&errore)) << qPrintable(errore);
        ASSERT_GE(w.corrente(), 0);
        EXPECT_EQ(w.righe()[w.corrente()].nome, u"Scelto"_s);
        EXPECT_EQ(w.righe()[w.corrente()].utente, QString::fromLatin1(c.utente));
        v = w.righe()[w.corrente()];
        v.deposito = u"D1"_s;
        w.modifica(v);
        ASSERT_TRUE(w.registra(&errore)) << qPrintable(errore);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ18_DESCRIZIONE FROM KQ18_WEBUSER WHERE KQ18_Deposito = 'D1'"_s));
        QStringList nomi;
        while (q.next())
            nomi << NullInTesto(q.value(0));
        EXPECT_EQ(nomi, QStringList{u"Scelto"_s});
    }
}

// Another workstation writes the same user between the read and the save:
// a user deleted meanwhile, or a field changed here that was changed there
// too, refuses the whole save and keeps what was typed; a change to other
// fields is kept beside this one.
TEST_P(UtentiWebTest, AltraPostazioneNelFrattempo)
{
    const struct {
        const char *nome;
        const char *altrove; // what the other workstation runs
        bool registrato;
        QString errore;
        QStringList attese;
    } casi[] = {
        {"eliminato", "DELETE FROM KQ18_WEBUSER WHERE KQ18_USER = 'anna'", false,
         u"L'utente anna è stato eliminato da un'altra postazione dopo la lettura: nulla è stato registrato. "
         "\"Refresh\" rilegge gli utenti."_s,
         {u"7|bruno|||2|"_s}},
        {"stesso campo", "UPDATE KQ18_WEBUSER SET KQ18_DESCRIZIONE = 'Anna Altrove' WHERE KQ18_USER = 'anna'", false,
         u"L'utente anna è stato modificato da un'altra postazione dopo la lettura (Nome: Anna Altrove): nulla è "
         "stato registrato. \"Refresh\" rilegge gli utenti."_s,
         {u"5|anna|Segreto!|Anna Altrove||"_s, u"7|bruno|||2|"_s}},
        {"altro campo", "UPDATE KQ18_WEBUSER SET KQ18_Deposito = 'D1' WHERE KQ18_USER = 'anna'", true, {},
         {u"5|anna|Segreto!|Anna Bi||D1"_s, u"7|bruno|||3|"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ18_WEBUSER"_s);
        esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD, KQ18_DESCRIZIONE) "
               u"VALUES (5, 'anna', 'Segreto!', 'Anna')"_s);
        esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_LIVELLO) VALUES (7, 'bruno', 2)"_s);
        UtentiWeb w(conn());
        QString errore;
        ASSERT_TRUE(w.leggi(&errore)) << qPrintable(errore);
        ASSERT_EQ(w.righe().size(), 2);
        UtenteWeb b = w.righe()[1];
        w.vai(1);
        b.livello = u"3"_s;
        w.modifica(b);
        UtenteWeb a = w.righe()[0];
        w.vai(0);
        a.nome = u"Anna Bi"_s;
        w.modifica(a);
        esegui(QString::fromLatin1(c.altrove));
        EXPECT_EQ(w.registra(&errore), c.registrato);
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(tabella(), c.attese);
        if (!c.registrato) {
            EXPECT_TRUE(w.inSospeso());
            EXPECT_EQ(w.righe()[0].nome, u"Anna Bi"_s);
            EXPECT_EQ(w.righe()[1].livello, u"3"_s);
        }
    }
}

// "&Elimina" deletes the user as it was read: one another workstation
// changed since is kept, and the refusal says what it holds now; one
// already deleted there is gone either way.
TEST_P(UtentiWebTest, EliminaDopoUnaModificaAltrove)
{
    const struct {
        const char *nome;
        const char *altrove;
        bool eliminato;
        QString errore;
        QStringList attese;
    } casi[] = {
        {"invariato", "UPDATE KQ18_WEBUSER SET KQ18_LIVELLO = 4 WHERE KQ18_USER = 'bruno'", true, {},
         {u"7|bruno|||4|"_s}},
        {"modificato", "UPDATE KQ18_WEBUSER SET KQ18_EMAIL = 'anna@altrove.it' WHERE KQ18_USER = 'anna'", false,
         u"L'utente anna è stato modificato da un'altra postazione dopo la lettura (eMail: anna@altrove.it): nulla "
         "è stato eliminato. \"Refresh\" rilegge gli utenti."_s,
         {u"5|anna|Segreto!|Anna||"_s, u"7|bruno|||2|"_s}},
        {"eliminato", "DELETE FROM KQ18_WEBUSER WHERE KQ18_USER = 'anna'", true, {}, {u"7|bruno|||2|"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ18_WEBUSER"_s);
        esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD, KQ18_DESCRIZIONE) "
               u"VALUES (5, 'anna', 'Segreto!', 'Anna')"_s);
        esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_LIVELLO) VALUES (7, 'bruno', 2)"_s);
        UtentiWeb w(conn());
        QString errore;
        ASSERT_TRUE(w.leggi(&errore)) << qPrintable(errore);
        w.vai(0);
        esegui(QString::fromLatin1(c.altrove));
        EXPECT_EQ(w.elimina(&errore), c.eliminato);
        EXPECT_EQ(errore, c.errore);
        EXPECT_EQ(tabella(), c.attese);
        EXPECT_EQ(w.righe().size(), c.eliminato ? 1 : 2);
        EXPECT_EQ(w.righe().value(w.corrente()).utente, c.eliminato ? u"bruno"_s : u"anna"_s);
    }
}

// The access list and the rankings: only the portal's rows, joined with
// the customer's name; codes the accounting package lacks count together
// under an empty name; the recent rankings count the later days only.
TEST_P(UtentiWebTest, AccessiEClassifiche)
{
    globals().CodiceDitta = 3;
    esegui(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')"_s);
    esegui(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
           u"CG44_CODICE_CG16) VALUES (4711, 0, 3, 1, 90)"_s);
    const QDate oggi(2026, 12, 19);
    const struct {
        int giorniFa;
        int cliente;
        const char *oggetto;
    } log[] = {{1, 4711, "eTarnoZT"}, {50, 4711, "eTarnoZT"}, {200, 4711, "eTarnoZT"},
               {2, 8, "eTarnoZT"},    {3, 9, "eTarnoZT"},     {1, 4711, "altro"}};
    for (const auto &l : log)
        esegui(u"INSERT INTO KQ22_LOG (KQ22_DATA, KQ22_ORA, KQ22_USER_KQ08, KQ22_CODCLI, KQ22_OGGETTO) "
               u"VALUES (?, '10:00', 'u', ?, ?)"_s,
               {DbValue(oggi.addDays(-l.giorniFa)), DbValue(l.cliente), DbValue(QString::fromLatin1(l.oggetto))});
    Params p;
    QString sql = UtentiWeb::queryAccessi(4711, 3, &p);
    const QStringList accessi = righe(sql, p);
    ASSERT_EQ(accessi.size(), 3);
    EXPECT_TRUE(accessi[0].endsWith(u"|Tessiture Alfa"_s));
    EXPECT_EQ(righe(UtentiWeb::queryAccessi(0, 3, &p), p).size(), 5);

    const struct {
        int giorni;
        QStringList attese;
    } classifiche[] = {{0, {u"3|Tessiture Alfa"_s, u"2|"_s}},
                       {100, {u"2|Tessiture Alfa"_s, u"2|"_s}},
                       {10, {u"2|"_s, u"1|Tessiture Alfa"_s}}};
    for (const auto &c : classifiche) {
        SCOPED_TRACE(c.giorni);
        sql = UtentiWeb::queryClassifica(c.giorni, oggi, 3, &p);
        QStringList r = righe(sql, p);
        if (c.giorni == 100)
            r.sort(); // a tie: either order
        QStringList attese = c.attese;
        if (c.giorni == 100)
            attese.sort();
        EXPECT_EQ(r, attese);
    }
    // The first day of the period counts only after its midnight.
    esegui(u"DELETE FROM KQ22_LOG"_s);
    for (const QTime ora : {QTime(0, 0), QTime(8, 0)})
        esegui(u"INSERT INTO KQ22_LOG (KQ22_DATA, KQ22_ORA, KQ22_USER_KQ08, KQ22_CODCLI, KQ22_OGGETTO) "
               u"VALUES (?, '08:00', 'u', 4711, 'eTarnoZT')"_s,
               {DbValue(QDateTime(oggi.addDays(-10), ora))});
    sql = UtentiWeb::queryClassifica(10, oggi, 3, &p);
    EXPECT_EQ(righe(sql, p), QStringList{u"1|Tessiture Alfa"_s});
    EXPECT_EQ(UtentiWeb::nomeCliente(conn(), u"4711"_s, false, 3), std::optional<QString>(u"Tessiture Alfa"_s));
    EXPECT_EQ(UtentiWeb::nomeCliente(conn(), u"12"_s, false, 3), std::optional<QString>(QString()));
    // A code with decimals is no customer's, never the one it rounds to.
    EXPECT_EQ(UtentiWeb::nomeCliente(conn(), u"4710,6"_s, false, 3), std::optional<QString>(QString()));
    EXPECT_EQ(UtentiWeb::nomeCliente(conn(), u"4711,0"_s, false, 3), std::optional<QString>(u"Tessiture Alfa"_s));
    EXPECT_EQ(UtentiWeb::nomeCliente(conn(), u"4711"_s, true, 3), std::nullopt);
    EXPECT_EQ(UtentiWeb::numeroCliente(u" 47x"_s), 47);
    EXPECT_EQ(UtentiWeb::numeroCliente(u"x47"_s), 0);
    globals().CodiceDitta = 0;
}

// The form never puts a stored password on screen, and a password typed
// in the box is what gets saved.
TEST_P(UtentiWebTest, Schermo)
{
    esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD) VALUES (5, 'anna', 'Segreto!')"_s);
    frmWebUser f(conn());
    EXPECT_EQ(f.griglia()->rowCount(), 1);
    // The customer and warehouse searches are pictures, no caption.
    for (const QString &nome : {u"CmdRicCli1"_s, u"CmdRicDepo0"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const auto *b = f.findChild<QToolButton *>(nome);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString());
        EXPECT_FALSE(b->icon().isNull());
    }
    // The list's columns as the table gives them, but the password.
    QStringList intestazioni, celle;
    for (int c = 0; c < f.griglia()->columnCount(); ++c) {
        intestazioni << f.griglia()->horizontalHeaderItem(c)->text();
        celle << f.griglia()->item(0, c)->text();
    }
    EXPECT_EQ(intestazioni,
              (QStringList{u"Cliente"_s, u"Utente"_s, u"KQ18_ID"_s, u"KQ18_CODCLI"_s, u"KQ18_USER"_s,
                           u"KQ18_DESCRIZIONE"_s, u"KQ18_LIVELLO"_s, u"KQ18_EMAIL"_s, u"KQ18_Deposito"_s}));
    EXPECT_EQ(celle.mid(3, 2), (QStringList{u"5"_s, u"anna"_s}));
    EXPECT_FALSE(celle.contains(u"Segreto!"_s));
    EXPECT_TRUE(f.campo(3)->text().isEmpty());
    EXPECT_EQ(f.posizione()->text(), u"Record: 1"_s);
    f.campo(3)->setText(u"Nuova1"_s);
    f.registra();
    EXPECT_EQ(tabella(), QStringList{u"5|anna|Nuova1|||"_s});
    EXPECT_TRUE(f.campo(3)->text().isEmpty());
    // The only user deleted: gone, and the row that is no more is told.
    f.elimina();
    EXPECT_TRUE(tabella().isEmpty());
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Nessun record corrente: l'elenco degli utenti è vuoto"_s});
    EXPECT_EQ(f.posizione()->text(), u"Record: "_s);
}

// "Refresh" over edits not saved yet asks first: No keeps the typing on the
// panel, Yes reads the users again as stored.
TEST_P(UtentiWebTest, RefreshSuModificheInSospeso)
{
    esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD) VALUES (5, 'anna', 'x')"_s);
    const QString domanda = u"Le modifiche non registrate andranno perse. Rileggere comunque gli utenti?"_s;
    const struct {
        Answer risposta;
        QString nome; // on the panel afterwards
    } casi[] = {{Answer::No, u"Anna Neri"_s}, {Answer::Yes, u""_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta == Answer::Yes ? "Si" : "No");
        m_prompt.shown.clear();
        frmWebUser f(conn());
        f.campo(4)->setText(u"Anna Neri"_s);
        m_prompt.answer(c.risposta);
        auto *refresh = f.findChild<QPushButton *>(u"cmdRefresh"_s);
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        EXPECT_EQ(m_prompt.messages(), QStringList{domanda});
        EXPECT_EQ(f.campo(4)->text(), c.nome);
        EXPECT_EQ(tabella(), QStringList{u"5|anna|x|||"_s});
    }
}

// The access lists open only for a customer code above 0, the list of all
// customers too; the list of one customer is captioned with the name beside
// the code, which with NoAna stays the design's "-".
TEST_P(UtentiWebTest, PulsantiDegliAccessi)
{
    globals().CodiceDitta = 3;
    esegui(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')"_s);
    esegui(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
           u"CG44_CODICE_CG16) VALUES (4711, 0, 3, 1, 90)"_s);
    QStringList aperte;
    impostaMostraGriglia([&](const QString &titolo, const QString &, const QString &modo, bool, const Params &) {
        aperte << titolo + u'|' + modo;
    });
    const struct {
        const char *ini;
        const char16_t *cliente;
        int indice;
        const char16_t *titolo; // empty: nothing opens
    } casi[] = {
        {"", u"4711", 0, u"Accessi al portale di: Tessiture Alfa"},
        {"", u"4711", 1, u"Accessi al portale di tutti i clienti"},
        {"", u"", 1, u""},
        {"", u"0", 1, u""},
        {"", u"abc", 0, u""},
        {"", u"-5", 1, u""},
        {"[Varie]\r\nNoAna=S\r\n", u"4711", 0, u"Accessi al portale di: -"},
    };
    for (const auto &c : casi) {
        const QString cliente = QString::fromUtf16(c.cliente);
        SCOPED_TRACE(cliente.toStdString() + " " + std::to_string(c.indice) + " " + c.ini);
        m_folder->write(u"TarnoZT.ini"_s, QByteArray(c.ini));
        aperte.clear();
        // No user yet: the code is typed over the design texts.
        frmWebUser f(conn());
        f.campo(1)->setText(cliente);
        f.accessi(c.indice);
        const QString titolo = QString::fromUtf16(c.titolo);
        EXPECT_EQ(aperte, titolo.isEmpty() ? QStringList{} : QStringList{titolo + u"|ESCLUSIVO"_s});
    }
    impostaMostraGriglia({});
    globals().CodiceDitta = 0;
}

// The name beside "Cliente" read from the accounting package: a customer
// found, one missing, and a read that fails, which says so rather than
// passing for a code no customer has.
TEST_P(UtentiWebTest, NomeAccantoAlCliente)
{
    globals().CodiceDitta = 3;
    esegui(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (90, 'Tessiture Alfa')"_s);
    esegui(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_FLGATTIVO, "
           u"CG44_CODICE_CG16) VALUES (4711, 0, 3, 1, 90)"_s);
    frmWebUser f(conn());
    // A TarnoZT.ini that stands but cannot be read may well say NoAna "S"
    // (no registry to ask): no name is looked up, and the label says why.
    const struct {
        const char16_t *cliente;
        bool tabellaPresente;
        bool iniLeggibile;
        const char16_t *nome;
    } casi[] = {
        {u"4711", true, true, u"Tessiture Alfa"},
        {u"12", true, true, u""},
        {u"4711", true, false, u"Impostazioni TarnoZT.ini non lette"},
        {u"4711", false, true, u"(errore nella lettura del cliente)"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.cliente).toStdString() + (c.tabellaPresente ? "" : " senza tabella")
                     + (c.iniLeggibile ? "" : " TarnoZT.ini illeggibile"));
        if (!c.tabellaPresente)
            esegui(u"DROP TABLE CG16_ANAGGEN"_s);
        if (!c.iniLeggibile) {
            QFile::remove(m_folder->file(u"TarnoZT.ini"_s));
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
        }
        f.campo(1)->clear();
        f.campo(1)->setText(QString::fromUtf16(c.cliente));
        if (!c.iniLeggibile)
            QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s);
        EXPECT_EQ(f.nomeCliente()->text(), QString::fromUtf16(c.nome));
    }
    globals().CodiceDitta = 0;
}

// A warehouse chosen in its search is written at once, with the name typed
// beside it; a search closed without a choice writes nothing.
TEST_P(UtentiWebTest, DepositoScrittoSubito)
{
    esegui(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_PASSWORD) VALUES (5, 'anna', 'x')"_s);
    for (const QString &scelto : {u""_s, u"  "_s, u" D1 "_s}) {
        SCOPED_TRACE(scelto.toStdString());
        impostaMostraRicerca(
            [&](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return scelto; });
        frmWebUser f(conn());
        f.campo(4)->setText(u"Anna Neri"_s);
        auto *cerca = f.findChild<QToolButton *>(u"CmdRicDepo0"_s);
        ASSERT_NE(cerca, nullptr);
        cerca->click();
        EXPECT_EQ(tabella(), QStringList{scelto.trimmed().isEmpty() ? u"5|anna|x|||"_s : u"5|anna|x|Anna Neri||D1"_s});
    }
    impostaMostraRicerca({});
}

TZ_INSTANTIATE_DB_TEST(UtentiWebTest);

} // namespace
} // namespace tz::masterdata
