#include "cambiometri.h"

#include "core/convert.h"
#include "platform/devices/rele.h"
#include "platform/regional.h"

namespace tz {

namespace {
Amount cambioMetriValore(const QString &testo)
{
    return NullInValuta(DbValue(testo));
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
    if (p.panQvd) {
        const Amount lung = cambioMetriValore(p.txtPanL);
        if (lung > Amount(0)) {
            if (const auto n = (Amount(100) * m).dividedBy(lung))
                a.txtPanN = NullInTesto(DbValue(n->round(2)));
        }
    }
    if (p.pt) {
        const Amount punti = cambioMetriValore(p.PtProvv);
        if (m <= Amount(0) || punti <= Amount(0)) {
            a.PtProvMT = QStringLiteral("0");
        } else if (const auto q = (Amount(100) * punti).dividedBy(m)) {
            a.PtProvMT = QString::number(q->toInteger(Rounding::HalfEven));
        }
    }
    if (p.qvdr) {
        auto fmt = [](Amount v) { return regional::formatFixed(v, 2, true, Rounding::HalfAwayFromZero); };
        const Amount visP = cambioMetriValore(p.lblQvdrVisP) + m;
        const Amount visD = cambioMetriValore(p.LblQvdrVisD) + m;
        a.txtQVDR2 = fmt(visP);
        a.txtQVDR3 = fmt(cambioMetriValore(p.txtQVDR1) - visP);
        a.lblQVDR2 = fmt(visD);
        a.lblQVDR3 = fmt(cambioMetriValore(p.lblQVDR1) - visD);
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
