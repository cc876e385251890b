#include "frmtarno.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/devices/rele.h"
#include "platform/ui/prompt.h"
#include "platform/devices/bilancia.h"
#include "station/cambiometri.h"
#include "station/comandidispo.h"
#include "station/giornaleoperatori.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tz {

namespace {

// The unbound fields the form shows or that code reads from the form; the
// other unbound fields (label fields) live in the field model only.
const int kTarnoCampiLiberi[] = {0, 23, 40, 42, 43, 49, 52, 164, 201, 202, 203, 204, 205,
                                 206, 207, 208, 209, 210, 301, 302, 303, 304, 305};

// Fields on the work-order frame, on the piece frame and hidden at design.
const int kTarnoCampiDispo[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 22, 23, 36, 40};
const int kTarnoCampiNascosti[] = {211, 212, 213, 214, 215, 216, 217, 218, 220, 221,
                                   222, 223, 235, 329, 350};

const QColor kTarnoGrigio(0xE0, 0xE0, 0xE0);
const QColor kTarnoFuoco(253, 245, 174);

struct TarnoVoceMenu {
    const char *nome;
    const char *caption;
    const char *tasto; // QKeySequence text; empty = none
    int menu;          // 0 Gestdispo, 1 GestPezze, 2 gestlavo
};

const TarnoVoceMenu kTarnoVociMenu[] = {
    {"cercadispo", "Cerca Dispo", "F7", 0},
    {"nuovadispo", "Nuova dispo", "F5", 0},
    {"tagliapezza", "Taglia pezza", "F1", 1},
    {"cmdTagliaRiapri", "Taglia e riapri", "Ctrl+F1", 1},
    {"stampacart", "Stampa cartellino", "F2", 1},
    {"nuovapezza", "Nuova pezza", "F3", 1},
    {"Azzeracm", "Azzera CM", "", 1},
    {"notedispo", "Note Dispo", "F6", 1},
    {"cmdPausa", "Pausa", "F8", 1},
    {"ChiudiDispo", "Dispo chiusa", "F9", 1},
    {"cercadife", "Cerca Difetto", "F12", 1},
    {"AddCM", "Cerca Dif. per codice", "Shift+F12", 1},
    {"CmdCuciPz", "Cuci Pezza", "F11", 1},
    {"CmdSpostaDispo", "Sposta in dispo", "F4", 1},
    {"cmdTempoLavo", "Avvia\\ferma tempo", "Ctrl+T", 2},
};

QPushButton *tarnoBottone(const char *nome, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QGroupBox *tarnoCornice(const char *nome, const QString &caption, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QLabel *tarnoEtichetta(const char *nome, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit *tarnoTesto(const char *nome, const QString &testo, QWidget *parent)
{
    auto *t = new QLineEdit(testo, parent);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

} // namespace

AgganciTarno &agganciTarno()
{
    static AgganciTarno a;
    return a;
}

FrmTarno::FrmTarno(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTarno"));
    setWindowTitle(caption());
    costruisci();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(300);
    TimerPesa = new QTimer(this);
    TimerPesa->setObjectName(QStringLiteral("TimerPesa"));
    TimerPesa->setInterval(1000);
    TimerTempoLavoro = new QTimer(this);
    TimerTempoLavoro->setObjectName(QStringLiteral("TimerTempoLavoro"));
    TimerTempoLavoro->setInterval(1000);
    TimerTempoLordo = new QTimer(this);
    TimerTempoLordo->setObjectName(QStringLiteral("TimerTempoLordo"));
    TimerTempoLordo->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmTarno::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &FrmTarno::Timer2_Timer);
    creaDispositivi();
    connect(TimerTempoLavoro, &QTimer::timeout, this, [this] {
        if (agganciTarno().tempoLavoro)
            agganciTarno().tempoLavoro(*this);
    });

    campi.cambiato = [this](int i) { mostraCampo(i); };

    const std::pair<const char *, void (FrmTarno::*)()> voci[] = {
        {"cercadispo", &FrmTarno::cercadispo_Click},
        {"nuovadispo", &FrmTarno::nuovadispo_Click},
        {"notedispo", &FrmTarno::notedispo_Click},
        {"ChiudiDispo", &FrmTarno::ChiudiDispo_Click},
    };
    for (const auto &[nome, metodo] : voci)
        connect(menuVoci.value(QString::fromLatin1(nome)), &QAction::triggered, this, metodo);
    connect(menuVoci.value(QStringLiteral("Azzeracm")), &QAction::triggered, this, [this] {
        if (!cmdResetCM->isHidden() && cmdResetCM->isEnabled())
            cmdResetCM_Click();
    });
    connect(cmdResetCM, &QPushButton::clicked, this, [this] { cmdResetCM_Click(); });
    // End of piece.
    connect(cmdTaglia, &QPushButton::clicked, this, [this] { cmdTaglia_Click(); });
    connect(menuVoci.value(QStringLiteral("tagliapezza")), &QAction::triggered, this, &FrmTarno::tagliapezza_Click);
    connect(cmdSposta, &QPushButton::clicked, this, &FrmTarno::cmdSposta_Click);
    connect(menuVoci.value(QStringLiteral("CmdSpostaDispo")), &QAction::triggered, this,
            &FrmTarno::CmdSpostaDispo_Click);
}

FrmTarno::~FrmTarno()
{
    // A form destroyed while its closing waits for the relay still ends the
    // program.
    fineDopoRele();
    campi.cambiato = nullptr;
}

QLineEdit *FrmTarno::nuovoCampo(int i, QWidget *parent)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QStringLiteral("txtCampo_%1").arg(i));
    if (const int n = CampiTarno::limite(i))
        t->setMaxLength(n);
    m_txtCampo.insert(i, t);
    t->installEventFilter(this);
    // What the operator types goes into the model (and so into the bound row).
    connect(t, &QLineEdit::textEdited, this, [this, i](const QString &s) { campi.imposta(i, s); });
    return t;
}

void FrmTarno::mostraCampo(int i)
{
    QLineEdit *t = m_txtCampo.value(i);
    if (!t)
        return;
    const QString v = campi.testo(i);
    if (t->text() != v)
        t->setText(v);
}

void FrmTarno::costruisci()
{
    auto *root = new QVBoxLayout(this);
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menu"));
    root->setMenuBar(menu);
    QMenu *menus[3] = {menu->addMenu(QStringLiteral("Gestione dispo")), menu->addMenu(QStringLiteral("Gestione Pezza")),
                       menu->addMenu(QStringLiteral("Gestione Lavorazioni"))};
    menus[0]->setObjectName(QStringLiteral("Gestdispo"));
    menus[1]->setObjectName(QStringLiteral("GestPezze"));
    menus[2]->setObjectName(QStringLiteral("gestlavo"));
    for (const auto &v : kTarnoVociMenu) {
        QAction *a = menus[v.menu]->addAction(QString::fromUtf8(v.caption));
        a->setObjectName(QString::fromLatin1(v.nome));
        if (*v.tasto)
            a->setShortcut(QKeySequence(QString::fromLatin1(v.tasto)));
        menuVoci.insert(a->objectName(), a);
    }

    auto *alto = new QHBoxLayout;
    root->addLayout(alto);

    // Work order.
    Frame1 = tarnoCornice("Frame1", QStringLiteral("Dispo"), this);
    auto *g1 = new QGridLayout(Frame1);
    int riga = 0;
    for (int i : kTarnoCampiDispo) {
        g1->addWidget(new QLabel(QString::number(i), Frame1), riga, 0);
        g1->addWidget(nuovoCampo(i, Frame1), riga, 1);
        ++riga;
    }
    cmdTrovaDispo = tarnoBottone("cmdTrovaDispo", QStringLiteral("TrovaDispo"), Frame1);
    cmdRicerca = tarnoBottone("cmdRicerca", QStringLiteral("..."), Frame1);
    cmdnuovadispo = tarnoBottone("cmdnuovadispo", QStringLiteral("+"), Frame1);
    cmdCambiaDispo = tarnoBottone("cmdCambiaDispo", QStringLiteral("Cambia dispo"), Frame1);
    g1->addWidget(cmdRicerca, 0, 2);
    g1->addWidget(cmdnuovadispo, 0, 3);
    g1->addWidget(cmdTrovaDispo, 1, 2, 1, 2);
    g1->addWidget(cmdCambiaDispo, 2, 2, 1, 2);
    alto->addWidget(Frame1);
    connect(cmdnuovadispo, &QPushButton::clicked, this, &FrmTarno::cmdnuovadispo_Click);
    connect(cmdTrovaDispo, &QPushButton::clicked, this, [this] { cmdTrovaDispo_Click(); });
    connect(cmdRicerca, &QPushButton::clicked, this, &FrmTarno::cmdRicerca_Click);
    connect(cmdCambiaDispo, &QPushButton::clicked, this, &FrmTarno::cmdCambiaDispo_Click);

    // Piece.
    Frame2 = tarnoCornice("Frame2", QStringLiteral("Pezza"), this);
    auto *g2 = new QGridLayout(Frame2);
    frmPezza = tarnoCornice("frmPezza", QString(), Frame2);
    auto *gp = new QGridLayout(frmPezza);
    LBLPEZZA = tarnoEtichetta("LBLPEZZA", QStringLiteral("---"), frmPezza);
    lblmt = tarnoEtichetta("lblmt", QStringLiteral("---"), frmPezza);
    gp->addWidget(LBLPEZZA, 0, 0);
    gp->addWidget(lblmt, 0, 1);
    lblnote = tarnoEtichetta("lblnote",
                             QStringLiteral("La disposizione in corso richiede delle attenzioni specifiche. "
                                            "Digitare \"NOTE\" nel campo difetto per visualizzarle"),
                             frmPezza);
    lblnote->setWordWrap(true);
    lblnote->setVisible(false);
    gp->addWidget(lblnote, 2, 0, 1, 2);
    frmtessi = tarnoCornice("frmtessi", QString(), frmPezza);
    frmtessi->setVisible(false);
    gp->addWidget(frmtessi, 1, 0, 1, 2);
    g2->addWidget(frmPezza, 0, 0, 1, 6);
    riga = 1;
    int col = 0;
    const QList<int> pezza = CampiTarno::campiLegati(OrigineCampo::Pezza);
    for (int i : pezza) {
        g2->addWidget(new QLabel(QString::number(i), Frame2), riga, col * 2);
        g2->addWidget(nuovoCampo(i, Frame2), riga, col * 2 + 1);
        if (++col == 3) {
            col = 0;
            ++riga;
        }
    }
    for (int i : {42, 43, 49, 52, 164}) {
        g2->addWidget(new QLabel(QString::number(i), Frame2), riga, col * 2);
        g2->addWidget(nuovoCampo(i, Frame2), riga, col * 2 + 1);
        if (++col == 3) {
            col = 0;
            ++riga;
        }
    }
    for (int i : kTarnoCampiNascosti)
        if (QLineEdit *t = m_txtCampo.value(i))
            t->setVisible(false);
    for (int n : {29, 33, 55, 56, 62, 175})
        m_lblCampo.insert(n, tarnoEtichetta(qPrintable(QStringLiteral("lblCampo_%1").arg(n)), QString(), Frame2));
    m_lblCampo[29]->setText(QStringLiteral("Cassa"));
    m_lblCampo[33]->setText(QStringLiteral("+"));
    m_lblCampo[55]->setText(QStringLiteral("Tessitura"));
    m_lblCampo[56]->setText(QStringLiteral("Telaio"));
    m_lblCampo[62]->setText(QStringLiteral("Pezza Tess:"));
    m_lblCampo[175]->setText(QStringLiteral("K"));
    for (int n : {55, 56, 62, 175})
        m_lblCampo[n]->setVisible(false);

    frmQVD = tarnoCornice("frmQVD", QString(), Frame2);
    frmQVD->setVisible(false);
    FrmSartena = tarnoCornice("FrmSartena", QString(), Frame2);
    FrmSartena->setVisible(false);
    frmtessi2 = tarnoCornice("frmtessi2", QString(), Frame2);
    frmtessi2->setVisible(false);
    ++riga;
    g2->addWidget(frmQVD, riga, 0, 1, 2);
    g2->addWidget(FrmSartena, riga, 2, 1, 2);
    g2->addWidget(frmtessi2, riga, 4, 1, 2);
    ++riga;
    cmdStartTarno = tarnoBottone("cmdStartTarno", QStringLiteral("Nuova pezza (F3)"), Frame2);
    cmdTaglia = tarnoBottone("cmdTaglia", QStringLiteral("Fine Pezza (F1)"), Frame2);
    CmdStampaCart = tarnoBottone("CmdStampaCart", QStringLiteral("Stampa cartellino (F2)"), Frame2);
    cmdSdoppia = tarnoBottone("cmdSdoppia", QStringLiteral("Stampa cartellino (F2)"), Frame2);
    cmdCopia = tarnoBottone("cmdCopia", QStringLiteral("Copia pezza"), Frame2);
    cmdCuci = tarnoBottone("cmdCuci", QStringLiteral("Cuci sospesa (F11)"), Frame2);
    cmdSposta = tarnoBottone("cmdSposta", QStringLiteral("Sposta Dispo (F4)"), Frame2);
    col = 0;
    for (QPushButton *b : {cmdStartTarno, cmdTaglia, CmdStampaCart, cmdSdoppia, cmdCopia, cmdCuci, cmdSposta})
        g2->addWidget(b, riga, col++);
    lblpandif = tarnoEtichetta("lblpandif", QStringLiteral("Pan.Dif."), Frame2);
    lblpandif->setVisible(false);
    lblPan = tarnoEtichetta("lblPan", QStringLiteral("Nuance"), Frame2);
    g2->addWidget(lblpandif, riga + 1, 0);
    g2->addWidget(lblPan, riga + 1, 1);
    chksosp = new QCheckBox(QStringLiteral("Sospesa"), Frame2);
    chksosp->setObjectName(QStringLiteral("chksosp"));
    g2->addWidget(chksosp, riga + 1, 2);
    alto->addWidget(Frame2);

    auto *basso = new QHBoxLayout;
    root->addLayout(basso);

    // Defects.
    Frame3 = tarnoCornice("Frame3", QStringLiteral("Difetti Riscontrati"), this);
    auto *g3 = new QGridLayout(Frame3);
    listdif = new QListWidget(Frame3);
    listdif->setObjectName(QStringLiteral("listdif"));
    listdescdif = new QListWidget(Frame3);
    listdescdif->setObjectName(QStringLiteral("listdescdif"));
    txtdif = tarnoTesto("txtdif", QString(), Frame3);
    lblGemelle = tarnoEtichetta("lblGemelle", QStringLiteral("PEZZE GEMELLE"), Frame3);
    lblGemelle->setVisible(false);
    cmdCercaDife = tarnoBottone("cmdCercaDife", QStringLiteral("Cerca difetto (F12)"), Frame3);
    cmdCercaCod = tarnoBottone("cmdCercaCod", QStringLiteral("Cerca per cod. (Maiusc + F12)"), Frame3);
    cmdDelDife = tarnoBottone("cmdDelDife", QStringLiteral("Elimina difetto"), Frame3);
    g3->addWidget(txtdif, 0, 0, 1, 3);
    g3->addWidget(listdif, 1, 0, 1, 2);
    g3->addWidget(listdescdif, 1, 2);
    g3->addWidget(cmdCercaDife, 2, 0);
    g3->addWidget(cmdCercaCod, 2, 1);
    g3->addWidget(cmdDelDife, 2, 2);
    g3->addWidget(lblGemelle, 3, 0);
    basso->addWidget(Frame3);

    // Counter and metres.
    Frame4 = tarnoCornice("Frame4", QString(), this);
    auto *g4 = new QGridLayout(Frame4);
    txtvalore = tarnoTesto("txtvalore", metri.txtvalore, Frame4);
    txtvalore2 = tarnoTesto("txtvalore2", metri.txtvalore2, Frame4);
    txtAddMetri = tarnoTesto("txtAddMetri", metri.txtAddMetri, Frame4);
    txtscarto = tarnoTesto("txtscarto", metri.txtscarto, Frame4);
    txtmet = tarnoTesto("txtmet", QStringLiteral("Text1"), Frame4);
    txtmetstd = tarnoTesto("txtmetstd", QStringLiteral("Text1"), Frame4);
    txtmetstd->setVisible(false);
    cmdAd50[0] = tarnoBottone("cmdAd50_0", QStringLiteral("-,50"), Frame4);
    cmdAd50[1] = tarnoBottone("cmdAd50_1", QStringLiteral("+,50"), Frame4);
    cmdAzz = tarnoBottone("cmdAzz", QStringLiteral("Azzera"), Frame4);
    cmdResetCM = tarnoBottone("cmdResetCM", QStringLiteral("Azzera CM (F4)"), Frame4);
    LRetro = tarnoEtichetta("LRetro", stato.LRetro, Frame4);
    lblVer = tarnoEtichetta("lblVer", AvvioTarno::messaggioTaratura(), Frame4);
    lblVer->setWordWrap(true);
    lblVer->setVisible(false);
    g4->addWidget(txtvalore, 0, 0, 1, 2);
    g4->addWidget(txtvalore2, 0, 2);
    g4->addWidget(cmdAd50[0], 1, 0);
    g4->addWidget(txtAddMetri, 1, 1);
    g4->addWidget(cmdAd50[1], 1, 2);
    g4->addWidget(txtscarto, 2, 0);
    g4->addWidget(txtmet, 2, 1);
    g4->addWidget(txtmetstd, 2, 2);
    g4->addWidget(cmdAzz, 3, 0);
    g4->addWidget(cmdResetCM, 3, 1);
    g4->addWidget(LRetro, 3, 2);
    g4->addWidget(lblVer, 4, 0, 1, 3);
    frmPanQvd = tarnoCornice("frmPanQvd", QString(), Frame4);
    auto *gq = new QGridLayout(frmPanQvd);
    chkBonPan = new QCheckBox(QStringLiteral("Bonifica pannello"), frmPanQvd);
    chkBonPan->setObjectName(QStringLiteral("chkBonPan"));
    txtPanL = tarnoTesto("txtPanL", QStringLiteral("0"), frmPanQvd);
    txtPanN = tarnoTesto("txtPanN", QStringLiteral("0"), frmPanQvd);
    Label21 = tarnoEtichetta("Label21", QStringLiteral("N.Pannelli"), frmPanQvd);
    gq->addWidget(chkBonPan, 0, 0, 1, 2);
    gq->addWidget(txtPanL, 1, 0);
    gq->addWidget(Label21, 2, 0);
    gq->addWidget(txtPanN, 2, 1);
    frmPanQvd->setVisible(false);
    g4->addWidget(frmPanQvd, 5, 0, 1, 3);
    basso->addWidget(Frame4);

    // Operator, station, command bar; open defects.
    Frame5 = tarnoCornice("Frame5", QString(), this);
    auto *g5 = new QVBoxLayout(Frame5);
    cmdStCassa = tarnoBottone("cmdStCassa", QStringLiteral("Stampa cassa"), Frame5);
    cmdStCassa->setVisible(false);
    g5->addWidget(cmdStCassa);
    const std::pair<int, const char *> internav[] = {
        {4, "Nuova dispo (F5)"}, {7, "Note dispo (F6)"}, {8, "Chiudi dispo (F9)"}};
    for (const auto &[n, testo] : internav) {
        auto *b = tarnoBottone(qPrintable(QStringLiteral("cmdInternav_%1").arg(n)), QString::fromUtf8(testo), Frame5);
        cmdInternav.insert(n, b);
        g5->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, n = n] { cmdInternav_Click(n); });
    }
    for (int n = 0; n < 5; ++n) {
        chketic[n] = new QCheckBox(Frame5);
        chketic[n]->setObjectName(QStringLiteral("chketic_%1").arg(n));
        chketic[n]->setVisible(false);
        g5->addWidget(chketic[n]);
    }
    cmbLingua = new QComboBox(Frame5);
    cmbLingua->setObjectName(QStringLiteral("cmbLingua"));
    cmbLingua->addItems({QStringLiteral("Italiano"), QStringLiteral("Inglese"), QStringLiteral("Francese"),
                         QStringLiteral("Tedesco"), QStringLiteral("Spagnolo")});
    cmbYarde = new QComboBox(Frame5);
    cmbYarde->setObjectName(QStringLiteral("cmbYarde"));
    cmbYarde->addItems({QStringLiteral("Metri"), QStringLiteral("Yarde")});
    g5->addWidget(cmbLingua);
    g5->addWidget(cmbYarde);
    basso->addWidget(Frame5);
    Frame6 = tarnoCornice("Frame6", QString(), this);
    auto *g6 = new QVBoxLayout(Frame6);
    listdifape = new QListWidget(Frame6);
    listdifape->setObjectName(QStringLiteral("listdifape"));
    g6->addWidget(listdifape);
    frmpt = tarnoCornice("frmpt", QStringLiteral("Punti provvisori"), Frame6);
    frmpt->setVisible(false);
    g6->addWidget(frmpt);
    basso->addWidget(Frame6);
}

