// The devices and clocks of the station form: the relay and the panels on
// every change of the metre display, the Zanasi selvedge message, the scale
// into field 35 and the working-time clocks. Nothing here waits on a device:
// the relay answers by signal, the scale reads on its own timer.
#include "frmtarno.h"

#include "platform/devices/bilancia.h"
#include "platform/devices/cimossa.h"
#include "platform/devices/rele.h"
#include "core/convert.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "station/cambiometri.h"
#include "station/campi/tasticampi.h"
#include "station/difetti/difettitarno.h"
#include "station/tempilavoro.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tz {

namespace {

// Yellow leaves the switch by break and shares the final return, so a value outside the three
// named colours is painted yellow too and each path returns a colour.
QString frmDispoColoreLed(devices::ColoreLed c)
{
    switch (c) {
    case devices::ColoreLed::Verde:
        return QStringLiteral("#80FF80");
    case devices::ColoreLed::Rosso:
        return QStringLiteral("#FF8080");
    case devices::ColoreLed::Giallo:
        break;
    }
    return QStringLiteral("#FFFF80");
}

// Replaces the label's whole style sheet, so other styling put on the label is lost at the next
// colour change. The 8 px radius is half the 16 px side given to ledvelo, which draws that one as
// a disc.
void frmDispoColoraLed(QLabel *led, const QColor &c)
{
    led->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;").arg(c.name()));
}

// Read-only stops typing, not setText, so the form still fills these boxes from code. The parent
// owns the box, and the object name is what findChild and style sheets can reach it by.
QLineEdit *frmDispoBox(const QString &nome, const QString &suggerimento, QWidget *parent)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(nome);
    t->setToolTip(suggerimento);
    t->setReadOnly(true);
    return t;
}

} // namespace

