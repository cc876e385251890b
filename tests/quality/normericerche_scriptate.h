#pragma once
// The look-ups of the norm and customer editors answered from queues; every
// search request is recorded.
#include "quality/normericerche.h"

#include <QList>
#include <QStringList>

namespace tz::test {

class RicercheScriptate : public RicercheNorme {
public:
    RicercheScriptate() { setCurrent(this); }
    ~RicercheScriptate() override { setCurrent(nullptr); }

    QList<RichiestaRicerca> richieste;
    QStringList risposte;       // answers of apri(); none left: cancelled
    QList<int64_t> clienti;     // answers of cercaCliFor(); none left: 0
    QList<int> scelte;          // answers of the four choice dialogs; none left: closed without a choice

    QString apri(const RichiestaRicerca &r) override
    {
        richieste << r;
        return risposte.isEmpty() ? QString() : risposte.takeFirst();
    }
    int64_t cercaCliFor(int16_t, const QString &) override { return clienti.isEmpty() ? 0 : clienti.takeFirst(); }
    std::optional<int> scegliCarte() override { return prossima(); }
    std::optional<int> scegliStampante() override { return prossima(); }
    std::optional<int> criteriScelta() override { return prossima(); }
    std::optional<int> criteriBonifico() override { return prossima(); }

private:
    std::optional<int> prossima()
    {
        if (scelte.isEmpty())
            return std::nullopt;
        return scelte.takeFirst();
    }
};

} // namespace tz::test
