// How the parts of the station reach each other. Each part declares the
// hooks it calls into the others (the fields into the piece start, the piece
// start into the defect list and the end of piece, ...); they are joined
// here, on each form, after every part has built its controls, so no part
// includes another part's form code.
#include "station/frmtarno.h"

#include "labels/mappadifetti.h"
#include "labels/rfid.h"
#include "labels/stampacartellino.h"
#include "platform/dbvalue.h"
#include "quality/stazione.h"
#include "station/campi/campifrmtarno.h"
#include "station/difetti/difettitarno.h"
#include "station/etichette/stampaetichetta.h"
#include "station/pezza/trovapezza.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tz {

namespace {

// The steps after the labels of a press: the tag jobs of the station's
// LavoriRfid, then what they changed back into the station.
labels::EsitoDopoStampa collegDopoStampa(FrmTarno &f, const labels::DopoStampa &d)
{
    if (!f.lavoriRfid)
        return {};
    labels::DopoStampaInput in;
    in.impostazioni = labels::ImpostazioniRfid::leggi();
    in.numProgStampa = d.numProgStampa;
    in.gemella = d.gemella;
    in.secondaGemella = d.secondaGemella;
    in.numeroEtichetta = d.numeroEtichetta;
    in.numeroPezza = d.numeroPezza;
    in.numeroPezzaCliente = d.numPezCli;
    in.progressivo = d.progressivo;
    in.commento = d.commento;
    in.profilo = d.psp;
    in.qvd = d.qvd;
    in.lblQAX = d.lblQAX;
    in.dispoChiusa = d.chiusa;
    const labels::DopoStampaEsito e = labels::lavoriDopoStampa(in, *f.lavoriRfid);
    if (!e.lblQAX.isEmpty())
        f.stato.lblQAX = e.lblQAX;
    for (const QString &a : e.avvisi)
        f.statusLine(a);
    // The next work order once the print command has put its own values
    // back into the station, not under it.
    if (e.nuovaDispo)
        QTimer::singleShot(0, &f, [&f] { f.cmdInternav_Click(4); });
    // The comment the closing step cleaned goes back to the press, which
    // stores it with the piece before the field shows it.
    return {e.lblQAX, e.errore, e.commento != d.commento ? std::optional<QString>(e.commento) : std::nullopt};
}

} // namespace

