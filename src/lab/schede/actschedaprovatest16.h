#pragma once
// actSchedaProvaTEST16. Threads per unit of length: the number of measurements, then five
// determinations and their average for the warp and for the weft.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST16 : public SchedaProva {
public:
    ActSchedaProvaTEST16();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
