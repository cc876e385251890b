#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "quality/rigadifetto.h"
#include "station/difetti/difettitarno.h"
#include "station/cambiometri.h"
#include "station/comandidispo.h"
#include "platform/devices/rele.h"
#include "station/finepezza/registrazione.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/frmscscarto.h"
#include "station/numerazione/numerazione.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "station/stationtest.h"
#include "support/rigaguasta.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmFinePezzaTest : public test::StazioneFormTest {};

TEST_F(FrmFinePezzaTest, F1ReachesTheEndOfPieceOnlyWhileItsButtonIsUsable)
{
    FrmTarno *f = apriForm();
    ASSERT_TRUE(f);
    int corse = 0;
    f->collegamenti.finePezza.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++corse; };
    QAction *f1 = vista(f).menuVoci.value(u"tagliapezza"_s);
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));

    struct Caso {
        bool visibile, abilitato;
        int corse;
    };
    for (const Caso &c : {Caso{false, true, 0}, Caso{true, false, 0}, Caso{true, true, 1}}) {
        vista(f).cmdTaglia->setVisible(c.visibile);
        vista(f).cmdTaglia->setEnabled(c.abilitato);
        dialoghi.rispondi(1); // "NO": the run ends at the confirmation
        f1->trigger();
        EXPECT_EQ(corse, c.corse);
    }
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_F(FrmFinePezzaTest, ScrapDialogChoosesANewPieceOrAListedOne)
{
    const QStringList righe = {u"  9000      40,00mt"_s, u"  9001      12,50mt"_s};
    {
        FrmScScarto d(righe);
        EXPECT_EQ(d.windowTitle(), u"Gestione pezza di scarto"_s);
        // The menu "ScegliScarto" holds the two choices with their keys.
        const auto *menu = d.findChild<QMenu *>(u"ScScarto"_s);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title(), u"ScegliScarto"_s);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), u"Nuova"_s);
        EXPECT_EQ(menu->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F1));
        EXPECT_EQ(menu->actions().at(1)->text(), u"Riapri"_s);
        EXPECT_EQ(menu->actions().at(1)->shortcut(), QKeySequence(Qt::Key_F2));
        ASSERT_EQ(d.listscarti->count(), 2);
        // Enter with no row chosen does nothing.
        QTest::keyClick(d.listscarti, Qt::Key_Return);
        EXPECT_FALSE(d.scelta());
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.listscarti->setCurrentRow(1);
        QTest::keyClick(d.listscarti, Qt::Key_Return);
        EXPECT_EQ(d.scelta(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // By the keys alone: F2 to the list, an arrow to a row, Enter takes
    // that row, the first one included.
    for (const QStringList &elenco : {righe.mid(0, 1), righe}) {
        SCOPED_TRACE(elenco.size());
        FrmScScarto d(elenco);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(&d, Qt::Key_F2);
        ASSERT_TRUE(d.listscarti->hasFocus());
        QTest::keyClick(d.listscarti, Qt::Key_Down);
        QTest::keyClick(d.listscarti, Qt::Key_Return);
        EXPECT_EQ(d.scelta(), 0);
    }
    {
        FrmScScarto d(righe);
        d.listscarti->setCurrentRow(0);
        d.cmdNuovaPzScarto->click();
        EXPECT_FALSE(d.scelta());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

void registraFrmFinePezzaTest()
{
    registerStationComandiDispo();
    registerStationFinePezza();
}

// The form on a database: a work order loaded, a piece inspected, F1.
class FrmFinePezzaDbTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&registraFrmFinePezzaTest);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
    }
    // The station on the work order with a new piece of 55,5 m to end.
    FrmTarno *apriConPezza()
    {
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->campi.imposta(0, u"2600001"_s);
        if (!f->cmdTrovaDispo_Click())
            return nullptr;
        test::pezzaDaFinire(f);
        f->metri.impostaValore(u"55,5"_s);
        return f;
    }

};