void FrmTarno::collegaParti()
{
    AgganciCampi &c = campiDati->agganci();
    // The label print: the button, the twin pieces' button, F2 (whichever
    // of the two the station shows) and the crate print.
    c.stampaCartellino = [this] { stampacart_Click(); };
    connect(CmdStampaCart, &QPushButton::clicked, this, [this] { CmdStampaCart_Click(); });
    connect(cmdSdoppia, &QPushButton::clicked, this, [this] { cmdSdoppia_Click(); });
    connect(cmdStCassa, &QPushButton::clicked, this, [this] { cmdStCassa_Click(); });
    if (QAction *f2 = menuVoci.value(QStringLiteral("stampacart")))
        connect(f2, &QAction::triggered, this, [this] { stampacart_Click(); });
    if (!c.stampaCartellino) {
        CmdStampaCart->setEnabled(false);
        cmdSdoppia->setEnabled(false);
        if (QAction *f2 = menuVoci.value(QStringLiteral("stampacart")))
            f2->setEnabled(false);
    }
    // The labels: each label of a press is drawn by the label engine, whose
    // defect maps are the fixed maps; after the labels come the tag jobs of
    // the station's own LavoriRfid.
    AgganciStampaTarno &stampa = collegamenti.stampa;
    stampa.stampaEtichetta = &stampaEtichetta;
    stampa.rifiutoEtichetta = &rifiutoEtichettaStazione;
    stampa.dopoStampa = &collegDopoStampa;
    AgganciEtichettaStazione &etichetta = collegamenti.etichetta;
    etichetta.mappaDifetti = [](FrmTarno &f, const labels::LabelData &d, labels::PrinterObject &p) {
        // The label's page is opened only for a map that is drawn.
        return labels::MappaDifetti(p.canvas(), sorgenteMappaStazione(f, d), f.contesto().connection,
                                    [&p] { p.beginPage(); });
    };
    etichetta.mappaDifettiOK = [](FrmTarno &f, const labels::LabelData &d, labels::PrinterObject &p) {
        return labels::MappaDifettiOK(p.canvas(), sorgenteMappaStazione(f, d), f.contesto().connection);
    };
    lavoriRfid = new labels::LavoriRfid(this);
    lavoriRfid->segnala = [this](const QString &t) { statusLine(t); };
    connect(&lavoriRfid->stampante(), &devices::TagPrinter::fallito, this, &FrmTarno::statusLine);
    // A piece started: its tag jobs are due again and its presses count from 1.
    agganciPezza.arma = [this, arma = std::move(agganciPezza.arma)](const ArmaPezza &a) {
        datiFinePezza.numProgStampa = 0;
        lavoriRfid->pezzaIniziata();
        if (arma)
            arma(a);
    };

    // The fields' origin-piece search and the loading of a stored piece (a
    // customer barcode, a piece opened for changes) are the piece start's.
    c.trovaPezzaOrigine = [this] { return TrovaPezzaOrigine(); };
    c.caricaPezza = [this](const QString &dispo, Amount numero, bool generale, QString *errore) {
        return caricaPezzaSalvata(dispo, numero, generale, errore);
    };

    // The defect list is the defect entry's row model: whoever loads, empties,
    // counts or mirrors the rows goes through it, so the descriptions and
    // pictures stay in step with the rows.
    agganciPezza.caricaDifetti = [this](const QString &dispo, Amount prog, LatoDifetti lato) {
        switch (lato) {
        case LatoDifetti::Fronte:
            return difetti->CaricaDifeFronte(dispo, prog);
        case LatoDifetti::Retro:
            return difetti->CaricaDifeRetro(dispo, prog);
        case LatoDifetti::Tutti:
            break;
        }
        return difetti->CaricaDife(dispo, prog);
    };
    agganciPezza.svuotaDifetti = [this] { difetti->svuota(); };
    agganciPezza.tieniDifetti = [this] {
        return [this, voci = difetti->lista.voci(), entrambi = difetti->lista.entrambiLati()] {
            difetti->lista.sostituisci(voci);
            difetti->lista.setEntrambiLati(entrambi);
            difetti->ContaDifettiLista();
        };
    };
    agganciPezza.svuotaDifettiAperti = [this] { difetti->lista.svuotaAperti(); };
    agganciPezza.righeDifetti = [this] { return int(difetti->lista.righe().size()); };
    agganciPezza.difettiModificati = [this] { return difetti->lista.modificataDaRegistrata(); };
    agganciPezza.contaDifetti = [this] { difetti->ContaDifettiLista(); };
    agganciPezza.ptProvvisori = [this] { difetti->PtProvvisori_Click(); };
    agganciPezza.inverti = [this] { difetti->cmdInverti_Click(); };
    c.righeDifetti = [this] { return difetti->lista.righe(); };
    c.caricaDifetti = [this](const QString &dispo, Amount prog) { return difetti->CaricaDife(dispo, prog); };
    // "COP" in the defect entry is the piece start's copy; F1 there, in a
    // field and the piece start's cut-and-reopen and copy all end the piece
    // through the one end of piece.
    collegamenti.difetti.copiaPezza = [](FrmTarno &f) { f.cmdCopia_Click(); };
    collegamenti.difetti.finePezza = [](FrmTarno &f) { f.cmdTaglia_Click(); };
    c.finePezza = [this] { return cmdTaglia_Click(); };

    // "TES" and "DAT" open the additional data over the lists; TES shows the
    // weaver's piece, caption included, only where the norm's profile keeps
    // it, and DAT leaves it as TES last left it.
    collegamenti.difetti.mostraDatiAggiuntivi = [](FrmTarno &f, int campoFuoco, std::optional<bool> pzTess) {
        f.frmStorto->setVisible(true);
        f.frmStorto->raise();
        if (QLineEdit *t = f.txtCampo(305); t && pzTess) {
            t->setVisible(*pzTess);
            if (QLabel *l = f.m_didascalie.value(t))
                l->setVisible(*pzTess);
        }
        if (QLineEdit *t = f.txtCampo(campoFuoco))
            t->setFocus();
    };

    // The allowance and grade recomputed from the stored rows (the copy of
    // another piece's data): what the grading writes goes back into the
    // fields it came from.
    agganciPezza.ricalcolaBonifico = [this] {
        PezzaStazione p = campiFrmPezza(*this);
        ValutazioneStazione v(p);
        v.RicalcolaBonifico();
        misureInStazione(*this, p);
        // A recomputation that stopped wrote nothing: the fields stay.
        if (!v.errore().isEmpty())
            return;
        campi.imposta(13, NullInTesto(p.bonifico));
        campi.imposta(17, NullInTesto(p.sceltaRecord));
        campi.imposta(54, p.punti);
        campi.imposta(164, p.sceltaNorma);
    };
}

bool FrmTarno::caricaPezzaSalvata(const QString &dispo, Amount numero, bool perNumero, QString *errore)
{
    // The load starts from the screen as it is: a piece panel hidden by the
    // caller stays hidden when the loaded piece is shown.
    leggiPezza();
    ContestoStazione ctx = contesto();
    TrovaPezza trova(ctx, pezza, agganciPezza);
    const bool trovata = perNumero ? trova.perNumero(dispo, numero) : trova.perProgressivo(dispo, numero);
    if (trovata) {
        // No panel or garment size is given for this piece yet: the ones
        // the station holds were the piece before's, and its save would
        // work this piece's allowance out of them. The end of the piece asks
        // for them where the norm needs them, as on a piece started.
        pezza.txtPanL = u"0"_s;
        if (difetti) {
            difetti->valori.lblCAPO = u"---"_s;
            difetti->mostraValori();
        }
        mostraPezza();
        // The piece is shown as it is stored now: a refusal of an earlier
        // save of it holds no more.
        m_rifiuto.reset();
    } else if (errore) {
        *errore = trova.errore();
    }
    return trovata;
}

void collegaStazioneTarno(FrmTarno &f)
{
    agganciaGiornaleTarno(f);
    agganciaDispositiviTarno(f);
    agganciaPezzaTarno(f);
}

} // namespace tz
