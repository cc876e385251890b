// The mail verification tool: which work order the test mailing reports,
// its message, the mark KQ01_FINE written before the send and kept or taken
// back by the server's answer,
// and the work-order repairs run in the same tick.
#include "terminals/mail/verificamail.h"

#include "terminals/mail/controllovelocita.h"
#include "terminals/mail/demoposta.h"

#include "app/areas.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "support/smtppeer.h"
#include "support/testdb.h"
#include "support/trasportofinto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals::posta;

class VerificaMailTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
        cliente.campi.txtFrom = u"qualita@tintoria.test"_s;
        cliente.campi.txtServer = u"127.0.0.1:1"_s;
        cliente.componente().setTrasporto(trasporto);
        pelv(u"Cliente"_s, u"101"_s);
        pelv(u"Destina"_s, u"verifica@tintoria.test"_s);
    }
    static void pelv(const QString &chiave, const QString &valore)
    {
        ScriviIni(pathZeriradIni(), u"PELV"_s, chiave, valore);
    }
    static DbValue importo(const char *s)
    {
        return DbValue(*Amount::fromDecimalString(QString::fromLatin1(s)));
    }
    // `pezzeConSpazio`: pieces stored under the code with the blank after it an importer leaves.
    void dispo(const char *numero, const char *caricati, std::vector<const char *> pezze, const char *stato = "C",
               const char *cliente = "101", std::vector<const char *> pezzeConSpazio = {})
    {
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_MT_CARICO, "
                              "KQ01_DISPOCLI, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_VARIANTE, KQ01_D_VISITATA) "
                              "VALUES (?, ?, ?, ?, 'DC-7', 'ART-1', 'D9', 'V2', ?)"_s,
                              {QString::fromLatin1(numero), QString::fromLatin1(stato), QString::fromLatin1(cliente),
                               importo(caricati), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                              conn()));
        int prog = 0;
        for (const char *metri : pezze)
            ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                                  "VALUES (?, ?, ?)"_s,
                                  {QString::fromLatin1(numero), ++prog, importo(metri)}, conn()));
        for (const char *metri : pezzeConSpazio)
            ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                                  "VALUES (?, ?, ?)"_s,
                                  {QString::fromLatin1(numero) + u' ', ++prog, importo(metri)}, conn()));
    }
    void svuota()
    {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
    }
    bool segnata(const char *numero)
    {
        const DbValue v = Ritorno(u"SELECT KQ01_FINE AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                  {QString::fromLatin1(numero)}, conn());
        return !v.isNull() && NullInData(v) == VerificaMail::marcaFine();
    }
    // One tick and, when it started a test mail, its outcome.
    std::optional<EsitoSegnalazione> tick(VerificaMail &v)
    {
        QSignalSpy fine(&v.segnalazione(), &SegnalazioneMail::conclusa);
        v.tick();
        if (!v.segnalazione().inCorso() && fine.isEmpty())
            return std::nullopt;
        EXPECT_TRUE(fine.count() > 0 || fine.wait(30000));
        if (fine.isEmpty())
            return std::nullopt;
        return fine[0][0].value<EsitoSegnalazione>();
    }

    std::shared_ptr<TrasportoFinto> trasporto = std::make_shared<TrasportoFinto>();
    mail::ClienteMail cliente;
};

