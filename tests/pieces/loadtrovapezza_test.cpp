/*
 * Checks the piece search and the additional-data dialog of a work order against a real database
 * filled by the fixture. The search is driven both directly, through a filter struct and
 * cercaPezzeTrovaPezza, and through its dialog, whose result reaches the caller as a widget
 * property. The additional-data dialog is built by the form registry from a work order number,
 * edited through its widgets, closed, and its row then read back from the table. Where a test
 * plays another workstation, the order matters: the dialog must be open, with its values read,
 * before the competing UPDATE runs.
 */
#include "load_fixture.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "pieces/loadtrovapezza.h"
#include "platform/ui/uscitaform.h"
#include "support/rigaguasta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using pieces::FiltriTrovaPezza;

// Holds a small set of pieces in which the text 12 turns up in a different column, or combination
// of columns, from piece to piece, so that the list of numbers found tells which filters were
// applied. The first two digits of the work order number act as the year in the range filter.
class LoadTrovaPezzaTest : public LoadDbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below use what it prepares.
        LoadDbTest::SetUp();
        for (const QString &d : {u"2200001"_s, u"2400001"_s, u"2500001"_s, u"0900001"_s})
            scheda(d);
        // The global number is 12 and the customer number only contains 12, so a whole match finds
        // this piece by the first and not by the second.
        pezza(u"2200001"_s, 1, 12, {{u"KQ02_NUMPEZCLI"_s, u"AB12"_s}});
        pezza(u"2400001"_s, 1, 112, {{u"KQ02_COMMENTO"_s, u"nodo 12"_s}});
        // Matches 12 in three ways: within the global number 1205, as the whole customer number
        // and as the whole second comment.
        pezza(u"2500001"_s, 1, 1205, {{u"KQ02_COMMENTO2"_s, u"12"_s}, {u"KQ02_NUMPEZCLI"_s, u"12"_s}});
        pezza(u"2500001"_s, 2, 7, {{u"KQ02_NUMPEZCLI"_s, u"X_Y"_s}});
        pezza(u"2500001"_s, 3, 8, {{u"KQ02_NUMPEZCLI"_s, u"C\\D"_s}});
        // Year 09 keeps this piece out of the usual 22 to 25 range although its customer number is
        // exactly 12. It shows that the year limit is applied together with the text criteria.
        pezza(u"0900001"_s, 1, 912, {{u"KQ02_NUMPEZCLI"_s, u"12"_s}});
        // As an importer leaves it from the customer's fixed-width record.
        pezza(u"2500001"_s, 4, 9, {{u"KQ02_NUMPEZCLI"_s, u"77 "_s}});
    }
    // The global numbers found, sorted.
    QString trovate(const FiltriTrovaPezza &f)
    {
        const pieces::RisultatoTrovaPezza r = pieces::cercaPezzeTrovaPezza(f, conn());
        EXPECT_TRUE(r.ok) << r.errore.toStdString();
        QList<int> numeri;
        // The column is looked up by name, so the helper does not depend on the order in which the
        // search returns its columns.
        const int c = r.indice(u"KQ02_NUM_PEZZA"_s);
        for (const QList<DbValue> &riga : r.righe)
            numeri << NullInValuta(riga[c]).toInteger();
        // Sorted as numbers, before they become text: 12 112 1205, where a text sort would give
        // 112 12 1205. Sorting also frees the filter cases from the order of the rows, which the
        // hundred-row test checks.
        std::sort(numeri.begin(), numeri.end());
        QStringList t;
        for (int n : numeri)
            t << QString::number(n);
        return t.join(u' ');
    }
};

// A plain TEST under a suite name of its own: it needs no database, and googletest does not let
// one suite mix fixture classes.
TEST(LoadTrovaPezzaAnni, TheDefaultRangeIsThisYearAndTheTwoBefore)
{
    // Two-digit years as text, both ends included: 2025 gives 23 to 25, that is 2023, 2024 and
    // 2025.
    EXPECT_EQ(pieces::anniTrovaPezza(QDate(2025, 6, 1)), std::make_pair(u"23"_s, u"25"_s));
    EXPECT_EQ(pieces::anniTrovaPezza(QDate(2031, 1, 1)), std::make_pair(u"29"_s, u"31"_s));
}

