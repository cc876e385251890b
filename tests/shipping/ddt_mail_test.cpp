// The mailing of a delivery note on both engines: what it loads of the note
// (customer, carrier, recipients, the note's and the packing lists' PDFs)
// and what arrives at a real SMTP server on loopback (aiosmtpd), read back
// through Python's email package.
#include "shipping/ddt/mail/frmmailbolle.h"

#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/mail/controllimail.h"
#include "platform/mail/segreto.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/form/gestionebolle.h"
#include "shipping/shippingarea.h"
#include "support/smtppeer.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

const QString kDdtMailVettore = u"Rapido Trasporti Srl\rVia dei Trasporti 4\r20100 Milano\rpart.iva: 01234567890\r"
                                "tel 02 5555 - spedizioni@rapido.test"_s;

class DdtMailTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        m_ditta = globals().CodiceDitta;
        globals().CodiceDitta = 1;

        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600123"_s}, {u"KQ01_STATO"_s, u"C"_s},
                                  {u"KQ01_CLIENTE"_s, u"1001"_s}});
        // Two lists on note 7 of 2024, one of them dated in 2023; one list
        // on another note.
        const int64_t l12 = lista(u"2024"_s, u"12"_s, QDate(2024, 3, 5), u"7"_s);
        const int64_t l13 = lista(u"2023"_s, u"13"_s, QDate(2023, 12, 31), u"7"_s);
        const int64_t l14 = lista(u"2024"_s, u"14"_s, QDate(2024, 3, 6), u"8"_s);
        int prog = 0;
        for (int64_t id : {l12, l12, l13, l14})
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600123"_s}, {u"KQ02_COD_PROG"_s, ++prog},
                                     {u"KQ02_NUM_PEZZA"_s, 500 + prog}, {u"KQ02_NUM_PACKL_KQ04"_s, DbValue(id)}});
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 1001}, {u"KQ12_MAIL2"_s, u"bolle@cliente.test"_s}});
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s}, {u"KQ16_ANNO"_s, u"2024"_s},
                                       {u"KQ16_VETTORE1"_s, kDdtMailVettore}});
        scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"RT"_s}, {u"KQ20_RAGSOC"_s, u"Rapido Trasporti Srl"_s},
                                   {u"KQ20_CONTATTI2"_s, u"spedizioni@rapido.test"_s}});
        // Two rows for the pair: the first one counts.
        for (const auto &[corriere, indirizzi] :
             {std::pair{u"Rapido Trasporti Srl"_s, u"magazzino@cliente.test; Bolle@Cliente.test"_s},
              std::pair{u"Rapido Trasporti Srl"_s, u"secondo@cliente.test"_s},
              std::pair{u"Altro Vettore"_s, u"altro@cliente.test"_s}})
            scrivi(u"KQ41_INDIRIZZIAGGIUNTIVI"_s,
                   {{u"CORRIERE"_s, corriere}, {u"CLIENTE"_s, u"1001"_s}, {u"INDIRIZZI"_s, indirizzi}});
        esegui(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (7, 'Confezioni Rossi Spa')"_s);
        esegui(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
               "VALUES (1001, 0, 1, 7)"_s);

        // The portal: the lists' PDFs as their printing names them.
        QDir(m_folder->path()).mkpath(u"portale"_s);
        QDir(m_folder->path()).mkpath(u"ddt"_s);
        ProfileFile::write(m_folder->file(u"zerirad.ini"_s), u"Portale"_s, u"PKL"_s, m_folder->file(u"portale/"_s));
        for (const char *f : {"2024-000012.pdf", "2024-000012B.pdf", "2023-000013.pdf", "2024-000013.pdf",
                              "2024-000014.pdf"})
            m_folder->write(u"portale/"_s + QString::fromLatin1(f), QByteArray("%PDF-") + f);
        m_folder->write(u"ddt/2024-000007.pdf"_s, "%PDF-nota 7");

        ml(u"Nome"_s, u"Ufficio Spedizioni"_s);
        ml(u"Indirizzo"_s, u"spedizioni@tintoria.test"_s);
        ml(u"ccn"_s, u"archivio@tintoria.test"_s);
        m_folder->write(u"firma.txt"_s, "-- \r\nTintoria Qualit\xe0\r\n");
    }
    void TearDown() override
    {
        globals().CodiceDitta = m_ditta;
        DbTest::TearDown();
    }

    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int64_t lista(const QString &anno, const QString &numero, QDate data, const QString &bolla)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_STATO"_s, u"A"_s},
                                                    {u"KQ04_ANNO"_s, anno},
                                                    {u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_DATA"_s, data},
                                                    {u"KQ04_DESTINATAR"_s, u"1001"_s},
                                                    {u"KQ04_N_BOLLA"_s, bolla},
                                                    {u"KQ04_ANNO_B"_s, u"2024"_s}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    void ml(const QString &chiave, const QString &valore)
    {
        ProfileFile::write(m_folder->file(u"tarno.ml"_s), u"Ml"_s, chiave, valore);
    }
    QString file(const QString &nome) const { return m_folder->file(nome); }
    QString pdfNota() const { return file(u"ddt/2024-000007.pdf"_s); }
    // The attachments the loading gives for the note: its PDF, then list 12
    // (main and B copy), then list 13 under its own year.
    QString allegatiAttesi() const
    {
        return QStringList{pdfNota(), file(u"portale/2024-000012.pdf"_s), file(u"portale/2024-000012B.pdf"_s),
                           file(u"portale/2023-000013.pdf"_s)}
            .join(u';');
    }

    // The form opened for note 7 of 2024 and activated.
    std::unique_ptr<FrmMailBolle> apriModulo(const QString &server)
    {
        ml(u"Server"_s, server);
        auto f = std::make_unique<FrmMailBolle>();
        f->imposta(pdfNota(), u"7"_s, u"2024"_s);
        EXPECT_TRUE(f->Form_Activate());
        return f;
    }
    // "Invia mail" clicked and the send over (or not started).
    void invia(FrmMailBolle &f)
    {
        QSignalSpy fine(f.ctl, &mail::ControlliMail::spedizioneTerminata);
        f.cmdSendListDif->click();
        if (f.ctl->invioInCorso()) {
            ASSERT_TRUE(fine.wait(30000));
        }
    }
    void avviaPeer(SmtpPeer &peer, const SmtpPeer::Opzioni &o = {})
    {
        QString errore;
        ASSERT_TRUE(peer.avvia(o, &errore)) << errore.toStdString();
    }
    static QByteArray base64(const QJsonValue &v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

    ScriptedPromptService m_prompt;
    int16_t m_ditta = 0;
};

TEST_P(DdtMailTest, LoadingGathersRecipientsAndThePdfsOfTheNotesLists)
{
    ml(u"Server"_s, u"127.0.0.1:2525"_s);
    ddt::MailBolle m;
    m.apri();
    m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
    ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata);
    const mail::CampiMail &c = m.campi();
    EXPECT_EQ(m.dati().cliente, u"1001"_s);
    EXPECT_EQ(m.dati().vettore, kDdtMailVettore);
    EXPECT_EQ(c.txtTo, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s);
    EXPECT_EQ(c.txtAttach, allegatiAttesi());
    EXPECT_EQ(c.txtToName, u"Confezioni Rossi Spa"_s);
    EXPECT_EQ(m.etichettaCliente(), u"Confezioni Rossi Spa"_s);
    EXPECT_EQ(c.txtSubject, u"Trasmissione documenti Controllo Qualità - DDT 7"_s);
    EXPECT_EQ(c.txtFrom, u"spedizioni@tintoria.test"_s);
    EXPECT_EQ(c.txtUserName, u"spedizioni@tintoria.test"_s);
    EXPECT_EQ(c.txtFromName, u"Ufficio Spedizioni"_s);
    EXPECT_EQ(c.txtBcc, u"archivio@tintoria.test"_s);
    EXPECT_EQ(c.txtServer, u"127.0.0.1:2525"_s);

    // Activated again: the signature stays single, nothing is attached
    // twice, the recipients are the same.
    ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata);
    EXPECT_EQ(c.txtMsg, ddt::testoMailBolle() + u"-- \r\nTintoria Qualità\r\n"_s);
    EXPECT_EQ(c.txtAttach, allegatiAttesi());
    EXPECT_EQ(c.txtTo, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s);
    EXPECT_TRUE(m_prompt.messages().isEmpty());
}

