#include "frmtarnofitt.h"
#include "platform/ui/widgets.h"

#include "core/clifor.h"
#include "core/dialoghicomuni.h"
#include "core/formregistry.h"
#include "core/frmgestionestampe.h"
#include "core/globals.h"
#include "core/settings.h"
#include "labels/labelentries.h"
#include "platform/programfolder.h"
#include "platform/report/preview.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "reports/packinglist/actpldorvamano.h"
#include "reports/packinglist/parametripl.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tz {

namespace {

struct FittCampo {
    int numero;
    const char *didascalia;
};

// The work-order header.
const FittCampo kFittDispo[] = {
    {0, "Dispo"},      {1, "Cliente"},       {62, ""},          {36, "Alt.utile"}, {2, "Alt. tot."},
    {3, "Bagno"},      {4, "Articolo"},      {5, "Disegno"},    {6, "Variante"},   {7, "Art.Cli"},
    {22, "Mt.Dichiarati"}, {8, "Peso MTL"}, {48, "Composiz."}, {40, "Mt.Rimanenti"},
};

// The piece frame; 21 is the multi-line note.
const FittCampo kFittPezza[] = {
    {41, "Prog.gen."},   {10, "Prog. Dispo"}, {24, "Num.Pezza Cli."}, {11, "Mt. Ril"},      {12, "Mt.Dich."},
    {25, "Diff."},       {26, "Diff. %"},     {18, "Alt.Ut.Dic."},    {28, "Alt.Ut.Ril."},  {60, "Alt.Tot.Dic."},
    {59, "Alt.Tot.Ril."}, {13, "Bon.Dif."},   {34, "Dif.Cont."},      {27, "Bon.Con."},     {114, "Mt.Comme"},
    {30, "Dif. P"},      {31, "Dif. M"},      {32, "Dif. G"},         {33, "Dif. +"},       {54, "Punti:"},
    {35, "Kg"},          {15, "Peso Mtl"},    {16, "Peso Mtq"},       {17, "Scelta"},       {164, "Sc.Cli"},
    {19, "Nuance"},      {20, "Bagno"},       {93, "Cassa"},          {58, "Lotto"},        {57, "Rapporto"},
    {94, ""},            {95, ""},            {96, ""},               {97, ""},             {21, "Note"},
};

// The grid's columns as the fields a label prints them from.
constexpr int kFittCampiColonne[semplificate::GrigliaPezze::Colonne] = {10, 24, 11, 35, 20};

// The fields the form fills itself: from the grid, the label number and
// the customer's name the look-up of field 1 writes.
bool fittCampoDellaForm(int numero)
{
    return numero == 67 || numero == 62
           || std::find(std::begin(kFittCampiColonne), std::end(kFittCampiColonne), numero)
                  != std::end(kFittCampiColonne);
}

} // namespace

