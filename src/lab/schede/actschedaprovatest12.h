#pragma once
// actSchedaProvaTEST12. Pilling on the Martindale tester: the grades after 125 to 7000
// revolutions, the specimens, the abradant, the load, and the explanatory
// note of the grades.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST12 : public SchedaProva {
public:
    ActSchedaProvaTEST12();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
