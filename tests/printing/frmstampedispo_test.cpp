// The work-order print form as a window: what an opener hands it, the list
// click and double click, the run buttons, the search and calendar buttons,
// the typed fields and Esc.
#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/ricerca.h"
#include "platform/ui/prompt.h"
#include "printing/frmstampedispo.h"
#include "printing/printingarea.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tz::stampe {
namespace {

using namespace Qt::StringLiterals;

// Fixed day given to the forms built by apri(), so expectations that depend on it, such as the
// calendar opening on 15/03/2026, don't shift with the clock.
const QDate kOggiFinestra(2026, 3, 15);

// Snapshot of one run. The hook gets the selection by reference and the form goes on changing it,
// so the values to check are copied out at the moment of the run.
struct Esecuzione {
    // 0 from cmdEsegue[0], a double click or an opener's request, 1 from cmdEsegue[1].
    int index;
    QString codice;
    QString campo2, campo3;
    // Number of the checked optStatoDispo button: optStatoDispo_0 gives 0.
    int stato;
    // The selection's lblRitorno, "SI" in a run that an opener asked for with esegui=SI.
    QString ritorno;
};

// Tests open a form with apri(), drive its widgets and read eseguite to see which runs were
// started and with what values; the real run is replaced by a hook. The hook captures the fixture,
// so a form must not outlive its test body.
class FrmStampeDispoTest : public testing::Test {
protected:
    // Without arguments this is a form opened on its own: no opener's text, default settings, no
    // field lookups. The hook goes in after the constructor has returned, so eseguite holds only
    // runs started from then on.
    std::unique_ptr<FrmStampeDispo> apri(const QString &argomento = {}, const ImpostazioniStampe &imp = {})
    {
        auto f = std::make_unique<FrmStampeDispo>(argomento, imp, kOggiFinestra, LettureCampi{});
        // Stands in for the print run: records it and answers with a default outcome.
        f->esecuzione = [this](SelezioneStampa &s, int index) {
            eseguite.push_back({index, s.codice(), s.campo(2), s.campo(3), s.opzione(u"optStatoDispo"_s),
                                s.lblRitorno});
            return EsitoStampa{};
        };
        return f;
    }
    // Looks the button up by object name, group and number joined as in optStatoDispo_0. An
    // unknown name gives nullptr, so check the result before using it where the name may be
    // missing.
    static QRadioButton *radio(FrmStampeDispo &f, const QString &nome) { return f.findChild<QRadioButton *>(nome); }
    static QPushButton *bottone(FrmStampeDispo &f, const QString &nome) { return f.findChild<QPushButton *>(nome); }

    // Both hooks are set through free functions and outlive the form. The search test's lambdas
    // hold references to its local lists, so they must be gone before another test opens a search
    // or a calendar.
    void TearDown() override
    {
        impostaMostraRicerca({});
        impostaMostraCalendario({});
    }

