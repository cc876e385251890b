#pragma once
// The packing lists' part of the demo folder (core/demoparti.h): the
// packing-list customer with its print presets, its work orders with free
// and listed pieces, the definitive list "1" and a list of unworked returns;
// and the logos at the head of the printed lists. Registered by the shipping
// area.
namespace tz {

void registraDemoPackingList();

} // namespace tz
