// The search dialogs driven offscreen: loaded as Apri loads them, typed
// into, clicked, and their answers read back.
#include "core/coreschema.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "core/modellogriglia.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tz {
namespace {

class RicercaFormTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        createSchema();
        globals().StringaConnessione = conn();
        const char *righe[][4] = {
            {"2400001", "ROSSI", "Milano", "10"},   {"2400002", "O'Neil", "Como", "12,5"},
            {"2400003", "BIANCHI", "Milano", "20"}, {"2400004", "VERDI", "Prato", "12"},
            {"2400005", "ROSSINI", "Biella", "7"},
        };
        for (const auto &r : righe)
            ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, "
                                                 "KQ01_NOTE, KQ01_MT_CARICO, KQ01_STATO) VALUES (?, ?, ?, ?, 'A')"),
                                  {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]),
                                   *regional::parseAmount(QString::fromLatin1(r[3]))}));
    }

    static RichiestaRicerca richiesta()
    {
        RichiestaRicerca r;
        r.pCaption = QStringLiteral("Trova scheda");
        r.pSelect = QStringLiteral("KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_CLIENTE AS Cliente, KQ01_NOTE AS Citta, "
                                   "KQ01_MT_CARICO AS Metri FROM KQ01_SCHEDE");
        r.pWhere = QStringLiteral("KQ01_STATO = ?");
        r.pParametri = {DbValue("A")};
        r.pOrder = QStringLiteral("Codice");
        r.pCodDitta = 7;
        r.pCampoRitorno = QStringLiteral("CODICE");
        r.pCampoRitorno2 = QStringLiteral("Cliente");
        r.campi = {{QStringLiteral("KQ01_CLIENTE"), QStringLiteral("Cliente"), QStringLiteral("String")},
                   {QStringLiteral("KQ01_NOTE"), QString(), QStringLiteral("String")},
                   {QStringLiteral("KQ01_NOTE"), QStringLiteral("Citta"), QStringLiteral("String")}};
        return r;
    }

    static QStringList codici(const frmZTricercaBase &f)
    {
        QStringList out;
        for (int i = 0; i < f.modello()->totale(); ++i)
            out << f.modello()->testo(i, 0);
        return out;
    }

    static void cerca(frmZTricercaBase &f, const QString &campo, const QString &modo, const QString &testo)
    {
        if (f.cmbCampoRicerca->isEditable())
            f.cmbCampoRicerca->setEditText(campo);
        else
            f.cmbCampoRicerca->setCurrentIndex(f.cmbCampoRicerca->findText(campo));
        if (f.cmbOper->isEditable())
            f.cmbOper->setEditText(modo);
        else
            f.cmbOper->setCurrentIndex(f.cmbOper->findText(modo));
        f.txtRicerca->clear();
        QTest::keyClicks(f.txtRicerca, testo);
        QTest::keyClick(f.txtRicerca, Qt::Key_Return);
    }
};

TEST_P(RicercaFormTest, TypeChooseAndGetTheAnswerBack)
{
    risposteRicerca().setRitorno2(QStringLiteral("prima"));
    frmZTricerca f;
    f.carica(richiesta());
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Trova scheda"));
    EXPECT_EQ(f.captionDati(), QStringLiteral("5"));
    EXPECT_EQ(f.txtDitta->text(), QStringLiteral("7"));
    EXPECT_EQ(f.cmbCampoRicerca->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.cmbOper->currentText(), QStringLiteral("Inizia con"));
    ASSERT_EQ(f.cmbCampoRicerca->count(), 2); // the blank caption is left out
    EXPECT_EQ(f.cmbCampoRicerca->itemText(1), QStringLiteral("Citta"));
    EXPECT_EQ(f.txtCampoRit->text(), QStringLiteral("2400001"));

    cerca(f, QStringLiteral("Cliente"), QStringLiteral("Inizia con"), QStringLiteral("rossi"));
    EXPECT_EQ(codici(f), (QStringList{QStringLiteral("2400001"), QStringLiteral("2400005")}));
    EXPECT_EQ(f.captionDati(), QStringLiteral("2"));

    // The second row, then Enter in the grid: command 0.
    f.DataGrid1->setCurrentIndex(f.modello()->index(1, 0));
    EXPECT_EQ(f.txtCampoRit2->text(), QStringLiteral("ROSSINI"));
    QTest::keyClick(f.DataGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.risultato(), QStringLiteral("2400005"));
    EXPECT_EQ(RitornoRicerca2(), QStringLiteral("ROSSINI"));
}

