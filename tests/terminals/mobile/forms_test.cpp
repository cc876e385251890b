// The handheld forms and the desk check offscreen, reads typed through the
// reader source as the reader would: lists, sounds, questions, the rows
// written and the files left behind.
#include "palmaritest.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "pieces/selezionepezze.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/mobile/frmmobile.h"
#include "terminals/mobile/frmmobileinfo.h"
#include "terminals/mobile/frmmobilepezze.h"
#include "terminals/mobile/frmmobilepl.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <vector>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals;
using namespace tz::terminals::mobile;

QStringList righeLista(const QListWidget *w)
{
    QStringList r;
    for (int i = 0; i < w->count(); ++i)
        r << w->item(i)->text();
    return r;
}

class FormPalmariDb : public PalmariDb {
protected:
    void SetUp() override
    {
        PalmariDb::SetUp();
        m_registro = FormRegistry::instance().copia();
        // What the forms open is recorded, not shown.
        impostaMostraModale([this](QWidget *w) {
            aperti << w->objectName();
            dimensioni << w->size();
            if (auto *l = w->findChild<QLabel *>(u"lblMINI"_s))
                etichette << l->text();
            if (auto *l = w->findChild<QLabel *>(u"lblcampo"_s))
                etichette << l->text();
        });
    }
    void TearDown() override
    {
        impostaMostraModale({});
        impostaMostraDomanda({});
        FormRegistry::instance().ripristina(m_registro);
        PalmariDb::TearDown();
    }
    FormRegistry::Copia m_registro;
    ScriptedPromptService prompt;
    SuoniRegistrati suoni;
    QStringList aperti, etichette;
    QList<QSize> dimensioni; // of each form as it was shown
};

TEST_P(FormPalmariDb, MenuOpensEachFormInItsModeAndAsksBeforeLeaving)
{
    FrmMobile menu;
    const std::pair<const char *, const char *> attesi[] = {
        {"Command1", "frmMobilePLcrea"}, {"cmdCreaPL", "frmMobilePLcrea"}, {"frmbagni_0", "frmMobileBAGNO"},
        {"frmbagni_1", "frmMobileBAGNO"}, {"cmdControlloPKL", "frmMobilePL"}, {"cmdEvadi", "frmMobileCASSA"},
        {"cmdstabilita", "frmMobileSTABI"}, {"cmdInfoPezze", "frmMobileINFO"}, {"cmdBolle", "frmMobileBOLLA"},
        {"cmdInfoCli", "frmMobileCLI"}};
    for (const auto &[b, f] : attesi) {
        QPushButton *p = menu.bottone(QString::fromLatin1(b));
        ASSERT_TRUE(p && p->isEnabled()) << b;
        p->click();
        EXPECT_EQ(aperti.last(), QString::fromLatin1(f)) << b;
    }
    EXPECT_EQ(etichette, (QStringList{u"MINI"_s, u"NO"_s, u"bagno"_s, u"cassa"_s}));
    // Each covers the menu's whole screen: none leaves its buttons half
    // visible beneath (the crate move and the note are drawn smaller).
    for (int i = 0; i < dimensioni.size(); ++i) {
        EXPECT_GE(dimensioni[i].width(), menu.width()) << aperti[i].toStdString();
        EXPECT_GE(dimensioni[i].height(), menu.height()) << aperti[i].toStdString();
    }
    // A form not in this build: its button stays, disabled.
    FormRegistry::instance().unregister(u"frmMobileCLI"_s);
    FrmMobile senza;
    EXPECT_FALSE(senza.bottone(u"cmdInfoCli"_s)->isEnabled());

    menu.show();
    prompt.answer(Answer::No);
    menu.bottone(u"cmdEnd"_s)->click();
    EXPECT_EQ(prompt.shown.last().text, u"Sei sicuro di voler uscire dal programma?"_s);
    EXPECT_TRUE(menu.isVisible());
    prompt.answer(Answer::Yes);
    menu.bottone(u"cmdEnd"_s)->click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.result(), QDialog::Accepted);
}

TEST(FrmMOBILESiNo, AnswersTheButtonPressedAndNoWhenClosedOtherwise)
{
    FrmMOBILESiNo d;
    d.imposta(u"Domanda?"_s, u"SI"_s, u"NO"_s);
    EXPECT_EQ(d.risposta(), 0);
    EXPECT_EQ(d.txtTesto()->toPlainText(), u"Domanda?"_s);
    d.cmd(1)->click();
    EXPECT_EQ(d.risposta(), 1);
    d.imposta(u"Domanda?"_s, u"SI"_s, u"NO"_s);
    d.cmd(0)->click();
    EXPECT_EQ(d.risposta(), 0);
    d.reject();
    EXPECT_EQ(d.risposta(), 1);
}