ContestoStazione FrmTarno::contesto()
{
    return ContestoStazione{campi, stato, dispo, {}, [this](const QString &t) { statusLine(t); },
                            [this] { return txtvalore ? txtvalore->text() : QString(); }};
}

void FrmTarno::statusLine(const QString &testo)
{
    setWindowTitle(testo);
}

bool FrmTarno::Form_Load()
{
    avvio = AvvioTarno().leggi();
    stato = avvio.stato;
    metri.dec = stato.lbldec;
    applicaAvvio();
    creaLettori();
    creaBilancia();
    if (!avvio.titolo.isEmpty())
        statusLine(avvio.titolo);

    campi.imposta(43, avvio.nomeZerirad);
    const std::optional<QString> operatore = ScegliOperatore();
    if (!operatore)
        return false;
    campi.imposta(42, *operatore);
    if (avvio.logga && agganciTarno().registraArrivo)
        agganciTarno().registraArrivo(*this, *operatore);

    if (avvio.spostaNascosto) {
        cmdSposta->setVisible(false);
        menuVoci.value(QStringLiteral("CmdSpostaDispo"))->setVisible(false);
    }
    campi.imposta(49, avvio.data);
    txtmet->setText(avvio.metraggio);
    txtmetstd->setText(avvio.metraggio);

    lblVer->setVisible(false);
    if (avvio.promemoriaTaratura) {
        msgBox(AvvioTarno::messaggioTaratura(), Buttons::Ok, Icon::None);
        lblVer->setVisible(true);
    }
    if (QLineEdit *cassa = txtCampo(93)) {
        cassa->setVisible(avvio.cassaVisibile);
        lblCampo(29)->setVisible(avvio.cassaVisibile);
    }
    stato.lblCASSA.clear();

    TimerTempoLavoro->start();
    TimerTempoLordo->start();
    if (agganciTarno().avviaTempi)
        agganciTarno().avviaTempi(*this);
    return true;
}

