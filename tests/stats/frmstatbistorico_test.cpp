// The matrix by month on its form: what the user sees at load, the run of
// "Calcola" into the grid and the hidden boxes, the period frames, the
// column-list loader, and the two exports of the whole 33-column grid.
#include "core/apridocumento.h"
#include "stats/frmstatbistorico.h"
#include "stats/esportamatricebi.h"
#include "stats/frmstatbi.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmsemaforo.h"
#include "core/ricerca.h"
#include "core/globals.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "support/cellavista.h"
#include "support/modelloxlsx.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// Rows 1 to 44 of column 0 as the form's load writes them.
const char *const kStoricoTitoli[44] = {
    "VA EU CQ tessuto", "VA % CQ tessuto", "", "VENDITE EU extra CQ tessuto", "VA EU totale azienda",
    "VA % AZIENDA", "VENDITE EU CQ tessuto", "VENDITE EU % sul CQ tessuto totale azieda", "", "MT.CONTROLLATI",
    "MT.% sul totale azienda", "%  SPALMATURA  ARRIVO MT.", "PM AL MT FATTURATO", "PM AL MT COSTO", "EU/MIN",
    "minuti netti", "minuti globali", "minuti pagati", "MT/MIN NETTI", "MT/MIN COMPLESSIVI", "MT/MIN PAGATI",
    "% VISITA", "% CHIUSURA", "% FERMO", "", "GG totali lavorati", "MT/gg lav.", "GG totali previsti",
    "MT/gg prev.", "% GG tot. lavorati su previsti", "% gg lavorati", "N.PEZZE", "MT. X PEZZA", "N.DIFETTI",
    "% DIFETTI SU 100 MT", "N.DISPO RISCONTRATE", "MT. X DISPO", "", "PERSONALE costo minuto zerirad",
    "PERSONALE costo totale", "AMMORT+CONSUMI+FINANZIARI costo totale", "ENERGIA +TRASPORTO  costo totale",
    "TUBO+SCOCH+IMBALLI+ETICHETTE+ADESIVI totale", "",
};

// An unreadable or missing file gives an empty array, the same as an empty file, so a comparison
// with non-empty expected bytes also proves that the file was written.
QByteArray storicoLeggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every month 480 minutes, 240 in personnel cost, 250 in total; the
// calculator writes the column number into row 1 and a padded figure into
// row 2 of the month columns.
void storicoSeams(FrmStatBIStorico &f, int anno, int *costi = nullptr, std::vector<CampiMatriceBI> *visti = nullptr)
{
    // The builder belongs to the form, so the year and both callbacks set here serve each later
    // run of that form. A test that wants another callback sets it after this call, as the last
    // one set is the one used.
    GrigliaMensile &g = f.costruttore();
    g.anno = anno;
    // The callbacks keep the raw pointers, not copies, so the counter and the vector must outlive
    // the last run of the form. A null pointer turns the counting off.
    g.impostaCosto([costi](const ProfiloCosto &, QDate, QDate, QString *) -> std::optional<TotaliCosto> {
        if (costi)
            ++*costi;
        return TotaliCosto{u"480"_s, u"240,00"_s, u"250,00"_s};
    });
    // The fields are recorded before anything is written, so the vector shows what the builder had
    // in them for each column.
    g.impostaColonna([visti](MatriceBI &m, int colonna, QString *) {
        if (visti)
            visti->push_back(m.campi);
        m.griglia.scrivi(1, colonna, QString::number(colonna));
        // Columns 1 and 2 are the two year totals and stay blank in row 2. From column 3 on, the
        // figure has a blank on both sides, a thousands point and a decimal comma, which lets the
        // exports show whether they trim and convert it.
        if (colonna >= 3)
            m.griglia.scrivi(2, colonna, u" 1.234,5 "_s);
        // Two values that only this callback supplies: finding them later in the form's boxes
        // proves that the run copies the builder's working fields there.
        m.passaggio.vendextra = u"7,00"_s;
        m.passaggio.lcosto[0] = u"0,5"_s;
        return true;
    });
}

// For the tests that need neither a database nor a file: the figures come from the callbacks of
// storicoSeams.
class FrmStatBIStoricoTest : public ::testing::Test {
protected:
    // The hook outlives the test, and the one set below holds a reference to a local vector.
    // Clearing it here works even when an ASSERT has left the test body early.
    void TearDown() override { impostaMostraSemaforo({}); }
};