    // Runs in the order they were started. Nothing empties it within a test, so back() is the
    // latest run and size() counts them from the start.
    std::vector<Esecuzione> eseguite;
};

TEST_F(FrmStampeDispoTest, WhatAnOpenerHandsIsWhatTheFormShows)
{
    // Fields 2 and 3 carry the work-order range, 0 and 1 the customer range. An end the opener
    // leaves out keeps its start value: daDispo alone gives 2601000 to ZZZZZZZZ. A bare work order
    // fills both ends but leaves field 22 at its ten loaded nines, while named arguments bring the
    // twelve of the reset.
    const struct {
        const char *caso;
        QString argomento;
        const char16_t *da, *a, *daCli, *aCli;
        int stato;
        const char16_t *voce;
        int pagina;
        const char16_t *campo22; // the reset's twelve nines tell it ran
    } casi[] = {
        {"nothing",
         {},
         u"00000000",
         u"ZZZZZZZZ",
         u"0",
         u"9999999",
         4,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)",
         0,
         u"9999999999"},
        {"bare work order", u"2601000"_s, u"2601000", u"2601000", u"0", u"9999999", 4,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)", 0, u"9999999999"},
        {"Stampe Dispo",
         componiArgomenti({{u"daDispo"_s, u"2601000"_s}, {u"aDispo"_s, u"2601000"_s}, {u"stato"_s, u"0"_s}}),
         u"2601000", u"2601000", u"0", u"9999999", 0,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)", 0, u"999999999999"},
        // A work order by its key as stored: its code at both ends.
        {"a work order by its key", componiArgomenti({{u"dispo"_s, u"2601000 "_s}, {u"stato"_s, u"0"_s}}), u"2601000",
         u"2601000", u"0", u"9999999", 0,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)", 0, u"999999999999"},
        {"Stampe Cliente", componiArgomenti({{u"daCliente"_s, u"12"_s}, {u"aCliente"_s, u"12"_s}}), u"00000000",
         u"ZZZZZZZZ", u"12", u"12", 4,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)", 0, u"999999999999"},
        // A work order without a customer hands an empty customer: the
        // range is empty, not every customer's.
        {"Stampe Cliente without a customer", componiArgomenti({{u"daCliente"_s, {}}, {u"aCliente"_s, {}}}),
         u"00000000", u"ZZZZZZZZ", u"", u"", 4,
         u"selezionare una stampa disponibile (cliccare su una voce nell'elenco qui sopra)", 0, u"999999999999"},
        {"a print by its text",
         componiArgomenti({{u"daDispo"_s, u"2601000"_s}, {u"stampa"_s, u"GIARE - Giacenze Residue"_s}}), u"2601000",
         u"ZZZZZZZZ", u"0", u"9999999", 4, u"GIARE - Giacenze Residue", 13, u"999999999999"},
        {"a print by its code", componiArgomenti({{u"stampa"_s, u"ddtri"_s}}), u"00000000", u"ZZZZZZZZ", u"0",
         u"9999999", 4, u"DDTRI - Riepilogo Bolle Emesse", 10, u"999999999999"},
        // Left out by the settings: written into the print box as handed.
        {"a print not offered", componiArgomenti({{u"stampa"_s, u"PZCAS - Pezze per cassa"_s}}), u"00000000",
         u"ZZZZZZZZ", u"0", u"9999999", 4, u"PZCAS - Pezze per cassa", 0, u"999999999999"},
    };
    // A new form for each row, so no value carries over from the row before.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        auto f = apri(c.argomento);
        EXPECT_EQ(f->txtCampo(2)->text(), QString::fromUtf16(c.da));
        EXPECT_EQ(f->txtCampo(3)->text(), QString::fromUtf16(c.a));
        EXPECT_EQ(f->txtCampo(0)->text(), QString::fromUtf16(c.daCli));
        EXPECT_EQ(f->txtCampo(1)->text(), QString::fromUtf16(c.aCli));
        EXPECT_EQ(f->txtCampo(22)->text(), QString::fromUtf16(c.campo22));
        EXPECT_TRUE(radio(*f, u"optStatoDispo_%1"_s.arg(c.stato))->isChecked());
        EXPECT_EQ(f->txtStampa->text(), QString::fromUtf16(c.voce));
        EXPECT_EQ(f->SSTab1->currentIndex(), c.pagina);
        // No row hands esegui, so this must start nothing. The list is shared by the whole loop: a
        // run started by one row would fail the later rows too.
        f->eseguiRichiesto();
        EXPECT_TRUE(eseguite.empty());
    }
}

// With esegui=SI the opener wants the print without a click. The print is chosen by its full text,
// and the run must carry the range, state 0 and the return flag "SI".
TEST_F(FrmStampeDispoTest, RavyPrintsAtOnceOnBehalfOfTheWorkOrderForm)
{
    auto f = apri(componiArgomenti({{u"daDispo"_s, u"2601000"_s},
                                    {u"aDispo"_s, u"2601000"_s},
                                    {u"stato"_s, u"0"_s},
                                    {u"stampa"_s, u"SCRAV - Scheda Dispo. Ravelton Report"_s},
                                    {u"esegui"_s, u"SI"_s}}));
    EXPECT_TRUE(eseguite.empty());
    // The request is kept by the form until this call, which the opener makes once the form is
    // built.
    f->eseguiRichiesto();
    // Fatal on failure, since the lines below index the first run.
    ASSERT_EQ(eseguite.size(), 1u);
    EXPECT_EQ(eseguite[0].index, 0);
    EXPECT_EQ(eseguite[0].codice, u"SCRAV"_s);
    EXPECT_EQ(eseguite[0].campo2, u"2601000"_s);
    EXPECT_EQ(eseguite[0].campo3, u"2601000"_s);
    EXPECT_EQ(eseguite[0].stato, 0);
    EXPECT_EQ(eseguite[0].ritorno, u"SI"_s);
    // Once.
    f->eseguiRichiesto();
    EXPECT_EQ(eseguite.size(), 1u);
}