void FrmTarno::applicaAvvio()
{
    const EsitoAvvio &e = avvio;
    lblGemelle->setVisible(e.gemelle);
    cmdSdoppia->setVisible(e.gemelle);
    CmdStampaCart->setVisible(!e.gemelle);

    txtCampo(350)->setVisible(e.contatoreK);
    lblCampo(175)->setVisible(e.contatoreK);

    txtCampo(94)->setReadOnly(!e.campo94Sbloccato);
    txtCampo(95)->setReadOnly(!e.campo95Sbloccato);
    coloraCampo(txtCampo(94), false);
    coloraCampo(txtCampo(95), false);

    FrmSartena->setVisible(e.sartena);
    if (e.sartena) {
        txtCampo(57)->setVisible(false);
        txtCampo(58)->setVisible(false);
    }

    LRetro->setText(stato.LRetro);
    if (e.retroRovescio)
        LRetro->setStyleSheet(QStringLiteral("color: #8080FF;")); // &HFF8080 is blue-green-red

    if (stato.qvd()) {
        cmdStartTarno->setVisible(false);
        frmQVD->setVisible(true);
        frmQVD->setFlat(true);
    }
    frmPanQvd->setVisible(e.pannelloQvd);
    if (e.pannelliNascosti) {
        txtPanN->setVisible(false);
        Label21->setVisible(false);
    }
    cmdStCassa->setVisible(e.stampaCassa);
    if (e.telaio) {
        for (int i : {94, 95, 96, 97})
            txtCampo(i)->setVisible(false);
        for (int i : {221, 222, 223, 235})
            txtCampo(i)->setVisible(true);
        for (int n : {55, 56, 62})
            lblCampo(n)->setVisible(true);
        frmtessi->setVisible(true);
        frmtessi2->setVisible(true);
        lblpandif->setVisible(true);
    }
    lblPan->setText(e.lblPan);
    if (e.nuovaDispoNascosto)
        cmdnuovadispo->setVisible(false);
}