// The state right after construction, without a click and without showing the form. It is also the
// base line for the failed run below, which must leave the two columns and the start date of
// 01/01/2000.
TEST_F(FrmStatBIStoricoTest, AfterTheLoad)
{
    FrmStatBIStorico f;
    EXPECT_EQ(f.windowTitle(), u"Statistiche B.I."_s);
    EXPECT_EQ(f.GrigliaBI->columnCount(), 2);
    EXPECT_EQ(f.GrigliaBI->rowCount(), f.griglia().righe());
    EXPECT_TRUE(f.OpTipoStat[0]->isChecked());
    EXPECT_EQ(f.txtCampo[0]->text(), u"01/01/2000"_s);
    EXPECT_TRUE(f.txtCampo[1]->text().isEmpty());
    // The layout's 220 px, widened to the longest indicator title.
    EXPECT_GE(f.GrigliaBI->columnWidth(0), 220);
    // Starts at 1 because row 0 is the heading row. The text must be strictly narrower than the
    // column, so a title that fits to the pixel does not pass.
    for (int r = 1; r < f.griglia().righe(); ++r)
        EXPECT_LT(f.GrigliaBI->fontMetrics().horizontalAdvance(f.griglia().testo(r, 0)), f.GrigliaBI->columnWidth(0))
            << r;
    EXPECT_TRUE(f.griglia().testo(0, 0).isEmpty());
    EXPECT_TRUE(f.griglia().testo(0, 1).isEmpty()); // headed when computed
    // What the user sees, and the working fields nobody sees.
    for (QWidget *w : std::initializer_list<QWidget *>{f.GrigliaBI, f.txtCampo[2], f.txtCampo[3], f.CmdRicCLI,
                                                       f.cmdCalcolaGrigliaBI, f.cmdXlsNew, f.cmdEsci})
        EXPECT_TRUE(w->isVisibleTo(&f)) << qPrintable(w->objectName());
    // isVisibleTo tells whether a widget would show if the form did, so the form need not be
    // opened. A control inside a hidden frame counts as hidden too.
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.frmPeriodo, f.txtCampo[0], f.txtCampo[1], f.cmdConfermaPeriodo, f.Frame1, f.OpTipoStat[2],
             f.tottempo, f.totcosti, f.totcostitot, f.vendextra, f.txtCampo[4], f.txtCampo[5], f.txtCampo[6],
             f.txtCampo[7], f.cmdXLS, f.lcosto[0], f.frmbarra, f.lstnomi})
        EXPECT_FALSE(w->isVisibleTo(&f)) << qPrintable(w->objectName());
    EXPECT_TRUE(f.FrmOperativo->isEnabled());
    EXPECT_FALSE(f.frmCoefficenti->isEnabled());
    EXPECT_EQ(f.cmdXlsNew->text(), u"xls"_s);
    EXPECT_EQ(f.cmdCalcolaGrigliaBI->text(), u"Calcola"_s);

    // Choosing a kind of statistic changes nothing else on the form.
    for (int i : {2, 4, 1, 3, 0}) {
        // The order starts away from 0, the choice already made at load, and ends on it, so each
        // click really changes the selection.
        f.OpTipoStat[i]->click();
        EXPECT_TRUE(f.OpTipoStat[i]->isChecked()) << i;
        EXPECT_EQ(f.GrigliaBI->columnCount(), 2) << i;
        // 45 rows are the heading row and the 44 indicator rows.
        EXPECT_EQ(f.GrigliaBI->rowCount(), 45) << i;
        EXPECT_EQ(f.txtCampo[0]->text(), u"01/01/2000"_s) << i;
        EXPECT_TRUE(f.txtCampo[1]->text().isEmpty()) << i;
        EXPECT_TRUE(f.tottempo->text().isEmpty()) << i;
        EXPECT_FALSE(f.Frame1->isVisibleTo(&f)) << i;
    }
}

TEST_F(FrmStatBIStoricoTest, RowTitlesOfTheLoad)
{
    FrmStatBIStorico f;
    // Stops here on a wrong count, since item() gives null for a row outside the grid and the
    // lines below use its result at once.
    ASSERT_EQ(f.GrigliaBI->rowCount(), 45);
    EXPECT_TRUE(f.GrigliaBI->item(0, 0)->text().isEmpty());
    // Title r is at index r - 1 because the heading row has no entry in the table. The blank rows
    // (3, 9, 25, 38 and 44) need an item as well, one with empty text.
    for (int r = 1; r <= 44; ++r)
        EXPECT_EQ(f.GrigliaBI->item(r, 0)->text(), QString::fromUtf8(kStoricoTitoli[r - 1])) << r;
}

// Only boxes 0 and 1 are dates. Boxes 2 and 3 pass with anything in them, even "abc" or nothing,
// while an empty start date is refused.
TEST_F(FrmStatBIStoricoTest, DateCheckOfThePeriodBoxes)
{
    FrmStatBIStorico f;
    const struct {
        int indice;
        const char *testo;
        bool valida;
    } casi[] = {{0, "31/02/2025", false}, {1, "abc", false}, {0, "", false}, {1, "29/02/2028", true},
                {0, "28/02/2027", true},  {2, "abc", true},  {3, "", true},
                // The 29th of February of a year that is no leap year; a day written without its zeros.
                {1, "29/02/2027", false}, {0, "1/2/2025", true}};
    for (const auto &c : casi) {
        // A new prompt for each case, so that its messages are those of this case alone: none for
        // a valid text, exactly one for a refused one.
        ScriptedPromptService prompt;
        f.txtCampo[c.indice]->setText(QString::fromLatin1(c.testo));
        EXPECT_EQ(f.validaData(c.indice), c.valida) << c.testo;
        EXPECT_EQ(prompt.messages(), c.valida ? QStringList() : QStringList{u"La data inserita non è corretta"_s})
            << c.testo;
        // The check never rewrites the box: "1/2/2025" is accepted and stays without its zeros,
        // and a refused text stays for the user to correct.
        EXPECT_EQ(f.txtCampo[c.indice]->text(), QString::fromLatin1(c.testo));
    }
}