// Has to run before creaBilancia, which writes into cambioMetri and tempi, and before the metre
// display changes, since its handler uses cambioMetri unchecked. Frame5 must already have a
// vertical box layout, and frmpt must have none, as its grid is made here.
void FrmTarno::creaDispositivi()
{
    // The relay client comes first because CambioMetri is handed the pointer when it is built.
    rele = new devices::ClientRele(this);
    rele->setObjectName(QStringLiteral("rele"));
    cambioMetri = new CambioMetri(rele, this);
    cimossa = new devices::StampantiCimossa(this);
    connect(cambioMetri, &CambioMetri::statoRele, this, &FrmTarno::mostraRele);
    connect(cambioMetri, &CambioMetri::inviaZanasi, this, &FrmTarno::InviaZanasi);
    connect(cimossa, &devices::StampantiCimossa::titolo, this, &FrmTarno::statusLine);
    // The second relay is toggled at each new metre; its outcome is said
    // like the first one's.
    connect(cimossa, &devices::StampantiCimossa::commutaRele, this,
            [this](const QString &) { rele->invia(stato.lblrelez, devices::ClientRele::percorsoCommuta()); });
    // From here on each text change of txtvalore runs the handler, which reads PtProvv and
    // pnlQVDR. Both are created further down, so nothing between this line and the end of the
    // method may write to txtvalore.
    connect(txtvalore, &QLineEdit::textChanged, this, &FrmTarno::txtvalore_Change);

    // The clocks read the time through the hook so that tests can set it;
    // the form's TimerTempoLavoro drives them (the clocks' own timer stays off).
    tempi = new TempiLavoro(
        [this] {
            // The hook is looked up at each reading, not copied, so one set after this point still
            // counts. Left unset, the system time is used.
            const auto &o = collegamenti.tarno.orologio;
            return o ? o() : QTime::currentTime();
        },
        [this] { return txtvalore->text(); }, this);
    tempi->timer()->stop();
    connect(tempi, &TempiLavoro::cambiati, this, &FrmTarno::mostraTempi);
    connect(menuVoci.value(QStringLiteral("cmdTempoLavo")), &QAction::triggered, tempi,
            &TempiLavoro::cmdTempoLavo_Click);
    connect(menuVoci.value(QStringLiteral("cmdPausa")), &QAction::triggered, tempi, &TempiLavoro::premiPausa);
    connect(cmdAzz, &QPushButton::clicked, this, &FrmTarno::cmdAzz_Click);

    // The clocks' boxes in Frame5, the pause frame above them.
    auto *l5 = qobject_cast<QVBoxLayout *>(Frame5->layout());
    frmPAUSA = new QGroupBox(QStringLiteral("PAUSA"), Frame5);
    frmPAUSA->setObjectName(QStringLiteral("frmPAUSA"));
    auto *lp = new QVBoxLayout(frmPAUSA);
    const QString ultima = QStringLiteral("Ultima Timbratura");
    const QString ultimaSec = QStringLiteral("Ultima timbratura in secondi (Timer)");
    const QString intercorsi = QStringLiteral("Secondi intercorsi");
    // Both lists follow the box index: 0 is the last stamp, 1 the seconds elapsed, and so on.
    // Their lengths, 6 and 3, must match the loops here and in mostraTempi.
    const QString suggerimentiTempo[6] = {ultima, intercorsi, ultimaSec, ultimaSec, intercorsi, intercorsi};
    const QString suggerimentiPausa[3] = {ultima, intercorsi, ultimaSec};
    for (int i = 0; i < 3; ++i) {
        txtTempob[i] = frmDispoBox(QStringLiteral("txtTempob_%1").arg(i), suggerimentiPausa[i], frmPAUSA);
        // Of the three boxes just the elapsed seconds are left visible. The other two are still
        // filled by mostraTempi, and box 1 appears when its frame does.
        txtTempob[i]->setVisible(i == 1);
        lp->addWidget(txtTempob[i]);
    }
    frmPAUSA->setVisible(false);
    // Position 0 puts the pause frame above whatever the layout already holds, while the widgets
    // added later go to its end.
    l5->insertWidget(0, frmPAUSA);
    auto *lavoro = new QLabel(QStringLiteral("Tempo Lavoro"), Frame5);
    lavoro->setObjectName(QStringLiteral("lblTempoLavoro"));
    l5->addWidget(lavoro);
    for (int i = 0; i < 6; ++i) {
        txtTempo[i] = frmDispoBox(QStringLiteral("txtTempo_%1").arg(i), suggerimentiTempo[i], Frame5);
        txtTempo[i]->setVisible(i == 1);
        l5->addWidget(txtTempo[i]);
    }
    Segnatempo = new QLabel(QStringLiteral("Lavorazione"), Frame5);
    Segnatempo->setObjectName(QStringLiteral("Segnatempo"));
    Segnatempo->setStyleSheet(QStringLiteral("color: red;"));
    Segnatempo->setVisible(false);
    l5->addWidget(Segnatempo);
    txtvelo = frmDispoBox(QStringLiteral("txtvelo"), QString(), Frame5);
    txtvelo->setText(tempi->txtvelo);
    // Stays hidden when the clocks change: mostraTempi refreshes its text but switches on the lamp
    // beside it, not this box.
    txtvelo->setVisible(false);
    ledvelo = new QLabel(Frame5);
    ledvelo->setObjectName(QStringLiteral("ledvelo"));
    ledvelo->setFixedSize(16, 16);
    ledvelo->setVisible(false);
    l5->addWidget(txtvelo);
    l5->addWidget(ledvelo);

    // The weight state, beside the weight field.
    frmDispoColoraLed(LedPeso, QColor(frmDispoColoreLed(devices::ColoreLed::Giallo)));

    // Provisional points.
    auto *lpt = new QGridLayout(frmpt);
    PtProvv = frmDispoBox(QStringLiteral("PtProvv"), QString(), frmpt);
    PtProvMT = frmDispoBox(QStringLiteral("PtProvMT"), QString(), frmpt);
    // The starting "0" matters beyond display: while difetti does not exist, txtvalore_Change
    // takes the provisional points from this box's text.
    PtProvv->setText(QStringLiteral("0"));
    PtProvMT->setText(QStringLiteral("0"));
    lpt->setContentsMargins(4, 2, 4, 2);
    // The width is measured in each box's own font, for five digits, a comma and two decimals,
    // with 16 px to spare. A longer value scrolls inside the box instead of widening the frame.
    for (QLineEdit *t : {PtProvv, PtProvMT})
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("88888,88")) + 16);
    auto *lblPtProvv = new QLabel(QStringLiteral("Pt."), frmpt);
    lblPtProvv->setObjectName(QStringLiteral("lblPtProvv"));
    auto *lblPtProvMT = new QLabel(QStringLiteral("Pt \\ 100mt"), frmpt);
    lblPtProvMT->setObjectName(QStringLiteral("lblPtProvMT"));
    lpt->addWidget(lblPtProvv, 0, 0, Qt::AlignRight);
    lpt->addWidget(PtProvv, 0, 1);
    lpt->addWidget(lblPtProvMT, 1, 0, Qt::AlignRight);
    lpt->addWidget(PtProvMT, 1, 1);
    // The empty third column takes the spare width, which keeps labels and boxes together at the
    // left.
    lpt->setColumnStretch(2, 1);

    // Lets the form's event filter see what happens in the weight field. A form without field 35
    // has nothing to watch, and ingressoPeso gives up in that case as well.
    if (QLineEdit *peso = txtCampo(35))
        peso->installEventFilter(this);
    creaPannelloQvdr();
}

