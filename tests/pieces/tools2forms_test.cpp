#include "pieces/tools2forms.h"
#include "strumenti_fixture.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/ricerca.h"
#include "shipping/packinglist/casselista.h"
#include "shipping/packinglist/packinglist.h"
#include "support/chiusura.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// A form made by the registry, owned by the test.
template <class F>
std::unique_ptr<F> tools2Apri(const QString &nome, const QString &argomento)
{
    registerTools2();
    QWidget *w = FormRegistry::instance().create(nome, argomento);
    auto *f = qobject_cast<F *>(w);
    EXPECT_NE(f, nullptr) << nome.toStdString();
    if (!f)
        delete w;
    return std::unique_ptr<F>(f);
}

void tools2Tasto(QWidget *w, int tasto)
{
    QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// ---- Automatic comments -----------------------------------------------------------

struct Tools2CasoCommenti {
    const char *nome;
    QString tipi[3];   // typed into the boxes ("=" keeps the norm's text)
    int comando;       // 1 "Conferma", 2 "Annulla", 0 the window closed
    CommentiScelta atteso;
    QString ritorno;   // the registry's answer ("" when none)
};

TEST(Tools2CommAut, TheAnswerFollowsHowTheDialogWasLeft)
{
    const CommentiScelta norma{u"ok"_s, u"difetti lievi"_s, QString()};
    const CommentiScelta prima{u"a"_s, u"b"_s, u"c"_s};
    const Tools2CasoCommenti casi[] = {
        {"confirmed as the norm has them", {u"="_s, u"="_s, u"="_s}, 1, norma, u"c1=ok&c2=difetti%20lievi&c3="_s},
        {"a box emptied, blanks kept", {u""_s, u"  due  "_s, u"="_s}, 1, {QString(), u"  due  "_s, QString()},
         u"c1=&c2=%20%20due%20%20&c3="_s},
        {"cancelled: three empty texts", {u"x"_s, u"y"_s, u"z"_s}, 2, {}, u"c1=&c2=&c3="_s},
        {"closed from the window: untouched", {u"x"_s, u"y"_s, u"z"_s}, 0, prima, QString()},
    };
    for (const Tools2CasoCommenti &c : casi) {
        CommentiScelta lblcomm = prima;
        FrmCommAut f(norma, &lblcomm);
        EXPECT_EQ(f.windowTitle(), u"Commenti automatici pezze"_s);
        EXPECT_EQ(f.Label1[0]->text(), u"Prima scelta"_s);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.txtcampo[i]->text(), norma[size_t(i)]) << c.nome;
            if (c.tipi[i] != u"="_s)
                f.txtcampo[i]->setText(c.tipi[i]);
        }
        f.show();
        if (c.comando == 1)
            f.Command1->click();
        else if (c.comando == 2)
            f.Command2->click();
        else
            f.close();
        EXPECT_EQ(lblcomm, c.atteso) << c.nome;
        EXPECT_EQ(f.property(ProprietaRitorno).toString(), c.ritorno) << c.nome;
        EXPECT_FALSE(f.isVisible()) << c.nome;
    }
}