// Each case runs one search on the same unchanged data, so the cases do not depend on one another
// and their order is free.
TEST_P(LoadTrovaPezzaTest, FiltersSelectTheExpectedPieces)
{
    struct Caso {
        const char *nome;
        FiltriTrovaPezza f;
        QString attese;
    };
    // The flags are, in order: portion instead of whole match, customer number, internal (global)
    // number, first comment, second comment. Portion only changes how the text is compared; the
    // other four choose the columns, and with none of them set nothing is found.
    auto f = [](QString codice, bool like, bool cli, bool interno, bool c1, bool c2, QString da = u"22"_s,
                QString a = u"25"_s) {
        FiltriTrovaPezza x;
        x.codice = codice;
        x.porzione = like;
        x.numPezzaCliente = cli;
        x.numPezzaInterno = interno;
        x.commento = c1;
        x.commento2 = c2;
        x.annoDa = da;
        x.annoA = a;
        return x;
    };
    // Worked example: 12 as a portion of the global number fits 12, 112, 1205 and 912, and the
    // default years 22 to 25 then drop 912. In the "years from 23" case piece 12 goes as well,
    // since its work order starts with 22. In the "compared as text" case the lower bound 9 sorts
    // after 25, so the range is empty; compared as numbers, 9 to 25 would have let 1205 through.
    const Caso casi[] = {
        {"no criterion", f(u"12"_s, false, false, false, false, false), {}},
        {"global number, whole", f(u" 12 "_s, false, false, true, false, false), u"12"_s},
        {"global number, portion", f(u"12"_s, true, false, true, false, false), u"12 112 1205"_s},
        {"not a number: left out", f(u"AB"_s, false, false, true, false, false), {}},
        {"customer number, whole", f(u"12"_s, false, true, false, false, false), u"1205"_s},
        {"customer number, portion", f(u"12"_s, true, true, false, false, false), u"12 1205"_s},
        {"customer number stored with a blank after it", f(u"77"_s, false, true, false, false, false), u"9"_s},
        {"wildcards keep their meaning", f(u"X_Y"_s, true, true, false, false, false), u"7"_s},
        {"portion in either case", f(u"ab1"_s, true, true, false, false, false), u"12"_s},
        {"a backslash stands for itself", f(u"C\\D"_s, true, true, false, false, false), u"8"_s},
        {"comments", f(u"12"_s, true, false, false, true, true), u"112 1205"_s},
        {"second comment whole", f(u"12"_s, false, false, false, false, true), u"1205"_s},
        {"any of the criteria", f(u"12"_s, false, true, true, false, false), u"12 1205"_s},
        {"years from 23", f(u"12"_s, true, true, true, true, true, u"23"_s, u"25"_s), u"112 1205"_s},
        {"years compared as text", f(u"12"_s, false, true, false, false, false, u"9"_s, u"25"_s), {}},
        {"years 09 to 09", f(u"12"_s, false, true, false, false, false, u"09"_s, u"09"_s), u"912"_s},
        {"typed text bound", f(u"12' OR 1=1 --"_s, false, true, false, true, true), {}},
    };
    for (const Caso &c : casi) {
        // Adds the case name to a failure message, which would otherwise point to the same line
        // for every case.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(trovate(c.f), c.attese);
    }
}

// The pieces come in the order of the key SQLite scans, as it reads
// them: one it cannot compute is met only at its step, where the walk ends
// as after the last piece. The search then fails, never lists the pieces
// before it as all it found.
TEST_P(LoadTrovaPezzaTest, PiecesReadPartWayAreAFailedSearch)
{
    // The damaged row is the piece 1205 of 2500001. Piece 12 of 2200001 also fits the filter and
    // has a lower key, so a good row has already been read when the walk breaks: the situation in
    // which a partial list could pass for a complete one.
    const test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_COMMENTO2"_s,
                                  u"KQ02_COD_NUMERO_KQ01 = '2500001' AND KQ02_COD_PROG = 1"_s, true);
    FiltriTrovaPezza f;
    f.codice = u"12"_s;
    f.porzione = true;
    f.numPezzaCliente = true;
    f.annoDa = u"22"_s;
    f.annoA = u"25"_s;
    const pieces::RisultatoTrovaPezza r = pieces::cercaPezzeTrovaPezza(f, conn());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errore.isEmpty());
    // Checked besides ok, so that a caller looking at the rows alone does not find the one read
    // before the failure.
    EXPECT_TRUE(r.righe.isEmpty());
}

