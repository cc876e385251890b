#pragma once
// The sheet of the dimensional stability to washing in water or to dry
// cleaning: the frame with the title the result form's tab 4 carries, and
// the rows temperature, machines, drying type, warp and weft.
#include "lab/schede/schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST5 : public SchedaProva {
public:
    ActSchedaProvaTEST5();
    void riempi(const ValoriModulo &valori) override;
};

void registerActSchedaProvaTEST5();

} // namespace tz::lab
