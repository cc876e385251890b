// The demo folder's mail settings: a local SMTP server, a signature, and
// nothing overwritten that the user changed.
#include "core/demo.h"
#include "platform/mail/clientemail.h"
#include "platform/profilefile.h"
#include "quality/qualityarea.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {

TEST(DemoMail, TheDemoMailsToALocalServerWithASignature)
{
    registerQualityArea();
    test::ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    mail::ClienteMail cl;
    cl.CaricaImpostazioniMail();
    cl.AggiungiFirma();
    EXPECT_EQ(cl.campi.txtServer, QStringLiteral("127.0.0.1:2525"));
    EXPECT_EQ(cl.campi.txtFrom, QStringLiteral("qualita@tintoria-demo.test"));
    EXPECT_EQ(cl.campi.txtFromName, QStringLiteral("Tintoria Demo - Ufficio Qualità"));
    EXPECT_EQ(cl.campi.txtMsg, QStringLiteral("--\r\nTintoria Demo - Ufficio Qualità\r\n"));

    // Made again on the same folder: what the user changed stays.
    ProfileFile::write(folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Server"),
                       QStringLiteral("smtp.tintoria.test"));
    folder.write(QStringLiteral("firma.txt"), "Mia firma\r\n");
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    EXPECT_EQ(ProfileFile::read(folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Server")),
              QStringLiteral("smtp.tintoria.test"));
    EXPECT_EQ(folder.read(QStringLiteral("firma.txt")), QByteArray("Mia firma\r\n"));
}

} // namespace