TEST_P(FormPalmariDb, CrateMove)
{
    FrmMobileCASSA f;
    f.show();
    QTest::keyClick(f.txtcassaa(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.last().text, u"La cassa di origine non può essere vuota"_s);
    // A plain box under the program's own title.
    EXPECT_EQ(prompt.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompt.shown.last().title.isEmpty());
    f.txtcassada()->setText(u"A1"_s);
    f.txtcassaa()->setText(u"Z9"_s);
    prompt.answer(Answer::No);
    QTest::keyClick(f.txtcassaa(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.last().text, u"Assegno tutte le pezze della cassa di origine a quella di destinazione?"_s);
    // Answered "NO": nothing moved, both fields emptied all the same.
    EXPECT_TRUE(f.txtcassada()->text().isEmpty());
    EXPECT_TRUE(f.txtcassaa()->text().isEmpty());
    EXPECT_EQ(colonna(1001, u"KQ02_CASSA"_s), u"A1"_s);
    f.txtcassada()->setText(u"A1"_s);
    prompt.answer(Answer::Yes);
    QTest::keyClick(f.txtcassaa(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.last().text, u"Considero evase tutte le pezze della cassa di origine?"_s);
    EXPECT_EQ(colonna(1001, u"KQ02_CASSA"_s), u""_s);
    EXPECT_EQ(colonna(2001, u"KQ02_CASSA"_s), u""_s);
    EXPECT_EQ(colonna(1003, u"KQ02_CASSA"_s), u"A2"_s);
}

TEST_P(FormPalmariDb, HandheldCheckByKeystrokesKeepsItsStateOnDisk)
{
    FrmControlloPL f(ProfiloControllo::Palmare);
    f.percorsoSalvataggio = m_folder->file(u"salvapl.sav"_s);
    f.show();
    f.txtCampo(1)->setText(u"2026"_s);
    f.txtCampo(0)->setText(u"7"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(righeLista(f.ListPL()), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));
    struct Caso { const char *tasti; QStringList suoni; const char *residue; const char *fuori; } casi[] = {
        {"000001002", {u"OK"_s}, "Pezze residue: 2", "Pezze estranee: 0"},
        {"000001002", {u"RILETTO"_s}, "Pezze residue: 2", "Pezze estranee: 0"},
        {"0000", {}, "Pezze residue: 2", "Pezze estranee: 0"}, // a partial read waits
        {"07777", {u"NO"_s}, "Pezze residue: 2", "Pezze estranee: 1"}, // its ninth character
        {"000001001" "000001003", {u"OK"_s, u"OK"_s, u"ERRORE"_s}, "Pezze residue: 0", "Pezze estranee: 1"},
    };
    for (const Caso &c : casi) {
        suoni.suonati.clear();
        f.lettore()->immetti(QString::fromLatin1(c.tasti));
        EXPECT_EQ(suoni.suonati, c.suoni) << c.tasti;
        EXPECT_EQ(f.Label(3)->text(), QString::fromLatin1(c.residue)) << c.tasti;
        EXPECT_EQ(f.Label(2)->text(), QString::fromLatin1(c.fuori)) << c.tasti;
    }
    EXPECT_EQ(righeLista(f.lstFuori()), QStringList{u"7777"_s});
    EXPECT_EQ(f.lstFuori()->currentRow(), 0);
    EXPECT_EQ(f.LstDentro()->currentRow(), 2);
    EXPECT_EQ(m_folder->read(u"salvapl.sav"_s),
              QByteArray("7\r\n*residue\r\n*dentro\r\n1002\r\n1001\r\n1003\r\n*fuori\r\n7777\r\n"));
    // Another number typed and not loaded: the reads are still list 7's,
    // and so is the file that keeps them (brought back, it would give
    // list 7's pieces list 8's number).
    f.txtCampo(0)->setText(u"8"_s);
    f.lettore()->immetti(u"000001009"_s);
    EXPECT_EQ(m_folder->read(u"salvapl.sav"_s),
              QByteArray("7\r\n*residue\r\n*dentro\r\n1002\r\n1001\r\n1003\r\n*fuori\r\n7777\r\n1009\r\n"));

    // A partial read is cleared one second after its last character.
    f.lettore()->immetti(u"123"_s);
    EXPECT_TRUE(f.Timer1()->isActive());
    QTest::qWait(1100);
    EXPECT_TRUE(f.txtLeggeBarCode()->text().isEmpty());

    // "Annulla tutto", then the saved state back: the save file kept the
    // state as of the last change of the reading field (the emptying above).
    f.findChild<QPushButton *>(u"cmdannulla"_s)->click();
    EXPECT_EQ(f.Label(1)->text(), u"Pezze trovate: 0"_s);
    f.findChild<QPushButton *>(u"cmdricarica"_s)->click();
    EXPECT_EQ(f.txtCampo(0)->text(), u"7"_s);
    EXPECT_EQ(righeLista(f.LstDentro()), (QStringList{u"1002"_s, u"1001"_s, u"1003"_s}));
    EXPECT_EQ(f.Label(1)->text(), u"Pezze trovate: 3"_s);
}

// The packing list's year takes digits only: letters are refused naming the
// box, where the list of year "2x" was only said not to exist.
TEST_P(FormPalmariDb, TheYearOfTheListToCheckRefusesLetters)
{
    for (const QString &anno : {u"2x"_s, u"x2026"_s, u"20,26"_s}) {
        SCOPED_TRACE(anno.toStdString());
        FrmControlloPL f(ProfiloControllo::Banco);
        f.show();
        f.txtCampo(1)->setText(anno);
        f.txtCampo(0)->setText(u"7"_s);
        prompt.shown.clear();
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, u"Il campo \"Anno\" vuole un anno da 1 a 9999, solo cifre"_s);
        EXPECT_EQ(f.ListPL()->count(), 0);
        EXPECT_EQ(f.txtCampo(1)->text(), anno);
    }
}

TEST_P(FormPalmariDb, DeskCheckOnEnterAndItsSummary)
{
    FrmControlloPL f(ProfiloControllo::Banco);
    f.show();
    EXPECT_EQ(f.txtCampo(1)->text(), QString::number(QDate::currentDate().year()));
    f.txtCampo(1)->setText(u"2026"_s);
    f.txtCampo(0)->setText(u"7"_s);
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    ASSERT_EQ(f.ListPL()->count(), 3);
    f.lettore()->immetti(u"1003"_s);
    f.lettore()->immetti(u"1003"_s);
    f.lettore()->immetti(u" 0042"_s);
    EXPECT_TRUE(suoni.suonati.isEmpty());
    EXPECT_EQ(righeLista(f.LstDentro()), QStringList{u"1003        mt.      50,00"_s});
    EXPECT_EQ(righeLista(f.lstFuori()), (QStringList{u"1003"_s, u" 0042"_s}));
    EXPECT_EQ(f.Label(2)->text(), u"Pezze estranee: 2"_s);
    EXPECT_EQ(f.lstFuori()->currentRow(), -1);

    rpt::RecordingSink sink;
    reports::setLauncherSink(&sink);
    f.findChild<QPushButton *>(u"cmdStampa"_s)->click();
    reports::setLauncherSink(nullptr);
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const QString foglio = rpt::dump(sink.calls[0].document);
    for (const QString &t : {u"Riepilogo verifica PL: 7"_s, u"1001        mt.     101,50"_s, u" 0042"_s})
        EXPECT_TRUE(foglio.contains(t)) << t.toStdString();
    // The database failing under the load: told, the form stays usable.
    ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE KQ04_PACKINGLIST"_s));
    QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Critical);
    EXPECT_EQ(f.ListPL()->count(), 2);
}

// The check sheet names the packing list whose pieces it lists: a number
// typed over it afterwards, not loaded, is no title for them.
TEST_P(FormPalmariDb, DeskCheckSummaryNamesTheListLoaded)
{
    const struct {
        const char *nome;
        QString digitato; // the number field at the print; empty: as loaded
    } casi[] = {{"as loaded", {}}, {"another number typed, not loaded", u"8"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmControlloPL f(ProfiloControllo::Banco);
        f.show();
        f.txtCampo(1)->setText(u"2026"_s);
        f.txtCampo(0)->setText(u"7"_s);
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
        ASSERT_EQ(f.ListPL()->count(), 3);
        if (!c.digitato.isEmpty())
            f.txtCampo(0)->setText(c.digitato);
        rpt::RecordingSink sink;
        reports::setLauncherSink(&sink);
        f.findChild<QPushButton *>(u"cmdStampa"_s)->click();
        reports::setLauncherSink(nullptr);
        ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
        EXPECT_EQ(rpt::texts(sink.calls[0].document, u"lbltitolo"_s), QStringList{u"Riepilogo verifica PL: 7"_s});
    }
}

TEST_P(FormPalmariDb, DyeBathsWithReprintPieceByPiece)
{
    // A workplace that lists pieces by their global numbers.
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    QStringList stampe;
    FormRegistry::instance().registerForm(u"FrmStampaCart"_s, [&](const QString &a) -> QWidget * {
        stampe << a;
        auto *w = new QWidget;
        w->setObjectName(u"FrmStampaCart"_s);
        return w;
    });
    FrmMobileBAGNO f(u"bagno"_s);
    EXPECT_EQ(f.lbldesc()->text(), u"Nuovo bagno:"_s);
    f.lettore()->immetti(u"000001001" "000001001" "000004242" "00000100"_s);
    EXPECT_EQ(suoni.suonati, (QStringList{u"OK"_s, u"OK"_s, u"NO"_s}));
    EXPECT_EQ(f.righe(), (QStringList{u"1001      2600001   501  B7"_s, u"1001      2600001   501  B7"_s}));
    f.lettore()->immetti(u"2"_s);
    ASSERT_EQ(f.righe().size(), 3);
    f.txtbagno()->setText(u" N9 "_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    QTest::keyClick(f.txtbagno(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown[0].text, u"Assegno il bagno prescelto a tutte le pezze selezionate?"_s);
    EXPECT_EQ(prompt.shown[1].text, u"Vuoi ristampare i cartellini delle pezze modificate?"_s);
    EXPECT_EQ(colonna(1001, u"KQ02_BAGNO"_s), u"N9"_s);
    EXPECT_EQ(colonna(1002, u"KQ02_BAGNO"_s), u"N9"_s);
    ASSERT_EQ(stampe.size(), 3); // read twice: reprinted twice
    const pieces::Apertura a = pieces::leggiApertura(stampe[2]);
    EXPECT_EQ(a.modo, pieces::ModoApertura::StPez);
    EXPECT_EQ(a.pezza, u"1002"_s);
    EXPECT_EQ(a.dispo, u"2600001"_s);
    EXPECT_EQ(f.lstpezze()->count(), 1); // reset


    // Crate mode by work order: no reprint question.
    FrmMobileBAGNO c(u"cassa"_s);
    EXPECT_EQ(c.lbldesc()->text(), u"Nuova cassa:"_s);
    c.lettore()->immetti(u"000001001"_s);
    c.findChild<QPushButton *>(u"Command1"_s)->click();
    c.txtbagno()->setText(u"K4"_s);
    // No work order typed, or one without pieces: told, nothing asked or
    // written, the pieces read kept.
    prompt.shown.clear();
    QTest::keyClick(c.txtbagno(), Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Dispo non indicata"_s);
    c.txtdispo()->setText(u" 2699999 "_s);
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    QTest::keyClick(c.txtbagno(), Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].text, u"Nessuna pezza della dispo 2699999"_s);
    EXPECT_EQ(c.lstpezze()->count(), 2);
    EXPECT_EQ(c.txtbagno()->text(), u"K4"_s);
    EXPECT_FALSE(c.frmDispo()->isHidden());
    c.txtdispo()->setText(u"2600002"_s);
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    QTest::keyClick(c.txtbagno(), Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Assegno tutte le pezze della dispo selezionata alla cassa prescelta?"_s);
    EXPECT_EQ(colonna(2001, u"KQ02_CASSA"_s), u"K4"_s);
    EXPECT_EQ(colonna(1001, u"KQ02_CASSA"_s), u"A1"_s);
    EXPECT_EQ(c.lstpezze()->count(), 1);
    EXPECT_TRUE(c.frmDispo()->isHidden());

    // Crate mode on the listed pieces: no reprint question either, and an
    // empty new crate takes them out of every crate.
    c.lettore()->immetti(u"000001001"_s);
    c.txtbagno()->clear();
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    QTest::keyClick(c.txtbagno(), Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, u"Assegno tutte le pezze selezionate alla cassa prescelta?"_s);
    EXPECT_TRUE(testoVuoto(1001, u"KQ02_CASSA"_s));
    EXPECT_EQ(stampe.size(), 3);
    EXPECT_EQ(c.lstpezze()->count(), 1);

    // A piece moved to another work order after it was read: refused with
    // what changed, nothing reprinted; read again, it is written and the
    // reprint names it by its work order now, not by the list's first row.
    FrmMobileBAGNO m(u"bagno"_s);
    m.lettore()->immetti(u"000001002"_s);
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600002', KQ02_COD_PROG = 777 WHERE KQ02_NUM_PEZZA = 1002"_s));
    m.txtbagno()->setText(u"N8"_s);
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    QTest::keyClick(m.txtbagno(), Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[1].text.contains(u"\nDispo: qui \"2600001\", registrato \"2600002\"\n"_s))
        << prompt.shown[1].text.toStdString();
    EXPECT_EQ(colonna(1002, u"KQ02_BAGNO"_s), u"N9"_s);
    EXPECT_EQ(stampe.size(), 3);
    m.lettore()->immetti(u"000001002"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    QTest::keyClick(m.txtbagno(), Qt::Key_Return);
    EXPECT_EQ(colonna(1002, u"KQ02_BAGNO"_s), u"N8"_s);
    ASSERT_EQ(stampe.size(), 5);
    EXPECT_EQ(pieces::leggiApertura(stampe[3]).dispo, u"2600002"_s);
    EXPECT_EQ(pieces::leggiApertura(stampe[3]).pezza, u"1002"_s);
}

// The reprint names each piece as the office piece module lists it: by its
// global number where the workplace shows global numbers, else by its
// progressive; a global number among progressives would print nothing, or
// the label of the piece that happens to carry that progressive.
TEST_P(FormPalmariDb, TheReprintNamesThePieceAsTheOfficeListsIt)
{
    QStringList stampe;
    FormRegistry::instance().registerForm(u"FrmStampaCart"_s, [&](const QString &a) -> QWidget * {
        stampe << a;
        auto *w = new QWidget;
        w->setObjectName(u"FrmStampaCart"_s);
        return w;
    });
    const struct { const char *ini, *pezza; } casi[] = {
        {"[Zerirad]\r\nIdPezza=generale\r\n", "1003"},
        {"[Zerirad]\r\nIdPezza=Generale\r\n", "3"},
        {"", "3"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ini);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        stampe.clear();
        FrmMobileBAGNO f(u"bagno"_s);
        f.lettore()->immetti(u"000001003"_s);
        f.txtbagno()->setText(u"N1"_s);
        prompt.answer(Answer::Yes);
        prompt.answer(Answer::Yes);
        QTest::keyClick(f.txtbagno(), Qt::Key_Return);
        ASSERT_EQ(stampe.size(), 1);
        const pieces::Apertura a = pieces::leggiApertura(stampe[0]);
        EXPECT_EQ(a.pezza, QString::fromLatin1(c.pezza));
        EXPECT_EQ(a.dispo, u"2600001"_s);
    }
}

TEST_P(FormPalmariDb, CreatesTheReaderFile)
{
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"Varie"_s, u"PercoPL"_s, m_folder->path() + u'/'));
    int domande = 0;
    impostaMostraDomanda([&](const RichiestaDomanda &d) -> int16_t {
        ++domande;
        EXPECT_EQ(d.domanda, u"File creato. Azzero le letture?"_s);
        return 0;
    });
    FrmMobilePLcrea crea(u"NO"_s);
    crea.adesso = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 35)); };
    crea.cmdCrea_Click(); // only the caption row: no file, no question
    EXPECT_EQ(domande, 0);
    crea.lettore()->immetti(u"000001001" "000002001"_s); // 1001 is on a packing list
    EXPECT_EQ(suoni.suonati, (QStringList{u"NO"_s, u"OK"_s}));
    crea.cmdCrea_Click();
    EXPECT_EQ(m_folder->read(u"2024-05-17-14-35.txt"_s), QByteArray("000000000;000002001;00000000:000000;001\r\n"));
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(crea.lstpezze()->count(), 1);

    FrmMobilePLcrea mini(u"MINI"_s);
    mini.lettore()->immetti(u"000001001"_s);
    EXPECT_EQ(mini.righe().size(), 1);
    // A key typed into the list is a misplaced read.
    suoni.suonati.clear();
    QTest::keyClick(mini.lstpezze(), Qt::Key_1);
    EXPECT_EQ(suoni.suonati, QStringList{u"NO"_s});
}

// Settings that cannot be read name no folder: the reader file is not
// written into the program folder in place of the one the office imports
// from, the refusal says why and the pieces read stay for another try.
TEST_P(FormPalmariDb, AReaderFileWhoseFolderCannotBeReadIsNotWritten)
{
    QFile::remove(pathTarnoIni());
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
    int domande = 0;
    impostaMostraDomanda([&](const RichiestaDomanda &) -> int16_t {
        ++domande;
        return 0;
    });
    FrmMobilePLcrea crea(u"MINI"_s);
    crea.adesso = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 35)); };
    crea.lettore()->immetti(u"000002001"_s);
    crea.cmdCrea_Click();
    EXPECT_EQ(domande, 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"File non creato"_s)) << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(prompt.shown[0].text.contains(u"TarnoZT.ini"_s)) << prompt.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(m_folder->file(u"2024-05-17-14-35.txt"_s)));
    EXPECT_EQ(crea.righe().size(), 1);
}

