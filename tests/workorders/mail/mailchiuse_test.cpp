// The mailing of a closed work order's documents, with a transport that
// records the message instead of an SMTP server, on both engines.
#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/mail/segreto.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"
#include "support/trasportofinto.h"
#include "platform/mail/controllimail.h"
#include "workorders/mail/mailchiuse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::workorders;

namespace {

using MailChiusaTrasporto = test::TrasportoFinto;

// The print forms: each document a small file, or nothing for those in
// `mancano`; every call recorded.
struct MailChiusaStampe {
    // Read at the moment of each call, not when the hook is made, so a test can change it halfway
    // to make a print fail or succeed.
    QList<DocumentoChiusa> mancano;
    QStringList chiamate;
    // The returned function holds a pointer to this object, which must therefore outlive the form
    // that was given the hook.
    EsportaDocumentoChiusa hook()
    {
        return [this](DocumentoChiusa d, const QString &numero, const QString &dest) -> std::optional<QString> {
            // Logged before the outcome is known, so failed prints count too. An export of DIFE1
            // reads "DIFE1:2600123:file"; an empty destination means showing on screen and reads
            // "DIFE1:2600123:show".
            chiamate << codiceStampa(d) + u':' + numero + u':' + (dest.isEmpty() ? QStringLiteral("show") : QStringLiteral("file"));
            // A print shown on screen leaves no file, so it gives the same empty result as a
            // failed export.
            if (dest.isEmpty() || mancano.contains(d))
                return std::nullopt;
            QFile f(dest);
            if (!f.open(QIODevice::WriteOnly))
                return std::nullopt;
            f.write("%PDF-" + codiceStampa(d).toLatin1());
            return dest;
        };
    }
};

// The attachment names of a composed message, in order.
QStringList mailChiusaNomiAllegati(const QByteArray &dati)
{
    QStringList out;
    qsizetype i = 0;
    while ((i = dati.indexOf("filename=\"", i)) >= 0) {
        // Skips the ten characters of filename=" so that i stands on the first letter of the name;
        // the next search starts from there and cannot find the same header again.
        i += 10;
        out << QString::fromUtf8(dati.mid(i, dati.indexOf('"', i) - i));
    }
    return out;
}

TEST(MailChiusaTesti, SubjectTextAndPredefinedPrints)
{
    EXPECT_EQ(oggettoMailChiusa(), QStringLiteral("Trasmissione documenti Controllo Qualità"));
    EXPECT_EQ(oggettoMailChiusa(QStringLiteral(" 2600123 ")),
              QStringLiteral("Trasmissione documenti Controllo Qualità - disposizione 2600123"));
    EXPECT_EQ(testoMailChiusa(), QStringLiteral("Buongiorno,\r\nin allegato alla presente vi trasmettiamo\r\n"
                                                "i documenti relativi al Controllo Qualità della disposizione "
                                                "in oggetto\r\n\r\nDistinti Saluti\r\n"));
    struct Caso {
        const char *s1, *s2;
        QStringList attese;
    };
    // Codes are trimmed, compared without regard to case, listed once and put in order: "DIFE2"
    // with "DIFE1" gives DIFE1, DIFE2. A code that is not a known print, such as "DIFEM", is
    // dropped without losing the other one.
    const Caso casi[] = {
        {"DIFE1", "DIFE1", {QStringLiteral("DIFE1")}},
        {"dife1", "DIFE1 ", {QStringLiteral("DIFE1")}},
        {"DIFE2", "DIFE1", {QStringLiteral("DIFE1"), QStringLiteral("DIFE2")}},
        {"DIFE2", "", {QStringLiteral("DIFE2")}},
        {"DIFEM", "dife2", {QStringLiteral("DIFE2")}},
        {"     ", "     ", {}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(stampePredefinite(QString::fromLatin1(c.s1), QString::fromLatin1(c.s2)), c.attese)
            << c.s1 << "/" << c.s2;
}

class MailChiusaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerQualityArea);
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) "
                                          "VALUES (?, ?, ?)"),
                           {QStringLiteral("2600123"), QStringLiteral("1001"), QStringLiteral("C")}))
            << q.lastError().toStdString();
        // The two prints are stored in reverse, DIFE2 first, so the attachments coming out as
        // dife1, dife2 show that the order does not follow the columns.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_MAIL3, KQ12_STAMPA1, "
                                          "KQ12_STAMPA2) VALUES (?, ?, ?, ?)"),
                           {1001, QStringLiteral("qualita@cliente.test"), QStringLiteral("DIFE2"), QStringLiteral("DIFE1")}))
            << q.lastError().toStdString();
        // The settings and the signature have to be on disk before apri(), where the form is
        // opened and takes them up.
        ProfileFile::write(m_folder->file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Server"),
                           QStringLiteral("127.0.0.1:2525"));
        ProfileFile::write(m_folder->file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Indirizzo"),
                           QStringLiteral("ufficio@tintoria.test"));
        // This address never shows among the visible recipients checked below; it turns up as the
        // second entry of the envelope.
        ProfileFile::write(m_folder->file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("ccn"),
                           QStringLiteral("archivio@tintoria.test"));
        m_folder->write(QStringLiteral("firma.txt"), "-- \r\nTintoria\r\n");
    }
    // The form's opening on the work order, with the given transport.
    std::unique_ptr<MailChiusa> apri(const std::shared_ptr<MailChiusaTrasporto> &t)
    {
        auto m = std::make_unique<MailChiusa>(m_stampe.hook());
        // The transport is replaced before anything can be sent, so no test needs a listening
        // server.
        m->cliente().componente().setTrasporto(t);
        m->apri();
        // The blank after the number is deliberate: the row is stored as "2600123" and must be
        // found all the same.
        const std::optional<DatiMailChiusa> d = caricaDatiMailChiusa(QStringLiteral("2600123 "), conn());
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns one,
        // hence EXPECT_TRUE and the check on d that follows.
        EXPECT_TRUE(d.has_value());
        if (d) {
            DatiMailChiusa dd = *d;
            // The rows inserted by SetUp hold no customer name, so it is supplied by hand and
            // later expected as the recipient's name.
            dd.nomeCliente = QStringLiteral("Rossi Tessuti Spa");
            m->impostaDisposizione(dd);
        }
        // Activated twice on purpose: a window can be activated many times, and the signature must
        // still be added to the text only once.
        m->attiva();
        m->attiva();
        return m;
    }

    bool attendi(MailChiusa &m)
    {
        // The spy is created after the send has started, so it relies on the end being signalled
        // from the event loop that wait() runs; a signal emitted inside the click itself would be
        // missed and the wait would fail after five seconds.
        QSignalSpy fine(&m, &MailChiusa::spedizioneTerminata);
        return fine.wait(5000);
    }

    QString flag5()
    {
        Query q(conn());
        q.exec(QStringLiteral("SELECT KQ01_FLAG5 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"), {QStringLiteral("2600123")});
        return q.next() ? NullInTesto(q.value(0)) : QStringLiteral("<none>");
    }

    MailChiusaStampe m_stampe;
    ScriptedPromptService m_prompt;
};