TEST_P(FrmFinePezzaDbTest, F1StoresThePieceAndLeavesTheStationForTheLabel)
{
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
    f->stato.lblCASSA = u"C1"_s;
    vista(f).Timer1->start();
    // Ticked while the piece is inspected: the end of the piece stores it
    // unsuspended and leaves the box clear, for the operator to tick before
    // the label.
    vista(f).chksosp->setEnabled(true);
    vista(f).chksosp->click();
    ASSERT_TRUE(f->pezza.chksosp);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    EXPECT_EQ(Ritorno(u"SELECT KQ02_SOSP AS Ritorno FROM KQ02_PEZZE"_s), DbValue(u""_s));
    EXPECT_FALSE(vista(f).chksosp->isChecked());
    EXPECT_TRUE(vista(f).chksosp->isEnabled());
    EXPECT_FALSE(f->pezza.chksosp);
    // The box counts the piece stored in it.
    EXPECT_EQ(vista(f).txtCONTACASSA->text(), u"1"_s);
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s)),
              *Amount::fromDecimalString(u"55.5"));
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI"_s)), Amount(1));
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    // The copy's button keeps its caption once no copy is under way.
    EXPECT_EQ(vista(f).cmdCopia->text(), u"Copia pezza"_s);
    EXPECT_TRUE(vista(f).frmPezza->isHidden());
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_FALSE(vista(f).txtdif->isEnabled());
    EXPECT_FALSE(vista(f).CmdStampaCart->isHidden());
    // Shown and enabled for the label.
    EXPECT_TRUE(vista(f).CmdStampaCart->isEnabled());
    EXPECT_TRUE(vista(f).menuVoci.value(u"stampacart"_s)->isEnabled());
    EXPECT_EQ(vista(f).txtCampo(10)->text(), u"1"_s);
    EXPECT_TRUE(vista(f).txtCampo(22)->isReadOnly());
    EXPECT_FALSE(vista(f).txtCampo(11)->isReadOnly());
}

// The box count after the save is read again; one that cannot be read
// clears the count shown, which was the box's before this piece.
TEST_P(FrmFinePezzaDbTest, ABoxCountThatCannotBeReadAfterTheSaveShowsNoCount)
{
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    f->stato.lblCASSA = u"C1"_s;
    vista(f).txtCONTACASSA->setText(u"7"_s);
    // The piece is stored; the reads after it meet a piece they cannot compute.
    std::optional<test::RigaGuasta> guasta;
    f->collegamenti.finePezza.avviaTempi = [&] {
        guasta.emplace(conn(), u"KQ02_PEZZE"_s, u"KQ02_NUM_PEZZA"_s, u"1 = 1"_s);
    };
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    guasta.reset();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    EXPECT_EQ(vista(f).txtCONTACASSA->text(), QString());
}

// The fields after the save follow zerirad.ini [Campi] as the run read it at
// its start: the file turned unreadable meanwhile does not open what the
// settings close.
TEST_P(FrmFinePezzaDbTest, TheFieldsAfterTheSaveFollowTheSettingsTheRunRead)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n[Campi]\r\nBon=b\r\nPan=s\r\n");
    const QString zerirad = m_folder->file(u"zerirad.ini"_s);
    for (const bool guasto : {false, true}) {
        SCOPED_TRACE(guasto ? "unreadable after the start" : "readable");
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->collegamenti.finePezza.numera = [&](const RichiestaNumeri &r, QString *errore) {
            if (guasto) {
                QFile::remove(zerirad);
                QDir().mkpath(zerirad);
            }
            return numeraPezza(r, errore);
        };
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
        EXPECT_TRUE(vista(f).txtCampo(13)->isReadOnly());
        EXPECT_FALSE(vista(f).txtCampo(19)->isReadOnly());
        f->collegamenti.finePezza.numera = {};
        QDir(zerirad).removeRecursively();
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n[Campi]\r\nBon=b\r\nPan=s\r\n");
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
    }
}

