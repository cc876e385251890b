#pragma once
// Helpers of the device tests: event-driven waits and a simulator with its
// reader on the same loop.
#include "platform/devices/impostazioni.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/devices/testo.h"

#include <QElapsedTimer>
#include <QTimer>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <functional>

namespace tz::devices::prova {

// Runs the event loop until the condition holds; false after the timeout.
inline bool attendi(const std::function<bool()> &condizione, int timeoutMs = 5000)
{
    QDeadlineTimer scadenza(timeoutMs);
    while (!condizione()) {
        if (scadenza.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Lets the loop run for a while (short pauses between device steps).
inline void scorri(int ms)
{
    QDeadlineTimer scadenza(ms);
    while (!scadenza.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline ConfigPorta portaDi(const sim::Simulatore &s, const QString &versione, const QString &indirizzo = QStringLiteral("01"))
{
    ConfigPorta p;
    p.numeroTesto = QStringLiteral("1");
    p.numero = 1;
    p.impostazioni = QStringLiteral("9600,n,8,1");
    p.versione = versione;
    p.indirizzo = indirizzo;
    p.dispositivo = s.dispositivo();
    return p;
}

inline ConfigRete reteDi(const sim::Simulatore &s, int t1 = 20, int t2 = 20)
{
    ConfigRete r;
    r.host = QStringLiteral("127.0.0.1");
    r.porta = s.porta();
    r.t1 = t1;
    r.t2 = t2;
    return r;
}

} // namespace tz::devices::prova