// Calls the slot directly and follows one run through all it touches: the fields given to the
// builder, the grid, its held rows and columns on screen, and the hidden boxes.
TEST_F(FrmStatBIStoricoTest, CalcolaFillsTheGridAndTheBoxes)
{
    FrmStatBIStorico f;
    int costi = 0;
    std::vector<CampiMatriceBI> visti;
    storicoSeams(f, 2028, &costi, &visti);
    f.txtCampo[2]->setText(u"1001"_s);
    f.txtCampo[3]->setText(u"ART1"_s);
    // A price that the run must not use: each column is computed with "-1", and the box itself
    // holds "-1" afterwards.
    f.txtCampo[5]->setText(u"3.5"_s);
    ScriptedPromptService prompt;
    f.cmdCalcolaGrigliaBI_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Twelve months in each of two years: 24 costs. The four-month and year totals ask for none of
    // their own.
    EXPECT_EQ(costi, 24);
    // One call for each column after the titles: 2 year totals, 12 months and 3 four-month totals,
    // these last two kinds in two years each, so 2 + 24 + 6 = 32.
    ASSERT_EQ(visti.size(), 32u);
    for (const auto &c : visti) {
        EXPECT_EQ(c.cliente, u"1001"_s);
        EXPECT_EQ(c.articolo, u"ART1"_s);
        EXPECT_EQ(c.prezzo, u"-1"_s);
    }
    ASSERT_EQ(f.GrigliaBI->columnCount(), 33);
    // The headings are compared to the blank: the one after "L" and the double one before "a.p."
    // reach the grid, and the text export, as they are.
    EXPECT_EQ(f.GrigliaBI->item(0, 17)->text(), u"L "_s);
    EXPECT_EQ(f.GrigliaBI->item(0, 12)->text(), u"TOT 1 QM  a.p."_s);
    EXPECT_TRUE(f.GrigliaBI->item(0, 2)->text().isEmpty());
    EXPECT_EQ(f.GrigliaBI->item(1, 2)->text(), u"2"_s);
    // These are total columns and share one fixed width; the check after them shows that a month
    // column does not have it.
    for (int c : {1, 11, 12, 21, 22, 31, 32})
        EXPECT_EQ(f.GrigliaBI->columnWidth(c), 146) << c;
    EXPECT_NE(f.GrigliaBI->columnWidth(3), 146);
    // Scrolled sideways to its last month, the grid keeps the titles and
    // the two years at its left edge.
    f.show();
    // Room for the titles, the two year columns and about 200 px more, so the other thirty columns
    // have to scroll. Events are processed before the scroll bar is read because its range is
    // known only after the layout.
    f.GrigliaBI->setFixedWidth(f.GrigliaBI->columnWidth(0) + 2 * 146 + 200);
    QApplication::processEvents();
    f.GrigliaBI->horizontalScrollBar()->setValue(f.GrigliaBI->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // Row positions are counted from the viewport, while the points below are in the grid's own
    // coordinates, hence the mapping. y is taken before the grid scrolls down and is used again
    // afterwards.
    const int y = f.GrigliaBI->viewport()->mapTo(f.GrigliaBI, QPoint(0, f.GrigliaBI->rowViewportPosition(1) + 2)).y();
    const int x0 = f.GrigliaBI->frameWidth() + 2;
    // Points are a few pixels inside a cell. The next one lies past the titles and one year column
    // of 146 px, so it must hit column 2, although the grid is scrolled to its last month.
    EXPECT_EQ(test::cellaVista(f.GrigliaBI, QPoint(x0, y)), (std::pair{1, 0}));
    EXPECT_EQ(test::cellaVista(f.GrigliaBI, QPoint(x0 + f.GrigliaBI->columnWidth(0) + 146 + 2, y)), (std::pair{1, 2}));
    EXPECT_EQ(test::cellaVista(f.GrigliaBI, QPoint(f.GrigliaBI->width() - 20, y)).second, 32);
    // Scrolled down to the last indicators, the heading row stays on top,
    // over the held columns too.
    ASSERT_GT(f.GrigliaBI->verticalScrollBar()->maximum(), 0);
    f.GrigliaBI->verticalScrollBar()->setValue(f.GrigliaBI->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Just under the frame, where the heading row has to be whatever the vertical scroll is.
    const int yTesta = f.GrigliaBI->frameWidth() + 3;
    EXPECT_EQ(test::intestazioneVista(f.GrigliaBI, QPoint(f.GrigliaBI->width() - 20, yTesta)), u"TOT 3 QM a.p."_s);
    EXPECT_EQ(test::intestazioneVista(f.GrigliaBI, QPoint(x0 + f.GrigliaBI->columnWidth(0) + 2, yTesta)), u"TOT"_s);
    EXPECT_EQ(test::cellaVista(f.GrigliaBI, QPoint(x0, y)).second, 0);
    // The same point on screen that showed row 1 now shows a later one, still in the title column:
    // the titles move up and down with the rows but not sideways.
    EXPECT_GT(test::cellaVista(f.GrigliaBI, QPoint(x0, y)).first, 1);
    // The hidden fields: the whole year before, its sums, every price.
    EXPECT_EQ(f.txtCampo[0]->text(), u"01/01/2027"_s);
    EXPECT_EQ(f.txtCampo[1]->text(), u"31/12/2027"_s);
    EXPECT_EQ(f.txtCampo[5]->text(), u"-1"_s);
    // Twelve months of one year only, although 24 costs were read: 12 x 480 = 5.760, 12 x 240 =
    // 2.880 and 12 x 250 = 3.000.
    EXPECT_EQ(f.tottempo->text(), u"5.760,00"_s);
    EXPECT_EQ(f.totcosti->text(), u"2.880,00"_s);
    EXPECT_EQ(f.totcostitot->text(), u"3.000,00"_s);
    EXPECT_EQ(f.vendextra->text(), u"7,00"_s);
    EXPECT_EQ(f.lcosto[0]->text(), u"0,5"_s);
    EXPECT_EQ(f.txtCampo[2]->text(), u"1001"_s);
}

TEST_F(FrmStatBIStoricoTest, EveryFigureOfEveryColumnReadWhole)
{
    // A month, the year before's total and a four-month total with figures
    // wider than their layout width: each column widens to show them whole.
    FrmStatBIStorico f;
    storicoSeams(f, 2028);
    GrigliaMensile &g = f.costruttore();
    // Takes the place of the column callback set by storicoSeams, so the order of the two calls
    // matters. The cost callback and the year stay.
    g.impostaColonna([](MatriceBI &m, int colonna, QString *) {
        m.griglia.scrivi(7, colonna, u"-123.456.789.012,34"_s);
        return true;
    });
    ScriptedPromptService prompt;
    f.cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f.GrigliaBI->columnCount(), 33);
    const int figura = f.GrigliaBI->fontMetrics().horizontalAdvance(u"-123.456.789.012,34"_s);
    // Covers each column from the year totals to the last four-month total. Column 0 is left out,
    // as its width follows the titles.
    for (int c = 1; c < 33; ++c)
        EXPECT_LT(figura, f.GrigliaBI->columnWidth(c)) << c;
    // Widening only adds: a month column does not fall below the header's default width.
    EXPECT_GE(f.GrigliaBI->columnWidth(3), f.GrigliaBI->horizontalHeader()->defaultSectionSize());
}

// The run is all or nothing for the user: when a cost cannot be read, neither the grid nor the
// hidden boxes show a part of it.
TEST_F(FrmStatBIStoricoTest, AFailedRunSaysSoOnceAndLeavesTheGrid)
{
    FrmStatBIStorico f;
    storicoSeams(f, 2028);
    // Fails at the first cost asked. The reason goes out through the string pointer, and the empty
    // optional marks the failure.
    f.costruttore().impostaCosto([](const ProfiloCosto &, QDate, QDate, QString *e) -> std::optional<TotaliCosto> {
        *e = u"lettura non riuscita (operatori)"_s;
        return std::nullopt;
    });
    // A mark that a successful run would overwrite with 5.760,00; finding it again proves that the
    // sums were not copied.
    f.tottempo->setText(u"9"_s);
    ScriptedPromptService prompt;
    f.cmdCalcolaGrigliaBI_Click();
    // One message for the whole run, not one for each of the 24 costs, and it carries the reason
    // given by the callback.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(u"operatori"_s));
    EXPECT_EQ(f.GrigliaBI->columnCount(), 2);
    EXPECT_EQ(f.tottempo->text(), u"9"_s);
    // The period boxes are not moved to the year before either: they still hold the date of the
    // load.
    EXPECT_EQ(f.txtCampo[0]->text(), u"01/01/2000"_s);
}

TEST_F(FrmStatBIStoricoTest, OlderBuilderShowsItsNoticeFirst)
{
    FrmStatBIStorico f;
    storicoSeams(f, 2028);
    ScriptedPromptService prompt;
    // After its notice the older routine goes on by itself and ends with the same 33 columns as
    // the button.
    f.CalcolaGrigliaBIOLD();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.lastMessage(), avvisoGrigliaBIOLD());
    EXPECT_EQ(f.GrigliaBI->columnCount(), 33);
}

