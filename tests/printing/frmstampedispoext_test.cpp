// The reduced print form's widgets: they mirror its state, its runs give
// control back, its searches and field events fill the fields.
#include "printing/frmstampedispoext.h"

#include "core/dialoghiscriptati.h"
#include "core/ricerca.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace tz::stampe {
namespace {

using namespace Qt::StringLiterals;

// Tests call the form's handlers directly, without showing it, and check its widgets and the runs
// recorded. The run goes through a hook shared by the process, while dialogs, searches and the
// shell are replaced by scripted or recording members.
class FrmStampeDispoExtTest : public testing::Test {
protected:
    // The hook is in place before a test body builds its form. It copies the selection, so
    // corse[0] keeps its values when the form changes later.
    FrmStampeDispoExtTest()
    {
        impostaEsecuzione([this](SelezioneStampa &sel, int index, Profilo p, const ImpostazioniStampe &) {
            corse << sel;
            indici << index;
            profili << p;
            return EsitoStampa{};
        });
    }
    // Clears the hook, which captures this. The body runs before the members are destroyed, so the
    // hook never outlives the lists it writes to.
    ~FrmStampeDispoExtTest() override { impostaEsecuzione({}); }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    RecordingShellService shell;
    // This list and the next two grow together: the same position in each belongs to the same run.
    QList<SelezioneStampa> corse;
    QList<int> indici;
    QList<Profilo> profili;
};

TEST_F(FrmStampeDispoExtTest, TheListAndTheFieldsAsLoaded)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({}));
    EXPECT_EQ(f.windowTitle(), u"TarnoZT   Stampa Disposizioni"_s);
    // The count for an empty settings table; settings can add prints to the list.
    EXPECT_EQ(f.lstStampeDisponibili->count(), 57);
    EXPECT_EQ(f.txtCampo(22)->text(), u"9999999999"_s);
    EXPECT_EQ(f.txtCampo(49)->text(), u"standard"_s);
    EXPECT_EQ(f.txtCampo(50)->text(), u"OK"_s);
    EXPECT_TRUE(f.txtCampo(51)->text().isEmpty());
    EXPECT_TRUE(f.opzione(u"optStatoDispo"_s, 4)->isChecked());
    EXPECT_TRUE(f.opzione(u"optempo"_s, 1)->isChecked());
    EXPECT_EQ(f.casella(u"chkStNote"_s)->checkState(), Qt::Checked);
    EXPECT_EQ(f.txtStampa->text(), QString::fromUtf16(kNessunaStampa));
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    // isHidden() tells whether the frame itself was hidden. On a form never shown, isVisible()
    // would be false in either case.
    EXPECT_TRUE(f.frmMultiDispo->isHidden());
    EXPECT_TRUE(f.frmCostoOra->isHidden());
}

TEST_F(FrmStampeDispoExtTest, TheFocusedFieldIsLitAndTheOthersPlain)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({}));
    // Focus events are sent by hand because an unshown form gets no real focus. sendEvent()
    // returns after delivery, so the colours can be checked at once.
    QFocusEvent dentro(QEvent::FocusIn);
    QApplication::sendEvent(f.txtCampo(2), &dentro);
    const QColor finestra = f.palette().color(QPalette::Window);
    EXPECT_EQ(f.txtCampo(2)->palette().color(QPalette::Base), QColor(253, 245, 174));
    // A plain field takes the window's colour as its background, not the usual white of an edit
    // box.
    EXPECT_EQ(f.txtCampo(3)->palette().color(QPalette::Base), finestra);
    QFocusEvent fuori(QEvent::FocusOut);
    QApplication::sendEvent(f.txtCampo(2), &fuori);
    EXPECT_EQ(f.txtCampo(2)->palette().color(QPalette::Base), finestra);
}