// Builds both panels and leaves their values blank. Whether pnlQVDR is hidden is more than
// appearance: txtvalore_Change reads it to decide whether the customer-piece figures take part in
// the metre calculation.
void FrmTarno::creaPannelloQvdr()
{
    // The customer piece across the work-order frame; its work order in the
    // piece panel. Both hidden until the Qvd mode fills them.
    pnlQVDR = new QGroupBox(Frame1);
    pnlQVDR->setObjectName(QStringLiteral("pnlQVDR"));
    pnlQVDR2 = new QGroupBox(frmPezza);
    pnlQVDR2->setObjectName(QStringLiteral("pnlQVDR2"));
    const auto etichetta = [](QWidget *parent, const char *nome, const QString &suggerimento) {
        auto *l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(nome));
        l->setToolTip(suggerimento);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    txtQVDR4 = frmDispoBox(QStringLiteral("txtQVDR4"), QStringLiteral("Numero della pezza del cliente"), pnlQVDR);
    txtQVDR1 = frmDispoBox(QStringLiteral("txtQVDR1"), QStringLiteral("Metri dichiarati della pezza del cliente"), pnlQVDR);
    // The declared metres are the one box in this panel that accepts typing, so the read-only
    // state set by frmDispoBox is lifted again.
    txtQVDR1->setReadOnly(false);
    lblQvdrVisP = etichetta(pnlQVDR, "lblQvdrVisP", QStringLiteral("Metri già visitati della pezza del cliente"));
    txtQVDR2 = frmDispoBox(QStringLiteral("txtQVDR2"), QStringLiteral("Metri visitati con questa pezza"), pnlQVDR);
    txtQVDR3 = frmDispoBox(QStringLiteral("txtQVDR3"), QStringLiteral("Metri rimanenti della pezza del cliente"), pnlQVDR);
    lblQVDR1 = etichetta(pnlQVDR2, "lblQVDR1", QStringLiteral("Metri caricati sulla disposizione"));
    LblQvdrVisD = etichetta(pnlQVDR2, "LblQvdrVisD", QStringLiteral("Metri già visitati della disposizione"));
    lblQVDR2 = etichetta(pnlQVDR2, "lblQVDR2", QStringLiteral("Metri visitati con questa pezza"));
    lblQVDR3 = etichetta(pnlQVDR2, "lblQVDR3", QStringLiteral("Metri rimanenti della disposizione"));
    // The sample text leaves room for a minus sign, four digits and two decimals. The same width
    // serves the figures of both panels, so they line up.
    const int larga = txtQVDR1->fontMetrics().horizontalAdvance(QStringLiteral("-9999,99")) + 16;

    auto *g = new QGridLayout(pnlQVDR);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    txtQVDR4->setFixedWidth(txtQVDR4->fontMetrics().horizontalAdvance(QStringLiteral("888888888888")) + 16);
    // Boxes and headings are paired by position: entry c of each list lands in grid column c,
    // heading in row 0 and box in row 1. Reordering one list alone would put figures under the
    // wrong heading.
    QWidget *pezzaCli[] = {txtQVDR4, txtQVDR1, lblQvdrVisP, txtQVDR2, txtQVDR3};
    const QString colonne[] = {QStringLiteral("Nr.Pezza"), QStringLiteral("Mt.Dic.Pz."),
                               QStringLiteral("Visitati Pz."), QStringLiteral("Questa pezza"),
                               QStringLiteral("Residuo Pz.")};
    for (int c = 0; c < 5; ++c) {
        auto *l = new QLabel(colonne[c], pnlQVDR);
        l->setObjectName(QStringLiteral("lblQvdrPezza_%1").arg(c));
        l->setBuddy(pezzaCli[c]);
        g->addWidget(l, 0, c, Qt::AlignRight);
        // Column 0, the piece number, keeps the wider size set above for twelve digits.
        if (c > 0)
            pezzaCli[c]->setFixedWidth(larga);
        g->addWidget(pezzaCli[c], 1, c);
    }
    g->setColumnStretch(5, 1);
    pnlQVDR->setVisible(false);
    // rowCount() is one past the last row, so the panel goes below what is there: with rows 0 to 2
    // in the grid it takes row 3, across all columns. If Frame1 has no grid layout the panel
    // exists but no layout places it.
    if (auto *g1 = qobject_cast<QGridLayout *>(Frame1->layout()))
        g1->addWidget(pnlQVDR, g1->rowCount(), 0, 1, g1->columnCount());

    auto *g2 = new QGridLayout(pnlQVDR2);
    g2->setContentsMargins(4, 2, 4, 2);
    g2->setVerticalSpacing(1);
    // This local name hides the station's own dispo member for the rest of the method, so the
    // loaded work order cannot be reached by that name here.
    const std::pair<QLabel *, const char *> dispo[] = {{lblQVDR1, "Mt.Dic.Dispo:"},
                                                       {LblQvdrVisD, "Visitati Dispo:"},
                                                       {lblQVDR2, "Con questa pezza:"},
                                                       {lblQVDR3, "Residuo Dispo:"}};
    for (int r = 0; r < 4; ++r) {
        auto *l = new QLabel(QString::fromUtf8(dispo[r].second), pnlQVDR2);
        l->setObjectName(QStringLiteral("lblQvdrDispo_%1").arg(r));
        l->setBuddy(dispo[r].first);
        dispo[r].first->setMinimumWidth(larga);
        g2->addWidget(l, r, 0, Qt::AlignRight);
        g2->addWidget(dispo[r].first, r, 1);
    }
    g2->setColumnStretch(2, 1);
    pnlQVDR2->setVisible(false);
    // Unlike the panel above, this one has a fixed place, row 4 over four columns. Another widget
    // put in that row of the piece panel would overlap it.
    if (auto *gp = qobject_cast<QGridLayout *>(frmPezza->layout()))
        gp->addWidget(pnlQVDR2, 4, 0, 1, 4);
}