// A refused read is seen as well as heard: the outcome line names the code
// and the reason on red; the next good read clears it.
TEST_P(FormPalmariDb, ARefusedReadIsShownAndSounded)
{
    struct Caso {
        const char *form;
        const char *letta;
        const char *motivo; // empty: a good read
    };
    const Caso casi[] = {
        {"bagno", "000004242", "000004242: pezza inesistente"},
        {"bagno", "00000ABCD", "00000ABCD: codice non valido"},
        {"bagno", "000001001", ""},
        {"crea", "000001001", "000001001: pezza inesistente o già in un packing list"},
        {"crea", "000002001", ""},
        {"info", "000009999", "000009999: pezza inesistente"},
        {"info", "000001003", ""},
    };
    FrmMobileBAGNO bagno(u"bagno"_s);
    FrmMobilePLcrea crea(u"NO"_s);
    FrmMobileINFO info;
    for (const Caso &c : casi) {
        const QString f = QString::fromLatin1(c.form);
        ScannerSource *lettore = f == u"info" ? info.lettore() : (f == u"crea" ? crea.lettore() : bagno.lettore());
        EsitoLettura *esito = f == u"info" ? info.lblEsito() : (f == u"crea" ? crea.lblEsito() : bagno.lblEsito());
        suoni.suonati.clear();
        lettore->immetti(QString::fromLatin1(c.letta));
        const bool rifiutata = *c.motivo != 0;
        EXPECT_EQ(esito->rifiuto(), rifiutata) << c.form << " " << c.letta;
        EXPECT_EQ(suoni.suonati, QStringList{rifiutata ? u"NO"_s : u"OK"_s}) << c.form << " " << c.letta;
        if (rifiutata)
            EXPECT_EQ(esito->text(), QString::fromUtf8(c.motivo));
        else
            EXPECT_EQ(esito->text(), u"Letta: "_s + QString::fromLatin1(c.letta));
    }
}