// A pasted U+0000 in the search box: the message, the rows of the last
// search and the typed text all stay.
TEST_P(RicercaFormTest, ANullCharacterTypedIsToldAndChangesNothing)
{
    ScriptedPromptService prompts;
    frmZTricerca f;
    f.carica(richiesta());
    f.show();
    cerca(f, QStringLiteral("Cliente"), QStringLiteral("Inizia con"), QStringLiteral("rossi"));
    ASSERT_EQ(codici(f), (QStringList{QStringLiteral("2400001"), QStringLiteral("2400005")}));
    const QString incollato = QStringLiteral("ro") + QChar(u'\0');
    f.txtRicerca->setText(incollato);
    QTest::keyClick(f.txtRicerca, Qt::Key_Return);
    EXPECT_EQ(prompts.lastMessage(), kRicercaCarattereNullo);
    EXPECT_EQ(codici(f), (QStringList{QStringLiteral("2400001"), QStringLiteral("2400005")}));
    EXPECT_EQ(f.txtRicerca->text(), incollato);
}

TEST_P(RicercaFormTest, CommandsCancelTakeAndClear)
{
    // The answer of an earlier run is not this run's: cancel and command 2
    // give no second return column.
    risposteRicerca().setRitorno2(QStringLiteral("prima"));
    {
        frmZTricerca f;
        f.carica(richiesta());
        f.show();
        QTest::mouseClick(f.cmdMenuBar[1], Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(f.risultato(), QString());
        EXPECT_EQ(RitornoRicerca2(), QString());
    }
    risposteRicerca().setRitorno2(QStringLiteral("prima"));
    {
        frmZTricerca f;
        f.carica(richiesta());
        f.show();
        QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
        EXPECT_EQ(f.risultato(), QStringLiteral("2400001"));
        EXPECT_EQ(RitornoRicerca2(), QString());
    }
    {
        // Header click, then a typed search: the narrowed rows in the clicked order;
        // command 4 clears the search and keeps the order.
        frmZTricerca f;
        f.carica(richiesta());
        f.show();
        f.ordinaColonna(3);
        EXPECT_EQ(codici(f).first(), QStringLiteral("2400005"));
        cerca(f, QStringLiteral("Citta"), QStringLiteral("Contiene"), QStringLiteral("  i "));
        EXPECT_EQ(codici(f), (QStringList{QStringLiteral("2400005"), QStringLiteral("2400001"),
                                          QStringLiteral("2400003")}));
        QTest::mouseClick(f.cmdMenuBar[4], Qt::LeftButton);
        EXPECT_TRUE(f.txtRicerca->text().isEmpty());
        EXPECT_EQ(codici(f), (QStringList{QStringLiteral("2400005"), QStringLiteral("2400001"),
                                          QStringLiteral("2400004"), QStringLiteral("2400002"),
                                          QStringLiteral("2400003")}));
        // A field that is no caption, a value that is no number: nothing happens, no message.
        cerca(f, QStringLiteral("Nessuno"), QStringLiteral("Contiene"), QStringLiteral("x"));
        EXPECT_EQ(f.modello()->totale(), 5);
        cerca(f, QStringLiteral("Cliente"), QStringLiteral("=AllaLettera"), QStringLiteral("O'Neil"));
        EXPECT_EQ(codici(f), QStringList{QStringLiteral("2400002")});
        cerca(f, QStringLiteral("Cliente"), QStringLiteral("Quasi"), QStringLiteral("VERDI"));
        EXPECT_EQ(codici(f), QStringList{QStringLiteral("2400002")}); // the previous search stays
        EXPECT_TRUE(f.isVisible());
        // An empty text at "Inizia con": every row whose column holds a value.
        ASSERT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_NOTE = NULL WHERE KQ01_COD_NUMERO_KQ02 = ?"),
                              {QStringLiteral("2400004")}));
        cerca(f, QStringLiteral("Citta"), QStringLiteral("Inizia con"), QString());
        EXPECT_EQ(codici(f), (QStringList{QStringLiteral("2400005"), QStringLiteral("2400001"),
                                          QStringLiteral("2400002"), QStringLiteral("2400003")}));
    }
}

