// The station window shows what the defect entry, the fields and the piece
// start compute: each case does what the operator or the logic does and
// reads one control.
#include "core/domande.h"
#include "station/campi/campifrmtarno.h"
#include "station/campi/pezzacliente.h"
#include "station/difetti/difettitarno.h"
#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "station/stationtest.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// One row of the table below. The test body runs `azione` on an opened form, lets pending events
// through, then compares what `controllo` returns with `atteso`. `controllo` gets the form alone,
// so anything seen during the action, such as a message, has to be left on the form to be read
// later.
struct ControlliCaso {
    // Becomes the last part of the test's name through the generator at the instantiation, so it
    // must be unique in the table and made of letters, digits or underscores, as googletest
    // requires.
    const char *nome;
    // What is done: keys, hooks, a command.
    std::function<void(FrmTarno &, ScriptedPromptService &)> azione;
    // The control read afterwards, as text ("1"/"0" for shown, ticked).
    std::function<QString(FrmTarno &)> controllo;
    // Compared exactly, blanks included: a tally of " 1" is not "1", and a slider's " 20" is not
    // "20".
    QString atteso;
};

// googletest finds this by argument-dependent lookup and prints the case's name for a failing
// parameter. Without it the struct would be dumped as raw bytes.
void PrintTo(const ControlliCaso &c, std::ostream *os) { *os << c.nome; }

// Types into the defect entry and commits with Return. The entry must be enabled, since a disabled
// widget takes no keys; the test body sees to that before the action. Whatever the command will
// ask has to be queued on the prompt service before this call, because the box opens while Return
// is handled.
void controlliDigita(FrmTarno &f, const QString &testo)
{
    QTest::keyClicks(vista(f).txtdif, testo);
    QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
}

// One character per state, so several can be joined with texts into one expected string: "000" is
// three panels hidden, "1CP-9|PZ1" a frame shown followed by two captions.
QString controlliSiNo(bool b) { return b ? u"1"_s : u"0"_s; }

// A drag over a diagram 200 px (3000 twips) wide standing for the width in
// field 2; `da` and `a` pixels.
void controlliTrascina(FrmTarno &f, const QString &larghezza, int da, int a)
{
    // The width gives the scale of the diagram: 150 over 3000 twips is 20 twips a unit. It has to
    // be in the field before the mouse moves.
    f.campi.imposta(2, larghezza);
    vista(f).encor->setFixedWidth(200);
    // The frame holding the diagram starts hidden, so it is shown first, and the events are
    // processed to settle its layout before pixel positions are used.
    vista(f).frmEncOrizz->setVisible(true);
    QCoreApplication::processEvents();
    // Positions count from the right edge. With width 150, a press at pixel 20 is 300 twips, or 15
    // units, which gives 150 - 15 = 135. Equal `da` and `a` make a plain click.
    QTest::mousePress(vista(f).encor, Qt::LeftButton, {}, QPoint(da, 5));
    QTest::mouseMove(vista(f).encor, QPoint(a, 5));
    QTest::mouseRelease(vista(f).encor, Qt::LeftButton, {}, QPoint(a, 5));
}

