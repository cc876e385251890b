#pragma once
// The defect summaries per type, article and grouping of the work-order
// print forms, by class name.

namespace tz::reports::defects {

void registerRiepiloghi3();

} // namespace tz::reports::defects