TEST_P(VerificaMailTest, WhichWorkOrderTheTestMailingReports)
{
    struct Caso {
        const char *nome;
        const char *limite;
        const char *caricati;
        std::vector<const char *> pezze;
        const char *stato;
        const char *cliente;
        bool riportata;
        std::vector<const char *> pezzeConSpazio = {};
        // A second work order under the code with the blank after it, loaded
        // as the first, with pieces of its own: a code kept under both
        // spellings. `chiave`: the one reported, as stored.
        std::optional<std::vector<const char *>> gemella = std::nullopt;
        const char *chiave = nullptr;
    } casi[] = {
        {"Limite 10, 899 of 1000", "10", "1000", {"500", "399"}, "C", "101", true},
        {"Limite 10, 900 of 1000", "10", "1000", {"500", "400"}, "C", "101", false},
        {"Limite empty, below the load", "", "1000", {"999.5"}, "S", "101", true},
        {"Limite empty, the whole load", "", "1000", {"1000"}, "C", "101", false},
        {"Limite not a number counts as 0", "abc", "1000", {"999"}, "C", "101", true},
        {"Limite 12,5 regional, 874 of 1000", "12,5", "1000", {"874"}, "C", "101", true},
        {"Limite 12,5 regional, 875 of 1000", "12,5", "1000", {"875"}, "C", "101", false},
        {"open work order never", "10", "1000", {"1"}, "A", "101", false},
        {"another customer", "10", "1000", {"1"}, "C", "102", false},
        {"the customer typed with a blank after it", "10", "1000", {"1"}, "C", "101 ", true},
        {"the customer typed with a leading zero", "10", "1000", {"1"}, "C", "0101", true},
        {"no pieces: no sum, never", "10", "1000", {}, "C", "101", false},
        // The inspected metres of every piece of the order, stored in either spelling of its code.
        {"pieces in both spellings, the whole load", "10", "1000", {"600"}, "C", "101", false, {"400"}},
        {"pieces under the other spelling only, short", "10", "1000", {}, "C", "101", true, {"500"}},
        // Each of two work orders under both spellings by its own pieces.
        {"two work orders under both spellings, the one without the blank short",
         "10",
         "1000",
         {"600"},
         "C",
         "101",
         true,
         {},
         std::vector<const char *>{"1000"},
         "2600001"},
        {"two work orders under both spellings, the one with the blank short",
         "10",
         "1000",
         {"1000"},
         "C",
         "101",
         true,
         {},
         std::vector<const char *>{"600"},
         "2600001 "},
    };
    VerificaMail v(cliente, conn());
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        svuota();
        pelv(u"Limite"_s, QString::fromLatin1(c.limite));
        dispo("2600001", c.caricati, c.pezze, c.stato, c.cliente, c.pezzeConSpazio);
        if (c.gemella)
            dispo("2600001 ", c.caricati, *c.gemella, c.stato, c.cliente);
        std::optional<DispoCorta> d;
        QString errore;
        ASSERT_TRUE(v.cerca(&d, &errore)) << errore.toStdString();
        EXPECT_EQ(d.has_value(), c.riportata);
        if (c.chiave && d) {
            EXPECT_EQ(d->chiave, QString::fromLatin1(c.chiave));
        }
    }
}

TEST_P(VerificaMailTest, TickMailsMarksAndRepairs)
{
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001", "1000", {"500", "399.5"});
    // A repair candidate: listed by the repairs of the same tick.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, TESTROB) VALUES ('9999', 'A', '2600099')"_s,
                          {}, conn()));
    VerificaMail v(cliente, conn());
    QStringList righeMail, righeDispo;
    QObject::connect(&v, &VerificaMail::rigaMail, [&](const QString &r) { righeMail << r; });
    QObject::connect(&v, &VerificaMail::rigaDispo, [&](const QString &r) { righeDispo << r; });

    ASSERT_EQ(tick(v), EsitoSegnalazione::Accettata);
    EXPECT_TRUE(segnata("2600001"));
    EXPECT_EQ(cliente.campi.txtTo, u"verifica@tintoria.test"_s);
    EXPECT_EQ(cliente.campi.txtToName, u"verifica@tintoria.test"_s);
    EXPECT_EQ(cliente.campi.txtSubject, u"TEST INVIO AUTOMATICO PELVANTO"_s);
    EXPECT_EQ(cliente.campi.txtMsg, u"Disposizione WJ: 2600001\rDispo cliente: DC-7\rArticolo: ART-1\rDisegno: D9\r"
                                    "Variante: V2\rMT caricati: 1000\rMT visitati: 899,5"_s);
    EXPECT_EQ(righeMail, QStringList{u"2600001 - 1000899,5"_s});
    ASSERT_FALSE(righeDispo.isEmpty());
    EXPECT_TRUE(righeDispo[0].endsWith(u" - 2600099 - 9999"_s)) << righeDispo[0].toStdString();
    EXPECT_TRUE(trasporto->dati.contains("MT caricati: 1000\r\nMT visitati: 899,5"));

    // Marked: mailed once.
    EXPECT_EQ(tick(v), std::nullopt);
    EXPECT_EQ(trasporto->invii, 1);
}

