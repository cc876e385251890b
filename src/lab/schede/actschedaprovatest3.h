#pragma once
// actSchedaProvaTEST3. pH of the aqueous extract: the distilled-water series on the left and
// the potassium chloride series on the right (temperature, tests 2 and 3, average; test 1
// has its caption only).
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST3 : public SchedaProva {
public:
    ActSchedaProvaTEST3();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
