// The processing-speed monitor: which work order a check signals, the
// warning's texts, the interval setting, and the marks written before the
// send and kept or taken back by the server's answer (a recording transport and the loopback SMTP peer).
#include "terminals/mail/controllovelocita.h"

#include "app/areas.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "support/smtppeer.h"
#include "support/testdb.h"
#include "support/trasportofinto.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals::posta;

struct PezzaVel {
    const char *metri;
    const char *tempo;
    bool conSpazio = false; // stored under the code with the blank after it an importer leaves
};

class ControlloVelocitaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
        cliente.campi.txtFrom = u"qualita@tintoria.test"_s;
        cliente.campi.txtServer = u"127.0.0.1:1"_s;
        cliente.componente().setTrasporto(trasporto);
        impostaControllo(u"Ditta"_s, u"Tintoria Rossi"_s);
        impostaControllo(u"Indirizzi"_s, u"capo@tintoria.test"_s);
    }
    static void impostaControllo(const QString &chiave, const QString &valore)
    {
        ScriviIni(pathZeriradIni(), u"Controllo"_s, chiave, valore);
    }
    static DbValue importo(const char *s)
    {
        return s ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(s))) : DbValue();
    }
    void dispo(const char *numero, const char *stato, const char *prezzo, const std::vector<PezzaVel> &pezze,
               const char *c1 = nullptr, const char *cliente = "101", const char *c2 = nullptr)
    {
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_PREZZO, KQ01_CLIENTE, "
                              "KQ01_C1, KQ01_C2) VALUES (?, ?, ?, ?, ?, ?)"_s,
                              {QString::fromLatin1(numero), stato ? DbValue(QString::fromLatin1(stato)) : DbValue(),
                               importo(prezzo), QString::fromLatin1(cliente),
                               c1 ? DbValue(QString::fromLatin1(c1)) : DbValue(),
                               c2 ? DbValue(QString::fromLatin1(c2)) : DbValue()},
                              conn()));
        int prog = 0;
        for (const PezzaVel &p : pezze)
            ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, "
                                  "KQ02_TEMPO_LAV) VALUES (?, ?, ?, ?)"_s,
                                  {QString::fromLatin1(numero) + (p.conSpazio ? u" "_s : QString()), ++prog,
                                   importo(p.metri), importo(p.tempo)},
                                  conn()));
    }
    void svuota()
    {
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
    }
    QString marca(const char *numero, const char *colonna)
    {
        return NullInTesto(Ritorno(u"SELECT %1 AS Ritorno FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s.arg(
                                       QString::fromLatin1(colonna)),
                                   {QString::fromLatin1(numero)}, conn()));
    }
    // One check and, when it started a warning, its outcome.
    std::optional<EsitoSegnalazione> controlla(ControlloVelocita &c)
    {
        QSignalSpy fine(&c.segnalazione(), &SegnalazioneMail::conclusa);
        if (c.Controlla_Click() != ControlloVelocita::Esito::Avviata)
            return std::nullopt;
        EXPECT_TRUE(fine.count() > 0 || fine.wait(30000));
        if (fine.isEmpty())
            return std::nullopt;
        return fine[0][0].value<EsitoSegnalazione>();
    }

    std::shared_ptr<TrasportoFinto> trasporto = std::make_shared<TrasportoFinto>();
    mail::ClienteMail cliente;
};

