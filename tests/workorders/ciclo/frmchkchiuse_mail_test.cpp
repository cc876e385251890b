// The closed-work-order check with its mail, on both engines: the form's
// documents mailed through a transport that records the message, "OK
// SEGNALATO" after each outcome of the send, the list emptied by the
// commands that leave a work order, and one mail through a real SMTP server.
#include "ciclotest.h"
#include "core/dialoghiscriptati.h"
#include "platform/mail/controllimail.h"
#include "platform/mail/sendmail.h"
#include "platform/profilefile.h"
#include "platform/report/outputsink.h"
#include "support/smtppeer.h"
#include "support/trasportofinto.h"
#include "workorders/ciclo/frmchkchiuse.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>

#include <atomic>
#include <map>

namespace tz {
namespace {

using workorders::MailChiusa;

using ChkMailTrasporto = test::TrasportoFinto;

// Writes the PDFs and keeps what it wrote, by file name.
class ChkMailSink : public rpt::RecordingSink {
public:
    ChkMailSink() : RecordingSink(true) {}
    // The base writes the PDF first, then the bytes are read back from the disk. The copy is
    // needed because the form deletes its files after a mail that went, and the SMTP test still
    // has to compare them.
    bool pdf(const rpt::Document &doc, const QString &path, QString *error) override
    {
        const bool ok = RecordingSink::pdf(doc, path, error);
        QFile f(path);
        if (ok && f.open(QIODevice::ReadOnly))
            scritti[QFileInfo(path).fileName()] = f.readAll();
        return ok;
    }
    // Keyed by bare file name, without the folder; a second PDF of the same name replaces the
    // first.
    std::map<QString, QByteArray> scritti;
};

// The attachment names of a composed message, in order.
QStringList chkMailNomiAllegati(const QByteArray &dati)
{
    QStringList out;
    qsizetype i = 0;
    while ((i = dati.indexOf("filename=\"", i)) >= 0) {
        // The marker `filename="` is 10 characters long, so `i` lands on the first character of
        // the name. From `filename="dife1.pdf"` the next line takes `dife1.pdf`, up to the closing
        // quote. As `i` has moved past the marker, the next search finds the following one and the
        // loop ends at -1.
        i += 10;
        out << QString::fromUtf8(dati.mid(i, dati.indexOf('"', i) - i));
    }
    return out;
}

// The smallest document that can be printed: a title and one empty A4 page. The title is enough to
// tell one print from another.
rpt::Document chkMailDocumento(const QString &titolo)
{
    rpt::Document d;
    d.caption = titolo;
    d.pages.push_back({draw::A4Portrait, {}});
    return d;
}

const QString kChkMailNumero = QStringLiteral("2600001");

class ChkChiuseMailTest : public test::CicloDbTest {
protected:
    void SetUp() override
    {
        CicloDbTest::SetUp();
        scheda(kChkMailNumero, QStringLiteral("C"));
        pezza(kChkMailNumero, 1, Amount(0));
        // The two sheets are stored in reverse order and one in small letters. The tests still
        // expect dife1 before dife2, so neither the order nor the case of the customer's choices
        // may reach the mail.
        scrivi(QStringLiteral("KQ12_CLINORM"), {{QStringLiteral("KQ12_CODCLI_KQ01"), Amount(1001)},
                                                {QStringLiteral("KQ12_MAIL1"), QStringLiteral("pl@cliente.it")},
                                                {QStringLiteral("KQ12_MAIL3"), QStringLiteral("qualita@cliente.it")},
                                                {QStringLiteral("KQ12_STAMPA1"), QStringLiteral("DIFE2")},
                                                {QStringLiteral("KQ12_STAMPA2"), QStringLiteral("dife1")}});
        const QString ml = m_folder->file(QStringLiteral("tarno.ml"));
        // The server and sender are read from this file, so it has to be written before a form is
        // opened.
        ProfileFile::write(ml, QStringLiteral("Ml"), QStringLiteral("Server"), QStringLiteral("127.0.0.1:2525"));
        ProfileFile::write(ml, QStringLiteral("Ml"), QStringLiteral("Indirizzo"), QStringLiteral("ufficio@tintoria.test"));
        // The hooks are one program-wide object, taken by reference: what is assigned here serves
        // every form until `TearDown` clears it.
        AgganciDocumenti &a = agganciDocumenti();
        a.anteprimaPackingList = [](const QString &, const QString &, const QList<PezzaLibera> &) {
            return std::optional(chkMailDocumento(QStringLiteral("PL")));
        };
        // Reports the packing list as registered without writing anything to the database.
        a.registraPackingList = [](const QString &, const QString &, const QList<PezzaLibera> &) { return true; };
        a.schedaDifetti = [](const QString &codice, const QString &, QString *) { return std::optional(chkMailDocumento(codice)); };
    }
    void TearDown() override
    {
        // Without this the hooks set here would go on serving the tests that run afterwards in the
        // same process.
        agganciDocumenti() = {};
        CicloDbTest::TearDown();
    }