// A search that finds nothing leaves nothing to choose: the row shown before
// it is not handed back.
// A list that cannot be read is no list without rows: no count, and the
// user is told, in every member of the family.
TEST_P(RicercaFormTest, AListThatCannotBeReadIsSaidSo)
{
    RichiestaRicerca r = richiesta();
    r.pSelect = QStringLiteral("KQ01_COD_NUMERO_KQ02 AS Codice FROM TABELLA_CHE_NON_CE");
    frmZTricerca f;
    frmZTricerca2 f2;
    for (frmZTricercaBase *form : {static_cast<frmZTricercaBase *>(&f), static_cast<frmZTricercaBase *>(&f2)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        ScriptedPromptService prompts;
        form->carica(r);
        EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Lettura dei dati non riuscita: l'elenco non è disponibile."));
        EXPECT_TRUE(form->captionDati().isEmpty());
        EXPECT_EQ(form->modello()->totale(), 0);
    }
}

TEST_P(RicercaFormTest, ASearchThatFindsNothingHandsBackNothing)
{
    for (const int comando : {0, 2}) {
        SCOPED_TRACE(comando);
        risposteRicerca().setRitorno2(QString());
        frmZTricerca f;
        f.carica(richiesta());
        f.show();
        ASSERT_EQ(f.txtCampoRit->text(), QStringLiteral("2400001"));
        cerca(f, QStringLiteral("Cliente"), QStringLiteral("=AllaLettera"), QStringLiteral("NESSUNO"));
        ASSERT_EQ(f.modello()->totale(), 0);
        EXPECT_TRUE(f.txtCampoRit->text().isEmpty());
        f.comando(comando);
        EXPECT_EQ(f.risultato(), QString());
        EXPECT_EQ(RitornoRicerca2(), QString());
    }
}

TEST_P(RicercaFormTest, ApriBlocksUnlessNonEsclusivo)
{
    // Modal: the answer comes back when the dialog closes.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<frmZTricerca *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->comando(0);
    });
    RichiestaRicerca r = richiesta();
    r.pModoEscl = QStringLiteral("non esclusivo"); // not exactly: modal
    EXPECT_EQ(frmZTricerca::Apri(r), QStringLiteral("2400001"));

    // Without blocking: "" at once, the dialog stays open; a second call reuses it.
    r.pModoEscl = QStringLiteral("NON ESCLUSIVO");
    EXPECT_EQ(frmZTricerca::Apri(r), QString());
    frmZTricerca *open = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<frmZTricerca *>(w); d && d->isVisible())
            open = d;
    ASSERT_NE(open, nullptr);
    open->txtRicerca->setText(QStringLiteral("lasciato"));
    r.pCaption = QStringLiteral("Di nuovo");
    EXPECT_EQ(frmZTricerca::Apri(r), QString());
    EXPECT_EQ(open->windowTitle(), QStringLiteral("Di nuovo"));
    EXPECT_EQ(open->txtRicerca->text(), QStringLiteral("lasciato"));
    open->close();
}