frmTarnoFitt::frmTarnoFitt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTarnoFitt"));
    setWindowTitle(QString());
    resize(1260, 960);
    m_campi = new semplificate::CampiNumerati(0, 99, this);
    auto *radice = new QVBoxLayout(this);

    auto *barra = new QMenuBar(this);
    radice->setMenuBar(barra);
    QMenu *menu = barra->addMenu(QString());
    menu->setObjectName(QStringLiteral("mnupezza"));
    auto voce = [this, menu](const char *nome, const QString &testo, Qt::Key tasto) {
        QAction *a = menu->addAction(testo);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(QKeySequence(tasto));
        addAction(a);
        return a;
    };
    cmdStampa = voce("cmdStampa", QStringLiteral("Stampa Cartellino (F2)"), Qt::Key_F2);
    cmdAzzCm = voce("cmdAzzCm", QStringLiteral("Azzera contametri (F3)"), Qt::Key_F3);
    Pesapezza = voce("Pesapezza", QStringLiteral("Pesa (F4)"), Qt::Key_F4);
    cmdPresele = voce("cmdPresele", QStringLiteral("Preselezione(F5)"), Qt::Key_F5);

    auto *alto = new QHBoxLayout;
    auto *dispo = new QGroupBox(QStringLiteral("Dispo"), this);
    dispo->setObjectName(QStringLiteral("FrameDispo"));
    auto *gDispo = new QGridLayout(dispo);
    txtintesta = new QLineEdit(dispo);
    txtintesta->setObjectName(QStringLiteral("txtintesta"));
    gDispo->addWidget(txtintesta, 0, 0, 1, 6);
    int i = 0;
    for (const FittCampo &c : kFittDispo) {
        auto *w = new QLineEdit(dispo);
        m_campi->aggiungi(c.numero, w);
        const int riga = 1 + i / 3;
        const int col = (i % 3) * 2;
        gDispo->addWidget(new QLabel(QString::fromUtf8(c.didascalia), dispo), riga, col);
        if (c.numero == 1) {
            auto *box = new QHBoxLayout;
            box->addWidget(w);
            // A picture only, the search picture of the other forms.
            CmdRicCli = makeSearchButton(QStringLiteral("CmdRicCli"), dispo);
            box->addWidget(CmdRicCli);
            gDispo->addLayout(box, riga, col + 1);
        } else {
            gDispo->addWidget(w, riga, col + 1);
        }
        ++i;
    }
    for (int n : {67, 112, 128, 129}) {
        auto *w = new QLineEdit(this);
        w->setVisible(false);
        m_campi->aggiungi(n, w);
    }
    alto->addWidget(dispo, 3);

    auto *comandi = new QVBoxLayout;
    auto bottone = [this, comandi](const char *nome, const QString &testo) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        comandi->addWidget(b);
        return b;
    };
    cmdPezze = bottone("cmdPezze", QStringLiteral("Genera pezze"));
    CmdStampaCart = bottone("CmdStampaCart", QStringLiteral("Stampa"));
    cmdPL = bottone("cmdPL", QStringLiteral("Packinglist"));
    cmdDel = bottone("cmdDel", QStringLiteral("Elimina Ultima"));
    cmdEsci = bottone("cmdEsci", QStringLiteral("Esci"));
    stampapl = bottone("stampapl", QStringLiteral("Packinglist"));
    stampapl->setVisible(false);
    comandi->addStretch();
    alto->addLayout(comandi, 0);
    radice->addLayout(alto);

    auto *pezza = new QGroupBox(QStringLiteral("Pezza"), this);
    pezza->setObjectName(QStringLiteral("FramePezza"));
    auto *gPezza = new QGridLayout(pezza);
    i = 0;
    for (const FittCampo &c : kFittPezza) {
        QWidget *w;
        if (c.numero == 21)
            w = new QPlainTextEdit(pezza);
        else
            w = new QLineEdit(pezza);
        m_campi->aggiungi(c.numero, w);
        const int riga = i / 5;
        const int col = (i % 5) * 2;
        gPezza->addWidget(new QLabel(QString::fromUtf8(c.didascalia), pezza), riga, col);
        gPezza->addWidget(w, riga, col + 1);
        ++i;
    }

    auto *basso = new QHBoxLayout;
    Flex = new QTableWidget(pezza);
    Flex->setObjectName(QStringLiteral("Flex"));
    Flex->setColumnCount(semplificate::GrigliaPezze::Colonne);
    Flex->setHorizontalHeaderLabels(semplificate::GrigliaPezze::intestazioni());
    Flex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flex->verticalHeader()->setVisible(false);
    // The five columns share the grid's width: no column hides behind a
    // scroll bar.
    Flex->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    textflex = new QLineEdit(Flex->viewport());
    textflex->setObjectName(QStringLiteral("textflex"));
    textflex->setVisible(false);
    basso->addWidget(Flex, 2);
    basso->addWidget(pezza, 3);
    radice->addLayout(basso, 1);

    lstpl = new QListWidget(this);
    lstpl->setObjectName(QStringLiteral("lstpl"));
    lstpl->setVisible(false);

    // The counter panel, never seen.
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *gPannello = new QHBoxLayout(Frame3);
    txtValore = new QLineEdit(QStringLiteral("0,00"), Frame3);
    txtValore->setObjectName(QStringLiteral("txtValore"));
    txtAddMetri = new QLineEdit(QStringLiteral("00,00"), Frame3);
    txtAddMetri->setObjectName(QStringLiteral("txtAddMetri"));
    txtAddMetri->setReadOnly(true);
    gPannello->addWidget(txtValore);
    gPannello->addWidget(txtAddMetri);
    Frame3->setVisible(false);

    connect(cmdPezze, &QPushButton::clicked, this, &frmTarnoFitt::cmdPezze_Click);
    connect(CmdStampaCart, &QPushButton::clicked, this, &frmTarnoFitt::CmdStampaCart_Click);
    connect(cmdPL, &QPushButton::clicked, this, &frmTarnoFitt::cmdPL_Click);
    connect(stampapl, &QPushButton::clicked, this, &frmTarnoFitt::stampapl_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmTarnoFitt::cmdDel_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &frmTarnoFitt::cmdEsci_Click);
    // Esc leaves by "Esci" unless pieces or fields were typed (a cell in the
    // editor too, before its Enter): the form reads none of them back when
    // it opens again, so they go only by the button.
    auto *guardia = new GuardiaUscita(this, [this] { cmdEsci_Click(); });
    guardia->setModifiche([this] { return m_griglia.digitata() || campiDigitati() || editorDigitato(); });
    connect(CmdRicCli, &QPushButton::clicked, this, &frmTarnoFitt::CmdRicCli_Click);
    connect(cmdStampa, &QAction::triggered, this, &frmTarnoFitt::cmdStampa_Click);
    connect(Flex, &QTableWidget::cellClicked, this, [this](int r, int c) { ApriEditorCella(r + 1, c); });
    connect(textflex, &QLineEdit::returnPressed, this, &frmTarnoFitt::textflex_Invio);
    // The columns share the grid's width: when the form is resized they
    // move, and the editor goes with its cell, so that what Enter stores
    // lands in the cell the operator sees it over (a scroll moves it with
    // the viewport already). Queued: the header tells each column's new
    // size before it has laid out the ones after it.
    auto seguiCella = [this] {
        if (textflex->isVisible())
            posizionaEditor();
    };
    connect(Flex->horizontalHeader(), &QHeaderView::sectionResized, this, seguiCella, Qt::QueuedConnection);
    connect(Flex->verticalHeader(), &QHeaderView::sectionResized, this, seguiCella, Qt::QueuedConnection);
    if (auto *codice = qobject_cast<QLineEdit *>(m_campi->campo(1)))
        connect(codice, &QLineEdit::textChanged, this, [this] { txtCampo_Change(1); });
    aggiornaFlex();
}

