#pragma once
// The mail verification tool: at every tick three checks, each on one work
// order at most.
// 1. Test mailing: a closed work order of the customer zerirad.ini [PELV]
//    Cliente, not yet reported (KQ01_FINE), whose inspected metres fall
//    below (100 - Limite) per cent of its loaded metres, is mailed to
//    [PELV] Destina. KQ01_FINE is set once the server accepted the mail or
//    refused the message for good; after a failure that may go through
//    later the work order stays unreported, and the test mailing waits
//    `pausaRinvio` before trying again (the ticks come every 10 ms). After a
//    fault of the mail settings (a password refused, the secure connection
//    refused) the work order stays unreported too, and the test mailing
//    waits until the settings change (the form's fields or tarno.ml) and
//    then stay put for `pausaModifica` (a password being typed is not tried
//    at each key), or until `pausaImpostazioni` passes for a mailbox mended
//    at the provider: trying a refused password every minute could lock
//    the mailbox.
// 2., 3. The work-order repairs shared with the work-order check station
//    (renumbering from TESTROB, missing inspection dates).
#include "platform/amount.h"
#include "terminals/controlli/riparazioni.h"
#include "terminals/mail/segnalazione.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tz::terminals::posta {

struct DispoCorta {
    QString numero, dispoCli, articolo, disegno, variante;
    QString chiave;  // KQ01_COD_NUMERO_KQ02 as stored, blanks included: the mark finds the order by it
    Amount caricati; // KQ01_MT_CARICO
    Amount visitati; // the pieces' gross metres
};

class VerificaMail : public QObject {
    Q_OBJECT
public:
    explicit VerificaMail(mail::ClienteMail &cliente, QString connessione = {}, QObject *parent = nullptr);

    SegnalazioneMail &segnalazione() { return m_segnalazione; }
    // Milliseconds the test mailing waits after a send that may go through
    // later, before it takes that work order again.
    int pausaRinvio = 60000;
    // Milliseconds it waits after a fault of the mail settings while they
    // stay as they were.
    int pausaImpostazioni = 30 * 60000;
    // Milliseconds changed settings must stay as they are before the try.
    int pausaModifica = 5000;

    // One tick: the test mailing (unless a send is under way or it is
    // waiting), then the two repairs.
    void tick(const QDateTime &ora = QDateTime::currentDateTime());

    // Check 1's work order, or nullopt; false when the query failed.
    bool cerca(std::optional<DispoCorta> *trovata, QString *errore) const;
    static QString messaggio(const DispoCorta &d);
    // The value KQ01_FINE holds once the work order was reported: the
    // date-time whose serial number is 1 (the column counts days), so that
    // a Null or the zero date read as "not yet".
    static QDateTime marcaFine();

signals:
    void rigaMail(const QString &riga);  // ListMail
    void rigaDispo(const QString &riga); // listdispo
    void rapporto(const QString &riga);  // lstStatus

private:
    bool mailing();
    // A failure reported once while it lasts: the ticks come every 10 ms.
    void errore(const QString &testo);
    // The mark KQ01_FINE of one work order, as the send writes and takes
    // it back.
    SegnalazioneMail::Segno segno(const QString &numero) const;

    mail::ClienteMail &m_cliente;
    QString m_conn;
    SegnalazioneMail m_segnalazione;
    controlli::RiparazioniDisposizioni m_riparazioni;
    QElapsedTimer m_dalRinvio; // valid while the test mailing waits
    QElapsedTimer m_dalGuasto; // valid while it waits for the settings
    QByteArray m_impostazioniGuaste; // the settings that failed
    QByteArray m_impostazioniViste;  // as the last tick found them
    QElapsedTimer m_dallaModifica;   // since they last changed
    QStringList m_erroriPrima; // failures of the last tick
    QStringList m_errori;      // of this tick
};

} // namespace tz::terminals::posta
