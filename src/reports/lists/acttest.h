#pragma once
// ActTest ("TESTL", "TESTI", "TESTE"): the laboratory tests with price,
// supplier and notes, by customer and by laboratory work order, with the
// cost of each customer and of the whole list. The opener builds the query
// and sets the title of the in-house and outside variants; the header shows
// the date range typed on the print form.
#include "reports/defects/riepilogo_cornice.h"

namespace tz::reports {

class ActTest : public Riepilogo {
public:
    ActTest();
};

} // namespace tz::reports
