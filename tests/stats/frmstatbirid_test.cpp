// The reduced indicator matrix: its form, the column listing in both of its
// profiles (the builder of "Calcola" and the older column-list loader), and
// the whole-grid exports the form offers.
#include "stats/frmstatbirid.h"

#include "stats/colonnabi.h"
#include "stats/esportamatricebi.h"
#include "stats/frmstatpers.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/frmsemaforo.h"
#include "core/frmselezionadata.h"
#include "core/ricerca.h"
#include "core/apridocumento.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "support/cellavista.h"
#include "support/modelloxlsx.h"
#include "support/testdb.h"
#include "platform/workbook/workbook.h"
#include "workorders/workordersarea.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

void ridAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

QByteArray ridLeggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three work orders of two customers (1005 with a name), two prices and
// load metres 500, 2000 and none; March pieces of OP1, OP2 and of no
// operator, an unworked return and an April piece that no listing meets.
class MatriceRidDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ridAree);
        QDir().mkpath(m_folder->file(u"bi"_s));
        globals().CartellaBI = m_folder->file(u"bi"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO, "
             "KQ01_MT_CARICO) VALUES ('26000001', 1001, 'ART1', 2, 500), ('26000002', 1005, 'ART2', 0.35, 2000)"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) "
             "VALUES ('26000003', 1001, 'ART1', 2)"_s);
        exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (15, 'Bianchi')"_s);
        exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
             "VALUES (1005, 0, 0, 15)"_s);
        struct {
            const char *dispo;
            int prog, metri;
            const char *operatore;
            QDate giorno;
        } pezze[] = {{"26000001", 1, 100, "OP1", QDate(2026, 3, 2)},   {"26000002", 1, 80, "OP2", QDate(2026, 3, 3)},
                     {"26000002", 2, 200, "", QDate(2026, 3, 4)},      {"26000003", 1, 30, "OP2", QDate(2026, 3, 5)},
                     {"26000001", 8500, 400, "OP1", QDate(2026, 3, 4)}, {"26000001", 2, 999, "OP1", QDate(2026, 4, 1)}};
        int numero = 0;
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES (?, ?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri, DbValue(QDateTime(p.giorno, QTime())),
                  QString::fromLatin1(p.operatore), ++numero});
    }

    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }

    static CampiMatriceBI marzo()
    {
        CampiMatriceBI c;
        c.daData = u"01/03/2026"_s;
        c.aData = u"31/03/2026"_s;
        return c;
    }
};

