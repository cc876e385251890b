#pragma once
// Colour fastness to hot ironing: the ironing temperature, the colour
// change, the staining on itself and on six adjacent fibres; a fibre whose
// box was left blank prints no row.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST15 : public SchedaProva {
public:
    ActSchedaProvaTEST15();
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
