#pragma once
// The delivery notes' part of the demo folder (core/demoparti.h): the
// packing-list customer's lists ready for a note and an issued note of the
// year with its carriers, destination and extra address; and last year's
// shipment of a closed work order of another customer (its list and note),
// partly in stock still, for the work-order prints. Registered by the
// shipping area, after the packing lists.
namespace tz {

void registraDemoBolle();

} // namespace tz