TEST_P(DdtMailTest, RecipientsFollowCustomerCarrierAndExtraAddresses)
{
    struct Caso {
        const char *nome;
        DbValue mail2, vettore, contatti;
        QString atteso;
        QString cliente = u"1001"_s; // of the note's work order
        // The carrier's name as its register and the extra addresses hold it.
        QString ragSoc = u"Rapido Trasporti Srl"_s;
        QString dispoDellePezze = u"2600123"_s; // the work order as the pieces store it
    };
    const Caso casi[] = {
        {"customer without delivery-note address", u""_s, kDdtMailVettore, u"spedizioni@rapido.test"_s,
         u"spedizioni@rapido.test;magazzino@cliente.test;Bolle@Cliente.test"_s},
        {"carrier name alone with blanks after it", u"bolle@cliente.test"_s, u"Rapido Trasporti Srl   "_s,
         u"spedizioni@rapido.test"_s, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s},
        {"carrier missing from the carriers table", u"bolle@cliente.test"_s, u"Altro Vettore"_s,
         u"spedizioni@rapido.test"_s, u"bolle@cliente.test;altro@cliente.test"_s},
        {"note without carrier", u"bolle@cliente.test"_s, DbValue(), u"spedizioni@rapido.test"_s,
         u"bolle@cliente.test"_s},
        {"carrier contacts blank", u"bolle@cliente.test"_s, kDdtMailVettore, u"   "_s,
         u"bolle@cliente.test;magazzino@cliente.test"_s},
        {"customer address list with empty parts and the carrier's address",
         u";bolle@cliente.test;; spedizioni@rapido.test"_s, kDdtMailVettore, u"spedizioni@rapido.test"_s,
         u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s},
        // The addresses kept under code 0 are nobody's.
        {"work order whose customer names no customer", u"bolle@cliente.test"_s, kDdtMailVettore,
         u"spedizioni@rapido.test"_s, u"spedizioni@rapido.test"_s, u"abc"_s},
        // The register keeps the name as typed, blank after it included.
        {"carrier stored with blanks after its name and in capitals", u"bolle@cliente.test"_s, kDdtMailVettore,
         u"spedizioni@rapido.test"_s, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s,
         u"1001"_s, u"RAPIDO TRASPORTI SRL  "_s},
        // The blank an importer leaves after the work order's customer code.
        {"work order's customer code with a blank after it", u"bolle@cliente.test"_s, kDdtMailVettore,
         u"spedizioni@rapido.test"_s, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s,
         u"1001 "_s},
        // The blank an importer leaves after the work-order code on the pieces.
        {"pieces' work-order code with a blank after it", u"bolle@cliente.test"_s, kDdtMailVettore,
         u"spedizioni@rapido.test"_s, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s,
         u"1001"_s, u"Rapido Trasporti Srl"_s, u"2600123 "_s},
    };
    esegui(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_MAIL2) VALUES (0, 'altri@nessuno.test')"_s);
    for (const Caso &c : casi) {
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ?"_s, {c.cliente});
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = ?"_s, {c.dispoDellePezze});
        esegui(u"UPDATE KQ12_CliNorm SET KQ12_MAIL2 = ? WHERE KQ12_CodCli_KQ01 = 1001"_s, {c.mail2});
        esegui(u"UPDATE KQ16_BROGLIACCIO SET KQ16_VETTORE1 = ?"_s, {c.vettore});
        esegui(u"UPDATE KQ20_VETTORI SET KQ20_CONTATTI2 = ?, KQ20_RAGSOC = ?"_s, {c.contatti, c.ragSoc});
        esegui(u"UPDATE KQ41_INDIRIZZIAGGIUNTIVI SET CORRIERE = ? WHERE CORRIERE <> 'Altro Vettore'"_s, {c.ragSoc});
        ddt::MailBolle m;
        m.apri();
        m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
        ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata) << c.nome;
        EXPECT_EQ(m.campi().txtTo, c.atteso) << c.nome;
        EXPECT_EQ(m.invioAbilitato(), !c.atteso.isEmpty()) << c.nome;
    }
}