void FrmTarno::creaLettori()
{
    const auto &d = avvio.dispositivi;
    // An unconfigured counter gets no reader: polls then do nothing and the
    // status line says why.
    if (avvio.contametriConfigurato) {
        CM78 = new devices::Lettore(d.contametri, d.rete, this);
        CM78->setObjectName(QStringLiteral("CM78"));
        connect(CM78, &devices::Lettore::titolo, this, &FrmTarno::statusLine);
        connect(CM78, &devices::Lettore::passo, this, &FrmTarno::statusLine);
        connect(CM78, &devices::Lettore::letturaFinita, this, &FrmTarno::letturaFinita);
    }
    if (avvio.secondoLettoreConfigurato) {
        CM78p = new devices::Lettore(d.peso, d.rete, this);
        CM78p->setObjectName(QStringLiteral("CM78p"));
        connect(CM78p, &devices::Lettore::titolo, this, &FrmTarno::statusLine);
    }
}

void FrmTarno::Timer1_Timer()
{
    if (!CM78)
        return;
    m_pollInCorso = 1;
    CM78->Load();
}

void FrmTarno::Timer2_Timer()
{
    if (!CM78)
        return;
    m_pollInCorso = 2;
    CM78->Load();
}

void FrmTarno::letturaFinita(bool nuova)
{
    if (!CM78 || m_pollInCorso == 0)
        return;
    devices::Lettura l = devices::Lettura::da(*CM78);
    l.nuova = nuova;
    metri.titolo.clear();
    if (m_pollInCorso == 1)
        metri.timer1(l);
    else
        metri.timer2(l);
    m_pollInCorso = 0;
    txtvalore->setText(metri.txtvalore);
    txtvalore2->setText(metri.txtvalore2);
    txtAddMetri->setText(metri.txtAddMetri);
    txtscarto->setText(metri.txtscarto);
    if (!metri.titolo.isEmpty())
        statusLine(metri.titolo);
}

