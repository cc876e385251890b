// The mail client without a network: message composition, the stored
// password, the settings of tarno.ml and the component's threading, with a
// transport that records what it was given.
#include "platform/mail/clientemail.h"
#include "platform/mail/messaggio.h"
#include "platform/mail/segreto.h"
#include "platform/profilefile.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tz;
using namespace tz::mail;

namespace {

// Records each delivery; fails with `errore` when it is set; holds the
// worker until released when `trattieni` is set.
class MailClientTrasportoFinto : public Trasporto {
public:
    // Stands in for the network: it copies its arguments into the members so a test can compare
    // them once the send has ended. A delivery made to fail is recorded and counted like a good
    // one, so invii tells how often the transport was reached, not how many mails went out.
    bool invia(const Server &s, const QString &mittente, const QStringList &busta, const QByteArray &dati,
               EventiTrasporto &ev, QString *errore) override
    {
        // Waits before anything is recorded, so while a delivery is held the members still show
        // the one before it and invii has not moved.
        if (trattieni)
            via.acquire();
        server = s;
        // The parameters hide the members of the same name, so this-> is needed here; below,
        // errore alone is the caller's pointer and this->errore the text the test set.
        this->mittente = mittente;
        this->busta = busta;
        this->dati = dati;
        ++invii;
        ev.stato(QStringLiteral("250 OK"));
        if (!this->errore.isEmpty()) {
            *errore = this->errore;
            return false;
        }
        return true;
    }
    // Set this, like errore, before the send starts: invia reads both without a lock.
    bool trattieni = false;
    // Starts with no permits, so with trattieni set each delivery needs a release() of its own.
    QSemaphore via;
    QString errore;
    Server server;
    QString mittente;
    QStringList busta;
    QByteArray dati;
    // Atomic because the worker raises it while the test's thread reads and resets it.
    std::atomic_int invii = 0;
};

// Gives each test a scratch folder of its own and direct access to the tarno.ml in it. The tests
// write settings there and then see ClienteMail load them, so file and client have to agree on
// that folder.
class MailClientTest : public testing::Test {
protected:
    // Reads the key from the file itself, past the client, so a check sees what a send stored and
    // not what the fields still hold.
    QString ml(const QString &k) const
    {
        return ProfileFile::read(m_folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), k);
    }
    // Changes one key and leaves the others, so a test builds its settings call by call; a file
    // from an earlier case must be removed first if its keys are not wanted.
    void scriviMl(const QString &k, const QString &v) const
    {
        ProfileFile::write(m_folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), k, v);
    }

    tz::test::ScratchFolder m_folder;
};

// A message that componi accepts as it stands. Tests change one field of it, so that an error can
// come from nothing but that change.
Messaggio mailClientBase()
{
    Messaggio m;
    m.mittente = QStringLiteral("qualita@tintoria.test");
    m.destinatari = QStringLiteral("cliente@esempio.test");
    m.oggetto = QStringLiteral("Prova");
    m.testo = QStringLiteral("Testo");
    return m;
}

// Each row spoils one field of a good message and expects the exact error text. The rows fix that
// fields holding just blanks or separators count as empty, that addresses are parted by a
// semicolon and not a comma, and that a line break inside an address refuses the mail instead of
// being cut out.
TEST_F(MailClientTest, CompositionRefusesWhatCannotBeSentSafely)
{
    struct Caso {
        const char *nome;
        std::function<void(Messaggio &)> cambia;
        QString errore;
    };
    // Never created, so the attachment row meets a path with no file behind it.
    const QString mancante = m_folder.file(QStringLiteral("nessuno.pdf"));
    const std::vector<Caso> casi = {
        {"no sender", [](Messaggio &m) { m.mittente = QStringLiteral("  "); }, QStringLiteral("Manca l'indirizzo del mittente")},
        {"no recipient", [](Messaggio &m) { m.destinatari = QStringLiteral(" ; "); }, QStringLiteral("Nessun destinatario")},
        {"header injection",
         [](Messaggio &m) { m.destinatari = QStringLiteral("a@b.test\r\nBcc: spia@altrove.test"); },
         QStringLiteral("Indirizzo non valido: a@b.test\r\nBcc: spia@altrove.test")},
        {"two addresses in one", [](Messaggio &m) { m.copia = QStringLiteral("a@b.test, c@d.test"); },
         QStringLiteral("Indirizzo non valido: a@b.test, c@d.test")},
        {"too many",
         [](Messaggio &m) {
             // 101 blind copies and the one recipient of the base message make the 102 of the
             // expected text, so the limit of 100 holds for the fields together. The addresses
             // differ by number because equal ones would fall into one envelope entry.
             QStringList l;
             for (int i = 0; i < 101; ++i)
                 l << QStringLiteral("c%1@esempio.test").arg(i);
             m.copiaNascosta = l.join(u';');
         },
         QStringLiteral("Troppi destinatari: 102 (al massimo 100)")},
        {"missing attachment", [&](Messaggio &m) { m.allegati = mancante; }, QStringLiteral("Allegato non trovato: ") + mancante},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Messaggio m = mailClientBase();
        c.cambia(m);
        const Composto r = componi(m);
        EXPECT_EQ(r.errore, c.errore);
        // A refused message carries no data at all, so a caller that overlooked errore would have
        // no half-made mail to send.
        EXPECT_TRUE(r.dati.isEmpty());
    }
}