// The two frames take turns: confirming the period closes its frame and opens the working one,
// reopening does the opposite. The second half covers the double click on a row.
TEST_F(FrmStatBIStoricoTest, PeriodFramesAndTheRoutinesNoControlReaches)
{
    FrmStatBIStorico f;
    int costi = 0;
    storicoSeams(f, 2028, &costi);
    // Marks the box, so the check after the confirmation can tell that the sums were left alone.
    f.tottempo->setText(u"12"_s);
    f.txtCampo[0]->setText(u"01/03/2025"_s);
    f.txtCampo[1]->setText(u"31/03/2025"_s);
    f.cmdConfermaPeriodo_Click();
    EXPECT_FALSE(f.frmPeriodo->isEnabled());
    EXPECT_TRUE(f.FrmOperativo->isEnabled());
    EXPECT_EQ(costi, 0); // nothing of the typed period is priced
    EXPECT_EQ(f.tottempo->text(), u"12"_s);
    f.riapriPeriodo();
    EXPECT_TRUE(f.frmPeriodo->isEnabled());
    EXPECT_FALSE(f.FrmOperativo->isEnabled());
    f.riapriPeriodo(); // already open: nothing changes
    EXPECT_TRUE(f.frmPeriodo->isEnabled());
    EXPECT_FALSE(f.FrmOperativo->isEnabled());

    // A double click edits the thresholds of that row number, empty title too.
    std::vector<std::pair<int, QString>> aperti;
    // The hook stands in for the threshold window and notes the row and title it would be opened
    // with.
    impostaMostraSemaforo([&](int r, const QString &t) { aperti.emplace_back(r, t); });
    f.GrigliaBI_DblClick(12);
    f.GrigliaBI_DblClick(3);
    ASSERT_EQ(aperti.size(), 2u);
    EXPECT_EQ(aperti[0].first, 12);
    // The title passed is the text of column 0 in the row that was clicked.
    EXPECT_EQ(aperti[0].second, f.GrigliaBI->item(12, 0)->text());
    EXPECT_EQ(aperti[1].first, 3);
    EXPECT_TRUE(aperti[1].second.isEmpty());
    EXPECT_EQ(f.GrigliaBI->currentColumn(), 0);
    // Scrolled to the last months, the grid stays there: the titles are held at its edge.
    f.riapriPeriodo();
    // Confirming closes the period again, so the run starts with the working frame enabled.
    f.cmdConfermaPeriodo_Click();
    f.cmdCalcolaGrigliaBI_Click();
    f.show();
    f.GrigliaBI->setFixedWidth(f.GrigliaBI->columnWidth(0) + 2 * 146 + 200);
    QApplication::processEvents();
    QScrollBar *lato = f.GrigliaBI->horizontalScrollBar();
    lato->setValue(lato->maximum());
    // Without a scroll range the value and the maximum would both be 0, and the check after the
    // double click would pass without proving anything.
    ASSERT_GT(lato->value(), 0);
    // The double click makes column 0 current. A table normally scrolls to its current cell, which
    // would take the user from the last months back to the first.
    f.GrigliaBI_DblClick(20);
    QApplication::processEvents();
    EXPECT_EQ(lato->value(), lato->maximum());
    EXPECT_EQ(aperti.back().first, 20);
    EXPECT_EQ(f.GrigliaBI->currentColumn(), 0);
}

