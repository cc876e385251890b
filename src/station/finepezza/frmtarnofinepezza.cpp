// The station form's end of piece: what the form hands to FinePezza and
// what it shows after it. The logic is FinePezza's.
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "labels/stampacartellino.h"
#include "station/difetti/caricadifetti.h"
#include "station/difetti/difettitarno.h"
#include "station/finepezza/campidopo.h"
#include "station/finepezza/frmscscarto.h"
#include "station/finepezza/spostapezza.h"
#include "station/frmtarno.h"
#include "station/tempilavoro.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tz {

using namespace Qt::StringLiterals;


EsitoFinePezza FrmTarno::cmdTaglia_Click()
{
    // After a refusal F1 is the way on the message named: the stored piece
    // reopened, what was typed here beside it.
    if (pezzaRifiutata()) {
        // A piece no longer there to reopen holds the station no more: its
        // rows stay in the recovery file, and F3 starts the next piece.
        if (!difetti->riprendiDopoRifiuto())
            m_rifiuto.reset();
        return EsitoFinePezza::NonSalvata;
    }
    EsitoFinePezza esito = EsitoFinePezza::NonSalvata;
    routine().cmdTaglia_Click(&esito);
    return esito;
}

EsitoFinePezza FrmTarno::finePezzaStazione(bool primaEsecuzione)
{
    DatiFinePezza &d = datiFinePezza;
    d.primaEsecuzione = primaEsecuzione;
    d.copiando = pezza.copiando;
    // The rows, their pictures and the open defects are the defect entry's
    // model, never the list boxes that show it.
    d.righe = difetti->lista.righe();
    d.immagini = difetti->lista.immagini();
    d.lati = difetti->lista.lati();
    d.entrambiLati = difetti->lista.entrambiLati();
    d.aperti = difetti->lista.aperti();
    d.nDif = pezza.txtNDif;
    d.numDife = difetti->valori.txtNUMDIFE;
    d.nCapi = difetti->valori.lblncapi;
    d.lbltessi = pezza.lbltessi;
    d.lbltela = pezza.lbltela;
    d.lblpztessi = pezza.lblpztessi;
    d.accettata = pezza.chkAccettata;
    d.retro = pezza.lretroVisibile;
    d.addMetri = metri.txtAddMetri;
    d.txtmet = metri.txtmet;
    d.txtmetstd = metri.txtmetstd;
    d.panL = pezza.txtPanL;
    d.panN = pezza.txtPanN;
    d.lblmt = pezza.lblmt;
    d.lblpezza = pezza.lblpezza;
    d.frmPezzaVisibile = pezza.pezzaVisibile;
    d.sospesa = pezza.chksosp;
    d.tempoNetto = tempi ? tempi->txtTempo[1] : QString();
    d.tempoLavoro = tempi ? tempi->txtTempo[5] : QString();
    d.segnatempo = Segnatempo && !Segnatempo->isHidden();
    d.qvdrDichiaratiPezza = pezza.qvdr.txtQVDR1;
    d.qvdrRestoPezza = pezza.qvdr.txtQVDR3;
    d.qvdrDichiaratiDispo = pezza.qvdr.lblQVDR1;
    d.qvdrRestoDispo = pezza.qvdr.lblQVDR3;
    // The panel and garment sizes the operator already gave: the end of
    // piece asks only for those still missing, and what it is told comes
    // back to the boxes, whatever the save's outcome.
    d.misure.bonificaPannello = difetti->valori.chkBonPan;
    d.misure.pannello = pezza.txtPanL;
    d.misure.capo = difetti->valori.lblCAPO;
    d.sceltaModificabile = !txtCampo(17) || txtCampo(17)->isEnabled();

    AgganciFinePezza a = collegamenti.finePezza;
    // The recovery file first, its "saved" mark after the commit; unsaved
    // rows mirrored by the defect list's own rule.
    if (!a.scriviRecupero)
        a.scriviRecupero = [this](const ContestoStazione &, const DatiFinePezza &) { difetti->ScriviSalvaPezza(); };
    if (!a.segnaRecuperoSalvato)
        a.segnaRecuperoSalvato = [this](const ContestoStazione &) { difetti->entrata().segnaPezzaSalvata(); };
    if (!a.inverti)
        a.inverti = [](const QStringList &righe, Amount lunghezza) { return invertiRighe(righe, lunghezza); };
    // The relay goes off, and the piece stops being under inspection, once
    // the piece is stored: a save that fails leaves the piece on the
    // station as it was, still counted and under inspection, for another F1.
    bool rilascio = false;
    const bool inVisita = stato.visita;
    a.releFinePezza = [&rilascio] { rilascio = true; };
    a.azzeraMaschera = [this] { AzzeraMaschera(); };
    a.verificaFatta = [this] {
        if (!stato.lblVer)
            lblVer->setVisible(false);
        lblnote->setVisible(false);
        mostraPannelloPezza(true);
    };
    a.chiudiPesa = [this] { ChiudiPesa(); };
    if (!a.sceltaScarto)
        a.sceltaScarto = [this](const QStringList &righe) { return apriFrmScScarto(righe, this); };
    if (!a.avviaTempi)
        a.avviaTempi = [this] {
            if (tempi) {
                tempi->AvviaTempi();
                tempi->AzzeraTempoNetto();
            }
        };

    ContestoStazione ctx = contesto();
    // The station in the state of the stored piece, before the save's last
    // warnings: they stand over the station as the save leaves it.
    bool statoApplicato = false;
    auto applicaStatoSalvata = [&, this](const ProfileFile::Parsed &zerirad) {
        if (statoApplicato)
            return;
        statoApplicato = true;
        if (rilascio)
            releFinePezza();
        impostaCopiando(d.copiando);
        // What was stored, and the station ready for the label and the next piece.
        // The added metres first: the display then shows the metres stored.
        metri.impostaAggiunti(d.addMetri);
        metri.impostaValore(d.contatore);
        metri.impostaOffset(d.txtmet);
        pezza.lblpezza = d.lblpezza;
        pezza.lblmt = d.lblmt;
        pezza.lbltessi = d.lbltessi;
        pezza.lbltela = d.lbltela;
        pezza.lblpztessi = d.lblpztessi;
        pezza.chkAccettata = d.accettata;
        chkAccettata->setChecked(d.accettata);
        mostraDidascaliePezza();
        // The rows as stored (closed open defects, mirrored positions) back into
        // the model, each with its picture.
        QList<VoceDifetto> voci;
        for (qsizetype i = 0; i < d.righe.size(); ++i)
            voci.append({d.righe.at(i), {}, {}, d.immagini.value(i), d.lati.value(i)});
        difetti->lista.sostituisci(voci);
        difetti->lista.segnaRegistrata();
        difetti->lista.svuotaAperti();
        spuntaSospesa(false);
        abilitaSospesa(true);
        if (lblGemelle && !lblGemelle->isHidden())
            cmdSdoppia->setVisible(true);
        else
            CmdStampaCart->setVisible(true);
        cmdStartTarno->setVisible(true);
        txtdif->setEnabled(false);
        grigioDifetto();
        cmdCercaDife->setVisible(false);
        Timer1->stop();
        Timer2->start();
        cmdCuci->setVisible(true);
        if (QAction *sposta = menuVoci.value(u"CmdSpostaDispo"_s); sposta && sposta->isVisible())
            cmdSposta->setVisible(true);
        for (int i : {8, 7, 4})
            if (QPushButton *b = cmdInternav.value(i))
                b->setVisible(true);
        impostaTaglia(SchermoPezza::captionSalvaModifiche());
        mostraPannelloPezza(false);
        // The box with the piece just stored in it. A count that cannot be
        // read clears the one shown: that was the box's before this piece.
        const auto n =
            labels::pezzeNellaCassa(chiaveCaricata(campi.testo(0), dispo.dispo() ? dispo.dispo()->numero : QString()),
                                    stato.lblCASSA.trimmed(), ctx.connection);
        txtCONTACASSA->setText(n ? QString::number(*n) : QString());

        // The piece's fields open for corrections, the computed ones closed.
        InputCampiDopo in = leggiInputCampiDopo(zerirad);
        in.matricola = pezza.lblCampo24 == u"Matricola"_s;
        in.remaldi = stato.qvd();
        if (const auto &dd = dispo.dispo()) {
            in.bonificoConcordato = dd->norma.boncon;
            in.attCont = dd->cliente.ATTCONT;
            in.profiloNorma = dd->norma.PSP;
            in.profiloCliente = dd->cliente.PSP;
        }
        const CampiDopoSalvataggio cd = campiDopoSalvataggio(in);
        for (const StatoCampo &c : cd.campi) {
            QLineEdit *t = txtCampo(c.indice);
            if (!t)
                continue;
            t->setReadOnly(c.bloccato);
            if (c.tabulazione)
                t->setFocusPolicy(*c.tabulazione ? Qt::StrongFocus : Qt::ClickFocus);
            if (c.grigio && *c.grigio && !c.bloccato)
                m_grigiAperti.insert(c.indice);
            else if (c.grigio || c.bloccato)
                m_grigiAperti.remove(c.indice);
            coloraCampo(t, false);
        }
        if (!cd.etichetta40.isEmpty() && lblCampo(40))
            lblCampo(40)->setText(cd.etichetta40);
        // The numbering keeps the customer numbers it wrote out of reach.
        for (int i : {24, 94})
            if (QLineEdit *t = txtCampo(i); t && (d.bloccaCampi24e94 || (i == 24 && d.bloccaCampo24)))
                t->setReadOnly(true);
        if (QLineEdit *t = txtCampo(cd.fuoco))
            t->setFocus();
    };
    a.statoSalvata = applicaStatoSalvata;

    FinePezza fine(ctx, d, a);
    const EsitoFinePezza esito = fine.esegui();
    // The sizes given are the piece's before the recovery file is written.
    pezza.txtPanL = d.misure.pannello;
    difetti->valori.lblCAPO = d.misure.capo;
    difetti->mostraValori();
    if (fine.rapporto().rifiutata) {
        // Kept for F1, and the rows in the recovery file as typed, no
        // longer marked saved.
        const QHash<QString, QString> riga = campi.riga(OrigineCampo::Pezza);
        m_rifiuto = PezzaRifiutata{campi.testo(0).trimmed(), riga.value(u"KQ02_NUM_PEZZA"_s),
                                   riga.value(u"KQ02_COD_PROG"_s)};
    }
    // A cut refused for its number taken meanwhile shows the one it takes now.
    if (esito != EsitoFinePezza::Salvata && !fine.rapporto().nuovoNumeroTaglio.isEmpty()) {
        pezza.lblpezza = d.lblpezza;
        mostraDidascaliePezza();
    }
    // Not stored (refused, failed, stopped at a question): the piece stays
    // on the station with what the run was told, and so in the file.
    if (esito != EsitoFinePezza::Salvata)
        difetti->ScriviSalvaPezza();
    if (rilascio) {
        if (esito != EsitoFinePezza::Salvata)
            stato.visita = inVisita;
        else if (!statoApplicato)
            releFinePezza();
    }
    if (fine.rapporto().verifica)
        return esito;
    if (esito != EsitoFinePezza::Salvata) {
        impostaCopiando(d.copiando);
        return esito;
    }
    applicaStatoSalvata(fine.zeriradLetto());
    return esito;
}

