#pragma once
// A repeating timer behind an interface, so that a form's timed behaviour
// can be driven by a test tick by tick instead of by the clock.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace tz {

class Temporizzatore {
public:
    virtual ~Temporizzatore() = default;
    virtual void avvia(int intervalloMs) = 0; // (re)starts it
    virtual void ferma() = 0;
    virtual bool attivo() const = 0;
    virtual int intervallo() const = 0;
    std::function<void()> scatto; // run at each tick
};

// The real one.
class TemporizzatoreQt : public Temporizzatore {
public:
    TemporizzatoreQt()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (scatto)
                scatto();
        });
    }
    void avvia(int ms) override { m_timer.start(ms); }
    void ferma() override { m_timer.stop(); }
    bool attivo() const override { return m_timer.isActive(); }
    int intervallo() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

// For tests: ticks only when told.
class TemporizzatoreManuale : public Temporizzatore {
public:
    void avvia(int ms) override
    {
        m_attivo = true;
        m_intervallo = ms;
    }
    void ferma() override { m_attivo = false; }
    bool attivo() const override { return m_attivo; }
    int intervallo() const override { return m_intervallo; }
    // One tick, when running (as the clock would give it).
    void scatta()
    {
        if (m_attivo && scatto)
            scatto();
    }

private:
    bool m_attivo = false;
    int m_intervallo = 0;
};

using FabbricaTemporizzatore = std::function<std::unique_ptr<Temporizzatore>()>;

} // namespace tz
