#pragma once
// Colour fastness to rubbing, the dry and the wet test side by side: warp
// and weft grades of each, then room for the original and rubbed samples.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST7 : public SchedaProva {
public:
    ActSchedaProvaTEST7();
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
