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
#include "support/testointero.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

// A button's caption as it is drawn: a single "&" marks the next letter as
// the button's key and is not drawn, "&&" draws one "&".
QString disegnato(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// The captions of the buttons showing, as drawn, in reading order (row by
// row, left to right).
QStringList visibili(const FrmDomanda &f)
{
    QList<QPushButton *> b;
    for (QPushButton *p : f.risp1)
        if (p->isVisible())
            b << p;
    std::stable_sort(b.begin(), b.end(), [](QPushButton *x, QPushButton *y) {
        return x->y() != y->y() ? x->y() < y->y() : x->x() < y->x();
    });
    QStringList out;
    for (QPushButton *p : b)
        out << disegnato(p->text());
    return out;
}

// The buttons' row, centred under the question: as much room left as right.
int scartoCentratura(const FrmDomanda &f)
{
    int sinistra = f.width(), destra = 0;
    for (QPushButton *b : f.risp1)
        if (b->isVisible() && b->y() == f.risp1[0]->y()) {
            sinistra = std::min(sinistra, b->mapTo(&f, QPoint()).x());
            destra = std::max(destra, b->mapTo(&f, QPoint(b->width(), 0)).x());
        }
    return std::abs(sinistra - (f.width() - destra));
}

TEST(Domande, LayoutFollowsTheCaptions)
{
    struct Case {
        TipoDomanda tipo;
        QStringList risposte;
        QStringList visibili;
    } cases[] = {
        {TipoDomanda::Domanda3, {"Ok", "", ""}, {"Ok"}},
        {TipoDomanda::Domanda3, {"SI", "", "NO"}, {"SI"}}, // the second caption decides
        {TipoDomanda::Domanda3NO, {" SI ", "NO", "   "}, {"SI", "NO"}},
        {TipoDomanda::Domanda3, {"SI", "NO", "SCARTO"}, {"SI", "NO", "SCARTO"}},
        {TipoDomanda::Domanda5, {"SI", "NO", "SCARTO", "SOSPENDI", ""}, {"SI", "NO", "SCARTO", "SOSPENDI"}},
        {TipoDomanda::Domanda5, {"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}},
        // A price's or a norm's description is the caller's text: its "&" is drawn.
        {TipoDomanda::Domanda3, {"Stiro & piega", "R&D", ""}, {"Stiro & piega", "R&D"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.risposte.join(u'|').toStdString());
        FrmDomanda f(c.tipo);
        f.imposta(QStringLiteral("  La scheda richiesta non esiste o risulta chiusa. "), c.risposte);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("TarnoZT"));
        EXPECT_EQ(f.ldomanda->text(), QStringLiteral("La scheda richiesta non esiste o risulta chiusa."));
        EXPECT_EQ(visibili(f), c.visibili);
        // A carriage return in the question breaks its line.
        f.imposta(QStringLiteral("Il cartellino non è stato stampato.\rVuoi avviare?\r\nComunque?"), c.risposte);
        EXPECT_EQ(f.ldomanda->text(), QStringLiteral("Il cartellino non è stato stampato.\nVuoi avviare?\nComunque?"));
        // Short captions: one row, buttons of the form's own width, centred.
        for (QPushButton *b : f.risp1)
            if (b->isVisible()) {
                EXPECT_EQ(b->y(), f.risp1[0]->y());
                EXPECT_EQ(b->width(), tw(1635));
            }
        EXPECT_LE(scartoCentratura(f), 4); // an odd pixel either side
    }
}

// Long answers: each button fits its caption, and the dialog still fits the
// screen (the offscreen one, smaller than the 1280 x 1024 the stations
// have), taking more rows when one row would not.
TEST(Domande, LongAnswersShowWholeAndTheDialogFitsTheScreen)
{
    const QString lunga = QStringLiteral("Per proseguire è necessario che la pezza precedente sia stata completata, "
                                         "sospesa o scartata. Come si vuole procedere?");
    struct Case {
        TipoDomanda tipo;
        QStringList risposte;
    } cases[] = {
        {TipoDomanda::Domanda3, {"COMPLETATA (inverte dif.)", "NO", "SOSPENDI (non inverte difetti)"}},
        {TipoDomanda::Domanda5, {"SI (ANCORA SOSPESA)", "NO", "DEFINITIVA", "SCARICO", ""}},
        {TipoDomanda::Domanda3NO, {"Sostituisci la pezza esistente", "Mantieni entrambe le pezze", "Annulla"}},
        {TipoDomanda::Domanda5,
         {"Stampa il cartellino", "Stampa la lista di spedizione", "Invia per posta elettronica",
          "Salva come documento", "Annulla l'operazione"}},
        {TipoDomanda::Domanda15,
         {"Prezzo di listino 2026", "Prezzo concordato", "Prezzo di campionario", "1,10", "", "",
          "Prezzo della disposizione precedente"}},
    };
    const QRect schermo = QApplication::primaryScreen()->availableGeometry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.risposte.join(u'|').toStdString());
        FrmDomanda f(c.tipo);
        f.imposta(lunga, c.risposte);
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(test::testiTagliati(&f), QStringList());
        EXPECT_LE(f.frameGeometry().width(), std::min(schermo.width(), 1280));
        EXPECT_LE(f.frameGeometry().height(), std::min(schermo.height(), 1024));
        // No button over another, none past the dialog's edge.
        QList<QRect> posti;
        for (QPushButton *b : f.risp1) {
            if (!b->isVisible())
                continue;
            const QRect r(b->mapTo(&f, QPoint()), b->size());
            EXPECT_TRUE(f.rect().contains(r)) << b->text().toStdString();
            for (const QRect &altro : posti)
                EXPECT_FALSE(altro.intersects(r)) << b->text().toStdString();
            posti << r;
        }
        // Every answer given shows (the fifteen-answer form keeps its blanks).
        const qsizetype date = c.risposte.size() - c.risposte.count(QString());
        EXPECT_EQ(visibili(f).size(), c.tipo == TipoDomanda::Domanda15 ? 15 : date);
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

TEST(ScegliOperatore, TheSettingChoosesTheDialogAndACancelGivesNoOperator)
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
    // Nothing queued: cancelled. It ends what asked for the login, not the
    // program (the office that opened a station stays open).
    EXPECT_EQ(ScegliOperatore(), std::nullopt);
    EXPECT_EQ(d.fineProgramma, 0);
    EXPECT_FALSE(programmaInChiusura());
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
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Nothing typed: Enter moves on to the password, Enter there looks up no one.
    f.txtUtente->setFocus();
    QTest::keyClick(f.txtUtente, Qt::Key_Return);
    EXPECT_TRUE(f.txtPassword->hasFocus());
    EXPECT_TRUE(prompts.shown.isEmpty());
    QTest::keyClick(f.txtPassword, Qt::Key_Return);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Nome utente errato")});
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
    EXPECT_EQ(prompts.messages().size(), 3);
}

TEST_P(LoginTest, AnnullaGivesNoOperatorAndEndsNothing)
{
    int fine = 0;
    impostaFineProgramma([&] { ++fine; });
    QTimer::singleShot(0, [] {
        auto *f = qobject_cast<FrmScOper *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->cmdAnnulla->click();
    });
    EXPECT_EQ(ScegliOperatore(), std::nullopt);
    EXPECT_EQ(fine, 0);
    impostaFineProgramma({});
}

TZ_INSTANTIATE_DB_TEST(LoginTest);

} // namespace
} // namespace tz
