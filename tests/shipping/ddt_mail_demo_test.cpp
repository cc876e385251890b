// The demo's issued note can be mailed: its carrier's contact and the extra
// address of the demo customer are the recipients, the note's portal PDF
// goes first, and the message reaches a local SMTP server.
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/mail/mailbolle.h"
#include "shipping/shippingarea.h"
#include "support/smtppeer.h"
#include "support/testdb.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DemoMailBolle, TheDemosIssuedNoteIsMailedToItsCarrierAndExtraAddress)
{
    TZ_RICHIEDI_SMTP_PEER();
    registerShippingArea();
    ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString anno = QString::number(QDate::currentDate().year());
    // The note's portal PDF, as its print writes it.
    const QString pdf = LeggiIni(pathZeriradIni(), u"Portale"_s, u"DDT"_s) + anno + u"-000001.pdf"_s;
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pdf.toStdString();
    f.write("%PDF-demo");
    f.close();

    ScriptedPromptService prompt;
    ddt::MailBolle m;
    m.apri();
    m.impostaNota(pdf, u"1"_s, anno);
    ASSERT_EQ(m.attiva(), ddt::MailBolle::Attivazione::Caricata) << prompt.lastMessage().toStdString();
    EXPECT_EQ(m.campi().txtTo, u"spedizioni@trasportibianchi.example;magazzino@drapperiatoscana.example"_s);
    EXPECT_EQ(m.campi().txtAttach.section(u';', 0, 0), pdf);
    EXPECT_EQ(m.campi().txtToName, u"Drapperia Toscana S.p.A."_s);
    EXPECT_EQ(m.campi().txtServer, u"127.0.0.1:2525"_s);

    SmtpPeer peer;
    ASSERT_TRUE(peer.avvia({}, &error)) << error.toStdString();
    m.campi().txtServer = peer.hostSmtp();
    QSignalSpy fine(&m, &ddt::MailBolle::spedizioneTerminata);
    ASSERT_TRUE(m.cmdSendListDif_Click());
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_TRUE(fine[0][0].toBool());
    ASSERT_EQ(peer.ricevuti(), 1);
    const QJsonArray busta = peer.messaggio(1)[u"rcpt_tos"].toArray();
    ASSERT_EQ(busta.size(), 2);
    EXPECT_EQ(busta[0].toString(), u"spedizioni@trasportibianchi.example"_s);
    EXPECT_EQ(peer.messaggio(1)[u"attachments"].toArray()[0].toObject()[u"filename"].toString(),
              u"DDT"_s + anno + u"-000001.pdf"_s);
}

} // namespace
} // namespace tz::test