// A work order stored with a blank after its number is marked by the number
// as stored: mailed once, not at every tick.
TEST_P(VerificaMailTest, AWorkOrderStoredWithABlankIsMarkedAndMailedOnce)
{
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001 ", "1000", {"500"});
    VerificaMail v(cliente, conn());
    ASSERT_EQ(tick(v), EsitoSegnalazione::Accettata);
    EXPECT_TRUE(segnata("2600001 "));
    EXPECT_EQ(tick(v), std::nullopt);
    EXPECT_EQ(trasporto->invii, 1);
}

// Two workstations run the check at once: while the first one's send is
// under way the second finds the work order taken and sends nothing; a
// send that will be tried again gives it back to both.
TEST_P(VerificaMailTest, TwoWorkstationsMailAWorkOrderOnce)
{
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001", "1000", {"10"});
    mail::ClienteMail altro;
    altro.campi = cliente.campi;
    auto trasportoAltro = std::make_shared<TrasportoFinto>();
    altro.componente().setTrasporto(trasportoAltro);
    VerificaMail v(cliente, conn()), w(altro, conn());
    v.pausaRinvio = w.pausaRinvio = 0;

    for (const bool transitorio : {true, false}) {
        SCOPED_TRACE(transitorio ? "tried again" : "accepted");
        trasporto->fallisci = transitorio ? u"451 4.3.0 Temporary failure"_s : QString();
        trasporto->classe = mail::ClasseErrore::Transitorio;
        trasporto->trattieni = true;
        QSignalSpy fine(&v.segnalazione(), &SegnalazioneMail::conclusa);
        v.tick();
        ASSERT_TRUE(v.segnalazione().inCorso());
        EXPECT_EQ(tick(w), std::nullopt);
        trasporto->via.release();
        ASSERT_TRUE(fine.wait(30000));
        EXPECT_EQ(fine[0][0].value<EsitoSegnalazione>(),
                  transitorio ? EsitoSegnalazione::Rinviata : EsitoSegnalazione::Accettata);
        EXPECT_EQ(segnata("2600001"), !transitorio);
        trasporto->trattieni = false;
    }
    EXPECT_EQ(tick(w), std::nullopt);
    EXPECT_EQ(trasporto->invii, 2);
    EXPECT_EQ(trasportoAltro->invii, 0);
}

TEST_P(VerificaMailTest, TransientFailureWaitsAndTriesAgainPermanentOneMarks)
{
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001", "1000", {"10"});
    VerificaMail v(cliente, conn());
    QStringList rapporti;
    QObject::connect(&v, &VerificaMail::rapporto, [&](const QString &r) { rapporti << r; });

    trasporto->fallisci = u"451 4.3.0 Temporary failure"_s;
    trasporto->classe = mail::ClasseErrore::Transitorio;
    EXPECT_EQ(tick(v), EsitoSegnalazione::Rinviata);
    EXPECT_FALSE(segnata("2600001"));
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_TRUE(rapporti[0].contains(u"451"_s));
    // The ticks come every 10 ms: within the pause nothing is sent again.
    EXPECT_EQ(tick(v), std::nullopt);
    EXPECT_EQ(trasporto->invii, 1);

    v.pausaRinvio = 0;
    trasporto->fallisci = u"554 5.6.0 Message refused"_s;
    trasporto->classe = mail::ClasseErrore::Permanente;
    EXPECT_EQ(tick(v), EsitoSegnalazione::Rifiutata);
    EXPECT_TRUE(segnata("2600001"));
    EXPECT_EQ(trasporto->invii, 2);
    EXPECT_EQ(tick(v), std::nullopt);
}

