#include "frmtarno.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "core/startup.h"
#include "platform/ui/prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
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
    connect(TimerTempoLavoro, &QTimer::timeout, this, [this] {
        if (agganciTarno().tempoLavoro)
            agganciTarno().tempoLavoro(*this);
    });

    campi.cambiato = [this](int i) { mostraCampo(i); };
}

FrmTarno::~FrmTarno()
{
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

    // Piece.
    Frame2 = tarnoCornice("Frame2", QStringLiteral("Pezza"), this);
    auto *g2 = new QGridLayout(Frame2);
    frmPezza = tarnoCornice("frmPezza", QString(), Frame2);
    auto *gp = new QGridLayout(frmPezza);
    LBLPEZZA = tarnoEtichetta("LBLPEZZA", QStringLiteral("---"), frmPezza);
    lblmt = tarnoEtichetta("lblmt", QStringLiteral("---"), frmPezza);
    gp->addWidget(LBLPEZZA, 0, 0);
    gp->addWidget(lblmt, 0, 1);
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
    }
    basso->addWidget(Frame5);
    Frame6 = tarnoCornice("Frame6", QString(), this);
    auto *g6 = new QVBoxLayout(Frame6);
    listdifape = new QListWidget(Frame6);
    listdifape->setObjectName(QStringLiteral("listdifape"));
    g6->addWidget(listdifape);
    basso->addWidget(Frame6);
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
    if (QWidget *f = FormRegistry::instance().create(nome)) {
        showModal(f);
        delete f;
    }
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
    Timer1->stop();
    Timer2->stop();
    TimerPesa->stop();
    TimerTempoLavoro->stop();
    TimerTempoLordo->stop();
    if (agganciTarno().unload)
        agganciTarno().unload(*this);
    e->accept();
    FineProgramma();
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