// The listing of each dimension, in both profiles.
TEST_P(MatriceRidDb, ListingProfiles)
{
    struct Caso {
        const char *nome;
        ChiaveMatrice chiave;
        bool vecchio;
        QString mtDa, mtA, operatore;
        QStringList codici, intestazioni;
        QString articolo = {};
        QString cliente = {};
    };
    const Caso casi[] = {
        {"customers, most metres first, with names", ChiaveMatrice::Cliente, false, {}, {}, {},
         {u"1005"_s, u"1001"_s}, {u"1005-Bianchi"_s, u"1001-"_s}},
        {"customers within load metres from 1000", ChiaveMatrice::Cliente, false, u"1000"_s, {}, {},
         {u"1005"_s}, {u"1005-Bianchi"_s}},
        {"customers from 1000 load metres, a highest bound of 0 standing for none", ChiaveMatrice::Cliente, false,
         u"1000"_s, u"0"_s, {}, {u"1005"_s}, {u"1005-Bianchi"_s}},
        {"customers up to 600 load metres (none counts 0)", ChiaveMatrice::Cliente, false, {}, u"600"_s, {},
         {u"1001"_s}, {u"1001-"_s}},
        {"customers of one operator", ChiaveMatrice::Cliente, false, {}, {}, u" OP2 "_s,
         {u"1005"_s, u"1001"_s}, {u"1005-Bianchi"_s, u"1001-"_s}},
        {"customers of one operator typed in lower case", ChiaveMatrice::Cliente, false, {}, {}, u"op2"_s,
         {u"1005"_s, u"1001"_s}, {u"1005-Bianchi"_s, u"1001-"_s}},
        {"articles", ChiaveMatrice::Articolo, false, {}, {}, {}, {u"ART2"_s, u"ART1"_s}, {u"ART2"_s, u"ART1"_s}},
        {"operators: no column for pieces without one", ChiaveMatrice::Operatore, false, {}, {}, {},
         {u"OP2"_s, u"OP1"_s}, {u"OP2"_s, u"OP1"_s}},
        {"prices as the workstation writes them", ChiaveMatrice::Prezzo, false, {}, {}, {},
         {u"0,35"_s, u"2"_s}, {u"0,35"_s, u"2"_s}},
        {"only totals: no column", ChiaveMatrice::SoloTotali, false, {}, {}, {}, {}, {}},
        {"older loader: bare customer codes", ChiaveMatrice::Cliente, true, {}, {}, {},
         {u"1005"_s, u"1001"_s}, {u"1005"_s, u"1001"_s}},
        {"older loader: no load-metre condition", ChiaveMatrice::Cliente, true, u"1000"_s, {}, {},
         {u"1005"_s, u"1001"_s}, {u"1005"_s, u"1001"_s}},
        {"older loader: the blank operator listed too", ChiaveMatrice::Operatore, true, {}, {}, {},
         {QString(), u"OP2"_s, u"OP1"_s}, {QString(), u"OP2"_s, u"OP1"_s}},
        {"older loader: price lists as only totals", ChiaveMatrice::Prezzo, true, {}, {}, {}, {QString()},
         {QString()}},
        {"older loader: only totals", ChiaveMatrice::SoloTotali, true, {}, {}, {}, {QString()}, {QString()}},
        {"older loader: one article typed in lower case", ChiaveMatrice::Cliente, true, {}, {}, {},
         {u"1001"_s}, {u"1001"_s}, u" art1 "_s},
        // 0 is no customer, as the figures of every column read it: the
        // articles of every customer are listed, not those of a customer 0.
        {"articles of a customer typed as 0", ChiaveMatrice::Articolo, false, {}, {}, {},
         {u"ART2"_s, u"ART1"_s}, {u"ART2"_s, u"ART1"_s}, {}, u"0"_s},
        {"older loader: operators of a customer typed as 00", ChiaveMatrice::Operatore, true, {}, {}, {},
         {QString(), u"OP2"_s, u"OP1"_s}, {QString(), u"OP2"_s, u"OP1"_s}, {}, u" 00 "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        CampiMatriceBI campi = marzo();
        campi.mtDa = c.mtDa;
        campi.mtA = c.mtA;
        campi.operatore = c.operatore;
        campi.articolo = c.articolo;
        campi.cliente = c.cliente;
        QString errore;
        const auto colonne = elencoColonneBI(campi, c.chiave, conn(), &errore,
                                             c.vecchio ? ProfiloElencoBI::ElencoVecchio() : ProfiloElencoBI::Calcola());
        ASSERT_TRUE(colonne) << qPrintable(errore);
        EXPECT_EQ(colonne->codici, c.codici);
        EXPECT_EQ(colonne->intestazioni, c.intestazioni);
    }
}

// "Calcola" lays the columns out alike on the full and the reduced matrix.
TEST_P(MatriceRidDb, BuilderOnBothMatrices)
{
    struct Caso {
        ChiaveMatrice chiave;
        QStringList intestazioni; // row 0 from column 1
        QString prezzoDopo;       // the price field after the run
    };
    const Caso casi[] = {
        {ChiaveMatrice::Cliente, {u"TOT"_s, u"1005-Bianchi"_s, u"1001-"_s}, u"-1"_s},
        {ChiaveMatrice::Articolo, {u"TOT"_s, u"ART2"_s, u"ART1"_s}, u"-1"_s},
        {ChiaveMatrice::Operatore, {u"TOT"_s, u"OP2"_s, u"OP1"_s}, u"-1"_s},
        {ChiaveMatrice::Prezzo, {u"TOT"_s, u"0,35"_s, u"2"_s}, u"2"_s},
        {ChiaveMatrice::SoloTotali, {u"TOT"_s}, u"-1"_s},
    };
    for (ProfiloMatrice profilo : {ProfiloMatrice::Completa, ProfiloMatrice::Ridotta})
        for (const Caso &c : casi) {
            SCOPED_TRACE(testing::Message() << int(profilo) << "/" << int(c.chiave));
            MatriceBI m(profilo, conn());
            m.chiave = c.chiave;
            m.campi = marzo();
            m.campi.articolo = c.chiave == ChiaveMatrice::Articolo ? u"ART9"_s : QString(); // no filter: the columns
            m.totali = {u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
            // A wider grid of an earlier run is cut back first.
            m.griglia.impostaColonne(9);
            m.griglia.scrivi(0, 8, u"vecchia"_s);
            QString errore;
            ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            QStringList intestazioni;
            for (int col = 1; col < m.griglia.colonne(); ++col)
                intestazioni << m.griglia.testo(0, col);
            EXPECT_EQ(intestazioni, c.intestazioni);
            EXPECT_EQ(m.codiciColonne.size(), c.intestazioni.size() - 1);
            EXPECT_EQ(m.campi.prezzo, c.prezzoDopo);
            EXPECT_TRUE(m.campi.articolo.isEmpty());
            // Column 1 is never coloured, every further column is.
            EXPECT_EQ(m.griglia.colore(1, 1), std::nullopt);
            for (int col = 2; col < m.griglia.colonne(); ++col)
                EXPECT_TRUE(m.griglia.colore(1, col).has_value()) << col;
            // A second press on the same data gives the same grid, texts and colours.
            const GrigliaMatriceBI prima = m.griglia;
            ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            ASSERT_EQ(m.griglia.colonne(), prima.colonne());
            for (int r = 0; r < prima.righe(); ++r)
                for (int col = 0; col < prima.colonne(); ++col) {
                    EXPECT_EQ(m.griglia.testo(r, col), prima.testo(r, col)) << r << "/" << col;
                    EXPECT_EQ(m.griglia.colore(r, col), prima.colore(r, col)) << r << "/" << col;
                }
        }
}

TEST_P(MatriceRidDb, OlderLoaderLaysTheCodesFromColumnOne)
{
    MatriceBI m(ProfiloMatrice::Ridotta, conn());
    m.chiave = ChiaveMatrice::Operatore;
    m.campi = marzo();
    m.campi.cliente = u"1005"_s; // the filters stay as typed
    QString errore;
    ASSERT_TRUE(m.ElencaColonneBI(&errore)) << qPrintable(errore);
    // 1005's pieces: 200 m without an operator, 80 m of OP2.
    EXPECT_EQ(m.codiciColonne, (QStringList{QString(), u"OP2"_s}));
    EXPECT_EQ(m.codiceCorrente, 0);
    ASSERT_EQ(m.griglia.colonne(), 3);
    EXPECT_EQ(m.griglia.testo(0, 1), QString());
    EXPECT_EQ(m.griglia.testo(0, 2), u"OP2"_s);
    EXPECT_EQ(m.campi.cliente, u"1005"_s);
    EXPECT_EQ(m.griglia.testo(13, 1), QString()); // nothing computed

    m.campi.daData = u"01/05/2026"_s;
    m.campi.aData = u"31/05/2026"_s;
    ASSERT_TRUE(m.ElencaColonneBI(&errore));
    EXPECT_TRUE(m.codiciColonne.isEmpty());
    EXPECT_EQ(m.codiceCorrente, -1);

    m.campi.aData = u"31/13/2026"_s;
    EXPECT_FALSE(m.ElencaColonneBI(&errore));
    EXPECT_EQ(errore, u"La data inserita non è corretta"_s);
}

TEST_P(MatriceRidDb, AFailedListingStopsTheRun)
{
    exec(u"DROP TABLE KQ02_PEZZE"_s);
    MatriceBI m(ProfiloMatrice::Ridotta, conn());
    m.campi = marzo();
    QString errore;
    EXPECT_FALSE(m.calcolaGriglia(&errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(m.ElencaColonneBI(&errore));
}

TEST_P(MatriceRidDb, FormFromPeriodToExports)
{
    QDir().mkpath(m_folder->file(u"prog"_s));
    setProgramFolder(m_folder->file(u"prog"_s));
    ASSERT_TRUE(test::scriviModelloXlsx(m_folder->file(u"prog/MatriceBI.xlsx"_s)));
    impostaApriDocumento([](const QString &) {});
    ScriptedPromptService prompt;
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmStatBIrid"_s));
    auto *f = qobject_cast<FrmStatBIrid *>(w.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), u"FrmStatBIrid"_s);
    EXPECT_EQ(f->windowTitle(), u"Statistiche B.I."_s);
    EXPECT_EQ(f->GrigliaBI->rowCount(), f->griglia().righe());
    EXPECT_EQ(f->GrigliaBI->columnCount(), 2);
    EXPECT_TRUE(f->OpTipoStat[0]->isChecked());
    EXPECT_TRUE(f->txtCampo[2]->isHidden());
    EXPECT_FALSE(f->inStatoMatrice());
    // Both "xls" buttons, no short matrix.
    EXPECT_EQ(f->cmdSempli, nullptr);
    EXPECT_FALSE(f->cmdXLS->isHidden());
    EXPECT_EQ(f->cmdXLS->text(), u"xls"_s);
    EXPECT_EQ(f->cmdXlsNew->text(), u"xls"_s);
    // Alike in caption, they are told apart by their place: the text file
    // first, the workbook under it.
    ASSERT_EQ(f->cmdXLS->parentWidget(), f->cmdXlsNew->parentWidget());
    QLayout *esporta = f->cmdXLS->parentWidget()->layout();
    ASSERT_TRUE(esporta);
    EXPECT_LT(esporta->indexOf(f->cmdXLS), esporta->indexOf(f->cmdXlsNew));
    f->cmdSempli_Click(); // nothing to export through
    EXPECT_TRUE(prompt.shown.isEmpty());

    f->txtCampo[1]->setText(u"32/03/2026"_s);
    EXPECT_FALSE(f->validaData(1));
    EXPECT_EQ(prompt.lastMessage(), u"La data inserita non è corretta"_s);
    // Leaving the article, operator or metre fields is never refused.
    const auto detti = prompt.shown.size();
    for (int i : {3, 4, 6, 7}) {
        f->txtCampo[i]->setText(u"32/03/2026 abc"_s);
        emit f->txtCampo[i]->editingFinished();
        f->txtCampo[i]->clear();
    }
    EXPECT_EQ(prompt.shown.size(), detti);
    f->cmdConfermaPeriodo_Click(); // refused the same way: still on the period
    EXPECT_FALSE(f->inStatoMatrice());
    // Escape is no way out: only "Esci" (or the window's own close) ends it.
    f->show();
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    f->hide();
    // "Cambia periodo" with the period open neither moves nor resizes the form.
    const QRect inPeriodo = f->geometry();
    f->cmdReset_Click();
    EXPECT_EQ(f->geometry(), inPeriodo);
    EXPECT_TRUE(f->frmPeriodo->isEnabled());
    f->txtCampo[0]->setText(u"01/03/2026"_s);
    f->txtCampo[1]->setText(u"31/03/2026"_s);

    // "personale" opens the personnel cost on the period typed here.
    QStringList periodoPersonale;
    QTimer::singleShot(0, [&] {
        if (auto *p = qobject_cast<FrmStatPers *>(QApplication::activeModalWidget())) {
            periodoPersonale = {p->txtCampo[0]->text(), p->txtCampo[1]->text()};
            p->reject();
        }
    });
    auto *personale = f->findChild<QPushButton *>(u"cmdStatPers"_s);
    ASSERT_TRUE(personale && personale->isEnabled());
    personale->click();
    EXPECT_EQ(periodoPersonale, (QStringList{u"01/03/2026"_s, u"31/03/2026"_s}));

    impostaCostoPersonaleBI([](QDate, QDate, QString *) -> std::optional<TotaliPersonaleBI> {
        return TotaliPersonaleBI{u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
    });
    f->cmdConfermaPeriodo_Click();
    impostaCostoPersonaleBI({});
    ASSERT_TRUE(f->inStatoMatrice());
    EXPECT_FALSE(f->frmPeriodo->isEnabled());
    EXPECT_EQ(f->totcosti->text(), u"500,00"_s);
    // The form fits a 1280 x 1024 screen.
    EXPECT_LE(f->frameGeometry().width(), 1280);
    EXPECT_LE(f->frameGeometry().height(), 1024);

    f->OpTipoStat[1]->setChecked(true); // "Articolo"
    f->txtCampo[2]->setText(u"1001"_s);
    f->cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 3);
    EXPECT_EQ(f->GrigliaBI->item(0, 1)->text(), u"TOT"_s);
    // The titles', the totals' and a code's widths as the layout has them,
    // wider where a title or a figure would not be read whole.
    EXPECT_GE(f->GrigliaBI->columnWidth(0), 3300 / 15);
    EXPECT_GE(f->GrigliaBI->columnWidth(1), 2200 / 15);
    EXPECT_EQ(f->GrigliaBI->columnWidth(2), f->GrigliaBI->horizontalHeader()->defaultSectionSize());
    for (int r = 1; r < f->GrigliaBI->rowCount(); ++r)
        EXPECT_LT(f->GrigliaBI->fontMetrics().horizontalAdvance(f->GrigliaBI->item(r, 0)->text()),
                  f->GrigliaBI->columnWidth(0))
            << r;
    EXPECT_EQ(f->GrigliaBI->item(0, 2)->text(), u"ART1"_s);
    EXPECT_EQ(f->txtCampo[2]->text(), u"1001"_s);
    EXPECT_TRUE(f->txtCampo[3]->text().isEmpty());

    // Scrolled sideways to its last column, the grid keeps the titles and
    // "TOT" at its left edge.
    f->show();
    f->GrigliaBI->setColumnWidth(2, 600);
    f->GrigliaBI->setFixedWidth(f->GrigliaBI->columnWidth(0) + f->GrigliaBI->columnWidth(1) + 200);
    QApplication::processEvents();
    f->GrigliaBI->horizontalScrollBar()->setValue(f->GrigliaBI->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const int y = f->GrigliaBI->viewport()->mapTo(f->GrigliaBI, QPoint(0, f->GrigliaBI->rowViewportPosition(13) + 2)).y();
    const int x0 = f->GrigliaBI->frameWidth() + 2;
    EXPECT_EQ(test::cellaVista(f->GrigliaBI, QPoint(x0, y)), (std::pair{13, 0}));
    EXPECT_EQ(test::cellaVista(f->GrigliaBI, QPoint(x0 + f->GrigliaBI->columnWidth(0) + 2, y)), (std::pair{13, 1}));
    EXPECT_EQ(test::cellaVista(f->GrigliaBI, QPoint(f->GrigliaBI->width() - 20, y)).second, 2);
    // Scrolled down to the cost items, the heading row stays on top, over
    // the held titles and "TOT" too.
    QScrollBar *giu = f->GrigliaBI->verticalScrollBar();
    ASSERT_GT(giu->maximum(), 0);
    giu->setValue(giu->maximum());
    QApplication::processEvents();
    const int yTesta = f->GrigliaBI->frameWidth() + 3;
    EXPECT_EQ(test::intestazioneVista(f->GrigliaBI, QPoint(f->GrigliaBI->width() - 20, yTesta)), u"ART1"_s);
    EXPECT_EQ(test::intestazioneVista(f->GrigliaBI, QPoint(x0 + f->GrigliaBI->columnWidth(0) + 2, yTesta)),
              u"TOT"_s);
    EXPECT_GT(test::cellaVista(f->GrigliaBI, QPoint(x0, y)).first, 13);
    giu->setValue(0);
    QApplication::processEvents();
    // A double click on a title held there is the grid's own.
    std::vector<std::pair<int, QString>> daTitolo;
    impostaMostraSemaforo([&](int r, const QString &t) { daTitolo.emplace_back(r, t); });
    QWidget *sotto = f->GrigliaBI->childAt(QPoint(x0, y));
    ASSERT_TRUE(sotto);
    const QPoint qui = sotto->mapFrom(f->GrigliaBI, QPoint(x0, y));
    QTest::mouseClick(sotto, Qt::LeftButton, {}, qui);
    QTest::mouseDClick(sotto, Qt::LeftButton, {}, qui);
    impostaMostraSemaforo({});
    EXPECT_EQ(daTitolo, (std::vector<std::pair<int, QString>>{{13, u"MT.CONTROLLATI"_s}}));

    // A double click on a value cell: the thresholds of its row, titled, and
    // the grid's current cell back on the row's title.
    std::vector<std::pair<int, QString>> aperti;
    impostaMostraSemaforo([&](int r, const QString &t) { aperti.emplace_back(r, t); });
    f->GrigliaBI->setCurrentCell(13, 2);
    QApplication::processEvents();
    QScrollBar *lato = f->GrigliaBI->horizontalScrollBar();
    const int scorso = lato->value();
    ASSERT_GT(scorso, 0);
    f->GrigliaBI_DblClick(13);
    impostaMostraSemaforo({});
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0], (std::pair<int, QString>{13, u"MT.CONTROLLATI"_s}));
    EXPECT_EQ(f->GrigliaBI->currentRow(), 13);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 0);
    // The cursor went back to the title; the view stayed on the last column.
    QApplication::processEvents();
    EXPECT_EQ(lato->value(), scorso);

    // The text file: the whole grid as shown.
    const QString csv = m_folder->file(u"statistiche.csv"_s);
    prompt.chooseFile(csv);
    f->cmdXLS_Click();
    EXPECT_EQ(prompt.lastMessage(), u"File creato"_s);
    // Written cell by cell, the grid is left on its last cell.
    EXPECT_EQ(f->GrigliaBI->currentRow(), f->GrigliaBI->rowCount() - 1);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 2);
    EXPECT_EQ(lato->value(), scorso);
    const QByteArray testo = ridLeggi(csv);
    EXPECT_TRUE(testo.startsWith(";TOT;ART1;\r\n"));
    EXPECT_EQ(testo.count("\r\n"), f->GrigliaBI->rowCount());
    EXPECT_EQ(testo.count(';'), 3 * f->GrigliaBI->rowCount());

    // The workbook: every grid row, the titles grey.
    const QString xlsx = m_folder->file(u"Export.xlsx"_s);
    prompt.chooseFile(xlsx);
    prompt.answer(Answer::No);
    f->GrigliaBI->setCurrentCell(13, 1);
    f->cmdXlsNew_Click();
    EXPECT_EQ(prompt.shown.last().title, u"APRE DOCUMENTO"_s);
    EXPECT_EQ(f->GrigliaBI->currentRow(), f->GrigliaBI->rowCount() - 1);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 2);
    // A cancelled dialog walks nothing: the cursor stays.
    f->GrigliaBI->setCurrentCell(13, 1);
    f->cmdXlsNew_Click();
    EXPECT_EQ(f->GrigliaBI->currentRow(), 13);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 1);
    const auto libro = workbook::Workbook::open(xlsx);
    ASSERT_TRUE(libro);
    workbook::Sheet *s = libro->sheet(0);
    EXPECT_EQ(s->value(1, 3), QVariant(u"ART1"_s));
    EXPECT_EQ(s->fill(f->GrigliaBI->rowCount(), 1), QColor(128, 128, 128));
    EXPECT_EQ(s->fill(f->GrigliaBI->rowCount(), 2), QColor(180, 180, 180));

    // By customer: each customer's column 1800 twips wide, the width an
    // earlier run left (the article's, widened above) gone with it.
    f->OpTipoStat[0]->setChecked(true);
    f->cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 4);
    EXPECT_EQ(f->GrigliaBI->horizontalHeaderItem(2)->text(), u"1005-Bianchi"_s);
    // A customer's heading, code and name, reads from the cell's top left.
    for (int c : {2, 3})
        EXPECT_EQ(Qt::Alignment(f->GrigliaBI->horizontalHeaderItem(c)->textAlignment()), Qt::AlignLeft | Qt::AlignTop)
            << c;
    for (int c : {2, 3})
        EXPECT_EQ(f->GrigliaBI->columnWidth(c), 1800 / 15) << c;
    // A run by article refused for its metres leaves the customers' matrix
    // drawn as a customers' matrix.
    f->OpTipoStat[1]->setChecked(true);
    f->txtCampo[6]->setText(u"abc"_s);
    f->cmdCalcolaGrigliaBI_Click();
    f->txtCampo[6]->clear();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 4);
    EXPECT_EQ(f->GrigliaBI->horizontalHeaderItem(2)->text(), u"1005-Bianchi"_s);
    for (int c : {2, 3}) {
        EXPECT_EQ(Qt::Alignment(f->GrigliaBI->horizontalHeaderItem(c)->textAlignment()), Qt::AlignLeft | Qt::AlignTop)
            << c;
        EXPECT_EQ(f->GrigliaBI->columnWidth(c), 1800 / 15) << c;
    }

    // The totals alone, exported over the earlier text file: two fields a line.
    f->OpTipoStat[3]->setChecked(true);
    f->cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 2);
    prompt.chooseFile(csv);
    f->cmdXLS_Click();
    const QByteArray soli = ridLeggi(csv);
    EXPECT_TRUE(soli.startsWith(";TOT;\r\n"));
    EXPECT_EQ(soli.count("\r\n"), f->GrigliaBI->rowCount());
    for (const QByteArray &riga : soli.split('\n').mid(0, f->GrigliaBI->rowCount()))
        EXPECT_EQ(riga.count(';'), 2) << riga.constData();

    // "Cambia periodo": the period open again, the grid, the totals and the
    // fields as they were; a second press changes nothing.
    const QString metri = f->GrigliaBI->item(13, 1)->text();
    f->txtCampo[3]->setText(u"ART1"_s);
    // The top band alone, as a form just opened shows it.
    FrmStatBIrid nuovo;
    nuovo.show();
    QApplication::processEvents();
    const int altezzaPeriodo = nuovo.height();
    nuovo.hide();
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        f->cmdReset_Click();
        QApplication::processEvents();
        EXPECT_FALSE(f->inStatoMatrice());
        EXPECT_TRUE(f->frmPeriodo->isEnabled());
        EXPECT_EQ(f->height(), altezzaPeriodo) << "the matrix area's room given back";
        EXPECT_EQ(f->GrigliaBI->columnCount(), 2);
        EXPECT_EQ(f->GrigliaBI->item(13, 1)->text(), metri);
        EXPECT_EQ(f->totcosti->text(), u"500,00"_s);
        EXPECT_EQ(f->txtCampo[0]->text(), u"01/03/2026"_s);
        EXPECT_EQ(f->txtCampo[3]->text(), u"ART1"_s);
    }
    setProgramFolder(QString());
    impostaApriDocumento({});
}