TEST_P(RicercaFormTest, VariantsAndAllColumns)
{
    frmZTricercaGrande g;
    EXPECT_EQ(g.cmbOper->currentText(), QStringLiteral("Contiene"));

    // The address variant hands the chosen row's address to the opener.
    frmZTricercaINDI indi;
    IndirizzoDestinazione scritto;
    indi.setScriviIndirizzo([&](const IndirizzoDestinazione &a) { scritto = a; });
    RichiestaRicerca r;
    r.pSelect = QStringLiteral("DISTINCT KQ01_CLIENTE AS riga1, KQ01_NOTE AS riga2, NULL AS riga3, '' AS riga4, "
                               "'  50100 ' AS cap, KQ01_NOTE AS citta, 'IT' AS nazione FROM KQ01_SCHEDE");
    r.pWhere = QStringLiteral("1=1");
    r.pOrder = QStringLiteral("riga1");
    r.pCampoRitorno = QStringLiteral("riga1");
    indi.carica(r);
    indi.show();
    QTest::mouseClick(indi.cmdMenuBar[0], Qt::LeftButton);
    EXPECT_EQ(indi.risultato(), QStringLiteral("BIANCHI"));
    EXPECT_EQ(scritto, (IndirizzoDestinazione{QStringLiteral("BIANCHI"), QStringLiteral("Milano"), QString(),
                                              QString(), QStringLiteral("50100"), QStringLiteral("Milano"),
                                              QStringLiteral("IT")}));

    // "*": every grid column is a search field, searched by its own name.
    frmZTricerca f;
    r = {};
    r.pSelect = QStringLiteral("* FROM KQ01_SCHEDE");
    r.pWhere = QStringLiteral("1=1");
    r.pCampoRitorno = QStringLiteral("KQ01_COD_NUMERO_KQ02");
    r.campi = {{QStringLiteral("*"), {}, {}}};
    f.carica(r);
    f.show();
    EXPECT_EQ(f.cmbCampoRicerca->count(), f.modello()->columnCount());
    EXPECT_GE(f.cmbCampoRicerca->findText(QStringLiteral("KQ01_CLIENTE")), 0);
    cerca(f, QStringLiteral("KQ01_CLIENTE"), QStringLiteral("=AllaLettera"), QStringLiteral("verdi"));
    EXPECT_EQ(f.modello()->totale(), 1);
    EXPECT_EQ(f.txtCampoRit->text(), QStringLiteral("2400004"));
}

TEST_P(RicercaFormTest, Ricerca2TypedFieldsAndMultipleChoice)
{
    RichiestaRicerca r = richiesta();
    r.campi.clear();
    for (int i = 1; i <= 15; ++i)
        r.campi.append({QStringLiteral("KQ01_NOTE"), QStringLiteral("Campo%1").arg(i), QStringLiteral("String")});
    r.campi[1] = {QStringLiteral("KQ01_MT_CARICO"), QStringLiteral("Metri"), QStringLiteral("Currency")};
    r.campi[2] = {};
    frmZTricerca2 f;
    f.carica(r);
    f.show();
    EXPECT_EQ(f.cmbCampoRicerca->count(), 14);
    EXPECT_EQ(f.cmbCampoRicerca->currentText(), QStringLiteral("Campo1"));
    EXPECT_EQ(f.cmbOper->count(), 5);
    EXPECT_FALSE(f.cmdStampa->isEnabled());
    EXPECT_FALSE(f.cmdStampa->toolTip().isEmpty());

    f.cmbCampoRicerca->setCurrentIndex(1);
    EXPECT_EQ(f.cmbOper->count(), 3);
    EXPECT_EQ(f.cmbOper->currentText(), QStringLiteral("="));
    QTest::keyClicks(f.txtRicerca, QStringLiteral("12"));
    QTest::keyClick(f.txtRicerca, Qt::Key_Return);
    EXPECT_EQ(codici(f), QStringList{QStringLiteral("2400004")});
    // Not a number: left as it was.
    f.txtRicerca->setText(QStringLiteral("dodici"));
    QTest::keyClick(f.txtRicerca, Qt::Key_Return);
    EXPECT_EQ(codici(f), QStringList{QStringLiteral("2400004")});
    f.cmbCampoRicerca->setCurrentIndex(2);
    EXPECT_EQ(f.cmbOper->currentText(), QStringLiteral("Inizia con"));
    QTest::mouseClick(f.cmdMenuBar[4], Qt::LeftButton);

    // Three rows chosen together.
    f.DataGrid1->selectRow(3);
    f.DataGrid1->selectionModel()->select(f.modello()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.DataGrid1->selectionModel()->select(f.modello()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
    EXPECT_EQ(f.risultato(), QString());
    EXPECT_EQ(NumSceltiRicerca(), 3);
    EXPECT_EQ(SceltiRicerca().mid(1, 3), (QStringList{QStringLiteral("2400004"), QStringLiteral("2400001"),
                                                    QStringLiteral("2400003")}));

    // Command 0 puts the count back to 0.
    frmZTricerca2 g;
    g.carica(r);
    g.show();
    QTest::mouseClick(g.cmdMenuBar[0], Qt::LeftButton);
    EXPECT_EQ(NumSceltiRicerca(), 0);
    EXPECT_EQ(g.risultato(), QStringLiteral("2400001"));
}

// A number kept under both spellings is two work orders: the row chosen
// hands back its own number as stored, the blank after it kept, in either
// dialog and in a choice of several rows, so that the caller addresses
// that row and not the other.
TEST_P(RicercaFormTest, TheRowChosenHandsBackItsNumberAsStored)
{
    for (const char *n : {"2400006", "2400006 "})
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_STATO) "
                                             "VALUES (?, 'GEMELLA', 'A')"),
                              {QString::fromLatin1(n)}));
    RichiestaRicerca r = richiesta();
    r.pWhere = QStringLiteral("KQ01_STATO = ? AND KQ01_CLIENTE = 'GEMELLA'");
    for (const char *atteso : {"2400006", "2400006 "}) {
        SCOPED_TRACE(atteso);
        frmZTricerca f;
        f.carica(r);
        f.show();
        const int riga = int(codici(f).indexOf(QString::fromLatin1(atteso)));
        ASSERT_GE(riga, 0);
        f.DataGrid1->setCurrentIndex(f.modello()->index(riga, 0));
        QTest::mouseClick(f.cmdMenuBar[0], Qt::LeftButton);
        EXPECT_EQ(f.risultato(), QString::fromLatin1(atteso));

        frmZTricerca2 g;
        g.carica(r);
        g.show();
        g.DataGrid1->selectRow(riga);
        QTest::mouseClick(g.cmdMenuBar[2], Qt::LeftButton);
        ASSERT_EQ(NumSceltiRicerca(), 1);
        EXPECT_EQ(SceltiRicerca().value(1), QString::fromLatin1(atteso));
    }
}

