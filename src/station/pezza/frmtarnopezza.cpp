// The piece start and choice on the station form: its buttons, menu
// entries and keys wired to AvvioPezza, CopiaPezza and CuciPezza, and the
// piece panel shown from SchermoPezza.
#include "station/frmtarno.h"
#include "station/campi/campifrmtarno.h"

#include "core/domande.h"
#include "platform/ui/prompt.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/copiacucipezza.h"
#include "station/pezza/frmsceltapezza.h"
#include "station/tempilavoro.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

void tarnoPezzaColore(QWidget *w, QPalette::ColorRole ruolo, const QColor &c)
{
    if (!w || !c.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
}

} // namespace

void FrmTarno::collegaPezza()
{
    AgganciPezza &h = agganciPezza;
    h.azzeraContatore = [this](std::function<void()> poi) { cmdResetCM_Click(std::move(poi)); };
    h.chiudiPesa = [this] {
        if (collegamenti.tarno.chiudiPesa)
            collegamenti.tarno.chiudiPesa(*this);
    };
    h.timer1 = [this](bool acceso) { acceso ? Timer1->start() : Timer1->stop(); };
    h.timer2 = [this](bool acceso) { acceso ? Timer2->start() : Timer2->stop(); };
    h.inviaCimossa = [this] { InviaCimossa(); };
    h.avviaTempi = [this] {
        if (collegamenti.tarno.avviaTempi)
            collegamenti.tarno.avviaTempi(*this);
    };
    h.chiudiDispo = [this] { ChiudiDispo_Click(); };
    h.svuotaStazione = [this] {
        AzzeraMaschera();
        lblnote->setVisible(false);
        mostraPannelloPezza(true);
        txtCampo(0)->setFocus();
    };
    h.mostraScelta = [this](SceltaPezza &scelta) {
        FrmSceltaPezza dlg(scelta, this);
        dlg.exec();
    };
    h.mostraPannelloQvdr = [this](const PannelloQvdr &p) {
        pezza.qvdr = p;
        mostraDidascaliePezza();
        pnlQVDR->setVisible(true);
        pnlQVDR2->setVisible(true);
        frmtessi->setVisible(false);
        mostraCausale();
    };
    h.arma = [this](const ArmaPezza &a) { armaPezza(a); };
    // The defect list's hooks are the defect entry's row model: joined in
    // collegaParti, never the list boxes that only show it.
    // The end of piece reads the form: the screen is shown first, and read
    // back after it (its caption, number and lists as it left them).
    h.finePezza = [this](bool copia) {
        mostraPezza();
        if (copia)
            impostaCopiando(true);
        const EsitoFinePezza esito = cmdTaglia_Click();
        leggiPezza();
        return esito;
    };

    connect(cmdStartTarno, &QPushButton::clicked, this, &FrmTarno::cmdStartTarno_Click);
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        cmdCopia_Click();
        // The values copied live only on the station until its next store:
        // in the recovery file at once, as "COP" puts them there with its
        // Enter (unless the file still holds a lost piece for "RECU").
        if (difetti)
            difetti->scriviDopoModifica();
    });
    connect(cmdCuci, &QPushButton::clicked, this, &FrmTarno::cmdCuci_Click);
    const std::pair<const char *, void (FrmTarno::*)()> voci[] = {
        {"nuovapezza", &FrmTarno::NuovaPezza_Click},
        {"cmdTagliaRiapri", &FrmTarno::cmdTagliaRiapri_Click},
        {"CmdCuciPz", &FrmTarno::CmdCuciPz_Click},
    };
    for (const auto &[nome, metodo] : voci)
        connect(menuVoci.value(QString::fromLatin1(nome)), &QAction::triggered, this, metodo);
    // F8 pauses the clocks only off the Qvd mode.
    QAction *pausa = menuVoci.value(u"cmdPausa"_s);
    disconnect(pausa, &QAction::triggered, tempi, &TempiLavoro::premiPausa);
    connect(pausa, &QAction::triggered, this, &FrmTarno::cmdPausa_Click);
}

AvvioPezza &FrmTarno::avvioPezza()
{
    if (!m_avvioPezza)
        m_avvioPezza = std::make_shared<AvvioPezza>(contesto(), pezza, agganciPezza);
    return *m_avvioPezza;
}

