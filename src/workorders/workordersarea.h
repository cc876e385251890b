#pragma once
// The work-order area: the office work-order form and the lifecycle of a
// work order. Registered once, with the areas it builds on.
namespace tz {

void registerWorkordersArea();

} // namespace tz
