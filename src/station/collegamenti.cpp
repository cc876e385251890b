// How the parts of the station reach each other. Each part declares the
// hooks it calls into the others (the fields into the piece start, the piece
// start into the defect list and the end of piece, ...); they are joined
// here, once, after every part has built its controls, so no part includes
// another part's form code.
#include "station/frmtarno.h"

#include "platform/dbvalue.h"
#include "quality/stazione.h"
#include "station/campi/campifrmtarno.h"
#include "station/difetti/difettitarno.h"
#include "station/pezza/trovapezza.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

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
    // The fields' origin-piece search and the loading of a stored piece (a
    // customer barcode, a piece opened for changes) are the piece start's.
    c.trovaPezzaOrigine = [this] { TrovaPezzaOrigine(); };
    c.caricaPezza = [this](const QString &dispo, Amount numero, bool generale) {
        ContestoStazione ctx = contesto();
        TrovaPezza trova(ctx, pezza, agganciPezza);
        const bool trovata = generale ? trova.perNumero(dispo, numero) : trova.perProgressivo(dispo, numero);
        if (trovata)
            mostraPezza();
        return trovata;
    };

    // The defect list is the defect entry's row model: whoever loads, empties,
    // counts or mirrors the rows goes through it, so the descriptions and
    // pictures stay in step with the rows.
    agganciPezza.caricaDifetti = [this](const QString &dispo, Amount prog, LatoDifetti lato) {
        switch (lato) {
        case LatoDifetti::Fronte:
            difetti->CaricaDifeFronte(dispo, prog);
            break;
        case LatoDifetti::Retro:
            difetti->CaricaDifeRetro(dispo, prog);
            break;
        case LatoDifetti::Tutti:
            difetti->CaricaDife(dispo, prog);
            break;
        }
    };
    agganciPezza.svuotaDifetti = [this] { difetti->svuota(); };
    agganciPezza.svuotaDifettiAperti = [this] { difetti->lista.svuotaAperti(); };
    agganciPezza.righeDifetti = [this] { return int(difetti->lista.righe().size()); };
    agganciPezza.contaDifetti = [this] { difetti->ContaDifettiLista(); };
    agganciPezza.ptProvvisori = [this] { difetti->PtProvvisori_Click(); };
    agganciPezza.inverti = [this] { difetti->cmdInverti_Click(); };
    c.righeDifetti = [this] { return difetti->lista.righe(); };
    c.caricaDifetti = [this](const QString &dispo, Amount prog) { difetti->CaricaDife(dispo, prog); };
    // "COP" in the defect entry is the piece start's copy; F1 there, in a
    // field and the piece start's cut-and-reopen and copy all end the piece
    // through the one end of piece.
    agganciDifettiTarno().copiaPezza = [](FrmTarno &f) { f.cmdCopia_Click(); };
    agganciDifettiTarno().finePezza = [](FrmTarno &f) { f.cmdTaglia_Click(); };
    c.finePezza = [this] { return cmdTaglia_Click(); };

    // "TES" and "DAT" open the additional data over the lists; the weaver's
    // piece only where the norm's profile keeps it.
    agganciDifettiTarno().mostraDatiAggiuntivi = [](FrmTarno &f, int campoFuoco, bool pzTess) {
        f.frmStorto->setVisible(true);
        f.frmStorto->raise();
        if (QLineEdit *t = f.txtCampo(305))
            t->setVisible(pzTess);
        if (QLineEdit *t = f.txtCampo(campoFuoco))
            t->setFocus();
    };

    // The allowance and grade recomputed from the stored rows (the copy of
    // another piece's data): what the grading writes goes back into the
    // fields it came from.
    agganciPezza.ricalcolaBonifico = [this] {
        PezzaStazione p = campiFrmPezza(*this);
        ValutazioneStazione(p).RicalcolaBonifico();
        campi.imposta(13, NullInTesto(p.bonifico));
        campi.imposta(17, NullInTesto(p.sceltaRecord));
        campi.imposta(54, p.punti);
        campi.imposta(164, p.sceltaNorma);
    };
}

} // namespace tz
