#pragma once
// actSchedaProvaTEST18, the free-text sheet: its whole block is one rich
// text, the tab's rich-text box as typed or loaded (formatting included).
// It has no English form: every text of it, frame included, prints in
// Italian whatever an "Inglese" box says.
#include "lab/schede/blocchi_b.h"

namespace tz::lab {

class ActSchedaProvaTEST18 : public SchedaProva {
public:
    ActSchedaProvaTEST18();
    // rt1 takes the RTF text of the form's box "rt1" (a text that is not
    // RTF prints as plain text).
    void riempi(const ValoriModulo &valori) override;
};

} // namespace tz::lab