// The importer's "2600123 " kept as a work order of its own, of another
// customer: the note of "2600123"'s pieces goes to "2600123"'s customer,
// whichever spelling the database reads first.
TEST_P(DdtMailTest, AWorkOrderKeptUnderBothSpellingsMailsItsOwnCustomer)
{
    // Written in either order: the one written first may be the one read first.
    for (const bool altraPrima : {true, false}) {
        SCOPED_TRACE(altraPrima);
        esegui(u"DELETE FROM KQ01_SCHEDE"_s);
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == altraPrima)
                scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600123 "_s}, {u"KQ01_STATO"_s, u"C"_s},
                                          {u"KQ01_CLIENTE"_s, u"2002"_s}});
            else
                scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600123"_s}, {u"KQ01_STATO"_s, u"C"_s},
                                          {u"KQ01_CLIENTE"_s, u"1001"_s}});
        }
        const ddt::DatiMailBolla d = ddt::caricaDatiMailBolla(u"7"_s, u"2024"_s, conn());
        EXPECT_EQ(d.cliente.trimmed(), u"1001"_s);
    }
}

// A piece whose work order is gone, its code first among the note's: the
// mail still goes to the customer the note's work orders name.
TEST_P(DdtMailTest, APieceWithoutWorkOrderLeavesTheCustomer)
{
    esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04) "
           "SELECT '1000001', 9, 599, KQ04_NUM_PACKL_KQ02 FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '12'"_s);
    const ddt::DatiMailBolla d = ddt::caricaDatiMailBolla(u"7"_s, u"2024"_s, conn());
    EXPECT_EQ(d.cliente.trimmed(), u"1001"_s);
    EXPECT_EQ(d.mailCliente, u"bolle@cliente.test"_s);
}

