// Esc and the window's close button on the small settings forms: with the
// values as read they leave as the form's exit does; over a value typed and
// not stored they do nothing, and the value stays as typed.
#include "core/frmconfiggen.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "support/chiusura.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tz {
namespace {

// One settings form: made over a scratch program folder whose settings hold
// a value, and the box the user types into.
struct ModuloImpostazioni {
    const char *nome;
    std::function<std::unique_ptr<QDialog>(const test::ScratchFolder &)> crea;
    std::function<QLineEdit *(QDialog *)> casella;
};

QList<ModuloImpostazioni> moduli()
{
    return {
        {"FrmSemaforo",
         [](const test::ScratchFolder &cartella) -> std::unique_ptr<QDialog> {
             QDir(cartella.path()).mkdir(QStringLiteral("BI"));
             globals().CartellaBI = cartella.file(QStringLiteral("BI"));
             cartella.write(QStringLiteral("BI/ParamBI.ini"), "[7]\r\nRosso=\"10\"\r\nVerde=\"20\"\r\n");
             auto f = std::make_unique<FrmSemaforo>();
             f->lblindice->setText(QStringLiteral("7"));
             return f;
         },
         [](QDialog *d) { return static_cast<FrmSemaforo *>(d)->txtcampo[1]; }},
        {"frmConfigGEN",
         [](const test::ScratchFolder &cartella) -> std::unique_ptr<QDialog> {
             cartella.write(QStringLiteral("Zerirad.ini"), "[Fatturazione]\r\nSezioneIva=\"3\"\r\n");
             return std::make_unique<frmConfigGEN>();
         },
         [](QDialog *d) { return static_cast<frmConfigGEN *>(d)->txtSezioneIva(); }},
    };
}

TEST(UscitaImpostazioni, EscAndTheCloseButtonNeverDropATypedValue)
{
    ScriptedPromptService prompt;
    const struct Caso {
        const char *nome;
        std::function<void(QLineEdit *)> scrivi;
        bool resta;
    } casi[] = {
        {"value as read", [](QLineEdit *) {}, false},
        {"value typed", [](QLineEdit *e) { QTest::keyClicks(e, QStringLiteral("5")); }, true},
        {"value typed, then put back", [](QLineEdit *e) {
             const QString letto = e->text();
             QTest::keyClicks(e, QStringLiteral("5"));
             e->setText(letto);
         }, false},
    };
    for (const ModuloImpostazioni &m : moduli()) {
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(m.nome) + ": " + c.nome);
            test::ScratchFolder cartella;
            const std::unique_ptr<QDialog> d = m.crea(cartella);
            d->show();
            QLineEdit *casella = m.casella(d.get());
            ASSERT_FALSE(casella->text().isEmpty()); // the stored value is shown
            casella->setFocus();
            c.scrivi(casella);
            const QString scritto = casella->text();

            test::chiudiFinestra(d.get());
            EXPECT_EQ(d->isVisible(), c.resta);
            if (c.resta) {
                QTest::keyClick(casella, Qt::Key_Escape);
                QCoreApplication::processEvents();
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(casella->text(), scritto);
            } else {
                d->show();
                QTest::keyClick(casella, Qt::Key_Escape);
                EXPECT_FALSE(d->isVisible());
            }
        }
    }
    globals().CartellaBI.clear();
    EXPECT_EQ(prompt.messages(), QStringList());
}

} // namespace
} // namespace tz