frmTarnoFitt::~frmTarnoFitt() = default;

void frmTarnoFitt::Form_Load()
{
    // The mill's name heads the packing list: a file that cannot be read
    // is said, not taken for one without a name.
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    txtintesta->setText(tarno.value(QStringLiteral("Varie"), QStringLiteral("NomeDitta")));
    if (illeggibile)
        msgBox(QStringLiteral("Impossibile leggere %1: il nome della ditta non è noto, scriverlo per la packing list")
                   .arg(pathTarnoIni()),
               Buttons::Ok, Icon::Warning);
    // The panel reaches no device: its timer never starts.
    m_pannello = new semplificate::PannelloContametri(false, this);
    m_campi->freccia = [this](int tasto) {
        if (const auto t = semplificate::metriDaFreccia(tasto, m_pannello->metri.txtAddMetri))
            m_pannello->metri.impostaAggiunti(*t);
    };
    connect(m_pannello, &semplificate::PannelloContametri::cambiato, this,
            [this] { txtAddMetri->setText(m_pannello->metri.txtAddMetri); });
}

void frmTarnoFitt::aggiornaFlex()
{
    Flex->setRowCount(m_griglia.righe() - 1);
    for (int r = 1; r < m_griglia.righe(); ++r)
        for (int c = 0; c < semplificate::GrigliaPezze::Colonne; ++c) {
            QTableWidgetItem *it = Flex->item(r - 1, c);
            if (!it) {
                it = new QTableWidgetItem;
                Flex->setItem(r - 1, c, it);
            }
            it->setText(m_griglia.cella(r, c));
        }
    // The editor's row is gone: what it holds was typed for a piece the
    // grid no longer has, and Enter must not put it into another one.
    if (textflex->isVisible() && m_riga >= m_griglia.righe()) {
        textflex->clear();
        textflex->setVisible(false);
    }
    m_riga = std::clamp(m_riga, 1, std::max(1, m_griglia.righe() - 1));
}