void FrmTarno::cmdnuovadispo_Click()
{
    const QString nome = QStringLiteral("frmGestTarno");
    if (!FormRegistry::instance().hasForm(nome))
        return;
    globals().DispoConsegnata.clear();
    // Opened from the station ("Tarno") the form starts a new work order at
    // once and hands back the number of the one it saved.
    if (QWidget *f = FormRegistry::instance().create(nome, QStringLiteral("Tarno"))) {
        showModal(f);
        delete f;
    }
    const QString numero = globals().DispoConsegnata;
    globals().DispoConsegnata.clear();
    // Nothing saved: the station stays on the work order it had.
    if (numero.trimmed().isEmpty())
        return;
    campi.imposta(0, numero);
    cmdTrovaDispo_Click();
}

void FrmTarno::mostraMetri()
{
    txtvalore->setText(metri.txtvalore);
    txtvalore2->setText(metri.txtvalore2);
    txtAddMetri->setText(metri.txtAddMetri);
    txtscarto->setText(metri.txtscarto);
}

void FrmTarno::applicaDispo(const DispoStazione &d)
{
    campi.caricaRiga(OrigineCampo::Dispo, d.scheda);
    campi.imposta(23, d.metri.testoIspezionati);
    campi.imposta(40, d.metri.testoRimanenti);
    if (d.pannelloQvd)
        frmPanQvd->setVisible(true);
    if (d.indiceLingua >= 0 && d.indiceLingua < cmbLingua->count())
        cmbLingua->setCurrentIndex(d.indiceLingua);
    cmbYarde->setCurrentIndex(d.indiceYarde);
    stato.tipopt = d.tipoPunti;
    frmpt->setVisible(d.pannelloPunti);
    stato.lblGRUPPODIF = d.gruppoDifetti;
    for (int n = 0; n < 5; ++n) {
        const SlotEtichetta &slot = d.slot[size_t(n)];
        if (slot.visibile)
            chketic[n]->setText(slot.caption);
        chketic[n]->setVisible(slot.visibile);
        chketic[n]->setChecked(slot.spuntato);
    }
    // What the counter polls need of the work order.
    metri.norma = NullInTesto(d.campo(QStringLiteral("KQ01_NORMA")));
    metri.cliente = campi.testo(1);
}