TEST_P(ControlloVelocitaTest, WhichWorkOrderACheckSignals)
{
    struct Dispo {
        const char *numero, *stato, *prezzo;
        std::vector<PezzaVel> pezze;
        const char *c1 = nullptr;
        const char *c2 = nullptr;
    };
    struct Caso {
        const char *nome;
        std::vector<Dispo> dispo;
        const char *atteso; // nullptr: nothing signalled
        TipoVelocita tipo;
        const char *chiave = nullptr; // the work order signalled as stored, when it matters
    } casi[] = {
        {"open, 3600 s in all: not yet", {{"2600001", "A", nullptr, {{"10", "1800"}, {"10", "1800"}}}}, nullptr, {}},
        {"open, 3601 s",
         {{"2600001", "A", nullptr, {{"10", "1800"}, {"10", "1801"}}}},
         "2600001",
         TipoVelocita::Durante},
        {"price 0.10, 1000 m in 7200 s: 6.67 < 10",
         {{"2600001", "A", "0.10", {{"1000", "7200"}}}},
         "2600001",
         TipoVelocita::Durante},
        {"price 0.10, 2000 m in 7200 s: 13.33", {{"2600001", "A", "0.10", {{"2000", "7200"}}}}, nullptr, {}},
        {"no price during: against 1 m/min",
         {{"2600001", "A", nullptr, {{"74", "3601"}}}},
         "2600001",
         TipoVelocita::Durante},
        {"no price during, fast enough", {{"2600001", "A", nullptr, {{"76", "3601"}}}}, nullptr, {}},
        {"price 0 never",
         {{"2600001", "A", "0", {{"1", "7200"}}}, {"2600002", "C", "0", {{"1", "7200"}}}},
         nullptr,
         {}},
        {"closed without price never", {{"2600001", "C", nullptr, {{"1", "7200"}}}}, nullptr, {}},
        {"closed, 60 s: not yet", {{"2600001", "C", "0.10", {{"1", "60"}}}}, nullptr, {}},
        {"closed, 61 s", {{"2600001", "S", "0.10", {{"1", "61"}}}}, "2600001", TipoVelocita::Dopo},
        {"state Null never", {{"2600001", nullptr, "0.10", {{"1000", "7200"}}}}, nullptr, {}},
        {"open and marked during: skipped", {{"2600001", "A", "0.10", {{"1000", "7200"}}, "C"}}, nullptr, {}},
        {"marked during, closed since: after",
         {{"2600001", "C", "0.10", {{"1000", "7200"}}, "C"}},
         "2600001",
         TipoVelocita::Dopo},
        // A blank mark, as a fixed-width column of the earlier server
        // holds an empty one, is no mark.
        {"open, mark during a blank",
         {{"2600001", "A", "0.10", {{"1000", "7200"}}, " "}},
         "2600001",
         TipoVelocita::Durante},
        {"closed, mark after a blank",
         {{"2600001", "C", "0.10", {{"1000", "7200"}}, "C", " "}},
         "2600001",
         TipoVelocita::Dopo},
        {"closed and marked after: skipped", {{"2600001", "C", "0.10", {{"1000", "7200"}}, "C", "C"}}, nullptr, {}},
        // Every piece of the order counts, stored in either spelling of its code.
        {"price 0.10, 2000 m in 7200 s over both spellings: 13.33",
         {{"2600001", "A", "0.10", {{"500", "3700"}, {"1500", "3500", true}}}},
         nullptr,
         {}},
        {"open, 3601 s over both spellings",
         {{"2600001", "A", nullptr, {{"10", "1800"}, {"10", "1801", true}}}},
         "2600001",
         TipoVelocita::Durante},
        // A code kept under both spellings is two work orders, each measured
        // by its own pieces: 3601 s over the two is neither's.
        {"two work orders under both spellings, 3601 s over the two",
         {{"2600001", "A", nullptr, {{"10", "1800"}}}, {"2600001 ", "A", nullptr, {{"10", "1801"}}}},
         nullptr,
         {}},
        {"two work orders under both spellings, the one with the blank slow",
         {{"2600001", "A", "0.10", {{"5000", "7200"}}}, {"2600001 ", "A", "0.10", {{"1000", "7200"}}}},
         "2600001",
         TipoVelocita::Durante,
         "2600001 "},
        {"an open one goes before a closed one",
         {{"2600001", "C", "0.10", {{"1000", "7200"}}}, {"2600002", "A", "0.10", {{"1000", "7200"}}}},
         "2600002",
         TipoVelocita::Durante},
    };
    ControlloVelocita c(cliente, conn());
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        svuota();
        for (const Dispo &d : k.dispo)
            dispo(d.numero, d.stato, d.prezzo, d.pezze, d.c1, "101", d.c2);
        std::optional<DispoLenta> trovata;
        QString errore;
        ASSERT_TRUE(c.cerca(&trovata, &errore)) << errore.toStdString();
        if (!k.atteso) {
            EXPECT_FALSE(trovata) << trovata->numero.toStdString();
            continue;
        }
        ASSERT_TRUE(trovata);
        EXPECT_EQ(trovata->numero, QString::fromLatin1(k.atteso));
        EXPECT_EQ(trovata->tipo, k.tipo);
        if (k.chiave) {
            EXPECT_EQ(trovata->chiave, QString::fromLatin1(k.chiave));
        }
    }
}

