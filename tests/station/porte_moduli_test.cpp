// Every door of every form the registry makes (the station suite links
// every area): a door is enabled exactly when a target of it is registered,
// and a closed door says "Non ancora disponibile". A door is a button or
// menu entry made through core/porte.h, which records its targets.
#include "app/areas.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/porte.h"
#include "platform/ui/prompt.h"
#include "station/frmcapture.h"
#include "support/testdb.h"
#include "workorders/ciclo/frmchkchiuse.h"
#include "workorders/ciclo/frmdataeva.h"

#include "terminals/rfid/frmrfidreader.h"

#include <QAction>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class PorteModuli : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_prima = FormRegistry::instance().copia();
        useDatabase(&registerAreas);
        // The areas register once per process: a later run (the other
        // engine) gets them back from the first run's copy.
        static std::optional<FormRegistry::Copia> tutte;
        if (!tutte)
            tutte = FormRegistry::instance().copia();
        else
            FormRegistry::instance().ripristina(*tutte);
        globals().UtenteWindows = u"tester"_s;
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        // The suites after this one find the registry as they left it.
        FormRegistry::instance().ripristina(m_prima);
        dialoghi.reset();
        DbTest::TearDown();
    }
    FormRegistry::Copia m_prima;
    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

// The door's own switch: a door inside a frame that is off for another
// reason (a mode of the form) is judged by its own.
bool aperta(const QObject *porta)
{
    // A widget's own switch, not the one it inherits from a disabled frame.
    if (auto *w = qobject_cast<const QWidget *>(porta))
        return !w->testAttribute(Qt::WA_ForceDisabled);
    // A hidden action reads as disabled whatever its own switch: it is
    // read shown for a moment.
    if (auto *a = qobject_cast<const QAction *>(porta)) {
        if (a->isVisible())
            return a->isEnabled();
        auto *v = const_cast<QAction *>(a);
        v->setVisible(true);
        const bool on = v->isEnabled();
        v->setVisible(false);
        return on;
    }
    return false;
}

QString suggerimento(const QObject *porta)
{
    if (auto *w = qobject_cast<const QWidget *>(porta))
        return w->toolTip();
    if (auto *a = qobject_cast<const QAction *>(porta))
        return a->toolTip();
    return {};
}

TEST_P(PorteModuli, EveryDoorIsOpenExactlyWhenItLeadsSomewhere)
{
    FormRegistry &reg = FormRegistry::instance();
    QStringList sbagliate, mancanti;
    // The station's operator logs in.
    dialoghi->accedi(u"MARIO"_s);
    int porte = 0;
    for (const QString &registrato : reg.formNames()) {
        const QString nome = registrato.toLower();
        std::unique_ptr<QWidget> form(reg.create(nome));
        // A form that opens only on a choice made before it shows is made
        // as its factory makes it, without the choice.
        if (!form && nome == u"frmchkchiuse")
            form = std::make_unique<FrmChkChiuse>();
        // The state dates' dialog opens only on a work order's number.
        if (!form && nome == u"frmdataeva")
            form = std::make_unique<frmdataeva>(u"evasa"_s, SchedaDataEva{u"2600001"_s, false});
        // The capture form without a camera to open.
        if (!form && nome == u"frmcapture")
            form = std::make_unique<FrmCapture>();
        // The RFID reader's form opens only where the reader program is.
        if (!form && nome == u"frmrfidreader")
            form = std::make_unique<terminals::rfid::frmRFIDreader>();
        if (!form) {
            mancanti << nome;
            continue;
        }
        // Some doors are set when the form is shown; the site exchange's
        // form starts its run when shown, and has no door.
        if (nome != u"frmsowre") {
            form->show();
            QCoreApplication::processEvents();
        }
        QList<QObject *> oggetti = form->findChildren<QObject *>();
        oggetti.prepend(form.get());
        for (const QObject *o : std::as_const(oggetti)) {
            const QStringList bersagli = bersagliPorta(o);
            if (bersagli.isEmpty())
                continue;
            ++porte;
            for (const QString &b : bersagli)
                if (!QRegularExpression(u"^(form|job|queryjob|layout):[^:]+$"_s).match(b).hasMatch())
                    sbagliate << nome + u'/' + o->objectName() + u": target "_s + b;
            const bool raggiungibile = portaRaggiungibile(o);
            const QString porta = nome + u'/' + o->objectName() + u" -> "_s + bersagli.join(u'|');
            if (aperta(o) != raggiungibile
                || (!aperta(o) && suggerimento(o) != QString::fromUtf16(NonDisponibile)))
                sbagliate << porta + (aperta(o) ? u" (aperta)"_s : u" (chiusa)"_s);
        }
        form.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(sbagliate, QStringList());
    EXPECT_EQ(mancanti, QStringList());
    // The walk met doors (closed ones only while forms are still to come).
    EXPECT_GT(porte, 0);
}

TEST(Porte, ADoorFollowsTheRegistry)
{
    FormRegistry &reg = FormRegistry::instance();
    const QString nome = u"frmPortaDiProva"_s;
    reg.unregister(nome);
    QWidget bottone;
    bottone.setToolTip(u"Apre la prova"_s);
    EXPECT_FALSE(impostaPorta(&bottone, nome));
    EXPECT_FALSE(bottone.isEnabled());
    EXPECT_EQ(bottone.toolTip(), u"Non ancora disponibile"_s);

    QAction voce(nullptr);
    reg.registerForm(nome, [](const QString &) { return nullptr; });
    // The first registered of several targets opens it.
    EXPECT_TRUE(impostaPorta(&voce, {bersaglio(TipoPorta::Job, u"jobDiProvaMancante"_s),
                                     bersaglio(TipoPorta::Form, nome)}));
    EXPECT_TRUE(voce.isEnabled());
    EXPECT_TRUE(portaRaggiungibile(&voce));
    reg.unregister(nome);
    EXPECT_FALSE(portaRaggiungibile(&voce));
}

TZ_INSTANTIATE_DB_TEST(PorteModuli);

} // namespace
} // namespace tz::test