// The two "Elimina difetto" of the hidden frame: never on the operator's
// screen; run, the first takes the selected row's text alone (the
// description and picture lists stay as they are, the count too), the
// second the selected open defect. F1 then stores each row with the
// picture that stands beside it.
// F2 after the cut, on a piece another workplace stored since: the label
// press and the twin split alike refuse it with the piece named, and
// neither writes over what the other workplace stored. Untouched, the
// split makes the second twin and both are stored as printed.
TEST_P(FrmFinePezzaDbTest, F2OnAPieceStoredElsewhereSinceTheCutIsRefused)
{
    const struct {
        const char *nome;
        bool gemelle, altrove;
        int pezze;
        const char *lordi;
    } casi[] = {{"one piece", false, true, 1, "60"},
                {"twin pieces", true, true, 1, "60"},
                {"twin pieces, untouched", true, false, 2, "55,5"}};
    for (const auto &c : casi) {
        const bool gemelle = c.gemelle;
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        form.reset();
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        vista(f).Timer1->start();
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        f->campi.imposta(35, u"12"_s);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(17, u"1"_s);
        if (c.altrove) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 60"_s));
        }
        vista(f).lblGemelle->setVisible(gemelle);
        vista(f).cmdSdoppia->setVisible(gemelle);
        vista(f).cmdSdoppia->setEnabled(true);
        vista(f).CmdStampaCart->setVisible(!gemelle);
        vista(f).CmdStampaCart->setEnabled(true);
        prompt.shown.clear();
        vista(f).menuVoci.value(u"stampacart"_s)->trigger();
        // The refusal names the piece and, by the station's captions, what
        // the other workplace changed.
        QString rifiuto;
        for (const QString &m : prompt.messages())
            if (m.startsWith(messaggioPezzaCambiata(u"2600001"_s, Amount(1))))
                rifiuto = m;
        EXPECT_EQ(!rifiuto.isEmpty(), c.altrove) << qPrintable(prompt.messages().join(u"|"_s));
        if (c.altrove) {
            EXPECT_TRUE(rifiuto.contains(u"Mt. Ril: qui \"55,5\", registrato \"60\""_s)) << qPrintable(rifiuto);
        }
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(c.pezze));
        EXPECT_EQ(ElencoRitorno(u"SELECT DISTINCT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE"_s, u";"_s, {}, conn()),
                  QString::fromUtf8(c.lordi));
        EXPECT_EQ(ElencoRitorno(u"SELECT DISTINCT KQ02_SOSP AS Ritorno FROM KQ02_PEZZE"_s, u";"_s, {}, conn()),
                  c.altrove ? QString() : u"S"_s);
    }
}

