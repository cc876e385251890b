#pragma once
// actSchedaProvaTEST11. Mass per unit area: three tests and their average, each in " gr/m²".
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST11 : public SchedaProva {
public:
    ActSchedaProvaTEST11();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
