/*
 * Runs the dialog for the monthly indicator matrix: the widgets hold the input and the picture,
 * while m_griglia does the computing. A run copies the boxes and the chosen radio button into the
 * builder, computes, copies its results back and redraws the table from griglia(). Period,
 * statistic type, coefficients and costs sit in hidden frames, yet their text still feeds or
 * receives each run. Exports and the threshold dialog work from the matrix, so table rows and
 * matrix rows must keep the same numbers.
 */
#include "frmstatbistorico.h"

#include "esportamatricebi.h"
#include "frmstatbi.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "platform/ui/colonnefisse.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

// Twips as the grid's pixels.
constexpr int kStoricoLarghezzaTitoli = 3300 / 15, kStoricoLarghezzaTotali = 2200 / 15;

// Opens a form known only by its registered name and waits until it is closed. The unique_ptr owns
// it, so it is destroyed on return; a null result or a widget that is not a QDialog ends the call
// with nothing shown.
void storicoMostraForma(const QString &nome)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(nome));
    if (auto *d = qobject_cast<QDialog *>(w.get()))
        d->exec();
}

} // namespace

FrmStatBIStorico::FrmStatBIStorico(QWidget *parent, const QString &connection)
    : QDialog(parent), m_griglia(connection), m_conn(connection)
{
    setObjectName(u"FrmStatBIStorico"_s);
    setWindowTitle(u"Statistiche B.I."_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // All eight boxes exist before any frame is built, because the sections below pick them by
    // index and their layouts take them over: 0 and 1 the period, 2 the customer, 3 the article, 4
    // to 7 the hidden filters.
    for (int i = 0; i < 8; ++i) {
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo_%1"_s.arg(i));
    }
    txtCampo[0]->setText(u"01/01/2000"_s);

    // The period: kept as working fields, never shown.
    frmPeriodo = new QGroupBox(u"Periodo"_s, this);
    frmPeriodo->setObjectName(u"frmPeriodo"_s);
    auto *periodo = new QHBoxLayout(frmPeriodo);
    for (int i = 0; i < 2; ++i) {
        periodo->addWidget(new QLabel(i == 0 ? u"Da Data"_s : u"A Data"_s, frmPeriodo));
        periodo->addWidget(txtCampo[i]);
        CmdRicData[i] = makeSearchButton(u"CmdRicData_%1"_s.arg(i), frmPeriodo);
        periodo->addWidget(CmdRicData[i]);
        connect(CmdRicData[i], &QPushButton::clicked, this,
                [this, i] { txtCampo[i]->setText(frmSelezionaData::CercaStr(txtCampo[i]->text())); });
        // editingFinished comes from the user's Enter or loss of focus, not from setText, so the
        // dates written by code are not checked through here.
        connect(txtCampo[i], &QLineEdit::editingFinished, this, [this, i] { validaData(i); });
    }
    cmdConfermaPeriodo = makeButton(u"cmdConfermaPeriodo"_s, u"conferma periodo"_s, frmPeriodo);
    periodo->addWidget(cmdConfermaPeriodo);
    connect(cmdConfermaPeriodo, &QPushButton::clicked, this, &FrmStatBIStorico::cmdConfermaPeriodo_Click);
    frmPeriodo->hide();

    Frame1 = new QGroupBox(u"Tipo statistica"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *tipi = new QHBoxLayout(Frame1);
    // The order is tied to the key table in campiAlCostruttore: button 2, "Operatore", must stay
    // opposite ChiaveMatrice::Operatore. A new or moved entry has to change in both places.
    const QString nomiTipi[] = {u"Cliente"_s, u"Articolo"_s, u"Operatore"_s, u"Solo totali"_s, u"Prezzo"_s};
    for (int i = 0; i < 5; ++i) {
        OpTipoStat[i] = new QRadioButton(nomiTipi[i], Frame1);
        OpTipoStat[i]->setObjectName(u"OpTipoStat_%1"_s.arg(i));
        tipi->addWidget(OpTipoStat[i]);
    }
    Frame1->hide();

    frmCoefficenti = new QFrame(this);
    frmCoefficenti->setObjectName(u"frmCoefficenti"_s);
    auto *coeff = new QGridLayout(frmCoefficenti);
    tottempo = new QLineEdit(frmCoefficenti);
    totcosti = new QLineEdit(frmCoefficenti);
    totcostitot = new QLineEdit(frmCoefficenti);
    vendextra = new QLineEdit(frmCoefficenti);
    const std::pair<QLineEdit *, QString> caselle[] = {{tottempo, u"Tempo pagato"_s},
                                                      {totcosti, u"Costo personale"_s},
                                                      {totcostitot, u"Costo totale"_s},
                                                      {vendextra, QString()}};
    // Matched by position with the pairs above: index 1 gives the box totcosti its object name and
    // its caption "Costo personale", both in grid column 1.
    const char *nomiCaselle[] = {"tottempo", "totcosti", "totcostitot", "vendextra"};
    for (int i = 0; i < 4; ++i) {
        caselle[i].first->setObjectName(QString::fromLatin1(nomiCaselle[i]));
        coeff->addWidget(new QLabel(caselle[i].second, frmCoefficenti), 0, i);
        coeff->addWidget(caselle[i].first, 1, i);
    }
    // Disabling stops typing only; campiDalCostruttore still writes these boxes with setText, and
    // campiAlCostruttore reads the first three back on the next run.
    frmCoefficenti->setEnabled(false);
    frmCoefficenti->hide();

    frmcostit = new QFrame(this);
    frmcostit->setObjectName(u"frmcostit"_s);
    auto *costi = new QHBoxLayout(frmcostit);
    // Twelve labels, one for each entry of passaggio.lcosto; the placeholder text stays until the
    // first campiDalCostruttore.
    for (int i = 0; i < 12; ++i) {
        lcosto[i] = new QLabel(u"Label1"_s, frmcostit);
        lcosto[i]->setObjectName(u"lcosto_%1"_s.arg(i));
        costi->addWidget(lcosto[i]);
    }
    frmcostit->hide();
    frmbarra = new QFrame(this);
    frmbarra->setObjectName(u"frmbarra"_s);
    (new QVBoxLayout(frmbarra))->addWidget(new QLabel(u"elaborazione in corso..."_s, frmbarra));
    frmbarra->hide();
    lstnomi = new QListWidget(this);
    lstnomi->setObjectName(u"lstnomi"_s);
    lstnomi->hide();
    // The filters the user never sets.
    auto *altriFiltri = new QFrame(this);
    auto *af = new QHBoxLayout(altriFiltri);
    const std::pair<int, QString> nascosti[] = {{4, u"Operatore"_s}, {5, QString()}, {6, u"da mt"_s}, {7, u"a mt"_s}};
    for (const auto &[i, etichetta] : nascosti) {
        af->addWidget(new QLabel(etichetta, altriFiltri));
        af->addWidget(txtCampo[i]);
    }
    altriFiltri->hide();

    // The work area: the filters open to the user, the grid, the exports.
    FrmOperativo = new QFrame(this);
    FrmOperativo->setObjectName(u"FrmOperativo"_s);
    Frame2 = new QGroupBox(u"Selezione avanzata"_s, FrmOperativo);
    Frame2->setObjectName(u"Frame2"_s);
    auto *sel = new QHBoxLayout(Frame2);
    sel->addWidget(new QLabel(u"Cliente"_s, Frame2));
    sel->addWidget(txtCampo[2]);
    CmdRicCLI = makeSearchButton(u"CmdRicCLI"_s, Frame2);
    sel->addWidget(CmdRicCLI);
    sel->addWidget(new QLabel(u"Articolo"_s, Frame2));
    sel->addWidget(txtCampo[3]);
    cmdCalcolaGrigliaBI = makeButton(u"cmdCalcolaGrigliaBI"_s, u"Calcola"_s, Frame2);
    sel->addWidget(cmdCalcolaGrigliaBI);
    connect(CmdRicCLI, &QPushButton::clicked, this, [this] {
        const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, QString(), QString());
        // A code of zero or less means no customer to take, and the box keeps what was typed.
        if (d.Codice > 0)
            txtCampo[2]->setText(QString::number(d.Codice));
    });
    connect(cmdCalcolaGrigliaBI, &QPushButton::clicked, this, &FrmStatBIStorico::cmdCalcolaGrigliaBI_Click);

    Frame3 = new QGroupBox(u"Esporta"_s, FrmOperativo);
    Frame3->setObjectName(u"Frame3"_s);
    auto *esp = new QHBoxLayout(Frame3);
    cmdXlsNew = makeButton(u"cmdXlsNew"_s, u"xls"_s, Frame3);
    cmdXLS = makeButton(u"cmdXLS"_s, u"xls"_s, Frame3);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci"_s, Frame3);
    esp->addWidget(cmdXlsNew);
    esp->addWidget(cmdXLS);
    esp->addWidget(cmdEsci);
    cmdXLS->hide(); // the text export stays behind a button nobody sees
    connect(cmdXlsNew, &QPushButton::clicked, this, &FrmStatBIStorico::cmdXlsNew_Click);
    connect(cmdXLS, &QPushButton::clicked, this, &FrmStatBIStorico::cmdXLS_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);

    GrigliaBI = new QTableWidget(FrmOperativo);
    GrigliaBI->setObjectName(u"GrigliaBI"_s);
    GrigliaBI->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrigliaBI->verticalHeader()->hide();
    // The heading row stands in the grid's header: it stays in view while
    // the indicator rows scroll under it, and moves sideways with them.
    GrigliaBI->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GrigliaBI->horizontalHeader()->setHighlightSections(false);
    GrigliaBI->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed); // widths are the run's
    // The column is dropped: a double click anywhere on a row acts on the whole indicator.
    connect(GrigliaBI, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GrigliaBI_DblClick(r); });

    auto *testa = new QHBoxLayout;
    testa->addWidget(Frame2, 1);
    testa->addWidget(Frame3);
    auto *op = new QVBoxLayout(FrmOperativo);
    op->setContentsMargins(0, 0, 0, 0);
    op->addLayout(testa);
    op->addWidget(GrigliaBI, 1);

    auto *tutto = new QVBoxLayout(this);
    // A layout gives hidden widgets no room, so these seven take no space and FrmOperativo, with
    // the only stretch, fills the window.
    for (QWidget *w : std::initializer_list<QWidget *>{frmPeriodo, Frame1, frmCoefficenti, frmcostit, frmbarra,
                                                       altriFiltri, lstnomi})
        tutto->addWidget(w);
    tutto->addWidget(FrmOperativo, 1);
    resize(1240, 900);

    // The grid is drawn once before any computation, so mostraGriglia has to work on a matrix that
    // has not been calculated yet.
    mostraGriglia();
    // Radio buttons with the same parent exclude one another, so from here on one type is chosen
    // and campiAlCostruttore finds a key.
    OpTipoStat[0]->setChecked(true);
}