TEST_F(MailClientTest, HeadersKeepBlindCopiesOutAndSubjectsOnOneLine)
{
    Messaggio m = mailClientBase();
    // Differs from the copy below by its capitals alone, to show that addresses are compared
    // without regard to case.
    m.destinatari = QStringLiteral("Cliente@Esempio.test");
    m.copia = QStringLiteral("cliente@esempio.test"); // the same mailbox: one envelope entry
    m.copiaNascosta = QStringLiteral("nascosto@tintoria.test");
    // The accented letter calls for an encoded subject, and the CR LF would start a Bcc header of
    // its own if it were written out raw.
    m.oggetto = QStringLiteral("Qualità\r\nBcc: spia@altrove.test");
    const Composto r = componi(m);
    ASSERT_EQ(r.errore, QString());
    // The envelope follows the order recipients, copies, blind copies, and of two equal addresses
    // keeps the first spelling: three addresses go in, two come out.
    EXPECT_EQ(r.busta, (QStringList{QStringLiteral("Cliente@Esempio.test"), QStringLiteral("nascosto@tintoria.test")}));
    // The blind address may stand in the envelope alone; anywhere in the data, each recipient
    // could read it.
    EXPECT_FALSE(r.dati.contains("nascosto"));
    EXPECT_FALSE(r.dati.contains("\nBcc:"));
    // The subject is one encoded header: no line of its own for the injected text.
    const QByteArray oggetto = r.dati.mid(r.dati.indexOf("Subject: "));
    EXPECT_TRUE(oggetto.startsWith("Subject: =?UTF-8?B?")) << oggetto.left(80).toStdString();
}

// Attachments of sizes around a line (57 bytes) and around the encoder's
// blocks: every line 76 characters but the last, each ended by CR LF, and
// the text decodes to the file.
TEST_F(MailClientTest, AttachmentIsBase64InLinesOf76)
{
    // 57 bytes encode to exactly 76 characters, so 56, 57 and 58 end just under, on and just over
    // a line: 58 gives one full line and one of 4 characters. 57 * 512 does the same for a run of
    // 512 lines, and the last size spans several such runs with a part line at the end.
    for (const qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(56), qsizetype(57), qsizetype(58),
                              qsizetype(57 * 512 - 1), qsizetype(57 * 512), qsizetype(57 * 512 + 1),
                              qsizetype(3 * 57 * 512 + 100)}) {
        QByteArray dati(n, Qt::Uninitialized);
        // 131 is odd, so the pattern goes through all 256 byte values before it repeats, and
        // adding n makes each file start at another value. A block lost, doubled or swapped then
        // shows in the comparison.
        for (qsizetype i = 0; i < n; ++i)
            dati[i] = char((i * 131 + n) % 256);
        Messaggio m = mailClientBase();
        // Written before componi, which reads the attachment; the size in the name gives every
        // round its own file.
        m_folder.write(QStringLiteral("a%1.bin").arg(n), dati);
        m.allegati = m_folder.file(QStringLiteral("a%1.bin").arg(n));
        const Composto r = componi(m);
        ASSERT_EQ(r.errore, QString()) << n;
        const QByteArray inizio = "Content-Disposition: attachment; ";
        qsizetype da = r.dati.indexOf(inizio);
        ASSERT_GE(da, 0) << n;
        // The blank line ends the part's headers, and 4 is the length of the CR LF CR LF skipped
        // to reach the encoded text.
        da = r.dati.indexOf("\r\n\r\n", da) + 4;
        // The CR LF in front of the boundary belongs to the boundary, not to the text, so it is
        // left out. For an empty text a may equal da, which the check below allows.
        const qsizetype a = r.dati.indexOf("\r\n--=_TarnoZT_", da);
        ASSERT_GE(a, da) << n;
        const QByteArray testo = r.dati.mid(da, a - da);
        // Splitting at LF leaves the CR on every line, checked below, and an empty last piece if
        // the text ends with a line end.
        const QList<QByteArray> righe = testo.split('\n');
        QByteArray unito;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const QByteArray &riga = righe[i];
            if (i + 1 == righe.size()) {
                EXPECT_TRUE(riga.isEmpty()) << n; // the text ends with its line end
                break;
            }
            ASSERT_TRUE(riga.endsWith('\r')) << n << " line " << i;
            const QByteArray corpo = riga.chopped(1);
            // The last piece is the empty one, so the last real line is at size - 2. For 58 bytes
            // there are three pieces: index 0 must have exactly 76 characters, index 1 may be
            // shorter, index 2 is empty.
            if (i + 2 < righe.size())
                EXPECT_EQ(corpo.size(), 76) << n << " line " << i;
            else
                EXPECT_LE(corpo.size(), 76) << n;
            unito += corpo;
        }
        EXPECT_EQ(QByteArray::fromBase64(unito), dati) << n;
        // Needed beside the decoding, because fromBase64 by default skips characters outside its
        // alphabet: padding left in the middle, where two blocks meet, would decode unnoticed but
        // differs from toBase64.
        EXPECT_EQ(unito, dati.toBase64()) << n;
    }
}

