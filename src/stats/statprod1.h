#pragma once
// actTZStat_PROD1: what the inspection operators produced over a period,
// by operator and machine, and under each machine by customer, work order
// and article: pieces, gross metres, defects, minutes and metres per minute
// per article row, a total row per operator and one for the period; with
// [Varie] Prezzi "S" the metres priced at the work order's price as well.
// It runs no query of its own: the print form hands it the pieces.
#include "statcomune.h"

namespace tz::stats {

// actTZStat_PROD2 is its summary profile: the same rows and counters, one
// line per customer of each operator and machine, totals per operator and
// for the period, no value and no metres per minute.
class ActTZStatPROD1 : public LayoutStatistica {
public:
    enum class Profilo { Articolo, Riepilogo };
    explicit ActTZStatPROD1(Profilo profilo = Profilo::Articolo);

private:
    void costruisciArticolo();
    void costruisciRiepilogo();
    void dettaglio();
    void rigaArticolo();
    void rigaOperatore();
    void rigaPeriodo();
    int64_t difettiDellaRiga() const;

    // Counters and sums of the run; a new layout starts them at 0.
    int32_t m_pezziArticolo = 0;
    int32_t m_pezziOperatore = 0;
    int32_t m_pezziTotali = 0;
    int64_t m_secondiArticolo = 0;
    int64_t m_secondiOperatore = 0;
    int64_t m_secondiTotali = 0;
    int64_t m_difettiArticolo = 0;
    int64_t m_difettiOperatore = 0;
    int64_t m_difettiTotali = 0;
    bool m_riepilogo = false;
    Amount m_valoreOperatore;
    Amount m_valoreTotale;
    // Whether any article row of the operator, or of the run, had metres
    // measured: a value of none prints empty, not 0,00.
    bool m_valoreMisuratoOperatore = false;
    bool m_valoreMisuratoTotale = false;
};

// Registers the layout by class name.
void registerStatProd1();

} // namespace tz::stats