// The customer search fills the customer field only with a customer chosen;
// each calendar button fills its own date field, the field kept when no day
// is chosen.
TEST_P(MatriceRidDb, CustomerSearchAndCalendars)
{
    FrmStatBIrid f(nullptr, conn());
    const QString oggi = f.txtCampo[0]->text();
    impostaMostraCalendario([&](const QString &giorno) { return giorno == oggi ? u"01/03/2026"_s : giorno; });
    f.txtCampo[1]->setText(u"nessuna"_s);
    for (int i : {0, 1}) {
        auto *b = f.findChild<QPushButton *>(u"CmdRicData_%1"_s.arg(i));
        ASSERT_TRUE(b && b->isEnabled()) << i;
        b->click();
    }
    impostaMostraCalendario({});
    EXPECT_EQ(f.txtCampo[0]->text(), u"01/03/2026"_s);
    EXPECT_EQ(f.txtCampo[1]->text(), u"nessuna"_s);
    f.txtCampo[1]->setText(u"31/03/2026"_s);

    // The customer search lies in the matrix area: open once the period is.
    impostaCostoPersonaleBI([](QDate, QDate, QString *) -> std::optional<TotaliPersonaleBI> {
        return TotaliPersonaleBI{u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
    });
    f.cmdConfermaPeriodo_Click();
    impostaCostoPersonaleBI({});
    ASSERT_TRUE(f.inStatoMatrice());
    f.OpTipoStat[1]->setChecked(true); // "Articolo": the customer field shows
    f.txtCampo[2]->setText(u"77"_s);
    QString titolo;
    impostaMostraRicerca([&](DialogoRicerca, const RichiestaRicerca &r, const ScriviIndirizzoFn &) {
        titolo = r.pCaption;
        return QString();
    });
    ASSERT_TRUE(f.CmdRicCLI->isVisibleTo(&f) && f.CmdRicCLI->isEnabledTo(&f));
    f.CmdRicCLI->click();
    EXPECT_EQ(titolo, u"Trova CLIENTE"_s);
    EXPECT_EQ(f.txtCampo[2]->text(), u"77"_s); // nothing chosen: the code stays
    impostaMostraRicerca([](DialogoRicerca, const RichiestaRicerca &, const ScriviIndirizzoFn &) { return u"1005"_s; });
    f.CmdRicCLI->click();
    impostaMostraRicerca({});
    EXPECT_EQ(f.txtCampo[2]->text(), u"1005"_s);
}

// A work order of customer 0, priced -1: the codes that as a filter would
// mean every customer or every price head a column of their own pieces,
// never the totals again under their heading.
TEST_P(MatriceRidDb, CodesThatMeanAllAsAFilterAreColumnsOfTheirOwn)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) "
         "VALUES ('26000009', 0, 'ART1', -1)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES ('26000009', 1, 7, ?, 'OP1', 77)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 9), QTime()))});
    const struct {
        ChiaveMatrice chiave;
        QString intestazione;
    } casi[] = {{ChiaveMatrice::Cliente, u"0-"_s}, {ChiaveMatrice::Prezzo, u"-1"_s}};
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.chiave));
        MatriceBI m(ProfiloMatrice::Ridotta, conn());
        m.chiave = c.chiave;
        m.campi = marzo();
        m.totali = {u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        ASSERT_EQ(m.griglia.colonne(), 5);
        EXPECT_EQ(m.griglia.testo(0, 4), c.intestazione);
        // Metres, pieces, sales: the totals hold it, its column holds it alone.
        EXPECT_EQ(m.griglia.testo(13, 1), u"417,00"_s);
        EXPECT_EQ(m.griglia.testo(13, 4), u"7,00"_s);
        EXPECT_EQ(m.griglia.testo(35, 4), u"1"_s);
        EXPECT_EQ(m.griglia.testo(10, 4), u"-7,00"_s);
    }
}

