#include "frmtarno.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/devices/rele.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/tastotrattenuto.h"
#include "platform/devices/bilancia.h"
#include "station/cambiometri.h"
#include "station/campi/campifrmtarno.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/giornaleoperatori.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tz {

namespace {

const QColor kTarnoGrigio(0xE0, 0xE0, 0xE0);
// The column the cause box shows.
const QString kTarnoColonnaCausale = QStringLiteral("KQ02_TEST1");
const QColor kTarnoFuoco(253, 245, 174);

// Looks at events on their way, never stops one.
class TarnoOsservatore : public QObject {
public:
    TarnoOsservatore(std::function<void(QObject *, QEvent *)> guarda, QObject *parent)
        : QObject(parent)
        , m_guarda(std::move(guarda))
    {
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        m_guarda(o, e);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_guarda;
};

} // namespace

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
    collegaMetri();
    creaDispositivi();
    registraControlli();
    connect(TimerTempoLavoro, &QTimer::timeout, this, [this] {
        if (collegamenti.tarno.tempoLavoro)
            collegamenti.tarno.tempoLavoro(*this);
    });

    campi.cambiato = [this](int i) {
        // The scale tells a weight field with no weight from one that holds
        // one (typed, loaded or weighed): it is told the field as it stands.
        if (i == 35 && bilancia)
            bilancia->campoPeso = campi.testo(35);
        mostraCampo(i);
    };
    // The cause box is bound to the piece row like a numbered field: it shows
    // the row's column and what is typed goes into the row.
    campi.rigaCambiata = [this](OrigineCampo o) {
        if (o != OrigineCampo::Pezza)
            return;
        const QString v = campi.testoColonna(OrigineCampo::Pezza, kTarnoColonnaCausale);
        if (txtcau->text() != v)
            txtcau->setText(v);
    };
    connect(txtcau, &QLineEdit::textEdited, this,
            [this](const QString &s) { campi.impostaColonna(OrigineCampo::Pezza, kTarnoColonnaCausale, s); });
    // Every event of the application passes the watcher: the operator's
    // next action takes the last message off the status line.
    m_osservaAzioni = new TarnoOsservatore(
        [this](QObject *o, QEvent *e) {
            if (azioneOperatore(o, e) && windowTitle() != caption())
                setWindowTitle(caption());
        },
        this);
    qApp->installEventFilter(m_osservaAzioni);
    // A key held to open a dialog (F3, the piece choice) is not the dialog's.
    TastoTrattenuto::installa();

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
    // Piece start and choice.
    collegaPezza();

    // Data fields: last, over the fields and the change display above.
    campiDati = std::make_unique<CampiFrmTarno>(*this);
    // What the operator types into the panel boxes is the piece's at once:
    // the recovery file and the end of piece read the piece state.
    // The panel length typed in its box is the piece's, stored by its save
    // (after its end too, with "Salva modifiche"): in the recovery file at
    // once, as a length given with PAN is.
    connect(txtPanL, &QLineEdit::textEdited, this, [this](const QString &t) {
        pezza.txtPanL = t;
        if (difetti)
            difetti->scriviDopoModifica();
    });
    connect(txtPanN, &QLineEdit::textEdited, this, [this](const QString &t) { pezza.txtPanN = t; });
    connect(txtQVDR1, &QLineEdit::textEdited, this, [this](const QString &t) { pezza.qvdr.txtQVDR1 = t; });
    connect(txtPanL, &QLineEdit::textChanged, campiDati.get(), [this] { campiDati->contaPannelli(); });
    connect(txtvalore, &QLineEdit::textChanged, campiDati.get(), [this] { campiDati->contaPannelli(); });

    // Defect entry.
    difetti = new DifettiTarno(*this, {listdif, listdescdif, nullptr, nullptr, listdifape});
    connect(chkBonPan, &QCheckBox::clicked, difetti, [this](bool b) { difetti->valori.chkBonPan = b; });
    connect(cmdDelDife, &QPushButton::clicked, difetti, &DifettiTarno::cmdDelDife_Click);
    connect(cmdeldifape, &QPushButton::clicked, difetti, &DifettiTarno::cmdeldifape_Click);
    connect(cmdCercaDife, &QPushButton::clicked, difetti, &DifettiTarno::cmdCercaDife_Click);
    connect(cmdCercaCod, &QPushButton::clicked, difetti, &DifettiTarno::cmdCercaCod_Click);
    // F12 and Shift+F12 while the search button is shown.
    connect(menuVoci.value(QStringLiteral("cercadife")), &QAction::triggered, difetti, [this] {
        if (!cmdCercaDife->isHidden())
            difetti->cmdCercaDife_Click();
    });
    connect(menuVoci.value(QStringLiteral("AddCM")), &QAction::triggered, difetti, [this] {
        if (!cmdCercaDife->isHidden())
            difetti->cmdCercaCod_Click();
    });

