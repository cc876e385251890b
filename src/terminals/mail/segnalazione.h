#pragma once
// The warning mail of one work order and the mark that takes the work order
// out of the query that found it. The mark is stored only once the mail's
// fate is settled:
// - the server accepted the message: marked;
// - refused for good (a 5xx reply to the command that failed, a message
//   that cannot be made, no recipient at all): reported and marked, so that
//   one work order that can never be mailed does not hold the queue of one
//   work order per check;
// - a failure that may go through later (a 4xx reply, no connection, the
//   line dropped or a time-out whatever the server said before): reported
//   and left unmarked, so the next check's query takes it again. When the
//   server had the whole message and never answered, the report says it
//   may have arrived already (SendMail's reason);
// - a fault of the mail settings (the login refused, "535" for a wrong or
//   expired password; the secure connection refused; no server set):
//   reported as such and left unmarked: the message is not at fault, and
//   it goes once the settings are mended.
// Reports are lines for the status list "Stato".
#include "platform/mail/clientemail.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tz::terminals::posta {

enum class EsitoSegnalazione { Accettata, Rifiutata, Rinviata, DaImpostare };

class SegnalazioneMail : public QObject {
    Q_OBJECT
public:
    // Stores the mark; false with the reason when it could not.
    using Marca = std::function<bool(QString *errore)>;

    explicit SegnalazioneMail(mail::ClienteMail &cliente, QObject *parent = nullptr);

    // How the send is started: the client's own send unless the form routes
    // it through its mail controls.
    std::function<void()> azioneInvio;

    // Sends what the client's fields hold as the warning of work order
    // `numero`; `marca` runs when the outcome calls for the mark. False,
    // with nothing sent, while a send of the client is under way.
    bool invia(const QString &numero, Marca marca);
    bool inCorso() const { return m_inCorso; }

    // The lines reported for each outcome.
    static QString testoRinvio(const QString &numero, const QString &motivo);
    static QString testoRifiuto(const QString &numero, const QString &motivo);
    static QString testoImpostazioni(const QString &numero, const QString &motivo);
    static QString testoMarcaFallita(const QString &numero, const QString &errore);

signals:
    void rapporto(const QString &riga);
    // After the mark, when there was one to store: `marcata` tells whether
    // it was stored.
    void conclusa(tz::terminals::posta::EsitoSegnalazione esito, bool marcata);

private:
    void terminata(bool riuscita);
    bool marca();

    mail::ClienteMail &m_cliente;
    QString m_numero;
    Marca m_marca;
    bool m_inCorso = false;
};

} // namespace tz::terminals::posta