TZ_INSTANTIATE_DB_TEST(MatriceRidDb);

// The type of statistic hides the filter of the dimension that makes the
// columns and empties it; the other filters stay as typed.
TEST(FrmStatBIridTipo, EachTypeHidesAndEmptiesItsOwnFilter)
{
    FrmStatBIrid f;
    const QString oggi = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(f.txtCampo[0]->text(), oggi);
    EXPECT_EQ(f.txtCampo[1]->text(), oggi);
    EXPECT_TRUE(f.CmdRicCLI->isHidden()); // "Cliente" at load
    EXPECT_TRUE(f.FrmOperativo->isHidden());
    const struct {
        int prima, tipo;
        bool nascosti[3]; // customer, article, operator
        const char *testi[3];
    } casi[] = {
        {4, 0, {true, false, false}, {"", "ART1", "OP1"}},
        {0, 1, {false, true, false}, {"1001", "", "OP1"}},
        {0, 2, {false, false, true}, {"1001", "ART1", ""}},
        {0, 3, {false, false, false}, {"1001", "ART1", "OP1"}},
        {3, 4, {false, false, false}, {"1001", "ART1", "OP1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo);
        f.OpTipoStat[c.prima]->setChecked(true);
        f.txtCampo[2]->setText(u"1001"_s);
        f.txtCampo[3]->setText(u"ART1"_s);
        f.txtCampo[4]->setText(u"OP1"_s);
        f.OpTipoStat[c.tipo]->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.txtCampo[2 + i]->isHidden(), c.nascosti[i]) << i;
            EXPECT_EQ(f.txtCampo[2 + i]->text(), QString::fromLatin1(c.testi[i])) << i;
        }
        EXPECT_EQ(f.CmdRicCLI->isHidden(), c.tipo == 0);
        EXPECT_FALSE(f.txtCampo[6]->isHidden());
        EXPECT_FALSE(f.txtCampo[7]->isHidden());
    }
}

