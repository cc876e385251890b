/*
 * Drives the piece tool windows as a user would, clicking buttons found by object name, sending
 * Enter to boxes and moving between rows, then reads the outcome from widgets, files and the
 * database. The fixture stores two work orders with four pieces and sends report output to a
 * recording sink. Replies to questions and file dialogs are queued on prompt before the click that
 * needs them. Search windows are replaced through impostaMostraRicerca(), whose handler is global
 * and has to be cleared after use.
 */
#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "core/versionepezza.h"
#include "pieces/tools1forms.h"
#include "platform/report/document.h"
#include "strumenti_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class Tools1FormsTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        // The previous output is kept and put back in TearDown, because sink is a member and ends
        // with the fixture while the global pointer would go on pointing to it.
        m_vecchia = setTools1Output(&sink);
        scheda(u"24000001"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s},
                               {u"KQ01_DATA"_s, DbValue(QDate(2024, 3, 5))}, {u"KQ01_MT_CARICO"_s, Amount(100)},
                               {u"KQ01_CertifTraccia"_s, u"GOTS"_s}});
        // The text "Nulla" makes this the order that the certification list hides while its box is
        // ticked.
        scheda(u"24000002"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}, {u"KQ01_DATA"_s, DbValue(QDate(2024, 3, 6))},
                               {u"KQ01_CertifTraccia"_s, u"Nulla"_s}});
        // The dye lots B1, A2 and A3 are not in the order of the piece numbers, so a listing
        // sorted by lot can be told from one sorted by number.
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_BAGNO"_s, u"B1"_s}, {u"KQ02_SCELTA"_s, Amount(1)},
                                      {u"KQ02_MT_LORDI"_s, Amount(40)}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_BAGNO"_s, u"A2"_s}, {u"KQ02_SCELTA"_s, Amount(2)}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_BAGNO"_s, u"A3"_s}, {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
        pezza(u"24000002"_s, 1, 104, {{u"KQ02_SCELTA"_s, Amount(1)}});
    }
    void TearDown() override
    {
        setTools1Output(m_vecchia);
        StrumentiDbTest::TearDown();
    }
    // Clicks a button by its object name. click() does nothing on a disabled button, so that state
    // is checked first; otherwise a test could go on as if the action had run. The fatal
    // assertions leave this helper, not the calling test.
    template <class F> static void premi(F &f, const QString &nome)
    {
        QPushButton *b = f.template findChild<QPushButton *>(nome);
        ASSERT_TRUE(b) << nome.toStdString();
        ASSERT_TRUE(b->isEnabled()) << nome.toStdString();
        b->click();
    }
    // Sets the text and presses Return, as a barcode reader ending its code with Enter would. The
    // key event is handled before the call returns, so results can be checked at once.
    static void invio(QLineEdit *e, const QString &testo)
    {
        e->setText(testo);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The grades of the four seeded pieces in fixed order, so one comparison shows both the pieces
    // changed and those left alone.
    QStringList scelte()
    {
        QStringList s;
        for (int n : {101, 102, 103, 104})
            s << testoPezza(n, u"KQ02_SCELTA"_s);
        return s;
    }

    rpt::RecordingSink sink;
    rpt::OutputSink *m_vecchia = nullptr;
};

TEST_P(Tools1FormsTest, EveryToolOpensByItsName)
{
    for (const QString &nome : {u"FrmLogi"_s, u"frmCertificazioni"_s, u"frmQuaLottiz"_s, u"frmModiBagno"_s,
                                u"FrmModiPezze"_s, u"frmModiPezze2"_s, u"frmManutenzionePezze"_s}) {
        // The registry hands over a bare widget; the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(nome, componiArgomenti({{u"dispo"_s, u"24000001"_s}})));
        ASSERT_TRUE(w) << nome.toStdString();
        // Each fits the screen of the workstations at its default size.
        EXPECT_LE(w->sizeHint().width(), 1280) << nome.toStdString();
        EXPECT_LE(w->sizeHint().height(), 1024) << nome.toStdString();
    }
    // The print layouts are registered under names of their own, apart from the forms.
    EXPECT_TRUE(FormRegistry::instance().hasLayout(u"actPLLottizz"_s));
    EXPECT_TRUE(FormRegistry::instance().hasLayout(u"actCertificazioni"_s));
}

TEST_P(Tools1FormsTest, SearchButtonsShowTheSearchPictureWithoutCaption)
{
    const QList<std::pair<QString, QStringList>> casi = {
        {u"FrmLogi"_s, {u"CmdRicCli_0"_s}},
        {u"frmModiBagno"_s, {u"cmdRicerca"_s, u"CmdRicCli_0"_s, u"CmdRicDispo_0"_s}},
        {u"frmModiPezze2"_s, {u"cmdRicerca"_s}},
        {u"frmQuaLottiz"_s, {u"cmdRicerca"_s}},
    };
    for (const auto &[form, bottoni] : casi) {
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(form, componiArgomenti({})));
        ASSERT_TRUE(w) << form.toStdString();
        for (const QString &nome : bottoni) {
            SCOPED_TRACE((form + u' ' + nome).toStdString());
            auto *b = w->findChild<QPushButton *>(nome);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->text(), QString());
            // With the caption gone, the icon is all that marks the button, so a missing picture
            // would leave it blank.
            EXPECT_FALSE(b->icon().isNull());
        }
    }
}

