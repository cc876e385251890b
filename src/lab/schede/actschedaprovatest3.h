#pragma once
// actSchedaProvaTEST3. pH of the aqueous extract: the distilled-water series only (temperature,
// tests 2 and 3, average); the form's potassium chloride series is not printed.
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