TEST_P(LoadTrovaPezzaTest, AtMostOneHundredRows)
{
    // One piece more than the limit, on a work order of its own. The shared customer number MOLTE
    // sets these 101 apart from the fixture's pieces.
    scheda(u"2500002"_s);
    QList<Params> righe;
    // Stored last first: the hundred shown are the first by work order and
    // progressive on either engine, not the first the table happens to hold.
    for (int i = 101; i >= 1; --i)
        righe << Params{u"2500002"_s, Amount(i), Amount(5000 + i), u"MOLTE"_s};
    {
        // The inner block ends the transaction before the dialog searches, and the explicit commit
        // is what makes the rows stay.
        Transaction tx(conn());
        ASSERT_TRUE(RecordWriter(u"KQ02_PEZZE"_s)
                        .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                         u"KQ02_NUMPEZCLI"_s},
                                    righe)
                        .ok);
        ASSERT_TRUE(tx.commit());
    }
    pieces::FrmGestTarnoTrovaPezza form(nullptr, QDate(2025, 6, 1));
    form.txtCodiceRicerca->setText(u"MOLTE"_s);
    form.chkNumPezCli->setChecked(true);
    form.cerca();
    // Progressives 1 to 101 carry global numbers 5001 to 5101. The first row must therefore be
    // 5001 and the hundredth 5100, with 5101 left out. The counter shows the rows listed, 100, not
    // the 101 that match.
    EXPECT_EQ(form.DataGrid1->rowCount(), 100);
    EXPECT_EQ(form.ctlADO->text(), u"100"_s);
    // Moving the current cell is what fills the piece number box, so each end of the list is read
    // by selecting its row.
    form.DataGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(form.txtPezzaNum->text(), u"5001"_s);
    form.DataGrid1->setCurrentCell(99, 0);
    EXPECT_EQ(form.txtPezzaNum->text(), u"5100"_s);
}

TEST_P(LoadTrovaPezzaTest, TheDialogHandsBackTheChosenPiecesWorkOrder)
{
    ASSERT_TRUE(FormRegistry::instance().hasForm(u"frmGestTarnoTrovaPezza"_s));
    // The date is passed in, so the default years 23 to 25 do not change with the day on which the
    // test runs.
    pieces::FrmGestTarnoTrovaPezza form(nullptr, QDate(2025, 6, 1));
    EXPECT_EQ(form.txtDispoDA->text(), u"23"_s);
    EXPECT_EQ(form.txtDispoAL->text(), u"25"_s);
    EXPECT_FALSE(form.lblAttendere->isVisible());
    // No row yet: OK hands nothing back and leaves the dialog open.
    form.ok();
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    // An invalid property means it was not set at all, which a caller can tell apart from an empty
    // number.
    EXPECT_FALSE(form.property(ProprietaRitorno).isValid());

    form.txtCodiceRicerca->setText(u"12"_s);
    form.chkLike->setChecked(true);
    form.chkCommento->setChecked(true);
    // Enter in the year box searches as the button does.
    QTest::keyClick(form.txtDispoAL, Qt::Key_Return);
    // Only the first comment is ticked, so the piece 112 with "nodo 12" is found, while 1205, with
    // 12 in its second comment, is not.
    EXPECT_EQ(form.ctlADO->text(), u"1"_s);
    // No cell has been selected here: the search itself makes the found row current, and OK can be
    // pressed straight after it.
    EXPECT_EQ(form.txtPezzaNum->text(), u"112"_s);
    ASSERT_EQ(form.DataGrid1->horizontalHeaderItem(0)->text(), u"Disposizione_Numero"_s);
    form.ok();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.property(ProprietaRitorno).toString(), u"2400001"_s);

    pieces::FrmGestTarnoTrovaPezza altro(nullptr, QDate(2025, 6, 1));
    altro.txtCodiceRicerca->setText(u"12"_s);
    // Text without any ticked criterion finds nothing, as in the direct search. Cancelling then
    // leaves the caller with an empty work order number.
    altro.cerca();
    EXPECT_EQ(altro.ctlADO->text(), u"0"_s);
    altro.annulla();
    EXPECT_EQ(altro.property(ProprietaRitorno).toString(), QString());

    // A piece kept under its work order's number with the blank an importer
    // leaves: handed back so, the order of that spelling.
    scheda(u"2400001 "_s);
    pezza(u"2400001 "_s, 1, 113, {{u"KQ02_COMMENTO"_s, u"nodo 13"_s}});
    pieces::FrmGestTarnoTrovaPezza gemella(nullptr, QDate(2025, 6, 1));
    gemella.txtCodiceRicerca->setText(u"13"_s);
    gemella.chkLike->setChecked(true);
    gemella.chkCommento->setChecked(true);
    gemella.cerca();
    ASSERT_EQ(gemella.ctlADO->text(), u"1"_s);
    gemella.DataGrid1->setCurrentCell(0, 0);
    gemella.ok();
    // The blank must survive the way through the grid. Trimmed, the result would name 2400001, a
    // different work order that is also stored.
    EXPECT_EQ(gemella.property(ProprietaRitorno).toString(), u"2400001 "_s);
}

