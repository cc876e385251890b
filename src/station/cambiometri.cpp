#include "cambiometri.h"

#include "core/convert.h"
#include "platform/devices/rele.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "station/campi/frmnumpos.h"

namespace tz {

namespace {
// The counter display and the panels' texts as numbers: the one reader of
// typed numbers ("55,5" and "55.5" alike); empty or no number is 0.
Amount cambioMetriValore(const QString &testo)
{
    return regional::readTypedAmount(testo).value_or(Amount());
}
} // namespace

CambioMetri::CambioMetri(devices::ClientRele *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    if (m_client)
        connect(m_client, &devices::ClientRele::finita, this,
                [this](const QUrl &, bool ok, const QString &testo) { emit statoRele(ok, testo); });
}

AggiornamentoPannelli CambioMetri::txtvalore_Change(const QString &txtvalore, const PannelliMetri &p)
{
    const Amount metri = cambioMetriValore(txtvalore);
    if (metri > Amount(0) && !lblrele.trimmed().isEmpty()) {
        if (visita == u"visita" && lblzero == u"zero") {
            invia(devices::ClientRele::percorsoAcceso());
            // Whole metres: below 1 m the display begins with "0" and the
            // state reads "0".
            lblzero = txtvalore.startsWith(u'0') ? QStringLiteral("0")
                                                 : QString::number(metri.wholePart());
        }
    }
    if (cambioMetriValore(lblZan) > Amount(0))
        emit inviaZanasi();
    return pannelli(txtvalore, p);
}

AggiornamentoPannelli CambioMetri::pannelli(const QString &txtvalore, const PannelliMetri &p)
{
    AggiornamentoPannelli a;
    const Amount m = cambioMetriValore(txtvalore);
    // The panel count by the rule of the panel field's own change.
    a.txtPanN = numeroPannelli(p.txtPanL, txtvalore, p.panQvd);
    if (p.pt) {
        const Amount punti = cambioMetriValore(p.PtProvv);
        if (m <= Amount(0) || punti <= Amount(0)) {
            a.PtProvMT = QStringLiteral("0");
        } else if (const auto q = quozienteArrotondato(Amount(100) * punti, m, 0)) {
            a.PtProvMT = QString::number(q->toInteger(Rounding::HalfEven));
        }
    }
    if (p.qvdr) {
        auto fmt = [](Amount v) { return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero); };
        const Amount visP = cambioMetriValore(p.lblQvdrVisP) + m;
        const Amount visD = cambioMetriValore(p.LblQvdrVisD) + m;
        // A sum the piece start could not read stays unknown, and so does
        // every figure worked out from it: counted 0, the panel would show
        // a remainder as if nothing had been inspected, and the end of the
        // piece would check its limits against it. Declared metres typed
        // over an unread figure are known while they stand there.
        const bool dichiaratiNoti = !p.dichiaratiIgnoti || !p.txtQVDR1.trimmed().isEmpty();
        a.txtQVDR2 = p.visitatiPezzaIgnoti ? QString() : fmt(visP);
        // Metres declared as something that is no number leave nothing to
        // show: not a remainder as if none were declared.
        const bool dichiarati = p.txtQVDR1.trimmed().isEmpty() || regional::readTypedAmount(p.txtQVDR1);
        a.txtQVDR3 = !p.visitatiPezzaIgnoti && dichiaratiNoti && dichiarati ? fmt(cambioMetriValore(p.txtQVDR1) - visP)
                                                                            : QString();
        a.lblQVDR2 = p.visitatiDispoIgnoti ? QString() : fmt(visD);
        a.lblQVDR3 = p.visitatiDispoIgnoti ? QString() : fmt(cambioMetriValore(p.lblQVDR1) - visD);
    }
    return a;
}

void CambioMetri::releSpentoAzzeramento()
{
    if (!lblrele.trimmed().isEmpty() && lblzero != u"zero")
        invia(devices::ClientRele::percorsoSpento());
    lblzero = QStringLiteral("zero");
}

void CambioMetri::releSpentoFinePezza()
{
    visita = QStringLiteral("no");
    if (lblzero != u"zero" && !lblrele.trimmed().isEmpty())
        invia(devices::ClientRele::percorsoSpento());
}

void CambioMetri::invia(const QString &percorso)
{
    if (!m_client) {
        emit statoRele(false, QStringLiteral("Relè %1: nessun collegamento di rete").arg(lblrele.trimmed()));
        return;
    }
    m_client->invia(lblrele, percorso);
}

} // namespace tz