    // The form on the work order; `t` null keeps the SMTP transport.
    std::unique_ptr<FrmChkChiuse> apri(const std::shared_ptr<ChkMailTrasporto> &t)
    {
        // `cmdTrova_Click` opens the search and reads the choice at once, so the choice is queued
        // first.
        dialoghi.scegli(kChkMailNumero);
        auto f = std::make_unique<FrmChkChiuse>();
        f->setUscita(&sink);
        // Set before anything can be sent, so that no mail of a test with a recording transport
        // goes out to the network.
        f->mail.cliente().componente().setTrasporto(t);
        EXPECT_TRUE(f->cmdTrova_Click());
        return f;
    }
    // "Spedisce Mail con gli allegati selezionati", confirmed, to its end.
    bool spedisci(FrmChkChiuse &f, int secondi = 5)
    {
        prompt.answer(Answer::Yes);
        // The spy is connected before the click so that it is listening when the send starts.
        // `wait` counts only a signal that arrives while it runs, and returns false if the time
        // passes without one.
        QSignalSpy fine(f.ctl, &mail::ControlliMail::spedizioneTerminata);
        f.cmdSendListDif->click();
        return fine.wait(secondi * 1000);
    }
    // A null flag is read as an empty text, so "not marked" compares equal to an empty string and
    // "marked" to V.
    QString flag5() { return NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), kChkMailNumero)); }

    // The forms keep a pointer to this sink. They are locals of the tests, so they are gone before
    // the fixture's members are.
    ChkMailSink sink;
    ScriptedDialogs dialoghi;
};

// A signature file that stands but cannot be read is said when the form
// first shows: the mail would otherwise leave for the customer unsigned
// with nobody told. The message keeps its text, once.
TEST_P(ChkChiuseMailTest, ASignatureThatCannotBeReadIsSaid)
{
    // A file whose every read fails: the process's memory at address 0.
    if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
        GTEST_SKIP() << "no /proc/self/mem";
    // The link is made before the form is shown, because the first showing is when the signature
    // is read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), m_folder->file(QStringLiteral("firma.txt"))));
    auto t = std::make_shared<ChkMailTrasporto>();
    auto f = apri(t);
    const QString testo = f->ctl->txtMsg->toPlainText();
    // Messages from opening the form are already counted here; after two showings there must be
    // exactly one more.
    const qsizetype detti = prompt.messages().size();
    f->show();
    f->hide();
    f->show();
    ASSERT_EQ(prompt.messages().size(), detti + 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(QStringLiteral("Impossibile leggere la firma")))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(f->ctl->txtMsg->toPlainText(), testo);
}