TEST_P(ControlloVelocitaTest, WarningTextsAndMarkAfterAcceptance)
{
    dispo("2600001", "A", "0.10", {{"600", "3600"}, {"400", "3600"}});
    dispo("2600002", "A", nullptr, {{"10", "3601"}}, nullptr, "102");
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_MAILR) "
                          "VALUES (101, 'A', 'resp@cliente.test')"_s,
                          {}, conn()));
    ControlloVelocita c(cliente, conn());
    c.attiva();
    EXPECT_EQ(c.ditta(), u"Tintoria Rossi"_s);

    // The first that qualifies goes first; the other on the next check.
    QStringList messaggi, destinatari, oggetti;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
        messaggi << cliente.campi.txtMsg;
        destinatari << cliente.campi.txtTo + u" | "_s + cliente.campi.txtToName;
        oggetti << cliente.campi.txtSubject;
    }
    EXPECT_EQ(controlla(c), std::nullopt);
    EXPECT_EQ(trasporto->invii, 2);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
    EXPECT_EQ(marca("2600002", "KQ01_C1"), u"C"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C2"), QString());
    const int primo = messaggi[0].contains(u"2600001"_s) ? 0 : 1;
    EXPECT_EQ(messaggi[primo], u"La disposizione numero 2600001 del ciente 101 dopo 120 minuti di visita ha evidenziato "
                               "una velocità di lavorazione di 6,67 MT/MIN a fronte di un prezzo di 0,10"_s);
    EXPECT_EQ(messaggi[1 - primo], u"La disposizione numero 2600002 del ciente 102 dopo 60 minuti di visita ha evidenziato "
                                   "una velocità di lavorazione di 0,13 MT/MIN a fronte di un prezzo di "_s);
    EXPECT_EQ(destinatari[primo], u"capo@tintoria.test;resp@cliente.test | capo@tintoria.test;resp@cliente.test"_s);
    EXPECT_EQ(destinatari[1 - primo], u"capo@tintoria.test | capo@tintoria.test"_s);
    EXPECT_EQ(oggetti[primo], u"Tintoria Rossi Segnalazione anomalia dispo 2600001"_s);

    // Closed since: signalled again, under the other mark, with the other text.
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s, {}, conn()));
    ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
    EXPECT_EQ(cliente.campi.txtMsg, u"La disposizione numero 2600001 del ciente 101 alla fine della lavorazione ha "
                                    "evidenziato una velocità di lavorazione inferiore a quanto previsto"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C2"), u"C"_s);
}

// A work order stored with a blank after its number is marked by the number
// as stored: warned about once, not at every check.
TEST_P(ControlloVelocitaTest, AWorkOrderStoredWithABlankIsMarkedAndWarnedOnce)
{
    dispo("2600001 ", "A", "0.10", {{"1000", "7200"}});
    ControlloVelocita c(cliente, conn());
    c.attiva();
    ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
    EXPECT_EQ(marca("2600001 ", "KQ01_C1"), u"C"_s);
    EXPECT_EQ(controlla(c), std::nullopt);
    EXPECT_EQ(trasporto->invii, 1);
}