TEST_P(Tools1FormsTest, StockReportWritesTheFileChosen)
{
    // The day is passed in to make the proposed period predictable: 10 April 2024 gives the whole
    // month before, 1 to 31 March.
    FrmLogi f(nullptr, QDate(2024, 4, 10));
    EXPECT_EQ(f.txtCampo(4)->text(), u"01/03/2024"_s);
    EXPECT_EQ(f.txtCampo(5)->text(), u"31/03/2024"_s);
    f.txtCampo(0)->setText(u"12"_s);
    // The name is chosen without an extension; the form has to add .csv, as the file opened below
    // shows.
    const QString file = m_folder->file(u"giacenze"_s);
    prompt.chooseFile(file);
    premi(f, u"cmdEsegui"_s);
    QFile out(file + u".csv"_s);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray testo = out.readAll();
    EXPECT_TRUE(testo.startsWith(";valore;giacenza;giorni;\r\nDISPO: 24000001")) << testo.constData();
    EXPECT_EQ(prompt.lastMessage(), u"Operazione completata"_s);

    // A customer that is no number writes nothing.
    f.txtCampo(0)->setText(u"abc"_s);
    const QString altro = m_folder->file(u"altro.csv"_s);
    prompt.chooseFile(altro);
    premi(f, u"cmdEsegui"_s);
    // The file dialog's reply was queued, so a missing file shows that the refusal came before any
    // writing.
    EXPECT_FALSE(QFile::exists(altro));
    EXPECT_NE(prompt.lastMessage(), u"Operazione completata"_s);
}

TEST_P(Tools1FormsTest, CertificationListFollowsTheTickAndPrints)
{
    // Unlike the stock report, this form proposes the current month up to the given day, here 1 to
    // 20 March.
    FrmCertificazioni f(nullptr, QDate(2024, 3, 20));
    EXPECT_EQ(f.txtCampo(4)->text(), u"01/03/2024"_s);
    EXPECT_EQ(f.txtCampo(5)->text(), u"20/03/2024"_s);
    f.cmdAnteprima_Click(0);
    // Of the two orders dated in the period, the one marked "Nulla" is filtered out while the box
    // is ticked.
    EXPECT_EQ(f.griglia()->rowCount(), 1);
    EXPECT_EQ(f.didascalia(), u"1"_s);
    // Unticking by mouse brings back the "Nulla" work orders at once.
    QTest::mouseClick(f.chkNoNulla(), Qt::LeftButton, {}, QPoint(5, f.chkNoNulla()->height() / 2));
    EXPECT_FALSE(f.chkNoNulla()->isChecked());
    EXPECT_EQ(f.griglia()->rowCount(), 2);
    premi(f, u"cmdAnteprima_1"_s);
    // Exactly one preview: filling the grid on screen must not send anything to the report output.
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});

    // Nothing selected: nothing to export, no file.
    f.txtCampo(4)->setText(u"01/01/2023"_s);
    f.txtCampo(5)->setText(u"31/01/2023"_s);
    premi(f, u"cmdEsportaXLS"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Nessun dato da esportare."_s);
    // A date that is no date is said, the list stays.
    f.txtCampo(4)->setText(u"31/02/x"_s);
    premi(f, u"cmdAnteprima_0"_s);
    EXPECT_EQ(f.griglia()->rowCount(), 0);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);

    // The export of a selection that cannot be made stops at its refusal,
    // though the list of an earlier one is still shown: no file is asked for.
    f.txtCampo(4)->setText(u"01/03/2024"_s);
    f.txtCampo(5)->setText(u"20/03/2024"_s);
    premi(f, u"cmdAnteprima_0"_s);
    ASSERT_EQ(f.griglia()->rowCount(), 2);
    f.txtCampo(5)->setText(u"fine"_s);
    // Emptied so that the count below covers this click alone. A file dialog would be recorded
    // here as well, so a single entry, the refusal, proves that none was opened.
    prompt.shown.clear();
    premi(f, u"cmdEsportaXLS"_s);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.lastMessage(), u"La data finale non è una data valida"_s);
}