TEST_P(LoadTrovaPezzaTest, AMouseTickSearchesAgain)
{
    pieces::FrmGestTarnoTrovaPezza form(nullptr, QDate(2025, 6, 1));
    form.show();
    form.txtCodiceRicerca->setText(u"12"_s);
    // The point near the left edge falls on the tick box itself. The default point is the middle
    // of the widget, which in a wide check box can lie beyond the part that reacts to a click.
    QTest::mouseClick(form.chkNumPezCli, Qt::LeftButton, {}, QPoint(5, form.chkNumPezCli->height() / 2));
    // Delivers whatever the click left in the event queue before the result is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.chkNumPezCli->isChecked());
    // The customer number 12 belongs to 1205 and to 912; the default years 23 to 25 leave the
    // first.
    EXPECT_EQ(form.ctlADO->text(), u"1"_s);
    // A tick made with the keyboard does not.
    form.chkNumPezInterno->setFocus();
    QTest::keyClick(form.chkNumPezInterno, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.chkNumPezInterno->isChecked());
    EXPECT_EQ(form.ctlADO->text(), u"1"_s);
}

TEST_P(LoadTrovaPezzaTest, AdditionalDataAreWrittenBackAndABadDateIsRefused)
{
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = ?, KQ01_CertifTraccia = 'GRS', KQ01_Certif1 = 'C-1' "
           u"WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
           {DbValue(QDate(2024, 2, 3))});
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, u"2400001"_s));
    // The registry returns a plain QWidget, which the unique_ptr owns. The cast gives access to
    // the fields and yields null if another form was registered under this name.
    auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtCodDispo->text(), u"2400001"_s);
    // Field 0 is the date, shown as day/month/year, field 1 the certification code and field 2 the
    // certification; the type has its own combo box.
    EXPECT_EQ(form->txtCampo[0]->text(), u"03/02/2024"_s);
    EXPECT_EQ(form->CmbTipoCert->currentText(), u"GRS"_s);
    EXPECT_EQ(form->txtCampo[1]->text(), u"C-1"_s);
    EXPECT_EQ(form->CmbTipoCert->count(), 6);

    // A picture of the stored data before the attempt. The type is changed together with the bad
    // date, so equality afterwards shows that the refusal is for the whole save and that the valid
    // field was not written on its own.
    const QString prima = istantanea();
    form->txtCampo[0]->setText(u"31/02/2024"_s);
    form->CmbTipoCert->setCurrentText(u"GOTS"_s);
    form->cmdRitorna->click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"La data \"31/02/2024\" non è una data valida"_s));
    EXPECT_EQ(istantanea(), prima);
    EXPECT_NE(form->result(), int(QDialog::Accepted));

    // The same dialog goes on after the refusal. GOTS, chosen before it, is still in the combo box
    // and is stored now without being entered again.
    form->txtCampo[0]->setText(u"04/02/2024"_s);
    form->txtCampo[2]->setText(u"Cert. 9"_s);
    form->cmdRitorna->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    const std::optional<pieces::DatiAggiuntivi> d = pieces::leggiDatiAggiuntivi(u"2400001"_s, conn());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->data, u"04/02/2024"_s);
    EXPECT_EQ(d->tipo, u"GOTS"_s);
    EXPECT_EQ(d->codice, u"C-1"_s);
    EXPECT_EQ(d->certificazione, u"Cert. 9"_s);

    // Esc writes the edits back as the button does, never drops them.
    std::unique_ptr<QWidget> w2(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, u"2400001"_s));
    auto *form2 = qobject_cast<pieces::FrmGestTarnoAGG *>(w2.get());
    ASSERT_NE(form2, nullptr);
    form2->txtCampo[1]->setText(u"C-2"_s);
    // The guard is attached to the form and looked up through it; checked here because the next
    // line dereferences it.
    ASSERT_NE(GuardiaUscita::di(form2), nullptr);
    GuardiaUscita::di(form2)->premiEsc();
    EXPECT_EQ(form2->result(), int(QDialog::Accepted));
    EXPECT_EQ(pieces::leggiDatiAggiuntivi(u"2400001"_s, conn())->codice, u"C-2"_s);
}

