#pragma once
// Colour fastness to perspiration in acid or alkaline solution, or to dry
// cleaning: the colour change and the staining on six adjacent fibres. The
// dry-cleaning variant ("LAVAGGIO SECCO" on the form) names the instrument
// and the solvent where the other prints the solution.
#include "schedaprova.h"

namespace tz::lab {

class ActSchedaProvaTEST1 : public SchedaProva {
public:
    ActSchedaProvaTEST1();
    void riempi(const ValoriModulo &valori) override;

private:
    QString m_soluzione; // the form's TIPOSUD, as it was when filled
    bool m_secco = false;
};

} // namespace tz::lab