// Runs after creaDispositivi and once the settings in stato are loaded, because the last lines
// copy them into cambioMetri and tempi.
void FrmTarno::creaBilancia()
{
    bilancia = new devices::Bilancia(avvio.dispositivi, CM78, CM78p, this);
    bilancia->setObjectName(QStringLiteral("bilancia"));
    // One scale timer: the form's name for it is the scale's own.
    delete TimerPesa;
    // The form's earlier timer is gone by now, and its connections with it. Whatever must react to
    // TimerPesa has to be connected after this point.
    TimerPesa = bilancia->timerPesa();
    TimerPesa->setObjectName(QStringLiteral("TimerPesa"));
    bilancia->campoPeso = campi.testo(35);
    // The weight read is the piece's as much as one typed: it goes into the
    // recovery file at once, not when the field is next left, or a crash
    // before that would bring the piece back without it.
    connect(bilancia, &devices::Bilancia::pesoLetto, this, [this](const QString &peso) {
        // An unchanged reading stops here, so it neither rewrites the field nor the recovery file.
        // The comparison is by text: "12,5" and "12,50" count as different weights.
        if (campi.testo(35) == peso)
            return;
        campi.imposta(35, peso);
        if (difetti)
            difetti->scriviDopoModifica();
    });
    connect(bilancia, &devices::Bilancia::led, this, [this](bool visibile, devices::ColoreLed colore) {
        frmDispoColoraLed(LedPeso, QColor(frmDispoColoreLed(colore)));
        LedPeso->setVisible(visibile);
    });
    connect(bilancia, &devices::Bilancia::timer2, this, [this](bool acceso) {
        if (acceso)
            Timer2->start();
        else
            Timer2->stop();
    });
    connect(bilancia, &devices::Bilancia::titolo, this, &FrmTarno::statusLine);

    // These values are handed over by assignment, once. A later change in stato has to be passed
    // on again to reach the relay logic or the speed thresholds.
    cambioMetri->lblrele = stato.lblrele;
    cambioMetri->lblZan = QString::number(stato.lblZan);
    tempi->caricaSoglie(stato.ParVel[0], stato.ParVel[1]);
}

