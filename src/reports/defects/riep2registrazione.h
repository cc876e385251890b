#pragma once
// The piece and defect summaries of the work-order print forms, by class name.

namespace tz::reports::defects {

void registerRiepiloghi2();

} // namespace tz::reports::defects