    // End of piece.
    connect(cmdTaglia, &QPushButton::clicked, this, [this] { cmdTaglia_Click(); });
    connect(menuVoci.value(QStringLiteral("tagliapezza")), &QAction::triggered, this, &FrmTarno::tagliapezza_Click);
    connect(cmdSposta, &QPushButton::clicked, this, &FrmTarno::cmdSposta_Click);
    connect(menuVoci.value(QStringLiteral("CmdSpostaDispo")), &QAction::triggered, this,
            &FrmTarno::CmdSpostaDispo_Click);
    // The counts, the box, the additional data and the width diagram.
    collegaControlli();

    // Last: the parts' hooks into one another.
    collegaParti();
}

FrmTarno::~FrmTarno()
{
    // A form destroyed while its closing waits for the relay still ends the
    // program.
    fineDopoRele();
    qApp->removeEventFilter(m_osservaAzioni);
    // The parts reach the controls through controlliStazione, which goes
    // with this object before the base class deletes the controls.
    if (difetti)
        txtdif->removeEventFilter(difetti);
    campiDati.reset();
    campi.cambiato = nullptr;
    campi.rigaCambiata = nullptr;
    metri.cambiato = nullptr;
}

void FrmTarno::mostraCausale()
{
    lblcau->setVisible(true);
    txtcau->setVisible(true);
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

ContestoStazione FrmTarno::contesto()
{
    ContestoStazione ctx{campi, stato, dispo, metri, {}, [this](const QString &t) { statusLine(t); }};
    ctx.controlli = &controlliStazione;
    return ctx;
}

void FrmTarno::registraControlli()
{
    ControlliStazione &c = controlliStazione;
    const std::pair<const char *, QObject *> nomi[] = {
        {"txtdif", txtdif},         {"cmdCercaDife", cmdCercaDife}, {"listdif", listdif},
        {"listdifape", listdifape}, {"listdescdif", listdescdif},   {"cmdRicerca", cmdRicerca},
        {"txtAddMetri", txtAddMetri}, {"txtValore", txtvalore},     {"txtvalore2", txtvalore2},
        {"Timer1", Timer1},         {"Timer2", Timer2},             {"cmdTaglia", cmdTaglia},
        {"chksosp", chksosp},       {"CmdStampaCart", CmdStampaCart}, {"cmdStartTarno", cmdStartTarno},
        {"cmdSdoppia", cmdSdoppia}, {"frmPezza", frmPezza},         {"EncoderOrizzontale", EncoderOrizzontale},
        {"encoderorizzontale2", encoderorizzontale2}, {"puntatore", puntatore}, {"cmbLingua", cmbLingua},
        {"cmbYarde", cmbYarde},     {"chkNoNote", chkNoNote},       {"DDispo", DDispo},
        {"cmdCambiaDispo", cmdCambiaDispo},
        // What the form's parts (the fields, the defect entry, the labels)
        // show and read of the piece beyond its numbered fields.
        {"txtPanL", txtPanL},       {"txtPanN", txtPanN},           {"chkBonPan", chkBonPan},
        {"LBLPEZZA", LBLPEZZA},     {"lblmt", lblmt},               {"frmpt", frmpt},
        {"PtProvv", PtProvv},       {"PtProvMT", PtProvMT},         {"txtNDif", txtNDif},
        {"txtNUMDIFE", txtNUMDIFE}, {"lblCAPO", lblCAPO},           {"lblncapi", lblncapi},
        {"lbltessi", lbltessi},     {"lbltela", lbltela},           {"lblpztessi", lblpztessi},
        {"frmtessi", frmtessi},     {"LRetro", LRetro},             {"frmPanQvd", frmPanQvd},
        {"FrmSartena", FrmSartena}, {"frmQVD", frmQVD},             {"frmStorto", frmStorto},
        {"txtCONTACASSA", txtCONTACASSA}, {"pnlQVDR", pnlQVDR},     {"pnlQVDR2", pnlQVDR2},
        {"txtQVDR1", txtQVDR1},     {"txtQVDR2", txtQVDR2},         {"txtQVDR3", txtQVDR3},
        {"txtQVDR4", txtQVDR4},     {"lblQvdrVisP", lblQvdrVisP},   {"lblQVDR1", lblQVDR1},
        {"lblQVDR2", lblQVDR2},     {"lblQVDR3", lblQVDR3},         {"LblQvdrVisD", LblQvdrVisD},
        {"cmdDelDife", cmdDelDife}, {"cmdeldifape", cmdeldifape},
    };
    for (const auto &[nome, o] : nomi)
        c.registra(QString::fromLatin1(nome), o);
    // What the saves and the recovery file read of these is the piece state:
    // a routine setting them by name writes it there.
    StatoControllo taglia;
    taglia.testo = [this] { return pezza.cmdTaglia; };
    taglia.impostaTesto = [this](const QString &t) { impostaTaglia(t); };
    c.registraStato(QStringLiteral("cmdTaglia"), std::move(taglia));
    StatoControllo pannello;
    pannello.visibile = [this] { return pezza.pezzaVisibile; };
    pannello.mostra = [this](bool si) { mostraPannelloPezza(si); };
    c.registraStato(QStringLiteral("frmPezza"), std::move(pannello));
    StatoControllo retro;
    retro.visibile = [this] { return pezza.lretroVisibile; };
    retro.mostra = [this](bool si) { mostraRetro(si); };
    c.registraStato(QStringLiteral("LRetro"), std::move(retro));
    StatoControllo sospesa;
    sospesa.spuntato = [this] { return pezza.chksosp; };
    sospesa.spunta = [this](bool si) { spuntaSospesa(si); };
    sospesa.abilitato = [this] { return pezza.chksospAbilitato; };
    sospesa.abilita = [this](bool si) { abilitaSospesa(si); };
    c.registraStato(QStringLiteral("chksosp"), std::move(sospesa));
    // The operator's tick is the state's at once.
    connect(chksosp, &QCheckBox::toggled, this, [this](bool si) { pezza.chksosp = si; });
    // So is the acceptance, stored by the end of the piece: the recovery
    // file takes it at once, as it takes a field left.
    connect(chkAccettata, &QCheckBox::toggled, this, [this](bool si) { pezza.chkAccettata = si; });
    connect(chkAccettata, &QCheckBox::clicked, this, [this] {
        if (difetti)
            difetti->scriviDopoModifica();
    });
    for (int n = 0; n < 2; ++n)
        c.registra(QStringLiteral("txtPosDifOrizz(%1)").arg(n), txtPosDifOrizz[n]);
    for (auto it = cmdInternav.cbegin(); it != cmdInternav.cend(); ++it)
        c.registra(QStringLiteral("cmdInternav(%1)").arg(it.key()), it.value());
    // The menu entries by their names ("stampacart", "cercadife", ...).
    for (auto it = menuVoci.cbegin(); it != menuVoci.cend(); ++it)
        c.registra(it.key(), it.value());
    if (QPushButton *chiudi = cmdInternav.value(8))
        c.registra(QStringLiteral("cmdChiudiDispo"), chiudi);
    c.campoWidget = [this](int i) { return txtCampo(i); };
    c.lettore = [this] { return !CM78.isNull(); };

    m_ctxRoutine = std::make_unique<ContestoStazione>(contesto());
    AzioniStazione a;
    a.ricercaDispo = [this] { cmdRicerca_Click(); };
    a.caricaDispo = [this](const QString &numero) {
        // The row chosen, by its number as stored (of two twin work
        // orders, the one picked).
        const bool caricata = caricaDispo(numero, false, numero);
        // "Cambia dispo": the piece under inspection now goes under the new
        // number, in the recovery file too, before a crash could bring it
        // back under the work order it left.
        if (caricata && difetti)
            difetti->scriviDopoModifica();
        return caricata;
    };
    a.releSpento = [this] {
        cambioMetri->releSpentoAzzeramento();
        stato.lblzero = cambioMetri->lblzero;
    };
    a.chiudiPesa = [this] {
        if (collegamenti.tarno.chiudiPesa)
            collegamenti.tarno.chiudiPesa(*this);
    };
    a.svuotaDifetti = [this] {
        if (difetti)
            difetti->svuota();
    };
    a.coloraCampo = [this](int i, bool conFuoco) {
        if (QLineEdit *t = txtCampo(i))
            coloraCampo(t, conFuoco);
    };
    a.azzerato = [this] { emit contatoreAzzerato(); };
    a.azzeraContatore = [this](std::function<void()> poi) {
        if (poi)
            m_dopoAzzeramento.append(std::move(poi));
        if (!m_azzeramento) {
            m_azzeramento = new devices::AzzeramentoContatore(*CM78, metri, Timer1, this);
            connect(m_azzeramento, &devices::AzzeramentoContatore::finished, this, &FrmTarno::azzeramentoFinito);
        }
        // One already under way: its end serves this call too.
        m_azzeramento->avvia();
        mostraMetri();
    };
    a.poll = [this](int timer) { poll(timer); };
    a.avviaPezza = [this] { avviaPezzaStazione(); };
    a.confermaMetri = [this] { return confermaMetriContatore(); };
    a.finePezza = [this](bool primaEsecuzione) { return finePezzaStazione(primaEsecuzione); };
    m_routine = std::make_unique<RoutineStazione>(*m_ctxRoutine, ProfiloRoutine::Station, std::move(a));
}

void FrmTarno::statusLine(const QString &testo)
{
    setWindowTitle(testo);
}

bool FrmTarno::azioneOperatore(QObject *o, QEvent *e) const
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape && (k < Qt::Key_F1 || k > Qt::Key_F35))
            return false;
        break;
    }
    case QEvent::MouseButtonPress:
        break;
    default:
        return false;
    }
    // In this window: a message box over it is no action on the station.
    auto *w = qobject_cast<QWidget *>(o);
    return w && w->window() == this;
}

