#pragma once
// The stopwatch of touch-ups and processings: the time spent on one work
// order is added to its running total, "HHH:MM" in KQ01_RITOCCHI (touch-ups)
// or KQ01_LAVORI (processings, where the inspection station adds its own
// processing time too).
//
// A save adds the period's minutes (whole minutes elapsed, plus one) to the
// total as the database holds it at that moment, in one conditional UPDATE:
// time that the station or another workplace added since the work order was
// chosen is kept, never overwritten. A period is added once: a second save
// before another work order is chosen adds nothing. A total of 1,000 hours
// or more does not fit the six characters and is refused, as is a stored
// total that does not read as "HHH:MM".
#include "workorders/regoledispo.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tz {

// The stored total read as minutes and written from them: minutiTempoDispo
// and testoTempoDispo (workorders/regoledispo.h).

class TimerRitocchi {
public:
    // The mode comes from globals().ModoRitocchi: "Lavorazioni" times
    // processings; any other value is the touch-up mode and becomes "Ritocchi".
    explicit TimerRitocchi(QString connessione);

    bool lavorazioni() const { return m_lavorazioni; }
    QString colonna() const;
    QString titoloMenu() const; // "Gestione Lavorazioni" / "Gestione Ritocchi"

    // The work order chosen by the search, the code as stored (of one kept
    // under both spellings, the one named; a code trimmed also finds the
    // one kept with the importer's blank): an empty code changes nothing
    // (false, no message). The stored total is shown as it is, "00:00:00"
    // when empty, and the clock starts.
    bool scegliDispo(const QString &codice, const QDateTime &adesso, QString *errore = nullptr);
    const QString &dispo() const { return m_dispo; }
    const QString &vecchio() const { return m_vecchio; }
    bool inCorso() const { return m_inCorso; }

    // Elapsed whole seconds and their "hh:mm:ss" (the last value shown once
    // the clock has stopped).
    qint64 secondi(const QDateTime &adesso) const;
    QString formato(const QDateTime &adesso) const;

    struct EsitoSalva {
        bool ok = false;
        QString errore;      // nothing was written
        int minutiAggiunti = 0;
        QString totale;      // the stored total afterwards
    };
    // Stops the clock and adds the period to the work order's total.
    EsitoSalva salva(const QDateTime &adesso);

private:
    QString m_conn;
    bool m_lavorazioni = false;
    QString m_dispo;  // the code as the search gave it, trimmed
    QString m_chiave; // the code as the work order stores it
    QString m_vecchio;
    QDateTime m_inizio;
    QDateTime m_fine;
    bool m_inCorso = false;
    bool m_salvato = false;
};

} // namespace tz
