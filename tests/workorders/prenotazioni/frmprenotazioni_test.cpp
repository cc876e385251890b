/*
 * Tests the reservations form: importing reservations from a workbook, turning them into work
 * orders, and keeping the list's selection and column widths. Reservations live in
 * KQ23_PRENOTAZIONI and work orders in KQ01_SCHEDE; a work order made from a reservation lowers
 * its reserved metres by those received, and the list leaves out a reservation with no metres
 * left. Making one through the button first asks for the metres, then opens the work-order form
 * modally, which blocks the test's own code. Those tests therefore start a timer beforehand that
 * plays the operator and closes that form from inside its event loop.
 */
#include "workorders/prenotazioni/frmprenotazioni.h"

#include "../workorderstest.h"
#include "core/dialoghicomuni.h"
#include "workorders/frmgesttarno.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <xlsxwriter.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The fixture is used as inherited; the separate name keeps these tests in a suite of their own.
class FrmPrenotazioniTest : public test::WorkordersDbTest {};

TEST_P(FrmPrenotazioniTest, ImportToldWithItsRefusedCellsAndListed)
{
    // A reservation of 0 metres stored before the form opens, to show that the list leaves it out
    // from the start.
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"9"_s}, {u"KQ23_ARTICOLO"_s, u"VECCHIO"_s},
                                    {u"KQ23_MTPREN"_s, Amount(0)}});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.xlsx"_s);
    // The library takes a plain char path, so the name is encoded the way the file system expects
    // it.
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Foglio1");
    worksheet_write_string(ws, 0, 0, "METRI_DICHIARATI", nullptr);
    worksheet_write_string(ws, 0, 1, "ARTICOLO", nullptr);
    worksheet_write_number(ws, 1, 0, 50, nullptr);
    worksheet_write_string(ws, 1, 1, "A1", nullptr);
    // Rows and columns count from 0 here: row 2, column 0 is the cell the message must call A3.
    // Its text is no number, so it must be reported as refused.
    worksheet_write_string(ws, 2, 0, "tanti", nullptr);
    worksheet_write_string(ws, 2, 1, "A2", nullptr);
    // Closing is what writes the workbook to disk and frees it; until then there is no file to
    // import.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    FrmPrenotazioni f;
    EXPECT_EQ(f.DataGrid1->topLevelItemCount(), 0); // 0 metres: not listed
    f.importa(Amount(9), path);
    // One message carries both the outcome and the refused cell, not one message for each.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.last().text.startsWith(u"importazione completata"_s));
    EXPECT_TRUE(prompt.shown.last().text.contains(u"A3 (METRI_DICHIARATI): tanti"_s)) << prompt.shown.last().text.toStdString();
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1); // the row without metres is not listed
    EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(FrmPrenotazioni::CArticolo), u"A1"_s);
    // Column 6 shows the metres with two decimals and a comma, so the stored 50 reads 50,00.
    EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(6), u"50,00"_s);
    // A sheet of its header alone: nothing added, the message alone.
    const QString soloTestata = dir.filePath(u"t.xlsx"_s);
    wb = workbook_new(QFile::encodeName(soloTestata).constData());
    worksheet_write_string(workbook_add_worksheet(wb, "Foglio1"), 0, 0, "ARTICOLO", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    f.importa(Amount(9), soloTestata);
    // Compared whole, unlike the first import: with no refused cells nothing may follow the
    // outcome.
    EXPECT_EQ(prompt.shown.last().text, u"importazione completata"_s);
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    // No such workbook was written. The failure must be told as a message, and the reservation
    // listed before must still be there to delete.
    f.importa(Amount(9), dir.filePath(u"manca.xlsx"_s));
    EXPECT_TRUE(prompt.shown.last().text.startsWith(u"Importazione non eseguita"_s));
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    prompt.answer(Answer::Yes);
    f.cmdElimina->click();
    EXPECT_EQ(f.DataGrid1->topLevelItemCount(), 0);
}

TEST_P(FrmPrenotazioniTest, CreaDispoLowersTheReservationInTheList)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                    {u"KQ23_MTPREN"_s, Amount(1000)}});
    FrmPrenotazioni f;
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    // Called directly with the metres, which skips the input question. A result that is not empty
    // stands for a work order made.
    EXPECT_FALSE(f.creaDispo(Amount(400)).isEmpty());
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    // 1000 reserved less 400 received leaves 600; the second call takes those 600, and at 0 the
    // reservation leaves the list.
    EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(6), u"600,00"_s);
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
    EXPECT_FALSE(f.creaDispo(Amount(600)).isEmpty());
    EXPECT_EQ(f.DataGrid1->topLevelItemCount(), 0); // nothing left reserved
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), 2);
}