// The rows cover the escape sign itself, blanks at the end of a line, which mail servers may
// strip, and dots at the start of a line, which SMTP gives a meaning. They also cover bytes above
// 127 and the line limit: 80 letters become 75 and the = of a soft break, 76 characters in all,
// then the other 5.
TEST_F(MailClientTest, QuotedPrintableTable)
{
    struct Caso {
        QByteArray in, out;
    };
    const Caso casi[] = {
        {"a=b", "a=3Db"},
        {"riga \nfine\t", "riga=20\r\nfine=09"},
        {".inizio\r\n.", "=2Einizio\r\n=2E"},
        {"Qualit\xc3\xa0", "Qualit=C3=A0"},
        {QByteArray(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x')},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(quotedPrintable(c.in), c.out) << c.in.toStdString();
}

// Follows one password through proteggi, svela and protetto, then looks at the key on disk and at
// values this key must not open.
TEST_F(MailClientTest, StoredPasswordIsEncryptedWithAPrivateKey)
{
    // Must come before the checks on the key file: sealing needs the key, so by then the file and
    // its folder have to exist.
    const QString p = proteggi(QStringLiteral("s3greta!"));
    ASSERT_TRUE(p.startsWith(QStringLiteral("tzs1:")));
    EXPECT_FALSE(p.contains(QStringLiteral("s3greta")));
    EXPECT_NE(proteggi(QStringLiteral("s3greta!")), p); // a new nonce each time
    EXPECT_EQ(svela(p), QStringLiteral("s3greta!"));
    EXPECT_TRUE(protetto(p));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(percorsoChiave()).constData(), &st), 0);
    // The mask drops the file type bits of st_mode. 0600 lets the owner alone read the key; the
    // folder below needs 0700, since its owner must also be able to enter it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(cartellaUtente()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Values that are not ours do not open: a plain old password (read as
    // it is), a damaged one, one sealed with another installation's key.
    EXPECT_EQ(svela(QStringLiteral("vecchia")), QStringLiteral("vecchia"));
    EXPECT_FALSE(protetto(QStringLiteral("vecchia")));
    // Index 10 lies behind the five characters of "tzs1:", so the prefix stays whole and the
    // sealed part is damaged. Choosing between A and B makes sure the character really changes.
    QString guasto = p;
    guasto[10] = guasto[10] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(protetto(guasto));
    // Another user folder means another key, so the undamaged p can no longer be opened.
    setCartellaUtente(m_folder.file(QStringLiteral("altra")));
    EXPECT_FALSE(protetto(p));
    // An empty password is stored as empty text and not sealed, so that no password can be told
    // from a password.
    EXPECT_EQ(proteggi(QString()), QString());
}

// A password another installation sealed (another user's key over a shared
// tarno.ml): this one cannot read it, so the field is empty rather than the
// sealed text, and a send that leaves the field empty keeps the other's
// password in the file; one typed here replaces it.
TEST_F(MailClientTest, APasswordSealedElsewhereIsNeitherSentNorOverwritten)
{
    // The user folder decides which key seals, so it is switched for one proteggi call to play the
    // other user and put back before any client loads the settings.
    const QString casa = cartellaUtente();
    setCartellaUtente(m_folder.file(QStringLiteral("altro-utente")));
    const QString altrui = proteggi(QStringLiteral("sua"));
    setCartellaUtente(casa);
    ASSERT_TRUE(altrui.startsWith(QStringLiteral("tzs1:")));
    scriviMl(QStringLiteral("Pwd"), altrui);
    scriviMl(QStringLiteral("Server"), QStringLiteral("smtp.tintoria.test"));
    scriviMl(QStringLiteral("Indirizzo"), QStringLiteral("qualita@tintoria.test"));
    auto t = std::make_shared<MailClientTrasportoFinto>();
    // The order matters: the empty round leaves the other user's value in the file, and the second
    // round needs it there to replace. The other way round, the first send would already have
    // overwritten it.
    for (const QString &digitata : {QString(), QStringLiteral("mia")}) {
        SCOPED_TRACE(digitata.toStdString());
        ClienteMail cl;
        cl.componente().setTrasporto(t);
        cl.CaricaImpostazioniMail();
        EXPECT_EQ(cl.campi.txtPassword, QString());
        cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
        cl.campi.txtPassword = digitata;
        // Made before cmdSend, so that the end of the send cannot be missed; wait() then runs the
        // event loop until it comes.
        QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
        cl.cmdSend();
        ASSERT_TRUE(fine.wait(5000));
        EXPECT_EQ(t->server.password, digitata);
        if (digitata.isEmpty())
            EXPECT_EQ(ml(QStringLiteral("Pwd")), altrui);
        else
            EXPECT_EQ(svela(ml(QStringLiteral("Pwd"))), digitata);
    }
}

// Loads tarno.ml over settings remembered from an earlier send, and checks field by field which of
// the two wins.
TEST_F(MailClientTest, SettingsComeFromTarnoMlOverTheRememberedOnes)
{
    struct Caso {
        const char *nome;
        QList<std::pair<QString, QString>> ml;
        QString server, from, user, fromName, password, bcc;
    };
    // What the component remembers of its last send.
    {
        // In a block of its own, so that this component is gone before the clients below are made:
        // what they find again was kept outside it.
        SendMail s;
        s.setPersistentSettings(true);
        s.server.smtp = QStringLiteral("ricordato:25");
        s.server.utente = QStringLiteral("utente-ricordato");
        s.messaggio.mittente = QStringLiteral("ricordato@tintoria.test");
        s.messaggio.nomeMittente = QStringLiteral("Ricordato");
        s.messaggio.destinatari = QStringLiteral("x@y.test");
        auto t = std::make_shared<MailClientTrasportoFinto>();
        s.setTrasporto(t);
        QSignalSpy fine(&s, &SendMail::finito);
        // The transport has no error set, so this send succeeds; waiting for its end comes before
        // any client looks for the remembered values.
        s.Send();
        ASSERT_TRUE(fine.wait(5000));
    }
    // A server of blanks counts as not set and the remembered one stays. Indirizzo fills both the
    // sender and the user name; the last row has no Indirizzo, so both stay as remembered.
    // Password and blind copies are empty without a file: they are not among what is remembered.
    // Pwd is taken in plain or sealed form alike.
    const std::vector<Caso> casi = {
        {"no file", {}, QStringLiteral("ricordato:25"), QStringLiteral("ricordato@tintoria.test"),
         QStringLiteral("utente-ricordato"), QStringLiteral("Ricordato"), {}, {}},
        {"blank server, address set",
         {{QStringLiteral("Server"), QStringLiteral("   ")}, {QStringLiteral("Indirizzo"), QStringLiteral("qualita@tintoria.test")},
          {QStringLiteral("ccn"), QStringLiteral("archivio@tintoria.test")}, {QStringLiteral("Pwd"), QStringLiteral("in chiaro")}},
         QStringLiteral("ricordato:25"), QStringLiteral("qualita@tintoria.test"), QStringLiteral("qualita@tintoria.test"),
         QStringLiteral("Ricordato"), QStringLiteral("in chiaro"), QStringLiteral("archivio@tintoria.test")},
        {"everything set",
         {{QStringLiteral("Server"), QStringLiteral("127.0.0.1:2525")}, {QStringLiteral("Nome"), QStringLiteral("Ufficio Qualità")},
          {QStringLiteral("Pwd"), proteggi(QStringLiteral("cifrata"))}},
         QStringLiteral("127.0.0.1:2525"), QStringLiteral("ricordato@tintoria.test"), QStringLiteral("utente-ricordato"),
         QStringLiteral("Ufficio Qualità"), QStringLiteral("cifrata"), {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // scriviMl adds to what is there, so without this the ccn of the second row would still be
        // loaded in the third.
        QFile::remove(m_folder.file(QStringLiteral("tarno.ml")));
        for (const auto &[k, v] : c.ml)
            scriviMl(k, v);
        ClienteMail cl;
        cl.CaricaImpostazioniMail();
        EXPECT_EQ(cl.campi.txtServer, c.server);
        EXPECT_EQ(cl.campi.txtFrom, c.from);
        EXPECT_EQ(cl.campi.txtUserName, c.user);
        EXPECT_EQ(cl.campi.txtFromName, c.fromName);
        EXPECT_EQ(cl.campi.txtPassword, c.password);
        EXPECT_EQ(cl.campi.txtBcc, c.bcc);
    }
}

// Sends several times through one transport and one tarno.ml, each time with a new client, so
// whatever a later mail starts with has come through the file.
TEST_F(MailClientTest, SendStoresBlindCopiesAndThePasswordOnlyEncryptedAndOnlyWhenChanged)
{
    scriviMl(QStringLiteral("Pwd"), QStringLiteral("vecchia"));
    scriviMl(QStringLiteral("Server"), QStringLiteral("smtp.tintoria.test"));
    scriviMl(QStringLiteral("Indirizzo"), QStringLiteral("qualita@tintoria.test"));
    auto t = std::make_shared<MailClientTrasportoFinto>();
    // One whole mail: load, change the fields, send, wait. It returns the fields as the send left
    // them. The check on wait is an EXPECT because an ASSERT returns without a value, which a
    // lambda with a result does not allow.
    auto invia = [&](const std::function<void(CampiMail &)> &cambia) {
        ClienteMail cl;
        cl.componente().setTrasporto(t);
        cl.CaricaImpostazioniMail();
        cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
        cambia(cl.campi);
        QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
        cl.cmdSend();
        EXPECT_TRUE(fine.wait(5000));
        return cl.campi;
    };

    // A plain old password is used as it is and stored encrypted.
    invia([](CampiMail &c) {
        EXPECT_EQ(c.txtPassword, QStringLiteral("vecchia"));
        c.txtBcc = QStringLiteral("archivio@tintoria.test");
        c.login = true;
    });
    EXPECT_EQ(t->server.password, QStringLiteral("vecchia"));
    // Nobody typed a user name: it comes from Indirizzo when the settings are loaded.
    EXPECT_EQ(t->server.utente, QStringLiteral("qualita@tintoria.test"));
    EXPECT_FALSE(t->server.serverLocale); // TLS stays required with a password
    EXPECT_EQ(t->busta, (QStringList{QStringLiteral("cliente@esempio.test"), QStringLiteral("archivio@tintoria.test")}));
    const QString cifrata = ml(QStringLiteral("Pwd"));
    EXPECT_TRUE(protetto(cifrata));
    EXPECT_EQ(svela(cifrata), QStringLiteral("vecchia"));
    EXPECT_EQ(ml(QStringLiteral("ccn")), QStringLiteral("archivio@tintoria.test"));

    // The same password again: the file keeps its value.
    const CampiMail dopo = invia([](CampiMail &c) { EXPECT_EQ(c.txtBcc, QStringLiteral("archivio@tintoria.test")); });
    // Sealing takes a new nonce each time, so even the same password sealed again would give
    // another text. Equal text therefore proves that Pwd was not rewritten.
    EXPECT_EQ(ml(QStringLiteral("Pwd")), cifrata);
    EXPECT_EQ(dopo.txtServer, QStringLiteral("smtp.tintoria.test"));

    // A new one replaces it, still encrypted.
    invia([](CampiMail &c) { c.txtPassword = QStringLiteral("nuova"); });
    EXPECT_NE(ml(QStringLiteral("Pwd")), cifrata);
    EXPECT_EQ(svela(ml(QStringLiteral("Pwd"))), QStringLiteral("nuova"));
    // Looks at the raw file, so the new password would be found under any key and not just under
    // Pwd.
    EXPECT_FALSE(m_folder.read(QStringLiteral("tarno.ml")).contains("nuova"));
    EXPECT_EQ(t->invii, 3);

    // Blind copies longer than the settings file reads back go out with the
    // mail, all of them, and the cut the next mail will see is said.
    {
        // A client of its own instead of invia, because the Status signals have to be watched from
        // before the send.
        ClienteMail cl;
        cl.componente().setTrasporto(t);
        cl.CaricaImpostazioniMail();
        cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
        QStringList molti;
        // Ten addresses of 23 characters, ten of 24 and 19 separators make 489 characters, well
        // past the 255 that are read back.
        for (int i = 0; i < 20; ++i)
            molti << QStringLiteral("archivio%1@tintoria.test").arg(i);
        cl.campi.txtBcc = molti.join(u';');
        QSignalSpy stato(&cl.componente(), &SendMail::Status);
        QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
        cl.cmdSend();
        EXPECT_TRUE(fine.wait(5000));
        EXPECT_TRUE(std::any_of(stato.cbegin(), stato.cend(), [](const QList<QVariant> &a) {
            return a.value(0).toString().contains(QStringLiteral("tarno.ml [Ml] ccn ne rilegge solo i primi 255"));
        }));
        // The 20 blind copies and the one recipient: the cut touches what is read back later, not
        // this mail.
        EXPECT_EQ(t->busta.size(), 21);
        // The cut counts characters, not addresses: ten addresses with their separators take 240,
        // so the 255 end inside the eleventh.
        EXPECT_EQ(ml(QStringLiteral("ccn")), cl.campi.txtBcc.left(255));
    }

    // Only a plain "1" in the settings declares the server local.
    scriviMl(QStringLiteral("ServerLocale"), QStringLiteral("1"));
    invia([](CampiMail &) {});
    EXPECT_TRUE(t->server.serverLocale);
}

// A settings file that cannot be written (here one read-only): the mail
// still goes, and the status says the blind copies and the password were
// not kept, where the next mail would silently offer the old ones.
TEST_F(MailClientTest, SettingsThatCannotBeStoredAreSaidAndTheMailStillGoes)
{
    // The file has to exist before its permissions can be taken away, and it holds neither server
    // nor sender, which is why the fields are filled by hand below.
    scriviMl(QStringLiteral("Nome"), QStringLiteral("Ufficio"));
    ASSERT_TRUE(QFile::setPermissions(m_folder.file(QStringLiteral("tarno.ml")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    auto t = std::make_shared<MailClientTrasportoFinto>();
    ClienteMail cl;
    cl.componente().setTrasporto(t);
    cl.CaricaImpostazioniMail();
    cl.campi.txtServer = QStringLiteral("smtp.tintoria.test");
    cl.campi.txtFrom = QStringLiteral("qualita@tintoria.test");
    cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
    cl.campi.txtBcc = QStringLiteral("archivio@tintoria.test");
    cl.campi.txtPassword = QStringLiteral("segreta");
    // Both spies are made before cmdSend, so that messages given at any point of the send are
    // caught.
    QSignalSpy stato(&cl.componente(), &SendMail::Status);
    QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
    cl.cmdSend();
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_EQ(t->invii, 1);
    QStringList righe;
    for (const QList<QVariant> &a : stato)
        righe << a.value(0).toString();
    const QString file = QDir::toNativeSeparators(ClienteMail::fileImpostazioni());
    // contains on a string list compares whole entries, so the message must match to the last
    // character, path included.
    EXPECT_TRUE(righe.contains(QStringLiteral("Copie nascoste non salvate: impossibile scrivere ") + file))
        << righe.join(u'|').toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("Password non salvata: impossibile scrivere ") + file))
        << righe.join(u'|').toStdString();
}

// A tarno.ml that stands but cannot be read (here a folder in its place) is
// not one without settings: loaded so, the blind copies and the password
// would be missing unsaid, and the mail go without the archive's copy. The
// send is refused and says why, at the load or at the send alike.
TEST_F(MailClientTest, SettingsThatCannotBeReadSendNothing)
{
    // The two flags set the state of the file at the load and at the send separately. The second
    // row matters most: the file can be read again by the time of the send, and the client must
    // still refuse, because its fields were filled without it.
    const struct {
        const char *caso;
        bool illeggibileAlCaricamento;
        bool illeggibileAllInvio;
    } casi[] = {
        {"readable", false, false},
        {"unreadable at the load", true, false},
        {"unreadable at the send", false, true},
        {"unreadable throughout", true, true},
    };
    const QString ml = m_folder.file(QStringLiteral("tarno.ml"));
    // Puts tarno.ml into the wanted state from either earlier one. rmdir removes just a folder and
    // remove just a file, so one of the two calls does nothing; mkdir would fail if the name were
    // still taken.
    auto illeggibile = [&](bool si) {
        QDir(m_folder.path()).rmdir(QStringLiteral("tarno.ml"));
        QFile::remove(ml);
        if (si)
            ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("tarno.ml")));
        else
            scriviMl(QStringLiteral("ccn"), QStringLiteral("archivio@tintoria.test"));
    };
    auto t = std::make_shared<MailClientTrasportoFinto>();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // The transport is shared by the rows, so its count starts again for each.
        t->invii = 0;
        illeggibile(c.illeggibileAlCaricamento);
        ClienteMail cl;
        cl.componente().setTrasporto(t);
        cl.CaricaImpostazioniMail();
        // Typed in by hand because an unreadable file supplies none of them; otherwise a missing
        // server or recipient could be the cause of the refusal.
        cl.campi.txtServer = QStringLiteral("smtp.tintoria.test");
        cl.campi.txtFrom = QStringLiteral("qualita@tintoria.test");
        cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
        // Comes between load and send, so the file can change under a client that has already read
        // it.
        illeggibile(c.illeggibileAllInvio);
        QSignalSpy fallito(&cl.componente(), &SendMail::SendFailed);
        QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
        cl.cmdSend();
        ASSERT_TRUE(fine.wait(5000));
        const bool rifiutata = c.illeggibileAlCaricamento || c.illeggibileAllInvio;
        // The signal's first argument tells whether the mail went; it is given for a refused send
        // too, so a form waiting for the end is not left waiting.
        EXPECT_EQ(fine[0][0].toBool(), !rifiutata);
        EXPECT_EQ(t->invii, rifiutata ? 0 : 1);
        if (rifiutata) {
            ASSERT_EQ(fallito.count(), 1);
            EXPECT_TRUE(fallito[0][0].toString().startsWith(
                QStringLiteral("Impostazioni di posta non lette: impossibile leggere ") + QDir::toNativeSeparators(ml)))
                << fallito[0][0].toString().toStdString();
            // The class tells a fault in the settings from one of the connection without reading
            // the text.
            EXPECT_EQ(cl.componente().classeErrore(), ClasseErrore::Impostazione);
        }
    }
    QDir(m_folder.path()).rmdir(QStringLiteral("tarno.ml"));
}

TEST_F(MailClientTest, FailureIsReportedLaterAndLeavesTheFieldsAsTheyWere)
{
    auto t = std::make_shared<MailClientTrasportoFinto>();
    // Set before cmdSend: the held transport keeps the first send running for certain while the
    // checks below are made, with no timing involved.
    t->trattieni = true;
    t->errore = QStringLiteral("Impossibile connettersi al server smtp.tintoria.test: Connection refused");
    ClienteMail cl;
    cl.componente().setTrasporto(t);
    cl.campi.txtServer = QStringLiteral("smtp.tintoria.test");
    cl.campi.txtFrom = QStringLiteral("qualita@tintoria.test");
    cl.campi.txtTo = QStringLiteral("cliente@esempio.test");
    cl.campi.txtAttach = m_folder.file(QStringLiteral("dife1.pdf"));
    m_folder.write(QStringLiteral("dife1.pdf"), "%PDF");
    QSignalSpy fallito(&cl.componente(), &SendMail::SendFailed);
    QSignalSpy riuscito(&cl.componente(), &SendMail::SendSuccesful);
    cl.cmdSend();
    // The caller is free while the transport works.
    EXPECT_TRUE(cl.bloccoDuranteInvio());
    // Its refusal is the first of the two failures, since the delivery already running cannot fail
    // before the release.
    cl.cmdSend(); // a second send while one runs is refused, not queued
    t->via.release();
    // Can be made this late because it relies on the end of the send reaching this thread through
    // its event loop, which does not run before wait.
    QSignalSpy fine(&cl, &ClienteMail::spedizioneTerminata);
    ASSERT_TRUE(fine.wait(5000));
    ASSERT_EQ(fallito.count(), 2);
    EXPECT_EQ(fallito[0][0].toString(), QStringLiteral("Una spedizione è già in corso"));
    EXPECT_EQ(fallito[1][0].toString(), t->errore);
    EXPECT_EQ(riuscito.count(), 0);
    EXPECT_FALSE(cl.bloccoDuranteInvio());
    // A failed send leaves the attachment in its field, so the user can try again without choosing
    // it anew.
    EXPECT_EQ(cl.campi.txtAttach, m_folder.file(QStringLiteral("dife1.pdf")));
    EXPECT_EQ(SendMail::testoErrore(t->errore), QStringLiteral("Errore di spedizione: \r\n") + t->errore);

    // A missing attachment stops the send before any connection.
    QFile::remove(m_folder.file(QStringLiteral("dife1.pdf")));
    // trattieni is still set and the one permit is used up, so a send that got as far as the
    // transport would hang there and the wait below would run out.
    cl.cmdSend();
    ASSERT_TRUE(fine.wait(5000));
    ASSERT_EQ(fallito.count(), 3);
    EXPECT_EQ(fallito[2][0].toString(), QStringLiteral("Allegato non trovato: ") + m_folder.file(QStringLiteral("dife1.pdf")));
    EXPECT_EQ(t->invii, 1);
    EXPECT_EQ(SendMail::testoProgresso(42), QStringLiteral("42% complete"));
}

// Needs no transport, since nothing is sent: these are the rules the form applies to its fields.
TEST_F(MailClientTest, SignatureEncodingAndPriorityRules)
{
    ClienteMail cl;
    cl.campi.txtMsg = QStringLiteral("Buongiorno,\r\n");
    cl.AggiungiFirma(); // no firma.txt: unchanged
    EXPECT_EQ(cl.campi.txtMsg, QStringLiteral("Buongiorno,\r\n"));
    // 0xE0 is the accented a in Latin-1 and would not be valid UTF-8 here, so the signature is
    // read in a one-byte encoding.
    m_folder.write(QStringLiteral("firma.txt"), "Ufficio Qualit\xe0\r\n");
    cl.AggiungiFirma();
    EXPECT_EQ(cl.campi.txtMsg, QStringLiteral("Buongiorno,\r\nUfficio Qualità\r\n"));

    cl.campi.html = cl.campi.receipt = cl.campi.login = cl.campi.popLogin = true;
    // Encoding 1 switches off html, receipt and login and leaves popLogin alone. Going back to 0
    // further down does not bring html back: the earlier choice is lost.
    cl.setEncoding(1);
    EXPECT_FALSE(cl.campi.html || cl.campi.receipt || cl.campi.login);
    EXPECT_TRUE(cl.campi.popLogin);
    cl.setEncoding(0);
    EXPECT_EQ(cl.campi.encoding, 0);
    EXPECT_FALSE(cl.campi.html);

    EXPECT_EQ(ClienteMail::vociPriorita(), (QStringList{QStringLiteral("Normal"), QStringLiteral("High"), QStringLiteral("Low")}));
    // Positions in the list are not the priority numbers: Normal, High and Low stand at 0, 1 and 2
    // and become 3, 1 and 5, where 1 is the most urgent.
    EXPECT_EQ(ClienteMail::prioritaDaPosizione(0), 3);
    EXPECT_EQ(ClienteMail::prioritaDaPosizione(1), 1);
    EXPECT_EQ(ClienteMail::prioritaDaPosizione(2), 5);

    cl.aggiungiAllegati({QStringLiteral("/a/uno.pdf"), QStringLiteral("/a/due.pdf")});
    // A second choice of files is added to the first, joined with the semicolon that parts the
    // attachments of a message.
    cl.aggiungiAllegati({QStringLiteral("/b/tre.pdf")});
    EXPECT_EQ(cl.campi.txtAttach, QStringLiteral("/a/uno.pdf;/a/due.pdf;/b/tre.pdf"));

    cl.campi.txtSubject = QStringLiteral("x");
    cl.reset();
    EXPECT_EQ(cl.campi.txtSubject, QString());
    // firma.txt is still in the folder, so the empty text shows that reset does not read it again.
    EXPECT_EQ(cl.campi.txtMsg, QString()); // no signature on reset
    EXPECT_EQ(cl.campi.txtAttach, QString());
}

} // namespace