TEST_P(RicercaFormTest, Ricerca2PrintsWhatTheGridShows)
{
    struct Stampa {
        QString sql;
        Params params;
    };
    QList<Stampa> stampe;
    FormRegistry::instance().registerQueryJob(QStringLiteral("ActDispoChiu"),
                                              [&](const QString &sql, const Params &p, const QStringList &) {
                                                  stampe.append({sql, p});
                                                  return true;
                                              });
    frmZTricerca2 f;
    f.carica(richiesta());
    f.show();
    ASSERT_TRUE(f.cmdStampa->isEnabled());
    // A typed search and a header click: the print takes both.
    cerca(f, QStringLiteral("Citta"), QStringLiteral("=AllaLettera"), QStringLiteral("Milano"));
    f.ordinaColonna(1); // by customer
    ASSERT_EQ(codici(f), (QStringList{QStringLiteral("2400003"), QStringLiteral("2400001")}));
    QTest::mouseClick(f.cmdStampa, Qt::LeftButton);
    FormRegistry::instance().unregister(QStringLiteral("ActDispoChiu"));

    ASSERT_EQ(stampe.size(), 1);
    EXPECT_EQ(stampe[0].sql, f.queryCorrente().sql);
    QStringList stampati;
    Query q(conn());
    ASSERT_TRUE(q.exec(stampe[0].sql, stampe[0].params)) << q.lastError().toStdString();
    while (q.next())
        stampati << q.value(0).text();
    EXPECT_EQ(stampati, codici(f));
    EXPECT_TRUE(f.isVisible()); // the dialog stays open after the print
}