// A work order stored with the blank an importer leaves after its code,
// opened by the code the work-order form shows: its additional data show
// and are written back to it, never an empty dialog whose typing is lost.
TEST_P(LoadTrovaPezzaTest, AdditionalDataOfAWorkOrderStoredWithABlankAfterItsCode)
{
    // Renames the key of the existing row, so that no row with the exact code 2400001 is left and
    // the dialog has to find the spelling with the blank.
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2400001 ', KQ01_Certif1 = 'C-1' "
           u"WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s);
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, u"2400001"_s));
    auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtCampo[1]->text(), u"C-1"_s);
    form->txtCampo[2]->setText(u"Cert. 9"_s);
    form->cmdRitorna->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted)) << prompt.lastMessage().toStdString();
    // Read back with the blank in the key: the save went to the stored row and did not change its
    // number on the way.
    const std::optional<pieces::DatiAggiuntivi> d = pieces::leggiDatiAggiuntivi(u"2400001 "_s, conn());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->codice, u"C-1"_s);
    EXPECT_EQ(d->certificazione, u"Cert. 9"_s);
}

// A work order kept under both spellings is two work orders: each one's
// dialog shows its own additional data and writes them back to it alone.
TEST_P(LoadTrovaPezzaTest, AdditionalDataOfEachSpellingOfTheNumber)
{
    scheda(u"2400001 "_s);
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_Certif1 = 'C-1' WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s);
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_Certif1 = 'C-2' WHERE KQ01_COD_NUMERO_KQ02 = '2400001 '"_s);
    const struct {
        QString dispo, mostrato, altra, altroCodice, scritto;
    } casi[] = {
        {u"2400001"_s, u"C-1"_s, u"2400001 "_s, u"C-2"_s, u"Cert. senza"_s},
        {u"2400001 "_s, u"C-2"_s, u"2400001"_s, u"C-1"_s, u"Cert. con"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE("\"" + c.dispo.toStdString() + "\"");
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, c.dispo));
        auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->txtCampo[1]->text(), c.mostrato);
        form->txtCampo[2]->setText(c.scritto);
        form->cmdRitorna->click();
        EXPECT_EQ(form->result(), int(QDialog::Accepted)) << prompt.lastMessage().toStdString();
        const std::optional<pieces::DatiAggiuntivi> d = pieces::leggiDatiAggiuntivi(c.dispo, conn());
        ASSERT_TRUE(d);
        // The key that comes back shows which row was read, so a lookup that fell back on the
        // other spelling would be noticed.
        EXPECT_EQ(d->chiave, c.dispo);
        EXPECT_EQ(d->codice, c.mostrato);
        EXPECT_EQ(d->certificazione, c.scritto);
        const std::optional<pieces::DatiAggiuntivi> altra = pieces::leggiDatiAggiuntivi(c.altra, conn());
        ASSERT_TRUE(altra);
        EXPECT_EQ(altra->chiave, c.altra);
        EXPECT_EQ(altra->codice, c.altroCodice);
        EXPECT_NE(altra->certificazione, c.scritto);
    }
}