TEST_P(Tools1FormsTest, QualityListBuildsPrintsAndExports)
{
    FrmQuaLottiz f(nullptr, QDate(2024, 3, 20));
    f.optTipo(0)->setChecked(true);
    f.txtDispoNum()->setText(u"24000001"_s);
    premi(f, u"cmdInternav_0"_s);
    EXPECT_EQ(f.griglia()->rowCount(), 3);
    // A grade chosen by mouse rebuilds the list.
    f.chkScelta(2)->click();
    // Piece 102 is the one piece of the order with grade 2.
    EXPECT_EQ(f.griglia()->rowCount(), 1);
    // Back to every grade, so that the print and the export below hold the three pieces again.
    f.chkScelta(0)->click();
    premi(f, u"cmdInternav_1"_s);
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    // The print follows the dye lots, A2, A3 and B1, which gives 102, 103 and 101 rather than the
    // order of the numbers.
    EXPECT_EQ(rpt::texts(*sink.last(u"preview"_s), u"lblproggen"_s),
              (QStringList{u"102"_s, u"103"_s, u"101"_s}));

    const QString file = m_folder->file(u"Export.csv"_s);
    prompt.chooseFile(file);
    prompt.answer(Answer::No);
    premi(f, u"cmdEsportaXLS"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = out.readAll().split('\n');
    EXPECT_TRUE(righe.first().startsWith("\"QuaLott\" ;\"NumDif_P\" ;")) << righe.first().constData();
    EXPECT_EQ(righe.size(), 5); // header, three pieces, nothing after the last CR LF

    // No work order: said, and the list shown stays.
    f.txtDispoNum()->clear();
    premi(f, u"cmdInternav_0"_s);
    EXPECT_EQ(f.griglia()->rowCount(), 3);
    EXPECT_EQ(prompt.lastMessage(), u"Indicare il numero della disposizione"_s);
}

// The VAT section is proposed from zerirad.ini: a file that cannot be read
// is said as the form opens, not taken for a workstation of every section,
// whose lists and prints would hold the other sections' pieces unseen.
TEST_P(Tools1FormsTest, QualityListSaysAVatSectionThatCannotBeRead)
{
    const struct {
        const char *caso;
        bool leggibile;
        QString sezione, messaggio;
    } casi[] = {
        {"readable", true, u"3"_s, QString()},
        {"cannot be read", false, QString(),
         u"Impossibile leggere zerirad.ini ([Fatturazione] SezioneIva): la sezione IVA non è proposta."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // The messages of the case before are dropped, so the readable case can expect an empty
        // last message.
        prompt.shown.clear();
        const QString ini = pathZeriradIni();
        QFile::remove(ini);
        if (c.leggibile) {
            ScriviIni(ini, u"Fatturazione"_s, u"SezioneIva"_s, u"3"_s);
        } else {
            // A folder in the file's place gives a path that exists but cannot be opened as a
            // file.
            ASSERT_TRUE(QDir().mkpath(ini));
        }
        // The section is proposed while the form is built, so zerirad.ini has to be in its final
        // state before this line.
        FrmQuaLottiz f(nullptr, QDate(2024, 3, 20));
        if (!c.leggibile) {
            // The folder goes before the next check or round, because QFile::remove does not
            // delete folders.
            ASSERT_TRUE(QDir().rmdir(ini));
        }
        EXPECT_EQ(f.txtPklNum(5)->text(), c.sezione);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
}

TEST_P(Tools1FormsTest, SaveDialogsKeepTheSystemTitleAndShowTheirFilters)
{
    FrmLogi logi(nullptr, QDate(2024, 4, 10));
    logi.txtCampo(0)->setText(u"12"_s);
    FrmCertificazioni cert(nullptr, QDate(2024, 3, 20));
    FrmQuaLottiz qua(nullptr, QDate(2024, 3, 20));
    qua.optTipo(0)->setChecked(true);
    qua.txtDispoNum()->setText(u"24000001"_s);
    premi(qua, u"cmdInternav_0"_s);
    const struct {
        QDialog *form;
        QString proposto;
        QString filtro;
    } casi[] = {
        {&logi, u"giacenze.csv"_s, u"csv (*.csv)"_s},
        {&cert, u"Export Tracciabilità Certificazioni.csv"_s,
         u"Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"_s},
        {&qua, u"Export.csv"_s, u"Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.proposto.toStdString());
        // Each form must be judged by its own dialog, so those recorded earlier are cleared.
        prompt.shown.clear();
        // Cancelled where the form allows it; the stock report writes its
        // proposed name then, in the current folder of the test.
        const QString corrente = QDir::currentPath();
        QDir::setCurrent(m_folder->path());
        premi(*c.form, c.form == &logi ? u"cmdEsegui"_s : u"cmdEsportaXLS"_s);
        // The current folder belongs to the whole process. It is restored before the assertions,
        // since a fatal one would leave the test with the folder still switched.
        QDir::setCurrent(corrente);
        // Messages may be recorded around the file dialog, so the entry is looked up by kind and
        // not by position.
        const auto dialogo = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                          [](const auto &s) { return s.kind == u"save"_s; });
        ASSERT_NE(dialogo, prompt.shown.cend());
        EXPECT_EQ(dialogo->title, QString());
        // The dialog is given a path; the folder part depends on the machine, so the file name
        // alone is compared.
        EXPECT_EQ(QFileInfo(dialogo->dir).fileName(), c.proposto);
        EXPECT_EQ(dialogo->filter, c.filtro);
    }
}

TEST_P(Tools1FormsTest, ScannedPiecesGetTheValue)
{
    FrmModiPezze f(ModificaRapida::Modo::Scansione);
    invio(f.txtCampo0(), u"101"_s);
    // An unknown number is reported and not listed: after three scans the list holds two pieces.
    invio(f.txtCampo0(), u"999"_s);
    EXPECT_EQ(prompt.lastMessage(), u"PEZZA INESISTENTE"_s);
    invio(f.txtCampo0(), u"104"_s);
    EXPECT_EQ(f.ListPL()->count(), 2);
    EXPECT_TRUE(f.txtCampo0()->text().isEmpty());

    // No field chosen: nothing asked, nothing written.
    const int mostrati = int(prompt.shown.size());
    premi(f, u"cmdEsegui"_s);
    EXPECT_EQ(prompt.shown.size(), mostrati);

    f.CMBCAMPI()->setCurrentIndex(1);
    f.txtvalore()->setText(u"3"_s);
    premi(f, u"cmdEsegui"_s);
    // Index 1 of the field list is the grade. The scanned pieces 101 and 104 take 3, while 102 and
    // 103 keep 2 and 1.
    EXPECT_EQ(scelte(), (QStringList{u"3"_s, u"2"_s, u"1"_s, u"3"_s}));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Modifica completata"_s));
    premi(f, u"cmdAzzera"_s);
    EXPECT_EQ(f.ListPL()->count(), 0);

    // Coming back to the form puts the focus into the scan box again.
    f.txtvalore()->setFocus();
    // The focus must really be elsewhere first, or the check after the activation would prove
    // nothing.
    ASSERT_EQ(f.focusWidget(), f.txtvalore());
    QEvent attiva(QEvent::WindowActivate);
    // The event is sent directly, so the test does not depend on a window system activating the
    // form.
    QCoreApplication::sendEvent(&f, &attiva);
    EXPECT_EQ(f.focusWidget(), f.txtCampo0());
}

TEST_P(Tools1FormsTest, WorkOrderPiecesOnlyTheSelectedOnesWritten)
{
    FrmModiPezze f(ModificaRapida::Modo::Dispo);
    // In this mode setting the text is enough to load the list, without Enter: a heading and the
    // three pieces.
    f.txtCampo0()->setText(u"24000001"_s);
    ASSERT_EQ(f.ListPL()->count(), 4);
    EXPECT_EQ(f.ListPL()->item(0)->text(), u"pezza      sc bag  metri    "_s);
    // The heading counts among the selected rows too, hence four and not three.
    EXPECT_EQ(f.ListPL()->selectedItems().size(), 4);
    premi(f, u"cmdAzzera_0"_s);
    EXPECT_TRUE(f.ListPL()->selectedItems().isEmpty());
    f.ListPL()->item(0)->setSelected(true); // the heading is never a piece
    f.ListPL()->item(2)->setSelected(true);
    f.CMBCAMPI()->setCurrentIndex(1);
    f.txtvalore()->setText(u"5"_s);
    premi(f, u"cmdEsegui"_s);
    // Row 2 is piece 102, as the heading takes row 0. It alone becomes 5, although the heading was
    // selected with it.
    EXPECT_EQ(scelte(), (QStringList{u"1"_s, u"5"_s, u"1"_s, u"1"_s}));
    premi(f, u"cmdAzzera_1"_s);
    EXPECT_EQ(f.ListPL()->selectedItems().size(), 4);
}

TEST_P(Tools1FormsTest, DyeLotOfTheListedPieces)
{
    FrmModiBagno f;
    EXPECT_EQ(f.lstpezze()->count(), 1); // the header
    invio(f.txtLeggeBarCode(), u"102"_s);
    f.txtCampo(0)->setText(u"13"_s);
    // Customer 13 owns the second work order, whose single piece 104 joins the scanned 102 below
    // the header.
    premi(f, u"cmdSele"_s);
    EXPECT_EQ(f.lstpezze()->count(), 3);
    // Row 2 is piece 104, so 102 is the piece left for the change.
    f.lstpezze()->setCurrentRow(2);
    premi(f, u"cmdElimina"_s);
    EXPECT_EQ(f.lstpezze()->count(), 2);
    f.cmbcampo()->setCurrentIndex(0);
    // Replies are used in the order they are queued, so these must follow the order in which the
    // form asks.
    prompt.answer(Answer::Yes); // the question
    prompt.answer(Answer::Ok);  // what changed
    prompt.answer(Answer::No);  // no reprint
    invio(f.txtbagno(), u" L9 "_s);
    // The blanks typed around L9 are not stored.
    EXPECT_EQ(testoPezza(102, u"KQ02_BAGNO"_s), u"L9"_s);
    // Piece 104 was taken off the list before the change and keeps its empty dye lot; 101 was
    // never listed.
    EXPECT_EQ(testoPezza(104, u"KQ02_BAGNO"_s), u""_s);
    EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), u"B1"_s);

    // A number field refuses letters before anything is written.
    f.cmbcampo()->setCurrentIndex(6);
    invio(f.txtbagno(), u"abc"_s);
    // Index 6 of the field list is the grade, which must still be the 2 seeded for piece 102.
    EXPECT_EQ(testoPezza(102, u"KQ02_SCELTA"_s), u"2"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    premi(f, u"cmdannulla"_s);
    EXPECT_EQ(f.lstpezze()->count(), 1);

    // A scan keeps the row chosen; removing it leaves none chosen.
    invio(f.txtLeggeBarCode(), u"101"_s);
    invio(f.txtLeggeBarCode(), u"102"_s);
    // Row 1 is piece 101, the first one scanned.
    f.lstpezze()->setCurrentRow(1);
    invio(f.txtLeggeBarCode(), u"103"_s);
    EXPECT_EQ(f.lstpezze()->currentRow(), 1);
    premi(f, u"cmdElimina"_s);
    ASSERT_EQ(f.lstpezze()->count(), 3);
    EXPECT_TRUE(f.lstpezze()->item(1)->text().startsWith(u"102 "_s)) << f.lstpezze()->item(1)->text().toStdString();
    // Were the next row chosen by itself, a second click on the delete button would remove a piece
    // nobody picked; the click below shows that it removes nothing.
    EXPECT_EQ(f.lstpezze()->currentRow(), -1);
    premi(f, u"cmdElimina"_s);
    EXPECT_EQ(f.lstpezze()->count(), 3);
}

TEST_P(Tools1FormsTest, BulkMaintenanceSerialsAndOneDyeLot)
{
    // As the work-order form opens it: its work order, the range, listed at once.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(
        u"frmManutenzionePezze"_s, componiArgomenti({{u"dispo"_s, u"24000001"_s}, {u"daPezza"_s, u"2"_s},
                                                     {u"aPezza"_s, u"9999"_s}, {u"elenca"_s, u"1"_s}})));
    auto *f = qobject_cast<FrmManutenzionePezze *>(w.get());
    ASSERT_TRUE(f);
    // The range starts at 2, so of the three pieces of the order 102 and 103 are listed. This also
    // shows that the arguments alone triggered the listing.
    EXPECT_EQ(f->griglia()->rowCount(), 2);
    f->txtNumPezza(0)->setText(u"1"_s);
    premi(*f, u"cmdAnteprima"_s);
    EXPECT_EQ(f->griglia()->rowCount(), 3);
    // Every listing stands on its first piece, whose dye lot the box shows.
    EXPECT_EQ(f->griglia()->currentRow(), 0);
    EXPECT_EQ(f->txtDatiModifDB()->text(), u"B1"_s);
    EXPECT_FALSE(f->cmdEsegue()->isEnabled());
    // The cursor is put on the last row so that its return to the first one after the run can be
    // seen.
    f->griglia()->setCurrentCell(2, 0);
    f->optAzione(1)->click();
    EXPECT_TRUE(f->cmdEsegue()->isEnabled());
    EXPECT_TRUE(f->txtDatiModifDB()->isReadOnly());
    f->txtDatiModif(0)->setText(u"0125"_s);
    prompt.answer(Answer::Yes);
    premi(*f, u"cmdEsegue"_s);
    // The typed 0125 is followed by 000001 and 00 for piece 101, and by 000003 and 00 for piece
    // 103. The typed leading zero is kept.
    EXPECT_EQ(testoPezza(101, u"KQ02_RP1"_s), u"012500000100"_s);
    EXPECT_EQ(testoPezza(103, u"KQ02_RP1"_s), u"012500000300"_s);
    EXPECT_EQ(f->txtUltimo(1)->text(), u"012500000300"_s);
    // The grid itself shows the new serials, without another click on the preview button.
    EXPECT_EQ(f->griglia()->item(2, 6)->text(), u"012500000300"_s);
    EXPECT_EQ(f->griglia()->currentRow(), 0);

    // Choosing the dye lot disables "Esegue"; the lot is stored as the row is left.
    f->optAzione(2)->click();
    EXPECT_FALSE(f->cmdEsegue()->isEnabled());
    EXPECT_FALSE(f->txtDatiModifDB()->isReadOnly());
    // The row is chosen before the typing, because the box belongs to the current row: moving
    // afterwards would store the text or replace it.
    f->griglia()->setCurrentCell(1, 0);
    f->txtDatiModifDB()->setText(u"N7"_s);
    f->griglia()->setCurrentCell(0, 0);
    EXPECT_EQ(testoPezza(102, u"KQ02_BAGNO"_s), u"N7"_s);
    // The box now follows the first row, and N7 must not have been carried over to piece 101.
    EXPECT_EQ(f->txtDatiModifDB()->text(), u"B1"_s);
    EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), u"B1"_s);
}