void frmTarnoFitt::CmdRicCli_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, QStringLiteral("C"), m_campi->testo(1), QString());
    if (d.Codice <= 0)
        return;
    const QString codice = QString::number(d.Codice);
    // The code already there changes no text, and its name would not be
    // looked up again.
    if (m_campi->testo(1) == codice)
        txtCampo_Change(1);
    else
        m_campi->imposta(1, codice);
}

void frmTarnoFitt::txtCampo_Change(int numero)
{
    if (numero != 1)
        return;
    const semplificate::EsitoNomeCliente e =
        semplificate::cercaNomeCliente(mainConnection(), globals().CodiceDitta, m_campi->testo(1));
    // The name beside the code is the code's or none: the name of the code
    // typed before (a partial code, a customer changed) would go onto the
    // labels and the packing list under a customer it is not.
    m_campi->imposta(62, e.letto && e.nome ? *e.nome : QString());
    if (!e.letto) {
        // Typing goes on digit by digit: the same failure is told once.
        if (e.errore != m_ultimoErroreCliente)
            erroreDb(QStringLiteral("Impossibile leggere il nome del cliente"), e.errore);
        m_ultimoErroreCliente = e.errore;
        return;
    }
    m_ultimoErroreCliente.clear();
}

void frmTarnoFitt::cmdPezze_Click()
{
    const auto risposta = PromptService::current().input(QStringLiteral("Quante pezze vuoi generare"));
    const auto esito = m_griglia.genera(risposta);
    if (esito == semplificate::GrigliaPezze::EsitoGenera::Invariata)
        return;
    aggiornaFlex();
    if (esito == semplificate::GrigliaPezze::EsitoGenera::Limitata)
        msgBox(QStringLiteral("Si possono generare al massimo %1 pezze: ne sono state generate %1.")
                   .arg(semplificate::GrigliaPezze::MaxPezze),
               Buttons::Ok, Icon::Information);
}

void frmTarnoFitt::cmdDel_Click()
{
    if (m_griglia.eliminaUltima())
        aggiornaFlex();
}

void frmTarnoFitt::ApriEditorCella(int riga, int colonna)
{
    if (riga < 1 || riga >= m_griglia.righe() || colonna < 0 || colonna >= semplificate::GrigliaPezze::Colonne)
        return;
    m_riga = riga;
    m_colonna = colonna;
    Flex->setCurrentCell(riga - 1, colonna);
    posizionaEditor();
    textflex->setFont(Flex->font());
    textflex->setVisible(true);
    textflex->setFocus();
    textflex->setText(m_griglia.cella(riga, colonna));
    textflex->selectAll();
}