// Every handheld form and dialog fits the handheld's 320x480 screen, as
// laid out (its least size) and as opened.
TEST_P(FormPalmariDb, HandheldFormsFitTheirScreen)
{
    std::vector<std::unique_ptr<QWidget>> forme;
    forme.emplace_back(new FrmMobile);
    forme.emplace_back(new FrmMobileCASSA);
    forme.emplace_back(new FrmMobileBAGNO(u"bagno"_s));
    forme.emplace_back(new FrmMobileBAGNO(u"cassa"_s));
    forme.emplace_back(new FrmMobilePLcrea(u"MINI"_s));
    forme.emplace_back(new FrmMobileSTABI);
    forme.emplace_back(new FrmMobileINFO);
    forme.emplace_back(new FrmMobileBOLLA);
    forme.emplace_back(new FrmMobileCLI);
    forme.emplace_back(new FrmControlloPL(ProfiloControllo::Palmare));
    auto *sino = new FrmMOBILESiNo;
    sino->imposta(u"Sei sicuro di voler uscire dal programma?"_s, u"SI"_s, u"NO"_s);
    forme.emplace_back(sino);
    for (const auto &w : forme) {
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(minimo.width(), 320) << w->objectName().toStdString();
        EXPECT_LE(minimo.height(), 480) << w->objectName().toStdString();
        EXPECT_LE(w->width(), 320) << w->objectName().toStdString();
        EXPECT_LE(w->height(), 480) << w->objectName().toStdString();
    }
}