bool FrmTarno::avvioPezzaInCorso() const
{
    return m_avvioPezza && m_avvioPezza->inCorso();
}

void FrmTarno::leggiPezza()
{
    // The piece's captions, counts, panel and buttons are never read back:
    // the piece state holds them and every writer goes through it.
    pezza.ldrittoVisibile = !ldritto->isHidden();
    pezza.chkAccettata = chkAccettata->isChecked();
    pezza.puntatoreLeft = int(puntatoreSinistra());
}

void FrmTarno::impostaTaglia(const QString &caption)
{
    pezza.cmdTaglia = caption;
    cmdTaglia->setText(caption);
}

void FrmTarno::mostraPannelloPezza(bool si)
{
    pezza.pezzaVisibile = si;
    frmPezza->setVisible(si);
}

void FrmTarno::mostraRetro(bool si)
{
    pezza.lretroVisibile = si;
    LRetro->setVisible(si);
}

void FrmTarno::spuntaSospesa(bool si)
{
    pezza.chksosp = si;
    const QSignalBlocker fermo(chksosp);
    chksosp->setChecked(si);
}

void FrmTarno::abilitaSospesa(bool si)
{
    pezza.chksospAbilitato = si;
    chksosp->setEnabled(si);
}

void FrmTarno::impostaCopiando(bool si)
{
    pezza.copiando = si;
    cmdCopia->setText(si ? u"COPIANDO"_s : u"Copia pezza"_s);
}

void FrmTarno::impostaLblPezza(const QString &testo)
{
    pezza.lblpezza = testo;
    LBLPEZZA->setText(testo);
    LBLPEZZA->setStyleSheet(testo == u"SCARTO" ? u"color: #FF0000; font-weight: bold;"_s : QString());
}

void FrmTarno::mostraDidascaliePezza()
{
    impostaLblPezza(pezza.lblpezza);
    lblmt->setText(pezza.lblmt);
    // A box the operator is typing in keeps its cursor: only a change is set.
    for (const auto &[box, testo] : {std::pair{txtPanN, &pezza.txtPanN}, std::pair{txtPanL, &pezza.txtPanL},
                                     std::pair{txtNDif, &pezza.txtNDif}})
        if (box->text() != *testo)
            box->setText(*testo);
    lbltessi->setText(pezza.lbltessi);
    lbltela->setText(pezza.lbltela);
    lblpztessi->setText(pezza.lblpztessi);
    // The acceptance is the piece's too (a recovery puts it back).
    if (chkAccettata->isChecked() != pezza.chkAccettata)
        chkAccettata->setChecked(pezza.chkAccettata);
    const PannelloQvdr &q = pezza.qvdr;
    if (txtQVDR1 && txtQVDR1->text() != q.txtQVDR1)
        txtQVDR1->setText(q.txtQVDR1);
    const std::pair<QWidget *, const QString *> qvdr[] = {
        {lblQvdrVisP, &q.lblQvdrVisP}, {txtQVDR2, &q.txtQVDR2}, {txtQVDR3, &q.txtQVDR3}, {lblQVDR1, &q.lblQVDR1},
        {lblQVDR2, &q.lblQVDR2},       {LblQvdrVisD, &q.LblQvdrVisD}, {lblQVDR3, &q.lblQVDR3},
    };
    for (const auto &[w, testo] : qvdr) {
        if (auto *t = qobject_cast<QLineEdit *>(w))
            t->setText(*testo);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(*testo);
    }
}