// Follows one mail from the filled-in fields to the attachments, the envelope, the emptied list
// and the deleted files. Sending and marking are separate steps: the flag stays empty until "OK
// SEGNALATO" is pressed.
TEST_P(ChkChiuseMailTest, TheAutomaticSendMailsThePredefinedSheetsAndTheTickedPackingListAndMarksNothing)
{
    // The name in the signature is searched for in the message below: found twice, it would mean
    // that the second showing added it again.
    m_folder->write(QStringLiteral("firma.txt"), "-- \r\nTintoria\r\n");
    auto t = std::make_shared<ChkMailTrasporto>();
    auto f = apri(t);
    f->show();
    f->hide();
    f->show(); // the signature once
    EXPECT_EQ(f->ctl->txtTo->text(), QStringLiteral("qualita@cliente.it"));
    EXPECT_EQ(f->ctl->txtSubject->text(),
              QStringLiteral("Trasmissione documenti Controllo Qualità - disposizione 2600001"));
    EXPECT_EQ(f->ctl->txtMsg->toPlainText().count(QStringLiteral("Tintoria")), 1);
    EXPECT_EQ(f->ctl->txtServer->text(), QStringLiteral("127.0.0.1:2525"));
    EXPECT_EQ(f->ctl->lblSubject->text(), QStringLiteral("Oggetto della mail"));
    EXPECT_EQ(f->ctl->cmdSend->text(), QStringLiteral("Spedisce Mail Manuale"));
    EXPECT_TRUE(f->cmdSendListDif->isEnabled());

    prompt.answer(Answer::Yes);
    f->cmdMostraPKL_Click();
    // Showing the packing list and answering Yes ticks its box, and that tick is what adds it as
    // the third attachment.
    ASSERT_TRUE(f->chkCosaSped[0]->isChecked());
    // The folder is noted while the documents are there, to look inside it once the send is over.
    const QString cartella = f->documenti.cartella();

    ASSERT_TRUE(spedisci(*f));
    EXPECT_TRUE(prompt.messages().contains(QStringLiteral("Conferma spedizione Stampe predefinite via mail ? ")));
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("Spedizione eseguita correttamente!"));
    EXPECT_EQ(f->mail.esito(), MailChiusa::Esito::Riuscito);
    // DIFE1 before DIFE2 whatever the order of the customer's choices.
    EXPECT_EQ(chkMailNomiAllegati(t->dati), (QStringList{QStringLiteral("dife1.pdf"), QStringLiteral("dife2.pdf"),
                                                         QStringLiteral("PackingList_2600001.pdf")}));
    // Checked on the envelope, which decides where the mail goes, and not on the address written
    // in the message.
    EXPECT_EQ(t->busta, QStringList{QStringLiteral("qualita@cliente.it")});
    // Gone: out of the list and off the disk; the work order is not marked.
    EXPECT_EQ(f->txtAttach->text(), QString());
    EXPECT_TRUE(f->allegatiDaInviare().isEmpty());
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files).isEmpty()) << QDir(cartella).entryList().join(u' ').toStdString();
    EXPECT_EQ(flag5(), QString());

    // After a mail that went, "OK SEGNALATO" asks nothing.
    const qsizetype prima = prompt.shown.size();
    f->cmdOK_Click(0);
    EXPECT_EQ(prompt.shown.size(), prima);
    EXPECT_EQ(flag5(), QStringLiteral("V"));
}