// Gathers the state of the panels into one structure, lets cambioMetri work out the consequences
// of the new metre, then stores what came back. A result left empty means "unchanged", so the old
// value must stay, not be cleared.
void FrmTarno::txtvalore_Change()
{
    // cambioMetri keeps its own copy of the inspection state, which has to be brought up to date
    // before the call below uses it.
    cambioMetri->visita = stato.testoVisita();
    PannelliMetri p;
    // isHidden() tells whether the panel itself was switched off. isVisible() would also be false
    // while a parent or the whole form is not on screen, and the panel would drop out of the
    // calculation.
    p.panQvd = !frmPanQvd->isHidden();
    p.txtPanL = pezza.txtPanL;
    p.pt = difetti && difetti->valori.frmpt;
    p.PtProvv = difetti ? difetti->valori.PtProvv : PtProvv->text();
    p.qvdr = !pnlQVDR->isHidden();
    p.txtQVDR1 = pezza.qvdr.txtQVDR1;
    p.lblQvdrVisP = pezza.qvdr.lblQvdrVisP;
    p.lblQVDR1 = pezza.qvdr.lblQVDR1;
    p.LblQvdrVisD = pezza.qvdr.LblQvdrVisD;
    p.dichiaratiIgnoti = pezza.qvdr.dichiaratiIgnoti;
    p.visitatiPezzaIgnoti = pezza.qvdr.visitatiPezzaIgnoti;
    p.visitatiDispoIgnoti = pezza.qvdr.visitatiDispoIgnoti;
    const AggiornamentoPannelli a = cambioMetri->txtvalore_Change(txtvalore->text(), p);
    // Copied back after the call, because cambioMetri may have changed it while handling the
    // metre; releFinePezza does the same.
    stato.lblzero = cambioMetri->lblzero;
    if (a.txtPanN) {
        pezza.txtPanN = *a.txtPanN;
        mostraDidascaliePezza();
    }
    if (a.PtProvMT && difetti) {
        difetti->valori.PtProvMT = *a.PtProvMT;
        difetti->mostraValori();
    }
    // Each pair joins a possible new value to the field it replaces. If just txtQVDR2 and txtQVDR3
    // come back set, those two are overwritten, the other two keep their text, and the captions
    // are redrawn once at the end.
    const std::pair<const std::optional<QString> *, QString *> qvdr[] = {
        {&a.txtQVDR2, &pezza.qvdr.txtQVDR2},
        {&a.txtQVDR3, &pezza.qvdr.txtQVDR3},
        {&a.lblQVDR2, &pezza.qvdr.lblQVDR2},
        {&a.lblQVDR3, &pezza.qvdr.lblQVDR3},
    };
    bool cambiato = false;
    for (const auto &[nuovo, campo] : qvdr)
        if (*nuovo) {
            *campo = **nuovo;
            cambiato = true;
        }
    if (cambiato)
        mostraDidascaliePezza();
}

