#pragma once
// What the station does each time the metre display changes (the change of
// `txtvalore`): switches the network relay on at the first metre of a piece
// under inspection, asks for the per-metre selvedge message, and brings the
// metre-dependent panels up to date. The station form feeds it the new text
// and the panels' values and shows what it returns; the relay request runs
// in the background (ClientRele) and never holds the poll up.
//
// Relay state (`lblzero`): "nzero" until the first zeroing since the station
// opened, "zero" when off and armed, the whole metres at which it was
// switched on otherwise. The on request goes out once per zeroing: at the
// first change with metres above 0 while a piece is under inspection
// (`visita` = "visita") and the state is "zero". Zeroing (`cmdAzz_Click`)
// sends off unless the state is already "zero", then arms; the end of a piece
// sends off unless "zero" and leaves the state as it is, so the next zeroing
// sends off once more. An empty `lblrele` means no relay: no request, the
// state still moves.
//
// Values read from the panels' texts go through the one reader of typed
// numbers (regional::readTypedAmount); empty or non-numeric text counts as
// 0, but declared metres typed as no number leave their remainder empty.
#include <QObject>
#include <QString>
#include <optional>

namespace tz::devices {
class ClientRele;
}

namespace tz {

// The panels shown on the station form and what they hold.
struct PannelliMetri {
    bool panQvd = false;      // frame frmPanQvd shown
    QString txtPanL;          // panel length
    bool pt = false;          // frame frmpt shown
    QString PtProvv;          // provisional defect points
    bool qvdr = false;        // frame pnlQVDR shown
    QString txtQVDR1;         // metres declared for the customer's piece
    QString lblQvdrVisP;      // metres already inspected from it
    QString lblQVDR1;         // metres loaded on the work order
    QString LblQvdrVisD;      // metres already inspected in the work order
    // The sums the piece start could not read (PannelloQvdr): a figure
    // worked out from one of them is left as the start left it, empty.
    bool dichiaratiIgnoti = false, visitatiPezzaIgnoti = false, visitatiDispoIgnoti = false;
};

// New texts for the panels; a field left empty keeps its text.
struct AggiornamentoPannelli {
    std::optional<QString> txtPanN;
    std::optional<QString> PtProvMT;
    std::optional<QString> txtQVDR2, txtQVDR3, lblQVDR2, lblQVDR3;
};

class CambioMetri : public QObject {
    Q_OBJECT
public:
    // `client` may be null (no relay board reachable from this build: the
    // requests are then reported as failed).
    explicit CambioMetri(devices::ClientRele *client, QObject *parent = nullptr);

    // The hidden labels of the station form this logic keeps.
    QString lblrele;                         // `Rele` address, empty = no relay
    QString lblzero = QStringLiteral("nzero");
    QString visita = QStringLiteral("NO");
    QString lblZan = QStringLiteral("0");    // Zanasi printer port, "0" = none

    // txtvalore_Change: the new text of the metre display.
    AggiornamentoPannelli txtvalore_Change(const QString &txtvalore, const PannelliMetri &pannelli);
    // The relay part of cmdAzz_Click (zeroing the counter).
    void releSpentoAzzeramento();
    // The relay part of the end of a piece.
    void releSpentoFinePezza();

    // The panels alone (pure; also used by the form's own refreshes).
    static AggiornamentoPannelli pannelli(const QString &txtvalore, const PannelliMetri &p);

signals:
    // The Zanasi selvedge printer wants its per-metre message (InviaZanasi).
    void inviaZanasi();
    // The outcome of a relay request, for the status line.
    void statoRele(bool riuscita, const QString &testo);

private:
    void invia(const QString &percorso);

    devices::ClientRele *m_client;
};

} // namespace tz