FrmStatBIStorico::~FrmStatBIStorico()
{
    // Done in this body because the child widgets still exist here; the base class destructor
    // deletes them afterwards.
    staccaRegole(this);
}

bool FrmStatBIStorico::validaData(int indice)
{
    // Only boxes 0 and 1 hold dates; the others pass unread.
    if (indice > 1)
        return true;
    if (dataMatrice(txtCampo[indice]->text()))
        return true;
    msgBox(dataMatriceNonValida());
    txtCampo[indice]->setFocus();
    return false;
}

void FrmStatBIStorico::cmdConfermaPeriodo_Click()
{
    // Only the frames change: every column of this matrix gets its own
    // period and personnel totals from "Calcola", so no cost of the typed
    // period is computed here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The enabled state of this frame is also the record that the period is confirmed:
    // riapriPeriodo reads it to decide whether there is anything to undo.
    frmPeriodo->setEnabled(false);
    FrmOperativo->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void FrmStatBIStorico::campiAlCostruttore()
{
    MatriceBI &m = m_griglia.matrice;
    // Filled by position, with text in every slot: a member moved in the struct would still
    // compile and would silently swap two filters. Index 5 is the price that campiDalCostruttore
    // reads back.
    m.campi = {txtCampo[0]->text(), txtCampo[1]->text(), txtCampo[2]->text(), txtCampo[3]->text(),
               txtCampo[4]->text(), txtCampo[5]->text(), txtCampo[6]->text(), txtCampo[7]->text()};
    m.totali = {tottempo->text(), totcosti->text(), totcostitot->text()};
    const ChiaveMatrice chiavi[] = {ChiaveMatrice::Cliente, ChiaveMatrice::Articolo, ChiaveMatrice::Operatore,
                                    ChiaveMatrice::SoloTotali, ChiaveMatrice::Prezzo};
    // With no button checked the builder would keep the key of its previous run.
    for (int i = 0; i < 5; ++i)
        if (OpTipoStat[i]->isChecked())
            m.chiave = chiavi[i];
}

void FrmStatBIStorico::campiDalCostruttore()
{
    const MatriceBI &m = m_griglia.matrice;
    // Only the period, the price, the totals and the costs come back; boxes 2, 3, 4, 6 and 7 keep
    // what the user typed.
    txtCampo[0]->setText(m.campi.daData);
    txtCampo[1]->setText(m.campi.aData);
    txtCampo[5]->setText(m.campi.prezzo);
    tottempo->setText(m.totali.tottempo);
    totcosti->setText(m.totali.totcosti);
    totcostitot->setText(m.totali.totcostitot);
    vendextra->setText(m.passaggio.vendextra);
    for (int i = 0; i < 12; ++i)
        lcosto[i]->setText(m.passaggio.lcosto[i]);
}

void FrmStatBIStorico::eseguiCostruttore(bool vecchio)
{
    campiAlCostruttore();
    // The older builder's notice comes before the pointer changes.
    bool attesa = false;
    // The callback captures a local by reference, so it must be cleared before this method
    // returns. The flag pairs the cursor's push with its restore: a run that ends before the
    // callback pushes nothing and must pop nothing. One restore undoes one push, so a run may call
    // it once at most.
    m_griglia.inizioLavoro = [&attesa] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        attesa = true;
    };
    QString errore;
    const bool ok = vecchio ? m_griglia.CalcolaGrigliaBIOLD(&errore) : m_griglia.calcola(&errore);
    m_griglia.inizioLavoro = {};
    if (attesa)
        QApplication::restoreOverrideCursor();
    // Fields and grid are refreshed after a failure too, so the form shows what the builder now
    // holds before the message appears.
    campiDalCostruttore();
    mostraGriglia();
    if (!ok)
        msgBox(errore);
}

