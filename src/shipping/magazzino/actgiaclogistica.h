#pragma once
// actGiacLogistica, "Giacenze pezze per Servizi di Logistica" (print code
// "GIACL"): the storage fee of the customers' pieces held in the warehouse.
// Each piece is charged its metres times the price per metre and day times
// the days it lay in stock within the period (from its creation or the
// period's first day, to its delivery note or the period's last day, both
// days counted); the amounts add up per work order and per customer from
// the shown, rounded piece amounts; a piece without metres shows no
// amount, and a total none of whose pieces had metres none. The opener
// writes the period into Periodo0 / Periodo1, the price into MPrezzo and
// the detail's height (0: piece lines not printed, still charged). A period
// or price that does not read as dates and a number, or a period that ends
// before it starts, stops the run with a message.
#include "platform/amount.h"
#include "platform/report/report.h"

namespace tz::magazzino {

class ActGiacLogistica : public rpt::Report {
public:
    ActGiacLogistica();

private:
    void pezza();
    QDate m_dal, m_al;
    Amount m_prezzo, m_totDispo, m_totCliente;
    // Whether a piece of the work order / customer had metres to charge.
    bool m_metriDispo = false, m_metriCliente = false;
};

void registerActGiacLogistica();

} // namespace tz::magazzino
