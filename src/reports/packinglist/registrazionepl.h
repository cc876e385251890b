#pragma once
// The packing-list layouts, registered by class name in the form registry
// (the packing-list runner creates a fresh instance for every copy).
namespace tz::reports::packinglist {
void registerPackingListLayouts();
}
