#pragma once
// Free and hydrolysed formaldehyde (water extraction): the mass of the
// specimens, the calibration range, the mean concentration and whether the
// sample arrived packed as the method asks.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST8 : public SchedaProva {
public:
    ActSchedaProvaTEST8();
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