void FrmStatBIStorico::cmdCalcolaGrigliaBI_Click()
{
    eseguiCostruttore(false);
}

void FrmStatBIStorico::CalcolaGrigliaBIOLD()
{
    eseguiCostruttore(true);
}

void FrmStatBIStorico::GrigliaBI_DblClick(int riga)
{
    // The method is public, so the row is checked here; with 10 rows, 0 to 9 pass and 10 is
    // refused.
    if (riga < 0 || riga >= GrigliaBI->rowCount())
        return;
    cellaCorrenteBI(GrigliaBI, riga, 0);
    // The title as the matrix holds it, not as the grid cell reads.
    FrmSemaforo::Apri(riga, griglia().testo(riga, 0));
}

void FrmStatBIStorico::cmdXLS_Click()
{
    // The current cell moves only when the export reports success; otherwise the user's position
    // is left alone.
    if (esportaTestoMatriceBI(griglia()))
        cellaDopoEsportazioneBI(GrigliaBI, RigheLibroBI::Tutte);
}

void FrmStatBIStorico::cmdXlsNew_Click()
{
    if (esportaLibroMatriceBI(griglia(), RigheLibroBI::Tutte))
        cellaDopoEsportazioneBI(GrigliaBI, RigheLibroBI::Tutte);
}