TEST_F(FrmStampeDispoTest, ClickShowsThePageDoubleClickAndTheButtonsRunWhatIsShown)
{
    // Settings come from a table keyed file/section/key instead of from disk. They decide which
    // prints are listed, so the count of 69 holds for this table only.
    auto f = apri({}, ImpostazioniStampe::daTabella({{u"zerirad.ini/Zerirad/IdPezza"_s, u"generale"_s}}));
    ASSERT_EQ(f->lstStampeDisponibili->count(), 69);
    EXPECT_TRUE(f->lstStampeDisponibili->findItems(u"PROD9"_s, Qt::MatchStartsWith).isEmpty()); // MargCon is off

    // value(0) gives nullptr when nothing matches, where at(0) would assert; the next line then
    // stops the test.
    QListWidgetItem *giaar = f->lstStampeDisponibili->findItems(u"GIAAR"_s, Qt::MatchStartsWith).value(0);
    ASSERT_TRUE(giaar);
    f->clickRiga(f->lstStampeDisponibili->row(giaar));
    EXPECT_EQ(f->txtStampa->text(), u"GIAAR - Giacenze per articolo - disegno - variante"_s);
    EXPECT_EQ(f->SSTab1->currentIndex(), 6);
    // The form is never shown, so isVisible() would be false whatever the page. isVisibleTo()
    // tells whether the frame would appear if the form did.
    EXPECT_TRUE(f->findChild<QGroupBox *>(u"frmGIAAAR"_s)->isVisibleTo(f.get()));
    // Choosing this print moved the state: a form opened without arguments starts at 4.
    EXPECT_TRUE(radio(*f, u"optStatoDispo_0"_s)->isChecked());

    // Typed filters travel with the run.
    f->txtCampo(2)->setFocus();
    QTest::keyClicks(f->txtCampo(2), u"9"_s);
    QTest::mouseClick(f->cmdEsegue[1], Qt::LeftButton);
    ASSERT_EQ(eseguite.size(), 1u);
    EXPECT_EQ(eseguite[0].index, 1);
    EXPECT_EQ(eseguite[0].codice, u"GIAAR"_s);
    // The key is added after the eight zeros already in the field, not typed over them: 00000000
    // and 9 make nine characters.
    EXPECT_EQ(eseguite[0].campo2, u"000000009"_s);

    // A code typed into the print box runs like a chosen one.
    f->txtStampa->clear();
    QTest::keyClicks(f->txtStampa, u"dife0"_s);
    QTest::mouseClick(f->cmdEsegue[0], Qt::LeftButton);
    // Typed in lower case, the code reaches the run in upper case.
    EXPECT_EQ(eseguite.back().codice, u"DIFE0"_s);
    EXPECT_EQ(eseguite.back().index, 0);

    // The double click's first click has shown the page already.
    QListWidgetItem *xlsri = f->lstStampeDisponibili->findItems(u"XLSRI"_s, Qt::MatchStartsWith).value(0);
    f->clickRiga(f->lstStampeDisponibili->row(xlsri));
    f->doppioClickRiga(f->lstStampeDisponibili->row(xlsri));
    EXPECT_EQ(eseguite.back().codice, u"XLSRI"_s);
    EXPECT_EQ(eseguite.back().index, 0);
    EXPECT_EQ(f->SSTab1->currentIndex(), 3);
}

// The arrow keys choose a row as a click does: the highlighted print is the
// one that runs.
TEST_F(FrmStampeDispoTest, TheKeyboardChoosesARowAsAClickDoes)
{
    auto f = apri();
    f->show();
    QApplication::setActiveWindow(f.get());
    // Keyboard focus needs an active window, so unlike most tests here this one shows the form and
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->lstStampeDisponibili->setFocus();
    const int giare = f->lstStampeDisponibili->row(
        f->lstStampeDisponibili->findItems(u"GIARE"_s, Qt::MatchStartsWith).value(0));
    // Strictly above 0: -1 means the print is not listed, and row 0 has no row above it to start
    // from.
    ASSERT_GT(giare, 0);
    f->lstStampeDisponibili->setCurrentRow(giare - 1);
    // One step down from the row above lands on GIARE, so the choice comes from the key and not
    // from setCurrentRow().
    QTest::keyClick(f->lstStampeDisponibili, Qt::Key_Down);
    EXPECT_TRUE(f->txtStampa->text().startsWith(u"GIARE"_s)) << f->txtStampa->text().toStdString();
    QTest::mouseClick(f->cmdEsegue[0], Qt::LeftButton);
    ASSERT_FALSE(eseguite.empty());
    EXPECT_EQ(eseguite.back().codice, u"GIARE"_s);
}