// Two workstations check at once: while the first one's warning is being
// sent, the second's check finds the work order marked and sends nothing;
// after the warning "during", the one "after" is a mark of its own.
TEST_P(ControlloVelocitaTest, TwoWorkstationsWarnOnce)
{
    dispo("2600001", "A", "0.10", {{"1000", "7200"}});
    mail::ClienteMail altro;
    altro.campi = cliente.campi;
    auto trasportoAltro = std::make_shared<TrasportoFinto>();
    altro.componente().setTrasporto(trasportoAltro);
    ControlloVelocita c(cliente, conn()), d(altro, conn());
    trasporto->trattieni = true;
    QSignalSpy fine(&c.segnalazione(), &SegnalazioneMail::conclusa);
    ASSERT_EQ(c.Controlla_Click(), ControlloVelocita::Esito::Avviata);
    EXPECT_EQ(d.Controlla_Click(), ControlloVelocita::Esito::Nessuna);
    trasporto->via.release();
    ASSERT_TRUE(fine.wait(30000));
    trasporto->trattieni = false;
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
    EXPECT_EQ(trasportoAltro->invii, 0);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s, {}, conn()));
    EXPECT_EQ(controlla(d), EsitoSegnalazione::Accettata);
    EXPECT_EQ(marca("2600001", "KQ01_C2"), u"C"_s);
    EXPECT_EQ(controlla(c), std::nullopt);
    EXPECT_EQ(trasporto->invii, 1);
    EXPECT_EQ(trasportoAltro->invii, 1);
}

TEST_P(ControlloVelocitaTest, FailedSendsMarkOnlyWhenRefusedForGood)
{
    dispo("2600001", "A", "0.10", {{"1000", "7200"}});
    ControlloVelocita c(cliente, conn());
    QStringList rapporti;
    QObject::connect(&c, &ControlloVelocita::rapporto, [&](const QString &r) { rapporti << r; });

    trasporto->fallisci = u"Il server 127.0.0.1 non risponde"_s;
    trasporto->classe = mail::ClasseErrore::Transitorio;
    EXPECT_EQ(controlla(c), EsitoSegnalazione::Rinviata);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), QString());
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_EQ(rapporti[0], SegnalazioneMail::testoRinvio(u"2600001"_s, u"Il server 127.0.0.1 non risponde"_s));

    trasporto->fallisci = u"Il server 127.0.0.1 ha risposto: 554 5.6.0 Message refused"_s;
    trasporto->classe = mail::ClasseErrore::Permanente;
    EXPECT_EQ(controlla(c), EsitoSegnalazione::Rifiutata);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
    EXPECT_TRUE(rapporti.last().contains(u"554"_s));
    EXPECT_EQ(controlla(c), std::nullopt);
    EXPECT_EQ(trasporto->invii, 2);
}

TEST_P(ControlloVelocitaTest, NoRecipientAtAllStaysMarked)
{
    impostaControllo(u"Indirizzi"_s, QString());
    impostaControllo(u"Ditta"_s, QString());
    dispo("2600001", "A", "0.10", {{"1000", "7200"}});
    ControlloVelocita c(cliente, conn());
    c.attiva();
    EXPECT_EQ(controlla(c), EsitoSegnalazione::Rifiutata);
    EXPECT_EQ(cliente.campi.txtSubject, u"Segnalazione anomalia dispo 2600001"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
    EXPECT_EQ(trasporto->invii, 0);
}

// The customer's parameters cannot be read: the warning would go out
// without the customer's responsible person and the work order be marked,
// so that it never reached them. The check reports the failure and neither
// sends nor marks; once they can be read it goes to both.
TEST_P(ControlloVelocitaTest, AResponsibleAddressThatCannotBeReadSendsNothing)
{
    dispo("2600001", "A", "0.10", {{"1000", "7200"}});
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_MAILR) "
                          "VALUES (101, 'A', 'resp@cliente.test')"_s,
                          {}, conn()));
    ControlloVelocita c(cliente, conn());
    c.attiva();
    QStringList rapporti;
    QObject::connect(&c, &ControlloVelocita::rapporto, [&](const QString &r) { rapporti << r; });
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTROVE"_s, {}, conn()));
    EXPECT_EQ(c.Controlla_Click(), ControlloVelocita::Esito::Errore);
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_TRUE(rapporti[0].startsWith(u"Lettura della mail del responsabile del cliente 101 non riuscita: "_s))
        << rapporti[0].toStdString();
    EXPECT_EQ(marca("2600001", "KQ01_C1"), QString());
    EXPECT_EQ(trasporto->invii, 0);

    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_ALTROVE RENAME TO KQ12_CliNorm"_s, {}, conn()));
    ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
    EXPECT_EQ(cliente.campi.txtTo, u"capo@tintoria.test;resp@cliente.test"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
}