void FrmStatBIStorico::CaricaIntestazioni()
{
    // The builder needs the present filters and key before it lists the columns. On failure the
    // grid and lstnomi stay as they were.
    campiAlCostruttore();
    MatriceBI &m = m_griglia.matrice;
    QString errore;
    if (!m.ElencaColonneBI(&errore)) {
        msgBox(errore);
        return;
    }
    // No code: the titles alone, on the form and in what it exports.
    mostraGriglia();
    // Cleared first, since addItems appends and a second call would list the codes twice.
    lstnomi->clear();
    lstnomi->addItems(m.codiciColonne);
    lstnomi->setCurrentRow(m.codiceCorrente);
}

void FrmStatBIStorico::mostraCosti()
{
    storicoMostraForma(u"frmCosti"_s);
}

void FrmStatBIStorico::mostraStatPers()
{
    storicoMostraForma(u"frmStatPers"_s);
}

// Undoes cmdConfermaPeriodo_Click. On a form just built both frames are enabled, so a call before
// any confirmation returns at once and leaves the work area usable.
void FrmStatBIStorico::riapriPeriodo()
{
    // The period matrix that opened this form keeps its size and place.
    if (frmPeriodo->isEnabled())
        return;
    frmPeriodo->setEnabled(true);
    FrmOperativo->setEnabled(false);
}