bool FrmTarno::caricaDispo(const QString &numero, bool pezzaVisibile)
{
    const std::optional<DispoStazione> precedente = dispo.dispo();
    const QString campo0Precedente = campi.testo(0);
    campi.imposta(0, numero);
    const EsitoCaricamento esito = dispo.carica(numero, {stato.qvd(), pezzaVisibile});
    if (esito != EsitoCaricamento::Caricata) {
        // The load has said why. The station keeps what it showed, and
        // field 0 the number the loaded work order is saved under.
        dispo.ripristina(precedente);
        campi.imposta(0, precedente ? precedente->numero : campo0Precedente);
        if (esito == EsitoCaricamento::DispoInesistente && txtCampo(0))
            txtCampo(0)->setFocus();
        return false;
    }
    applicaDispo(*dispo.dispo());
    return true;
}

bool FrmTarno::cmdTrovaDispo_Click()
{
    chkBonPan->setChecked(false);
    const QString campo0 = campi.testo(0);
    if (!caricaDispo(campo0, !frmPezza->isHidden()))
        return false;
    // The field keeps the number as typed; the piece goes under it.
    campi.imposta(0, campo0);
    if (dispo.avviaPezza() && agganciTarno().avviaPezza)
        agganciTarno().avviaPezza(*this);
    return true;
}

void FrmTarno::AggiornaMetriDispo()
{
    if (!dispo.aggiornaMetri())
        return;
    campi.imposta(23, dispo.dispo()->metri.testoIspezionati);
    campi.imposta(40, dispo.dispo()->metri.testoRimanenti);
}

void FrmTarno::txtCampo0_LostFocus()
{
    // Leaving for "TrovaDispo": its click loads, a second load here would
    // start the piece twice.
    if (m_chiusa || frmPezza->isHidden() || QApplication::focusWidget() == cmdTrovaDispo)
        return;
    QString numero = campi.testo(0);
    if (numero.trimmed().isEmpty())
        return;
    numero = numero.toUpper();
    if (numero == u"T")
        numero = QStringLiteral("TEST");
    if (numero == u"TEST") {
        // The calibration run: a piece at once, no work order.
        campi.imposta(0, numero);
        if (agganciTarno().avviaPezza)
            agganciTarno().avviaPezza(*this);
        return;
    }
    if (dispo.dispo() && dispo.dispo()->numero == numero)
        return;
    campi.imposta(0, numero);
    if (cmdTrovaDispo_Click())
        MostraNoteZerirad();
}

void FrmTarno::cmdRicerca_Click()
{
    const QString numero = apriRicercaDispo(ricercaDispo(SceltaRicercaDispo::leggi(stato.qvd(), stato.LRetro)));
    if (numero.trimmed().isEmpty())
        return;
    campi.imposta(0, numero);
    if (!cmdTrovaDispo_Click())
        return;
    // A banner still on from an earlier display: the notes were seen.
    if (lblnote->isHidden())
        MostraNoteZerirad();
}

void FrmTarno::cercadispo_Click()
{
    // Not during a piece: the piece start disables the button.
    if (!cmdRicerca->isHidden() && cmdRicerca->isEnabled())
        cmdRicerca_Click();
}

void FrmTarno::MostraNoteZerirad()
{
    lblnote->setVisible(false);
    if (!dispo.dispo())
        return;
    QString errore;
    const std::optional<QStringList> note = noteZerirad(*dispo.dispo(), {}, &errore);
    if (!note) {
        erroreDb(QStringLiteral("Impossibile leggere le note della disposizione."), errore);
        return;
    }
    for (const QString &n : *note) {
        msgBox(n, Buttons::Ok, Icon::Information, QStringLiteral("Attenzione"));
        lblnote->setVisible(true);
    }
}