void FrmTarno::mostraPezza()
{
    mostraDidascaliePezza();
    mostraPannelloPezza(pezza.pezzaVisibile);
    mostraRetro(pezza.lretroVisibile);
    ldritto->setVisible(pezza.ldrittoVisibile);
    chkAccettata->setChecked(pezza.chkAccettata);
    if (pezza.puntatoreLeft != puntatoreSinistra())
        impostaPuntatore(pezza.puntatoreLeft, puntatoreLarghezza());
    spuntaSospesa(pezza.chksosp);
    abilitaSospesa(pezza.chksospAbilitato);
    impostaTaglia(pezza.cmdTaglia);
    // The label print stays disabled until the labels plug into the fields.
    const bool etichette = campiDati && campiDati->agganci().stampaCartellino;
    CmdStampaCart->setEnabled(etichette && (pezza.stampaCartAbilitato || CmdStampaCart->isEnabled()));
    impostaCopiando(pezza.copiando);
    if (QLineEdit *t = txtCampo(24))
        t->setReadOnly(pezza.campo24SolaLettura);
    if (QLabel *l = lblCampo(24))
        l->setText(pezza.lblCampo24);
    const QHash<int, bool> blocchi = std::exchange(pezza.blocchi, {});
    for (auto it = blocchi.cbegin(); it != blocchi.cend(); ++it)
        if (QLineEdit *t = txtCampo(it.key())) {
            t->setReadOnly(it.value());
            coloraCampo(t, false);
        }
    if (const QColor lato = std::exchange(pezza.coloreContatore, {}); lato.isValid())
        coloraContatore(lato);
    tarnoPezzaColore(txtdif, QPalette::Base, std::exchange(pezza.coloreDifetti, {}));
}

void FrmTarno::armaPezza(const ArmaPezza &a)
{
    mostraPezza();
    // The width sliders up to the work order's width, at 0; no position
    // across; the marker at the left edge, 50 twips wide.
    for (QSlider *s : {EncoderOrizzontale, encoderorizzontale2}) {
        const QSignalBlocker fermo(s);
        s->setMaximum(a.massimoLarghezza);
        s->setValue(0);
    }
    for (QLineEdit *t : txtPosDifOrizz)
        t->setText(u"0"_s);
    impostaPuntatore(0, 50);
    if (stato.qvd())
        pnlCapi->setVisible(true);
    mostraPannelloPezza(true);
    abilitaSospesa(false);
    txtdif->setEnabled(true);
    tarnoPezzaColore(txtdif, QPalette::Base, palette().color(QPalette::Base));
    cmdCercaDife->setVisible(true);
    cmdTaglia->setVisible(true);
    for (QPushButton *b : {CmdStampaCart, cmdSdoppia, cmdStartTarno, cmdCuci, cmdSposta})
        b->setVisible(false);
    for (int n : {8, 4, 7})
        if (QPushButton *b = cmdInternav.value(n))
            b->setVisible(false);
    cmdRicerca->setEnabled(false);
    txtCampo(0)->setEnabled(false);
    for (QPushButton *b : std::as_const(cmdInternav))
        b->setEnabled(true);
    txtdif->setFocus();
    coloraDifettoConFuoco();
}

void FrmTarno::cmdStartTarno_Click()
{
    routine().cmdStartTarno();
}

void FrmTarno::avviaPezzaStazione()
{
    if (fermaDopoRifiuto())
        return;
    leggiPezza();
    avvioPezza().avvia([this](EsitoAvvioPezza e) {
        mostraDopoAvvio(e);
        recuperoDopoRiapertura(e);
    });
}

void FrmTarno::mostraDopoAvvio(EsitoAvvioPezza e)
{
    // At the metre limit the work order was changed or closed: the station's
    // reset has written the piece state (caption, "Sospesa") and drawn the
    // locks; the piece shown before the start is not drawn over it.
    if (e == EsitoAvvioPezza::CambioDispo || e == EsitoAvvioPezza::ChiusuraDispo)
        leggiPezza();
    else
        mostraPezza();
}

void FrmTarno::recuperoDopoRiapertura(EsitoAvvioPezza e)
{
    // A stored piece reopened: the recovery file names it at once, with the
    // metres it starts from, before any Enter; a lost piece still waiting
    // in the file for "RECU" is left there.
    if (e == EsitoAvvioPezza::Avviata && stato.FrmNascosto == StatoPezza::Riapri && difetti
        && !difetti->entrata().fileDaRecuperare())
        difetti->ScriviSalvaPezza();
}

void FrmTarno::NuovaPezza_Click()
{
    if (pezza.pezzaVisibile)
        return;
    // The end of piece stores an empty mark until the label is printed: that
    // is a mark, and asks; only a station without a piece row asks nothing.
    const QHash<QString, QString> riga = campi.riga(OrigineCampo::Pezza);
    if (riga.contains(u"KQ02_SOSP"_s) && riga.value(u"KQ02_SOSP"_s) != u"S"
        && Domanda3(u"Il cartellino della pezza corrente non è stato stampato.\rVuoi avviare comunque la visita di "
                    u"una nuova pezza?"_s,
                    u"SI"_s, u"NO"_s, QString())
               != 0)
        return;
    if (!cmdStartTarno->isHidden() && cmdStartTarno->isEnabled())
        cmdStartTarno_Click();
}