// The work order's row cannot be read, or is not there: said at the
// opening, and nothing can be typed that "Ritorna" would drop.
TEST_P(LoadTrovaPezzaTest, AdditionalDataThatCannotBeReadAreSaidAndNotTypedOver)
{
    const struct {
        const char *nome;
        QString dispo, guasta, ripara, messaggio;
    } casi[] = {
        {"unreadable", u"2400001"_s, u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_Certif2 TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ_ALTROVE TO KQ01_Certif2"_s,
         u"Lettura dei dati aggiuntivi della disposizione 2400001 non riuscita."_s},
        {"not stored", u"2499999"_s, {}, {},
         u"La disposizione 2499999 non è in archivio: i dati aggiuntivi non possono essere salvati."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.guasta.isEmpty())
            esegui(c.guasta);
        // Emptied before the dialog is built, because the message is expected during the opening
        // itself and the first one is examined.
        prompt.shown.clear();
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, c.dispo));
        // Repaired before the first ASSERT, which would leave the test with the column still
        // renamed. The fields must be disabled even though the table is readable again: the state
        // is decided at the opening.
        if (!c.ripara.isEmpty())
            esegui(c.ripara);
        auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
        ASSERT_NE(form, nullptr);
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_TRUE(prompt.messages().first().startsWith(c.messaggio)) << prompt.messages().first().toStdString();
        for (QLineEdit *e : form->txtCampo)
            EXPECT_FALSE(e->isEnabled());
        EXPECT_FALSE(form->CmbTipoCert->isEnabled());
    }
}

// What the dialog shows and the user leaves alone stays as stored: a date
// with its time of day, a value another workstation wrote since the dialog
// read the row, a value never given.
TEST_P(LoadTrovaPezzaTest, AdditionalDataLeftAloneStayAsStored)
{
    // Each case edits one field and then looks at a column that was not edited. A save that wrote
    // back every field as shown would cut the date to its day, put the old value over ALTRA, or
    // turn Null into an empty text.
    const struct {
        const char *nome;
        const char16_t *dopo;    // written by another workstation once the dialog is open
        int campo;               // the field the user edits: 1 code, 2 certification, -1 the type
        const char16_t *colonna; // a column the user did not edit
        const char16_t *attesa;  // its stored text afterwards
    } casi[] = {
        {"the date keeps its time", nullptr, 1, u"KQ01_DATA", u"2024-02-03 14:30"},
        {"another workstation's value", u"UPDATE KQ01_SCHEDE SET KQ01_Certif2 = 'ALTRA'", 1, u"KQ01_Certif2", u"ALTRA"},
        {"a value never given stays Null", nullptr, -1, u"COALESCE(KQ01_Certif2, 'NULL')", u"NULL"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Sets all four columns again in every round, since the round before has changed some of
        // them in the same row.
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_DATA = ?, KQ01_CertifTraccia = 'GRS', KQ01_Certif1 = 'C-1', "
               u"KQ01_Certif2 = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
               {DbValue(QDateTime(QDate(2024, 2, 3), QTime(14, 30)))});
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, u"2400001"_s));
        auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
        ASSERT_NE(form, nullptr);
        // Runs after the dialog has read the row and before the save. The statements in the table
        // have no WHERE clause; it is added here to keep the change to one work order.
        if (c.dopo)
            esegui(QString::fromUtf16(c.dopo) + u" WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s);
        if (c.campo < 0)
            form->CmbTipoCert->setCurrentText(u"GOTS"_s);
        else
            form->txtCampo[c.campo]->setText(u"NUOVO"_s);
        form->cmdRitorna->click();
        EXPECT_EQ(form->result(), int(QDialog::Accepted));
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT "_s + QString::fromUtf16(c.colonna)
                               + u" FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s)
                    && q.next());
        const DbValue v = q.value(0);
        // A date value is formatted with hours and minutes so that a lost 14:30 shows as 00:00;
        // the other columns are compared as text.
        const QString letto = v.type() == DbValue::Type::DateTime
                                  ? v.dateTime().toString(u"yyyy-MM-dd HH:mm"_s)
                                  : NullInTesto(v);
        EXPECT_EQ(letto, QString::fromUtf16(c.attesa));
        // The edit itself is stored.
        const std::optional<pieces::DatiAggiuntivi> d = pieces::leggiDatiAggiuntivi(u"2400001"_s, conn());
        ASSERT_TRUE(d);
        EXPECT_EQ(c.campo < 0 ? d->tipo : c.campo == 1 ? d->codice : d->certificazione,
                  c.campo < 0 ? u"GOTS"_s : u"NUOVO"_s);
    }
}