// A note numbered by hand may be kept with a blank after its number, on its
// head or on its lists: the page names it by its value, and the mail takes
// the lists and the carrier that note holds.
TEST_P(DdtMailTest, ANoteKeptWithABlankAfterItsNumberIsMailedWhole)
{
    const struct {
        const char *caso;
        QString testa, lista12, lista13;
    } casi[] = {
        {"head and lists with the blank", u"7 "_s, u"7 "_s, u"7 "_s},
        {"one list with the blank", u"7"_s, u"7"_s, u"7 "_s},
        {"the head alone with the blank", u"7 "_s, u"7"_s, u"7"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        esegui(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ?"_s, {c.testa});
        esegui(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUMERO = '12'"_s, {c.lista12});
        esegui(u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUMERO = '13'"_s, {c.lista13});
        ddt::MailBolle m;
        m.apri();
        m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
        ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata);
        EXPECT_EQ(m.campi().txtAttach, allegatiAttesi());
        EXPECT_EQ(m.campi().txtTo, u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s);
    }
}

// A recipient whose read fails stops the mail as a note without lists
// does: sent without that address, it would pass for complete.
TEST_P(DdtMailTest, RecipientsThatCannotBeReadStopTheMail)
{
    for (const char *tabella : {"KQ16_BROGLIACCIO", "KQ20_VETTORI", "KQ41_INDIRIZZIAGGIUNTIVI", "KQ12_CliNorm"}) {
        SCOPED_TRACE(tabella);
        m_prompt.shown.clear();
        const QString t = QString::fromLatin1(tabella);
        esegui(u"ALTER TABLE %1 RENAME TO ALTRA_TABELLA"_s.arg(t));
        ddt::MailBolle m;
        m.apri();
        m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
        EXPECT_NE(m.attiva(), ddt::MailBolle::Attivazione::Caricata);
        esegui(u"ALTER TABLE ALTRA_TABELLA RENAME TO %1"_s.arg(t));
        EXPECT_EQ(m_prompt.messages(), QStringList{u"Si è verificato un errore. Impossibile inviare la mail."_s});
    }
}

// A zerirad.ini that stands but cannot be read (here a folder) names no
// folder of the lists' PDFs: the mail would go without them, as complete.
TEST_P(DdtMailTest, ASettingsFileThatCannotBeReadStopsTheMail)
{
    ASSERT_TRUE(QFile::remove(file(u"zerirad.ini"_s)));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    ddt::MailBolle m;
    m.apri();
    m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
    EXPECT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Chiudi);
    EXPECT_EQ(m.campi().txtAttach, pdfNota());
    EXPECT_EQ(m_prompt.messages(),
              QStringList{u"Impossibile leggere zerirad.ini ([Portale] PKL): i PDF dei packing list non possono "
                          "essere allegati. Impossibile inviare la mail."_s});
}

TEST_P(DdtMailTest, NoteWithoutListsOrNumberClosesTheForm)
{
    // A number of blanks: closed at once, nothing said.
    ddt::MailBolle vuota;
    vuota.apri();
    vuota.impostaNota(pdfNota(), u"   "_s, u"2024"_s);
    EXPECT_EQ(vuota.attiva(), ddt::MailBolle::Attivazione::Chiudi);
    EXPECT_TRUE(m_prompt.messages().isEmpty());

    // A note no packing list carries: the banner is up while the note is
    // read, so it stands behind the message.
    auto f = std::make_unique<FrmMailBolle>();
    f->imposta(pdfNota(), u"9"_s, u"2024"_s);
    QList<bool> bannerSotto;
    m_prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        bannerSotto << f->lblATTENDERE->isVisibleTo(f.get());
    };
    EXPECT_FALSE(f->Form_Activate());
    m_prompt.whileShown = {};
    EXPECT_EQ(m_prompt.lastMessage(), u"Si è verificato un errore. Impossibile inviare la mail."_s);
    EXPECT_EQ(bannerSotto, QList<bool>{true});
    // A number of blanks closes the form before the banner shows.
    auto senza = std::make_unique<FrmMailBolle>();
    senza->imposta(pdfNota(), u"  "_s, u"2024"_s);
    EXPECT_FALSE(senza->Form_Activate());
    EXPECT_FALSE(senza->lblATTENDERE->isVisibleTo(senza.get()));

    // Without packing-list files only the note's PDF is attached; a
    // customer with no name in the accounting package has an empty one.
    for (const QString &n : QDir(file(u"portale"_s)).entryList(QDir::Files))
        QFile::remove(file(u"portale/"_s + n));
    esegui(u"DELETE FROM CG44_CLIFOR"_s);
    ddt::MailBolle m;
    m.apri();
    m.impostaNota(pdfNota(), u"7"_s, u"2024"_s);
    ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata);
    EXPECT_EQ(m.campi().txtAttach, pdfNota());
    EXPECT_EQ(m.campi().txtToName, QString());
    EXPECT_TRUE(m.invioAbilitato());
}