void frmTarnoFitt::posizionaEditor()
{
    const QRect cella = Flex->visualRect(Flex->model()->index(m_riga - 1, m_colonna));
    textflex->setGeometry(cella.left(), cella.top(), std::max(cella.width(), 8), std::max(cella.height(), 8));
}

void frmTarnoFitt::textflex_Invio()
{
    // Only an open editor stores its text (a closed one holds nothing).
    if (!textflex->isVisible())
        return;
    m_griglia.impostaCella(m_riga, m_colonna, textflex->text());
    if (QTableWidgetItem *it = Flex->item(m_riga - 1, m_colonna))
        it->setText(textflex->text());
    textflex->clear();
    textflex->setVisible(false);
    const auto [r, c] = semplificate::GrigliaPezze::cellaSuccessiva(m_riga, m_colonna, m_griglia.righe());
    ApriEditorCella(r, c);
}

void frmTarnoFitt::confermaEditor()
{
    // The editor stays where it is, holding the same text, so that Enter
    // afterwards stores what is already stored.
    if (!textflex->isVisible() || m_riga < 1 || m_riga >= m_griglia.righe())
        return;
    const QString testo = textflex->text();
    if (testo == m_griglia.cella(m_riga, m_colonna))
        return;
    m_griglia.impostaCella(m_riga, m_colonna, testo);
    if (QTableWidgetItem *it = Flex->item(m_riga - 1, m_colonna))
        it->setText(testo);
}

bool frmTarnoFitt::editorDigitato() const
{
    // What the editor holds over its cell is typed once it differs from the
    // cell (blanks aside, as in the grid): the grid gets it only by Enter.
    return textflex->isVisible() && m_riga >= 1 && m_riga < m_griglia.righe()
           && textflex->text().trimmed() != m_griglia.cella(m_riga, m_colonna).trimmed();
}

bool frmTarnoFitt::campiDigitati() const
{
    const QHash<int, QString> testi = m_campi->testi();
    for (auto it = testi.cbegin(); it != testi.cend(); ++it)
        if (!fittCampoDellaForm(it.key()) && !it.value().trimmed().isEmpty())
            return true;
    return false;
}

bool frmTarnoFitt::stampaEtichetta()
{
    // The label number of the work order and progressive this label prints
    // (F2 prints the fields as they stand, typed ones included).
    m_campi->imposta(67, semplificate::numeroEtichetta(m_campi->testo(0), m_campi->testo(10)));
    // The map of the labels' printer there but not to be read: the labels
    // would go to whatever printer is current (an office one), not left on
    // it unseen.
    if (const MappaStampanti mappa = LeggiMappaStampanti(); !mappa.letta) {
        msgBox(QStringLiteral("Impossibile leggere %1 (%2): la stampante delle etichette (Stamp000) non è nota")
                   .arg(percorsoMappaStampanti(), mappa.errore),
               Buttons::Ok, Icon::Warning);
        return false;
    }
    StampanteDaIni(QStringLiteral("Stamp000"));
    const labels::LabelData dati = labels::datiEtichettaSemplificata(m_campi->testi());
    labels::EsitoEtichetta esito = labels::EsitoEtichetta::Stampata;
    const semplificate::DisegnoEtichetta disegna = [&dati, &esito](labels::PrinterObject &p) {
        esito = labels::fitt::PrintEtichetta(0, 10, 10, dati, p);
    };
    QString errore;
    const bool ok = lavoroStampa ? lavoroStampa(disegna, &errore)
                                 : semplificate::stampaSuStampanteCorrente(disegna, QStringLiteral("Stamp000"), &errore);
    if (!ok) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    // A layout the engine refused has already been told; a map-only layout
    // draws nothing here (no map at this form), and has been told too.
    return esito == labels::EsitoEtichetta::Stampata;
}

void frmTarnoFitt::cmdStampa_Click()
{
    stampaEtichetta();
}

