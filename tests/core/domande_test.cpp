// The question dialogs and the operator choice.
#include "core/coreschema.h"
#include "core/dialoghicomuni.h"
#include "core/dialoghiscriptati.h"
#include "core/domande.h"
#include "core/frmscoper.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/sqlzt.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

// The buttons showing, as "caption@left" in pixels.
QStringList visibili(const FrmDomanda &f)
{
    QStringList out;
    for (QPushButton *b : f.risp1)
        if (b->isVisible())
            out << b->text() + u'@' + QString::number(b->x());
    return out;
}

// "caption@left" in twips as visibili() shows it.
QStringList inPixel(const QStringList &twips)
{
    QStringList out;
    for (const QString &t : twips)
        out << t.section(u'@', 0, 0) + u'@' + QString::number(tw(t.section(u'@', 1).toInt()));
    return out;
}

TEST(Domande, LayoutFollowsTheCaptions)
{
    struct Case {
        TipoDomanda tipo;
        QStringList risposte;
        QStringList visibili;
    } cases[] = {
        {TipoDomanda::Domanda3, {"Ok", "", ""}, {"Ok@3500"}},
        {TipoDomanda::Domanda3, {"SI", "", "NO"}, {"SI@3500"}}, // the second caption decides
        {TipoDomanda::Domanda3NO, {" SI ", "NO", "   "}, {"SI@2000", "NO@5000"}},
        {TipoDomanda::Domanda3, {"SI", "NO", "SCARTO"}, {"SI@1000", "NO@3500", "SCARTO@6000"}},
        {TipoDomanda::Domanda5, {"SI", "NO", "SCARTO", "SOSPENDI", ""},
         {"SI@900", "NO@2700", "SCARTO@4500", "SOSPENDI@6300"}},
        {TipoDomanda::Domanda5, {"1", "2", "3", "4", "5"}, {"1@120", "2@1920", "3@3720", "4@5520", "5@7260"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.risposte.join(u'|').toStdString());
        FrmDomanda f(c.tipo);
        f.imposta(QStringLiteral("  La scheda richiesta non esiste o risulta chiusa. "), c.risposte);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("TarnoZT"));
        EXPECT_EQ(f.ldomanda->text(), QStringLiteral("La scheda richiesta non esiste o risulta chiusa."));
        EXPECT_EQ(visibili(f), inPixel(c.visibili));
    }
}

TEST(Domande, ClicksEnterAndTheCloseBox)
{
    // Domanda15 with three answers: twelve blank buttons, the seventh answers 6.
    {
        FrmDomanda15 f;
        f.imposta(QStringLiteral("Seleziona il prezzo da applicare"), {"1,10", "1,20", "1,30"});
        f.show();
        EXPECT_EQ(visibili(f).size(), 15);
        RispostaDomanda = -1;
        QTest::mouseClick(f.risp1[6], Qt::LeftButton);
        EXPECT_EQ(RispostaDomanda, 6);
        EXPECT_FALSE(f.isVisible());
    }
    // Enter at once: the first answer, or the second on the NO form.
    for (auto [tipo, atteso] : {std::pair{TipoDomanda::Domanda3, 0}, std::pair{TipoDomanda::Domanda3NO, 1}}) {
        FrmDomanda f(tipo);
        f.imposta(QStringLiteral("Sei sicuro di voler chiudere la disposizione corrente?"), {"SI", "NO", ""});
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        RispostaDomanda = -1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(RispostaDomanda, atteso);
    }
    // The wrapper itself: the close box after an earlier answer gives -1.
    RispostaDomanda = 0;
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(Domanda3(QStringLiteral("?"), QStringLiteral("SI"), QStringLiteral("NO"), QString()), -1);
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<FrmDomanda *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), QStringLiteral("FrmDomanda5"));
        f->risp1[3]->click();
    });
    EXPECT_EQ(Domanda5(QStringLiteral("Confermi la fine della pezza?"), QStringLiteral("SI"), QStringLiteral("NO"),
                       QStringLiteral("SCARTO"), QStringLiteral("SOSPENDI"), QString()),
              3);
}