TEST_P(DdtMailTest, CustomerLabelFollowsCodeAndNoAna)
{
    ddt::MailBolle m;
    m.apri();
    m.impostaCliente(u"  "_s);
    EXPECT_EQ(m.etichettaCliente(), u"cliente non trovato"_s);
    EXPECT_EQ(m.campi().txtToName, QString());
    m.impostaCliente(u"1001"_s);
    EXPECT_EQ(m.campi().txtToName, u"Confezioni Rossi Spa"_s);
    ProfileFile::write(m_folder->file(u"TarnoZT.ini"_s), u"Varie"_s, u"NoAna"_s, u"s"_s);
    m.campi().txtToName = u"scritto a mano"_s;
    m.impostaCliente(u"1001"_s);
    EXPECT_FALSE(m.etichettaClienteVisibile());
    EXPECT_EQ(m.campi().txtToName, u"scritto a mano"_s);
}

TEST_P(DdtMailTest, TheMailArrivesWithItsRecipientsBccAttachmentsAndTheFormsOptions)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    avviaPeer(peer);
    ml(u"Pwd"_s, u"vecchia"_s); // a password still kept in clear
    auto f = apriModulo(peer.hostSmtp());
    EXPECT_TRUE(f->lblATTENDERE->isVisibleTo(f.get()));
    EXPECT_EQ(f->txtCampo[1]->text(), u"1001"_s);
    EXPECT_EQ(f->lbldescliWiz->text(), u"Confezioni Rossi Spa"_s);
    EXPECT_EQ(f->ctl->txtPassword->text(), u"vecchia"_s);
    ASSERT_TRUE(f->cmdSendListDif->isEnabled());

    // The options of the form, set on its controls.
    f->ctl->txtCc->setText(u"ufficio@cliente.test"_s);
    f->ctl->txtCcName->setText(u"Ufficio acquisti"_s);
    f->ctl->ckReceipt->setChecked(true);
    f->ctl->cboPriority->setCurrentIndex(1); // "High"
    invia(*f);
    EXPECT_EQ(m_prompt.lastMessage(), u"Spedizione eseguita correttamente!"_s);
    ASSERT_EQ(peer.ricevuti(), 1);
    const QJsonObject r = peer.messaggio(1);

    QStringList busta;
    for (const QJsonValue &v : r[u"rcpt_tos"].toArray())
        busta << v.toString();
    EXPECT_EQ(busta, (QStringList{u"bolle@cliente.test"_s, u"spedizioni@rapido.test"_s, u"magazzino@cliente.test"_s,
                                  u"ufficio@cliente.test"_s, u"archivio@tintoria.test"_s}));
    EXPECT_EQ(r[u"mail_from"].toString(), u"spedizioni@tintoria.test"_s);
    const QJsonObject h = r[u"headers"].toObject();
    EXPECT_EQ(h[u"to"].toString(), u"Confezioni Rossi Spa <bolle@cliente.test>, spedizioni@rapido.test, "
                                   "magazzino@cliente.test"_s);
    EXPECT_EQ(h[u"cc"].toString(), u"Ufficio acquisti <ufficio@cliente.test>"_s);
    EXPECT_FALSE(h.contains(u"bcc"_s));
    EXPECT_EQ(h[u"from"].toString(), u"Ufficio Spedizioni <spedizioni@tintoria.test>"_s);
    EXPECT_EQ(h[u"x-priority"].toString(), u"1 (Highest)"_s);
    EXPECT_EQ(h[u"disposition-notification-to"].toString(), u"<spedizioni@tintoria.test>"_s);
    EXPECT_EQ(r[u"subject"].toString(), u"Trasmissione documenti Controllo Qualità - DDT 7"_s);
    EXPECT_EQ(r[u"body_type"].toString(), u"text/plain"_s);
    EXPECT_EQ(r[u"body"].toString(), ddt::testoMailBolle() + u"-- \r\nTintoria Qualità\r\n"_s);

    QStringList nomi;
    QList<QByteArray> dati;
    for (const QJsonValue &a : r[u"attachments"].toArray()) {
        nomi << a[u"filename"].toString();
        dati << base64(a[u"data"]);
    }
    EXPECT_EQ(nomi, (QStringList{u"2024-000007.pdf"_s, u"2024-000012.pdf"_s, u"2024-000012B.pdf"_s,
                                 u"2023-000013.pdf"_s}));
    EXPECT_EQ(dati.value(0), QByteArray("%PDF-nota 7"));
    EXPECT_EQ(dati.value(3), QByteArray("%PDF-2023-000013.pdf"));

    // The password now stored encrypted, readable as before; the Bcc kept.
    const QString pwd = ProfileFile::read(file(u"tarno.ml"_s), u"Ml"_s, u"Pwd"_s);
    EXPECT_TRUE(mail::protetto(pwd)) << pwd.toStdString();
    EXPECT_EQ(mail::svela(pwd), u"vecchia"_s);
    EXPECT_EQ(ProfileFile::read(file(u"tarno.ml"_s), u"Ml"_s, u"ccn"_s), u"archivio@tintoria.test"_s);
    // Sent again unchanged: the stored password is not rewritten.
    invia(*f);
    EXPECT_EQ(peer.ricevuti(), 2);
    EXPECT_EQ(ProfileFile::read(file(u"tarno.ml"_s), u"Ml"_s, u"Pwd"_s), pwd);
    EXPECT_EQ(peer.messaggio(2)[u"headers"].toObject()[u"x-priority"].toString(), u"1 (Highest)"_s);
}