// zerirad.ini cannot be read when a warning is due: its fixed recipients
// are not known, and sent without them, the work order would be marked as
// signalled and the warning never reach them. The check says so and
// neither sends nor marks; once the file reads again the warning goes out.
TEST_P(ControlloVelocitaTest, FixedRecipientsThatCannotBeReadSendNothing)
{
    dispo("2600001", "A", "0.10", {{"1000", "7200"}});
    ControlloVelocita c(cliente, conn());
    c.attiva();
    QStringList rapporti;
    QObject::connect(&c, &ControlloVelocita::rapporto, [&](const QString &r) { rapporti << r; });
    const QString ini = pathZeriradIni();
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    EXPECT_EQ(c.Controlla_Click(), ControlloVelocita::Esito::Errore);
    ASSERT_TRUE(QDir().rmdir(ini));
    ASSERT_EQ(rapporti.size(), 1);
    EXPECT_EQ(rapporti[0], u"Impossibile leggere zerirad.ini ([Controllo] Indirizzi): disposizione 2600001 non "
                           "segnalata, nuovo tentativo al prossimo controllo"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), QString());
    EXPECT_EQ(trasporto->invii, 0);

    impostaControllo(u"Indirizzi"_s, u"capo@tintoria.test"_s);
    ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
    EXPECT_EQ(cliente.campi.txtTo, u"capo@tintoria.test"_s);
    EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
}

// zerirad.ini cannot be read when the window becomes active: its interval
// is not known, and read as none it would stop the automatic check without
// a word. It is refused as a bad value is, and the firm's name stays.
TEST_P(ControlloVelocitaTest, SettingsThatCannotBeReadOnActivationAreSaid)
{
    impostaControllo(u"Intervallo"_s, u"30"_s);
    ControlloVelocita c(cliente, conn());
    EXPECT_EQ(c.attiva().millisecondi, 30000);
    const QString ini = pathZeriradIni();
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));
    const IntervalloControllo i = c.attiva();
    ASSERT_TRUE(QDir().rmdir(ini));
    EXPECT_EQ(i.millisecondi, std::nullopt);
    EXPECT_EQ(i.messaggio, u"Impossibile leggere zerirad.ini ([Controllo] Ditta, Intervallo): controllo automatico "
                           "sospeso."_s);
    EXPECT_EQ(c.ditta(), u"Tintoria Rossi"_s);
}

// The customer code as the work-order form lets it be typed: its
// responsible person is found as customer 101 whatever the blanks or zeros,
// and a code that is no number has none, where its look-up would fail at
// every check and hold up every other warning behind it.
TEST_P(ControlloVelocitaTest, TheResponsiblePersonOfTheCustomerAsTyped)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_CodNorm_KQ11, KQ12_MAILR) "
                          "VALUES (101, 'A', 'resp@cliente.test')"_s,
                          {}, conn()));
    const struct {
        const char *cliente;
        QString destinatari;
    } casi[] = {
        {"0101", u"capo@tintoria.test;resp@cliente.test"_s},
        {" 101", u"capo@tintoria.test;resp@cliente.test"_s},
        {"C101", u"capo@tintoria.test"_s},
    };
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.cliente);
        svuota();
        dispo("2600001", "A", "0.10", {{"1000", "7200"}}, nullptr, caso.cliente);
        ControlloVelocita c(cliente, conn());
        c.attiva();
        ASSERT_EQ(controlla(c), EsitoSegnalazione::Accettata);
        EXPECT_EQ(cliente.campi.txtTo, caso.destinatari);
        EXPECT_EQ(marca("2600001", "KQ01_C1"), u"C"_s);
    }
}