TEST(Tools2CommAut, TheRegistryHandsTheNormCommentsIn)
{
    auto f = tools2Apri<FrmCommAut>(u"frmCommAut"_s,
                                    componiArgomenti({{u"c1"_s, u"uno & due"_s}, {u"c2"_s, u"x=y"_s}, {u"c3"_s, u"3"_s}}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtcampo[0]->text(), u"uno & due"_s);
    EXPECT_EQ(f->txtcampo[1]->text(), u"x=y"_s);
    EXPECT_EQ(f->txtcampo[2]->text(), u"3"_s);
    // The box with the focus pale yellow; the one it left back to an entry field's white, not the dialog's grey.
    QFocusEvent via(QEvent::FocusOut), dentro(QEvent::FocusIn);
    QApplication::sendEvent(f->txtcampo[0], &dentro);
    EXPECT_EQ(f->txtcampo[0]->palette().color(QPalette::Base), QColor(253, 245, 174));
    QApplication::sendEvent(f->txtcampo[0], &via);
    EXPECT_EQ(f->txtcampo[0]->palette().color(QPalette::Base), f->palette().color(QPalette::Base));
    EXPECT_NE(f->txtcampo[0]->palette().color(QPalette::Base), f->palette().color(QPalette::Window));
}

// ---- Database forms -------------------------------------------------------------

class Tools2FormsTest : public test::StrumentiDbTest {
protected:
    void TearDown() override
    {
        impostaMostraRicerca({});
        globals().ModoRitocchi.clear();
        StrumentiDbTest::TearDown();
    }
    // The search answers, one per run, and the requests it saw.
    void tools2Ricerche(QStringList risposte)
    {
        m_risposte = std::move(risposte);
        impostaMostraRicerca([this](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
            m_richieste << r;
            return m_risposte.isEmpty() ? QString() : m_risposte.takeFirst();
        });
    }
    QString tools2Cella(QTableWidget *t, int riga, int col)
    {
        QTableWidgetItem *i = t->item(riga, col);
        return i ? i->text() : u"<none>"_s;
    }
    QStringList m_risposte;
    QList<RichiestaRicerca> m_richieste;
};

// ---- Stopwatch ------------------------------------------------------------------

struct Tools2CasoTempo {
    const char *nome;
    QString modo;         // globals().ModoRitocchi
    DbValue ritocchi, lavori;
    int secondi;          // the timed period
    QString colonna;      // the column that changes
    QString totale;       // its stored total afterwards
};

TEST_P(Tools2FormsTest, TheStopwatchAddsThePeriodToTheModesColumn)
{
    const Tools2CasoTempo casi[] = {
        {"touch-ups 012:30 + 1h29m40s", u"Ritocchi"_s, u"012:30"_s, u"001:00"_s, 3600 + 29 * 60 + 40,
         u"KQ01_RITOCCHI"_s, u"014:00"_s},
        {"processings, empty, saved at once", u"Lavorazioni"_s, u"002:00"_s, DbValue(), 0, u"KQ01_LAVORI"_s,
         u"000:01"_s},
        {"10m59s adds 11", u""_s, DbValue(), u"005:00"_s, 10 * 60 + 59, u"KQ01_RITOCCHI"_s, u"000:11"_s},
        {"11m00s adds 12, another mode's value is touch-ups", u"Altro"_s, u"000:00"_s, DbValue(), 11 * 60,
         u"KQ01_RITOCCHI"_s, u"000:12"_s},
    };
    int n = 0;
    for (const Tools2CasoTempo &c : casi) {
        const QString dispo = u"2400010"_s + QString::number(++n);
        scheda(dispo, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_RITOCCHI"_s, c.ritocchi}, {u"KQ01_LAVORI"_s, c.lavori}});
        globals().ModoRitocchi = c.modo;
        FrmRitocchi f(conn());
        QDateTime ora(QDate(2024, 5, 6), QTime(23, 50));
        f.adesso = [&] { return ora; };
        EXPECT_EQ(f.windowTitle(), u"Ritocchi"_s);
        EXPECT_EQ(f.menumenu->title(),
                  c.modo == u"Lavorazioni"_s ? u"Gestione Lavorazioni"_s : u"Gestione Ritocchi"_s) << c.nome;
        tools2Ricerche({dispo});
        f.cmdRicerca_Click();
        EXPECT_EQ(f.txtCampo0->text(), dispo) << c.nome;
        EXPECT_TRUE(f.Timer1->isActive()) << c.nome;
        const DbValue vecchia = c.colonna == u"KQ01_LAVORI"_s ? c.lavori : c.ritocchi;
        EXPECT_EQ(f.vecchio->text(), NullInTesto(vecchia).isEmpty() ? u"00:00:00"_s : NullInTesto(vecchia));
        ora = ora.addSecs(c.secondi); // across midnight for the longer ones
        f.Timer1_Timer();
        EXPECT_EQ(f.formato->text(), f.logica().formato(ora)) << c.nome;
        f.cmdSalva->click();
        EXPECT_FALSE(f.Timer1->isActive()) << c.nome;
        EXPECT_EQ(NullInTesto(colonnaScheda(dispo, c.colonna)), c.totale) << c.nome;
        const QString altra = c.colonna == u"KQ01_LAVORI"_s ? u"KQ01_RITOCCHI"_s : u"KQ01_LAVORI"_s;
        EXPECT_EQ(colonnaScheda(dispo, altra), c.colonna == u"KQ01_LAVORI"_s ? c.ritocchi : c.lavori) << c.nome;
        // A second save before another choice counts nothing more.
        ora = ora.addSecs(600);
        f.cmdSalva->click();
        EXPECT_EQ(NullInTesto(colonnaScheda(dispo, c.colonna)), c.totale) << c.nome;
    }
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_P(Tools2FormsTest, TheStopwatchSearchesOpenWorkOrdersAndKeepsTheClockOnACancel)
{
    scheda(u"2400001"_s, {{u"KQ01_STATO"_s, u"A"_s}});
    scheda(u"2400002"_s, {{u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_RITOCCHI"_s, u"001:00"_s}});
    FrmRitocchi f(conn());
    QDateTime ora(QDate(2024, 5, 6), QTime(8, 0));
    f.adesso = [&] { return ora; };
    tools2Ricerche({u"2400001"_s, QString(), u"2400002"_s, QString()});
    f.cmdRicerca_Click();
    ASSERT_EQ(m_richieste.size(), 1);
    const RichiestaRicerca &r = m_richieste[0];
    EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(r.pCampoRitorno, u"Codice"_s);
    EXPECT_TRUE(r.pWhere.contains(u"'A'"_s) && r.pWhere.contains(u"'C'"_s)) << r.pWhere.toStdString();
    EXPECT_EQ(r.pOrder, u"KQ01_COD_NUMERO_KQ02 DESC"_s);
    ASSERT_EQ(r.campi.size(), 3);
    EXPECT_EQ(r.campi[1].tipo, u"Date"_s);

    // A cancelled search while the clock runs: the same order, still timed.
    ora = ora.addSecs(300);
    f.cmdRicerca_Click();
    EXPECT_EQ(f.txtCampo0->text(), u"2400001"_s);
    EXPECT_TRUE(f.Timer1->isActive());
    // Another order chosen: the unsaved time of the first is dropped.
    f.cmdRicerca_Click();
    EXPECT_EQ(f.txtCampo0->text(), u"2400002"_s);
    EXPECT_EQ(f.vecchio->text(), u"001:00"_s);
    EXPECT_TRUE(colonnaScheda(u"2400001"_s, u"KQ01_RITOCCHI"_s).isNull());
    // F1: saved, then the search cancelled: the order stays, the clock stopped.
    ora = ora.addSecs(120);
    tools2Tasto(&f, Qt::Key_F1);
    EXPECT_EQ(NullInTesto(colonnaScheda(u"2400002"_s, u"KQ01_RITOCCHI"_s)), u"001:03"_s);
    EXPECT_EQ(f.txtCampo0->text(), u"2400002"_s);
    EXPECT_FALSE(f.Timer1->isActive());
    // Esc leaves nothing; F9 leaves without saving.
    f.show();
    tools2Tasto(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    tools2Tasto(&f, Qt::Key_F9);
    EXPECT_FALSE(f.isVisible());
}

// A work order kept under both spellings of its number is two work orders:
// the time goes onto the one the search chose.
TEST_P(Tools2FormsTest, TheStopwatchSavesOntoTheSpellingChosen)
{
    scheda(u"2400001"_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_RITOCCHI"_s, u"001:00"_s}});
    scheda(u"2400001 "_s, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_RITOCCHI"_s, u"002:00"_s}});
    const struct {
        const char *nome;
        QString scelta, altra;
        QString vecchio, totale;
    } casi[] = {
        {"with the blank", u"2400001 "_s, u"2400001"_s, u"002:00"_s, u"002:03"_s},
        {"without", u"2400001"_s, u"2400001 "_s, u"001:00"_s, u"001:03"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const DbValue altraPrima = colonnaScheda(c.altra, u"KQ01_RITOCCHI"_s);
        FrmRitocchi f(conn());
        QDateTime ora(QDate(2024, 5, 6), QTime(8, 0));
        f.adesso = [&] { return ora; };
        tools2Ricerche({c.scelta});
        f.cmdRicerca_Click();
        EXPECT_EQ(f.vecchio->text(), c.vecchio);
        ora = ora.addSecs(120);
        f.cmdSalva->click();
        EXPECT_EQ(NullInTesto(colonnaScheda(c.scelta, u"KQ01_RITOCCHI"_s)), c.totale);
        EXPECT_EQ(colonnaScheda(c.altra, u"KQ01_RITOCCHI"_s), altraPrima);
    }
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_P(Tools2FormsTest, TheStopwatchStaysOpenWhenItsSaveIsRefused)
{
    struct Caso {
        const char *nome;
        DbValue totale;
        QString messaggio;
    } casi[] = {
        {"not a total", u"12 ore"_s, u"non è leggibile"_s},
        {"1,000 hours", u"999:59"_s, u"supererebbe 999:59"_s},
    };
    int n = 0;
    for (const Caso &c : casi) {
        const QString dispo = u"2400020"_s + QString::number(++n);
        scheda(dispo, {{u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_RITOCCHI"_s, c.totale}});
        FrmRitocchi f(conn());
        tools2Ricerche({dispo});
        f.cmdRicerca_Click();
        f.show();
        prompt.shown.clear();
        f.Command1->click(); // F2: save and leave
        EXPECT_TRUE(f.isVisible()) << c.nome;
        EXPECT_TRUE(prompt.lastMessage().contains(c.messaggio)) << c.nome << prompt.lastMessage().toStdString();
        EXPECT_EQ(f.lblStato->text(), prompt.lastMessage()) << c.nome;
        EXPECT_EQ(colonnaScheda(dispo, u"KQ01_RITOCCHI"_s), c.totale) << c.nome;
    }
    // Nothing chosen: F2 just leaves.
    FrmRitocchi vuota(conn());
    vuota.show();
    prompt.shown.clear();
    vuota.Command1->click();
    EXPECT_FALSE(vuota.isVisible());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// ---- Crates ---------------------------------------------------------------------

TEST_P(Tools2FormsTest, CratesAreGivenToTheSelectedRowsAndWrittenOnConfirm)
{
    pezza(u"24000001"_s, 1, 101, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}, {u"KQ02_NUMPEZCLI"_s, u"C1"_s},
                                  {u"KQ02_CASSA"_s, u"OLD"_s}});
    pezza(u"24000001"_s, 2, 102, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}, {u"KQ02_CASSA"_s, u"OLD"_s}});
    pezza(u"24000001"_s, 3, 103, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}, {u"KQ02_CASSA"_s, u"OLD"_s}});

    // By name, a list without pieces shows an empty list.
    {
        auto vuota = tools2Apri<FrmGestCasse>(u"frmGestCasse"_s, u"99"_s);
        ASSERT_TRUE(vuota);
        EXPECT_EQ(vuota->List1->count(), 0);
    }

    FrmGestCasse f(conn());
    EXPECT_EQ(f.windowTitle(), u"Assegnazione casse"_s);
    f.lblpack->setText(u"7"_s);
    ASSERT_TRUE(f.CaricaL());
    ASSERT_EQ(f.List1->count(), 3);
    EXPECT_EQ(f.List1->item(0)->text(), u"24000001    1      C1                            "_s);
    f.show();
    f.txtCassa->setText(u" K1 "_s);
    f.cmdAss->click(); // nothing selected: nothing given
    EXPECT_EQ(f.List1->item(0)->text().size(), 49);
    f.List1->item(0)->setSelected(true);
    f.List1->item(2)->setSelected(true);
    f.cmdAss->click();
    EXPECT_EQ(f.List1->item(0)->text(), u"24000001    1      C1                    K1 "_s);
    EXPECT_TRUE(f.List1->selectedItems().isEmpty());
    f.List1->item(2)->setSelected(true);
    f.txtCassa->setText(u"K2"_s);
    f.cmdAss->click(); // the second crate replaces the first
    EXPECT_TRUE(f.List1->item(2)->text().endsWith(u"K2"_s));
    // Esc never drops the crates given.
    tools2Tasto(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"OLD"_s);

    f.cmdOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"K1"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), QString()); // given none: emptied
    EXPECT_EQ(testoPezza(103, u"KQ02_CASSA"_s), u"K2"_s);
}

// A crate longer than the column is refused before any row takes it; the
// rows chosen stay chosen and the crate typed stays, to be mended.
TEST_P(Tools2FormsTest, ACrateTooLongKeepsTheRowsChosenAndTheTyping)
{
    for (int prog : {1, 2, 3})
        pezza(u"24000001"_s, prog, 100 + prog, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    FrmGestCasse f(conn());
    f.lblpack->setText(u"7"_s);
    ASSERT_TRUE(f.CaricaL());
    f.show();
    f.List1->item(0)->setSelected(true);
    f.List1->item(2)->setSelected(true);
    const QString lunga(21, u'K');
    f.txtCassa->setText(lunga);
    f.cmdAss->click();
    EXPECT_EQ(prompt.lastMessage(), u"Il campo \"Cassa\" può contenere al massimo 20 caratteri."_s);
    EXPECT_EQ(f.txtCassa->text(), lunga);
    EXPECT_TRUE(f.List1->item(0)->isSelected());
    EXPECT_FALSE(f.List1->item(1)->isSelected());
    EXPECT_TRUE(f.List1->item(2)->isSelected());
    EXPECT_EQ(f.List1->item(0)->text().size(), 49); // no crate given
    // Mended, it goes to the rows still chosen.
    f.txtCassa->setText(u"K9"_s);
    f.cmdAss->click();
    EXPECT_TRUE(f.List1->item(0)->text().endsWith(u"K9"_s));
    EXPECT_EQ(f.List1->item(1)->text().size(), 49);
    EXPECT_TRUE(f.List1->item(2)->text().endsWith(u"K9"_s));
}

TEST_P(Tools2FormsTest, ADemoPackingListOfThePackingListFormAsksForItsCrates)
{
    scheda(u"2600001"_s, {{u"KQ01_STATO"_s, u"C"_s}});
    pezza(u"2600001"_s, 1, 201, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}, {u"KQ02_SCELTA"_s, u"1"_s}});
    pezza(u"2600001"_s, 2, 202, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}, {u"KQ02_SCELTA"_s, u"1"_s}});
    ASSERT_TRUE(assegnaCasseHook()); // the crate form is installed with the area
    const AssegnaCasseFn installato = assegnaCasseHook();
    QList<int64_t> chieste;
    impostaAssegnaCasse([&](const QString &c, int64_t id) {
        EXPECT_EQ(c, conn());
        // The crates come before the closing message of the creation.
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
        chieste << id;
    });
    struct Caso {
        const char *nome;
        int tipo;
        bool dalForm;
        int prog;
        bool chiede;
    } casi[] = {
        {"print option 12", 12, true, 1, false},
        {"the station's closure with option 0", 0, false, 1, false},
        {"the form with option 0", 0, true, 2, true},
    };
    for (const Caso &c : casi) {
        chieste.clear();
        prompt.shown.clear();
        RichiestaComposizione r;
        r.cliente = u"100"_s;
        r.pezze = {{u"2600001"_s, QString::number(c.prog), u"1"_s, true}};
        r.dispoSpuntate = {u"2600001"_s};
        r.postazione = u"PC1"_s;
        r.tipoStampa = c.tipo;
        r.casseDemo = c.dalForm;
        const EsitoComposizione e = componiPackingList(conn(), r);
        ASSERT_TRUE(e.ok) << c.nome << e.errore.toStdString();
        ASSERT_EQ(e.liste.size(), 1);
        EXPECT_EQ(chieste, c.chiede ? QList<int64_t>{e.liste[0].id} : QList<int64_t>{}) << c.nome;
        // Undo the link so the next case finds the piece free.
        if (!c.chiede)
            sql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PEZZA = 201"_s);
    }
    impostaAssegnaCasse(installato);
}

TEST_P(Tools2FormsTest, TheInstalledCrateStepShowsTheFormOnlyForAListWithPieces)
{
    pezza(u"24000001"_s, 1, 101, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    pezza(u"24000001"_s, 2, 102, {{u"KQ02_NUM_PACKL_KQ04"_s, Amount(7)}});
    registerTools2();
    ASSERT_TRUE(assegnaCasseHook());
    // The clerk, while the form is on screen: a crate to the first row, then "Conferma tutto".
    int viste = 0;
    QTimer operatore;
    operatore.setInterval(10);
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        auto *f = qobject_cast<FrmGestCasse *>(QApplication::activeModalWidget());
        if (!f)
            return;
        ++viste;
        EXPECT_EQ(f->List1->count(), 2);
        f->List1->item(0)->setSelected(true);
        f->txtCassa->setText(u"Z9"_s);
        f->cmdAss->click();
        f->cmdOK->click();
    });
    operatore.start();
    assegnaCasseHook()(conn(), 99); // no piece: nothing shown
    EXPECT_EQ(viste, 0);
    assegnaCasseHook()(conn(), 7);
    EXPECT_EQ(viste, 1);
    EXPECT_EQ(testoPezza(101, u"KQ02_CASSA"_s), u"Z9"_s);
    EXPECT_EQ(testoPezza(102, u"KQ02_CASSA"_s), QString());
}

// ---- Returns --------------------------------------------------------------------

TEST_P(Tools2FormsTest, TheReturnsGridDeletesTheCurrentReturnAndItsList)
{
    scheda(u"24000001"_s);
    pezza(u"24000001"_s, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(90)}});
    for (int prog : {8000, 8001}) {
        const RecordResult pl = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                    .insert(conn(), {{u"KQ04_NUMERO"_s, u"RNL24000001-"_s + QString::number(prog)},
                                                     {u"KQ04_N_BOLLA"_s, u"0"_s}});
        ASSERT_TRUE(pl.ok) << pl.error.toStdString();
        pezza(u"24000001"_s, prog, prog, {{u"KQ02_MT_LORDI"_s, Amount(prog - 7960)},
                                          {u"KQ02_NUM_PACKL_KQ04"_s, Amount(static_cast<long long>(*pl.id))}});
    }
    auto f = tools2Apri<FrmResi>(
        u"frmResi"_s, componiArgomenti({{u"titolo"_s, u"Gestione resi non lavorati"_s}, {u"dispo"_s, u"24000001"_s}}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Gestione resi non lavorati"_s);
    ASSERT_EQ(f->DataGrid1->rowCount(), 2);
    EXPECT_EQ(tools2Cella(f->DataGrid1, 0, 0), u"8000"_s);
    EXPECT_EQ(tools2Cella(f->DataGrid1, 0, 1), u"40,00"_s);
    f->DataGrid1->setCurrentCell(1, 0);
    prompt.answer(Answer::No);
    f->cmdDEL->click();
    EXPECT_EQ(f->DataGrid1->rowCount(), 2);
    EXPECT_EQ(prompt.lastMessage(), u"Sei sicuro di voler eliminare il reso corrente?"_s);
    EXPECT_EQ(prompt.shown.last().title, u"Attenzione!!!"_s);
    EXPECT_TRUE(prompt.shown.last().icon == Icon::None); // a plain Yes/No box
    f->DataGrid1->setCurrentCell(1, 0);
    prompt.answer(Answer::Yes);
    f->cmdDEL->click();
    ASSERT_EQ(f->DataGrid1->rowCount(), 1);
    EXPECT_EQ(tools2Cella(f->DataGrid1, 0, 0), u"8000"_s);
    EXPECT_EQ(testoPezza(8001, u"KQ02_COD_PROG"_s), u"<no row>"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = 'RNL24000001-8001'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInLong(q.value(0)), 0);

    // An empty grid asks nothing.
    FrmResi vuota(u"24000009"_s, QString(), conn());
    EXPECT_EQ(vuota.windowTitle(), u"Gestione resi non lavorati"_s);
    prompt.shown.clear();
    vuota.cmdDEL->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// ---- Origin pieces --------------------------------------------------------------

TEST_P(Tools2FormsTest, OriginPiecesAreAddedByEnterDeletedAndExported)
{
    scheda(u"2100123"_s, {{u"KQ01_ORDINE"_s, u"4711"_s}, {u"KQ01_ANNORDINE"_s, u"2021"_s}});
    scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, u"2100123"_s}, {u"KQ21_ORIGINE"_s, u"REC;999"_s},
                                    {u"KQ21_NUMPEZCLI_KQ02"_s, u"500"_s}, {u"KQ21_METRI"_s, Amount(100)}});
    globals().StringaConnessione = conn();
    auto f = tools2Apri<FrmGestPzOri>(u"FrmGestPzOri"_s,
                                      componiArgomenti({{u"dispo"_s, u"2100123"_s}, {u"cliente"_s, u"12"_s}}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Pezze origine"_s);
    EXPECT_EQ(f->lblDispo->text(), u"2100123"_s);
    EXPECT_EQ(f->lblcli->text(), u"12"_s);
    EXPECT_TRUE(f->grid->isColumnHidden(0));
    ASSERT_EQ(f->grid->rowCount(), 1);
    EXPECT_EQ(tools2Cella(f->grid, 0, 2), u"100,00"_s);
    EXPECT_TRUE(f->aggiorna->isHidden());
    EXPECT_TRUE(f->frmINS->isHidden());

    // "nuovo": the counter of hand-added pieces, imported ones not counted.
    f->cmdNuovo->click();
    EXPECT_FALSE(f->frmINS->isHidden());
    EXPECT_EQ(f->txtCampo2->text(), u"000000001"_s);
    EXPECT_TRUE(f->txtCampo2->isReadOnly());
    // Refused metres keep the frame and the text.
    f->txtCampo3->setText(u"molti"_s);
    tools2Tasto(f->txtCampo3, Qt::Key_Return);
    EXPECT_FALSE(f->frmINS->isHidden());
    EXPECT_EQ(f->txtCampo3->text(), u"molti"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Il valore del campo \"metri\" non è un numero valido"_s);
    f->txtCampo3->setText(u"123,45"_s);
    tools2Tasto(f->txtCampo3, Qt::Key_Return);
    EXPECT_TRUE(f->frmINS->isHidden());
    ASSERT_EQ(f->grid->rowCount(), 2);
    EXPECT_EQ(tools2Cella(f->grid, 1, 1), u"000000001"_s);
    EXPECT_EQ(tools2Cella(f->grid, 1, 2), u"123,45"_s);
    // Esc over metres typed keeps them, and so does the window's close
    // button; Esc on an entry with nothing typed drops the entry only.
    f->show();
    f->cmdNuovo->click();
    EXPECT_EQ(f->txtCampo2->text(), u"000000002"_s);
    f->txtCampo3->setText(u"50"_s);
    tools2Tasto(f.get(), Qt::Key_Escape);
    test::chiudiFinestra(f.get());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->frmINS->isHidden());
    EXPECT_EQ(f->txtCampo3->text(), u"50"_s);
    f->txtCampo3->clear();
    tools2Tasto(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->frmINS->isHidden());
    EXPECT_EQ(f->grid->rowCount(), 2);

    // Export into the folder given.
    test::ScratchFolder cartella;
    f->cartella = cartella.path();
    prompt.shown.clear();
    f->esporta->click();
    EXPECT_EQ(prompt.lastMessage(), u"ESPORTAZIONE COMPLETATA"_s);
    const QByteArray file = cartella.read(u"E202100123.txt"_s);
    EXPECT_EQ(file.count("\r\n"), 2);
    EXPECT_EQ(file.size(), 2 * 117);

    // "elimina": the current row, without a question.
    f->grid->setCurrentCell(0, 1);
    prompt.shown.clear();
    f->elimina->click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    ASSERT_EQ(f->grid->rowCount(), 1);
    EXPECT_EQ(tools2Cella(f->grid, 0, 1), u"000000001"_s);
}

TZ_INSTANTIATE_DB_TEST(Tools2FormsTest);

// ---- Check pieces ---------------------------------------------------------------

TEST(Tools2PzVer, TheReportListsTheStationsOfTheSharedFile)
{
    test::ScratchFolder cartella;
    QDir(cartella.path()).mkdir(u"condivisa"_s);
    cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nVerifica=" + cartella.path().toUtf8() + "/condivisa/\r\n");
    cartella.write(u"condivisa/testzerirad.ini"_s, "[3]\r\ndata=1/2/2024\r\nmetri=50,5\r\n[4]\r\nmetri=9\r\n");
    auto f = tools2Apri<FrmPzVer>(u"frmPzVer"_s, QString());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"Report pezze di verifica taratura"_s);
    QStringList righe;
    for (int i = 0; i < f->List1->count(); ++i)
        righe << f->List1->item(i)->text();
    EXPECT_EQ(righe, (QStringList{u"zerirad     data                metri"_s,
                                  u"3           01/02/2024          50,5"_s}));
    EXPECT_TRUE(f->List1->font().fixedPitch());
    f->show();
    f->Command1->click();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
} // namespace tz
