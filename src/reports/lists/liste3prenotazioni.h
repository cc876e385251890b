#pragma once
// The reservations of incoming fabric, in two orders (by customer and
// supplier, or by week), with a total per group and one for the list; and
// the comparison of the accounting package's two journals. The openers'
// forms give the rows; the layouts add grouping, formats and totals.
#include "elenco.h"

namespace tz::reports {

// The reservation list. By customer (ActPreno): a heading per customer and
// supplier, in the order of the rows (by customer, then arrival date), so a
// supplier whose reservations alternate with another's gets a heading, and a
// total, each time it comes back. By week (ActPreno2): a heading and a total
// per week, customer and supplier on each line. Both close with the total of
// every reservation and put the day of the print under the title.
class ActPrenoFamiglia : public rpt::Report {
public:
    explicit ActPrenoFamiglia(bool perSettimana);
};
class ActPreno : public ActPrenoFamiglia {
public:
    ActPreno() : ActPrenoFamiglia(false) {}
};
class ActPreno2 : public ActPrenoFamiglia {
public:
    ActPreno2() : ActPrenoFamiglia(true) {}
};

// "Verifica movimenti": the registrations with the amounts of the two
// journals. The opener binds the date (Field1) and number (Field8) to the
// movement's own columns when the registrations are only on that side.
class ActMOVMOC : public rpt::Report {
public:
    ActMOVMOC();
};

} // namespace tz::reports