void FrmTarno::cmdAzz_Click()
{
    routine().cmdAzz_Click();
}

// The order counts: the inspection is ended in stato first, then its text is passed to
// cambioMetri, and only then is the relay told to go off, so the switch-off works with the ended
// state.
void FrmTarno::releFinePezza()
{
    stato.visita = false;
    cambioMetri->visita = stato.testoVisita();
    cambioMetri->releSpentoFinePezza();
    stato.lblzero = cambioMetri->lblzero;
}

// Success and failure are shown the same way, so the text itself has to tell them apart.
void FrmTarno::mostraRele(bool riuscita, const QString &testo)
{
    Q_UNUSED(riuscita);
    statusLine(testo);
}

// Collects the data for both selvedge printers at the moment of the call. With no work order
// loaded, flag15 and vjTipo keep their defaults, while article, colour and reference still come
// from whatever the fields show.
devices::DatiCimossa FrmTarno::datiCimossa() const
{
    devices::DatiCimossa d;
    if (dispo.dispo()) {
        d.flag15 = dispo.dispo()->norma.CFLAG15 ? QStringLiteral("Vero") : QString();
        d.vjTipo = dispo.dispo()->norma.VJTIPO;
    }
    d.articolo = campi.testo(4);
    d.colore = campi.testo(6);
    d.riferimento = campi.testo(115);
    d.pezza = pezza.lblpezza;
    d.metri = txtvalore->text();
    return d;
}

// Returns an empty string on success and otherwise the error text, which has then already been put
// in the status line.
QString FrmTarno::InviaCimossa()
{
    // The VJ printer's keys are read at every call: a change counts at once.
    // A file that stands but cannot be read is no printer left unset: the
    // piece would run unmarked with nothing said.
    bool illeggibile = false;
    const ProfileFile::Parsed ini = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        const QString errore = QStringLiteral("Stampante di cimossa: impossibile leggere le impostazioni da %1")
                                   .arg(QDir::toNativeSeparators(resolveIniPath(pathTarnoIni())));
        statusLine(errore);
        return errore;
    }
    // Holds the parsed settings by reference, so it must not outlive this call.
    const devices::LettoreIni tarno = [&ini](const QString &sezione, const QString &chiave) {
        return ini.value(sezione, chiave);
    };
    if (cimossa->inviaCimossa(devices::leggiConfigPorta(tarno, QStringLiteral("StampaCimossa")), datiCimossa()))
        return {};
    statusLine(cimossa->errore());
    return cimossa->errore();
}

