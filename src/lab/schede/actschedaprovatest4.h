#pragma once
// Dimensional stability to steam (Hoffmann press) or, when the form's test
// type reads "LAV SECCO", to commercial dry cleaning: warp and weft change
// on one line.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST4 : public SchedaProva {
public:
    ActSchedaProvaTEST4();
    void riempi(const ValoriModulo &valori) override;

private:
    bool m_secco = false;
};

} // namespace tz::lab