void frmTarnoFitt::CmdStampaCart_Click()
{
    confermaEditor();
    const int righe = m_griglia.righe();
    for (int r = 1; r < righe; ++r) {
        for (int c = 0; c < semplificate::GrigliaPezze::Colonne; ++c) {
            Flex->setCurrentCell(r - 1, c);
            m_campi->imposta(kFittCampiColonne[c], m_griglia.cella(r, c));
        }
        // What stopped this label would stop the next ones too: the run
        // ends here, and the operator learns where, not once per piece.
        if (!stampaEtichetta()) {
            if (r + 1 < righe)
                msgBox(QStringLiteral("Stampa interrotta all'etichetta %1: questa e le seguenti non sono state stampate")
                           .arg(m_campi->testo(67)),
                       Buttons::Ok, Icon::Warning);
            return;
        }
    }
}

void frmTarnoFitt::cmdPL_Click()
{
    confermaEditor();
    for (int r = 1; r < m_griglia.righe(); ++r) {
        m_campi->imposta(10, m_griglia.cella(r, 0));
        m_campi->imposta(67, semplificate::numeroEtichetta(m_campi->testo(0), m_campi->testo(10)));
    }
    m_lista = semplificate::righePackingList(m_griglia, m_campi->testo(0));
    lstpl->clear();
    lstpl->addItems(m_lista);
    stampapl_Click();
}

void frmTarnoFitt::stampapl_Click()
{
    QString testo;
    {
        Clessidra clessidra;
        testo = reports::packinglist::testoPackingListManualePL(
            m_lista, reports::packinglist::ProfiloTestoManoPL::documento(txtintesta->text(), m_campi->testo(62),
                                                                         m_campi->testo(0)));
    }
    const QString percorso = semplificate::percorsoAnteprima();
    QString errore;
    if (!semplificate::salvaDocumentoPL(testo, percorso, &errore)) {
        // The writer's words name the file and the reason.
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return;
    }
    const QString nonSommati = reports::packinglist::valoriNonSommatiPL(m_lista);
    if (!nonSommati.isEmpty())
        msgBox(nonSommati, Buttons::Ok, Icon::Warning);
    apriDocumento(percorso);
}

std::unique_ptr<reports::packinglist::ActPLDorvaMano> frmTarnoFitt::ComponiPackingList()
{
    std::unique_ptr<reports::packinglist::ActPLDorvaMano> layout;
    {
        Clessidra clessidra;
        layout = reports::packinglist::ComponiPackingList(m_lista);
    }
    if (mostraLayout) {
        mostraLayout(*layout);
        return layout;
    }
    reports::packinglist::ParametriPL p;
    reports::packinglist::ServiziPL s;
    s.cartellaProgramma = programFolder();
    layout->imposta(&p, s);
    const rpt::RunResult r = layout->run();
    if (!r.ok) {
        msgBox(r.error, Buttons::Ok, Icon::Warning);
        return layout;
    }
    rpt::PreviewDialog anteprima(layout->document(), this);
    anteprima.exec();
    return layout;
}

void frmTarnoFitt::cmdEsci_Click()
{
    close();
}

void frmTarnoFitt::Form_Unload()
{
    if (m_scaricata)
        return;
    m_scaricata = true;
    const QString m = semplificate::messaggioNonSalvati(m_campi->scriviTesti());
    if (!m.isEmpty())
        msgBox(m, Buttons::Ok, Icon::Warning);
}

void frmTarnoFitt::closeEvent(QCloseEvent *e)
{
    Form_Unload();
    QDialog::closeEvent(e);
}

void frmTarnoFitt::done(int r)
{
    Form_Unload();
    QDialog::done(r);
}

void registerFrmTarnoFitt()
{
    FormRegistry::instance().registerForm(QStringLiteral("frmTarnoFitt"), [](const QString &) -> QWidget * {
        auto *f = new frmTarnoFitt;
        f->Form_Load();
        return f;
    });
}

} // namespace tz
