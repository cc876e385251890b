#pragma once
// ActRITO ("RITOC"): the work orders that carry touch-up or processing
// time, customer by customer and article by article, each time priced at
// the customer's hourly rates, with times and amounts totalled per article
// group and per customer. The opener gives the rows (work orders with the
// customer registry and ARTDISVAR, ordered by customer name, article, date
// and number); the layout computes every time, rate and amount itself.
#include "liste3pezze.h"

#include "platform/amount.h"

#include <cstdint>

namespace tz::reports {

// Minutes of a stored duration "hhh:mm": 60 x the first three characters
// plus the last two, a part that is not a number counting 0.
int64_t minutiRitocco(const QString &durata);
// Minutes x hourly rate / 60, rounded to the cent, halves to even.
Amount importoMinuti(int64_t minuti, Amount tariffa);

class ActRITO : public ElencoConCodice {
public:
    ActRITO();

private:
    // A customer's hourly rate (column of KQ12_CliNorm); no row or Null
    // gives 0, a failed read stops the run.
    Amount tariffa(const QString &colonna, const QString &cliente) const;
    // Time, rate and amount of one line into the three named fields.
    void prezza(int64_t minuti, const QString &colonnaTariffa, const QString &cliente, const QString &campoTempo,
                const QString &campoTariffa, const QString &campoImporto);

    int64_t m_ritocchiArticolo = 0;
    int64_t m_ritocchiCliente = 0;
    int64_t m_lavoriArticolo = 0;
    int64_t m_lavoriCliente = 0;
};

} // namespace tz::reports