// The form has to be known to the registry under its name, and the period matrix needs an enabled
// button for it. The button is not clicked here.
TEST(FrmStatBIStoricoRegistro, OpenedFromThePeriodMatrix)
{
    registerStatsArea();
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmStatBIStorico"_s));
    // create hands over a new widget, which the unique_ptr deletes at the end of the test.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmStatBIStorico"_s));
    EXPECT_TRUE(qobject_cast<FrmStatBIStorico *>(w.get()));
    FrmStatBI bi;
    auto *storico = bi.findChild<QPushButton *>(u"cmdStorico"_s);
    ASSERT_TRUE(storico);
    EXPECT_TRUE(storico->isEnabled());
}

// ---- Exports ------------------------------------------------------------------

class FrmStatBIStoricoEsporta : public ::testing::Test {
protected:
    // Gives each test a program folder of its own with a freshly written template, so an export
    // never touches a real one. An ASSERT that fails here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(u"prog"_s));
        setProgramFolder(m_dir.filePath(u"prog"_s));
        m_modello = m_dir.filePath(u"prog/MatriceBI.xlsx"_s);
        ASSERT_TRUE(test::scriviModelloXlsx(m_modello));
    }
    // Folder and hook are shared by the whole process. They are put back before the fixture's
    // members are destroyed, as m_dir then deletes the folder they would still point to.
    void TearDown() override
    {
        setProgramFolder(QString());
        impostaApriDocumento({});
    }
    QTemporaryDir m_dir;
    // The template's path, used by the workbook test as a forbidden target too.
    QString m_modello;
};

TEST_F(FrmStatBIStoricoEsporta, TextFileOfTheWholeGrid)
{
    FrmStatBIStorico f;
    storicoSeams(f, 2028);
    ScriptedPromptService prompt;
    const QString path = m_dir.filePath(u"statistiche.csv"_s);
    // A cancelled dialog leaves the cursor where it was; a written file
    // leaves it on the grid's last cell.
    f.GrigliaBI->setCurrentCell(5, 1);
    // An empty path is what the dialog gives when it is cancelled.
    prompt.chooseFile(QString());
    f.cmdXLS_Click();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{5, 1}));
    // Before any calculation: the empty heading row and the titles.
    prompt.chooseFile(path);
    f.cmdXLS_Click();
    // Each cell is followed by a separator, the last one too: two empty headings make ";;", and a
    // title with one empty column makes the title and ";;".
    QByteArray vuoto = ";;\r\n";
    for (int r = 1; r <= 44; ++r)
        vuoto += QByteArray(kStoricoTitoli[r - 1]) + ";;\r\n";
    EXPECT_EQ(storicoLeggi(path), vuoto);
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{44, 1}));
    f.cmdCalcolaGrigliaBI_Click();
    // The same path again: the comparison of the whole content below shows that the new file
    // replaces the old one and is not added to it.
    prompt.chooseFile(path);
    f.cmdXLS_Click();
    EXPECT_EQ(prompt.lastMessage(), u"File creato"_s);
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{44, 32}));
    // The first separator closes the empty title cell, and the two after TOT include the empty
    // heading of column 2: 33 cells in all.
    QByteArray atteso = ";TOT;;G;G a.p.;F;F a.p.;M;M a.p.;A;A a.p.;TOT 1 QM;TOT 1 QM  a.p.;M;M a.p.;G;G a.p.;"
                        "L ;L a.p.;A;A a.p.;TOT 2 QM;TOT 2 QM a.p.;S;S a.p.;O;O a.p.;N;N a.p.;D;D a.p.;"
                        "TOT 3 QM;TOT 3 QM a.p.;\r\n";
    atteso += QByteArray(kStoricoTitoli[0]) + ";";
    for (int c = 1; c < 33; ++c)
        atteso += QByteArray::number(c) + ";";
    atteso += "\r\n";
    // Title, then columns 1 and 2 without a figure: three separators before the first month.
    atteso += QByteArray(kStoricoTitoli[1]) + ";;;";
    // The text export writes the cell as it is, blanks and thousands point included. The workbook
    // export turns the same text into a number.
    for (int c = 3; c < 33; ++c)
        atteso += " 1.234,5 ;";
    atteso += "\r\n";
    // One separator for the title and 32 for the empty columns.
    for (int r = 3; r <= 44; ++r)
        atteso += QByteArray(kStoricoTitoli[r - 1]) + QByteArray(33, ';') + "\r\n";
    EXPECT_EQ(storicoLeggi(path), atteso);
}