TEST_P(RicercaFormTest, Ricerca2CountsBeyondWhatItStores)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) SELECT CAST(i AS TEXT), 'B' FROM n")));
    RichiestaRicerca r = richiesta();
    r.pParametri = {DbValue("B")};
    r.pOrder = QStringLiteral("Metri, Codice");
    frmZTricerca2 f;
    f.carica(r);
    f.show();
    // None selected: nothing chosen.
    QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
    EXPECT_EQ(NumSceltiRicerca(), 0);
    f.carica(r);
    f.show();
    f.DataGrid1->selectAll();
    QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
    EXPECT_EQ(NumSceltiRicerca(), 600);
    EXPECT_FALSE(SceltiRicerca()[499].isEmpty());
    EXPECT_TRUE(SceltiRicerca()[500].isEmpty());
    EXPECT_EQ(SceltiRicerca().size(), 501);
}

// Rows chosen that can no longer be read (the list's later pages are read
// as they are needed, and another workstation took rows away meanwhile) are
// no rows chosen with an empty value: the user is told, and nothing is
// handed back until the list is read again.
TEST_P(RicercaFormTest, Ricerca2ChoosesNoRowItCannotRead)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_MT_CARICO, KQ01_STATO) SELECT CAST(i AS TEXT), i, 'B' "
        "FROM n")));
    RichiestaRicerca r = richiesta();
    r.pParametri = {DbValue("B")};
    r.pOrder = QStringLiteral("Metri");
    frmZTricerca2 f;
    f.carica(r);
    f.show();
    ASSERT_EQ(f.modello()->totale(), 1500);
    ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ01_SCHEDE WHERE KQ01_STATO = 'B' AND KQ01_MT_CARICO > 1200")));
    ScriptedPromptService prompts;
    f.DataGrid1->selectAll();
    QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
    EXPECT_EQ(prompts.lastMessage(), kRigheSceltePerse);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(NumSceltiRicerca(), 0);
    EXPECT_TRUE(SceltiRicerca()[1].isEmpty());

    // Read again, the rows there are chosen.
    QTest::mouseClick(f.cmdMenuBar[4], Qt::LeftButton);
    f.DataGrid1->selectAll();
    QTest::mouseClick(f.cmdMenuBar[2], Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(NumSceltiRicerca(), 1200);
    EXPECT_EQ(SceltiRicerca()[499], QStringLiteral("499"));
}

// The same for the one row chosen: a row shown empty because it can no
// longer be read is not handed back as no choice, and the address variant
// does not write its empty cells over the delivery note's destination.
TEST_P(RicercaFormTest, AChoiceOfARowThatCannotBeReadIsSaid)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_MT_CARICO, KQ01_NOTE, KQ01_STATO) "
        "SELECT CAST(i AS TEXT), i, 'Via ' || CAST(i AS TEXT), 'B' FROM n")));
    RichiestaRicerca r;
    r.pSelect = QStringLiteral("KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_MT_CARICO AS Metri, KQ01_NOTE AS riga1, "
                               "'' AS riga2, '' AS riga3, '' AS riga4, '' AS cap, '' AS citta, '' AS nazione "
                               "FROM KQ01_SCHEDE");
    r.pWhere = QStringLiteral("KQ01_STATO = 'B'");
    r.pOrder = QStringLiteral("Metri");
    r.pCampoRitorno = QStringLiteral("Codice");
    frmZTricercaINDI indi;
    int scritti = 0;
    indi.setScriviIndirizzo([&](const IndirizzoDestinazione &) { ++scritti; });
    frmZTricerca uno;
    frmZTricerca2 due;
    const struct {
        frmZTricercaBase *form;
        int comando;
    } casi[] = {{&indi, 0}, {&uno, 0}, {&uno, 2}, {&due, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.form->objectName().toStdString() + " " + std::to_string(c.comando));
        ASSERT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'B' WHERE KQ01_STATO = 'X'")));
        c.form->carica(r);
        c.form->show();
        ASSERT_EQ(c.form->modello()->totale(), 1500);
        // Another workstation takes the last rows away; the grid is shown
        // on one of them.
        ASSERT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'X' WHERE KQ01_MT_CARICO > 1200")));
        ScriptedPromptService prompts;
        const int scrittiPrima = scritti;
        c.form->DataGrid1->setCurrentIndex(c.form->modello()->index(1300, 0));
        c.form->comando(c.comando);
        EXPECT_EQ(prompts.lastMessage(), kRigheSceltePerse);
        EXPECT_TRUE(c.form->isVisible());
        EXPECT_EQ(scritti, scrittiPrima);
        // A row that is there is chosen.
        c.form->DataGrid1->setCurrentIndex(c.form->modello()->index(4, 0));
        c.form->comando(c.comando);
        EXPECT_FALSE(c.form->isVisible());
        EXPECT_EQ(c.form->risultato(), QStringLiteral("5"));
    }
    EXPECT_EQ(scritti, 1);
}

