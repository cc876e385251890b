#pragma once
// The operators' day log (KQ26_LOGOPERATORI) and the station's shutdown.
//
// The log keeps, for each operator and day, the time of the first arrival at
// an inspection station and of the last departure from one. A workplace
// writes it only when zerirad.ini [Zerirad] Logga is exactly "s".
//
// One row per operator and day as far as these look-ups keep it: the
// database enforces no key (rows made outside the program may repeat a day,
// and the departure rule adds one beside them), so each look-up and the row
// it adds run under the table's write lock, and two stations recording the
// same operator at the same moment add one row, not two. The rows of an operator for a day are those
// whose KQ26_OPERATORE equals the code (as the database compares texts) and
// whose KQ26_DATA falls on that day; a row without date counts as 1 January
// 2000. Times are "hh:mm", 24-hour clock.
//
// Arrival: when the operator has no row today, a new one with the arrival
// time; otherwise nothing changes (the first arrival of the day stays).
// Departure: today's row when there is exactly one; else yesterday's when
// there is exactly one (a shift begun before midnight closes on the row of
// its first day); else a new row for today without arrival. Its departure
// time is set, overwriting an earlier one.
//
// Each is one transaction: a failure writes nothing and returns false with
// the reason in `errore`.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace tz {

// True when zerirad.ini [Zerirad] Logga is exactly "s"; std::nullopt when
// the file stands but cannot be read (no log switched off: the arrival and
// the departure then fail, and the station says so).
std::optional<bool> giornaleAttivo();

// The operator code is trimmed; an empty one logs nothing (false).
bool registraArrivo(const QString &operatore, const QDateTime &adesso, const QString &connection = {},
                    QString *errore = nullptr);
bool registraUscita(const QString &operatore, const QDateTime &adesso, const QString &connection = {},
                    QString *errore = nullptr);

// The arrival as the station's start-up logs it, after the login: only when
// the log is switched on. True when written or when there was nothing to do.
bool arrivoStazione(const QString &operatore, const QString &connection = {},
                    const QDateTime &adesso = QDateTime::currentDateTime());

// ---------------------------------------------------------------- shutdown

// The steps of the station's shutdown, run in this order by
// eseguiChiusuraStazione. Each returns false (or throws) when it fails; a
// failing step never stops the ones after it. A missing step is skipped.
struct PassiChiusuraStazione {
    std::function<bool()> salvaPezza;   // recovery file of the piece under inspection
    std::function<bool()> chiudiPesa;   // the scale port, when the scale has one of its own
    std::function<bool()> azzera;       // added metres to zero, relay off
    std::function<bool()> logUscita;    // the departure in the day log (see passoUscita)
};

// The names of the steps that failed ("salvaPezza", "chiudiPesa", "azzera",
// "logUscita"), in order. The caller ends the program afterwards in any case.
QStringList eseguiChiusuraStazione(const PassiChiusuraStazione &passi);

// The day-log step of the shutdown for the operator of the station: logs the
// departure when the log is switched on; true when there was nothing to do.
std::function<bool()> passoUscita(const QString &operatore, const QString &connection = {},
                                  std::function<QDateTime()> orologio = {});

// True when TarnoZT.ini [LettorePeso] Versione names a scale on a port of its
// own ("Pavone" or "WIN9"), whose port the shutdown closes; true as well
// when the file cannot be read.
bool pesaConPortaPropria();

} // namespace tz