// Leaving "A Data" with a text that is no date says so and keeps the focus
// there; a good date lets it go.
TEST(FrmStatBIridData, LeavingABadDateKeepsTheFocus)
{
    ScriptedPromptService prompt;
    FrmStatBIrid f;
    f.show();
    QApplication::setActiveWindow(&f);
    const struct {
        const char *testo;
        bool trattenuto;
    } casi[] = {{"31/02/2026", true}, {"oggi", true}, {"28/02/2026", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        prompt.shown.clear();
        f.txtCampo[1]->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(f.txtCampo[1]->hasFocus());
        f.txtCampo[1]->setText(QString::fromLatin1(c.testo));
        f.txtCampo[0]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.txtCampo[1]->hasFocus(), c.trattenuto);
        EXPECT_EQ(prompt.lastMessage() == u"La data inserita non è corretta"_s, c.trattenuto);
        // Leaving again without correcting it: refused again.
        prompt.shown.clear();
        f.txtCampo[0]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.txtCampo[1]->hasFocus(), c.trattenuto);
        EXPECT_EQ(prompt.lastMessage() == u"La data inserita non è corretta"_s, c.trattenuto);
    }
}

// The whole-grid text file of any matrix, byte for byte: untrimmed texts,
// ";" after every field, CR LF, Windows-1252; a ";" in a heading no longer
// shifts the fields after it.
TEST(MatriceRidTesto, GoldenBytesOfTheReducedAndTheMonthGrid)
{
    for (ProfiloMatrice profilo : {ProfiloMatrice::Ridotta, ProfiloMatrice::Mensile}) {
        SCOPED_TRACE(int(profilo));
        GrigliaMatriceBI g(profilo);
        const int colonne = profilo == ProfiloMatrice::Mensile ? 33 : 4;
        g.impostaColonne(colonne);
        g.scrivi(0, 1, u"TOT"_s);
        g.scrivi(0, 2, u"1005-BIANCHI; SNC"_s);
        g.scrivi(0, colonne - 1, u"Città "_s);
        g.scrivi(1, 1, u" 1.234,50 "_s);
        g.scrivi(1, 2, u"€"_s);
        for (int r = 1; r < g.righe(); ++r)
            g.scrivi(r, 0, r == 1 ? u"VA EU CQ tessuto"_s : QString()); // titles of our own
        QTemporaryDir dir;
        const QString path = dir.filePath(u"statistiche.csv"_s);
        QString errore;
        ASSERT_TRUE(scriviTestoMatriceBI(g, path, &errore)) << qPrintable(errore);
        const QByteArray vuoti(colonne - 3, ';');
        QByteArray atteso = ";TOT;1005-BIANCHI  SNC;" + QByteArray(colonne - 4, ';') + "Citt\xE0 ;\r\n"
                            "VA EU CQ tessuto; 1.234,50 ;\x80;" + vuoti + "\r\n";
        for (int r = 2; r < g.righe(); ++r)
            atteso += QByteArray(colonne, ';') + "\r\n";
        EXPECT_EQ(ridLeggi(path), atteso);
    }
}

} // namespace
