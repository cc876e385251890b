#pragma once
// The processing-speed monitor: at each check, at most one work order whose
// gross metres per minute of processing time (increased by a quarter) stay
// below 1 / price metres per minute is mailed a warning and marked.
//
// - During processing: open work orders (state "A") not yet marked in
//   KQ01_C1, more than 3600 s of piece time, the price (none counts as 1)
//   above 0. Marked KQ01_C1 = "C".
// - After processing, only when no open work order qualifies: work orders
//   with a state other than "A", a price above 0, KQ01_C2 not yet marked,
//   more than 60 s. Marked KQ01_C2 = "C".
// Both are one grouped query each, evaluated by the database on the stored
// values. The mark is stored after the server accepted the warning (or
// refused it for good), never before: see SegnalazioneMail.
//
// Settings, zerirad.ini [Controllo]: Ditta (the firm, the subject's start),
// Intervallo (seconds between checks, "." as decimal point; 0 or empty: no
// automatic check; outside 0..65 s refused), Indirizzi (fixed recipients,
// ";"-separated). The customer's responsible person KQ12_MAILR is added.
#include "platform/amount.h"
#include "terminals/mail/segnalazione.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tz::terminals::posta {

// "Intervallo" as the timer takes it.
struct IntervalloControllo {
    std::optional<int> millisecondi; // nullopt: refused (see messaggio)
    QString messaggio;
};
IntervalloControllo leggiIntervallo(const QString &valore);

enum class TipoVelocita { Durante, Dopo };

struct DispoLenta {
    TipoVelocita tipo = TipoVelocita::Durante;
    QString numero;
    QString chiave; // KQ01_COD_NUMERO_KQ02 as stored, blanks included: the mark finds the order by it
    QString cliente;
    std::optional<Amount> prezzo; // nullopt when Null
    Amount metri;
    Amount tempo; // seconds
};

class ControlloVelocita : public QObject {
    Q_OBJECT
public:
    enum class Esito {
        Nessuna,  // nothing qualifies
        Avviata,  // a warning is being sent
        Occupato, // a send is still under way: nothing done
        Errore,   // a query failed (reported)
    };

    explicit ControlloVelocita(mail::ClienteMail &cliente, QString connessione = {}, QObject *parent = nullptr);

    SegnalazioneMail &segnalazione() { return m_segnalazione; }

    // The window became active: the firm name and the timer's interval.
    IntervalloControllo attiva();
    const QString &ditta() const { return m_ditta; }

    // One check ("Test manuale" and every tick).
    Esito Controlla_Click();

    // The work order to signal, or nullopt; false when a query failed.
    bool cerca(std::optional<DispoLenta> *trovata, QString *errore) const;

    // The texts of the warning.
    static QString oggetto(const QString &ditta, const QString &numero);
    static QString messaggio(const DispoLenta &d);
    // Recipients: the fixed ones, then the responsible person's address.
    static QString destinatari(const QString &indirizzi, const QString &responsabile);

signals:
    void rapporto(const QString &riga);

private:
    // The mark KQ01_C1 (during) or KQ01_C2 (after) of the work order, as
    // the send writes and takes it back.
    SegnalazioneMail::Segno segno(const DispoLenta &d) const;

    mail::ClienteMail &m_cliente;
    QString m_conn;
    QString m_ditta;
    SegnalazioneMail m_segnalazione;
};

} // namespace tz::terminals::posta
