#pragma once
// ActScade: the printed list of the customers' payment due dates, by
// customer, with each customer's total and the total of the list. The
// opener gives it the rows of the due-date list ordered by customer name
// first (its data control) and shows it in the preview.
#include "platform/report/report.h"

namespace tz::reports {

class ActScade : public rpt::Report {
public:
    ActScade();
};

} // namespace tz::reports
