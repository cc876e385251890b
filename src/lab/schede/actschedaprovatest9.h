#pragma once
// actSchedaProvaTEST9, seam slippage and tensile strength: eight variants
// by the test code the result form holds in lblTIPO (fixed opening, fixed
// load, tensile strip, grab; one or two directions). The variant gives the
// title, the test conditions, the column heads and the English words of the
// directions; a code that matches none leaves the block as laid out.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST9 : public SchedaProva {
public:
    ActSchedaProvaTEST9();
    void riempi(const ValoriModulo &valori) override;

private:
    BloccoRisultati m_blocco;
};

} // namespace tz::lab