// The work order's date as the station shows it, and the date-and-lot code
// the labels print from it, alike on every engine.
TEST_P(FrmFinePezzaDbTest, TheWorkOrderDateReachesTheLabelsDateCode)
{
    {
        Transaction t(conn());
        ASSERT_TRUE(t.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = ?"_s, {QDateTime(QDate(2026, 3, 5), QTime(0, 0))}));
        ASSERT_TRUE(t.commit());
    }
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    EXPECT_EQ(vista(f).DDispo->text(), u"05/03/2026"_s);
    vista(f).Timer1->start();
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
    f->campi.imposta(35, u"12"_s);
    f->campi.imposta(20, u"12"_s);
    f->campi.imposta(17, u"1"_s);
    f->campi.imposta(94, u"7"_s);
    vista(f).CmdStampaCart->setVisible(true);
    vista(f).CmdStampaCart->setEnabled(true);
    vista(f).menuVoci.value(u"stampacart"_s)->trigger();
    EXPECT_EQ(f->campi.testo(135), u"05C60712"_s) << qPrintable(prompt.messages().join(u"|"_s));
}

TEST_P(FrmFinePezzaDbTest, TheHiddenDeleteTakesTheRowAloneAndTheSaveStoresWhatStandsBesideIt)
{
    EseguiSql(u"UPDATE KQ11_NORME SET KQ11_GruppoDif = 'A'"_s);
    for (const auto &[lungo, codice, descrizione] :
         {std::tuple{"A012", "012", "Buco"}, std::tuple{"A013", "013", "Barra"}, std::tuple{"A014", "014", "Nodo"}})
        scrivi(u"KQ08_TABDIFETTI"_s, {{u"KQ08_COD_DIF_KQ03"_s, QString::fromLatin1(lungo)},
                                      {u"KQ08_GrpDif"_s, u"A"_s},
                                      {u"KQ08_CodDif"_s, QString::fromLatin1(codice)},
                                      {u"KQ08_PUNTIFORM"_s, u"P"_s},
                                      {u"KQ08_DESC_DIF"_s, QString::fromLatin1(descrizione)}});
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    EXPECT_FALSE(vista(f).cmdDelDife->isVisibleTo(f));
    ASSERT_TRUE(vista(f).cmdeldifape);
    EXPECT_FALSE(vista(f).cmdeldifape->isVisibleTo(f));
    const QString r12 = *scriviRigaDifetto(u"012P"_s, Amount(10), Amount(10));
    const QString r13 = *scriviRigaDifetto(u"013P"_s, Amount(20), Amount(20));
    const QString r14 = *scriviRigaDifetto(u"014P"_s, Amount(30), Amount(30));
    f->difetti->lista.aggiungi(r12, u"a.jpg"_s);
    f->difetti->lista.aggiungi(r13, u"b.jpg"_s);
    f->difetti->lista.aggiungi(r14, u"c.jpg"_s);
    f->difetti->ContaDifettiLista();
    const QString contati = vista(f).txtNUMDIFE->text();
    EXPECT_EQ(contati, u"3"_s);
    auto testi = [](QListWidget *l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text().trimmed();
        return t;
    };
    ASSERT_EQ(testi(vista(f).listdescdif), (QStringList{u"Buco"_s, u"Barra"_s, u"Nodo"_s}));

    vista(f).listdif->setCurrentRow(0);
    vista(f).cmdDelDife->click();
    EXPECT_EQ(testi(vista(f).listdif), (QStringList{r13.trimmed(), r14.trimmed()}));
    EXPECT_EQ(testi(vista(f).listdescdif), (QStringList{u"Buco"_s, u"Barra"_s, u"Nodo"_s}));
    EXPECT_EQ(testi(f->difetti->lstjpg), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s}));
    EXPECT_EQ(vista(f).txtNUMDIFE->text(), contati);
    // Nothing selected: nothing goes.
    vista(f).listdif->setCurrentRow(-1);
    vista(f).cmdDelDife->click();
    EXPECT_EQ(vista(f).listdif->count(), 2);
    // A row typed afterwards takes the entries the lists hold next.
    f->difetti->lista.aggiungi(r12, u"d.jpg"_s);
    EXPECT_EQ(testi(vista(f).listdescdif), (QStringList{u"Buco"_s, u"Barra"_s, u"Nodo"_s, u"Buco"_s}));
    EXPECT_EQ(testi(f->difetti->lstjpg), (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s}));

    // The open defects' button takes the selected one.
    f->difetti->lista.apri(u"013M         10"_s);
    f->difetti->lista.apri(u"014M         12"_s);
    vista(f).listdifape->setCurrentRow(0);
    vista(f).cmdeldifape->click();
    EXPECT_EQ(f->difetti->lista.aperti(), QStringList{u"014M         12"_s});
    f->difetti->lista.svuotaAperti();

    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ03_DIFETTO_KQ08, KQ03_JPG FROM KQ03_DIFETTI ORDER BY KQ03_PROGDIFE"_s))
        << q.lastError().toStdString();
    QStringList salvate;
    while (q.next())
        salvate << NullInTesto(q.value(0)).trimmed() + u'|' + NullInTesto(q.value(1)).trimmed();
    EXPECT_EQ(salvate, (QStringList{u"013|a.jpg"_s, u"014|b.jpg"_s, u"012|c.jpg"_s}));
}

// The panel size the operator gave at the station is the one the end of
// piece uses; one it asks for comes back to the panel box.
TEST_P(FrmFinePezzaDbTest, F1UsesThePanelSizeGivenAndShowsTheOneItAsks)
{
    const struct {
        const char *nome;
        const char *pannello; // in the box before F1
        bool domanda;         // F1 asks for the size
        const char *dopo;     // in the box after F1
    } casi[] = {{"given", "50", false, "50"}, {"not given", "0", true, "60"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        // As the operator does it: the box ticked, the size typed over.
        ASSERT_FALSE(vista(f).chkBonPan->isChecked());
        vista(f).chkBonPan->click();
        vista(f).txtPanL->selectAll();
        QTest::keyClicks(vista(f).txtPanL, QString::fromLatin1(c.pannello));
        prompt.shown.clear();
        prompt.typeIn(u"60"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        int domande = 0;
        for (const auto &m : std::as_const(prompt.shown))
            domande += m.kind == u"input"_s;
        EXPECT_EQ(domande, c.domanda ? 1 : 0);
        EXPECT_EQ(vista(f).txtPanL->text(), QString::fromLatin1(c.dopo));
        form.reset();
    }
}

// The metre limit's warning comes once the station shows the stored piece:
// "Salva modifiche (F1)", the piece frame hidden, the label's button shown.
TEST_P(FrmFinePezzaDbTest, MetreLimitWarningStandsOverTheStoredPiece)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nBloccoMetri=10\r\n");
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 10"_s);
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
    QString schermo;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
        if (m.text.startsWith(u"E' stato superato il limite di metri previsto"_s))
            schermo = u"%1, pezza %2, cartellino %3"_s.arg(vista(f).cmdTaglia->text())
                          .arg(vista(f).frmPezza->isVisibleTo(f))
                          .arg(vista(f).CmdStampaCart->isVisibleTo(f));
    };
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    prompt.whileShown = {};
    EXPECT_EQ(schermo, u"Salva modifiche (F1), pezza 0, cartellino 1"_s) << qPrintable(prompt.lastMessage());
}