// The desk check names a packing list that has no pieces instead of showing
// three empty lists as a finished check.
TEST_P(FormPalmariDb, AnUnknownPackingListIsTold)
{
    for (ProfiloControllo profilo : {ProfiloControllo::Banco, ProfiloControllo::Palmare}) {
        FrmControlloPL f(profilo);
        f.show();
        f.txtCampo(1)->setText(u"2026"_s);
        f.txtCampo(0)->setText(u"999"_s);
        const qsizetype prima = prompt.shown.size();
        QTest::keyClick(f.txtCampo(0), Qt::Key_Return);
        ASSERT_EQ(prompt.shown.size(), prima + 1);
        EXPECT_EQ(prompt.shown.last().text, u"Packing list 999/2026 inesistente o senza pezze."_s);
        EXPECT_EQ(f.ListPL()->count(), 0);
        EXPECT_EQ(f.txtCampo(0)->text(), u"999"_s);
    }
}

// A piece another workstation deleted, renumbered or wrote between its read
// and the assignment gets nothing: the assignment says which, and what the
// other one changed, writes the others, and keeps the rows it could not
// write with the value typed, for the operator to see.
TEST_P(FormPalmariDb, APieceChangedSinceItsReadIsToldAndKeptInTheList)
{
    FrmMobileBAGNO casse(u"cassa"_s), casseScritte(u"cassa"_s), casseGemella(u"cassa"_s);
    FrmMobileSTABI stabi, stabiScritte;
    for (int p = 1; p <= 3; ++p)
        pezza(4000 + p, u"2600004"_s, p, 10, u"A4"_s);
    const struct {
        const char *nome;
        FormListaPezze *form;
        QLineEdit *valore;      // the field whose Enter assigns
        const char *letture;
        QString altrove;        // what the other workstation does meanwhile
        const char *colonna;    // written to piece 1001
        const char *inizio;     // how the refusal begins
        QString detto;          // what the refusal ends with
        QStringList restano;    // the rows kept
        qint64 altra;           // the piece refused: keeps what the other one wrote
        const char *valoreAltro;
    } casi[] = {
        {"a crate, the piece deleted",
         &casse,
         casse.txtbagno(),
         "000001001"
         "000001002",
         u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 1002"_s,
         "KQ02_CASSA",
         "Pezze non assegnate",
         u"1002"_s,
         {u"1002      2600001   501  "_s},
         0,
         nullptr},
        {"stability, the piece renumbered",
         &stabi,
         stabi.txtlava(),
         "000001001"
         "000002001",
         u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 2999 WHERE KQ02_NUM_PEZZA = 2001"_s,
         "KQ02_HOFFTT",
         "Pezze non assegnate",
         u"2001"_s,
         {u"2001      2600002   502  "_s},
         0,
         nullptr},
        {"a crate, the piece put in another crate",
         &casseScritte,
         casseScritte.txtbagno(),
         "000001001"
         "000004001",
         u"UPDATE KQ02_PEZZE SET KQ02_CASSA = 'X7' WHERE KQ02_NUM_PEZZA = 4001"_s,
         "KQ02_CASSA",
         "Pezza 4001 non assegnata",
         u"Cassa: qui \"A4\", registrato \"X7\""_s,
         {u"4001      2600004        "_s},
         4001,
         "X7"},
        {"stability, the piece's values written",
         &stabiScritte,
         stabiScritte.txtlava(),
         "000001001"
         "000004002",
         u"UPDATE KQ02_PEZZE SET KQ02_HOFFTT = '3' WHERE KQ02_NUM_PEZZA = 4002"_s,
         "KQ02_HOFFTT",
         "Pezza 4002 non assegnata",
         u"dati della pezza che questa maschera non mostra."_s,
         {u"4002      2600004        "_s},
         4002,
         "3"},
        // Moved to the twin of its work order kept with the importer's
        // blank: another work order's piece now, refused.
        {"a crate, the piece moved to the other spelling",
         &casseGemella,
         casseGemella.txtbagno(),
         "000001001"
         "000004003",
         u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600004 ' WHERE KQ02_NUM_PEZZA = 4003"_s,
         "KQ02_CASSA",
         "Pezza 4003 non assegnata",
         u"Dispo: qui \"2600004\", registrato \"2600004 \" (l'altra grafia della dispo)"_s,
         {u"4003      2600004        "_s},
         4003,
         "A4"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        c.form->lettore()->immetti(QString::fromLatin1(c.letture));
        ASSERT_EQ(c.form->righe().size(), 2);
        Query q(conn());
        ASSERT_TRUE(q.exec(c.altrove)) << q.lastError().toStdString();
        c.valore->setText(u"Z9"_s);
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        QTest::keyClick(c.valore, Qt::Key_Return);
        EXPECT_EQ(colonna(1001, QString::fromLatin1(c.colonna)), u"Z9"_s);
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_TRUE(prompt.shown[1].text.startsWith(QString::fromLatin1(c.inizio)))
            << prompt.shown[1].text.toStdString();
        EXPECT_TRUE(prompt.shown[1].text.endsWith(c.detto)) << prompt.shown[1].text.toStdString();
        EXPECT_EQ(c.form->righe(), c.restano);
        EXPECT_EQ(c.valore->text(), u"Z9"_s);
        if (c.altra) {
            EXPECT_EQ(colonna(c.altra, QString::fromLatin1(c.colonna)), QString::fromLatin1(c.valoreAltro));
        }
    }
}

TEST_P(FormPalmariDb, StabilityInformationDispatchAndCustomer)
{
    FrmMobileSTABI s;
    s.lettore()->immetti(u"000001002"_s);
    s.txthoff()->setText(u"1,5"_s);
    s.txtlava()->setText(u"-2"_s);
    prompt.answer(Answer::Yes);
    QTest::keyClick(s.txtlava(), Qt::Key_Return);
    EXPECT_EQ(prompt.shown.last().text, u"Assegno i dati di stabilità a tutte le pezze selezionate?"_s);
    EXPECT_EQ(colonna(1002, u"KQ02_HOFFTC"_s), u"1,5"_s);
    EXPECT_EQ(colonna(1002, u"KQ02_HOFFTT"_s), u"-2"_s);
    EXPECT_EQ(s.lstpezze()->count(), 1);

    FrmMobileINFO info;
    info.lettore()->immetti(u"000001003"_s);
    EXPECT_EQ(info.campo(u"PL"_s)->text(), u"7"_s);
    EXPECT_EQ(info.campo(u"Cassa"_s)->text(), u"A2"_s);
    info.lettore()->immetti(u"000009999"_s);
    EXPECT_EQ(suoni.suonati.mid(suoni.suonati.size() - 2), (QStringList{u"OK"_s, u"NO"_s}));

    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2025"_s}, {u"KQ16_NUMERO"_s, u"1234"_s}});
    FrmMobileBOLLA b;
    b.adesso = [] { return QDateTime(QDate(2026, 1, 2), QTime(9, 3)); };
    prompt.answer(Answer::Yes);
    b.lettore()->immetti(u"25000123"_s); // eight characters: nothing yet
    EXPECT_NE(prompt.shown.last().text.left(11), u"Sei sicuro "_s);
    b.lettore()->immetti(u"4"_s);
    EXPECT_EQ(prompt.shown.last().text, u"Sei sicuro di voler evadere la bolla numero 1234?"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_DATAC, KQ16_ORAC FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"02/01/2026"_s);
    EXPECT_EQ(NullInTesto(q.value(1)), u"09:03"_s);
    // A note not stored: the "SI" is not left to look like a dispatch.
    prompt.answer(Answer::Yes);
    b.lettore()->immetti(u"250009999"_s);
    EXPECT_EQ(prompt.shown.last().text, u"Bolla numero 9999 del 2025 non trovata: nessuna evasione registrata."_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    EXPECT_TRUE(b.txtbolla()->text().isEmpty());

    scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, 501}, {u"KQ12_NOTEMAG"_s, u"Chiamare"_s}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2026"_s}, {u"KQ16_NUMERO"_s, u"8"_s},
                                   {u"KQ16_DESTINAZIONE"_s, u"501"_s}});
    FrmMobileCLI cli;
    cli.txtbolla()->setText(u"501"_s);
    QTest::keyClick(cli.txtbolla(), Qt::Key_Return); // Enter at any length
    EXPECT_EQ(righeLista(cli.ListPL()), QStringList{u"8 2026 "_s});
    EXPECT_FALSE(cli.FrmNota()->isHidden());
    EXPECT_EQ(cli.txtnota()->toPlainText(), u"Chiamare"_s);
    EXPECT_TRUE(cli.txtbolla()->text().isEmpty());
    cli.lettore()->immetti(u"000000502"_s); // no note: the frame stays as it was
    EXPECT_FALSE(cli.FrmNota()->isHidden());
    EXPECT_EQ(cli.ListPL()->count(), 0);
}