void FrmTarno::cmdTagliaRiapri_Click()
{
    // Over a refused save the cut's own end of piece would run the F1 of
    // the refusal unasked, whose reopening the cut under way then drops,
    // unsaid: it stops as F3 does, saying what F1 does now.
    if (fermaDopoRifiuto())
        return;
    leggiPezza();
    avvioPezza().tagliaRiapri([this](EsitoAvvioPezza e) {
        mostraPezza();
        recuperoDopoRiapertura(e);
    });
}

void FrmTarno::riapriPezzaRegistrata(const QString &dispo, Amount numero, LatoDifetti lato,
                                     std::function<void(bool)> poi, Amount progressivo)
{
    leggiPezza();
    avvioPezza().riapriRegistrata(
        dispo, numero, lato,
        [this, poi = std::move(poi)](EsitoAvvioPezza e) {
            mostraPezza();
            const bool riaperta = e == EsitoAvvioPezza::Avviata;
            if (riaperta)
                m_rifiuto.reset();
            if (poi)
                poi(riaperta);
        },
        progressivo);
}

void FrmTarno::cmdCopia_Click()
{
    // The copy ends the piece under inspection: over a refused save that
    // end would be the F1 of the refusal, run unasked after the other
    // piece's defects were put in the list. It stops as F3 does, before
    // anything is asked or loaded.
    if (fermaDopoRifiuto())
        return;
    leggiPezza();
    ContestoStazione ctx = contesto();
    CopiaPezza(ctx, pezza, agganciPezza).esegui();
    mostraPezza();
}

void FrmTarno::cmdCuci_Click()
{
    // Over a refused save the store of the rows changed since it would be
    // the F1 of the refusal, run unasked: the stored piece taken up behind
    // a message that only says nothing was sewn. It stops as F3 does.
    if (fermaDopoRifiuto())
        return;
    ContestoStazione ctx = contesto();
    // The sewing shifts the rows as stored and reads them back into the
    // list: rows taken away or changed since the save are stored first.
    // Fields typed stay as typed, to be stored with the sewn piece.
    if (agganciPezza.difettiModificati && agganciPezza.difettiModificati()
        && !salvaModifichePezzaFinita(ctx, pezza, agganciPezza,
                                      u"Le modifiche della pezza non sono state salvate: la pezza sospesa non è "
                                      u"stata cucita."_s))
        return;
    CuciPezza cuci(ctx, agganciPezza);
    QString errore;
    const std::optional<QList<RigaSospesa>> righe = cuci.elenco(&errore);
    if (!righe) {
        erroreDb(u"Impossibile leggere le pezze sospese."_s, errore);
        return;
    }
    FrmSosp dlg(cuci, *righe, this);
    // Sewn, the piece is the sewn one in the recovery file at once: the
    // file still held it as it was before, and a crash with "RECU" and F1
    // after it would store that over the sewing (its length and rows, the
    // suspended piece's gone with its row).
    if (dlg.exec() == QDialog::Accepted && difetti)
        difetti->scriviDopoModifica();
}

void FrmTarno::CmdCuciPz_Click()
{
    if (!cmdCuci->isHidden())
        cmdCuci_Click();
}

void FrmTarno::cmdPausa_Click()
{
    // In the Qvd mode F8 starts a piece (the one just ended, taken up
    // again): over a refused save it stops as F3 does, saying what F1 does
    // now, instead of running that F1 unasked inside the start.
    if (stato.qvd() && !pezza.pezzaVisibile && fermaDopoRifiuto())
        return;
    leggiPezza();
    if (!avvioPezza().pausaQvd([this](EsitoAvvioPezza e) { mostraDopoAvvio(e); }))
        tempi->premiPausa();
}

bool FrmTarno::TrovaPezzaOrigine()
{
    ContestoStazione ctx = contesto();
    return trovaPezzaOrigine(ctx, pezza);
}

void agganciaPezzaTarno(FrmTarno &stazione)
{
    stazione.collegamenti.tarno.avviaPezza = [](FrmTarno &f) { f.cmdStartTarno_Click(); };
}

} // namespace tz