TEST_P(RicercaFormTest, TheWindowKeepsItsLeastSize)
{
    frmZTricerca f;
    f.show();
    f.resize(100, 100);
    EXPECT_GE(f.width(), 8505 / 15);
    EXPECT_GE(f.height(), 5985 / 15);
    f.resize(1200, 800);
    QApplication::processEvents();
    EXPECT_GT(f.DataGrid1->width(), 1000);
    EXPECT_GT(f.FrameRicerca->y(), 700);
}

// Both search windows follow the same rule: the grid 270 twips narrower and
// 1695 lower than the whole window (frame 180 by 405), the search strip's top
// 1170 above its bottom edge.
TEST_P(RicercaFormTest, GridAndSearchStripFollowTheWindow)
{
    frmZTricerca uno;
    frmZTricerca2 due;
    for (frmZTricercaBase *f : {static_cast<frmZTricercaBase *>(&uno), static_cast<frmZTricercaBase *>(&due)}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        for (const QSize finestra : {QSize(900, 600), QSize(1200, 800)}) {
            f->resize(finestra);
            QApplication::processEvents();
            EXPECT_EQ(f->DataGrid1->size(), QSize(finestra.width() - 6, finestra.height() - 86));
            EXPECT_EQ(f->FrameRicerca->y(), finestra.height() - 51);
        }
    }
}

TZ_INSTANTIATE_DB_TEST(RicercaFormTest);

TEST(ScriptedDialogs, AnswerSearchesForCodeUnderTest)
{
    ScriptedDialogs d;
    d.scegli({QStringLiteral("42"), QStringLiteral("secondo"), {}, {}});
    RichiestaRicerca r;
    r.pCaption = QStringLiteral("Trova");
    EXPECT_EQ(frmZTricerca::Apri(r), QStringLiteral("42"));
    EXPECT_EQ(RitornoRicerca2(), QStringLiteral("secondo"));
    EXPECT_EQ(frmZTricercaGrande::Apri(r), QString()); // nothing queued: cancelled
    EXPECT_EQ(RitornoRicerca2(), QString());           // and the earlier answer is gone
    ASSERT_EQ(d.ricerche.size(), 2);
    EXPECT_EQ(d.ricerche[1].first, DialogoRicerca::frmZTricercaGrande);
}

TEST_P(RicercaFormTest, ARunNeverSeesTheAnswersOfAnother)
{
    // Rows chosen in one dialog...
    frmZTricerca2 scelta;
    scelta.carica(richiesta());
    scelta.show();
    scelta.DataGrid1->selectAll();
    QTest::mouseClick(scelta.cmdMenuBar[2], Qt::LeftButton);
    ASSERT_EQ(NumSceltiRicerca(), 5);
    // ...are not there for the next one, whatever it is and however it ends.
    frmZTricerca altra;
    altra.carica(richiesta());
    altra.show();
    QTest::mouseClick(altra.cmdMenuBar[1], Qt::LeftButton);
    EXPECT_EQ(NumSceltiRicerca(), 0);
    EXPECT_TRUE(SceltiRicerca()[1].isEmpty());

    // The same through the scripted dialogs.
    ScriptedDialogs d;
    d.scegli({{}, {}, {}, {QStringLiteral("a"), QStringLiteral("b")}});
    EXPECT_EQ(frmZTricerca2::Apri(richiesta()), QString());
    EXPECT_EQ(NumSceltiRicerca(), 2);
    EXPECT_EQ(frmZTricerca::Apri(richiesta()), QString());
    EXPECT_EQ(NumSceltiRicerca(), 0);
    EXPECT_TRUE(SceltiRicerca()[2].isEmpty());
}

} // namespace
} // namespace tz