TEST_F(FrmStampeDispoTest, TheSearchAndCalendarButtonsFillTheirFields)
{
    QStringList didascalie;
    // Notes each search's caption and answers only the work-order search. The others get an empty
    // string, which the form takes as cancelled.
    impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
        didascalie << r.pCaption;
        return r.pCaption == u"Trova Disposizione" ? u"2601007"_s : QString();
    });
    QStringList giorni;
    // Notes the date the calendar is asked to open on and always picks 2 March 2026.
    impostaMostraCalendario([&](const QString &def) {
        giorni << def;
        return u"02/03/2026"_s;
    });
    auto f = apri();
    // The search buttons show the search picture, no caption.
    for (const QString &nome : {u"CmdRicCli_0"_s, u"CmdRicDispo_1"_s, u"CmdRicDispo_2"_s, u"CmdRicArt_2"_s,
                                u"CmdRicFattEmess"_s, u"cmdCercaBolla"_s, u"cmdCerca3"_s, u"CmdRicDDT_3"_s}) {
        QPushButton *b = bottone(*f, nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        EXPECT_EQ(b->text(), QString()) << nome.toStdString();
        EXPECT_FALSE(b->icon().isNull()) << nome.toStdString();
    }
    // Button 1 serves the upper end of the range, field 3.
    QTest::mouseClick(bottone(*f, u"CmdRicDispo_1"_s), Qt::LeftButton);
    EXPECT_EQ(f->txtCampo(3)->text(), u"2601007"_s);
    QTest::mouseClick(bottone(*f, u"CmdRicFattEmess"_s), Qt::LeftButton);
    EXPECT_EQ(f->txtCampo(36)->text(), QString()); // cancelled: emptied
    QTest::mouseClick(bottone(*f, u"CmdRicDDT_3"_s), Qt::LeftButton);
    // A cancelled delivery-note search adds no empty row to the list.
    EXPECT_EQ(f->lstddt->count(), 0);
    // One search for each click, in click order; looking at the buttons in the loop above opened
    // none.
    EXPECT_EQ(didascalie, (QStringList{u"Trova Disposizione"_s, u"Elenco Fatture"_s, u"Trova Bolla"_s}));

    // The file of the defect descriptions: the form's plain save dialog,
    // on the field's name, the chosen name back in the field.
    ScriptedPromptService prompt;
    // Cancelled, the field stays as it was: an empty one asks for no file.
    prompt.chooseFile(QString());
    QTest::mouseClick(bottone(*f, u"CmdNomeFile"_s), Qt::LeftButton);
    EXPECT_EQ(f->txtCampo(27)->text(), QString());
    prompt.chooseFile(u"/tmp/Difetti.txt"_s);
    QTest::mouseClick(bottone(*f, u"CmdNomeFile"_s), Qt::LeftButton);
    // The cancelled dialog is recorded as well, so the second one is at index 1.
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[1].kind, u"save"_s);
    EXPECT_EQ(prompt.shown[1].title, u"Salva con nome"_s);
    EXPECT_EQ(prompt.shown[1].filter,
              u"File di testo (*.txt);;File con Separatore di colonna (*.csv);;Tutti i file (*.*)"_s);
    EXPECT_EQ(f->txtCampo(27)->text(), u"/tmp/Difetti.txt"_s);

    // The number in a calendar button's name is not that of its field: 85 fills field 96, and
    // CmdRicData_1 fills field 5.
    QTest::mouseClick(bottone(*f, u"CmdRicDataProd_85"_s), Qt::LeftButton);
    EXPECT_EQ(f->txtCampo(96)->text(), u"02/03/2026"_s);
    QTest::mouseClick(bottone(*f, u"CmdRicData_1"_s), Qt::LeftButton);
    EXPECT_EQ(f->txtCampo(5)->text(), u"02/03/2026"_s);
    // The calendar opens on what the field holds: nothing for field 96, the form's own day for
    // field 5.
    EXPECT_EQ(giorni, (QStringList{QString(), u"15/03/2026"_s}));
}

