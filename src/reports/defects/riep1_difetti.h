#pragma once
// Three defect listings of the selected work orders: the pieces by box
// (the piece line of the piece summary, without totals or grade check),
// the defects counted by code (with their allowance where the installation
// asks for it), and every defect of one work order under its piece.
#include "riepilogo_cornice.h"

namespace tz::reports {

class ActDifeC : public Riepilogo {
public:
    ActDifeC();
};

class ActDife3 : public Riepilogo {
public:
    ActDife3();
};

class ActDifeDispo : public Riepilogo {
public:
    ActDifeDispo();
};

} // namespace tz::reports