TEST_P(FrmPrenotazioniTest, CancelOrAnAnswerThatIsNoNumberMakesNoWorkOrder)
{
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                    {u"KQ23_MTPREN"_s, Amount(1000)}});
    FrmPrenotazioni f;
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    // The work-order form opened on the new work order is closed at once.
    QTimer operatore;
    // The click below does not return while the work-order form is open, but timers still fire in
    // that form's event loop. The timer repeats because the moment the form appears is not known.
    operatore.setInterval(10);
    QObject::connect(&operatore, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != &f)
            w->close();
    });
    operatore.start();
    const struct {
        const char *nome;
        // Cancel is an optional without a value, which keeps it apart from an answer left empty:
        // the first makes no work order, the second makes one of 0 metres.
        std::optional<QString> risposta;
        int dispo;        // work orders there after it
        QString messaggio; // told, besides the question
    } casi[] = {
        {"Cancel", std::nullopt, 0, {}},
        {"NoNumber", u"mille"_s, 0, u"I metri ricevuti \"mille\" non sono un numero: nessuna disposizione creata."_s},
        // Left empty: a work order of no metres received, the reservation whole.
        {"Empty", u""_s, 1, {}},
    };
    // The cases share one reservation and the table of work orders, so `dispo` is a running count.
    // The case that makes a work order stands last; placed earlier, it would raise the count of
    // those after it.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        prompt.shown.clear();
        f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
        // Queued before the click, which asks for the metres and consumes the answer before it
        // returns.
        prompt.typeIn(c.risposta);
        f.cmdCreaDispo->click();
        // The reserved metres offered as stored, plain, not as the list shows them.
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.first().kind, u"input"_s);
        EXPECT_EQ(prompt.shown.first().proposto, u"1000"_s);
        // The first entry shown is the question itself; a second one is there only when something
        // was told, otherwise an empty text is compared.
        EXPECT_EQ(prompt.shown.size() > 1 ? prompt.shown[1].text : QString(), c.messaggio);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE"_s), c.dispo);
        // The same count with 0 metres as a condition shows that the work order made from the
        // empty answer received nothing.
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_MT_CARICO = 0"_s), c.dispo);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = 1000"_s), 1);
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
    }
}

TEST_P(FrmPrenotazioniTest, TypedAnswerIsTheMetresReceived)
{
    QTimer operatore;
    operatore.setInterval(10);
    const struct {
        const char *risposta;
        // Raw amounts carry four decimals: 400.5 is 4005000 and 1000.25 is 10002500.
        Amount ricevuti;
    } casi[] = {
        {"400,5", Amount::fromRaw(4005000)},
        {"400.5", Amount::fromRaw(4005000)}, // the keypad's point: never 4005 metres
        {" 1.000,25 ", Amount::fromRaw(10002500)},
        // More than reserved: the reservation goes below 0 and leaves the list.
        {"2500", Amount(2500)},
    };
    // In 400.5 the point is the decimal sign, while in 1.000,25 it groups the thousands because a
    // comma follows; the blanks around that answer are ignored.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        // Both tables are emptied for each case, so that the counts of exactly 1 below concern
        // this answer alone.
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ23_PRENOTAZIONI"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                        {u"KQ23_MTPREN"_s, Amount(2000)}});
        FrmPrenotazioni f;
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
        // The timer outlives the form of each case. Passing the form as context ends the
        // connection when the form is destroyed; without it, the next case would also run this
        // lambda with a reference to a form already gone.
        QObject::connect(&operatore, &QTimer::timeout, &f, [&f] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != &f)
                w->close();
        });
        operatore.start();
        f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
        prompt.typeIn(QString::fromLatin1(c.risposta));
        f.cmdCreaDispo->click();
        operatore.stop();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_MT_CARICO = ?"_s, {c.ricevuti}), 1);
        // For 400,5 the reservation keeps 2000 - 400.5 = 1599.5 metres; for 2500 it goes to -500,
        // which is stored but no longer listed.
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = ?"_s, {Amount(2000) - c.ricevuti}),
                  1);
        EXPECT_EQ(f.DataGrid1->topLevelItemCount(), c.ricevuti < Amount(2000) ? 1 : 0);
    }
}