bool FrmTarno::pezzaRifiutata() const
{
    if (!m_rifiuto || (m_rifiuto->numero.isEmpty() && m_rifiuto->progressivo.isEmpty()))
        return false;
    const QHash<QString, QString> riga = campi.riga(OrigineCampo::Pezza);
    return campi.testo(0).trimmed() == m_rifiuto->dispo && riga.value(u"KQ02_NUM_PEZZA"_s) == m_rifiuto->numero
           && riga.value(u"KQ02_COD_PROG"_s) == m_rifiuto->progressivo;
}

bool FrmTarno::fermaDopoRifiuto()
{
    if (!pezzaRifiutata())
        return false;
    // Leaving the piece would drop what was typed on it without a word.
    const Amount prog = regional::readTypedAmount(campi.riga(OrigineCampo::Pezza).value(u"KQ02_COD_PROG"_s))
                            .value_or(Amount());
    msgBox(messaggioRifiutoStazione(campi.testo(0), prog), Buttons::Ok, Icon::Warning, u"Attenzione!"_s);
    return true;
}

void FrmTarno::mostraStatoRecupero(const QString &errore)
{
    if (!lblRecupero)
        return;
    lblRecupero->setVisible(!errore.isEmpty());
    lblRecupero->setToolTip(errore);
}