TEST_P(MailChiusaTest, AutomaticSendAttachesThePredefinedPrintsAndTheTickedDocumentsOnce)
{
    auto t = std::make_shared<MailChiusaTrasporto>();
    auto m = apri(t);
    const mail::CampiMail &c = m->campi();
    EXPECT_EQ(c.txtTo, QStringLiteral("qualita@cliente.test"));
    EXPECT_EQ(c.txtToName, QStringLiteral("Rossi Tessuti Spa"));
    EXPECT_EQ(c.txtSubject, QStringLiteral("Trasmissione documenti Controllo Qualità - disposizione 2600123"));
    EXPECT_EQ(c.txtMsg, testoMailChiusa() + QStringLiteral("-- \r\nTintoria\r\n")); // the signature once
    EXPECT_EQ(c.txtServer, QStringLiteral("127.0.0.1:2525"));
    EXPECT_TRUE(m->automaticaAbilitata());

    // The previews made the packing list (ticked) and found no work sheet.
    m_stampe.mancano = {DocumentoChiusa::SchedaProve};
    // Producing a document only makes its file; the tick set below is what has it attached. The
    // work sheet is ticked as well, but having no file it is left out.
    const std::optional<QString> pl = m->produci(DocumentoChiusa::PackingList);
    ASSERT_TRUE(pl.has_value());
    EXPECT_FALSE(m->produci(DocumentoChiusa::SchedaProve).has_value());
    m->allegaPackingList = true;
    m->allegaSchedaProve = true;
    // DIFE1 pressed by hand before: not attached twice.
    m->stampa(DocumentoChiusa::Dife1);

    // The scripted answer must be in place before the click, which asks its question while it
    // runs.
    m_prompt.answer(Answer::Yes);
    ASSERT_TRUE(m->cmdSendListDif_Click());
    EXPECT_EQ(m_prompt.lastMessage(), QStringLiteral("Conferma spedizione Stampe predefinite via mail ? "));
    ASSERT_TRUE(attendi(*m));
    EXPECT_EQ(m->esito(), MailChiusa::Esito::Riuscito);
    // The predefined prints come first and the packing list last, although the packing list was
    // made before them.
    EXPECT_EQ(mailChiusaNomiAllegati(t->dati),
              (QStringList{QStringLiteral("dife1.pdf"), QStringLiteral("dife2.pdf"), QStringLiteral("PackingList_2600123.pdf")}));
    EXPECT_EQ(t->busta, (QStringList{QStringLiteral("qualita@cliente.test"), QStringLiteral("archivio@tintoria.test")}));
    // Two exports, one from the manual print and one from the automatic send, yet a single
    // attachment: the print is made afresh and its entry in the list is not repeated.
    EXPECT_EQ(m_stampe.chiamate.filter(QStringLiteral("DIFE1:2600123:file")).size(), 2);
    EXPECT_EQ(m_stampe.chiamate.filter(QStringLiteral("DIFE2:2600123:file")).size(), 1);

    // Sent: the job's files are gone and out of the list; nothing marked.
    EXPECT_FALSE(QFileInfo::exists(*pl));
    EXPECT_EQ(m->allegati(), QString());
    EXPECT_TRUE(QDir(m->cartellaLavoro()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(flag5(), QString());
}

TEST_P(MailChiusaTest, FailedSendKeepsListAndFilesForAnotherTryAndMarksNothing)
{
    auto t = std::make_shared<MailChiusaTrasporto>();
    t->fallisci = QStringLiteral("Impossibile connettersi al server 127.0.0.1:2525: Connection refused");
    auto m = apri(t);
    // This spy is set before the click, so it catches the failure whenever it is raised.
    QSignalSpy fallito(&m->cliente().componente(), &mail::SendMail::SendFailed);
    m_prompt.answer(Answer::Yes);
    ASSERT_TRUE(m->cmdSendListDif_Click());
    ASSERT_TRUE(attendi(*m));
    EXPECT_EQ(m->esito(), MailChiusa::Esito::Fallito);
    ASSERT_EQ(fallito.count(), 1);
    EXPECT_EQ(fallito[0][0].toString(), t->fallisci);
    const QStringList lista = m->allegati().split(u';');
    ASSERT_EQ(lista.size(), 2);
    for (const QString &f : lista)
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
    EXPECT_EQ(flag5(), QString());

    // The manual retry sends the same files, then they go.
    t->fallisci.clear();
    // The manual send takes the list as it stands, so the same two files go out without being
    // printed again.
    m->cmdSend_Click();
    ASSERT_TRUE(attendi(*m));
    EXPECT_EQ(m->esito(), MailChiusa::Esito::Riuscito);
    EXPECT_EQ(mailChiusaNomiAllegati(t->dati), (QStringList{QStringLiteral("dife1.pdf"), QStringLiteral("dife2.pdf")}));
    for (const QString &f : lista)
        EXPECT_FALSE(QFileInfo::exists(f));
}

TEST_P(MailChiusaTest, FilesOfASendUnderWayGoOnlyWhenItIsOver)
{
    auto t = std::make_shared<MailChiusaTrasporto>();
    // The transport stops until via is released, which keeps the send under way while the list is
    // emptied.
    t->trattieni = true;
    auto m = apri(t);
    m->stampa(DocumentoChiusa::Dife1);
    // With a single attachment the list is just the path, without a separator.
    const QString dife1 = m->allegati();
    m->cmdSend_Click();
    // "OK SEGNALATO" while the mail is still going.
    m->svuotaAllegati();
    EXPECT_EQ(m->allegati(), QString());
    EXPECT_TRUE(QFileInfo(dife1).isFile());
    t->via.release();
    ASSERT_TRUE(attendi(*m));
    EXPECT_EQ(mailChiusaNomiAllegati(t->dati), QStringList{QStringLiteral("dife1.pdf")});
    EXPECT_FALSE(QFileInfo::exists(dife1));
}

TEST_P(MailChiusaTest, NoAnswerFailedExportsAndAnotherWorkOrderAttachNothing)
{
    auto t = std::make_shared<MailChiusaTrasporto>();
    auto m = apri(t);
    m_prompt.answer(Answer::No);
    // The refusal comes before any print is made, so the log of calls stays empty as well.
    EXPECT_FALSE(m->cmdSendListDif_Click());
    EXPECT_TRUE(m_stampe.chiamate.isEmpty());
    EXPECT_EQ(t->invii, 0);

    // A print that exports nothing is not attached; a typed path stays.
    m_stampe.mancano = {DocumentoChiusa::Dife2};
    // Nothing creates this file: a typed path is kept in the list as text, whether or not it
    // exists.
    m->campi().txtAttach = m_folder->file(QStringLiteral("mio.pdf"));
    m->stampa(DocumentoChiusa::Dife2);
    EXPECT_EQ(m->allegati(), m_folder->file(QStringLiteral("mio.pdf")));
    m->stampa(DocumentoChiusa::Dife1);
    // The list is now "mio.pdf;dife1.pdf", each with its folder; section 1 skips the typed path
    // and leaves the print.
    const QString dife1 = m->allegati().section(u';', 1);
    ASSERT_TRUE(QFileInfo(dife1).isFile());
    // The prints hold customer data, so neither the group nor other users may read the work
    // folder.
    EXPECT_EQ(QFileInfo(m->cartellaLavoro()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // Without "Invia mail" the sheet is shown, not attached.
    m->inviaMail = false;
    m->stampa(DocumentoChiusa::Dife2);
    EXPECT_EQ(m_stampe.chiamate.last(), QStringLiteral("DIFE2:2600123:show"));
    m->inviaMail = true;

    // Moving to another work order drops this one's documents.
    DatiMailChiusa altra;
    altra.numero = QStringLiteral("2600124");
    altra.mail3 = QStringLiteral("altro@cliente.test");
    m->impostaDisposizione(altra);
    EXPECT_EQ(m->allegati(), m_folder->file(QStringLiteral("mio.pdf")));
    EXPECT_FALSE(QFileInfo::exists(dife1));
    EXPECT_EQ(m->campi().txtSubject, QStringLiteral("Trasmissione documenti Controllo Qualità - disposizione 2600124"));

    // "OK SEGNALATO" / "ANNULLA": everything emptied.
    m->allegaPackingList = true;
    // Unlike a change of work order, this also drops the typed path and clears the ticks.
    m->svuotaAllegati();
    EXPECT_EQ(m->allegati(), QString());
    EXPECT_FALSE(m->allegaPackingList);

    // A list of blanks is replaced by the sheet, not extended; the second
    // sheet follows the first.
    m_stampe.mancano = {};
    m->campi().txtAttach = QStringLiteral("   ");
    m->stampa(DocumentoChiusa::Dife1);
    EXPECT_EQ(QFileInfo(m->allegati()).fileName(), QStringLiteral("dife1.pdf")) << m->allegati().toStdString();
    m->stampa(DocumentoChiusa::Dife2);
    const QStringList due = m->allegati().split(u';');
    // The count shows that the blanks are gone: had they been kept, the list would split into
    // three entries, while the file name checked above would be the same.
    ASSERT_EQ(due.size(), 2) << m->allegati().toStdString();
    EXPECT_EQ(QFileInfo(due[0]).fileName(), QStringLiteral("dife1.pdf"));
    EXPECT_EQ(QFileInfo(due[1]).fileName(), QStringLiteral("dife2.pdf"));
}

TEST_P(MailChiusaTest, MissingSettingsAndSignatureGiveTheDefaults)
{
    // Removed after SetUp wrote them and before apri() looks for them.
    QFile::remove(m_folder->file(QStringLiteral("tarno.ml")));
    QFile::remove(m_folder->file(QStringLiteral("firma.txt")));
    auto t = std::make_shared<MailChiusaTrasporto>();
    auto m = apri(t);
    EXPECT_EQ(m->campi().txtMsg, testoMailChiusa());
    EXPECT_EQ(m->campi().txtBcc, QString());
    EXPECT_EQ(m->campi().txtPassword, QString());
    EXPECT_EQ(m->campi().priority, 3);
    EXPECT_EQ(m->campi().encoding, 0);

    // A work order whose customer has no mail address: no automatic send.
    Query q(conn());
    // No condition is needed, as SetUp inserted a single customer. Two blanks count as no address.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE KQ12_CliNorm SET KQ12_MAIL3 = ?"), {QStringLiteral("  ")}));
    // The form keeps the data it was given, so the changed address has to be loaded and handed
    // over again.
    m->impostaDisposizione(*caricaDatiMailChiusa(QStringLiteral("2600123"), conn()));
    EXPECT_FALSE(m->automaticaAbilitata());
    EXPECT_FALSE(caricaDatiMailChiusa(QStringLiteral("9999999"), conn()).has_value());
}

TEST_P(MailChiusaTest, TheFormsControlsRunBothSends)
{
    auto t = std::make_shared<MailChiusaTrasporto>();
    auto m = apri(t);
    QWidget finestra;
    // Declared after the form and the window, so it is destroyed before both of the objects it
    // refers to.
    mail::ControlliMail ctl(m->cliente(), &finestra);
    // Without this the button's send would not pass through the mailing, which keeps the outcome
    // and clears the sent files.
    ctl.azioneInvio = [&] { m->cmdSend_Click(); };
    EXPECT_EQ(ctl.txtTo->text(), QStringLiteral("qualita@cliente.test"));

    // Declined: nothing sent, the controls ready again at once.
    m_prompt.answer(Answer::No);
    // No send starts here, so no end will ever be signalled; avvia has to give the controls back
    // by itself.
    ctl.avvia([&] { m->cmdSendListDif_Click(); });
    EXPECT_TRUE(ctl.cmdSend->isEnabled());
    EXPECT_EQ(t->invii, 0);

    // Confirmed: the prints show in the attachment field while the mail
    // goes, and leave it once it has gone.
    QSignalSpy fine(&ctl, &mail::ControlliMail::spedizioneTerminata);
    m_prompt.answer(Answer::Yes);
    ctl.avvia([&] { m->cmdSendListDif_Click(); });
    EXPECT_FALSE(ctl.cmdSend->isEnabled());
    // One separator means two paths, dife1 and dife2.
    EXPECT_EQ(ctl.txtAttach->text().count(u';'), 1);
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_EQ(ctl.txtAttach->text(), QString());
    // The last message is now the outcome, which came after the confirmation question.
    EXPECT_EQ(m_prompt.lastMessage(), QStringLiteral("Spedizione eseguita correttamente!"));

    // The manual send goes through the mailing too.
    ctl.txtSubject->setText(QStringLiteral("Solo testo"));
    QTest::mouseClick(ctl.cmdSend, Qt::LeftButton);
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_EQ(m->esito(), MailChiusa::Esito::Riuscito);
    // The confirmed send and the manual one; the declined one never reached the transport.
    EXPECT_EQ(t->invii, 2);
    EXPECT_TRUE(t->dati.contains("Subject: Solo testo"));
}

TZ_INSTANTIATE_DB_TEST(MailChiusaTest);

} // namespace