// The calibration run clears the reminder and the notes hint and shows the
// piece frame before its message: the operator reads it over the station
// as the run leaves it.
TEST_P(FrmFinePezzaDbTest, CalibrationMessageStandsOverTheStationItLeaves)
{
    const QString cartella = m_folder->path() + u"/verifica/"_s;
    ASSERT_TRUE(QDir().mkpath(cartella));
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\nVerifica=" + cartella.toUtf8() + "\r\n");
    FrmTarno *f = apriForm();
    ASSERT_TRUE(f);
    f->show();
    vista(f).lblnote->setVisible(true);
    vista(f).lblVer->setVisible(true);
    f->mostraPannelloPezza(false);
    vista(f).cmdTaglia->setVisible(true);
    vista(f).cmdTaglia->setEnabled(true);
    f->campi.imposta(43, u"ST1"_s);
    f->campi.imposta(0, u"TEST"_s);
    QString schermo;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &m) {
        if (m.text == u"VERIFICA ZERIRAD COMPLETATA"_s)
            schermo = u"note %1, promemoria %2, pezza %3"_s.arg(vista(f).lblnote->isVisibleTo(f))
                          .arg(vista(f).lblVer->isVisibleTo(f))
                          .arg(vista(f).frmPezza->isVisibleTo(f));
    };
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    prompt.whileShown = {};
    EXPECT_EQ(schermo, u"note 0, promemoria 0, pezza 1"_s) << qPrintable(prompt.lastMessage());
    f->hide();
}

// Once stored, the agreed allowance (27) and the panel count (58) reopened
// by PaD stay grey while open to typing, the focus passing over them too;
// 58 reopened after Lot left it open keeps the window colour.
TEST_P(FrmFinePezzaDbTest, FieldsReopenedAfterTheSaveKeepTheirGrey)
{
    const struct {
        const char *nome;
        const char *campi; // [Campi] of zerirad.ini
        bool concordato;   // KQ11_boncon
        int campo;
        bool bloccato, grigio;
    } casi[] = {
        {"agreed allowance off", "", false, 27, true, true},
        {"agreed allowance on", "", true, 27, false, true},
        {"PaD after Lot closed 58", "Lot=n\r\nPaD=s\r\n", false, 58, false, true},
        {"PaD with Lot open", "Lot=s\r\nPaD=s\r\n", false, 58, false, false},
        {"Lot closed, no PaD", "Lot=n\r\n", false, 58, true, true},
    };
    const QColor grigio(0xE0, 0xE0, 0xE0);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n[Campi]\r\n" + QByteArray(c.campi));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ11_NORME SET KQ11_boncon = ?"_s, {c.concordato}));
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        QLineEdit *t = vista(f).txtCampo(c.campo);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->isReadOnly(), c.bloccato);
        EXPECT_EQ(t->palette().color(QPalette::Base) == grigio, c.grigio);
        QFocusEvent dentro(QEvent::FocusIn), fuori(QEvent::FocusOut);
        QCoreApplication::sendEvent(t, &dentro);
        QCoreApplication::sendEvent(t, &fuori);
        EXPECT_EQ(t->palette().color(QPalette::Base) == grigio, c.grigio);
        form.reset();
    }
}

