#pragma once
// actSchedaProvaTEST13. Abrasion resistance to specimen breakdown: the cycles of three
// specimens, their average as typed and the load applied.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST13 : public SchedaProva {
public:
    ActSchedaProvaTEST13();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