// The lambdas capture nothing and take what they need as arguments, so the table can be built
// before any form exists. `auto &` stands for the prompt service, left unnamed where the case asks
// nothing.
const ControlliCaso kControlliCasi[] = {
    // --- defect tally and counts ------------------------------------------
    {"BlankCountsADefect", [](FrmTarno &f, auto &) { QTest::keyClick(vista(f).txtdif, Qt::Key_Space); },
     [](FrmTarno &f) { return vista(f).txtNDif->text(); }, u" 1"_s},
    {"BlankCountsOnFromTheShownTally",
     [](FrmTarno &f, auto &) {
         // The tally is put in the piece's state and then drawn, so the blank has a shown 6 to
         // count on from.
         f.pezza.txtNDif = u"6"_s;
         f.mostraPezza();
         QTest::keyClick(vista(f).txtdif, Qt::Key_Space);
     },
     [](FrmTarno &f) { return vista(f).txtNDif->text(); }, u" 7"_s},
    {"ZeroEmptiesTheTally",
     [](FrmTarno &f, auto &) {
         // Starts from 6 so that the expected "0" can come only from the command, not from an
         // entry that was at zero already.
         f.pezza.txtNDif = u"6"_s;
         f.mostraPezza();
         controlliDigita(f, u"ZERO"_s);
     },
     [](FrmTarno &f) { return vista(f).txtNDif->text(); }, u"0"_s},
    {"MndSetsTheTally",
     [](FrmTarno &f, auto &p) {
         // Queued before the command is typed, since the box asks for its text during the Return
         // key.
         p.typeIn(u"12"_s);
         controlliDigita(f, u"MND"_s);
     },
     [](FrmTarno &f) { return vista(f).txtNDif->text(); }, u"12"_s},
    // MND and AZZ empty the entry before their box opens over it.
    {"MndEmptiesTheEntryBeforeItsBox",
     [](FrmTarno &f, auto &p) {
         // Reads the entry while the box is up and keeps it on the form as a dynamic property. The
         // brackets tell an empty entry, "[]", from a callback that never ran, which would leave
         // an empty string.
         p.whileShown = [&f](const auto &) { f.setProperty("entrataNelBox", u"["_s + vista(f).txtdif->text() + u"]"_s); };
         p.typeIn(u"12"_s);
         controlliDigita(f, u"MND"_s);
         // Taken off again so that no later box overwrites the text recorded.
         p.whileShown = {};
     },
     [](FrmTarno &f) { return f.property("entrataNelBox").toString(); }, u"[]"_s},
    {"AzzEmptiesTheEntryBeforeItsQuestion",
     [](FrmTarno &f, auto &) {
         // The question goes through its own hook, not the prompt service, so the entry is read
         // there and the hook answers 1 in place of a dialog.
         impostaMostraDomanda([&f](const RichiestaDomanda &) -> int16_t {
             f.setProperty("entrataNelBox", u"["_s + vista(f).txtdif->text() + u"]"_s);
             return 1;
         });
         controlliDigita(f, u"AZZ"_s);
     },
     [](FrmTarno &f) { return f.property("entrataNelBox").toString() + vista(f).txtdif->text(); }, u"[]"_s},
    {"ClosedDefectsLeaveTheMeasuresOut",
     [](FrmTarno &f, auto &) {
         // Three rows go in and 2 is expected: the ALT row is left out of the count, the two
         // defect rows are in it.
         f.difetti->lista.aggiungi(u"ALT           1       148"_s);
         f.difetti->lista.aggiungi(u"012P           1         1"_s);
         f.difetti->lista.aggiungi(u"013M           2         2"_s);
         // Counted by an explicit call, because the rows were put straight into the list and not
         // typed through the entry.
         f.difetti->ContaDifettiLista();
     },
     [](FrmTarno &f) { return vista(f).txtNUMDIFE->text(); }, u"2"_s},
    {"CapoSetsTheGarmentSize",
     [](FrmTarno &f, auto &p) {
         p.typeIn(u"30"_s);
         controlliDigita(f, u"CAPO"_s);
     },
     [](FrmTarno &f) { return vista(f).lblCAPO->text(); }, u"30"_s},
    {"CapiSetsTheGarmentsPerPanel",
     [](FrmTarno &f, auto &p) {
         p.typeIn(u"4"_s);
         controlliDigita(f, u"CAPI"_s);
     },
     [](FrmTarno &f) { return vista(f).lblncapi->text(); }, u"4"_s},
    {"AnotherWorkOrderForgetsTheGarmentSize",
     [](FrmTarno &f, auto &) {
         // Draws "30" first. Without it a "---" shown at the end could be the caption's starting
         // text and not the effect of the new number.
         f.difetti->valori.lblCAPO = u"30"_s;
         f.difetti->mostraValori();
         // Writing field 0 is enough to drop the value: no work order is loaded here.
         f.campi.imposta(0, u"26000001"_s);
     },
     [](FrmTarno &f) { return vista(f).lblCAPO->text(); }, u"---"_s},
    {"AnotherWorkOrderForgetsTheGarmentsPerPanel",
     [](FrmTarno &f, auto &) {
         // As for the garment size, a value is shown first so that its loss can be seen.
         f.difetti->valori.lblncapi = u"4"_s;
         f.difetti->mostraValori();
         f.campi.imposta(0, u"26000001"_s);
     },
     [](FrmTarno &f) { return vista(f).lblncapi->text(); }, u"---"_s},

    // --- the box ------------------------------------------------------------
    {"BoxCount", [](FrmTarno &f, auto &) { f.campiDati->agganci().contaCassa(3); },
     [](FrmTarno &f) { return vista(f).txtCONTACASSA->text(); }, u"3"_s},
    {"BoxCountUnreadable",
     [](FrmTarno &f, auto &) {
         // A readable count comes first, so the empty text expected shows that `std::nullopt`
         // wipes the old number and does not leave it standing.
         f.campiDati->agganci().contaCassa(3);
         f.campiDati->agganci().contaCassa(std::nullopt);
     },
     [](FrmTarno &f) { return vista(f).txtCONTACASSA->text(); }, QString()},

    // --- the piece panel ----------------------------------------------------
    {"WeavingMill",
     [](FrmTarno &f, auto &) {
         // The piece panel is drawn from the state in `pezza`: the assignment alone changes no
         // control, `mostraPezza` does.
         f.pezza.lbltessi = u"TESSITURA ROSSI"_s;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return vista(f).lbltessi->text(); }, u"TESSITURA ROSSI"_s},
    {"Loom",
     [](FrmTarno &f, auto &) {
         f.pezza.lbltela = u"T12"_s;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return vista(f).lbltela->text(); }, u"T12"_s},
    {"WeaversPiece",
     [](FrmTarno &f, auto &) {
         f.pezza.lblpztessi = u"PZT-4"_s;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return vista(f).lblpztessi->text(); }, u"PZT-4"_s},
    {"TallyOfAReopenedPiece",
     [](FrmTarno &f, auto &) {
         f.pezza.txtNDif = u"9"_s;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return vista(f).txtNDif->text(); }, u"9"_s},
    {"Accepted",
     [](FrmTarno &f, auto &) {
         f.pezza.chkAccettata = true;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return controlliSiNo(vista(f).chkAccettata->isChecked()); }, u"1"_s},
    {"AcceptedIsNeverShown",
     [](FrmTarno &f, auto &) {
         // The tick is set all the same, as the case before this one shows; what is checked here
         // is that the box stays out of sight.
         f.pezza.chkAccettata = true;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return controlliSiNo(vista(f).chkAccettata->isVisibleTo(&f)); }, u"0"_s},
    {"FaceUnderInspection",
     [](FrmTarno &f, auto &) {
         f.pezza.ldrittoVisibile = true;
         f.mostraPezza();
     },
     [](FrmTarno &f) { return controlliSiNo(vista(f).ldritto->isVisibleTo(&f)); }, u"1"_s},
    {"FaceHiddenByDefault", [](FrmTarno &, auto &) {},
     [](FrmTarno &f) { return controlliSiNo(vista(f).ldritto->isVisibleTo(&f)); }, u"0"_s},

    // --- Qvd panels -----------------------------------------------------------
    {"QvdPieceStartShowsTheWorkOrderPanel",
     [](FrmTarno &f, auto &) {
         PannelloQvdr p;
         p.lblQVDR1 = u"1.500,00"_s;
         p.lblQVDR3 = u"700,00"_s;
         f.agganciPezza.mostraPannelloQvdr(p);
     },
     [](FrmTarno &f) {
         // The leading "1" is the panel's visibility, run together with the first label: "1" and
         // "1.500,00" make "11.500,00".
         return controlliSiNo(vista(f).pnlQVDR2->isVisibleTo(&f)) + vista(f).lblQVDR1->text() + u'|' + vista(f).lblQVDR3->text();
     },
     u"11.500,00|700,00"_s},
    {"QvdNumberShowsTheCustomerPiece",
     [](FrmTarno &f, auto &) {
         MetriPezzaQvd m;
         m.dispo = u"26000005"_s;
         m.numero = u"CP-77"_s;
         m.caricatiDispo = u"2.000,00"_s;
         f.campiDati->agganci().mostraQvd(m);
     },
     [](FrmTarno &f) {
         // The two digits between the bars are the two panels, both shown. The loaded metres of
         // the customer piece land in the same label that the piece start fills.
         return vista(f).txtQVDR4->text() + u'|' + controlliSiNo(vista(f).pnlQVDR->isVisibleTo(&f))
                + controlliSiNo(vista(f).pnlQVDR2->isVisibleTo(&f)) + u'|' + vista(f).lblQVDR1->text();
     },
     u"CP-77|11|2.000,00"_s},
    {"QvdPanelsHiddenByDefault", [](FrmTarno &, auto &) {},
     [](FrmTarno &f) {
         return controlliSiNo(vista(f).pnlQVDR->isVisibleTo(&f)) + controlliSiNo(vista(f).pnlQVDR2->isVisibleTo(&f))
                + controlliSiNo(vista(f).pnlCapi->isVisibleTo(&f));
     },
     u"000"_s},

    // --- additional data ------------------------------------------------------
    {"TesOpensTheAdditionalDataOnTheRoll",
     [](FrmTarno &f, auto &) {
         // The panel is filled before TES, which carries its values into the additional data: the
         // piece into field 301, the weaver into 303.
         f.pezza.lblpezza = u"CP-1"_s;
         f.pezza.lbltessi = u"ROSSI"_s;
         f.mostraPezza();
         controlliDigita(f, u"TES"_s);
     },
     [](FrmTarno &f) {
         // `isHidden` reads the field's own flag, whereas `isVisibleTo` also depends on the
         // parents between it and the form.
         return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + vista(f).txtCampo(301)->text() + u'|'
                + vista(f).txtCampo(303)->text() + u'|' + controlliSiNo(!vista(f).txtCampo(305)->isHidden());
     },
     u"1CP-1|ROSSI|1"_s},
    // On a norm that leaves the weaver's piece out, TES hides it with its
    // caption, and DAT afterwards does not bring it back.
    {"DatLeavesTheWeaversPieceAsTesLeftIt",
     [](FrmTarno &f, auto &) {
         DispoStazione d;
         d.norma.PSP = u"NV1"_s;
         // Puts a work order with this norm in place without a database, so that TES has a norm to
         // read.
         f.dispo.ripristina(d);
         controlliDigita(f, u"TES"_s);
         controlliDigita(f, u"DAT"_s);
     },
     [](FrmTarno &f) {
         const QLineEdit *t = vista(f).txtCampo(305);
         // A label missing under this name gives "?" and fails the comparison, where using the
         // null pointer would crash the whole run.
         const auto *l = f.findChild<QLabel *>(u"lblTxtCampo_305"_s);
         return controlliSiNo(!t->isHidden()) + (l ? controlliSiNo(!l->isHidden()) : u"?"_s);
     },
     u"00"_s},
    {"DatOpensTheAdditionalDataOnTheSkew", [](FrmTarno &f, auto &) { controlliDigita(f, u"DAT"_s); },
     [](FrmTarno &f) {
         // The focus can be read because the test body showed and activated the window before the
         // action.
         return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + controlliSiNo(vista(f).txtCampo(201)->hasFocus());
     },
     u"11"_s},
    // TES on a norm without the weaver's piece hid it; DAT leaves it hidden.
    {"DatLeavesTheWeaverPieceAsItWas",
     [](FrmTarno &f, auto &) {
         // Hidden by hand, so the case depends on DAT alone and on no norm.
         vista(f).txtCampo(305)->setVisible(false);
         controlliDigita(f, u"DAT"_s);
     },
     [](FrmTarno &f) {
         return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + controlliSiNo(!vista(f).txtCampo(305)->isHidden());
     },
     u"10"_s},
    {"DatShowsTheWeftAndPrintSkewFrames", [](FrmTarno &f, auto &) { controlliDigita(f, u"DAT"_s); },
     [](FrmTarno &f) { return vista(f).Frame7->title() + u'|' + vista(f).Frame8->title(); },
     u"Zodizazaza|Stortostampa"_s},
    {"FineClosesTheAdditionalDataIntoThePanel",
     [](FrmTarno &f, auto &) {
         controlliDigita(f, u"DAT"_s);
         // Typed in small letters here and in the fields below; the panel is expected in capitals,
         // "CP-9" and "BIANCHI", with the metres "120,5" unchanged.
         f.campi.imposta(301, u"cp-9"_s);
         f.campi.imposta(302, u"120,5"_s);
         f.campi.imposta(303, u"bianchi"_s);
         f.campi.imposta(304, u"t4"_s);
         f.campi.imposta(305, u"pz1"_s);
         vista(f).cmdFinedAgg->click();
     },
     [](FrmTarno &f) {
         return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + vista(f).LBLPEZZA->text() + u'|' + vista(f).lblmt->text() + u'|'
                + vista(f).lbltessi->text() + u'|' + vista(f).lbltela->text() + u'|' + vista(f).lblpztessi->text();
     },
     u"0CP-9|120,5|BIANCHI|T4|PZ1"_s},
    // Declared metres that are no number would go onto the piece as 0 m at
    // its end: refused, the frame open, the panel as it was.
    {"FineRefusesDeclaredMetresThatAreNoNumber",
     [](FrmTarno &f, auto &p) {
         controlliDigita(f, u"TES"_s);
         QCoreApplication::processEvents();
         f.campi.imposta(301, u"cp-9"_s);
         // The last character is the letter O, not a zero, so the text looks like a number and is
         // none.
         f.campi.imposta(302, u"12O"_s);
         // Empties the record of boxes, so the message read after the click is the one the button
         // raised.
         p.shown.clear();
         vista(f).cmdFinedAgg->click();
         QCoreApplication::processEvents();
         // The prompt service is out of reach of the reading step, so the message travels on the
         // form.
         f.setProperty("messaggio", p.lastMessage());
     },
     [](FrmTarno &f) {
         // Besides the label, the state behind it is read: a refusal that changed only
         // `pezza.lblmt` would show at the next drawing of the panel.
         return f.property("messaggio").toString() + u'|' + controlliSiNo(vista(f).frmStorto->isVisibleTo(&f))
                + u'|' + vista(f).LBLPEZZA->text() + u'|' + vista(f).lblmt->text() + u'|' + f.pezza.lblmt;
     },
     u"Il dato deve essere numerico|1|---|---|---"_s},
    // What "TES" put there from the panel ("---" before any piece) is no
    // typing: the frame closes.
    {"FineTakesThePanelsOwnDeclaredMetres",
     [](FrmTarno &f, auto &) {
         controlliDigita(f, u"TES"_s);
         QCoreApplication::processEvents();
         vista(f).cmdFinedAgg->click();
         QCoreApplication::processEvents();
     },
     [](FrmTarno &f) { return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + vista(f).lblmt->text(); },
     u"0---"_s},
    // The panel's identifier keeps its colour rule whoever writes it: "SCARTO"
    // red and bold, anything else plain.
    {"FineColoursTheScrapIdentifier",
     [](FrmTarno &f, auto &) {
         controlliDigita(f, u"DAT"_s);
         f.campi.imposta(301, u"scarto"_s);
         vista(f).cmdFinedAgg->click();
     },
     [](FrmTarno &f) { return vista(f).LBLPEZZA->text() + controlliSiNo(vista(f).LBLPEZZA->styleSheet().contains(u"bold"_s)); },
     u"SCARTO1"_s},
    {"FineTakesTheScrapColourAway",
     [](FrmTarno &f, auto &) {
         // The scrap identifier is drawn first so that there is a style to take away; the expected
         // text ends at the bar because the style sheet must be empty.
         f.pezza.lblpezza = u"SCARTO"_s;
         f.mostraPezza();
         controlliDigita(f, u"DAT"_s);
         f.campi.imposta(301, u"cp-9"_s);
         vista(f).cmdFinedAgg->click();
     },
     [](FrmTarno &f) { return vista(f).LBLPEZZA->text() + u'|' + vista(f).LBLPEZZA->styleSheet(); }, u"CP-9|"_s},
    // The entry locked (the piece ended with the frame open): the captions
    // are copied, the focus cannot go back, and the frame stays.
    {"FineWithTheEntryLockedKeepsTheFrameOpen",
     [](FrmTarno &f, auto &) {
         controlliDigita(f, u"DAT"_s);
         f.campi.imposta(301, u"cp-9"_s);
         f.campi.imposta(305, u"pz1"_s);
         // A disabled widget cannot take the focus, which is the condition this case needs. It is
         // disabled after DAT, since the command has to be typed into it.
         vista(f).txtdif->setEnabled(false);
         vista(f).cmdFinedAgg->click();
     },
     [](FrmTarno &f) {
         return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)) + vista(f).LBLPEZZA->text() + u'|'
                + vista(f).lblpztessi->text();
     },
     u"1CP-9|PZ1"_s},
    {"AdditionalDataHiddenByDefault", [](FrmTarno &, auto &) {},
     [](FrmTarno &f) { return controlliSiNo(vista(f).frmStorto->isVisibleTo(&f)); }, u"0"_s},
    {"NewRollOnlyAtLoomStations", [](FrmTarno &f, auto &) { controlliDigita(f, u"TES"_s); },
     [](FrmTarno &f) { return controlliSiNo(vista(f).frmtessi2->isVisibleTo(&f)); }, u"0"_s},

    // --- provisional points ---------------------------------------------------
    {"PointsButtonLeavesNothingWithoutThePointsFrame",
     [](FrmTarno &f, auto &) {
         // A value other than the expected "0", so the click is seen to write the field even with
         // the points frame hidden.
         vista(f).PtProvv->setText(u"55"_s);
         vista(f).PtProvvisori->click();
     },
     [](FrmTarno &f) { return vista(f).PtProvv->text(); }, u"0"_s},

    {"PointsButtonShownWithThePoints",
     [](FrmTarno &f, auto &) {
         // The button follows the points flag in the defect values and appears once they are
         // drawn.
         f.difetti->valori.frmpt = true;
         f.difetti->mostraValori();
     },
     [](FrmTarno &f) { return controlliSiNo(vista(f).PtProvvisori->isVisibleTo(&f)); }, u"1"_s},
    {"PointsButtonHiddenByDefault", [](FrmTarno &, auto &) {},
     [](FrmTarno &f) { return controlliSiNo(vista(f).PtProvvisori->isVisibleTo(&f)); }, u"0"_s},
    {"PointsButtonScoresTheRows",
     [](FrmTarno &f, auto &) {
         f.difetti->valori.frmpt = true;
         f.difetti->mostraValori();
         f.stato.tipopt = u"4"_s;
         // Two rows with the same code at different metres; together they score the 6 expected.
         f.difetti->lista.aggiungi(u"012G           1         1"_s);
         f.difetti->lista.aggiungi(u"012G           5         5"_s);
         vista(f).PtProvvisori->click();
     },
     [](FrmTarno &f) { return vista(f).PtProvv->text(); }, u"6"_s},

    // --- position across the width --------------------------------------------
    {"FirstSliderSetsBothPositions",
     [](FrmTarno &f, auto &) { vista(f).EncoderOrizzontale->setValue(20); },
     [](FrmTarno &f) { return vista(f).txtPosDifOrizz[0]->text() + u'|' + vista(f).txtPosDifOrizz[1]->text(); }, u" 20| 20"_s},
    {"SecondSliderSetsTheEnd",
     [](FrmTarno &f, auto &) {
         // The first slider writes both positions, so it has to move first: in the opposite order
         // its 20 would replace the 35.
         vista(f).EncoderOrizzontale->setValue(20);
         vista(f).encoderorizzontale2->setValue(35);
     },
     [](FrmTarno &f) { return vista(f).txtPosDifOrizz[0]->text() + u'|' + vista(f).txtPosDifOrizz[1]->text(); }, u" 20| 35"_s},
    {"ClickOnTheDiagramMarksFiftyTwips", [](FrmTarno &f, auto &) { controlliTrascina(f, u"150"_s, 20, 20); },
     [](FrmTarno &f) {
         // On the 150 wide diagram, 50 twips are 2,5 units: the click at 135 marks 132,5 to 135,
         // with the marker 300 twips from the left and 50 wide.
         return vista(f).txtPosDifOrizz[0]->text() + u'|' + vista(f).txtPosDifOrizz[1]->text() + u'|'
                + QString::number(f.puntatoreSinistra()) + u'|' + QString::number(f.puntatoreLarghezza());
     },
     u"132,5|135|300|50"_s},
    {"DragPastTheEndStopsAtTheEdge", [](FrmTarno &f, auto &) { controlliTrascina(f, u"150"_s, 100, 260); },
     [](FrmTarno &f) { return vista(f).txtPosDifOrizz[0]->text() + u'|' + vista(f).txtPosDifOrizz[1]->text(); }, u"0|75"_s},
    {"CtrlDrawsTheMarkerFromThePositions",
     [](FrmTarno &f, auto &) {
         vista(f).encor->setFixedWidth(200); // 3000 twips; no width on the work order: 140
         vista(f).frmEncOrizz->setVisible(true);
         QCoreApplication::processEvents();
         vista(f).txtPosDifOrizz[0]->setText(u"20"_s);
         vista(f).txtPosDifOrizz[1]->setText(u"35"_s);
         // Width 140 over 3000 twips is about 21,43 twips a unit. The end at 35 lies 105 units
         // from the left, 105 x 21,43 = 2250, and the 15 units between the positions give 321.
         QTest::keyClick(vista(f).txtdif, Qt::Key_Control, Qt::ControlModifier);
     },
     [](FrmTarno &f) { return QString::number(f.puntatoreSinistra()) + u'|' + QString::number(f.puntatoreLarghezza()); },
     u"2250|321"_s},
    {"BothPositionsZeroClearTheMarker",
     [](FrmTarno &f, auto &) {
         // Both positions leave zero first, so that writing "0" below is a real change of text;
         // `QLineEdit` signals no change when the same text is set again.
         vista(f).txtPosDifOrizz[0]->setText(u"20"_s);
         vista(f).txtPosDifOrizz[1]->setText(u"35"_s);
         // Placed after the positions are written, so the marker being tested is this one.
         f.impostaPuntatore(300, 50);
         vista(f).txtPosDifOrizz[0]->setText(u"0"_s);
         vista(f).txtPosDifOrizz[1]->setText(u"0"_s);
     },
     [](FrmTarno &f) { return QString::number(f.puntatoreSinistra()) + u'|' + QString::number(f.puntatoreLarghezza()); },
     u"0|0"_s},
    {"OnePositionZeroKeepsTheMarker",
     [](FrmTarno &f, auto &) {
         vista(f).txtPosDifOrizz[0]->setText(u"20"_s);
         vista(f).txtPosDifOrizz[1]->setText(u"35"_s);
         f.impostaPuntatore(300, 50);
         // Just the first position goes to zero; the end stays at 35, and that is enough to keep
         // the marker.
         vista(f).txtPosDifOrizz[0]->setText(u"0"_s);
     },
     [](FrmTarno &f) { return QString::number(f.puntatoreSinistra()) + u'|' + QString::number(f.puntatoreLarghezza()); },
     u"300|50"_s},
    {"SliderBlankZeroKeepsTheMarker",
     [](FrmTarno &f, auto &) {
         // Moves off zero first, because a slider set to the value it already has emits nothing.
         // Back at 0 it writes its number with a leading blank, as in " 20", and that text does
         // not count as the "0" that clears the marker.
         vista(f).EncoderOrizzontale->setValue(5);
         f.impostaPuntatore(300, 50);
         vista(f).EncoderOrizzontale->setValue(0);
     },
     [](FrmTarno &f) { return QString::number(f.puntatoreSinistra()) + u'|' + QString::number(f.puntatoreLarghezza()); },
     u"300|50"_s},
    {"PieceStartResetsSlidersAndMarker",
     [](FrmTarno &f, auto &) {
         // Gives the sliders and positions something to lose before the piece start.
         vista(f).EncoderOrizzontale->setValue(20);
         ArmaPezza a;
         // Becomes the upper end of both sliders. The values go back to 0, the positions to a
         // plain "0", and the marker to the left edge with its width of 50.
         a.massimoLarghezza = 165;
         f.agganciPezza.arma(a);
     },
     [](FrmTarno &f) {
         return QString::number(vista(f).EncoderOrizzontale->maximum()) + u'|'
                + QString::number(vista(f).encoderorizzontale2->maximum()) + u'|'
                + QString::number(vista(f).EncoderOrizzontale->value()) + u'|' + vista(f).txtPosDifOrizz[0]->text() + u'|'
                + vista(f).txtPosDifOrizz[1]->text() + u'|' + QString::number(f.puntatoreSinistra()) + u'|'
                + QString::number(f.puntatoreLarghezza());
     },
     u"165|165|0|0|0|0|50"_s},
    {"WidthDiagramHiddenByDefault", [](FrmTarno &, auto &) {},
     [](FrmTarno &f) { return controlliSiNo(vista(f).frmEncOrizz->isVisibleTo(&f)); }, u"0"_s},
};