void FrmTarno::notedispo_Click()
{
    if (cmdInternav.value(7)->isHidden() || !dispo.dispo())
        return;
    const QString numero = dispo.dispo()->numero;
    QString nota = NullInTesto(dispo.dispo()->campo(QStringLiteral("KQ01_NOTE"))).trimmed();
    for (;;) {
        const std::optional<QString> scritta =
            PromptService::current().input(QStringLiteral("Note della disposizione ") + numero,
                                           QStringLiteral("Note Dispo"), nota);
        if (!scritta)
            return; // "Annulla"
        QString errore;
        switch (salvaNotaDispo(numero, *scritta, {}, &errore)) {
        case EsitoNotaDispo::Salvata: {
            const QString salvata = scritta->toUpper();
            dispo.impostaCampo(QStringLiteral("KQ01_NOTE"), DbValue(salvata));
            campi.caricaRiga(OrigineCampo::Dispo, dispo.dispo()->scheda);
            return;
        }
        case EsitoNotaDispo::TroppoLunga:
            // Asked again with what was typed, so nothing is lost.
            msgBox(QStringLiteral("La nota può contenere al massimo %1 caratteri.").arg(kLunghezzaNotaDispo),
                   Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
            nota = *scritta;
            continue;
        case EsitoNotaDispo::DispoInesistente:
            msgBox(QStringLiteral("La disposizione ") + numero + QStringLiteral(" non esiste più: la nota non è stata salvata."),
                   Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
            return;
        case EsitoNotaDispo::ErroreDatabase:
            erroreDb(QStringLiteral("Impossibile salvare la nota della disposizione."), errore);
            return;
        }
    }
}

void FrmTarno::nuovadispo_Click()
{
    if (!cmdInternav.value(4)->isHidden())
        cmdInternav_Click(4);
}

void FrmTarno::cmdCambiaDispo_Click()
{
    if (!askYesNo(QStringLiteral("Sei sicuro di voler spostare la pezza corrente in un'altra disposizione?"))) {
        txtdif->setFocus();
        return;
    }
    const QString numero = apriRicercaDispo(ricercaCambiaDispo());
    // The whole work order changes, its customer and norm with it: the piece
    // is graded and labelled by the work order it is saved into. The piece
    // under inspection stays, and no new one is started.
    if (!numero.trimmed().isEmpty())
        caricaDispo(numero, false);
    txtdif->setFocus();
}

void FrmTarno::ChiudiDispo_Click()
{
    StatoChiusuraDispo s;
    s.numero = campi.testo(0);
    s.contatoreAZero = !cmdInternav.value(8)->isHidden();
    s.pezzaVisibile = !frmPezza->isHidden();
    s.qvd = stato.qvd();
    s.lblpezza = LBLPEZZA->text();
    chiusura.lblchiudi = stato.testoChiudi();
    const RisultatoChiusura r = chiusura.esegui(s);
    if (chiusura.lblchiudi == u"no")
        stato.lblchiudi.reset();
    else
        stato.lblchiudi = chiusura.lblchiudi;
    // Refused, cancelled or not written: the station stays as it was.
    if (r.esito != EsitoChiusura::Chiusa)
        return;
    if (r.scriviCampo918)
        campi.imposta(918, r.campo918);
    if (!r.lblQAX.isEmpty())
        stato.lblQAX = r.lblQAX;
    stato.FrmNascosto = statoPezzaDaParola(r.frmNascosto);
    if (r.nuovaDispo)
        cmdInternav_Click(4);
}

void FrmTarno::cmdInternav_Click(int index)
{
    try {
        switch (index) {
        case 4:
            if (stato.FrmNascosto != StatoPezza::Chiusa
                && Domanda3(QStringLiteral("Vuoi avviare la visita di una nuova disposizione?"), QStringLiteral("Si"),
                            QStringLiteral("No"), {})
                    != 0)
                return;
            stato.visita = false;
            stato.NoUpdt = true;
            dispo.svuota();
            campi.caricaRiga(OrigineCampo::Pezza, {});
            AzzeraMaschera();
            stato.NoUpdt = false;
            lblnote->setVisible(false);
            frmPezza->setVisible(true);
            return;
        case 7:
            notedispo_Click();
            return;
        case 8:
            ChiudiDispo_Click();
            return;
        default:
            return;
        }
    } catch (const std::exception &e) {
        msgBox(QStringLiteral("Si è verificato un errore in fase di conferma dell'operazione. (")
                   + QString::fromUtf8(e.what()) + u')',
               Buttons::Ok, Icon::Warning, QStringLiteral("Errore"));
    }
}

void FrmTarno::AzzeraMaschera()
{
    cmdTaglia->setText(QStringLiteral("Fine Pezza (F1)"));
    if (agganciTarno().chiudiPesa)
        agganciTarno().chiudiPesa(*this);
    chksosp->setChecked(false);
    chksosp->setEnabled(false);
    CmdStampaCart->setVisible(false);
    cmdSdoppia->setVisible(false);
    cmdStartTarno->setVisible(false);
    txtCampo(0)->setEnabled(true);
    // The fields the form numbers up to 240; operator and station stay.
    for (int i = 0; i <= 240; ++i)
        if (i != 42 && i != 43)
            campi.imposta(i, QString());
    for (QPushButton *b : std::as_const(cmdInternav))
        b->setEnabled(false);
    for (int i = 11; i <= 250; ++i)
        if (QLineEdit *t = txtCampo(i))
            t->setReadOnly(true);
    for (int i : {22, 23})
        if (QLineEdit *t = txtCampo(i)) {
            t->setReadOnly(true);
            coloraCampo(t, false);
        }
    txtdif->clear();
    txtdif->setEnabled(false);
    cmdCercaDife->setVisible(false);
    cmdRicerca->setEnabled(true);
    Timer1->stop();
    metri.txtvalore = QStringLiteral("0,00");
    txtvalore->setText(metri.txtvalore);
    cmdResetCM_Click();
    listdif->clear();
    listdescdif->clear();
    listdifape->clear();
    stato.PrimaALT = QStringLiteral("0");
    QPalette p = txtdif->palette();
    p.setColor(QPalette::Base, kTarnoGrigio);
    txtdif->setPalette(p);
    coloraCampo(txtCampo(0), true);
    txtCampo(0)->setFocus();
    cmdTaglia->setVisible(false);
}

void FrmTarno::cmdResetCM_Click(std::function<void()> poi)
{
    // The zeroing begins with "Azzera": the relay goes off with the added
    // metres (the counter's zeroing clears those itself).
    cambioMetri->releSpentoAzzeramento();
    stato.lblzero = cambioMetri->lblzero;
    if (!CM78) {
        // No counter to zero: the metres shown still go back to zero.
        metri.azzera();
        metri.txtvalore = QStringLiteral("0,00");
        metri.dimenticaLetture();
        mostraMetri();
        emit contatoreAzzerato();
        if (poi)
            poi();
        return;
    }
    if (poi)
        m_dopoAzzeramento.append(std::move(poi));
    if (!m_azzeramento) {
        m_azzeramento = new devices::AzzeramentoContatore(*CM78, metri, Timer1, this);
        connect(m_azzeramento, &devices::AzzeramentoContatore::metriAggiuntiAzzerati, this, &FrmTarno::mostraMetri);
        connect(m_azzeramento, &devices::AzzeramentoContatore::finished, this, &FrmTarno::azzeramentoFinito);
    }
    // One already under way: its end serves this call too.
    m_azzeramento->avvia();
    mostraMetri();
}

void FrmTarno::azzeramentoFinito()
{
    mostraMetri();
    emit contatoreAzzerato();
    const QList<std::function<void()>> dopo = std::exchange(m_dopoAzzeramento, {});
    for (const auto &f : dopo)
        f();
}

void FrmTarno::showEvent(QShowEvent *e)
{
    // The work-order management may be registered after the form is made.
    cmdnuovadispo->setEnabled(FormRegistry::instance().hasForm(QStringLiteral("frmGestTarno")));
    QWidget::showEvent(e);
}

void FrmTarno::coloraCampo(QLineEdit *t, bool conFuoco)
{
    QPalette p = t->palette();
    if (conFuoco)
        p.setColor(QPalette::Base, kTarnoFuoco);
    else if (t->isReadOnly())
        p.setColor(QPalette::Base, kTarnoGrigio);
    else
        p.setColor(QPalette::Base, palette().color(QPalette::Base));
    t->setPalette(p);
}

bool FrmTarno::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCampo(35) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Focus that only moves with the window (a message box over the
        // form, the form activated again) is no entry into the field and no
        // leaving of it: the question would come back at every activation.
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusIn)
                QTimer::singleShot(0, this, &FrmTarno::ingressoPeso);
            else
                ChiudiPesa();
        }
    }
    if (o == txtCampo(35) && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space && avvio.dispositivi.barraPeso == u"s"
        && frmPezza->isHidden() && bilancia && bilancia->configurata()) {
        AvviaPesa();
        return true;
    }
    if (o == txtCampo(0) && e->type() == QEvent::FocusOut) {
        // The window losing the focus (a message box over it) is no leaving
        // of the field. The load runs after the focus has settled.
        const auto motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, &FrmTarno::txtCampo0_LostFocus);
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *t = qobject_cast<QLineEdit *>(o);
        if (t && m_txtCampo.value(m_txtCampo.key(t, -1)) == t)
            coloraCampo(t, e->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(o, e);
}

