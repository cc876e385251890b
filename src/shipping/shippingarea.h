#pragma once
// The shipping area: packing lists (composition, numbering, extraction,
// deletion, print routing) and, as they land, delivery notes and the
// shop-floor terminals. Registered once, with the areas it builds on.
namespace tz {

void registerShippingArea();

} // namespace tz