TEST_P(FrmPrenotazioniTest, ARefusedSaveLeavesTheFilledWorkOrderToMend)
{
    // A weight the work order cannot take as a number: its save is refused.
    const struct {
        // `rimasti` is what the reservation must hold afterwards and `elencati` the same metres as
        // the list writes them: 1000 - 400 = 600 when the order was saved, the whole 1000 when it
        // was not.
        const char *nome;
        bool corregge; // the operator mends the weight and saves
        Amount rimasti;
        const char *elencati;
        bool illeggibile = false; // the order's save token cannot be read once the form has closed
    } casi[] = {
        {"mended and saved on the form", true, Amount(600), "600,00"},
        {"closed without saving", false, Amount(1000), "1.000,00"},
        // What the form stored is known from the form itself: a read that
        // fails afterwards is no "not saved", the reservation goes down.
        {"saved, the order unreadable afterwards", true, Amount(600), "600,00", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ23_PRENOTAZIONI"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn()));
        // The reservation keeps the weight as text, so "180 g" is accepted here and meets a
        // numeric field only in the work order.
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART"_s},
                                        {u"KQ23_PESOMTL"_s, u"180 g"_s}, {u"KQ23_MTPREN"_s, Amount(1000)}});
        FrmPrenotazioni f;
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
        QStringList visti;
        QTimer operatore;
        operatore.setInterval(10);
        QObject::connect(&operatore, &QTimer::timeout, &f, [&] {
            // Waits for the work-order form in particular; while another modal window, or none, is
            // in front the cast gives null and the next tick tries again.
            auto *w = qobject_cast<frmGestTarno *>(QApplication::activeModalWidget());
            if (!w)
                return;
            // Stopped before the form is touched, so that no further tick can run these steps
            // again while it saves or closes.
            operatore.stop();
            // Read before the weight is mended: customer, weight and metres as the form received
            // them. The exact list compared at the end also shows that this ran once.
            visti << w->txtCampo(1)->text() << w->txtCampo(17)->text() << w->txtCampo(32)->text();
            if (c.corregge) {
                w->txtCampo(17)->setText(u"180"_s);
                w->cmdRegistra->click();
            }
            w->close();
            if (c.illeggibile) {
                // Renamed after the form has saved and closed but before the click returns, so
                // what the reservations form does next already meets the missing column.
                ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_SALVA TO KQ01_SALVA_X"_s, {}, conn()));
            }
        });
        operatore.start();
        f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(0));
        prompt.typeIn(u"400"_s);
        f.cmdCreaDispo->click();
        if (c.illeggibile) {
            // The column gets its name back before the next case or test uses the table.
            ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_SALVA_X TO KQ01_SALVA"_s, {}, conn()));
        }
        // The form showed the order as filled from the reservation, not blank.
        EXPECT_EQ(visti, (QStringList{u"12"_s, u"180 g"_s, u"400"_s}));
        // Both sides are checked: the reservation goes down by 400 only if a work order with the
        // mended weight 180 is really stored.
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ23_PRENOTAZIONI WHERE KQ23_MTPREN = ?"_s, {c.rimasti}), 1);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_MT_CARICO = 400 AND KQ01_PESOMTL = 180"_s),
                  c.corregge ? 1 : 0);
        ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 1);
        EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(6), QString::fromLatin1(c.elencati));
    }
}