TEST_P(DdtMailTest, HtmlAndUUEncodeReachTheMessage)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    avviaPeer(peer);
    auto f = apriModulo(peer.hostSmtp());
    f->ctl->ckHtml->setChecked(true);
    invia(*f);
    ASSERT_EQ(peer.ricevuti(), 1);
    EXPECT_EQ(peer.messaggio(1)[u"body_type"].toString(), u"text/html"_s);

    f->ctl->optEncodeType[1]->setChecked(true); // "UUEncode"
    invia(*f);
    ASSERT_EQ(peer.ricevuti(), 2);
    const QJsonObject r = peer.messaggio(2);
    EXPECT_EQ(r[u"attachments"].toArray().size(), 0);
    QStringList nomi;
    for (const QJsonValue &a : r[u"uu"].toArray())
        nomi << a[u"name"].toString();
    EXPECT_EQ(nomi, (QStringList{u"2024-000007.pdf"_s, u"2024-000012.pdf"_s, u"2024-000012B.pdf"_s,
                                 u"2023-000013.pdf"_s}));
}

TEST_P(DdtMailTest, FailuresSayWhyAndLeaveTheFormFilledForAnotherTry)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    avviaPeer(peer, {.utente = u"spedizioni@tintoria.test"_s, .password = u"giusta"_s,
                     .rifiuta = {u"spedizioni@rapido.test"_s}});
    auto f = apriModulo(peer.hostSmtp());
    const QString to = f->ctl->txtTo->text();
    const QString allegati = f->ctl->txtAttach->text();
    ASSERT_EQ(allegati, allegatiAttesi());
    auto stessiCampi = [&](const char *caso) {
        EXPECT_EQ(f->ctl->txtTo->text(), to) << caso;
        EXPECT_EQ(f->ctl->txtAttach->text(), allegati) << caso;
        EXPECT_TRUE(f->cmdSendListDif->isEnabled()) << caso;
    };

    // A list's PDF gone since the loading: nothing is sent.
    ASSERT_TRUE(QFile::remove(file(u"portale/2024-000012B.pdf"_s)));
    invia(*f);
    EXPECT_EQ(m_prompt.lastMessage(), u"allegato non trovato: "_s + file(u"portale/2024-000012B.pdf"_s));
    EXPECT_EQ(peer.ricevuti(), 0);
    stessiCampi("missing attachment");
    m_folder->write(u"portale/2024-000012B.pdf"_s, "%PDF-B");

    // A password for a server that offers no TLS: not sent until the
    // settings say the server is local (as this test's server is).
    f->ctl->ckLogin->setChecked(true);
    f->ctl->txtPassword->setText(u"giusta"_s);
    invia(*f);
    EXPECT_TRUE(m_prompt.lastMessage().contains(u"non offre una connessione sicura"_s))
        << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(peer.ricevuti(), 0);
    stessiCampi("no TLS");
    ml(u"ServerLocale"_s, u"1"_s);

    // A wrong password.
    f->ctl->txtPassword->setText(u"sbagliata"_s);
    invia(*f);
    EXPECT_TRUE(m_prompt.lastMessage().startsWith(u"Errore di spedizione: \r\n"_s));
    EXPECT_TRUE(m_prompt.lastMessage().contains(u"535"_s)) << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(peer.ricevuti(), 0);
    stessiCampi("refused login");

    // The carrier's address refused by the server.
    f->ctl->txtPassword->setText(u"giusta"_s);
    invia(*f);
    EXPECT_TRUE(m_prompt.lastMessage().contains(u"550"_s)) << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(peer.ricevuti(), 0);
    stessiCampi("refused recipient");

    // More recipients than a mail may carry (To, Cc and Bcc together).
    QStringList molti;
    for (int i = 0; i < 100; ++i)
        molti << u"cliente%1@cliente.test"_s.arg(i);
    f->ctl->txtTo->setText(to + u';' + molti.join(u';'));
    invia(*f);
    EXPECT_TRUE(m_prompt.lastMessage().contains(u"Troppi destinatari: 104 (al massimo 100)"_s))
        << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(peer.ricevuti(), 0);
    f->ctl->txtTo->setText(to);

    // The server down.
    f->ctl->txtServer->setText(u"127.0.0.1:%1"_s.arg(portaSmtpChiusa()));
    invia(*f);
    EXPECT_TRUE(m_prompt.lastMessage().startsWith(u"Errore di spedizione: \r\nImpossibile connettersi al server 127.0.0.1:"_s))
        << m_prompt.lastMessage().toStdString();
    stessiCampi("server down");

    // Corrected by the user: the same form sends, the status list holds this
    // send's lines only.
    f->ctl->txtServer->setText(peer.hostSmtp());
    f->ctl->txtTo->setText(u"bolle@cliente.test;magazzino@cliente.test"_s);
    invia(*f);
    EXPECT_EQ(m_prompt.lastMessage(), u"Spedizione eseguita correttamente!"_s);
    ASSERT_EQ(peer.ricevuti(), 1);
    EXPECT_EQ(peer.messaggio(1)[u"login"].toString(), u"spedizioni@tintoria.test"_s);
    EXPECT_EQ(peer.messaggio(1)[u"attachments"].toArray().size(), 4);
    QStringList stato;
    for (int i = 0; i < f->ctl->lstStatus->count(); ++i)
        stato << f->ctl->lstStatus->item(i)->text();
    EXPECT_FALSE(stato.join(u'\n').contains(u"550"_s));
    EXPECT_FALSE(stato.join(u'\n').contains(u"giusta"_s));
}

