#pragma once
// actSchedaProvaTEST17. Colour fastness to chlorinated (swimming-pool) water: the active
// chlorine concentration, the colour degradation and the self-staining word.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST17 : public SchedaProva {
public:
    ActSchedaProvaTEST17();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