void FrmTarno::tagliapezza_Click()
{
    if (!cmdTaglia->isHidden() && cmdTaglia->isEnabled())
        cmdTaglia_Click();
}

void FrmTarno::cmdSposta_Click()
{
    ContestoStazione ctx = contesto();
    OpzioniSposta o;
    o.pulsanteVisibile = !cmdSposta->isHidden();
    const RisultatoSposta r = spostaPezza(ctx, o);
    if (r.esito == EsitoSposta::Spostata) {
        // The piece is the target's now: a target that does not load (the
        // load has said why) must not leave it shown under the work order
        // it left, whose customer and norm its labels would take.
        // By the target's key as stored: of a number kept under both
        // spellings, the work order the piece went to, not its twin.
        if (!cmdTrovaDispo_Click(NoteCarico::Nessuna, r.dispo)) {
            msgBox(QStringLiteral("La pezza è stata spostata nella disposizione %1, che non si può caricare: la "
                                  "stazione non mostra più alcuna disposizione.")
                       .arg(r.dispo),
                   Buttons::Ok, Icon::Warning);
            svuotaStazione();
        } else if (difetti) {
            // The recovery file names the piece by its place: at the one it
            // left no piece stands now, and a crash before the next write
            // would leave what was typed on it since its save out of reach.
            difetti->scriviDopoModifica();
        }
    } else if (r.fuocoDifetti && txtdif->isEnabled())
        txtdif->setFocus();
}

void FrmTarno::CmdSpostaDispo_Click()
{
    if (!pezza.pezzaVisibile && !cmdSposta->isHidden())
        cmdSposta_Click();
}

} // namespace tz