void FrmStatBIStorico::mostraGriglia()
{
    const GrigliaMatriceBI &g = griglia();
    riempiTabellaBI(GrigliaBI, g);
    QStringList intestazioni;
    for (int c = 0; c < g.colonne(); ++c)
        intestazioni << g.testo(0, c);
    // Labels reach only columns that already exist, so the table is filled first.
    GrigliaBI->setHorizontalHeaderLabels(intestazioni);
    // Row 0 is hidden, not removed: its texts are already in the header, and table row 5 is still
    // matrix row 5 for the double click and the exports.
    GrigliaBI->setRowHidden(0, true);
    // The titles' column as wide as the layout has it, or wider where an
    // indicator title would not be read whole.
    larghezzaAlmeno(GrigliaBI, 0, kStoricoLarghezzaTitoli);
    // The totals columns are wider, the others have the grid's own width;
    // each is wider still where a heading or a figure would not be read
    // whole. Only which columns are wide is read here: the same in every year.
    const QVector<ColonnaMensile> colonne = colonneMensili(QDate::currentDate().year());
    // The column count is tested before colonne[c] is read, so a matrix of another width never
    // indexes the monthly list and gets default widths. By integer division the minimums are 3300
    // / 15 = 220 pixels for the titles and 2200 / 15 = 146 for wide columns. Fixed columns start
    // at four: a matrix of three or fewer scrolls whole.
    for (int c = 1; c < g.colonne(); ++c)
        larghezzaAlmeno(GrigliaBI, c,
                        g.colonne() == kColonneMensili && colonne[c].larga
                            ? kStoricoLarghezzaTotali
                            : GrigliaBI->horizontalHeader()->defaultSectionSize());
    // The titles and the two years stay beside whichever month is scrolled to.
    fissaColonne(GrigliaBI, g.colonne() > 3 ? 3 : 0);
}

void registerFrmStatBIStorico()
{
    // The factory ignores its string argument and builds the form with no parent and an empty
    // connection; whoever calls create must delete it, as storicoMostraForma does.
    FormRegistry::instance().registerForm(u"FrmStatBIStorico"_s,
                                          [](const QString &) { return new FrmStatBIStorico; });
}

} // namespace tz::stats