// Serves the table and the two plain tests at the end. Those have no parameter, so they must not
// call `GetParam`, which googletest allows in parameterized tests alone.
class FrmTarnoControlliTest : public test::StazioneFormTest, public testing::WithParamInterface<ControlliCaso> {};

TEST_P(FrmTarnoControlliTest, TheControlShowsWhatTheLogicSet)
{
    // The settings files are written before the form is opened, so that it starts from them.
    dir.write(u"TarnoZT.ini"_s, "[Varie]\nMetraggio=50\n");
    // Left empty on purpose: neither a loom station nor the Qvd mode, the two settings that the
    // tests below switch on.
    dir.write(u"zerirad.ini"_s, "");
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->show();
    f->activateWindow();
    // No piece is started here, so the entry is enabled by hand; otherwise the keys of the
    // commands would be lost.
    vista(f).txtdif->setEnabled(true);
    vista(f).txtdif->setFocus();
    QCoreApplication::processEvents();
    GetParam().azione(*f, prompt);
    // Lets posted work, such as layout and focus changes, finish before the control is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(GetParam().controllo(*f), GetParam().atteso);
}

// `ValuesIn` copies the rows, and the lambda names each test after its row, so that a single case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Controlli, FrmTarnoControlliTest, testing::ValuesIn(kControlliCasi),
                         [](const testing::TestParamInfo<ControlliCaso> &i) { return std::string(i.param.nome); });