// The Enter a reader sends after the nine characters it read finds the
// field already emptied: it names no customer and leaves the one shown,
// as does an Enter on a field left empty or blank.
TEST_P(FormPalmariDb, AnEnterWithoutACodeKeepsTheCustomerShown)
{
    scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, 501}, {u"KQ12_NOTEMAG"_s, u"Chiamare"_s}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_ANNO"_s, u"2026"_s}, {u"KQ16_NUMERO"_s, u"8"_s},
                                   {u"KQ16_DESTINAZIONE"_s, u"501"_s}});
    const struct {
        const char *nome;
        const char *testo; // in the field when Enter comes
    } casi[] = {{"the reader's Enter after its code", ""}, {"blanks", "   "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmMobileCLI cli;
        cli.lettore()->immetti(u"000000501"_s);
        ASSERT_EQ(righeLista(cli.ListPL()), QStringList{u"8 2026 "_s});
        cli.txtbolla()->setText(QString::fromLatin1(c.testo));
        QTest::keyClick(cli.txtbolla(), Qt::Key_Return);
        EXPECT_EQ(righeLista(cli.ListPL()), QStringList{u"8 2026 "_s});
        EXPECT_EQ(cli.txtnota()->toPlainText(), u"Chiamare"_s);
        EXPECT_TRUE(cli.txtbolla()->text().isEmpty());
    }
}