TEST_P(VerificaMailTest, TemporaryRefusalThenAcceptanceAgainstTheSmtpPeer)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    QString errore;
    ASSERT_TRUE(peer.avvia(opzioniPeer(1, 0, 0), &errore)) << errore.toStdString();
    cliente.componente().setTrasporto(nullptr);
    cliente.campi.txtServer = peer.hostSmtp();
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001", "1000", {"10"});
    VerificaMail v(cliente, conn());
    v.pausaRinvio = 0;
    EXPECT_EQ(tick(v), EsitoSegnalazione::Rinviata);
    EXPECT_FALSE(segnata("2600001"));
    EXPECT_EQ(tick(v), EsitoSegnalazione::Accettata);
    EXPECT_TRUE(segnata("2600001"));
    EXPECT_EQ(tick(v), std::nullopt);
    ASSERT_EQ(peer.ricevuti(), 1);
    EXPECT_EQ(peer.messaggio(1)[u"subject"].toString(), u"TEST INVIO AUTOMATICO PELVANTO"_s);
}

// What the server answers decides the mark, and the status list says why:
// only an acceptance or a refusal of the failing command marks; a line that
// drops or a server that never answers leaves the work order to the next
// check, even after a refusal of EHLO that the session went past with HELO.
// The login the peer's server takes.
void verificaAccedi(mail::ClienteMail &c)
{
    c.campi.login = true;
    c.campi.txtUserName = u"qualita"_s;
    c.campi.txtPassword = u"giusta"_s;
}