// The relay goes off, and the piece stops being under inspection, only once
// the piece is stored: a save that fails leaves both as they were for the
// next F1.
TEST_P(FrmFinePezzaDbTest, AFailedSaveLeavesTheRelayOnAndThePieceUnderInspection)
{
    test::SchedaReleFinta scheda;
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    // Switched on at the first metre of the piece.
    f->cambioMetri->lblrele = scheda.indirizzo();
    f->cambioMetri->lblzero = u"1"_s;
    f->cambioMetri->visita = u"visita"_s;
    f->stato.visita = true;

    f->collegamenti.finePezza.numera = [](const RichiestaNumeri &, QString *errore) -> std::optional<NumeriPezza> {
        *errore = u"Numerazione non disponibile"_s;
        return std::nullopt;
    };
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(0));
    EXPECT_EQ(prompt.lastMessage(), u"Numerazione non disponibile"_s);
    EXPECT_EQ(f->rele->inCorso(), 0);
    EXPECT_TRUE(f->stato.visita);
    EXPECT_EQ(f->cambioMetri->visita, u"visita"_s);
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Fine Pezza (F1)"_s);

    f->collegamenti.finePezza.numera = {};
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1));
    EXPECT_FALSE(f->stato.visita);
    EXPECT_EQ(f->cambioMetri->visita, u"no"_s);
    ASSERT_TRUE(test::stazioneAttendi([&] { return !scheda.richieste.isEmpty(); }));
    EXPECT_EQ(scheda.richieste, QStringList{u"GET /forms.htm?led0=0 HTTP/1.1"_s});
}

// The columns of a stored piece that no field shows (the office's invoice
// number here) belong to that piece: a new piece started after it was
// loaded does not take them, and a save of the piece does not write back
// what another workstation has changed in them meanwhile.
TEST_P(FrmFinePezzaDbTest, ColumnsNoFieldShowsStayWithTheirPiece)
{
    FrmTarno *f = apriConPezza();
    ASSERT_TRUE(f);
    f->campi.imposta(20, u"B1"_s);   // the dye bath, that the saves ask for
    f->campi.imposta(35, u"23,4"_s); // and the weight
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    const QString fattura = u"SELECT KQ02_FATNUM AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s;
    ASSERT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(1))
        << qPrintable(prompt.lastMessage());

    // The piece is loaded again, as a reopening loads it; the office then
    // invoices it while the station has it on screen.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 12"_s));
    ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 13"_s));
    f->campi.imposta(20, u"B1"_s);
    f->campi.imposta(21, u"rivista"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    // The invoicing is a write of the piece: the station's save is refused.
    const QStringList messaggi = prompt.messages();
    EXPECT_TRUE(std::any_of(messaggi.cbegin(), messaggi.cend(), [](const QString &t) {
        return t.startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1)));
    }))
        << qPrintable(prompt.lastMessage());
    EXPECT_NE(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"rivista"_s);
    EXPECT_EQ(NullInValuta(Ritorno(fattura, {Amount(1)})), Amount(13));
    // Reopened as stored, its save keeps the invoice the station never showed.
    ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
    f->campi.imposta(20, u"B1"_s);
    f->campi.imposta(21, u"rivista"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"rivista"_s)
        << qPrintable(prompt.lastMessage());
    EXPECT_EQ(NullInValuta(Ritorno(fattura, {Amount(1)})), Amount(13));

    // A new piece after it.
    ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
    test::pezzaDaFinire(f);
    f->metri.impostaValore(u"30"_s);
    dialoghi.rispondi(0);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    ASSERT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"_s)), Amount(2))
        << qPrintable(prompt.lastMessage());
    // Ritorno reads Null as the empty text.
    EXPECT_EQ(NullInTesto(Ritorno(fattura, {Amount(2)})), QString());
}

// A stored piece opened for changes is shown with its own acceptance, and
// with no panel or garment size given: the ones the station held belong to
// the piece shown before, and its save would store them as this piece's.
TEST_P(FrmFinePezzaDbTest, APieceOpenedForChangesShowsItsOwnAcceptanceAndNoSizesOfThePieceBefore)
{
    const struct {
        const char *nome;
        int accettataRegistrata; // KQ02_ACCETTATA as stored
        bool accettataPrima;     // the box on the piece shown before
    } casi[] = {{"stored not accepted, the piece before accepted", 0, true},
                {"stored accepted, the piece before not", 1, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        form.reset();
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_ACCETTATA = ?"_s, {c.accettataRegistrata}));
        // What the station holds of the piece shown before.
        vista(f).chkAccettata->setChecked(c.accettataPrima);
        f->pezza.txtPanL = u"95"_s;
        f->difetti->valori.lblCAPO = u"40"_s;
        ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
        // Shown as stored: nothing of it counts as typed (for RECU, for a refusal).
        EXPECT_EQ(f->campi.datiPezzaDigitati(), (QList<std::pair<int, QString>>{}));
        EXPECT_EQ(vista(f).chkAccettata->isChecked(), c.accettataRegistrata != 0);
        EXPECT_EQ(f->pezza.txtPanL, u"0"_s);
        EXPECT_EQ(vista(f).txtPanL->text(), u"0"_s);
        EXPECT_EQ(f->difetti->valori.lblCAPO, u"---"_s);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(21, u"rivista"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"rivista"_s)
            << qPrintable(prompt.lastMessage());
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_ACCETTATA AS Ritorno FROM KQ02_PEZZE"_s)),
                  Amount(c.accettataRegistrata));
    }
}

