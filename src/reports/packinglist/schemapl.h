#pragma once
// The columns the packing-list layouts read from the piece, packing-list and
// customer-parameter rows that the core tables do not declare: the areas
// that write them declare them too, alike, but the layouts must find them
// also where only the print area is registered.
#include <QStringList>

namespace tz::reports::packinglist {

void registerPackingListSchema();

// "TABLE.COLUMN" of every column registerPackingListSchema declares.
QStringList colonneSchemaPL();

} // namespace tz::reports::packinglist
