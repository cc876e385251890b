#include "rele.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

namespace tz::devices {

ClientRele::ClientRele(QObject *parent)
    : QObject(parent)
    , m_rete(new QNetworkAccessManager(this))
{
    // The boards sit on the mill's own network: never through a proxy.
    m_rete->setProxy(QNetworkProxy::NoProxy);
}

QUrl ClientRele::url(const QString &indirizzo, const QString &percorso)
{
    const QString a = indirizzo.trimmed();
    if (a.isEmpty() || a.contains(u'/') || a.contains(u' '))
        return {};
    QUrl u(QStringLiteral("http://") + a + percorso, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return {};
    // The address names the board (host and port) and nothing else: one
    // with a "#", a "?" or a user in it would move the command into a
    // fragment or a query the board never reads, or to another host.
    if (!u.userInfo().isEmpty()
        || u.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded) != percorso)
        return {};
    return u;
}

bool ClientRele::invia(const QString &indirizzo, const QString &percorso)
{
    const QUrl u = url(indirizzo, percorso);
    if (!u.isValid()) {
        concludi(u, false, QStringLiteral("Relè: indirizzo non valido \"%1\"").arg(indirizzo.trimmed()));
        return false;
    }
    const QString scheda = indirizzo.trimmed();
    Coda &coda = m_code[scheda];
    if (coda.fuori) {
        if (coda.attesa.size() >= RichiesteInAttesa) {
            concludi(u, false,
                     QStringLiteral("Relè %1 non raggiunto: la scheda non ha risposto alle richieste precedenti")
                         .arg(u.toString()));
            return false;
        }
        coda.attesa.append(u);
        ++m_inCorso;
        return true;
    }
    coda.fuori = true;
    ++m_inCorso;
    avvia(scheda, u);
    return true;
}

void ClientRele::avvia(const QString &scheda, const QUrl &u)
{
    QNetworkRequest req(u);
    req.setTransferTimeout(AttesaMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *r = m_rete->get(req);
    connect(r, &QNetworkReply::finished, this, [this, r, u, scheda] {
        r->deleteLater();
        --m_inCorso;
        // The next request for this board goes once this one is over,
        // whatever its outcome; it is started after the outcome is told.
        const auto prossima = qScopeGuard([this, scheda] {
            Coda &coda = m_code[scheda];
            if (coda.attesa.isEmpty()) {
                m_code.remove(scheda);
                return;
            }
            avvia(scheda, coda.attesa.takeFirst());
        });
        const QVariant codice = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QString dove = u.toString();
        if (r->error() == QNetworkReply::NoError && codice.isValid() && codice.toInt() / 100 == 2) {
            concludi(u, true, QStringLiteral("Relè %1: eseguito").arg(dove));
            return;
        }
        QString motivo;
        if (r->error() == QNetworkReply::OperationCanceledError)
            motivo = QStringLiteral("nessuna risposta entro %1 ms").arg(AttesaMs);
        else if (codice.isValid())
            motivo = QStringLiteral("risposta HTTP %1").arg(codice.toInt());
        else
            motivo = r->errorString();
        concludi(u, false, QStringLiteral("Relè %1 non raggiunto: %2").arg(dove, motivo));
    });
}

void ClientRele::concludi(const QUrl &url, bool riuscita, const QString &stato)
{
    m_stato = stato;
    emit finita(url, riuscita, stato);
}

} // namespace tz::devices