TEST_P(FormPalmariDb, DatabaseFailuresAreToldAndTheFormsStayUsable)
{
    FrmMobileSTABI stabi;
    FrmMobileINFO info;
    FrmMobileBOLLA bolla;
    FrmMobileCLI cli;
    struct Caso {
        const char *tabella;
        std::function<void()> leggi;
        const char *suono; // the sound of the failed read, when the form plays one
    } casi[] = {
        {"KQ01_SCHEDE", [&] { stabi.lettore()->immetti(u"000001001"_s); }, "NO"},
        {"KQ04_PACKINGLIST", [&] { info.lettore()->immetti(u"000001001"_s); }, "NO"},
        {"KQ12_CLINORM", [&] { cli.lettore()->immetti(u"000000501"_s); }, nullptr},
        {"KQ16_BROGLIACCIO", [&] { prompt.answer(Answer::Yes); bolla.lettore()->immetti(u"250001234"_s); }, nullptr},
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(Query(conn()).exec(u"DROP TABLE "_s + QString::fromLatin1(c.tabella))) << c.tabella;
        suoni.suonati.clear();
        const qsizetype prima = prompt.shown.size();
        c.leggi();
        ASSERT_GT(prompt.shown.size(), prima) << c.tabella;
        EXPECT_EQ(prompt.shown.last().icon, Icon::Critical) << c.tabella;
        if (c.suono) {
            EXPECT_EQ(suoni.suonati, QStringList{QString::fromLatin1(c.suono)}) << c.tabella;
        }
    }
    EXPECT_EQ(stabi.lstpezze()->count(), 1);
    EXPECT_TRUE(bolla.txtbolla()->text().isEmpty());
}

TEST_P(FormPalmariDb, AResumeFileThatCannotBeWrittenIsToldOnce)
{
    FrmControlloPL f(ProfiloControllo::Palmare);
    f.percorsoSalvataggio = m_folder->file(u"manca/salvapl.sav"_s);
    f.lettore()->immetti(u"0000"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Salvataggio delle letture non riuscito"_s));
    f.percorsoSalvataggio = m_folder->file(u"salvapl.sav"_s);
    f.lettore()->immetti(u"1"_s);
    EXPECT_EQ(m_folder->read(u"salvapl.sav"_s), QByteArray("\r\n*residue\r\n*dentro\r\n*fuori\r\n"));
    EXPECT_EQ(prompt.shown.size(), 1);
}

TZ_INSTANTIATE_DB_TEST(FormPalmariDb);

} // namespace
} // namespace tz::test