TEST_P(Tools1FormsTest, SearchesAskTheirQueryAndFillTheirBoxes)
{
    // One search button per case: apri builds and prepares the form, risposta is what the search
    // hands back, empty for a cancel, and verifica looks at the form afterwards. The functions
    // take a QDialog so that different forms fit in one table.
    struct Caso {
        const char *caso;
        std::function<QDialog *()> apri;
        QString bottone;
        DialogoRicerca dialogo;
        QString caption;
        int righe; // rows the request's query lists on the database
        QString risposta;
        std::function<void(QDialog *)> verifica;
    };
    const QList<Caso> casi = {
        {"piece search adds the piece chosen",
         [] {
             auto *f = new FrmModiBagno;
             f->txtCampo(0)->setText(u"12"_s);
             return f;
         },
         u"cmdRicerca"_s, DialogoRicerca::frmZTricerca2, u"Trova Pezza"_s, 3, u"103"_s,
         [](QDialog *d) {
             auto *f = static_cast<FrmModiBagno *>(d);
             ASSERT_EQ(f->lstpezze()->count(), 2);
             EXPECT_TRUE(f->lstpezze()->item(1)->text().startsWith(u"103       24000001"_s));
         }},
        {"work-order search of the bulk edit: a cancel empties the box",
         [] {
             auto *f = new FrmModiBagno;
             f->txtCampo(0)->setText(u"13"_s);
             f->txtCampo(2)->setText(u"24000009"_s);
             return f;
         },
         u"CmdRicDispo_0"_s, DialogoRicerca::frmZTricerca, u"Trova Disposizione"_s, 1, u""_s,
         [](QDialog *d) { EXPECT_EQ(static_cast<FrmModiBagno *>(d)->txtCampo(2)->text(), u""_s); }},
        {"work-order search of the quick edit reloads the list",
         [] { return new FrmModiPezze(ModificaRapida::Modo::Dispo); }, u"cmdRicerca"_s,
         DialogoRicerca::frmZTricerca2, u"Trova Disposizione"_s, 2, u"24000002"_s,
         [](QDialog *d) { EXPECT_EQ(static_cast<FrmModiPezze *>(d)->ListPL()->count(), 2); }},
        {"work-order search of the quality list builds the list",
         [] {
             auto *f = new FrmQuaLottiz(nullptr, QDate(2024, 3, 20));
             f->optTipo(0)->setChecked(true);
             return f;
         },
         u"cmdRicerca"_s, DialogoRicerca::frmZTricerca2, u"Trova Disposizione"_s, 2, u"24000001"_s,
         [](QDialog *d) {
             auto *f = static_cast<FrmQuaLottiz *>(d);
             EXPECT_EQ(f->txtDispoNum()->text(), u"24000001"_s);
             EXPECT_EQ(f->griglia()->rowCount(), 3);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.caso);
        QList<DialogoRicerca> aperti;
        QString caption;
        // -1 stands for a search that never opened, which zero rows could not be told from.
        int righe = -1;
        // Takes the place of the search window. It notes what was asked, runs the composed query
        // on the test database, which proves that the SQL and its parameters are accepted, and
        // returns the row supposedly chosen.
        impostaMostraRicerca([&](DialogoRicerca d, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
            aperti << d;
            caption = r.pCaption;
            const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
            Query q(conn());
            EXPECT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString() << " " << qc.sql.toStdString();
            righe = 0;
            while (q.next())
                ++righe;
            return c.risposta;
        });
        std::unique_ptr<QDialog> f(c.apri());
        premi(*f, c.bottone);
        // The handler captures locals of this round by reference, so it must be removed before
        // they go out of scope.
        impostaMostraRicerca({});
        // A list rather than a single value, so a search opened twice would fail here as well.
        EXPECT_EQ(aperti, QList<DialogoRicerca>{c.dialogo});
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(righe, c.righe);
        c.verifica(f.get());
    }
}

// The work-order search of the quality list sums the metres inspected of
// every piece of a work order, one stored without the blank an importer
// left after the work order's code too, and names its first piece. A code
// kept under both spellings is two work orders, each with its own pieces;
// the one chosen goes into the box as stored, and the list takes its pieces.
TEST_P(Tools1FormsTest, QualityListSearchCountsPiecesInEitherSpelling)
{
    // In the first case one order owns both pieces, so 30 and 40 metres give 70 and the first
    // progressive is 1. In the second each spelling has its own order, and the same pieces split
    // into 30 with progressive 2 and 40 with progressive 1.
    const struct {
        const char *nome;
        QStringList dispo;                               // the work orders
        QList<std::tuple<QString, int, int, int>> pezze; // work order, progressive, number, metres
        QString scelto;                                  // the row chosen in the search
        QStringList visti;                               // "Codice/VISITATI/PrPezza" of the code's rows
        QStringList lista;                               // the pieces the list then shows
    } casi[] = {
        {"one work order, its pieces in both spellings",
         {u"2400005 "_s},
         {{u"2400005 "_s, 2, 201, 30}, {u"2400005"_s, 1, 202, 40}},
         u"2400005 "_s,
         {u"2400005 /70/1"_s},
         {u"201"_s, u"202"_s}},
        {"two work orders under both spellings",
         {u"2400005"_s, u"2400005 "_s},
         {{u"2400005 "_s, 2, 201, 30}, {u"2400005"_s, 1, 202, 40}},
         u"2400005 "_s,
         {u"2400005 /30/2"_s, u"2400005/40/1"_s},
         {u"201"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The pattern catches both spellings, so nothing of the previous case is left to be summed
        // again.
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2400005%'"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE '2400005%'"_s);
        for (const QString &d : c.dispo)
            scheda(d, {{u"KQ01_MT_CARICO"_s, Amount(100)}});
        for (const auto &[d, prog, numero, metri] : c.pezze)
            pezza(d, prog, numero, {{u"KQ02_MT_LORDI"_s, Amount(metri)}});
        QStringList visti;
        impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
            const QueryComposta qc = componiQuery(r.pSelect, r.pWhere, r.pParametri, {}, r.pOrder);
            Query q(conn());
            EXPECT_TRUE(q.exec(qc.sql, qc.params)) << q.lastError().toStdString();
            // NullInTesto makes both spellings compare equal to 2400005, which keeps the other
            // orders out, while testoComeSalvato writes the code with its blank so the rows can be
            // told apart.
            while (q.next())
                if (NullInTesto(q.value(u"Codice"_s)) == u"2400005"_s)
                    visti << testoComeSalvato(q.value(u"Codice"_s)) + u'/' + NullInTesto(q.value(u"VISITATI"_s)) + u'/'
                                 + NullInTesto(q.value(u"PrPezza"_s));
            return c.scelto;
        });
        FrmQuaLottiz f(nullptr, QDate(2024, 3, 20));
        f.optTipo(0)->setChecked(true);
        premi(f, u"cmdRicerca"_s);
        impostaMostraRicerca({});
        EXPECT_EQ(visti, c.visti);
        // The box keeps the trailing blank. Trimmed, the code would point to the other order in
        // the second case.
        EXPECT_EQ(f.txtDispoNum()->text(), c.scelto);
        // The column is found by its heading, so the test does not rely on its position; -1 makes
        // the assertion below stop the test before a cell is read.
        const int colonna = [&] {
            for (int i = 0; i < f.griglia()->columnCount(); ++i)
                if (f.griglia()->horizontalHeaderItem(i)->text() == u"PezzaNum"_s)
                    return i;
            return -1;
        }();
        ASSERT_GE(colonna, 0);
        QStringList lista;
        for (int r = 0; r < f.griglia()->rowCount(); ++r)
            lista << f.griglia()->item(r, colonna)->text();
        // What matters here is which pieces are listed, so both sides are compared in sorted
        // order.
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(lista, c.lista);
    }
}

// Without accounting master data ([Varie] NoAna = "S") the customer comes
// from the parameters' table; a TarnoZT.ini that cannot be read is said and
// opens no search, rather than the accounting package's that such a mill
// keeps empty.
TEST_P(Tools1FormsTest, StockReportCustomerFromTheParametersWithoutMasterData)
{
    const struct {
        const char *caso;
        bool leggibile;
        QString ricerca, casella, messaggio;
    } casi[] = {
        {"readable", true, u"Trova Cliente"_s, u""_s, QString()}, // a cancelled search clears the box
        {"cannot be read", false, QString(), u"7"_s,
         u"Impossibile leggere TarnoZT.ini ([Varie] NoAna): ricerca del cliente non eseguita."_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        const QString ini = pathTarnoIni();
        QFile::remove(ini);
        if (c.leggibile) {
            ASSERT_TRUE(ScriviIni(ini, u"Varie"_s, u"NoAna"_s, u"S"_s));
        } else {
            // A folder at the path of TarnoZT.ini stands for a file that is there but cannot be
            // read.
            ASSERT_TRUE(QDir().mkpath(ini));
        }
        FrmLogi f;
        f.txtCampo(0)->setText(u"7"_s);
        // Stays empty if no search opens, which is what the unreadable case expects.
        QString caption;
        impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
            caption = r.pCaption;
            return QString();
        });
        premi(f, u"CmdRicCli_0"_s);
        impostaMostraRicerca({});
        if (!c.leggibile) {
            // Removed before the assertions and the next round, so the folder does not linger in
            // the file's place.
            ASSERT_TRUE(QDir().rmdir(ini));
        }
        EXPECT_EQ(caption, c.ricerca);
        // The cancelled search empties the box, whereas the refused one leaves the 7 that was
        // typed.
        EXPECT_EQ(f.txtCampo(0)->text(), c.casella);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
    }
}