TEST_P(VerificaMailTest, MarkAndStatusLineFollowTheServersAnswer)
{
    TZ_RICHIEDI_SMTP_PEER();
    const QString chiuso = u"chiuso@tintoria.test"_s;
    struct Caso {
        const char *nome;
        SmtpPeer::Opzioni opzioni;
        QString destina;
        EsitoSegnalazione esito;
        bool segnata;
        const char *riga;         // the status list's last line holds this
        const char *nonInRiga;    // a reply that decided nothing ("" none)
        int ricevuti = 0;         // what the server stored
        int secondiInattivita = 10;
        const char *password = nullptr; // a login with this password (over TLS)
        // What mends a fault of the settings.
        void (*ripara)(mail::ClienteMail &) = nullptr;
    } casi[] = {
        {"accepted", {}, {}, EsitoSegnalazione::Accettata, true, "Messaggio consegnato al server", "", 1},
        {"550 to RCPT", {.rifiuta = {chiuso}}, chiuso, EsitoSegnalazione::Rifiutata, true,
         "Disposizione 2600001 segnata senza invio: messaggio rifiutato (Il server 127.0.0.1:", "221"},
        {"552 to DATA", {.permanenti = 1, .rispostaPermanente = u"552 5.3.4 Message too big"_s}, {},
         EsitoSegnalazione::Rifiutata, true, "messaggio rifiutato (Il server 127.0.0.1:", "354"},
        {"line dropped inside DATA", {.interrottiDentro = 1}, {}, EsitoSegnalazione::Rinviata, false,
         "Disposizione 2600001 non segnata: spedizione non riuscita (Connessione con il server 127.0.0.1:", "354"},
        {"EHLO 502, HELO, line dropped inside DATA", {.interrottiDentro = 1, .senzaEhlo = true}, {},
         EsitoSegnalazione::Rinviata, false, "non segnata: spedizione non riuscita (Connessione con il server", "502"},
        {"EHLO 502, HELO, accepted", {.senzaEhlo = true}, {}, EsitoSegnalazione::Accettata, true,
         "Messaggio consegnato al server", "", 1},
        {"acceptance slower than the inactivity time", {.lenti = 1, .secondiLenti = 3}, {},
         EsitoSegnalazione::Rinviata, false, "risposta non ricevuta: il messaggio potrebbe essere già arrivato", "", 1,
         1},
        // A fault of the settings leaves the work order to the send after
        // they are mended, and nothing is tried while they stay the same.
        {"535 to AUTH", {.tls = true, .utente = u"qualita"_s, .password = u"giusta"_s}, {},
         EsitoSegnalazione::DaImpostare, false,
         "Disposizione 2600001 non segnata: impostazioni di posta da correggere (Accesso rifiutato dal server", "", 0,
         10, "scaduta", [](mail::ClienteMail &c) { c.campi.txtPassword = u"giusta"_s; }},
        {"554 to STARTTLS with a password", {.tls = true, .rispostaStarttls = u"554 5.7.3 TLS not available"_s}, {},
         EsitoSegnalazione::DaImpostare, false, "impostazioni di posta da correggere (Il server 127.0.0.1:", "", 0, 10,
         "s3greta", [](mail::ClienteMail &c) { c.campi.login = false; }},
        // A login the server wants and the settings leave off: demanded
        // before MAIL, or needed to relay to the recipient.
        {"530 to MAIL, login off", {.tls = true, .utente = u"qualita"_s, .password = u"giusta"_s}, {},
         EsitoSegnalazione::DaImpostare, false, "impostazioni di posta da correggere (", "", 0, 10, nullptr,
         &verificaAccedi},
        {"554 5.7.1 to RCPT, login off",
         {.tls = true, .utente = u"qualita"_s, .password = u"giusta"_s, .relaySoloConLogin = true}, {},
         EsitoSegnalazione::DaImpostare, false, "impostazioni di posta da correggere (", "", 0, 10, nullptr,
         &verificaAccedi},
    };
    pelv(u"Limite"_s, u"10"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        svuota();
        dispo("2600001", "1000", {"10"});
        pelv(u"Destina"_s, c.destina.isEmpty() ? u"verifica@tintoria.test"_s : c.destina);
        SmtpPeer peer;
        QString errore;
        ASSERT_TRUE(peer.avvia(c.opzioni, &errore)) << errore.toStdString();
        mail::ClienteMail cliente;
        cliente.campi.txtFrom = u"qualita@tintoria.test"_s;
        cliente.campi.txtServer = peer.hostSmtp();
        cliente.componente().server.secondiInattivita = c.secondiInattivita;
        cliente.componente().server.fileCA = peer.fileCA();
        if (c.password) {
            cliente.campi.login = true;
            cliente.campi.txtUserName = u"qualita"_s;
            cliente.campi.txtPassword = QString::fromLatin1(c.password);
        }
        VerificaMail v(cliente, conn());
        v.pausaRinvio = 0;
        v.pausaModifica = 0;
        // The status list "Stato": the dialogue and the monitor's reports.
        QStringList stato;
        QObject::connect(&cliente.componente(), &mail::SendMail::Status, [&](const QString &r) { stato << r; });
        QObject::connect(&v, &VerificaMail::rapporto, [&](const QString &r) { stato << r; });

        EXPECT_EQ(tick(v), c.esito);
        EXPECT_EQ(segnata("2600001"), c.segnata);
        ASSERT_FALSE(stato.isEmpty());
        const QString ultima = stato.last();
        EXPECT_TRUE(ultima.contains(QString::fromUtf8(c.riga))) << ultima.toStdString();
        if (*c.nonInRiga) {
            // The peer's port is any number: it may hold the reply's digits.
            const QString senzaPorta = QString(ultima).remove(QRegularExpression(u"127\\.0\\.0\\.1:[0-9]+"_s));
            EXPECT_FALSE(senzaPorta.contains(QString::fromLatin1(c.nonInRiga))) << ultima.toStdString();
        }
        if (c.esito == EsitoSegnalazione::Rinviata) {
            EXPECT_TRUE(ultima.endsWith(u". Nuovo tentativo al prossimo controllo"_s)) << ultima.toStdString();
        }
        EXPECT_EQ(peer.ricevuti(), c.ricevuti);
        if (c.esito == EsitoSegnalazione::DaImpostare) {
            EXPECT_TRUE(ultima.endsWith(u". Nuovo tentativo dopo la correzione delle impostazioni"_s))
                << ultima.toStdString();
            EXPECT_EQ(tick(v), std::nullopt) << "the same settings are not tried again";
            ASSERT_TRUE(c.ripara);
            v.pausaModifica = 60000;
            c.ripara(cliente);
            EXPECT_EQ(tick(v), std::nullopt) << "settings just changed (a password being typed) wait";
            v.pausaModifica = 0;
        }

        // Left unmarked: the next check sends it, and it is marked then.
        if (!c.segnata) {
            EXPECT_EQ(tick(v), EsitoSegnalazione::Accettata);
            EXPECT_TRUE(segnata("2600001"));
            EXPECT_EQ(peer.ricevuti(), c.ricevuti + 1);
        }
        EXPECT_EQ(tick(v), std::nullopt);
    }
}