TEST_F(FrmStampeDispoExtTest, AnEntryClickedThenPrintedAndViewedGivesControlBack)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({}));
    // The row is looked up by its text, so the test doesn't depend on the order of the list; a
    // missing entry gives -1 and stops at the next line.
    const int giare = f.stato().voci.indexOf(u"GIARE - Giacenze Residue"_s);
    ASSERT_GE(giare, 0);
    f.lstStampeDisponibili_Click(giare);
    EXPECT_EQ(f.txtStampa->text(), u"GIARE - Giacenze Residue"_s);
    EXPECT_EQ(f.SSTab1->currentIndex(), 13);

    // Changed in the widgets only. The checks on corse[0] below prove that a run picks these
    // values up.
    f.txtCampo(15)->setText(u"2"_s);
    f.casella(u"flgScarto"_s)->setChecked(true);
    f.opzione(u"optStatoDispo"_s, 3)->setChecked(true);
    // Index 0 prints and 1 views, and both must go out with the reduced profile.
    f.cmdEsegue_Click(0);
    f.cmdEsegue_Click(1);
    ASSERT_EQ(corse.size(), 2);
    EXPECT_EQ(indici, (QList<int>{0, 1}));
    EXPECT_EQ(profili, (QList<Profilo>{Profilo::Ridotto, Profilo::Ridotto}));
    EXPECT_EQ(corse[0].codice(), u"GIARE"_s);
    EXPECT_EQ(corse[0].campo(15), u"2"_s);
    EXPECT_EQ(corse[0].casella(u"flgScarto"_s), 1);
    EXPECT_EQ(corse[0].opzione(u"optStatoDispo"_s), 3);
    // Control is back with the caller: neither run ended the program.
    EXPECT_FALSE(shell.ended());

    // A double click prints the entry at once.
    f.lstStampeDisponibili_DblClick();
    ASSERT_EQ(corse.size(), 3);
    EXPECT_EQ(indici.last(), 0);
}

TEST_F(FrmStampeDispoExtTest, MultipleWorkOrdersLanguageAndReset)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({}));
    f.txtCampo(2)->setText(u"2600001"_s);
    f.cmdMulti_Click();
    EXPECT_FALSE(f.frmMultiDispo->isHidden());
    EXPECT_EQ(f.cmdMulti->text(), u"-"_s);
    // Opening the list of work orders puts the lower end of the range back to its start value, so
    // the 2600001 typed above is gone.
    EXPECT_EQ(f.txtCampo(2)->text(), u"00000000"_s);
    for (const QString &n : {u"2600001"_s, u"2600001"_s}) {
        f.txtCampo(66)->setText(n);
        f.txtCampo66_Invio();
    }
    EXPECT_EQ(f.lstDispo->count(), 2); // listed twice, no check
    EXPECT_TRUE(f.txtCampo(66)->text().isEmpty());

    f.optLingua_Click(3);
    EXPECT_EQ(f.txtLingua->text(), u"3"_s);
    f.optLingua_Click(1);
    EXPECT_EQ(f.txtLingua->text(), u"1"_s);

    f.cmdEsegue_Click(0);
    ASSERT_EQ(corse.size(), 1);
    // The run is told that the list is in use and receives it as entered, duplicate included.
    EXPECT_TRUE(corse[0].multiDispo);
    EXPECT_EQ(corse[0].lstDispo, (QStringList{u"2600001"_s, u"2600001"_s}));

    f.cmdMulti_Click();
    EXPECT_TRUE(f.frmMultiDispo->isHidden());
    EXPECT_EQ(f.lstDispo->count(), 0);

    f.txtCampo(22)->setText(u"5"_s);
    f.txtCampo(18)->setText(u"RASO"_s);
    f.opzione(u"optStatoDispo"_s, 0)->setChecked(true);
    f.cmdRipristina_Click();
    // This form's reset writes seven nines, where its load writes ten and the full form's reset
    // twelve.
    EXPECT_EQ(f.txtCampo(22)->text(), u"9999999"_s);
    EXPECT_TRUE(f.txtCampo(18)->text().isEmpty());
    EXPECT_TRUE(f.opzione(u"optStatoDispo"_s, 4)->isChecked());
}