TEST_P(Tools1FormsTest, ClosingStoresTheDyeLotTypedOrStaysOpenOnARefusal)
{
    FrmManutenzionePezze f(u"24000001"_s);
    f.cmdAnteprima_Click();
    f.optAzione(2)->click();
    f.griglia()->setCurrentCell(2, 0);
    // Eleven characters, while the dye lot holds at most eight.
    f.txtDatiModifDB()->setText(u"TROPPOLUNGO"_s);
    // The form has to be visible first, since isVisible() is how the test tells a refused close
    // from an accepted one.
    f.show();
    // Closing counts as leaving the row: the typed lot is stored first, and a refusal there keeps
    // the form open with the text still in the box.
    f.reject();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtDatiModifDB()->text(), u"TROPPOLUNGO"_s);
    EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    f.txtDatiModifDB()->setText(u"Z3"_s);
    f.reject();
    EXPECT_FALSE(f.isVisible());
    // Row 2 is piece 103, the row that was current when the form closed.
    EXPECT_EQ(testoPezza(103, u"KQ02_BAGNO"_s), u"Z3"_s);
}

// A dye lot typed and refused as its row is left (too long, or the piece
// saved by another workstation since the listing) keeps the row highlighted
// and the typing in the box, to be mended or stored again.
TEST_P(Tools1FormsTest, LeavingARowWithARefusedDyeLotKeepsTheRowAndTheTyping)
{
    // The two refusals differ in what helps: a text too long has to be shortened, while after
    // another workstation's write the same text can be stored on a second try.
    const struct {
        QString digitato;
        bool altraPostazione;
        QString messaggio;
    } casi[] = {
        {u"TROPPOLUNGO"_s, false, u"Il campo \"Bagno\" può contenere al massimo 8 caratteri."_s},
        {u"N7"_s, true,
         messaggioPezzaCambiata(u"24000001"_s, Amount(2), NonEseguito::ModificheRiportate)
             + u"\n\nL'altra postazione ha cambiato:\nbagno: qui \"A2\", registrato \"ALTRO\""_s},
    };
    for (const auto &c : casi) {
        // Both cases expect to start from A2, which the conflict message also quotes as the value
        // shown in the grid.
        sql(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'A2' WHERE KQ02_NUM_PEZZA = 102"_s);
        FrmManutenzionePezze f(u"24000001"_s);
        f.txtNumPezza(0)->setText(u"1"_s);
        f.cmdAnteprima_Click();
        f.optAzione(2)->click();
        f.griglia()->setCurrentCell(1, 0);
        f.txtDatiModifDB()->setText(c.digitato);
        // The other workstation writes after the listing and the typing but before the row is
        // left, which is when the lot is stored.
        if (c.altraPostazione)
            sql(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'ALTRO' WHERE KQ02_NUM_PEZZA = 102"_s);
        f.griglia()->setCurrentCell(0, 0);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio) << c.digitato.toStdString();
        // The move to row 0 is undone, because the box would otherwise show the lot of piece 101
        // and the typing would be lost.
        EXPECT_EQ(f.griglia()->currentRow(), 1) << c.digitato.toStdString();
        EXPECT_EQ(f.txtDatiModifDB()->text(), c.digitato) << c.digitato.toStdString();
        // Neither refusal writes: the column holds the other workstation's value or the one from
        // the start.
        EXPECT_EQ(testoPezza(102, u"KQ02_BAGNO"_s), c.altraPostazione ? u"ALTRO"_s : u"A2"_s);
        EXPECT_EQ(testoPezza(101, u"KQ02_BAGNO"_s), u"B1"_s);
        if (c.altraPostazione) {
            // The grid shows the piece as stored now; leaving the row again stores the typing.
            EXPECT_EQ(f.griglia()->item(1, 4)->text(), u"ALTRO"_s);
            // The refusal brought the grid up to date, so this attempt compares with ALTRO and
            // goes through, and the cursor reaches row 0.
            f.griglia()->setCurrentCell(0, 0);
            EXPECT_EQ(testoPezza(102, u"KQ02_BAGNO"_s), u"N7"_s);
            EXPECT_EQ(f.txtDatiModifDB()->text(), u"B1"_s);
        }
    }
}

// Tests written with TEST_P run only for a suite that is instantiated, so a new fixture needs a
// line like this one.
TZ_INSTANTIATE_DB_TEST(Tools1FormsTest);

} // namespace
} // namespace tz