// F2 on a Qvd station: a piece at 7000 or above gets its one early label,
// and the press stores the piece as the fields show it, the reading of the
// destination included; a press that stored it leaves the station holding
// the piece as stored, so that the next piece's start has nothing of it
// left to save again - a label that would not print after the piece was
// stored too.
TEST_P(FrmFinePezzaDbTest, F2LeavesThePieceItStoredAsStored)
{
    const struct {
        const char *nome;
        int progressivo;
        const char *etichette;
        bool stampanteGuasta = false; // the labels do not come out
    } casi[] = {{"finished piece", 1, "2"},
                {"early label at 7000 or above", 7001, "700"},
                {"finished piece, label not printed", 1, "2", true},
                {"early label not printed", 7001, "700", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        form.reset();
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = ?"_s, {Amount(c.progressivo)}));
        ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(c.progressivo), false));
        ASSERT_FALSE(f->campi.pezzaModificata());
        f->stato.lblqvd = u"O"_s;
        m_folder->write(u"azioni.ini"_s, "[03]\r\nCartellino=2\r\n");
        m_folder->write(u"QzMagaEtic.ini"_s, "[Etichetta2]\r\nFontName=Arial\r\n[Etichetta700]\r\nFontName=Arial\r\n");
        QStringList stampate;
        f->collegamenti.stampa.stampaEtichetta = [&](FrmTarno &, int et, int, int, const QString &) {
            stampate << QString::number(et);
            return !c.stampanteGuasta;
        };
        // Typed after the cut: the lot, the weight, the grade, the destination.
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        f->campi.imposta(17, u"1"_s);
        f->campi.imposta(901, u"0312345"_s);
        ASSERT_TRUE(f->campi.pezzaModificata());
        vista(f).CmdStampaCart->setVisible(true);
        vista(f).CmdStampaCart->setEnabled(true);
        vista(f).menuVoci.value(u"stampacart"_s)->trigger();
        EXPECT_EQ(stampate.join(u","_s).toStdString(), c.etichette) << qPrintable(prompt.messages().join(u"|"_s));
        EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_RP1 AS Ritorno FROM KQ02_PEZZE"_s)), u"0312345"_s);
        EXPECT_FALSE(f->campi.pezzaModificata());
        // The printed mark the station holds is the one stored.
        EXPECT_EQ(f->campi.riga(OrigineCampo::Pezza).value(u"KQ02_SOSP"_s),
                  NullInTesto(Ritorno(u"SELECT KQ02_SOSP AS Ritorno FROM KQ02_PEZZE"_s)));
    }
}