TEST_F(FrmStampeDispoExtTest, SearchesTakeTheirValuesAsTheButtonsSay)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({{u"TarnoZT.ini/Varie/NoAna"_s, u"S"_s}}));
    // Not quite a number on purpose: the search below binds the digits it starts with, 12.
    f.txtCampo(0)->setText(u"12a"_s);
    f.txtCampo(1)->setText(u"15"_s);
    f.opzione(u"optStatoDispo"_s, 2)->setChecked(true);

    // The work-order search: state and customers bound, newest first.
    dialoghi.scegli(u"2600009"_s);
    // Index 1 fills field 3, the upper end.
    f.CmdRicDispo_Click(1);
    EXPECT_EQ(f.txtCampo(3)->text(), u"2600009"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    // Refers into the recorded list, so it is read before the next search adds to that list.
    const RichiestaRicerca &r = dialoghi.ricerche[0].second;
    EXPECT_EQ(r.pCaption, u"Trova Disposizione"_s);
    // State button 2 becomes the letter S in the condition.
    EXPECT_TRUE(r.pWhere.startsWith(u"KQ01_STATO = 'S' AND "_s)) << r.pWhere.toStdString();
    // The customer range travels as bound numbers, not inside the SQL text.
    EXPECT_EQ(r.pParametri, (Params{DbValue(12.0), DbValue(15.0)}));
    EXPECT_EQ(r.pOrder, u"KQ01_COD_NUMERO_KQ02 DESC"_s);

    // Cancelled: the field keeps its value; the customer search empties it.
    dialoghi.scegli(QString());
    f.CmdRicDispo_Click(1);
    EXPECT_EQ(f.txtCampo(3)->text(), u"2600009"_s);
    dialoghi.scegli(QString());
    f.CmdRicCli_Click(0);
    EXPECT_TRUE(f.txtCampo(0)->text().isEmpty());
    EXPECT_EQ(dialoghi.ricerche.last().second.pCaption, u"Trova Cliente"_s);

    // The invoice and delivery-note searches empty their field when cancelled.
    f.txtCampo(36)->setText(u"5"_s);
    dialoghi.scegli(QString());
    f.CmdRicFattEmess_Click();
    EXPECT_TRUE(f.txtCampo(36)->text().isEmpty());
    f.txtCampo(40)->setText(u"2025"_s);
    dialoghi.scegli(u"50"_s);
    f.cmdCercaBolla_Click();
    EXPECT_EQ(f.txtCampo(41)->text(), u"50"_s);
    // The year in field 40 narrows the search, and the number chosen goes into field 41.
    EXPECT_EQ(dialoghi.ricerche.last().second.pParametri, Params{DbValue(2025.0)});

    // The file of the defect descriptions: the platform's save dialog with
    // its own title; the chosen name into the field.
    prompt.chooseFile(u"/tmp/Difetti.txt"_s);
    f.CmdNomeFile_Click();
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, u"save"_s);
    // No title is handed over, unlike the full form's "Salva con nome".
    EXPECT_EQ(prompt.shown.last().title, QString());
    EXPECT_EQ(f.txtCampo(27)->text(), u"/tmp/Difetti.txt"_s);

    // The copy buttons.
    f.txtCampo(21)->setText(u"77"_s);
    // Copies field 21, the lower end, into field 22.
    f.cmdUgualeDispo_Click(2);
    EXPECT_EQ(f.txtCampo(22)->text(), u"77"_s);
}

// The field events are the full form's, less the work-sheet range it lacks.
TEST_F(FrmStampeDispoExtTest, FieldEventsFillTheNamesAndTheShippingDate)
{
    FrmStampeDispoExt f(ImpostazioniStampe::daTabella({}));
    // Lookups are swapped for fixed answers, so no database is needed; the name shows which code
    // was asked for.
    f.letture.nomeCliente = [](int, int codice) { return u"Cliente %1"_s.arg(codice); };
    f.letture.dataPackingList = [](const QString &numero, const QString &anno) {
        return numero == u"12" && anno == u"2025" ? u"03/02/2025"_s : QString();
    };
    f.txtCampo(0)->setText(u"007"_s);
    // The code is read as a number: 007 asks for customer 7.
    EXPECT_EQ(f.lbldescli[0]->text(), u"Cliente 7"_s);
    // A code that is no number names customer 0, not the number it starts with.
    f.txtCampo(0)->setText(u"12a"_s);
    EXPECT_EQ(f.lbldescli[0]->text(), u"Cliente 0"_s);
    f.txtCampo(0)->setText(u"  "_s);
    // Blanks alone clear the name instead of asking for customer 0.
    EXPECT_TRUE(f.lbldescli[0]->text().isEmpty());
    f.txtCampo(44)->setText(u"12"_s);
    // The number alone finds no packing list. Filling in the year in field 69 repeats the lookup,
    // and 12 of 2025 gives the date.
    EXPECT_TRUE(f.txtCampo(73)->text().isEmpty());
    f.txtCampo(69)->setText(u"2025"_s);
    EXPECT_EQ(f.txtCampo(73)->text(), u"03/02/2025"_s);
    f.txtCampo(23)->setText(u"5"_s);
    // On the full form, typing in field 23 fills field 94; here it stays empty.
    EXPECT_EQ(f.stato().sel.campo(94), QString());

    // "=" on the customers: the copied field reacts as one typed.
    f.txtCampo(0)->setText(u"9"_s);
    f.cmdUgualeDispo_Click(0);
    EXPECT_EQ(f.txtCampo(1)->text(), u"9"_s);
    // The name beside field 1 follows the copy, so the lookup ran for the copied code 9 too.
    EXPECT_EQ(f.lbldescli[1]->text(), u"Cliente 9"_s);
}

} // namespace
} // namespace tz::stampe
