#include "frmstatbi.h"

#include "esportamatricebi.h"
#include "frmstatpers.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "platform/regional.h"
#include "platform/ui/colonnefisse.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::stats {

using namespace Qt::StringLiterals;

namespace {

// The titles', the "TOT" column's and a customer column's widths, 3300, 2200
// and 1800 twips at 15 twips a pixel.
constexpr int kLarghezzaTitoli = 3300 / 15, kLarghezzaTotali = 2200 / 15, kLarghezzaCliente = 1800 / 15;

CostoPersonaleBIFn &frmStatBICosto()
{
    static CostoPersonaleBIFn fn;
    return fn;
}

QColor frmStatBIColore(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

void impostaCostoPersonaleBI(CostoPersonaleBIFn fn)
{
    frmStatBICosto() = std::move(fn);
}

FrmStatBI::FrmStatBI(QWidget *parent, const QString &connection)
    : FrmStatBI(ProfiloMatrice::Completa, parent, connection)
{
}

FrmStatBI::~FrmStatBI()
{
    staccaRegole(this);
}

FrmStatBI::FrmStatBI(ProfiloMatrice profilo, QWidget *parent, const QString &connection)
    : QDialog(parent), m_matrice(profilo, connection)
{
    setObjectName(u"FrmStatBI"_s);
    setWindowTitle(u"Statistiche B.I."_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (int i = 0; i < 8; ++i) {
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo_%1"_s.arg(i));
    }
    const QString oggi = regional::dateText(QDate::currentDate());
    txtCampo[0]->setText(oggi);
    txtCampo[1]->setText(oggi);
    txtCampo[5]->setText(u"-1"_s);
    txtCampo[5]->hide();

    // Top band: period, totals, small commands.
    frmPeriodo = new QGroupBox(u"Periodo"_s, this);
    frmPeriodo->setObjectName(u"frmPeriodo"_s);
    auto *periodo = new QHBoxLayout(frmPeriodo);
    for (int i = 0; i < 2; ++i) {
        periodo->addWidget(new QLabel(i == 0 ? u"Da Data"_s : u"A Data"_s, frmPeriodo));
        periodo->addWidget(txtCampo[i]);
        QPushButton *cal = makeSearchButton(u"CmdRicData_%1"_s.arg(i), frmPeriodo);
        periodo->addWidget(cal);
        connect(cal, &QPushButton::clicked, this, [this, i] {
            txtCampo[i]->setText(frmSelezionaData::CercaStr(txtCampo[i]->text()));
        });
        // Checked each time the box is left, as long as it holds no date: a
        // box left once with a wrong date and left again unchanged is
        // refused again (editingFinished is not emitted a second time).
        txtCampo[i]->installEventFilter(this);
    }
    QPushButton *conferma = makeButton(u"cmdConfermaPeriodo"_s, u"conferma periodo"_s, frmPeriodo);
    periodo->addWidget(conferma);
    connect(conferma, &QPushButton::clicked, this, &FrmStatBI::cmdConfermaPeriodo_Click);

    auto *coeff = new QGroupBox(this);
    coeff->setObjectName(u"frmCoefficenti"_s);
    auto *gc = new QGridLayout(coeff);
    tottempo = new QLineEdit(coeff);
    totcosti = new QLineEdit(coeff);
    totcostitot = new QLineEdit(coeff);
    const std::pair<QLineEdit *, QString> caselle[] = {
        {totcosti, u"Costo personale"_s}, {totcostitot, u"Costo totale"_s}, {tottempo, u"Tempo pagato"_s}};
    for (int i = 0; i < 3; ++i) {
        gc->addWidget(new QLabel(caselle[i].second, coeff), 0, i);
        caselle[i].first->setReadOnly(true);
        gc->addWidget(caselle[i].first, 1, i);
    }
    tottempo->setObjectName(u"tottempo"_s);
    totcosti->setObjectName(u"totcosti"_s);
    totcostitot->setObjectName(u"totcostitot"_s);

    QPushButton *reset = makeButton(u"cmdReset"_s, u"Cambia periodo"_s, this);
    connect(reset, &QPushButton::clicked, this, &FrmStatBI::cmdReset_Click);
    QPushButton *esci = makeButton(u"cmdEsci"_s, u"Esci"_s, this);
    connect(esci, &QPushButton::clicked, this, &QDialog::close);
    auto *comandi = new QGridLayout;
    comandi->addWidget(reset, 0, 0, 2, 1);
    const std::pair<const char *, const char *> forme[] = {
        {"cmdCosti", "frmCosti"}, {"cmdStatPers", "frmStatPers"}, {"cmdStorico", "FrmStatBIStorico"}};
    const QString didascalie[] = {u"Costi"_s, u"personale"_s, u"Storico"_s};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = makeButton(QString::fromLatin1(forme[i].first), didascalie[i], this);
        const QString forma = QString::fromLatin1(forme[i].second);
        // Shown only where the form is registered in this installation.
        b->setEnabled(FormRegistry::instance().hasForm(forma));
        connect(b, &QPushButton::clicked, this, [this, forma] {
            // The personnel cost opens on the matrix's period by itself.
            std::unique_ptr<QWidget> w(FormRegistry::instance().create(forma));
            if (auto *d = qobject_cast<QDialog *>(w.get()))
                d->exec();
        });
        // "Costi" and "personale" side by side on top, "Storico" under "Costi".
        comandi->addWidget(b, i / 2, 1 + i % 2);
    }
    comandi->addWidget(esci, 1, 2);
    auto *fascia = new QHBoxLayout;
    fascia->addWidget(frmPeriodo);
    fascia->addWidget(coeff);
    fascia->addLayout(comandi);

    // Work area: type, advanced selection, grid.
    FrmOperativo = new QFrame(this);
    FrmOperativo->setObjectName(u"FrmOperativo"_s);
    auto *tipo = new QGroupBox(u"Tipo statistica"_s, FrmOperativo);
    auto *gt = new QGridLayout(tipo);
    const QString tipi[] = {u"Cliente"_s, u"Articolo"_s, u"Operatore"_s, u"Solo totali"_s, u"Prezzo"_s};
    for (int i = 0; i < 5; ++i) {
        OpTipoStat[i] = new QRadioButton(tipi[i], tipo);
        OpTipoStat[i]->setObjectName(u"OpTipoStat_%1"_s.arg(i));
        gt->addWidget(OpTipoStat[i], i / 3, i % 3);
        connect(OpTipoStat[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OpTipoStat_Click();
        });
    }
    QPushButton *calcola = makeButton(u"cmdCalcolaGrigliaBI"_s, u"Calcola"_s, tipo);
    gt->addWidget(calcola, 1, 2);
    connect(calcola, &QPushButton::clicked, this, &FrmStatBI::cmdCalcolaGrigliaBI_Click);

    auto *avanzata = new QGroupBox(u"Selezione avanzata"_s, FrmOperativo);
    auto *ga = new QGridLayout(avanzata);
    const std::pair<int, QString> filtri[] = {{2, u"Cliente"_s}, {3, u"Articolo"_s}, {4, u"Operatore"_s},
                                              {6, u"da mt"_s}, {7, u"a mt"_s}};
    int col = 0;
    for (const auto &[campo, testo] : filtri) {
        const int indice = campo <= 4 ? campo : campo - 6;
        m_labelInt[indice] = new QLabel(testo, avanzata);
        ga->addWidget(m_labelInt[indice], 0, col);
        ga->addWidget(txtCampo[campo], 1, col);
        ++col;
    }
    CmdRicCLI = makeSearchButton(u"CmdRicCLI"_s, avanzata);
    ga->addWidget(CmdRicCLI, 1, col);
    connect(CmdRicCLI, &QPushButton::clicked, this, [this] {
        const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[2]->text(), QString());
        if (d.Codice > 0)
            txtCampo[2]->setText(QString::number(d.Codice));
    });

    auto *esporta = new QGroupBox(u"Esporta"_s, FrmOperativo);
    esporta->setObjectName(u"Frame3"_s);
    auto *ge = new QVBoxLayout(esporta);
    cmdSempli = makeButton(u"cmdSempli"_s, u"semplificata"_s, esporta);
    cmdXlsNew = makeButton(u"cmdXlsNew"_s, u"xls"_s, esporta);
    cmdXLS = makeButton(u"cmdXLS"_s, u"xls"_s, esporta);
    cmdXLS->hide(); // the text export stays behind a button nobody sees
    ge->addWidget(cmdSempli);
    ge->addWidget(cmdXlsNew);
    ge->addWidget(cmdXLS);
    connect(cmdSempli, &QPushButton::clicked, this, &FrmStatBI::cmdSempli_Click);
    connect(cmdXlsNew, &QPushButton::clicked, this, &FrmStatBI::cmdXlsNew_Click);
    connect(cmdXLS, &QPushButton::clicked, this, &FrmStatBI::cmdXLS_Click);

    GrigliaBI = new QTableWidget(FrmOperativo);
    GrigliaBI->setObjectName(u"GrigliaBI"_s);
    GrigliaBI->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrigliaBI->verticalHeader()->hide();
    // The heading row stands in the grid's header: it stays in view while
    // the indicator rows scroll under it, and moves sideways with them.
    GrigliaBI->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GrigliaBI->horizontalHeader()->setHighlightSections(false);
    GrigliaBI->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed); // widths are the run's
    connect(GrigliaBI, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GrigliaBI_DblClick(r); });

    m_barra = new QFrame(FrmOperativo);
    auto *gb = new QVBoxLayout(m_barra);
    gb->addWidget(new QLabel(u"elaborazione in corso..."_s, m_barra));
    m_barrabi = new QProgressBar(m_barra);
    gb->addWidget(m_barrabi);
    m_barra->hide();

    auto *testaOp = new QHBoxLayout;
    testaOp->addWidget(tipo);
    testaOp->addWidget(avanzata, 1);
    testaOp->addWidget(esporta);
    auto *op = new QVBoxLayout(FrmOperativo);
    op->setContentsMargins(0, 0, 0, 0);
    op->addLayout(testaOp);
    op->addWidget(m_barra);
    op->addWidget(GrigliaBI, 1);

    auto *tutto = new QVBoxLayout(this);
    tutto->addLayout(fascia);
    tutto->addWidget(FrmOperativo, 1);
    FrmOperativo->setEnabled(false);
    FrmOperativo->hide();
    resize(1200, 120);

    mostraGriglia();
    OpTipoStat[0]->setChecked(true);
}

