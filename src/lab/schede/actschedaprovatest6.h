#pragma once
// actSchedaProvaTEST6, colour fastness with the staining of adjacent
// fibres. One layout serves two tabs of the result form: the washing tab
// (water, sea water, domestic and commercial laundering, by the code in
// lblTIPO) and the water and perspiration tab (its title in lblTIPO). The
// filler decides which optional lines show; hidden lines keep their place.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST6 : public SchedaProva {
public:
    ActSchedaProvaTEST6();
    // The fill of the tab that prints: the water and perspiration tab (10),
    // else the washing tab (5).
    void riempi(const ValoriModulo &valori) override;
    // The washing tab's "Stampa" (tab 5).
    void riempiLavaggio(const ValoriModulo &valori);
    // The water and perspiration tab's "Stampa" (tab 10).
    void riempiAcquaSudore(const ValoriModulo &valori);

private:
    void applicaInglese();
    BloccoRisultati m_blocco;
    bool m_conAutotinzione = false; // the self-staining line was filled
    bool m_autotinzioneSi = false;  // and its box was ticked
};

} // namespace tz::lab