TEST_F(FrmStatBIStoricoEsporta, WorkbookOfTheWholeGrid)
{
    FrmStatBIStorico f;
    storicoSeams(f, 2028);
    ScriptedPromptService prompt;
    {
        // Before any calculation: the titles and the empty second column, shaded all the same.
        prompt.chooseFile(m_dir.filePath(u"Prima.xlsx"_s));
        // Scripts the reply to the question the export asks; each export that writes a workbook
        // here gets its own.
        prompt.answer(Answer::No);
        f.cmdXlsNew_Click();
        const auto prima = workbook::Workbook::open(m_dir.filePath(u"Prima.xlsx"_s));
        ASSERT_TRUE(prima);
        workbook::Sheet *s = prima->sheet(0);
        ASSERT_TRUE(s);
        // Sheet cells count from 1: grid row r and column c are at r + 1 and c + 1. An empty text
        // leaves the cell without a value, yet the cell is shaded.
        EXPECT_FALSE(s->value(1, 1).isValid());
        EXPECT_EQ(s->fill(1, 1), QColor(128, 128, 128));
        EXPECT_EQ(s->fill(1, 2), QColor(128, 128, 128));
        EXPECT_EQ(s->value(45, 1), QVariant());
        EXPECT_EQ(s->value(2, 1), QVariant(u"VA EU CQ tessuto"_s));
        EXPECT_FALSE(s->value(2, 2).isValid());
        EXPECT_EQ(s->fill(2, 2), QColor(180, 180, 180));
        // The grid has only two columns before the run, so nothing of the third is shaded.
        EXPECT_FALSE(s->fill(2, 3).isValid());
    }
    f.cmdCalcolaGrigliaBI_Click();
    prompt.chooseFile(m_dir.filePath(u"Export.xls"_s));
    prompt.answer(Answer::No);
    f.cmdXlsNew_Click();
    // "Export.xls" was chosen, but the file is found as "Export.xlsx": the extension follows the
    // format written.
    const auto libro = workbook::Workbook::open(m_dir.filePath(u"Export.xlsx"_s));
    ASSERT_TRUE(libro);
    workbook::Sheet *s = libro->sheet(0);
    ASSERT_TRUE(s);
    const QColor grigio(128, 128, 128), chiaro(180, 180, 180);
    EXPECT_EQ(s->value(1, 18), QVariant(u"L"_s)); // trimmed
    EXPECT_EQ(s->value(1, 33), QVariant(u"TOT 3 QM a.p."_s));
    EXPECT_FALSE(s->value(1, 3).isValid());
    EXPECT_EQ(s->fill(1, 3), grigio);
    EXPECT_EQ(s->fill(45, 1), grigio);
    EXPECT_EQ(s->value(2, 1), QVariant(u"VA EU CQ tessuto"_s));
    // Figures are written as numbers and not as text, so the sheet can compute with them.
    EXPECT_DOUBLE_EQ(s->value(2, 2).toDouble(), 1.0);
    EXPECT_EQ(s->fill(2, 2), chiaro);
    EXPECT_EQ(s->fill(45, 2), chiaro);
    // From " 1.234,5 " in the grid: blanks trimmed, the point taken as thousands and the comma as
    // decimals.
    EXPECT_DOUBLE_EQ(s->value(3, 33).toDouble(), 1234.5);
    EXPECT_FALSE(s->fill(3, 33).isValid()); // no colour of its own
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{44, 32}));
    // On screen, the grid is not scrolled to that cell: it stays where the user left it.
    f.show();
    f.GrigliaBI->setCurrentCell(1, 1);
    QApplication::processEvents();
    f.GrigliaBI->verticalScrollBar()->setValue(2);
    f.GrigliaBI->horizontalScrollBar()->setValue(100);
    prompt.chooseFile(m_dir.filePath(u"Export.xlsx"_s));
    prompt.answer(Answer::No);
    f.cmdXlsNew_Click();
    QApplication::processEvents();
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{44, 32}));
    EXPECT_EQ(f.GrigliaBI->verticalScrollBar()->value(), 2);
    EXPECT_EQ(f.GrigliaBI->horizontalScrollBar()->value(), 100);
    // The template's own path is refused and stays as it was; the cursor too.
    f.GrigliaBI->setCurrentCell(3, 0);
    // The bytes before the attempt, to be compared with those after it.
    const QByteArray modello = storicoLeggi(m_modello);
    prompt.chooseFile(m_modello);
    f.cmdXlsNew_Click();
    EXPECT_TRUE(prompt.lastMessage().contains(u"non può essere sovrascritto"_s));
    EXPECT_EQ(storicoLeggi(m_modello), modello);
    EXPECT_EQ((std::pair{f.GrigliaBI->currentRow(), f.GrigliaBI->currentColumn()}), (std::pair{3, 0}));
}

// ---- The column-list loader on the engines -------------------------------------------