TEST_P(FrmPrenotazioniTest, EveryListingLeavesItsFirstReservationCurrent)
{
    // Entered out of date order on purpose: the list must run ART1, ART2, ART3 by date, so its
    // first row is not the first one stored.
    for (int giorno : {3, 1, 2})
        scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_ARTICOLO"_s, u"ART%1"_s.arg(giorno)},
                                        {u"KQ23_MTPREN"_s, Amount(100)},
                                        {u"KQ23_DATACPREV"_s, QDate(2026, 5, giorno)}});
    FrmPrenotazioni f;
    // An ASSERT inside the lambda leaves the lambda alone, not the test; the trace tells after
    // which command a failure occurred.
    const auto primaCorrente = [&f](const char *dopo) {
        SCOPED_TRACE(dopo);
        ASSERT_GT(f.DataGrid1->topLevelItemCount(), 0);
        EXPECT_EQ(f.DataGrid1->currentItem(), f.DataGrid1->topLevelItem(0));
    };
    primaCorrente("the opening");
    // "modifica" straight away opens the first reservation of the list.
    f.cmdMODIFICA->click();
    EXPECT_EQ(f.txtCampo[1]->text(), u"ART1"_s);
    f.cmdAnnulla->click();
    primaCorrente("annulla");
    // The selection is moved off the first row before the command, otherwise finding the first row
    // current would prove nothing about it.
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(2));
    f.cmdCerca->click();
    primaCorrente("cerca");
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(1));
    f.cmdMODIFICA->click();
    EXPECT_EQ(f.txtCampo[1]->text(), u"ART2"_s);
    f.cmdConferma->click();
    primaCorrente("conferma");
    f.DataGrid1->setCurrentItem(f.DataGrid1->topLevelItem(2));
    prompt.answer(Answer::Yes);
    // Row 2 is ART3, so ART1 and ART2 remain and the selection must return to ART1.
    f.cmdElimina->click();
    ASSERT_EQ(f.DataGrid1->topLevelItemCount(), 2);
    primaCorrente("elimina");
    EXPECT_EQ(f.DataGrid1->topLevelItem(0)->text(FrmPrenotazioni::CArticolo), u"ART1"_s);
}

TEST_P(FrmPrenotazioniTest, ListColumnsKeepTheirWidths)
{
    // A short customer code, a long design and metres of seven digits give one column that fits
    // its layout width and others that have to grow.
    scrivi(u"KQ23_PRENOTAZIONI"_s, {{u"KQ23_CLIENTE"_s, u"12"_s}, {u"KQ23_DISEGNO"_s, u"UN DISEGNO DAL NOME LUNGHISSIMO"_s},
                                    {u"KQ23_MTPREN"_s, Amount(1234567)}});
    FrmPrenotazioni f;
    // The layout's widths, wider only where a heading or a value would be
    // cut: the short customer code keeps 2750 twips, the long design and the
    // metres' heading "MetriPrenotati" are read whole.
    const struct {
        int colonna, twips;
        // True where the width must equal the layout's, false where it must exceed it because the
        // text would be cut.
        bool esatta;
    } casi[] = {{FrmPrenotazioni::CCliente, 2750, true},
                {FrmPrenotazioni::CDisegno, 1000, false},
                {FrmPrenotazioni::CMetri, 750, false}};
    // Set again by every search, whatever the rows hold.
    for (int giro = 0; giro < 2; ++giro) {
        // Checked twice, with a search after each pass: the widths must neither fall back to the
        // layout's nor drift when the list is filled again.
        for (const auto &c : casi) {
            const int w = f.DataGrid1->columnWidth(c.colonna);
            if (c.esatta)
                EXPECT_EQ(w, tw(c.twips)) << c.colonna;
            else
                EXPECT_GT(w, tw(c.twips)) << c.colonna;
            // The size hint is what the heading needs to be read whole, a lower limit that holds
            // for the exact column too.
            EXPECT_GE(w, f.DataGrid1->header()->sectionSizeHint(c.colonna)) << c.colonna;
        }
        // Strictly wider than the bare text, since a cell also needs some margin around it.
        EXPECT_GT(f.DataGrid1->columnWidth(FrmPrenotazioni::CDisegno),
                  f.DataGrid1->fontMetrics().horizontalAdvance(u"UN DISEGNO DAL NOME LUNGHISSIMO"_s));
        f.cmdCerca->click();
    }
}

TEST_P(FrmPrenotazioniTest, SearchButtonsShowTheSearchPictureWithoutCaption)
{
    FrmPrenotazioni f;
    // Object names of the buttons as the form sets them; the assertion on the pointer comes before
    // its first use.
    for (const QString &nome : {u"cmdCli2"_s, u"cmdart2"_s, u"CmdRicCli"_s, u"cmdCercaArt"_s, u"RicFor"_s}) {
        auto *b = f.findChild<QPushButton *>(nome);
        ASSERT_TRUE(b) << nome.toStdString();
        EXPECT_EQ(b->text(), QString()) << nome.toStdString();
        EXPECT_FALSE(b->icon().isNull()) << nome.toStdString();
    }
}

// Gives the suite its database parameters; without this line the tests above would be defined but
// not run.
TZ_INSTANTIATE_DB_TEST(FrmPrenotazioniTest);

} // namespace
} // namespace tz