void FrmTarno::InviaZanasi()
{
    const devices::DatiCimossa d = datiCimossa();
    devices::StatoZanasi s;
    s.nextzan = QString::number(stato.nextzan);
    s.ultZan = QString::number(stato.UltZan);
    const bool ok = cimossa->inviaZanasi(avvio.dispositivi.zanasi, stato.lblrelez, d, s);
    // The counters travel as text and come back as numbers even when the send failed. Text that is
    // no number becomes 0.
    stato.nextzan = s.nextzan.toInt();
    stato.UltZan = s.ultZan.toInt();
    // A printer that cannot be reached is said once in the status line, not
    // at every metre.
    const QString errore = ok ? QString() : cimossa->errore();
    if (!errore.isEmpty() && errore != m_erroreCimossa)
        statusLine(errore);
    // A success stores an empty text, which arms the message again. If the same error occurs at
    // metres 1, 2 and 4 but metre 3 goes through, it is said at 1 and at 4.
    m_erroreCimossa = errore;
}

void FrmTarno::AvviaPesa()
{
    if (bilancia)
        bilancia->avviaPesa();
}

void FrmTarno::ChiudiPesa()
{
    if (bilancia)
        bilancia->chiudiPesa();
}

// Weighs on entering the field, unless the piece panel is in use, the focus has already moved on,
// no scale is configured or a weighing is still running. The last check keeps a second entry from
// starting another one.
void FrmTarno::ingressoPeso()
{
    QLineEdit *peso = txtCampo(35);
    if (!bilancia || !bilancia->configurata() || pezza.pezzaVisibile || !peso || !peso->hasFocus()
        || bilancia->inCorso())
        return;
    // The setting as it stands, as the space bar reads it: read at the
    // station's start, a station set to the space bar since would weigh on
    // entry and with the key, one set back on neither.
    if (barraPesoImpostata().value_or(true))
        return;
    // No weight yet ("", "0", "0,00", or text that is no weight): weighed at
    // once; a weight there only when the operator wants it weighed again.
    const QString v = campi.testo(35).trimmed();
    // The tests run left to right, so the question comes up just for a weight that is there:
    // "0,00" starts the scale straight away, "12,5" asks first, and a refusal leaves the weight as
    // it is.
    if (v.isEmpty() || NullInValuta(DbValue(v)).isZero() || askYesNo(QStringLiteral("Vuoi ripesare la pezza?")))
        AvviaPesa();
}

// Runs at each change the clocks report. The texts of the boxes are compared first because setText
// moves the cursor and drops a selection even when the text is the same.
void FrmTarno::mostraTempi()
{
    for (int i = 0; i < 6; ++i)
        if (txtTempo[i]->text() != tempi->txtTempo[size_t(i)])
            txtTempo[i]->setText(tempi->txtTempo[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        if (txtTempob[i]->text() != tempi->txtTempob[size_t(i)])
            txtTempob[i]->setText(tempi->txtTempob[size_t(i)]);
    frmPAUSA->setVisible(tempi->inPausa());
    Segnatempo->setVisible(tempi->segnatempo());
    txtvelo->setText(tempi->txtvelo);
    ledvelo->setVisible(tempi->ledveloVisibile());
    // The lamp's style sheet is rebuilt just while it is showing; hidden, its colour does not
    // matter.
    if (tempi->ledveloVisibile())
        frmDispoColoraLed(ledvelo, tempi->ledveloColore());
}

// Each hook works on the station passed to it when called and keeps no reference to this one. The
// two clock hooks use tempi unchecked, so creaDispositivi must have run before they fire; closing
// the scale is harmless without one, since ChiudiPesa checks for it.
void agganciaDispositiviTarno(FrmTarno &stazione)
{
    AgganciTarno &a = stazione.collegamenti.tarno;
    a.avviaTempi = [](FrmTarno &f) { f.tempi->AvviaTempi(); };
    a.tempoLavoro = [](FrmTarno &f) { f.tempi->TimerTempoLavoro_Timer(); };
    a.chiudiPesa = [](FrmTarno &f) { f.ChiudiPesa(); };
}

} // namespace tz