TEST_P(DdtMailTest, ShownFormLoadsOnceAndKeepsWhatTheUserTyped)
{
    ml(u"Server"_s, u"127.0.0.1:2525"_s);
    FrmMailBolle f;
    f.imposta(pdfNota(), u"7"_s, u"2024"_s);
    f.show();
    QTRY_VERIFY(f.lblATTENDERE->isVisible());
    EXPECT_EQ(f.ctl->txtTo->text(), u"bolle@cliente.test;spedizioni@rapido.test;magazzino@cliente.test"_s);
    EXPECT_EQ(f.ctl->txtAttach->text(), allegatiAttesi());

    // Back from another window: the user's changes stand, the signature is
    // not added again.
    f.ctl->txtTo->setText(u"solo@cliente.test"_s);
    const QString testo = f.ctl->txtMsg->toPlainText();
    f.hide();
    f.show();
    QTest::qWait(50);
    EXPECT_EQ(f.ctl->txtTo->text(), u"solo@cliente.test"_s);
    EXPECT_EQ(f.ctl->txtMsg->toPlainText(), testo);
    EXPECT_EQ(f.ctl->txtAttach->text(), allegatiAttesi());
    f.close();

    // A note no list carries: the message, and the form closes by itself.
    FrmMailBolle g;
    g.imposta(pdfNota(), u"9"_s, u"2024"_s);
    g.show();
    QTRY_VERIFY(!g.isVisible());
    EXPECT_EQ(m_prompt.lastMessage(), u"Si è verificato un errore. Impossibile inviare la mail."_s);

    // The same through the opener of the delivery-note form: the modal
    // form returns by itself.
    m_prompt.shown.clear();
    mostraMailBolle(nullptr, pdfNota(), u"9"_s, u"2024"_s);
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Si è verificato un errore. Impossibile inviare la mail."_s});

    // And by name, as the delivery-note form opens it after a print: the
    // note's number and year reach the form.
    m_prompt.shown.clear();
    EXPECT_TRUE(bolle::apriMailBolla(pdfNota(), u"9"_s, u"2024"_s));
    EXPECT_EQ(m_prompt.messages(), QStringList{u"Si è verificato un errore. Impossibile inviare la mail."_s});
}