// The new roll's fields and the weaving labels belong to loom stations.
TEST_F(FrmTarnoControlliTest, LoomStationShowsTheRollAndTheWeaving)
{
    dir.write(u"TarnoZT.ini"_s, "[Varie]\nMetraggio=50\n");
    dir.write(u"zerirad.ini"_s, "[Zerirad]\ntelaio=s\n");
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->show();
    vista(f).txtdif->setEnabled(true);
    vista(f).txtdif->setFocus();
    QCoreApplication::processEvents();
    // The weaving labels are there as soon as the station opens, before any command.
    EXPECT_TRUE(vista(f).frmtessi->isVisibleTo(f));
    QTest::keyClicks(vista(f).txtdif, u"TES"_s);
    QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The counterpart of the table's `NewRollOnlyAtLoomStations`, where the same command leaves
    // this frame hidden.
    EXPECT_TRUE(vista(f).frmtessi2->isVisibleTo(f));
    // At a loom station TES puts the operator on the roll's first field, whereas DAT goes to the
    // skew in 201.
    EXPECT_TRUE(vista(f).txtCampo(301)->hasFocus());
}

// The garment panel comes with a piece started in the Qvd mode only.
TEST_F(FrmTarnoControlliTest, GarmentPanelShownByAPieceStartInQvdMode)
{
    for (const char *qvd : {"", "O"}) {
        // Destroys the form of the round before, so that the next one is opened afresh on the
        // settings rewritten below.
        form.reset();
        dir.write(u"TarnoZT.ini"_s, "[Varie]\nMetraggio=50\n");
        dir.write(u"zerirad.ini"_s, QByteArray("[Zerirad]\nQvd=") + qvd + "\n");
        FrmTarno *f = apriForm();
        ASSERT_NE(f, nullptr);
        // A default piece start is enough: the setting alone decides whether the panel appears.
        f->agganciPezza.arma(ArmaPezza{});
        // Compares the first character, which for the empty setting is the terminating null, so
        // the panel is expected hidden in that round and shown with "O".
        EXPECT_EQ(vista(f).pnlCapi->isVisibleTo(f), *qvd == 'O') << "Qvd=" << qvd;
    }
}

} // namespace
} // namespace tz
