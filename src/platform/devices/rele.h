#pragma once
// Network relay boards: a small device on the local network that switches
// its outputs on plain HTTP GET requests ("http://" + address + path). The
// station asks without waiting: the request runs in the background and its
// outcome arrives as a signal.
//
// One board gets one request at a time, in the order asked: the next waits
// until the one before is answered or given up, so an "off" never overtakes
// the "on" before it. Boards at other addresses are not held up. A board
// that answers nothing keeps at most RichiesteInAttesa waiting; one more
// is refused at once and said.
//
// A request counts as done only when the board answered with an HTTP 2xx
// status. An address that is not a host, a board that does not answer within
// AttesaMs, a refused connection or an HTTP error status is a failure, told
// in the status text ("Relè 10.0.0.5 non raggiunto: ...") so the station can
// show it.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace tz::devices {

class ClientRele : public QObject {
    Q_OBJECT
public:
    static constexpr int AttesaMs = 3000;
    static constexpr int RichiesteInAttesa = 8;

    // The relay paths the station uses.
    static QString percorsoAcceso() { return QStringLiteral("/forms.htm?led0=1"); }
    static QString percorsoSpento() { return QStringLiteral("/forms.htm?led0=0"); }
    static QString percorsoCommuta() { return QStringLiteral("/toggle.cgi?toggle=A"); }

    explicit ClientRele(QObject *parent = nullptr);

    // "http://" + the trimmed address + path; an invalid URL when the address
    // is empty or not a host[:port].
    static QUrl url(const QString &indirizzo, const QString &percorso);

    // Starts the request. False (with `finita` already emitted as a failure)
    // when the address gives no valid URL.
    bool invia(const QString &indirizzo, const QString &percorso);
    // Requests started and not yet answered.
    int inCorso() const { return m_inCorso; }
    // The status text of the last finished request.
    QString stato() const { return m_stato; }

signals:
    void finita(const QUrl &url, bool riuscita, const QString &stato);

private:
    void concludi(const QUrl &url, bool riuscita, const QString &stato);
    void avvia(const QString &scheda, const QUrl &url);

    // Per board (its trimmed address): a request out, and those waiting.
    struct Coda {
        bool fuori = false;
        QList<QUrl> attesa;
    };
    QHash<QString, Coda> m_code;
    QNetworkAccessManager *m_rete = nullptr;
    int m_inCorso = 0;
    QString m_stato;
};

} // namespace tz::devices
