#pragma once
// Colour fastness to rubbing, dry or wet: the kind of test, the warp and
// weft grades, then room for the original and the rubbed samples. In
// English the title names the kind of test.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST2 : public SchedaProva {
public:
    ActSchedaProvaTEST2();
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