void storicoAree()
{
    registerCoreArea();
    registerQualityArea();
    registerMasterdataArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

class FrmStatBIStoricoDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&storicoAree);
        // Two customers with one article each. The metres are chosen so that the order of the
        // columns tells which pieces count: 1005 has 300 and 1001 has 100, while the piece
        // numbered 8100 adds 900 to 1001 only if it is not left out.
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES "
             "('25000001', '1001', 'ART1'), ('25000002', '1005', 'ART2')"_s);
        const std::tuple<const char *, int, int> pezze[] = {{"25000001", 1, 100}, {"25000002", 1, 300},
                                                            {"25000001", 8100, 900}};
        for (const auto &[dispo, prog, metri] : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06) VALUES (?, ?, ?, ?, 'A1')"_s,
                 {QString::fromLatin1(dispo), prog, metri, DbValue(QDate(2025, 5, 5))});
    }
    // Shows the engine's error and the statement when one fails. ASSERT leaves only this helper,
    // so the caller goes on with the test already marked as failed.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }
};

TEST_P(FrmStatBIStoricoDb, ColumnListLoader)
{
    FrmStatBIStorico f(nullptr, conn());
    f.txtCampo[0]->setText(u"01/05/2025"_s);
    f.txtCampo[1]->setText(u"31/05/2025"_s);
    f.CaricaIntestazioni();
    // The titles and one column for each customer, most metres first. 1005 comes before 1001, so
    // the 900 metres of piece 8100 are not counted: with them 1001 would have 1000.
    ASSERT_EQ(f.GrigliaBI->columnCount(), 3);
    EXPECT_EQ(f.GrigliaBI->item(0, 1)->text(), u"1005"_s);
    EXPECT_EQ(f.GrigliaBI->item(0, 2)->text(), u"1001"_s);
    ASSERT_EQ(f.lstnomi->count(), 2);
    EXPECT_EQ(f.lstnomi->item(0)->text(), u"1005"_s);
    EXPECT_EQ(f.lstnomi->item(1)->text(), u"1001"_s);
    // The list follows the order of the columns and starts on its first entry.
    EXPECT_EQ(f.lstnomi->currentRow(), 0);

    // A customer whose pieces carry no metres has the fewest: last, on every engine.
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES ('25000003', '1009', 'ART3')"_s);
    // The metres are left out of the insert. In SQL a sum of nulls alone is null, and PostgreSQL
    // puts nulls first in a descending order unless told otherwise, so this customer could come
    // out on top.
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06) "
         "VALUES ('25000003', 1, ?, 'A1')"_s,
         {DbValue(QDate(2025, 5, 6))});
    f.CaricaIntestazioni();
    ASSERT_EQ(f.lstnomi->count(), 3);
    EXPECT_EQ(f.GrigliaBI->item(0, 1)->text(), u"1005"_s);
    EXPECT_EQ(f.GrigliaBI->item(0, 3)->text(), u"1009"_s);
    EXPECT_EQ(f.lstnomi->item(2)->text(), u"1009"_s);
    // The sheet stays, but a customer without pieces is not listed. The next check relies on it,
    // as it counts on exactly two customers before its own.
    exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '25000003'"_s);

    // Customers of equal metres come in the order of their codes, on every engine.
    {
        QStringList attesi;
        for (int i = 0; i < 8; ++i) {
            const QString dispo = u"2500010%1"_s.arg(i);
            // Multiplying by 5 modulo 8 gives each code once and out of order: 2000, 2005, 2002,
            // 2007, 2004, 2001, 2006, 2003. A list in order of insertion would therefore fail.
            const QString cliente = QString::number(2000 + (i * 5) % 8);
            exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES (?, ?, 'ART9')"_s,
                 {dispo, cliente});
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06) VALUES (?, 1, 50, ?, 'A1')"_s,
                 {dispo, DbValue(QDate(2025, 5, 7))});
            attesi << QString::number(2000 + i);
        }
        // PostgreSQL hashes the groups of a large table, in no order of
        // their codes: the same plan here, on a few rows.
        const bool postgres = Database::dialect(conn()).isPostgres();
        // With sorting discouraged the planner groups by hashing, so only an explicit order on the
        // code gives the expected list. The setting lasts for the session and is reset right after
        // the load.
        if (postgres)
            exec(u"SET enable_sort = off"_s);
        f.CaricaIntestazioni();
        if (postgres)
            exec(u"RESET enable_sort"_s);
        QStringList pari;
        // Skips 1005 and 1001, whose 300 and 100 metres put them before the eight with 50 each.
        for (int i = 2; i < f.lstnomi->count(); ++i)
            pari << f.lstnomi->item(i)->text();
        EXPECT_EQ(pari, attesi);
        // The pattern matches the eight sheets added here and not the first two, which begin with
        // 2500000.
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '2500010%'"_s);
    }

    // The customer and article boxes filter the list; a customer code is its number.
    {
        // "01001" finds 1001, "art1" finds ART1, and blanks around a text do not count. The two
        // boxes work together: 1005 has no ART1, so that pair lists nothing.
        const struct {
            const char *cliente, *articolo;
            QStringList codici;
        } casi[] = {{"1005", "", {u"1005"_s}}, {"01001", "", {u"1001"_s}}, {"", "art1", {u"1001"_s}},
                    {"1005", "ART1", {}}, {" 1001 ", "ART1 ", {u"1001"_s}}};
        for (const auto &c : casi) {
            f.txtCampo[2]->setText(QString::fromLatin1(c.cliente));
            f.txtCampo[3]->setText(QString::fromLatin1(c.articolo));
            f.CaricaIntestazioni();
            QStringList codici;
            for (int i = 0; i < f.lstnomi->count(); ++i)
                codici << f.lstnomi->item(i)->text();
            EXPECT_EQ(codici, c.codici) << c.cliente << "|" << c.articolo;
        }
        // The steps below need all the pieces, so the filter must be off again.
        f.txtCampo[2]->clear();
        f.txtCampo[3]->clear();
    }

    // By operator; "Solo totali" lists only pieces without an operator.
    f.OpTipoStat[2]->setChecked(true);
    f.CaricaIntestazioni();
    // All the pieces counted so far have operator A1, so there is one column beside the titles.
    ASSERT_EQ(f.GrigliaBI->columnCount(), 2);
    EXPECT_EQ(f.GrigliaBI->item(0, 1)->text(), u"A1"_s);
    f.OpTipoStat[3]->setChecked(true);
    f.CaricaIntestazioni();
    EXPECT_EQ(f.GrigliaBI->columnCount(), 1);
    // A piece whose empty operator code an importer left as one blank is
    // one without an operator, and with an empty one they are one code.
    const struct {
        const char *passo;
        int prog; // the piece added (> 0) or taken away (< 0)
        const char *operatore;
    } vuoti[] = {{"empty code", 2, ""}, {"empty and one blank", 3, " "}, {"one blank alone", -2, ""}};
    // The steps build on each other: first a piece with an empty code, then one with a blank
    // beside it, then the blank alone after piece 2 is deleted. Each time there must be one column
    // with an empty heading and one selected entry.
    for (const auto &v : vuoti) {
        if (v.prog > 0)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06) VALUES ('25000001', ?, 10, ?, ?)"_s,
                 {v.prog, DbValue(QDate(2025, 5, 8)), QString::fromLatin1(v.operatore)});
        else
            exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"_s, {-v.prog});
        f.CaricaIntestazioni();
        ASSERT_EQ(f.GrigliaBI->columnCount(), 2) << v.passo;
        EXPECT_EQ(f.griglia().testo(0, 1), QString()) << v.passo;
        ASSERT_EQ(f.lstnomi->count(), 1) << v.passo;
        EXPECT_EQ(f.lstnomi->currentRow(), 0) << v.passo;
    }
    // Takes away the last piece without an operator, and the choice goes back to customers for the
    // final check.
    exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3"_s);
    f.OpTipoStat[0]->setChecked(true);

    // A period without pieces: the titles alone, nothing listed or selected.
    f.txtCampo[0]->setText(u"01/06/2025"_s);
    f.txtCampo[1]->setText(u"30/06/2025"_s);
    f.CaricaIntestazioni();
    EXPECT_EQ(f.GrigliaBI->columnCount(), 1);
    EXPECT_EQ(f.lstnomi->count(), 0);
    // Qt's value for no current row. It differs from the steps above, where one entry with an
    // empty text was listed and selected.
    EXPECT_EQ(f.lstnomi->currentRow(), -1);
    // The matrix is the titles alone too: the file of it holds the column
    // the form shows and no other.
    EXPECT_EQ(f.griglia().colonne(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"statistiche.csv"_s);
    QString errore;
    // Writes from the matrix itself and not through the form's button, so the file shows whether
    // columns of an earlier list were left behind in it.
    ASSERT_TRUE(scriviTestoMatriceBI(f.griglia(), file, &errore)) << qPrintable(errore);
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(letto.readAll().startsWith(";\r\nVA EU CQ tessuto;\r\n"));
}