TEST_F(FrmStampeDispoTest, TypingAndTheSmallButtons)
{
    auto f = apri();
    QTest::keyClicks(f->txtCampo(23), u"5"_s);
    // What is typed in field 23 is carried into field 94 as well.
    EXPECT_EQ(f->txtCampo(94)->text(), u"05"_s);

    // The button is a toggle: it opens the frame and turns its caption to "-", and the second
    // click below closes the frame and drops the numbers listed.
    QTest::mouseClick(f->cmdMulti, Qt::LeftButton);
    EXPECT_TRUE(f->findChild<QGroupBox *>(u"frmMultiDispo"_s)->isVisibleTo(f.get()));
    EXPECT_EQ(f->cmdMulti->text(), u"-"_s);
    // Emptied first because typed keys are added to what a field holds.
    f->txtCampo(66)->clear();
    QTest::keyClicks(f->txtCampo(66), u"2601000"_s);
    // Return moves the number into the list and empties the field for the next one.
    QTest::keyClick(f->txtCampo(66), Qt::Key_Return);
    ASSERT_EQ(f->lstDispo->count(), 1);
    EXPECT_EQ(f->lstDispo->item(0)->text(), u"2601000"_s);
    EXPECT_EQ(f->txtCampo(66)->text(), QString());
    QTest::mouseClick(f->cmdMulti, Qt::LeftButton);
    EXPECT_EQ(f->lstDispo->count(), 0);
    EXPECT_FALSE(f->findChild<QGroupBox *>(u"frmMultiDispo"_s)->isVisibleTo(f.get()));

    QLineEdit *ddt = f->testo(u"txtcampoddt"_s);
    QTest::keyClicks(ddt, u"15"_s);
    QTest::keyClick(ddt, Qt::Key_Return);
    ASSERT_EQ(f->lstddt->count(), 1);
    // The row puts a year before the number typed: 15 becomes "2026 - 15".
    EXPECT_EQ(f->lstddt->item(0)->text(), u"2026 - 15"_s);
    // The minus button takes away the current row, so one must be current.
    f->lstddt->setCurrentRow(0);
    QTest::mouseClick(bottone(*f, u"cmdmenoddt"_s), Qt::LeftButton);
    EXPECT_EQ(f->lstddt->count(), 0);

    QTest::mouseClick(radio(*f, u"optLingua_3"_s), Qt::LeftButton);
    EXPECT_EQ(f->testo(u"txtLingua"_s)->text(), u"3"_s);
    // The choice must reach the selection too, since that is what a run is given.
    EXPECT_EQ(f->selezione().testo(u"txtLingua"_s), u"3"_s);

    QTest::mouseClick(f->casella(u"chkNoCli"_s), Qt::LeftButton);
    EXPECT_TRUE(f->selezione().spuntata(u"chkNoCli"_s));

    QTest::keyClicks(f->txtCampo(22), u"1"_s);
    // Ten loaded nines and the typed 1 make eleven characters.
    EXPECT_EQ(f->selezione().campo(22), u"99999999991"_s);
    QTest::mouseClick(f->cmdRipristina, Qt::LeftButton);
    // The reset writes twelve nines, not the ten of the load, and leaves the ticked chkNoCli
    // alone.
    EXPECT_EQ(f->txtCampo(22)->text(), u"999999999999"_s);
    EXPECT_TRUE(f->selezione().spuntata(u"chkNoCli"_s));
}

TEST_F(FrmStampeDispoTest, EscCloses)
{
    auto f = apri();
    f->show();
    // Sent to the list, not to the form: Esc has to work while a child widget has the focus.
    // Closing only hides the form, which the pointer still owns, so it can be queried afterwards.
    QTest::keyClick(f->lstStampeDisponibili, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST(FrmStampeDispoRegistro, TheRegistryMakesTheForm)
{
    // Must come first, as it is what makes the name known to the registry.
    registerPrintingArea();
    // The caller owns the widget. It comes back as a plain QWidget, so its field is found by
    // object name.
    std::unique_ptr<QWidget> f(FormRegistry::instance().create(u"FrmStampeDispo"_s, u"2601000"_s));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"TarnoZT   Stampa Disposizioni"_s);
    EXPECT_EQ(f->findChild<QLineEdit *>(u"txtCampo_3"_s)->text(), u"2601000"_s);
}

} // namespace
} // namespace tz::stampe