bool FrmTarno::Form_Load()
{
    avvio = AvvioTarno().leggi();
    if (!avvio.illeggibile.isEmpty()) {
        msgBox(avvio.messaggioIlleggibile(), Buttons::Ok, Icon::Critical, QStringLiteral("Attenzione!"));
        return false;
    }
    stato = avvio.stato;
    metri.dec = stato.lbldec;
    applicaAvvio();
    creaLettori();
    mostraStatoContatore();
    creaBilancia();
    if (!avvio.titolo.isEmpty())
        statusLine(avvio.titolo);

    campi.imposta(43, avvio.nomeZerirad);
    const std::optional<QString> operatore = ScegliOperatore();
    if (!operatore)
        return false;
    campi.imposta(42, *operatore);
    if (avvio.logga && collegamenti.tarno.registraArrivo)
        collegamenti.tarno.registraArrivo(*this, *operatore);

    if (avvio.spostaNascosto) {
        cmdSposta->setVisible(false);
        menuVoci.value(QStringLiteral("CmdSpostaDispo"))->setVisible(false);
    }
    campi.imposta(49, avvio.data);
    metri.impostaOffset(avvio.metraggio);
    metri.impostaOffsetStandard(avvio.metraggio);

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
    if (collegamenti.tarno.avviaTempi)
        collegamenti.tarno.avviaTempi(*this);
    return true;
}