TEST_P(FrmStatBIStoricoDb, CustomerSearchAndCalendar)
{
    FrmStatBIStorico f(nullptr, conn());
    f.txtCampo[2]->setText(u"77"_s);
    QString titolo;
    // Stands in for the search window: it notes the caption and returns an empty string, as a
    // cancelled search does.
    impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
        titolo = r.pCaption;
        return QString();
    });
    f.CmdRicCLI->click();
    EXPECT_EQ(titolo, u"Trova CLIENTE"_s);
    EXPECT_EQ(f.txtCampo[2]->text(), u"77"_s); // cancelled: the code stays
    // Now a customer is chosen, and the code returned replaces the one in the box.
    impostaMostraRicerca([](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return u"1006"_s; });
    f.CmdRicCLI->click();
    EXPECT_EQ(f.txtCampo[2]->text(), u"1006"_s);
    impostaMostraRicerca({});

    // The calendar receives the text of the box. It picks a day for the first box, which holds the
    // date of the load, and gives the second its own empty text back.
    impostaMostraCalendario([](const QString &giorno) {
        return giorno == u"01/01/2000"_s ? u"05/03/2025"_s : giorno;
    });
    f.CmdRicData[0]->click();
    f.CmdRicData[1]->click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"05/03/2025"_s);
    EXPECT_TRUE(f.txtCampo[1]->text().isEmpty()); // no day chosen: the box as it was
    // The hook is shared by the whole process, so it is cleared for the tests that follow.
    impostaMostraCalendario({});
}

// Makes the database tests above run on the engines; a TEST_P that is never instantiated has no
// cases to run.
TZ_INSTANTIATE_DB_TEST(FrmStatBIStoricoDb);

} // namespace
