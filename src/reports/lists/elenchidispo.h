#pragma once
// The work-order lists of the print forms: the general list of work orders
// with their inspected metres, the residual pieces of partly delivered work
// orders, and the plan of metres still to be worked per customer (and per
// customer and article). The closed work-order list is ActDispoChiu.
#include "elenco.h"

namespace tz::reports {

// "DISPO": the general work-order list. Each row looks up the work order's
// inspected metres.
class ActDispo : public rpt::Report {
public:
    ActDispo();
    CodiceStampa codiceStampa = CodiceStampa::alCaricamento(); // set by the opener from the print form
};

// "GIARE": pieces on no packing list of work orders partly delivered,
// grouped by work order.
class ActGiaRe : public rpt::Report {
public:
    ActGiaRe();
    CodiceStampa codiceStampa = CodiceStampa::alCaricamento();
};

// "GANT2" and "GANT3": metres to work, free-delivery metres and reserved
// metres per customer, or per customer and article; each row looks up the
// customer's name in the accounting package; a closing footer totals them.
class ActGant : public rpt::Report {
public:
    explicit ActGant(bool perArticolo);
};
class ActGant2 : public ActGant {
public:
    ActGant2() : ActGant(false) {}
};
class ActGant3 : public ActGant {
public:
    ActGant3() : ActGant(true) {}
};

} // namespace tz::reports