TEST_P(VerificaMailTest, AFailedReadIsReportedOnceWhileItLasts)
{
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ02_PEZZE"_s, {}, conn()));
    VerificaMail v(cliente, conn());
    QStringList rapporti;
    QObject::connect(&v, &VerificaMail::rapporto, [&](const QString &r) { rapporti << r; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tick(v), std::nullopt);
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_TRUE(rapporti[0].startsWith(u"Errore nella lettura delle disposizioni da verificare ("_s));
    EXPECT_EQ(trasporto->invii, 0);
}

// zerirad.ini cannot be read: the customer, the limit and the recipient of
// the test mailing are not known. The tick says so once while it lasts and
// neither mails nor marks; once the file reads again the work order is mailed.
TEST_P(VerificaMailTest, SettingsThatCannotBeReadMailAndMarkNothing)
{
    pelv(u"Limite"_s, u"10"_s);
    dispo("2600001", "1000", {"500", "399"});
    VerificaMail v(cliente, conn());
    QStringList rapporti;
    QObject::connect(&v, &VerificaMail::rapporto, [&](const QString &r) { rapporti << r; });
    const QString ini = pathZeriradIni();
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tick(v), std::nullopt);
    ASSERT_TRUE(QDir().rmdir(ini));
    EXPECT_EQ(rapporti, QStringList{u"Impossibile leggere zerirad.ini ([PELV] Cliente, Limite, Destina): nessuna "
                                    "mail di verifica inviata"_s});
    EXPECT_FALSE(segnata("2600001"));
    EXPECT_EQ(trasporto->invii, 0);

    pelv(u"Cliente"_s, u"101"_s);
    pelv(u"Limite"_s, u"10"_s);
    pelv(u"Destina"_s, u"verifica@tintoria.test"_s);
    EXPECT_EQ(tick(v), EsitoSegnalazione::Accettata);
    EXPECT_EQ(cliente.campi.txtTo, u"verifica@tintoria.test"_s);
    EXPECT_TRUE(segnata("2600001"));
}

TEST_P(VerificaMailTest, TheDemoHasAWorkOrderForEachCheck)
{
    m_folder->write(u"zerirad.ini"_s, QByteArray()); // the demo's own settings, not the fixture's
    QString errore;
    ASSERT_TRUE(preparaPostaDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(preparaPostaDemo(m_folder->path(), conn(), &errore)) << errore.toStdString(); // once only
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    std::optional<DispoCorta> corta;
    ASSERT_TRUE(VerificaMail(cliente, conn()).cerca(&corta, &errore)) << errore.toStdString();
    ASSERT_TRUE(corta);
    EXPECT_EQ(corta->numero, yy + u"099003"_s);
    ControlloVelocita c(cliente, conn());
    std::optional<DispoLenta> lenta;
    ASSERT_TRUE(c.cerca(&lenta, &errore)) << errore.toStdString();
    ASSERT_TRUE(lenta);
    EXPECT_EQ(lenta->numero, yy + u"099001"_s);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_C1 = 'C'"_s, {}, conn()));
    ASSERT_TRUE(c.cerca(&lenta, &errore)) << errore.toStdString();
    ASSERT_TRUE(lenta);
    EXPECT_EQ(lenta->numero, yy + u"099002"_s);
    EXPECT_EQ(lenta->tipo, TipoVelocita::Dopo);
    EXPECT_EQ(LeggiIni(pathZeriradIni(), u"Controllo"_s, u"Intervallo"_s), u"30"_s);
}

TZ_INSTANTIATE_DB_TEST(VerificaMailTest);

} // namespace
} // namespace tz::test
