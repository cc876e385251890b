#pragma once
// The warning mail of one work order and the mark that takes the work order
// out of the query that found it. The mark is written before the send,
// where it is not yet: the checks of two workstations may find the same
// work order, and only the one whose mark is written sends it. The mail's
// fate then keeps or takes back the mark:
// - the server accepted the message: kept;
// - refused for good (a 5xx reply to the command that failed, a message
//   that cannot be made, no recipient at all): reported and kept, so that
//   one work order that can never be mailed does not hold the queue of one
//   work order per check;
// - a failure that may go through later (a 4xx reply, no connection, the
//   line dropped or a time-out whatever the server said before): reported
//   and taken back, so the next check's query takes it again. When the
//   server had the whole message and never answered, the report says it
//   may have arrived already (SendMail's reason);
// - a fault of the mail settings (the login refused, "535" for a wrong or
//   expired password; the secure connection refused; no server set):
//   reported as such and taken back: the message is not at fault, and it
//   goes once the settings are mended.
// A send cut short (the program closed mid-way) leaves the work order
// marked and maybe unmailed: mailed at most once.
// Reports are lines for the status list "Stato".
#include "platform/mail/clientemail.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tz::terminals::posta {

enum class EsitoSegnalazione { Accettata, Rifiutata, Rinviata, DaImpostare };

class SegnalazioneMail : public QObject {
    Q_OBJECT
public:
    // The mark of one work order.
    struct Segno {
        // Writes it where it is not yet: true when it did, false when it
        // was there (another workstation's check took the work order, or
        // it is gone); std::nullopt with the reason when the write failed.
        std::function<std::optional<bool>(QString *errore)> metti;
        // Takes it back; false with the reason when it could not.
        std::function<bool(QString *errore)> togli;
    };
    enum class Avvio {
        Avviata,  // marked and being sent
        Occupata, // a send of the client is under way: nothing done
        Presa,    // the mark was there: nothing sent
        Errore,   // the mark could not be written (reported): nothing sent
    };

    explicit SegnalazioneMail(mail::ClienteMail &cliente, QObject *parent = nullptr);

    // How the send is started: the client's own send unless the form routes
    // it through its mail controls.
    std::function<void()> azioneInvio;

    // Marks work order `numero` and sends what the client's fields hold as
    // its warning.
    Avvio invia(const QString &numero, Segno segno);
    bool inCorso() const { return m_inCorso; }

    // The lines reported for each outcome.
    static QString testoRinvio(const QString &numero, const QString &motivo);
    static QString testoRifiuto(const QString &numero, const QString &motivo);
    static QString testoImpostazioni(const QString &numero, const QString &motivo);
    static QString testoMarcaFallita(const QString &numero, const QString &errore);
    static QString testoMarcaRimasta(const QString &numero, const QString &errore);

signals:
    void rapporto(const QString &riga);
    // The send's outcome: `marcata` tells whether the work order stays
    // marked.
    void conclusa(tz::terminals::posta::EsitoSegnalazione esito, bool marcata);

private:
    void terminata(bool riuscita);
    // The mark taken back; false when it stays (reported).
    bool togli();

    mail::ClienteMail &m_cliente;
    QString m_numero;
    Segno m_segno;
    bool m_inCorso = false;
};

} // namespace tz::terminals::posta
