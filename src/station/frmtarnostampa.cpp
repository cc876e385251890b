// The station form's label commands: what the form hands to the label print
// command and the twin command, and what it shows after them. The logic is
// in labels/stampacartellino.* and labels/gemelle.*.
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgestionestampe.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/versionepezza.h"
#include "labels/labeloutput.h"
#include "platform/printers.h"
#include "platform/ui/prompt.h"
#include "quality/stazione.h"
#include "station/campi/campifrmtarno.h"
#include "station/campi/controllicampi.h"
#include "station/campi/reazionicampi.h"
#include "station/difetti/difettitarno.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/spostapezza.h"
#include "station/frmtarno.h"
#include "station/pezza/trovapezza.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The piece as the station shows it, for the label press and the twin
// split alike: its fields, and its save count, so that a piece another
// workplace stored since it was shown here is refused rather than written
// over, and the station then holds the count the write left.
void pezzaMostrata(CampiTarno &campi, labels::StazioneStampa &s)
{
    s.leggi = [&campi](int i) { return campi.testo(i); };
    s.scrivi = [&campi](int i, const QString &t) { campi.imposta(i, t); };
    s.rigaPezza = [&campi] { return campi.rigaDaSalvare(OrigineCampo::Pezza); };
    s.versionePezza = [&campi] { return campi.riga(OrigineCampo::Pezza).value(colonnaVersionePezza()); };
    s.versioneScritta = [&campi](int64_t v) {
        campi.impostaColonna(OrigineCampo::Pezza, colonnaVersionePezza(), QString::number(v));
    };
    s.colonnaRegistrata = [&campi](const QString &colonna, const DbValue &valore) {
        campi.impostaColonna(OrigineCampo::Pezza, colonna, CampiTarno::testoDaValore(colonna, valore));
    };
    s.didascalia = &didascaliaColonnaPezza;
    s.rigaCaricata = [&campi] { return campi.rigaComeRegistrata(); };
    s.didascalieColonne = CampiTarno::didascalieColonnePezza();
}

} // namespace

labels::EsitoStampa FrmTarno::CmdStampaCart_Click(int gemella)
{
    labels::StazioneStampa s;
    pezzaMostrata(campi, s);
    const ContestoStazione ctx = contesto();
    s.connection = ctx.connection;
    s.dataDispo = DDispo ? DDispo->text() : QString();
    if (const auto &d = dispo.dispo()) {
        s.chiaveDispo = d->numero;
        s.codiceNorma = d->norma.Codice_KQ12;
        s.psp = d->norma.PSP;
        s.flag3 = d->norma.flag3;
        s.sc5 = d->norma.SC5;
        s.flag16 = d->norma.flag16;
        s.cbagno1 = d->norma.CBAGNO1;
        for (int n = 0; n < 5; ++n)
            s.slot[size_t(n)] = {d->norma.carte(n + 1), d->norma.st(n + 1), chketic[n] && chketic[n]->isChecked(),
                                 chketic[n] && !chketic[n]->isHidden()};
    }
    s.qvd = stato.qvd();
    s.lblQAX = stato.lblQAX; // read only: the closing step writes the form's own
    s.primaEsecuzione = pezza.cmdTaglia.left(10) == u"Fine Pezza"_s;
    s.sospesa = pezza.chksosp;
    s.chiusa = stato.FrmNascosto == StatoPezza::Chiusa;
    s.contaman = stato.contaman;
    s.contasta = stato.contasta;
    // The samples of the piece last ended, when it is the piece shown.
    const auto &campioni = stato.campioniStampa;
    if (campioni
        && campioni->stessaPezza(campi.testo(0), NullInValuta(DbValue(campi.testo(10))),
                                 NullInValuta(DbValue(campi.testo(41))))) {
        s.contaman += campioni->man;
        s.contasta += campioni->sta;
    }
    s.lblCASSA = stato.lblCASSA;
    s.righeDifetti = int(difetti->lista.righe().size());
    s.difettiNonRegistrati = [this] { return difetti->lista.modificataDaRegistrata(); };
    s.numProgStampa = datiFinePezza.numProgStampa;
    s.contaCassa = txtCONTACASSA ? txtCONTACASSA->text() : QString();

    labels::AgganciStampa a;
    if (collegamenti.stampa.stampaEtichetta)
        a.stampaEtichetta = [this](int et, int x, int y, const QString &st) {
            return collegamenti.stampa.stampaEtichetta(*this, et, x, y, st);
        };
    else
        a.stampaEtichetta = [this](int et, int, int, const QString &) {
            statusLine(u"Etichetta "_s + QString::number(et) + u" non stampata: motore etichette assente"_s);
            return true;
        };
    if (collegamenti.stampa.rifiutoEtichetta)
        a.rifiutoEtichetta = [this](int et, const QString &st) {
            return collegamenti.stampa.rifiutoEtichetta(*this, et, st);
        };
    a.stampanteDaChiave = [](const QString &chiave) {
        const MappaStampanti m = LeggiMappaStampanti();
        return stampanteAbbinata(m.righe, chiave, CurrentPrinter::installed());
    };
    a.mappaStampantiIlleggibile = [] {
        if (!labels::LabelOutput::cartellaPdf().isEmpty())
            return QString(); // the labels go to files, no printer is looked for
        return mappaStampantiNonLetta();
    };
    a.ricalcolaPeso = [this] { campiDati->reazioni().cambiato(35); };
    a.calcolaScelta = [this] {
        return campiDati->agganci().calcolaScelta ? campiDati->agganci().calcolaScelta() : std::nullopt;
    };
    a.suffissoBagno = [this] { campiDati->controlli().suffissoBagno(); };
    a.chiudiPesa = [this] { ChiudiPesa(); };
    a.fuoco = [this](int i) {
        if (QLineEdit *t = txtCampo(i))
            t->setFocus();
    };
    a.sceltaMatricola = &sceltaMatricolaDispo;
    a.stato = [this](const QString &t) { statusLine(t); };
    a.didascalieQuzo = [this] {
        if (lblPan)
            lblPan->setText(u"Dif.Pre."_s);
        if (QLabel *l = lblCampo(40))
            l->setText(u"Val.Col."_s);
    };
    if (collegamenti.stampa.dopoStampa)
        a.dopoStampa = [this](const labels::DopoStampa &d) { return collegamenti.stampa.dopoStampa(*this, d); };

    labels::StampaCartellino comando(s, a);
    const labels::EsitoStampa esito = comando.esegui(gemella);
    datiFinePezza.numProgStampa = s.numProgStampa;
    spuntaSospesa(s.sospesa);
    if (txtCONTACASSA)
        txtCONTACASSA->setText(s.contaCassa);
    // The press stored the piece as the fields show it (the early label of
    // a Qvd station's piece at 7000 or above too, and a press whose labels
    // then would not print): the next piece's start has nothing of it left
    // to save (saving it again would end it afresh and reopen the piece the
    // press has just closed).
    // The row shows what the press stored with it (colonnaRegistrata): the
    // printed mark among it, which the menu's next piece start reads.
    if (comando.registrata()) {
        campi.segnaPezzaRegistrata();
        // The recovery file follows, as after the end of the piece: it may
        // hold fields typed since the end and the save count before this
        // write, and "RECU" after a kill would offer the piece again as
        // stored by another workplace.
        if (difetti)
            difetti->scriviDopoModifica();
    }
    return esito;
}

