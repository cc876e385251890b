#pragma once
// Two repairs of the work-order table that unattended checks run over and
// over, one work order of each kind per pass:
// - a work order whose number no longer equals the number it was created
//   with (its column TESTROB) gets that number back, when the copy is a
//   work-order number (it begins with "1" and has 7 or 8 characters). It
//   moves with its pieces, defects, origin pieces and every other row that
//   carries its number (core/righedispo.h), in one transaction; when any row
//   already carries the copy, or another order shares its number, nothing
//   moves and the log line says why;
// - a work order that is no longer open and has no inspection date gets the
//   processing date of its latest finished piece, or its own date; it is
//   found by its number as stored, and a line of an order another
//   workstation deleted or dated meanwhile says that nothing was written.
// The work-order check station and the mail verification form both run it.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace tz::terminals::controlli {

struct EsitoRiparazioni {
    bool ok = true;     // false: a read or a write failed, `errore` says which
    QString errore;
    QStringList righe;  // the log lines of the work orders looked at
};

class RiparazioniDisposizioni {
public:
    // How a log line stamps the moment: date and time, or the date alone.
    enum class Timbro { DataOra, Data };

    RiparazioniDisposizioni(QString connessione, Timbro timbro);

    // One pass: the renumbering, then the inspection date.
    EsitoRiparazioni passo(const QDateTime &ora = QDateTime::currentDateTime()) const;
    bool rinumera(EsitoRiparazioni &e, const QDateTime &ora) const;
    bool dataVisita(EsitoRiparazioni &e, const QDateTime &ora) const;

    // Whether a stored copy names a work-order number to go back to.
    static bool copiaValida(const QString &testrob);

    // Called with the order's number as stored between the look-up of an
    // order without its inspection date and the writing of that date: the
    // moment another workstation's save may fall (tests stand one there).
    std::function<void(const QString &numero)> primaDellaData;

private:
    QString timbro(const QDateTime &ora) const;

    QString m_conn;
    Timbro m_timbro;
};

} // namespace tz::terminals::controlli