TEST_P(DdtMailTest, SendButtonFollowsTheRecipientsAndTheSendUnderWay)
{
    auto f = apriModulo(u"127.0.0.1:%1"_s.arg(portaSmtpChiusa()));
    EXPECT_EQ(f->windowTitle(), u"Verifica disposizioni chiuse"_s);
    EXPECT_EQ(f->ctl->cmdBrowse->text(), u"Altri allegati"_s);
    EXPECT_TRUE(f->cmdSendListDif->isEnabled());
    f->ctl->txtTo->setText(u"   "_s);
    EXPECT_FALSE(f->cmdSendListDif->isEnabled());
    f->ctl->txtTo->setText(u"bolle@cliente.test"_s);
    EXPECT_TRUE(f->cmdSendListDif->isEnabled());

    // While the send goes the window works and the button waits.
    QSignalSpy fine(f->ctl, &mail::ControlliMail::spedizioneTerminata);
    f->cmdSendListDif->click();
    EXPECT_TRUE(f->ctl->invioInCorso());
    EXPECT_FALSE(f->cmdSendListDif->isEnabled());
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_TRUE(f->cmdSendListDif->isEnabled());
    EXPECT_EQ(f->ctl->lblProgress->text(), QString());

    // "Altri allegati" adds a file behind the list.
    m_prompt.chooseFile(file(u"firma.txt"_s));
    f->ctl->cmdBrowse->click();
    EXPECT_EQ(f->ctl->txtAttach->text(), allegatiAttesi() + u';' + file(u"firma.txt"_s));
}

TZ_INSTANTIATE_DB_TEST(DdtMailTest);

} // namespace
} // namespace tz::test