// Two offices with the additional data of one work order open: a field both
// changed is not written over unseen. The first "Ritorna" says what the
// other stored and keeps the dialog open with the typing; the second writes
// it. A field only the other changed stays the other's.
TEST_P(LoadTrovaPezzaTest, AdditionalDataAnotherOfficeChangedTooAreNotWrittenOverUnseen)
{
    // Closing part shared by the expected messages, which are compared whole: wording, order of
    // the fields and line breaks all count.
    const QString coda = u"\nQuanto scritto qui è rimasto: premere di nuovo il pulsante per salvarlo."_s;
    // The user edits code and type in every case. The message names just the fields that both
    // sides changed: in the first case the other office left the type at GRS, so only the code is
    // listed. In the second, ALTRA in the certification is not reported, because nobody edited
    // that field here, and it must still be there at the end. In the third both wrote NUOVO, so
    // there is nothing to ask and the first click saves.
    const struct {
        const char *nome;
        const char16_t *dopo; // written by another office once the dialog is open
        QStringList messaggi;
        const char *codice, *certificazione; // stored at the end
    } casi[] = {
        {"both changed the code", u"UPDATE KQ01_SCHEDE SET KQ01_Certif1 = 'C-ALTRA'",
         {u"I dati aggiuntivi della disposizione 2400001 sono stati cambiati da un'altra postazione dopo che sono "
          "stati aperti qui: nulla è stato salvato.\nL'altra postazione ha registrato:\nCodice Certificazione: "
          "\"C-ALTRA\""_s
          + coda},
         "NUOVO", ""},
        {"both changed the code and the type",
         u"UPDATE KQ01_SCHEDE SET KQ01_Certif1 = 'C-ALTRA', KQ01_CertifTraccia = 'OCS', KQ01_Certif2 = 'ALTRA'",
         {u"I dati aggiuntivi della disposizione 2400001 sono stati cambiati da un'altra postazione dopo che sono "
          "stati aperti qui: nulla è stato salvato.\nL'altra postazione ha registrato:\nTipo Certificazione: "
          "\"OCS\"\nCodice Certificazione: \"C-ALTRA\""_s
          + coda},
         "NUOVO", "ALTRA"},
        {"the other wrote what was typed here", u"UPDATE KQ01_SCHEDE SET KQ01_Certif1 = 'NUOVO'", {}, "NUOVO", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Puts the row back to the values from which both offices start, as the round before has
        // stored NUOVO and GOTS.
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CertifTraccia = 'GRS', KQ01_Certif1 = 'C-1', KQ01_Certif2 = NULL "
               u"WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s);
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmGestTarnoAGG"_s, u"2400001"_s));
        auto *form = qobject_cast<pieces::FrmGestTarnoAGG *>(w.get());
        ASSERT_NE(form, nullptr);
        form->txtCampo[1]->setText(u"NUOVO"_s);
        form->CmbTipoCert->setCurrentText(u"GOTS"_s);
        esegui(QString::fromUtf16(c.dopo) + u" WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s);
        prompt.shown.clear();
        form->cmdRitorna->click();
        EXPECT_EQ(prompt.messages(), c.messaggi);
        // Accepted exactly when no message was expected: a conflict must leave the dialog open.
        EXPECT_EQ(form->result() == int(QDialog::Accepted), c.messaggi.isEmpty());
        // The refusal must not replace the typing with the other office's values, or the second
        // click would store those.
        EXPECT_EQ(form->txtCampo[1]->text(), u"NUOVO"_s);
        EXPECT_EQ(form->CmbTipoCert->currentText(), u"GOTS"_s);
        if (!c.messaggi.isEmpty()) {
            prompt.shown.clear();
            form->cmdRitorna->click();
            // After the message the other office's values count as seen, so the same click now
            // saves without asking again.
            EXPECT_EQ(prompt.messages(), QStringList());
            EXPECT_EQ(form->result(), int(QDialog::Accepted));
        }
        const std::optional<pieces::DatiAggiuntivi> d = pieces::leggiDatiAggiuntivi(u"2400001"_s, conn());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->codice, QString::fromUtf8(c.codice));
        EXPECT_EQ(d->tipo, u"GOTS"_s);
        // A Null certification is read as an empty text, hence the empty expected value where
        // nobody wrote one.
        EXPECT_EQ(d->certificazione, QString::fromUtf8(c.certificazione));
    }
}

// The TEST_P bodies above are only patterns; this line gives them their database parameters, and
// without it they would not run.
TZ_INSTANTIATE_DB_TEST(LoadTrovaPezzaTest);

} // namespace
} // namespace tz::test