void FrmTarno::cmdSdoppia_Click()
{
    labels::StazioneStampa s;
    pezzaMostrata(campi, s);
    s.connection = contesto().connection;
    if (const auto &d = dispo.dispo()) {
        s.chiaveDispo = d->numero;
        s.flag3 = d->norma.flag3;
        s.cbagno1 = d->norma.CBAGNO1;
    }
    s.qvd = stato.qvd();
    s.primaEsecuzione = pezza.cmdTaglia.left(10) == u"Fine Pezza"_s;
    s.sospesa = pezza.chksosp;
    s.difettiNonRegistrati = [this] { return difetti->lista.modificataDaRegistrata(); };

    labels::AgganciGemelle a;
    a.ricalcolaPeso = [this] { campiDati->reazioni().cambiato(35); };
    a.suffissoBagno = [this] { campiDati->controlli().suffissoBagno(); };
    a.modificheNonSalvate = [this] { return campi.pezzaModificata(); };
    // The recovery file follows the twin shown, as stored: it held the
    // whole roll, and after a kill before the twin's label is stored "RECU"
    // would put the other twin's defects back onto the first.
    const auto caricaGemella = [this](const QString &dispoPezza, Amount chiave, bool perNumero, QString *errore) {
        if (!caricaPezzaSalvata(dispoPezza, chiave, perNumero, errore))
            return false;
        if (difetti)
            difetti->scriviDopoModifica();
        return true;
    };
    a.caricaPezza = [caricaGemella](const QString &dispoPezza, const QString &numero, QString *errore) {
        return caricaGemella(dispoPezza, NullInValuta(DbValue(numero)), true, errore);
    };
    a.caricaPezzaPerProgressivo = [caricaGemella](const QString &dispoPezza, Amount progressivo, QString *errore) {
        return caricaGemella(dispoPezza, progressivo, false, errore);
    };
    a.ricalcola = [this] {
        if (QLineEdit *t = txtCampo(14))
            t->setEnabled(true);
        if (agganciPezza.ricalcolaBonifico)
            agganciPezza.ricalcolaBonifico();
        if (campiDati->agganci().calcolaScelta)
            campiDati->agganci().calcolaScelta();
    };
    a.stampa = [this](int gemella) { return CmdStampaCart_Click(gemella); };
    a.fileCoppia = labels::percorsoCoppiaGemelle();
    labels::Gemelle gemelle(s, coppiaGemelle, a, stato.pmin, stato.pmax);
    gemelle.esegui();
}

void FrmTarno::stampacart_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!pezza.pezzaVisibile) {
        if (lblGemelle && !lblGemelle->isHidden() && !cmdSdoppia->isHidden() && cmdSdoppia->isEnabled())
            cmdSdoppia_Click();
        if (!CmdStampaCart->isHidden() && CmdStampaCart->isEnabled())
            CmdStampaCart_Click();
    }
    QApplication::restoreOverrideCursor();
}

void FrmTarno::cmdStCassa_Click()
{
    const std::optional<QString> cassa = PromptService::current().input(
        u"Scegli la cassa da stampare"_s, u"Stampa per cassa"_s, campi.testo(93));
    // A question cancelled prints nothing; a crate left blank prints every
    // crate.
    if (!cassa)
        return;
    // The list of the pieces per crate belongs to the work-order prints.
    if (!FormRegistry::instance().runJob(u"StampaCassa"_s, *cassa))
        statusLine(u"Stampa per cassa non disponibile"_s);
}

} // namespace tz
