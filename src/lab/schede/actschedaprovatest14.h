#pragma once
// Abrasion resistance, change of appearance (Martindale): the load applied,
// then for each of three specimens the rubs reached and the grade of
// change of tone.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST14 : public SchedaProva {
public:
    ActSchedaProvaTEST14();
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