void FrmTarno::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        QPalette p = txtdif->palette();
        p.setColor(QPalette::Base, kTarnoGrigio);
        txtdif->setPalette(p);
    }
    QWidget::changeEvent(e);
}

void FrmTarno::closeEvent(QCloseEvent *e)
{
    if (m_chiusa) {
        e->accept();
        return;
    }
    m_chiusa = true;
    // "Azzera" at the unload: the relay off. The request runs in the
    // background, so the program end waits for the board's answer (bounded)
    // or the board could stay switched on.
    const int richiestePrima = rele->inCorso();
    cambioMetri->releSpentoAzzeramento();
    const bool attendiRele = rele->inCorso() > richiestePrima;
    Timer1->stop();
    Timer2->stop();
    TimerPesa->stop();
    TimerTempoLavoro->stop();
    TimerTempoLordo->stop();
    if (agganciTarno().unload)
        agganciTarno().unload(*this);
    e->accept();
    if (!attendiRele || rele->inCorso() == 0) {
        FineProgramma();
        return;
    }
    m_fineInAttesa = true;
    connect(rele, &devices::ClientRele::finita, this, [this] {
        if (rele->inCorso() == 0)
            fineDopoRele();
    });
    QTimer::singleShot(AttesaReleChiusuraMs, Qt::PreciseTimer, this, &FrmTarno::fineDopoRele);
}

void FrmTarno::fineDopoRele()
{
    if (!m_fineInAttesa)
        return;
    m_fineInAttesa = false;
    FineProgramma();
}

void registerStationDispoTarno()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStationComandiDispo();
    registerFrmTarno();
    agganciaGiornaleTarno();
}

void agganciaGiornaleTarno()
{
    AgganciTarno &a = agganciTarno();
    a.registraArrivo = [](FrmTarno &, const QString &operatore) {
        if (!arrivoStazione(operatore))
            msgBox(QStringLiteral("Impossibile registrare l'arrivo dell'operatore nel giornale operatori."),
                   Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
    };
    a.unload = [](FrmTarno &f) {
        PassiChiusuraStazione passi;
        if (pesaConPortaPropria() && agganciTarno().chiudiPesa)
            passi.chiudiPesa = [&f] {
                agganciTarno().chiudiPesa(f);
                return true;
            };
        passi.azzera = [&f] {
            f.metri.azzera();
            return true;
        };
        passi.logUscita = passoUscita(f.campi.testo(42));
        const QStringList falliti = eseguiChiusuraStazione(passi);
        if (falliti.contains(QStringLiteral("logUscita")))
            msgBox(QStringLiteral("Impossibile registrare l'uscita dell'operatore nel giornale operatori."),
                   Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
    };
}

void registerFrmTarno()
{
    FormRegistry::instance().registerForm(QStringLiteral("frmTarno"), [](const QString &) -> QWidget * {
        auto *f = new FrmTarno;
        if (!f->Form_Load()) {
            delete f;
            return nullptr;
        }
        return f;
    });
}

} // namespace tz