// After a save refused because another workplace stored the piece, no key
// that starts a piece starts one (F3; F8 on a Qvd station and the cut and
// reopen, which take the piece up again): the station says the piece was
// refused and what F1 does now, and keeps what was typed on it.
TEST_P(FrmFinePezzaDbTest, NoPieceIsTakenUpOverARefusedSave)
{
    const struct {
        const char *nome;
        const char *voce;
        bool qvd;
        bool rigaDigitata = false; // a defect row typed after the save
        // The piece stored without a global number (another program's),
        // loaded again by its progressive.
        bool senzaNumero = false;
    } casi[] = {{"F3", "nuovapezza", false},
                {"F8 on a Qvd station", "cmdPausa", true},
                {"Ctrl+F1", "cmdTagliaRiapri", false},
                {"F11, a defect row typed", "CmdCuciPz", false, true},
                {"F3, a piece without a global number", "nuovapezza", false, false, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        form.reset();
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        if (c.senzaNumero) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = NULL"_s));
            ASSERT_TRUE(f->caricaPezzaSalvata(u"2600001"_s, Amount(1), false));
        }
        // Typed after the save; another workstation stores the piece; F1.
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        f->campi.imposta(21, u"vedi cimosa"_s);
        if (c.rigaDigitata)
            f->difetti->lista.aggiungi(*scriviRigaDifetto(u"MACM"_s, Amount(20), Amount(20)));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = 'ALTRA'"_s));
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_TRUE(f->pezzaRifiutata()) << qPrintable(prompt.messages().join(u"|"_s));
        const QStringList righe = f->difetti->lista.righe();
        // No dialog left waiting on a key that should have shown none.
        QTimer::singleShot(3000, f, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        f->stato.lblqvd = c.qvd ? u"O"_s : QString();
        prompt.shown.clear();
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(QString::fromLatin1(c.voce))->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompt.lastMessage().startsWith(messaggioRifiutoStazione(u"2600001"_s, Amount(1))))
            << qPrintable(prompt.messages().join(u"|"_s));
        EXPECT_EQ(f->campi.testo(21), u"vedi cimosa"_s);
        EXPECT_TRUE(f->campi.pezzaModificata());
        // Nor is the piece taken up as stored behind the message.
        test::stazioneAttendi([] { return false; }, 300);
        EXPECT_FALSE(vista(f).frmPezza->isVisibleTo(f));
        EXPECT_NE(f->stato.FrmNascosto, StatoPezza::Riapri);
        EXPECT_EQ(f->difetti->lista.righe(), righe);
        // F1 is the way on the message names: the piece taken up as stored.
        if (c.senzaNumero) {
            dialoghi.rispondi(0);
            vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
            EXPECT_TRUE(test::stazioneAttendi(
                [f] { return f->campi.riga(OrigineCampo::Pezza).value(u"KQ02_RP1"_s) == u"ALTRA"; }, 3000))
                << qPrintable(prompt.messages().join(u"|"_s));
            EXPECT_EQ(f->stato.FrmNascosto, StatoPezza::Riapri);
            EXPECT_FALSE(f->pezzaRifiutata());
        }
    }
}

// "S" in field 0 loads another stored piece into the fields: what was typed
// on the piece shown since its save is stored first, as the next piece start
// stores it; a save that does not go through opens nothing and keeps it.
TEST_P(FrmFinePezzaDbTest, OpeningAStoredPieceStoresTheEditsOfThePieceShownFirst)
{
    const struct {
        const char *nome;
        bool rifiutata; // the edits' save is refused
    } casi[] = {{"stored", false}, {"refused", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s));
        form.reset();
        FrmTarno *f = apriConPezza();
        ASSERT_TRUE(f);
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        ASSERT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        // Typed after the save.
        f->campi.imposta(20, u"B1"_s);
        f->campi.imposta(35, u"12"_s);
        f->campi.imposta(21, u"vedi cimosa"_s);
        if (c.rifiutata) { // another workstation stores the piece meanwhile
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_RP1 = 'ALTRA'"_s));
        }
        ASSERT_TRUE(f->campi.pezzaModificata());
        QLineEdit *dispo = vista(f).txtCampo(0);
        dispo->setEnabled(true);
        dispo->setFocus();
        f->campi.imposta(0, u"S"_s);
        dialoghi.rispondi(0);
        dialoghi.scegli(u"2600001"_s);
        prompt.typeIn(u"1"_s);
        const qsizetype ricerche = dialoghi.ricerche.size();
        QTest::keyClick(dispo, Qt::Key_Return);
        if (c.rifiutata) {
            EXPECT_EQ(dialoghi.ricerche.size(), ricerche);
            EXPECT_TRUE(prompt.messages().join(u"|"_s).contains(
                u"Le modifiche della pezza non sono state salvate: nessun'altra pezza è stata aperta."_s))
                << qPrintable(prompt.messages().join(u"|"_s));
            EXPECT_EQ(f->campi.testo(21), u"vedi cimosa"_s);
            EXPECT_TRUE(f->campi.pezzaModificata());
            // The piece's work order back in field 0, for the F1 that stores it.
            EXPECT_EQ(f->campi.testo(0), u"2600001"_s);
            EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u""_s);
        } else {
            EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE"_s)), u"vedi cimosa"_s)
                << qPrintable(prompt.messages().join(u"|"_s));
            EXPECT_EQ(f->campi.testo(21), u"vedi cimosa"_s);
            EXPECT_FALSE(f->campi.pezzaModificata());
        }
        f->hide();
    }
}

TZ_INSTANTIATE_DB_TEST(FrmFinePezzaDbTest);

} // namespace
} // namespace tz
