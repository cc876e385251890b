#pragma once
// The exchange area: customers' files coming in (the work-order import
// form and its layouts). Registered once, with the areas it builds on.
namespace tz {

void registerExchangeArea();

} // namespace tz