TEST_P(ControlloVelocitaTest, AgainstTheSmtpPeer)
{
    TZ_RICHIEDI_SMTP_PEER();
    struct Caso {
        const char *nome;
        SmtpPeer::Opzioni opzioni;
        std::vector<EsitoSegnalazione> esiti; // check after check
        int ricevuti;
    } casi[] = {
        {"451, then 250: unmarked, then sent and marked once", opzioniPeer(1, 0, 0),
         {EsitoSegnalazione::Rinviata, EsitoSegnalazione::Accettata}, 1},
        {"554: reported and marked", opzioniPeer(0, 1, 0), {EsitoSegnalazione::Rifiutata}, 0},
        {"connection lost: unmarked, then sent", opzioniPeer(0, 0, 1),
         {EsitoSegnalazione::Rinviata, EsitoSegnalazione::Accettata}, 1},
    };
    cliente.componente().setTrasporto(nullptr);
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        svuota();
        dispo("2600001", "A", "0.10", {{"1000", "7200"}});
        SmtpPeer peer;
        QString errore;
        ASSERT_TRUE(peer.avvia(k.opzioni, &errore)) << errore.toStdString();
        cliente.campi.txtServer = peer.hostSmtp();
        ControlloVelocita c(cliente, conn());
        for (EsitoSegnalazione atteso : k.esiti) {
            const std::optional<EsitoSegnalazione> e = controlla(c);
            ASSERT_EQ(e, atteso);
            EXPECT_EQ(marca("2600001", "KQ01_C1"), atteso == EsitoSegnalazione::Rinviata ? QString() : u"C"_s);
        }
        // Marked: the next check finds nothing and sends nothing.
        EXPECT_EQ(controlla(c), std::nullopt);
        EXPECT_EQ(peer.ricevuti(), k.ricevuti);
        if (k.ricevuti) {
            EXPECT_EQ(peer.messaggio(1)[u"rcpt_tos"].toArray().first().toString(), u"capo@tintoria.test"_s);
        }
    }
}

TEST(ControlloVelocitaIntervallo, SecondsAsTheTimerTakesThem)
{
    struct Caso {
        const char *valore;
        std::optional<int> ms;
    } casi[] = {
        {"30", 30000}, {"2.5", 2500}, {"2,5", 2000}, {"", 0}, {"0", 0}, {"abc", 0}, {" 65", 65000},
        {"0.0005", 0}, {"0.0025", 2}, {"65.001", std::nullopt}, {"3601", std::nullopt}, {"-1", std::nullopt},
    };
    for (const Caso &c : casi) {
        const IntervalloControllo i = leggiIntervallo(QString::fromLatin1(c.valore));
        EXPECT_EQ(i.millisecondi, c.ms) << c.valore;
        EXPECT_EQ(i.messaggio.isEmpty(), c.ms.has_value()) << c.valore;
    }
    EXPECT_EQ(leggiIntervallo(u"66"_s).messaggio,
              u"Intervallo di controllo non valido: 66 secondi (zerirad.ini [Controllo] Intervallo = \"66\"). "
              "Ammessi da 0 a 65 secondi: controllo automatico sospeso."_s);
}

TEST(ControlloVelocitaTesti, RecipientsAndSubject)
{
    EXPECT_EQ(ControlloVelocita::destinatari(u" a@x.test;b@x.test "_s, u"r@c.test"_s), u"a@x.test;b@x.test;r@c.test"_s);
    EXPECT_EQ(ControlloVelocita::destinatari(QString(), u"r@c.test"_s), u";r@c.test"_s);
    EXPECT_EQ(ControlloVelocita::destinatari(u"a@x.test "_s, u"  "_s), u"a@x.test "_s);
    EXPECT_EQ(ControlloVelocita::oggetto(QString(), u"2600001"_s), u"Segnalazione anomalia dispo 2600001"_s);
    DispoLenta d;
    d.numero = u"2600009"_s;
    d.cliente = u"C9"_s;
    d.prezzo = *Amount::fromDecimalString(u"1234.5"_s);
    d.metri = *Amount::fromDecimalString(u"100000"_s);
    d.tempo = *Amount::fromDecimalString(u"150"_s); // 2.5 minutes: the even neighbour, 2
    EXPECT_EQ(ControlloVelocita::messaggio(d), u"La disposizione numero 2600009 del ciente C9 dopo 2 minuti di visita "
                                               "ha evidenziato una velocità di lavorazione di 32.000,00 MT/MIN a fronte "
                                               "di un prezzo di 1.234,50"_s);
}

TZ_INSTANTIATE_DB_TEST(ControlloVelocitaTest);

} // namespace
} // namespace tz::test
