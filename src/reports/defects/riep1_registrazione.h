#pragma once
// The summary layouts of defects, dye baths and lots (first set), by class
// name, with the tables they read that no other area declares.

namespace tz::reports {

void registerRiepiloghi1();

} // namespace tz::reports