void FrmTarno::applicaAvvio()
{
    const EsitoAvvio &e = avvio;
    lblGemelle->setVisible(e.gemelle);
    cmdSdoppia->setVisible(e.gemelle);
    CmdStampaCart->setVisible(!e.gemelle);
    // The pair split before a close or a crash: its twins are printed
    // again, never split once more.
    if (e.gemelle)
        coppiaGemelle = labels::leggiCoppiaGemelle(labels::percorsoCoppiaGemelle());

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
    // The back-side mark takes room only at stations that have one.
    mostraRetro(!stato.LRetro.trimmed().isEmpty());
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

void FrmTarno::coloraCampo(QLineEdit *t, bool conFuoco)
{
    QPalette p = t->palette();
    if (conFuoco)
        p.setColor(QPalette::Base, kTarnoFuoco);
    else if (t->isReadOnly() || (frmPezza && !pezza.pezzaVisibile && m_grigiAperti.contains(m_txtCampo.key(t, -1))))
        p.setColor(QPalette::Base, kTarnoGrigio);
    else
        p.setColor(QPalette::Base, palette().color(QPalette::Base));
    t->setPalette(p);
}

bool FrmTarno::eventFilter(QObject *o, QEvent *e)
{
    if (o == encor && eventoDiagramma(e))
        return true;
    if (o == cmdRicerca && e->type() == QEvent::EnabledChange)
        abilitaNuovaDispo();
    if (o == frmpt && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        PtProvvisori->setVisible(e->type() == QEvent::ShowToParent);
    // Ctrl alone held in the defect entry draws the marker from the positions.
    if (o == txtdif && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->modifiers() == Qt::ControlModifier)
        ridisegnaPuntatore();
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
        // A field's caption goes with it, whoever shows or hides the field
        // (the filter also watches frames, which have no caption).
        if (QLabel *l = m_didascalie.value(qobject_cast<QLineEdit *>(o)))
            l->setVisible(e->type() == QEvent::ShowToParent);
    }
    if (o == txtCampo(35) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Focus that only moves with the window (a message box over the
        // form, the form activated again) is no entry into the field and no
        // leaving of it: the question would come back at every activation.
        if (focoTraCampi(e)) {
            if (e->type() == QEvent::FocusIn)
                QTimer::singleShot(0, this, &FrmTarno::ingressoPeso);
            else
                ChiudiPesa();
        }
    }
    if ((o == txtAddMetri || o == txtscarto) && e->type() == QEvent::FocusOut && focoTraCampi(e))
        controllaMetriDigitati(static_cast<QLineEdit *>(o));
    if (o == txtCampo(0) && e->type() == QEvent::FocusOut) {
        // The window losing the focus (a message box over it) is no leaving
        // of the field. The load runs after the focus has settled.
        if (focoTraCampi(e))
            QTimer::singleShot(0, this, &FrmTarno::txtCampo0_LostFocus);
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // The focus colours walk the fields up to 350: the repeat, garment
        // and Qvd fields from 701 on keep the colour they have.
        auto *t = qobject_cast<QLineEdit *>(o);
        const int i = t ? m_txtCampo.key(t, -1) : -1;
        if (i >= 0 && i <= 350)
            coloraCampo(t, e->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(o, e);
}

void FrmTarno::changeEvent(QEvent *e)
{
    // Back in the window (a message closed): the defect entry greys unless
    // it is where the typing goes.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !coloraDifettoConFuoco())
        grigioDifetto();
    QWidget::changeEvent(e);
}

void FrmTarno::grigioDifetto()
{
    QPalette p = txtdif->palette();
    p.setColor(QPalette::Base, kTarnoGrigio);
    txtdif->setPalette(p);
}

bool FrmTarno::coloraDifettoConFuoco()
{
    if (focusWidget() != txtdif || !txtdif->isEnabled() || !difetti)
        return false;
    difetti->colora(true);
    return true;
}

void FrmTarno::closeEvent(QCloseEvent *e)
{
    if (m_chiusa) {
        e->accept();
        return;
    }
    m_chiusa = true;
    // "Azzera" at the unload: the relay off. The request runs in the
    // background, so the window stays until the board's answer (bounded)
    // or the board could stay switched on.
    const int richiestePrima = rele->inCorso();
    cambioMetri->releSpentoAzzeramento();
    const bool attendiRele = rele->inCorso() > richiestePrima;
    Timer1->stop();
    Timer2->stop();
    TimerPesa->stop();
    TimerTempoLavoro->stop();
    TimerTempoLordo->stop();
    if (collegamenti.tarno.unload)
        collegamenti.tarno.unload(*this);
    if (!attendiRele || rele->inCorso() == 0) {
        e->accept();
        chiusuraFinita();
        return;
    }
    e->ignore();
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
    close();
    chiusuraFinita();
}

void FrmTarno::chiusuraFinita()
{
    // The station opened from the office closes alone: the office program
    // that opened it goes on. The station started as its own workplace ends
    // the program.
    if (!apertoDaAltroForm(this))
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
}

void agganciaGiornaleTarno(FrmTarno &stazione)
{
    AgganciTarno &a = stazione.collegamenti.tarno;
    a.registraArrivo = [](FrmTarno &, const QString &operatore) {
        if (!arrivoStazione(operatore))
            msgBox(QStringLiteral("Impossibile registrare l'arrivo dell'operatore nel giornale operatori."),
                   Buttons::Ok, Icon::Warning, QStringLiteral("Attenzione!"));
    };
    a.unload = [](FrmTarno &f) {
        PassiChiusuraStazione passi;
        passi.salvaPezza = [&f] { return f.difetti->ScriviSalvaPezza(true); };
        if (pesaConPortaPropria() && f.collegamenti.tarno.chiudiPesa)
            passi.chiudiPesa = [&f] {
                f.collegamenti.tarno.chiudiPesa(f);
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

void registerFrmTarno(std::function<void(FrmTarno &)> collega)
{
    FormRegistry::instance().registerForm(QStringLiteral("frmTarno"), [collega](const QString &) -> QWidget * {
        auto *f = new FrmTarno;
        if (collega)
            collega(*f);
        if (!f->Form_Load()) {
            delete f;
            return nullptr;
        }
        return f;
    });
}

} // namespace tz