TEST(Domande, ScriptedAnswersAndTrimmedRequests)
{
    ScriptedDialogs d;
    d.rispondi(2);
    EXPECT_EQ(Domanda3NO(QStringLiteral(" Domanda "), QStringLiteral(" SI "), QStringLiteral("NO"),
                         QStringLiteral(" ")),
              2);
    EXPECT_EQ(RispostaDomanda, 2);
    EXPECT_EQ(Domanda15(QStringLiteral("Prezzo"), {QStringLiteral("1")}), -1);
    ASSERT_EQ(d.domande.size(), 2);
    EXPECT_EQ(d.domande[0].tipo, TipoDomanda::Domanda3NO);
    EXPECT_EQ(d.domande[0].domanda, QStringLiteral("Domanda"));
    EXPECT_EQ(d.domande[0].risposte, (QStringList{QStringLiteral("SI"), QStringLiteral("NO"), QString()}));
    EXPECT_EQ(d.domande[1].risposte.size(), 15);
}

TEST(ScegliOperatore, TheSettingChoosesTheDialogAndACancelEndsTheProgram)
{
    test::ScratchFolder folder;
    ScriptedDialogs d;
    struct Case {
        QByteArray ini;
        bool grande;
    } cases[] = {
        {"", false},
        {"[Zerirad]\r\nQvd=o\r\n", false},
        {"[Zerirad]\r\nQvd=O\r\n", true},
    };
    for (const Case &c : cases) {
        folder.write(QStringLiteral("zerirad.ini"), c.ini);
        d.accedi(QStringLiteral("MARIO"));
        EXPECT_EQ(ScegliOperatore(), std::optional<QString>(QStringLiteral("MARIO")));
        EXPECT_EQ(d.loginGrandi.last(), c.grande);
    }
    EXPECT_EQ(OperatoreScelto, QStringLiteral("MARIO"));
    EXPECT_EQ(ScegliOperatore(), std::nullopt); // nothing queued: cancelled
    EXPECT_EQ(d.fineProgramma, 1);
    EXPECT_TRUE(programmaInChiusura());
}

class LoginTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        createSchema();
        globals().StringaConnessione = conn();
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02) VALUES ('ANNA')")));
        ASSERT_TRUE(SalvaPasswordOperatore(conn(), QStringLiteral("ANNA"), QStringLiteral("Segreta1")));
    }
};

TEST_P(LoginTest, OnlyTheRightPasswordLogsIn)
{
    ScriptedPromptService prompts;
    OperatoreScelto.clear();
    FrmScOper f;
    f.show();
    QTest::keyClicks(f.txtUtente, QStringLiteral("NESSUNO"));
    QTest::keyClick(f.txtUtente, Qt::Key_Return);
    QTest::keyClicks(f.txtPassword, QStringLiteral("x"));
    QTest::keyClick(f.txtPassword, Qt::Key_Return);
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Nome utente errato"));
    EXPECT_TRUE(f.txtUtente->text().isEmpty());
    EXPECT_TRUE(f.txtPassword->text().isEmpty());

    QTest::keyClicks(f.txtUtente, QStringLiteral("ANNA"));
    QTest::keyClicks(f.txtPassword, QStringLiteral("segreta1"));
    f.cmdConferma->click();
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Password errata"));
    EXPECT_EQ(f.txtUtente->text(), QStringLiteral("ANNA"));
    EXPECT_TRUE(f.txtPassword->text().isEmpty());
    EXPECT_TRUE(f.isVisible());

    QTest::keyClicks(f.txtPassword, QStringLiteral("Segreta1"));
    QTest::keyClick(f.txtPassword, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(OperatoreScelto, QStringLiteral("ANNA"));
    EXPECT_EQ(prompts.messages().size(), 2);
}

TEST_P(LoginTest, AnnullaEndsTheProgramThroughScegliOperatore)
{
    int fine = 0;
    impostaFineProgramma([&] { ++fine; });
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<FrmScOper *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->cmdAnnulla->click();
    });
    EXPECT_EQ(ScegliOperatore(), std::nullopt);
    EXPECT_EQ(fine, 1);
    impostaFineProgramma({});
}

TZ_INSTANTIATE_DB_TEST(LoginTest);

} // namespace
} // namespace tz