bool FrmStatBI::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && focoTraCampi(e))
        for (int i = 0; i < 2; ++i)
            if (o == txtCampo[i])
                validaData(i);
    return QDialog::eventFilter(o, e);
}

void FrmStatBI::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmStatBI::validaData(int indice)
{
    if (indice > 1)
        return true;
    if (dataMatrice(txtCampo[indice]->text()))
        return true;
    msgBox(dataMatriceNonValida());
    txtCampo[indice]->setFocus();
    return false;
}

bool FrmStatBI::inStatoMatrice() const
{
    return FrmOperativo->isEnabled();
}

void FrmStatBI::cmdConfermaPeriodo_Click()
{
    if (!validaData(0) || !validaData(1))
        return;
    const QDate dal = *dataMatrice(txtCampo[0]->text());
    const QDate al = *dataMatrice(txtCampo[1]->text());
    if (!frmStatBICosto()) {
        msgBox(u"Il calcolo del costo del personale non è disponibile"_s);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const auto totali = frmStatBICosto()(dal, al, &errore);
    QApplication::restoreOverrideCursor();
    if (!totali) {
        // Nothing is handed over: the matrix stays on the period.
        msgBox(errore);
        return;
    }
    tottempo->setText(totali->tottempo);
    totcosti->setText(totali->totcosti);
    totcostitot->setText(totali->totcostitot);
    m_posPeriodo = pos();
    frmPeriodo->setEnabled(false);
    FrmOperativo->setEnabled(true);
    FrmOperativo->show();
    resize(width(), 900);
    // The window grows downward: it is kept whole on its screen, no taller
    // than the screen's free area with its frame, and where it would run off
    // it is centred in that area rather than pushed against its last row.
    if (const QScreen *schermo = screen()) {
        const QRect area = schermo->availableGeometry();
        const int cornice = frameGeometry().height() - height();
        resize(width(), std::min(900, area.height() - cornice - 16));
        const QRect g = frameGeometry();
        if (g.bottom() > area.bottom() || g.top() < area.top())
            move(x(), area.top() + std::max(0, (area.height() - g.height()) / 2) + (y() - g.y()));
    }
}

void FrmStatBI::cmdReset_Click()
{
    if (frmPeriodo->isEnabled())
        return;
    frmPeriodo->setEnabled(true);
    FrmOperativo->setEnabled(false);
    FrmOperativo->hide();
    // Until the layout is redone its minimum still holds the matrix area's
    // room, and a shown window could not shrink back to the top band.
    if (layout())
        layout()->activate();
    resize(width(), 120);
    if (m_posPeriodo)
        move(*m_posPeriodo);
}

ChiaveMatrice FrmStatBI::chiaveScelta() const
{
    const ChiaveMatrice k[] = {ChiaveMatrice::Cliente, ChiaveMatrice::Articolo, ChiaveMatrice::Operatore,
                               ChiaveMatrice::SoloTotali, ChiaveMatrice::Prezzo};
    for (int i = 0; i < 5; ++i)
        if (OpTipoStat[i]->isChecked())
            return k[i];
    return ChiaveMatrice::SoloTotali;
}

void FrmStatBI::OpTipoStat_Click()
{
    // The filter of the dimension that forms the columns is hidden and empty.
    const ChiaveMatrice k = chiaveScelta();
    CmdRicCLI->setVisible(k != ChiaveMatrice::Cliente);
    const std::pair<int, ChiaveMatrice> campi[] = {
        {2, ChiaveMatrice::Cliente}, {3, ChiaveMatrice::Articolo}, {4, ChiaveMatrice::Operatore}};
    for (const auto &[i, chiave] : campi) {
        const bool nascosto = k == chiave;
        m_labelInt[i]->setVisible(!nascosto);
        txtCampo[i]->setVisible(!nascosto);
        if (nascosto)
            txtCampo[i]->clear();
    }
}

void FrmStatBI::cmdCalcolaGrigliaBI_Click()
{
    MatriceBI &m = m_matrice;
    m.chiave = chiaveScelta();
    m.campi = {txtCampo[0]->text(), txtCampo[1]->text(), txtCampo[2]->text(), txtCampo[3]->text(),
               txtCampo[4]->text(), txtCampo[5]->text(), txtCampo[6]->text(), txtCampo[7]->text()};
    m.totali = {tottempo->text(), totcosti->text(), totcostitot->text()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_barra->show();
    QString errore;
    const bool ok = m.calcolaGriglia(&errore, [this](int i, int n) {
        m_barrabi->setRange(1, n);
        m_barrabi->setValue(i);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    txtCampo[5]->setText(m.campi.prezzo);
    for (int i : {2, 3, 4})
        txtCampo[i]->setText(i == 2 ? m.campi.cliente : i == 3 ? m.campi.articolo : m.campi.operatore);
    m_barra->hide();
    QApplication::restoreOverrideCursor();
    mostraGriglia();
    // The cursor stays where the calculation left it: on the last row that
    // the colouring visits in the last column, or, with the totals column
    // alone, on that column's last row.
    if (GrigliaBI->columnCount() > 2)
        cellaCorrenteBI(GrigliaBI, std::min(82, GrigliaBI->rowCount() - 1), GrigliaBI->columnCount() - 1);
    else if (GrigliaBI->columnCount() == 2)
        cellaCorrenteBI(GrigliaBI, GrigliaBI->rowCount() - 1, 1);
    if (!ok)
        msgBox(errore);
}

void FrmStatBI::GrigliaBI_DblClick(int riga)
{
    if (riga < 1 || riga >= GrigliaBI->rowCount())
        return;
    // The row stays chosen by its title, not by the figure clicked.
    cellaCorrenteBI(GrigliaBI, riga, 0);
    // The title as the matrix holds it, not as the grid cell reads.
    FrmSemaforo::Apri(riga, griglia().testo(riga, 0));
}

void FrmStatBI::cmdXLS_Click()
{
    if (esportaTestoMatriceBI(m_matrice.griglia))
        cellaDopoEsportazioneBI(GrigliaBI, RigheLibroBI::Tutte);
}

void FrmStatBI::cmdXlsNew_Click()
{
    if (esportaLibroMatriceBI(m_matrice.griglia, RigheLibroBI::Tutte))
        cellaDopoEsportazioneBI(GrigliaBI, RigheLibroBI::Tutte);
}

void FrmStatBI::cmdSempli_Click()
{
    if (!cmdSempli)
        return; // a form without the short matrix
    const RigheLibroBI scelta =
        OpTipoStat[2]->isChecked() ? RigheLibroBI::SemplificataOperatore : RigheLibroBI::Semplificata;
    if (esportaLibroMatriceBI(m_matrice.griglia, scelta))
        cellaDopoEsportazioneBI(GrigliaBI, scelta);
}

void FrmStatBI::mostraGriglia()
{
    const GrigliaMatriceBI &g = m_matrice.griglia;
    riempiTabellaBI(GrigliaBI, g);
    QStringList intestazioni;
    for (int c = 0; c < g.colonne(); ++c)
        intestazioni << g.testo(0, c);
    GrigliaBI->setHorizontalHeaderLabels(intestazioni);
    // A customer's heading, code and name, reads from the cell's top left.
    if (m_matrice.chiaveGriglia == ChiaveMatrice::Cliente)
        for (int c = 2; c < g.colonne(); ++c)
            GrigliaBI->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    GrigliaBI->setRowHidden(0, true); // its texts stay for the exports
    larghezzaAlmeno(GrigliaBI, 0, kLarghezzaTitoli);
    if (g.colonne() > 1)
        larghezzaAlmeno(GrigliaBI, 1, kLarghezzaTotali);
    // A customer's column, headed by its code and name, is 1800 twips wide;
    // the other codes' columns have the grid's own width, also where an
    // earlier run left one wider or narrower. Each is wider where its
    // heading or a figure would not be read whole.
    for (int c = 2; c < g.colonne(); ++c)
        larghezzaAlmeno(GrigliaBI, c,
                        m_matrice.chiaveGriglia == ChiaveMatrice::Cliente ? kLarghezzaCliente
                                                                   : GrigliaBI->horizontalHeader()->defaultSectionSize());
    // The titles and "TOT" stay beside whichever column is scrolled into view.
    fissaColonne(GrigliaBI, g.colonne() > 2 ? 2 : 0);
}

void riempiTabellaBI(QTableWidget *tabella, const GrigliaMatriceBI &g)
{
    tabella->clear();
    tabella->setRowCount(g.righe());
    tabella->setColumnCount(g.colonne());
    for (int r = 0; r < g.righe(); ++r)
        for (int c = 0; c < g.colonne(); ++c) {
            auto *it = new QTableWidgetItem(g.testo(r, c));
            if (r == 0 || c == 0)
                it->setBackground(QColor(128, 128, 128));
            else if (const auto colore = g.colore(r, c))
                it->setBackground(frmStatBIColore(*colore)); // own colour or none
            tabella->setItem(r, c, it);
        }
}

void cellaCorrenteBI(QTableWidget *tabella, int riga, int colonna)
{
    const bool scorre = tabella->hasAutoScroll();
    tabella->setAutoScroll(false);
    tabella->setCurrentCell(riga, colonna);
    tabella->setAutoScroll(scorre);
}

void cellaDopoEsportazioneBI(QTableWidget *tabella, RigheLibroBI scelta)
{
    const QVector<int> righe = righeLibroBI(scelta, tabella->rowCount());
    if (!righe.isEmpty() && tabella->columnCount() > 0)
        cellaCorrenteBI(tabella, righe.last(), tabella->columnCount() - 1);
}

void registerFrmStatBI()
{
    FormRegistry::instance().registerForm(u"FrmStatBI"_s, [](const QString &) { return new FrmStatBI; });
}

} // namespace tz::stats