// The question depends on how the last send ended: none is asked with no mail or a mail that went,
// one is asked if it failed or is still under way. A No must leave the form just as it was.
TEST_P(ChkChiuseMailTest, OkSegnalatoAsksAfterAMailThatDidNotGo)
{
    // An empty `risposta` goes with the cases where no question is expected; `chiesto` and
    // `segnalata` are what pressing "OK SEGNALATO" must lead to.
    struct Caso {
        const char *nome;
        bool invia;
        const char *errore; // the transport's failure, empty for none
        bool trattieni;     // the send still under way
        std::optional<Answer> risposta;
        bool chiesto;
        bool segnalata;
    };
    const Caso casi[] = {
        {"no mail", false, "", false, {}, false, true},
        {"sent", true, "", false, {}, false, true},
        {"failed, No", true, "535 login refused", false, Answer::No, true, false},
        {"failed, Yes", true, "535 login refused", false, Answer::Yes, true, true},
        {"under way, No", true, "", true, Answer::No, true, false},
        {"under way, Yes", true, "", true, Answer::Yes, true, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // An order marked V by the case before would make this one look marked without the button
        // having done anything.
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_FLAG5 = NULL, KQ01_DATAEVA = NULL")));
        auto t = std::make_shared<ChkMailTrasporto>();
        t->fallisci = QString::fromLatin1(c.errore);
        t->trattieni = c.trattieni;
        auto f = apri(t);
        // Makes one print, so the list has something in it even in the case that sends no mail,
        // and an empty list afterwards can only come from the send.
        f->CmdStampe_Click(1);
        QSignalSpy fine(f->ctl, &mail::ControlliMail::spedizioneTerminata);
        if (c.invia) {
            prompt.answer(Answer::Yes);
            f->cmdSendListDif_Click();
            // A held send does not finish until its semaphore is released at the end of the turn;
            // waiting for it here would only use up the five seconds.
            if (!c.trattieni) {
                ASSERT_TRUE(fine.wait(5000));
            }
        }
        if (*c.errore) {
            EXPECT_EQ(prompt.lastMessage(), mail::SendMail::testoErrore(QString::fromLatin1(c.errore)));
        }
        // A mail that went has taken its files away; any other keeps them.
        const QString lista = f->txtAttach->text();
        // Gone means sent, without an error, and not held. "sent" gives true, so the list must be
        // empty; "failed, Yes" gives false, so the files are still listed even though the order
        // will be marked.
        const bool andata = c.invia && !*c.errore && !c.trattieni;
        EXPECT_EQ(lista.isEmpty(), andata) << lista.toStdString();

        const qsizetype prima = prompt.shown.size();
        if (c.risposta)
            prompt.answer(*c.risposta);
        f->cmdOK_Click(0);
        // The size is compared first: with nothing new shown there is no element at `prima` to
        // read.
        const bool chiesto = prompt.shown.size() > prima && prompt.shown[prima].title == QStringLiteral("OK SEGNALATO");
        EXPECT_EQ(chiesto, c.chiesto);
        if (chiesto) {
            EXPECT_TRUE(prompt.shown[prima].text.contains(kChkMailNumero));
        }
        EXPECT_EQ(flag5() == QStringLiteral("V"), c.segnalata);
        if (!c.segnalata) {
            // Everything stays for another try.
            EXPECT_EQ(f->txtCampo[0]->text(), kChkMailNumero);
            EXPECT_EQ(f->txtAttach->text(), lista);
            for (const QString &p : lista.split(u';'))
                EXPECT_TRUE(QFileInfo(p).isFile()) << p.toStdString();
        }
        if (c.trattieni) {
            // Lets the held send finish, and waits for its end, before the form and its transport
            // are destroyed at the close of the turn.
            t->via.release();
            ASSERT_TRUE(fine.wait(5000));
        }
    }
}

// A customer without an address for prints: the automatic send stays off,
// while the manual one goes to an address the user types.
TEST_P(ChkChiuseMailTest, WithoutAnAddressForPrintsOnlyTheManualSendGoes)
{
    // A single blank and not an empty field: it has to count as no address just the same.
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ12_CLINORM SET KQ12_MAIL3 = ' '")));
    auto t = std::make_shared<ChkMailTrasporto>();
    auto f = apri(t);
    EXPECT_TRUE(f->ctl->txtTo->text().trimmed().isEmpty());
    EXPECT_FALSE(f->cmdSendListDif->isEnabled());
    EXPECT_FALSE(f->chkCosaSped[2]->isEnabled());
    f->ctl->txtTo->setText(QStringLiteral("ufficio@cliente.it"));
    // The button follows the address field, so typing an address turns on the send that the
    // missing address had turned off.
    EXPECT_TRUE(f->cmdSendListDif->isEnabled());
    QSignalSpy fine(f->ctl, &mail::ControlliMail::spedizioneTerminata);
    f->ctl->cmdSend->click();
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_EQ(f->mail.esito(), MailChiusa::Esito::Riuscito);
    // Exactly one recipient, the typed address: the customer's blank one must not come along.
    EXPECT_EQ(t->busta, QStringList{QStringLiteral("ufficio@cliente.it")});
    // No print was made and the manual send adds none by itself, unlike the automatic one, which
    // prepares the predefined sheets.
    EXPECT_TRUE(chkMailNomiAllegati(t->dati).isEmpty());
}

TEST_P(ChkChiuseMailTest, AFailedMailOfTheOrderBeforeIsNotAskedAboutOnTheNext)
{
    scheda(QStringLiteral("2600002"), QStringLiteral("C"));
    // One search that returns two orders; the form takes them one after the other.
    dialoghi.scegli(ScriptedDialogs::SceltaRicerca{{}, {}, {}, {kChkMailNumero, QStringLiteral("2600002")}});
    auto t = std::make_shared<ChkMailTrasporto>();
    t->fallisci = QStringLiteral("421 servizio non disponibile");
    // Built by hand and not through `apri`, which would queue a choice of its own with a single
    // order.
    FrmChkChiuse f;
    f.setUscita(&sink);
    f.mail.cliente().componente().setTrasporto(t);
    ASSERT_TRUE(f.cmdTrova_Click());
    ASSERT_TRUE(spedisci(f));
    EXPECT_EQ(f.mail.esito(), MailChiusa::Esito::Fallito);
    f.cmdOK_Click(1); // passes over the first
    ASSERT_EQ(f.txtCampo[0]->text(), QStringLiteral("2600002"));
    // The outcome belongs to the order on screen. Moving to the next one takes it from Fallito
    // back to Nessuno, and this is why the OK that follows asks nothing.
    EXPECT_EQ(f.mail.esito(), MailChiusa::Esito::Nessuno);
    const qsizetype prima = prompt.shown.size();
    f.cmdOK_Click(0);
    EXPECT_EQ(prompt.shown.size(), prima);
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_FLAG5"), QStringLiteral("2600002"))), QStringLiteral("V"));
    // The first order was only passed over, so it must still be unmarked after the second has been
    // marked.
    EXPECT_EQ(flag5(), QString());
}

// The three ways to leave an order must have the same effect on the mail: empty list, no ticked
// packing list, files deleted. A file left behind could otherwise be sent with the next order.
TEST_P(ChkChiuseMailTest, LeavingAWorkOrderEmptiesTheMailsListAndDeletesItsFiles)
{
    struct Caso {
        const char *nome;
        std::function<void(FrmChkChiuse &)> comando;
    };
    const Caso casi[] = {
        {"OK SEGNALATO", [](FrmChkChiuse &f) { f.cmdOK_Click(0); }},
        {"ANNULLA", [](FrmChkChiuse &f) { f.cmdOK_Click(1); }},
        {"new search", [](FrmChkChiuse &f) { f.cmdTrova_Click(); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Packing list 0 puts the piece back on no list, so that each case can show a packing list
        // for it again.
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0")));
        auto t = std::make_shared<ChkMailTrasporto>();
        auto f = apri(t);
        f->CmdStampe_Click(1);
        prompt.answer(Answer::Yes);
        f->cmdMostraPKL_Click();
        const QStringList allegati = f->allegatiDaInviare();
        // One print and one packing list. The paths are copied here because the form's own list is
        // empty after the command.
        ASSERT_EQ(allegati.size(), 2);
        for (const QString &p : allegati)
            ASSERT_TRUE(QFileInfo(p).isFile()) << p.toStdString();
        dialoghi.scegli(kChkMailNumero); // the search that follows finds the work order again
        c.comando(*f);
        // The same number appears before and after, since the search finds the same order again;
        // what shows that the form was reset is the emptied list and the deleted files.
        EXPECT_EQ(f->txtCampo[0]->text(), kChkMailNumero);
        EXPECT_EQ(f->txtAttach->text(), QString());
        EXPECT_EQ(f->mail.allegati(), QString());
        EXPECT_FALSE(f->chkCosaSped[0]->isChecked());
        EXPECT_TRUE(f->allegatiDaInviare().isEmpty());
        for (const QString &p : allegati)
            EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
        // The files must go because the order was left, not because a mail took them away: the
        // transport has sent nothing.
        EXPECT_EQ(t->invii, 0);
    }
}

// The only test that goes through the real SMTP transport: the message is read back as the server
// received it, and its attachments are compared byte for byte with the PDFs written.
TEST_P(ChkChiuseMailTest, AClosedWorkOrdersMailReachesAnSmtpServerWithItsSheets)
{
    TZ_RICHIEDI_SMTP_PEER();
    test::SmtpPeer peer;
    QString errore;
    ASSERT_TRUE(peer.avvia({}, &errore)) << errore.toStdString();
    // Replaces the address written by `SetUp` with that of the server just started, before the
    // form is opened and reads it.
    ProfileFile::write(m_folder->file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Server"),
                       peer.hostSmtp());
    auto f = apri(nullptr);
    mail::Server &s = f->mail.cliente().componente().server;
    // Five seconds to connect and ten without activity, both well under the thirty that `spedisci`
    // waits, so a silent server shows up as a failed send with its message and not as a wait that
    // ran out.
    s.secondiConnessione = 5;
    s.secondiInattivita = 10;
    ASSERT_TRUE(spedisci(*f, 30));
    EXPECT_EQ(f->mail.esito(), MailChiusa::Esito::Riuscito) << prompt.lastMessage().toStdString();

    const QJsonObject r = peer.messaggio(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[u"subject"].toString(), QStringLiteral("Trasmissione documenti Controllo Qualità - disposizione 2600001"));
    EXPECT_EQ(r[u"mail_from"].toString(), QStringLiteral("ufficio@tintoria.test"));
    EXPECT_EQ(r[u"rcpt_tos"].toArray(), QJsonArray{QStringLiteral("qualita@cliente.it")});
    EXPECT_TRUE(r[u"body"].toString().startsWith(QStringLiteral("Buongiorno,\r\n")));
    const QJsonArray allegati = r[u"attachments"].toArray();
    // Two and not three: the packing list was never shown here, so its box is not ticked and only
    // the predefined sheets go.
    ASSERT_EQ(allegati.size(), 2);
    const char *nomi[2] = {"dife1.pdf", "dife2.pdf"};
    for (int i = 0; i < 2; ++i) {
        const QString nome = QString::fromLatin1(nomi[i]);
        EXPECT_EQ(allegati[i][u"filename"].toString(), nome);
        EXPECT_EQ(allegati[i][u"content_type"].toString(), QStringLiteral("application/pdf"));
        // Checked before the lookups below, because `[]` on a map adds an empty entry for a
        // missing name.
        ASSERT_TRUE(sink.scritti.count(nome));
        EXPECT_TRUE(sink.scritti[nome].startsWith("%PDF"));
        // The attachment travels as base64 text, and it is compared with the copy kept by the sink
        // because the files themselves are deleted once the mail has gone.
        EXPECT_EQ(QByteArray::fromBase64(allegati[i][u"data"].toString().toLatin1()), sink.scritti[nome]);
    }
    EXPECT_EQ(f->txtAttach->text(), QString());
    // Even a mail that really reached the server leaves the order unmarked.
    EXPECT_EQ(flag5(), QString());
}

TZ_INSTANTIATE_DB_TEST(ChkChiuseMailTest);

} // namespace
} // namespace tz
